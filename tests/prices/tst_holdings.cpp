// The holdings of a small book against figures worked out by hand, the price file's refusals and
// what it takes, and a database made before the price table.
#include "books/holdings.h"
#include "books/prices.h"
#include "holdingsbook.h"
#include "store/errors.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <sys/stat.h>

namespace {

struct Expected
{
    const char *owner;
    const char *stock;
    int lots;
    const char *cost, *average;
    const char *price; // nullptr: no price
    QDate priceDate;
    bool stale;
    const char *value, *result, *resultPercent, *share;
};

void compare(const Holding &h, const Expected &e)
{
    const QByteArray row = QByteArray(e.owner) + ' ' + e.stock;
    QVERIFY2(h.owner == QString::fromUtf8(e.owner) && h.stock == QLatin1StringView(e.stock), row);
    QCOMPARE(h.lots, Money::fromInt(e.lots));
    QCOMPARE(h.cost, m(e.cost));
    QCOMPARE(h.averageCost, m(e.average));
    QCOMPARE(h.price.has_value(), e.price != nullptr);
    if (e.price) {
        QCOMPARE(*h.price, m(e.price));
        QCOMPARE(h.priceDate, e.priceDate);
    }
    QCOMPARE(h.stale, e.stale);
    QCOMPARE(h.value, m(e.value));
    QCOMPARE(h.result, m(e.result));
    QCOMPARE(h.resultPercent, m(e.resultPercent));
    QCOMPARE(h.sharePercent, m(e.share));
}

} // namespace

class TestHoldings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void initTestCase_data() { addEngineRows(); }

    void handWorkedBook();
    void ownerFilterAndValueOverTheYear();
    void priceFileRefusals_data();
    void priceFileRefusals();
    void priceFileForms_data();
    void priceFileForms();
    void storingReplacesAndRefusesUnknownStocks();
    void storingManyInBatches();
    void databaseWithoutPriceTable();
    void priceFileThatIsNoFile_data();
    void priceFileThatIsNoFile();
    void manyRefusedLinesAreCounted();
    void edgesOfMoney_data();
    void edgesOfMoney();

private:
    QString writeFile(const QByteArray &bytes);
    TestDatabases m_dbs;
    int m_files = 0;
};

QString TestHoldings::writeFile(const QByteArray &bytes)
{
    const QString path = m_dbs.dir() + QStringLiteral("/prices%1.csv").arg(++m_files);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestHoldings::handWorkedBook()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    bookHoldingsExample(b);
    if (QTest::currentTestFailed())
        return;

    const Holdings h = holdingsOn(b, QString(), holdingsDay());
    QCOMPARE(h.rows.size(), size_t(4));
    // GARAN: 40 left of the partly sold purchase and 50 more: 80.16 + 150.15 = 230.31 for 90 lots;
    // at 3.10 worth 279.00, 48.69 above cost, 21.14 %, 279 of 760.50 is 36.69 %.
    compare(h.rows[0], {"Ayşe Yılmaz", "GARAN", 90, "230.31", "2.559", "3.10", {2026, 6, 29}, false, "279", "48.69", "21.14", "36.69"});
    compare(h.rows[1], {"Ayşe Yılmaz", "THYAO", 10, "1000", "100", nullptr, {}, false, "0", "0", "0", "0"});
    compare(h.rows[2], {"Mehmet Öztürk", "ASELS", 7, "350", "50", "55.50", {2026, 6, 10}, true, "388.50", "38.50", "11", "51.08"});
    compare(h.rows[3], {"Mehmet Öztürk", "GARAN", 30, "75.15", "2.505", "3.10", {2026, 6, 29}, false, "93", "17.85", "23.75", "12.23"});
    QCOMPARE(h.rows[0].purchaseIds.size(), size_t(2));

    const HoldingsTotals &t = h.totals;
    QCOMPARE(t.cost, m("1655.46"));
    QCOMPARE(t.pricedCost, m("655.46"));
    QCOMPARE(t.value, m("760.50"));
    QCOMPARE(t.result, m("105.04"));
    QCOMPARE(t.resultPercent, m("16.03"));
    QCOMPARE(t.withoutPrice, 1);
    QCOMPARE(t.stale, 1);

    // A week later AKBNK is held too (no price), and the GARAN price of 1 July counts.
    const Holdings later = holdingsOn(b, QString(), QDate(2026, 7, 20));
    QCOMPARE(later.rows.size(), size_t(5));
    QCOMPARE(later.rows[0].stock, QStringLiteral("AKBNK"));
    QVERIFY(!later.rows[0].price);
    QCOMPARE(*later.rows[1].price, m("9.99"));
    QVERIFY(later.rows[1].stale); // 19 days old by then
}

void TestHoldings::ownerFilterAndValueOverTheYear()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    bookHoldingsExample(b);
    if (QTest::currentTestFailed())
        return;

    // A prefix, A-Z without case, as the analyses' owner filter.
    const Holdings mehmet = holdingsOn(b, QStringLiteral("meh"), holdingsDay());
    QCOMPARE(mehmet.rows.size(), size_t(2));
    QCOMPARE(mehmet.totals.value, m("481.50"));
    QCOMPARE(mehmet.rows[0].sharePercent, m("80.69"));
    QVERIFY(holdingsOn(b, QStringLiteral("Öz"), holdingsDay()).rows.empty());

    // One point per day with a price of a held stock: what was held by then at the price of the
    // day; as in the totals, a stock without a price yet is left out of value and cost.
    const auto points = holdingsValueOverYear(b, QString(), holdingsDay());
    QCOMPARE(points.size(), size_t(3));
    QCOMPARE(points[0].date, QDate(2026, 1, 5));
    QCOMPARE(points[0].value, m("80"));       // 40 GARAN at 2.00; ASELS has no price yet
    QCOMPARE(points[0].cost, m("80.16"));
    QCOMPARE(points[1].date, QDate(2026, 6, 10));
    QCOMPARE(points[1].value, m("628.50"));   // 120 GARAN at 2.00, 7 ASELS at 55.50; THYAO left out
    QCOMPARE(points[1].cost, m("655.46"));
    // The last point is the totals' value and priced cost.
    const Holdings h = holdingsOn(b, QString(), holdingsDay());
    QCOMPARE(points[2].value, h.totals.value);
    QCOMPARE(points[2].cost, h.totals.pricedCost);
}

void TestHoldings::priceFileRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("named"); // each must stand in one message, in this order

    QTest::newRow("unknown stock") << QByteArray("01.06.2026;GARAN;3,10\n01.06.2026;XYZ;1,00\n") << QStringList{"2. satır", "\"XYZ\" hisse listesinde yok"};
    QTest::newRow("no such day") << QByteArray("31.02.2026;GARAN;3\n") << QStringList{"1. satır", "tarih okunamadı: \"31.02.2026\""};
    QTest::newRow("future day") << QByteArray("01.01.2099;GARAN;3\n") << QStringList{"1. satır", "ileride"};
    QTest::newRow("price not a number") << QByteArray("01.06.2026;GARAN;3,1x\n") << QStringList{"1. satır", "fiyat okunamadı: \"3,1x\""};
    QTest::newRow("zero price") << QByteArray("01.06.2026;GARAN;0\n") << QStringList{"1. satır", "sıfırdan büyük"};
    QTest::newRow("negative price") << QByteArray("01.06.2026;GARAN;-2,5\n") << QStringList{"1. satır", "sıfırdan büyük"};
    QTest::newRow("two fields") << QByteArray("01.06.2026;GARAN\n") << QStringList{"1. satır", "üç alan"};
    QTest::newRow("same day, other price") << QByteArray("01.06.2026;GARAN;3\n01.06.2026;GARAN;4\n")
                                           << QStringList{"2. satır", "1. satırda başka bir değerle"};
    QTest::newRow("not UTF-8") << QByteArray("01.06.2026;GARAN;3\n02.06.2026;GARAN;3\n03.06.2026;\xde\xfe;3\n") << QStringList{"3. satır", "UTF-8"};
    // What cannot be seen is shown: a code that looks listed is not named as if it were.
    QTest::newRow("NUL in a code") << QByteArray("01.06.2026;GA\0RAN;3\n", 20) << QStringList{"1. satır", "\"GA<U+0000>RAN\" hisse listesinde yok"};
    QTest::newRow("look-alike letter") << QByteArray("01.06.2026;G\xd0\x90RAN;3\n") << QStringList{"1. satır", "\"G<U+0410>RAN\" hisse listesinde yok"};
    QTest::newRow("long field, quoted short") << QByteArray("01.06.2026;GARAN;" + QByteArray(3000, '9') + "x\n")
                                              << QStringList{"1. satır", "fiyat okunamadı: \"" + QString(40, u'9') + "...\"."};
    QTest::newRow("line too long") << QByteArray("01.06.2026;GARAN;3\n01.06.2026;" + QByteArray(20000, 'A') + ";3\n")
                                   << QStringList{"2. satır", "satır çok uzun"};
    // Every bad line is named, not only the first; the good ones around them are not.
    QTest::newRow("several") << QByteArray("tarih;hisse;fiyat\n01.06.2026;GARAN;3\n\n02.06.2026;XYZ;3\n03.06.2026;GARAN;\n")
                             << QStringList{"4. satır", "XYZ", "5. satır", "fiyat okunamadı"};
}

void TestHoldings::priceFileRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, named);
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    const PriceImport r = importPriceFile(b, writeFile(file));
    const QString all = r.errors.join(u'\n');
    qsizetype at = 0;
    for (const QString &n : named) {
        at = all.indexOf(n, at);
        QVERIFY2(at >= 0, qPrintable(all + QStringLiteral(" -- missing: ") + n));
    }
    QCOMPARE(r.errors.size(), qsizetype(named.size() / 2));
    // Nothing of a file with errors is stored, its good lines neither.
    QVERIFY(storedPrices(b).empty());
}

void TestHoldings::priceFileForms_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Money>("price");

    QTest::newRow("regional") << QByteArray("15.06.2026;GARAN;3,10\n") << "GARAN" << QDate(2026, 6, 15) << m("3.10");
    QTest::newRow("heading, BOM, CRLF") << QByteArray("\xEF\xBB\xBFTarih;Hisse;Fiyat\r\n15.06.2026;GARAN;3,1\r\n") << "GARAN" << QDate(2026, 6, 15) << m("3.10");
    QTest::newRow("ISO date, short day") << QByteArray("2026-06-15;THYAO;285\n") << "THYAO" << QDate(2026, 6, 15) << m("285");
    QTest::newRow("thousands, four decimals") << QByteArray("5.6.2026;ASELS;1.234,5678\n") << "ASELS" << QDate(2026, 6, 5) << m("1234.5678");
    QTest::newRow("code in other case, blanks") << QByteArray(" 15.06.2026 ; garan ; 3,10 \n") << "GARAN" << QDate(2026, 6, 15) << m("3.10");
    QTest::newRow("the same line twice") << QByteArray("15.06.2026;GARAN;3,10\n15.06.2026;GARAN;3,1\n") << "GARAN" << QDate(2026, 6, 15) << m("3.10");
}

void TestHoldings::priceFileForms()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, stock);
    QFETCH(QDate, date);
    QFETCH(Money, price);
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    const PriceImport r = importPriceFile(b, writeFile(file));
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join(u'\n')));
    QCOMPARE(r.stored.added, 1);
    QCOMPARE(storedPrices(b), (std::vector<ClosingPrice>{{stock, date, price}}));
}

void TestHoldings::storingReplacesAndRefusesUnknownStocks()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    const QDate day(2026, 6, 1);
    StoredCount c = storePrices(b, {{QStringLiteral("GARAN"), day, m("3")}, {QStringLiteral("THYAO"), day, m("280")}});
    QCOMPARE(c.added, 2);
    c = storePrices(b, {{QStringLiteral("GARAN"), day, m("3.05")}, {QStringLiteral("THYAO"), day, m("280")}});
    QCOMPARE(c.added, 0);
    QCOMPARE(c.replaced, 1);
    QCOMPARE(c.unchanged, 1);

    // One unknown stock among good prices: refused by name, nothing of the call stored.
    try {
        storePrices(b, {{QStringLiteral("GARAN"), day.addDays(1), m("3")}, {QStringLiteral("XYZ"), day, m("1")}});
        QFAIL("an unknown stock was stored");
    } catch (const ValueError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("\"XYZ\" hisse listesinde yok")), qPrintable(e.message()));
    }
    QCOMPARE(storedPrices(b), (std::vector<ClosingPrice>{{QStringLiteral("GARAN"), day, m("3.05")}, {QStringLiteral("THYAO"), day, m("280")}}));
    QVERIFY(deletePrice(b, QStringLiteral("GARAN"), day));
    QVERIFY(!deletePrice(b, QStringLiteral("GARAN"), day));
    QCOMPARE(storedPrices(b, QStringLiteral("GARAN")).size(), size_t(0));
}

// More prices than one statement takes, stored, then stored again with some changed and some
// new: each counted once, and the codes in the stock list's spelling.
void TestHoldings::storingManyInBatches()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    const QDate first(2024, 1, 1);
    std::vector<ClosingPrice> prices;
    for (int day = 0; day < 700; ++day)
        for (const char *stock : {"GARAN", "thyao"})
            prices.push_back({QLatin1StringView(stock), first.addDays(day), Money::fromCount(10000 + day)});
    StoredCount c = storePrices(b, prices);
    QCOMPARE(c.added, 1400);
    QCOMPARE(storedPrices(b, QStringLiteral("THYAO")).size(), size_t(700));

    for (size_t i = 0; i < prices.size(); i += 2)
        prices[i].price = prices[i].price + Money::fromInt(1);
    prices.push_back({QStringLiteral("ASELS"), first, m("5")});
    c = storePrices(b, prices);
    QCOMPARE(c.added, 1);
    QCOMPARE(c.replaced, 700);
    QCOMPARE(c.unchanged, 700);
    const std::vector<ClosingPrice> garan = storedPrices(b, QStringLiteral("GARAN"));
    QCOMPARE(garan.size(), size_t(700));
    QCOMPARE(garan.back(), (ClosingPrice{QStringLiteral("GARAN"), first, m("2")}));
    QCOMPARE(storedPrices(b).size(), size_t(1401));

    // A future day is refused by the store itself, whoever calls it; nothing of the call stays.
    const QDate today(2026, 6, 30);
    QVERIFY_THROWS_EXCEPTION(ValueError, storePrices(b, {{QStringLiteral("ASELS"), today, m("6")}, {QStringLiteral("ASELS"), today.addDays(1), m("6")}}, today));
    QCOMPARE(storedPrices(b, QStringLiteral("ASELS")).size(), size_t(1));
}

void TestHoldings::databaseWithoutPriceTable()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    {
        TestBooks b(setting);
        b.buy("GARAN", 100, "2", 0.002);
    }
    // A database made before the price table.
    Database::open(setting)->exec(QStringLiteral("DROP TABLE \"fiyat\""));

    TestBooks b(setting);
    QVERIFY(!hasPriceTable(b));
    const Holdings h = holdingsOn(b, QString(), holdingsDay());
    QCOMPARE(h.rows.size(), size_t(1));
    QCOMPARE(h.totals.cost, m("200.4"));
    QCOMPARE(h.totals.withoutPrice, 1);
    QVERIFY(holdingsValueOverYear(b, QString(), holdingsDay()).empty());
    QVERIFY(storedPrices(b).empty());
    QVERIFY_THROWS_EXCEPTION(ValueError, storePrices(b, {{QStringLiteral("GARAN"), holdingsDay(), m("3")}}));
    QVERIFY(!hasPriceTable(b)); // asking and failing adds nothing

    // A refused file adds no table, even when the user agreed to one.
    const PriceImport refused = importPriceFile(b, writeFile("30.06.2026;GARAN;3\n30.06.2026;XYZ;3\n"), true);
    QCOMPARE(refused.refusedLines, 1);
    QVERIFY(!refused.tableAdded);
    QVERIFY(!hasPriceTable(b));
    const PriceImport taken = importPriceFile(b, writeFile("29.06.2026;GARAN;2,5\n"), true);
    QVERIFY(taken.tableAdded);
    QCOMPARE(taken.stored.added, 1);

    addPriceTable(b);
    QVERIFY(hasPriceTable(b));
    QCOMPARE(storePrices(b, {{QStringLiteral("GARAN"), holdingsDay(), m("3")}}).added, 1);
    // The books themselves are as they were.
    TestBooks after(setting);
    QCOMPARE(after.p.AlisDB1().recordCount(), 1);
    QCOMPARE(after.stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(holdingsOn(after, QString(), holdingsDay()).totals.value, m("300"));
}

void TestHoldings::priceFileThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("saying");
    QTest::newRow("FIFO") << "fifo" << "bir dosya değil";
    QTest::newRow("folder") << "folder" << "bir dosya değil";
    QTest::newRow("missing") << "missing" << "böyle bir dosya yok";
    QTest::newRow("UTF-16") << "utf16" << "UTF-16";
    QTest::newRow("UTF-16 without its mark") << "utf16-bare" << "UTF-16";
    QTest::newRow("over the size") << "large" << "en çok 32 MB";
}

// Refused before a line is read, and nothing stored; a FIFO must not keep the reading waiting.
void TestHoldings::priceFileThatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, saying);
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    QString path = m_dbs.dir() + QStringLiteral("/odd%1-").arg(++m_files) + kind;
    if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_WIN
        QSKIP("Windows has no named pipes in its file system");
#else
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind.startsWith(QLatin1String("utf16"))) {
        const QString text = QStringLiteral("01.06.2026;GARAN;3\n");
        path = writeFile((kind == QLatin1String("utf16") ? QByteArray("\xff\xfe") : QByteArray())
                         + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    } else if (kind == QLatin1String("large")) {
        // Good lines, one past the limit.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray line = "01.06.2026;GARAN;3,10\n";
        const QByteArray block = line.repeated(int((1 << 20) / line.size()));
        while (f.size() <= maxPriceFileBytes)
            QCOMPARE(f.write(block), block.size());
    }
    try {
        importPriceFile(b, path);
        QFAIL("the file was read");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(saying), qPrintable(e.message()));
    }
    QVERIFY(storedPrices(b).empty());
}

// Thousands of refused lines: a bounded list of messages, and the count of all.
void TestHoldings::manyRefusedLinesAreCounted()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    const PriceImport r = importPriceFile(b, writeFile(QByteArray("01.06.2026;XYZ;3\n").repeated(5000)));
    QCOMPARE(r.refusedLines, 5000);
    QCOMPARE(r.errors.size(), qsizetype(maxPriceFileMessages));
    QVERIFY2(r.errors.last().startsWith(QStringLiteral("100. satır")), qPrintable(r.errors.last()));
    QVERIFY(storedPrices(b).empty());
}

void TestHoldings::edgesOfMoney_data()
{
    QTest::addColumn<qint64>("price");     // of the purchase, ten-thousandths
    QTest::addColumn<qint64>("lots");
    QTest::addColumn<qint64>("closing");   // closing price, ten-thousandths
    QTest::addColumn<QDate>("day");        // valuation day
    QTest::addColumn<QString>("value");    // expected value, empty: refused naming the row
    QTest::addColumn<QString>("resultPercent");
    const QDate day(2026, 6, 30);
    // Price x lots beyond what a Money product takes (92 billion TL), far inside Money's range.
    QTest::newRow("worth 100 billion") << qint64(10000) << qint64(1000000) << qint64(1000000000) << day << "100000000000" << "9999900";
    // A gain of more percent than Money holds.
    QTest::newRow("percentage beyond range") << qint64(1) << qint64(1) << qint64(9000000000000000) << day << "" << "";
    // A cost beyond the purchase amount's range.
    QTest::newRow("cost beyond range") << qint64(10000000000) << qint64(100000) << qint64(10000) << day << "" << "";
    // The last day there is: its price is found on both engines.
    QTest::newRow("the last day") << qint64(20000) << qint64(10) << qint64(30000) << QDate(9999, 12, 31) << "30" << "50";
}

void TestHoldings::edgesOfMoney()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(qint64, price);
    QFETCH(qint64, lots);
    QFETCH(qint64, closing);
    QFETCH(QDate, day);
    QFETCH(QString, value);
    QFETCH(QString, resultPercent);
    TestBooks b(m_dbs.create(engine, true));
    {
        auto insert = b.p.database().prepare(QStringLiteral(
            "INSERT INTO \"a_islem\" (\"hisse_sahibi\", \"hisse_adi\", \"a_tar\", \"a_deger_fiyat\", \"a_lot_adet\", \"a_satis\", "
            "\"a_komaciklama\", \"a_komisyon\") VALUES ('Zeynep Kaya', 'ASELS', ?, ?, ?, ?, 'Standart', 0)"));
        insert->bindDateTime(0, storedate::fromDate(QDate(2026, 1, 5)));
        insert->bindFixed(1, price, 4);
        insert->bindFixed(2, lots, 0);
        insert->bindFlag(3, false);
        insert->execute();
    }
    storePrices(b, {{QStringLiteral("ASELS"), QDate(2026, 6, 1), Money::fromCount(closing)}});
    if (value.isEmpty()) {
        try {
            holdingsOn(b, QString(), day);
            QFAIL("the figures were given");
        } catch (const ValueError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Zeynep Kaya / ASELS satırı hesaplanamadı: ")), qPrintable(e.message()));
        }
        return;
    }
    const Holdings h = holdingsOn(b, QString(), day);
    QCOMPARE(h.rows.size(), size_t(1));
    QVERIFY(h.rows[0].price.has_value());
    QCOMPARE(h.rows[0].value, m(value.toLatin1().constData()));
    QCOMPARE(h.rows[0].resultPercent, m(resultPercent.toLatin1().constData()));
    QCOMPARE(h.totals.value, h.rows[0].value);
}

QTEST_GUILESS_MAIN(TestHoldings)
#include "tst_holdings.moc"

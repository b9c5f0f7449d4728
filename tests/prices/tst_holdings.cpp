// The holdings of a small book against figures worked out by hand, the price file's refusals and
// what it takes, and a database made before the price table.
#include "books/holdings.h"
#include "books/prices.h"
#include "holdingsbook.h"
#include "store/errors.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QFile>
#include <QLocale>
#include <QTest>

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
    void databaseWithoutPriceTable();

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

    addPriceTable(b);
    QVERIFY(hasPriceTable(b));
    QCOMPARE(storePrices(b, {{QStringLiteral("GARAN"), holdingsDay(), m("3")}}).added, 1);
    // The books themselves are as they were.
    TestBooks after(setting);
    QCOMPARE(after.p.AlisDB1().recordCount(), 1);
    QCOMPARE(after.stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(holdingsOn(after, QString(), holdingsDay()).totals.value, m("300"));
}

QTEST_GUILESS_MAIN(TestHoldings)
#include "tst_holdings.moc"

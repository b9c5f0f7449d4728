// `Velmor analyse` as a user runs it: the exact text of both output forms over a small book with
// Turkish letters, empty values, amounts of many sizes and signs, in the program's own forms (the
// tests' C locale names none) and in a user's English ones; and the cell texts the command writes
// from the numbers themselves, against the program's general formatting.
#include "values/celltext.h"
#include "values/csvcells.h"
#include "store/database.h"
#include "values/numberformat.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

// Sales that reach every kind of cell: owners with Turkish letters, a separator and quotes, an
// empty owner; an empty purchase date and price; amounts from a kuruş to billions of lira, gains,
// losses and a result that rounds to zero.
void addSales(const QString &setting)
{
    // Each call to addSales opens its own connection to the database the setting names, so it can
    // run before any Velmor process and after TestDatabases has created the tables.
    auto db = Database::open(setting);
    // The fourteen placeholders are bound by zero-based index in the order listed: s_komisyon is
    // index 6 and a_id is 13. Both commission names and the 0.002 buying rate are literal, so
    // every sale pays 0.2% on purchase.
    auto s = db->prepare(QStringLiteral(
        "INSERT INTO \"s_islem\" (\"hisse_sahibi\", \"hisse_adi\", \"a_tar\", \"s_tar\", \"a_deger_fiyat\", \"s_deger_fiyat\", "
        "\"a_komadi\", \"s_komadi\", \"a_komisyon\", \"s_komisyon\", \"a_lot_adet\", \"s_lot_adet\", \"a_komsuz_tutar\", "
        "\"a_komlu_tutar\", \"a_satis\", \"stopaj\", \"a_id\") VALUES (?, ?, ?, ?, ?, ?, 'Standart', 'İndirimli', 0.002, ?, ?, ?, ?, ?, "
        "?, ?, ?)"));
    // One sale as written to s_islem; the purchase amounts and the lot columns are derived from
    // these fields in the loop below.
    struct Sale
    {
        const char *owner;
        const char *stock;
        QDate bought;
        QDate sold;
        // Price 2817500 is 281.7500, shown as 281,75 in the table and 281.7500 in the CSV.
        qint64 price, salePrice; // ten-thousandths
        double saleRate;
        qint64 lots;
        double tax;
    };
    // The rows get a_id 1 to 5 in this order, which is the order both expected outputs list them.
    const Sale sales[] = {
        {"Şükrü Çağlar", "THYAO", {2023, 1, 2}, {2024, 6, 30}, 2817500, 3104400, 0.0015, 250, 10},
        {"Ayvaz \"Kaya\"; Ltd", "GARAN", {2022, 11, 30}, {2025, 1, 15}, 99999900, 123456700, 0.002, 1000000, 15},
        {"", "ĞÜŞİÖÇ", {}, {2019, 12, 31}, 0, 100, 0.0, 1, 17.5},
        {"İsmail Güneş", "AKBNK", {2020, 2, 29}, {2021, 3, 1}, 150000000, 80000000, 0.002, 123457, 0},
        {"Mehmet Öztürk", "ASELS", {1999, 9, 9}, {2000, 1, 1}, 100, 101, 0.0, 3, 10},
    };
    // Pre-incremented at the bind, so the first sale is stored with a_id 1.
    int id = 0;
    for (const Sale &sale : sales) {
        s->bindUtf8(0, sale.owner);
        s->bindUtf8(1, sale.stock);
        // A default QDate is invalid, so the third sale gets a NULL purchase date; the expected
        // outputs show that row as 30.12.1899 and 1899-12-30.
        if (sale.bought.isValid())
            s->bindDateTime(2, storedate::fromDate(sale.bought));
        else
            s->bindNull(2);
        s->bindDateTime(3, storedate::fromDate(sale.sold));
        // A zero price is stored as NULL rather than 0, which is how the empty purchase price
        // reaches the command.
        if (sale.price)
            s->bindFixed(4, sale.price, 4);
        else
            s->bindNull(4);
        s->bindFixed(5, sale.salePrice, 4);
        s->bindReal(6, sale.saleRate);
        s->bindFixed(7, sale.lots, 0);
        s->bindFixed(8, sale.lots, 0);
        // The purchase amount without commission, in ten-thousandths: 2817500 × 250 = 704375000,
        // or 70437.5000 as in row 1 of the CSV. The largest product, 99999900 × 1000000, still
        // fits in qint64.
        s->bindFixed(9, sale.price * sale.lots, 4);
        // Adds the 0.2% commission by integer division by 500, truncating. For row 1: 704375000 /
        // 500 = 1408750, giving 705783750.
        s->bindFixed(10, sale.price * sale.lots + sale.price * sale.lots / 500, 4);
        // Each sale is bound with a_satis false.
        s->bindFlag(11, false);
        s->bindReal(12, sale.tax);
        s->bindInt(13, ++id);
        // The statement is reset after each execute so the same prepared insert can be bound again
        // for the next sale.
        s->execute();
        s->reset();
    }
}

// Velmor in the test's locale, or in the one named (a POSIX locale name, for LC_ALL).
QByteArray runVelmor(const QStringList &arguments, const QString &home, int *exitCode = nullptr, const QString &locale = {})
{
    // Runs the installed command as a separate process, so the test sees exactly the bytes a user
    // would get on standard output.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a locale argument LC_ALL is not touched, and the child inherits the test's own
    // environment.
    if (!locale.isEmpty())
        env.insert(QStringLiteral("LC_ALL"), locale);
    // The settings (the language among them) of a user who has set nothing.
    env.insert(QStringLiteral("HOME"), home);
    // Pointing both HOME and XDG_CONFIG_HOME at the temporary directory keeps the developer's own
    // settings from changing the language or number forms.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    // The VELMOR_PROGRAM environment variable overrides the path compiled into the test.
    p.start(qEnvironmentVariable("VELMOR_PROGRAM", QStringLiteral(VELMOR_PROGRAM)), arguments);
    // A timeout after sixty seconds or a crash both count as not finished.
    const bool finished = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit;
    // Callers that ask for the exit code get -1 for a run that did not finish, and no warning is
    // printed, since a failure may be what they expect.
    if (exitCode)
        *exitCode = finished ? p.exitCode() : -1;
    else if (!finished || p.exitCode() != 0)
        qWarning().noquote() << "Velmor failed:" << p.readAllStandardError();
    // Standard output is returned even after a failure, so a comparison can still show what was
    // printed.
    return p.readAllStandardOutput();
}

// The zero-padded amount mask prints no digit before the separator, so zero shows as ,00 and one
// kuruş as ,01. Row 1 works out as 77.493,585 − 70.437,5 = 7.056,085, of which 10% is 705,6085
// withholding and the remaining 6.350,4765 is the net.
const char *expectedTable = R"(id  hisse_sahibi       hisse_adi  a_tar       s_tar       a_deger_fiyat  s_deger_fiyat  s_lot_adet    a_komsuz_tutar      s_komlu_tutar  stopaj    stopaj_tutar         net_tutar
 1  Şükrü Çağlar       THYAO      02.01.2023  30.06.2024         281,75         310,44         250         70.437,50          77.493,59      10          705,61          6.350,48
 2  Ayvaz "Kaya"; Ltd  GARAN      30.11.2022  15.01.2025       9.999,99      12.345,67     1000000  9.999.990.000,00  12.320.978.660,00      15  348.148.299,00  1.972.840.361,00
 3                     ĞÜŞİÖÇ     30.12.1899  31.12.2019            ,00            ,01           1               ,00                ,01    17,5             ,00               ,01
 4  İsmail Güneş       AKBNK      29.02.2020  01.03.2021      15.000,00       8.000,00      123457  1.851.855.000,00     985.680.688,00       0             ,00   -866.174.312,00
 5  Mehmet Öztürk      ASELS      09.09.1999  01.01.2000            ,01            ,01           3               ,03                ,03      10             ,00               ,00

Kayıt: 5
Toplam Stopaj: 348.149.004,61 TL
Toplam Net: 1.106.672.399,49 TL
----
id  hisse_sahibi  hisse_adi  a_tar       s_tar       a_deger_fiyat  s_deger_fiyat  s_lot_adet    a_komsuz_tutar   s_komlu_tutar  stopaj  stopaj_tutar        net_tutar
 4  İsmail Güneş  AKBNK      29.02.2020  01.03.2021      15.000,00       8.000,00      123457  1.851.855.000,00  985.680.688,00       0           ,00  -866.174.312,00

Kayıt: 1
Toplam Stopaj: ,00 TL
Toplam Net: -866.174.312,00 TL
)";

// A user whose locale is English: English figures, dates and labels.
const char *expectedEnglishTable = R"(id  hisse_sahibi       hisse_adi  a_tar       s_tar       a_deger_fiyat  s_deger_fiyat  s_lot_adet    a_komsuz_tutar      s_komlu_tutar  stopaj    stopaj_tutar         net_tutar
 1  Şükrü Çağlar       THYAO      02/01/2023  30/06/2024         281.75         310.44         250         70,437.50          77,493.59      10          705.61          6,350.48
 2  Ayvaz "Kaya"; Ltd  GARAN      30/11/2022  15/01/2025       9,999.99      12,345.67     1000000  9,999,990,000.00  12,320,978,660.00      15  348,148,299.00  1,972,840,361.00
 3                     ĞÜŞİÖÇ     30/12/1899  31/12/2019            .00            .01           1               .00                .01    17.5             .00               .01
 4  İsmail Güneş       AKBNK      29/02/2020  01/03/2021      15,000.00       8,000.00      123457  1,851,855,000.00     985,680,688.00       0             .00   -866,174,312.00
 5  Mehmet Öztürk      ASELS      09/09/1999  01/01/2000            .01            .01           3               .03                .03      10             .00               .00

Records: 5
Total withholding tax: 348,149,004.61 TL
Total net: 1,106,672,399.49 TL
----
id  hisse_sahibi  hisse_adi  a_tar       s_tar       a_deger_fiyat  s_deger_fiyat  s_lot_adet    a_komsuz_tutar   s_komlu_tutar  stopaj  stopaj_tutar        net_tutar
 4  İsmail Güneş  AKBNK      29/02/2020  01/03/2021      15,000.00       8,000.00      123457  1,851,855,000.00  985,680,688.00       0           .00  -866,174,312.00

Records: 1
Total withholding tax: .00 TL
Total net: -866,174,312.00 TL
)";

// The same bytes in every locale.
const char *expectedCsv = R"(id;hisse_sahibi;hisse_adi;a_tar;s_tar;a_deger_fiyat;s_deger_fiyat;s_lot_adet;a_komsuz_tutar;s_komlu_tutar;stopaj;stopaj_tutar;net_tutar
1;Şükrü Çağlar;THYAO;2023-01-02;2024-06-30;281.7500;310.4400;250;70437.5000;77493.5850;10;705.6085;6350.4765
2;"Ayvaz ""Kaya""; Ltd";GARAN;2022-11-30;2025-01-15;9999.9900;12345.6700;1000000;9999990000.0000;12320978660.0000;15;348148299.0000;1972840361.0000
3;;ĞÜŞİÖÇ;1899-12-30;2019-12-31;0.0000;0.0100;1;0.0000;0.0100;17.5;0.0018;0.0083
4;İsmail Güneş;AKBNK;2020-02-29;2021-03-01;15000.0000;8000.0000;123457;1851855000.0000;985680688.0000;0;0.0000;-866174312.0000
5;Mehmet Öztürk;ASELS;1999-09-09;2000-01-01;0.0100;0.0101;3;0.0300;0.0303;10;0.0000;0.0003
TOPLAM;;;;;;;;;;;348149004.6103;1106672399.4851
----
id;hisse_sahibi;hisse_adi;a_tar;s_tar;a_deger_fiyat;s_deger_fiyat;s_lot_adet;a_komsuz_tutar;s_komlu_tutar;stopaj;stopaj_tutar;net_tutar
4;İsmail Güneş;AKBNK;2020-02-29;2021-03-01;15000.0000;8000.0000;123457;1851855000.0000;985680688.0000;0;0.0000;-866174312.0000
TOPLAM;;;;;;;;;;;0.0000;-866174312.0000
)";

} // namespace

// Lets NumberSeparators be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(NumberSeparators)

class TestAnalyseVerb : public QObject
{
    Q_OBJECT

private slots:
    // Global data, so each test function runs once per engine row that addEngineRows adds.
    void initTestCase_data() { addEngineRows(); }
    void output_data();
    void output();
    void failedRunKeepsTheAnalysisBefore();
    void amounts_data();
    void amounts();
    void dates();
};

void TestAnalyseVerb::output_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("table") << QStringList{} << QString() << QByteArray(expectedTable);
    // The CSV expectation is the same string for both locales, so any locale leak into the CSV
    // form fails the English row.
    QTest::newRow("csv") << QStringList{QStringLiteral("--csv")} << QString() << QByteArray(expectedCsv);
    QTest::newRow("table, English locale") << QStringList{} << QStringLiteral("en_US.UTF-8") << QByteArray(expectedEnglishTable);
    QTest::newRow("csv, English locale") << QStringList{QStringLiteral("--csv")} << QStringLiteral("en_US.UTF-8") << QByteArray(expectedCsv);
}

// Each form twice: after an analysis of every trade and after one of the losses alone, so that
// the rows of the analysis before are gone.
void TestAnalyseVerb::output()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(QStringList, options);
    QFETCH(QString, locale);
    QFETCH(QByteArray, expected);
#ifdef Q_OS_WIN
    if (!locale.isEmpty())
        QSKIP("Windows takes the user's forms from the regional settings, not from the environment");
#endif
    // The command's analysis is only right if this database holds exactly the five sales that
    // addSales writes.
    TestDatabases dbs;
    const QString setting = dbs.create(engine, true);
    addSales(setting);
    QTemporaryDir home;
    const QStringList database = {QStringLiteral("--database"), setting};
    // Both runs share one database and one home directory. The losses run must print only row 4,
    // so it fails if rows left by the full run show through.
    const QByteArray all = runVelmor(QStringList{QStringLiteral("analyse"), QStringLiteral("tum")} + options + database, home.path(), nullptr, locale);
    const QByteArray losses = runVelmor(QStringList{QStringLiteral("analyse"), QStringLiteral("zarar")} + options + database, home.path(), nullptr, locale);
    // The "----" line joins the two outputs, matching the separator inside each expected string.
    const QByteArray got = all + "----\n" + losses;
    // On a mismatch the actual bytes are written to a temporary file named after the data row, for
    // diffing against the expectation.
    if (got != expected) {
        QFile f(QDir::temp().filePath(QStringLiteral("tst_analyseverb-%1.actual").arg(QString::fromLatin1(QTest::currentDataTag()))));
        if (f.open(QIODevice::WriteOnly))
            f.write(got);
        qWarning().noquote() << "the output is in" << f.fileName();
    }
    QCOMPARE(got, expected);
}

// The command never reads the rows of the analysis before; a run that stops still leaves them
// in the database.
void TestAnalyseVerb::failedRunKeepsTheAnalysisBefore()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestDatabases dbs;
    const QString setting = dbs.create(engine, true);
    addSales(setting);
    QTemporaryDir home;
    const QStringList csvAll = {QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--csv"), QStringLiteral("--database"), setting};
    const QByteArray before = runVelmor(csvAll, home.path());
    // Seven lines are the header, the five sales and the TOPLAM line, which confirms the full
    // analysis ran and filled the analiz table.
    QVERIFY(before.count('\n') == 7);
    {
        // The inner block ends this connection before Velmor runs.
        auto db = Database::open(setting);
        // A sale with a NULL sale date, added so that the following run fails.
        db->exec(QStringLiteral("INSERT INTO \"s_islem\" (\"hisse_sahibi\", \"hisse_adi\", \"s_tar\", \"a_id\") VALUES ('Ali', 'GARAN', NULL, 9)"));
    }
    int code = 0;
    runVelmor({QStringLiteral("analyse"), QStringLiteral("kar"), QStringLiteral("--database"), setting}, home.path(), &code);
    // Exit code 1 shows the run stopped.
    QCOMPARE(code, 1);
    auto db = Database::open(setting);
    auto rows = db->prepare(QStringLiteral("SELECT count(*), sum(\"id\") FROM \"analiz\""));
    QVERIFY(rows->next());
    // Five rows whose ids sum to 1+2+3+4+5 = 15 are exactly the rows of the earlier full analysis,
    // left in place.
    QCOMPARE(rows->intValue(0), 5);
    QCOMPARE(rows->intValue(1), 15);
}

void TestAnalyseVerb::amounts_data()
{
    QTest::addColumn<NumberSeparators>("seps");
    QTest::newRow("english") << NumberSeparators::english();
    QTest::newRow("turkish") << NumberSeparators::turkish();
    NumberSeparators narrow = NumberSeparators::english();
    // U+202F is one UTF-16 unit but three UTF-8 bytes, so the width check below catches a width
    // counted in bytes.
    narrow.thousands = QChar(0x202f); // more than one byte in UTF-8
    narrow.decimal = u',';
    QTest::newRow("narrow no-break space") << narrow;
    NumberSeparators ungrouped = NumberSeparators::english();
    // A null QChar as the thousands separator asks for no grouping at all.
    ungrouped.thousands = QChar();
    QTest::newRow("no grouping") << ungrouped;
}

// The amount's table text and width, and its CSV text, as formatMoney and toDecimalString give
// them: every rounding edge, every group length, both signs, and the largest amounts.
void TestAnalyseVerb::amounts()
{
    // Needs no database, so it runs only in the first engine row instead of once per engine.
    QFETCH_GLOBAL(int, engine_);
    if (engine_ != 0)
        QSKIP("no database");
    QFETCH(NumberSeparators, seps);
    const CellWriter cells(seps);
    // Neighbours such as 49/50/51 and 999949/999950 sit on either side of the rounding edges. The
    // extremes check that formatting the largest and smallest qint64 does not overflow.
    std::vector<qint64> counts = {0, 1, 49, 50, 51, 99, 100, 149, 150, 9949, 9950, 9999, 10000, 99995, 999949, 999950,
                                  9999999950, 12345678901234, 99999999999999949, 99999999999999950, 100000000000000000,
                                  INT64_MAX, INT64_MIN, INT64_MIN + 1};
    // c = 7c + 3 runs 1, 10, 73, 514, … up to 837818796124926010, which covers every length from
    // one to eighteen digits. The next step, about 5.86e18, fails the bound while still fitting in
    // qint64.
    for (qint64 c = 1; c < 4'000'000'000'000'000'000; c = c * 7 + 3)
        counts.push_back(c);
    // Iterates over a copy because push_back on counts would invalidate the loop's iterators.
    for (const qint64 c : std::vector<qint64>(counts)) {
        // INT64_MIN has no positive counterpart in qint64, so it is left unnegated.
        if (c != INT64_MIN)
            counts.push_back(-c);
    }
    for (const qint64 c : counts) {
        const Money m = Money::fromCount(c);
        // formatMoney with the table's mask is the reference that the faster cell writer must
        // match byte for byte.
        const QString want = formatMoney(m, u"#,###.00", seps);
        std::string got;
        cells.appendAmount(got, m);
        QCOMPARE(QString::fromStdString(got), want);
        // The width is compared with the QString length in UTF-16 units, not with got's byte
        // count.
        QCOMPARE(cells.amountWidth(m), int(want.size()));
        std::string decimal;
        // The CSV amount ignores the separators and must equal Money's own decimal text.
        CsvWriter(decimal, CsvWriter::LineEnd::Lf).decimal(m);
        QCOMPARE(QString::fromStdString(decimal), m.toDecimalString());
    }
}

// Dates in the table's and the CSV's form, with a time of day, and years of other widths.
void TestAnalyseVerb::dates()
{
    QFETCH_GLOBAL(int, engine_);
    if (engine_ != 0)
        QSKIP("no database");
    // Turkish forms, the same ones the default table output above shows.
    NumberSeparators seps = NumberSeparators::turkish();
    const CellWriter cells(seps);
    // Covers a leap day, 1899-12-30, the first and last four-digit years, a five-digit year, a
    // negative year and a three-digit year.
    for (const QDate d : {QDate(2024, 2, 29), QDate(1899, 12, 30), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1),
                          QDate(-44, 3, 15), QDate(987, 6, 5)}) {
        // 23:59 is 86340 seconds; a late time of day must not move the date shown.
        for (const int seconds : {0, 3600 * 23 + 59}) {
            const qint64 stored = storedate::fromDate(d, seconds);
            std::string table, iso;
            cells.appendDate(table, stored);
            CsvWriter(iso, CsvWriter::LineEnd::Lf).isoDate(stored);
            QCOMPARE(QString::fromStdString(table), formatMaskedDate(d, seps));
            QCOMPARE(CellWriter::dateWidth(stored), int(formatMaskedDate(d, seps).size()));
            // The CSV date must equal Qt's ISO text for the same QDate.
            QCOMPARE(QString::fromStdString(iso), d.toString(Qt::ISODate));
        }
    }
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestAnalyseVerb)
#include "tst_analyseverb.moc"

// The sums behind the analysis view's charts, read from the rows a real run wrote.
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/chartdata.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "ledgerreads.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QLocale>
#include <QTest>

namespace {

// One sale handed to appendAnalysedSale; the price is parsed with m() as a decimal text, so values
// such as 1.9999 stay exact.
struct Sale
{
    const char *stock;
    QDate day;
    const char *price; // per lot; ten lots against a purchase amount of 20, 10 % withholding on a gain
};

// Appends each sale in the given order to the portfolio's SatisDB1 cursor, all under the same
// investor.
void addSales(Portfolio &p, std::initializer_list<Sale> sales)
{
    TableCursor &s = p.SatisDB1();
    for (const Sale &x : sales)
        appendAnalysedSale(s, QStringLiteral("Ali"), QString::fromLatin1(x.stock), x.day, m(x.price));
}

// Keeps the order of d.stocks, so the comparison checks the sorting by stock name as well as each
// net.
QStringList stockTexts(const AnalysisChartData &d)
{
    QStringList out;
    for (const StockNet &s : d.stocks)
        out << s.stock + u'=' + s.net.toDecimalString();
    return out;
}

// "2024-01 4.0000 13.1107": the month, its net and the running total.
QStringList monthTexts(const AnalysisChartData &d)
{
    QStringList out;
    for (const MonthNet &x : d.months)
        out << QStringLiteral("%1 %2 %3")
                   .arg(x.month.isNull() ? QStringLiteral("-") : x.month.toString(u"yyyy-MM"), x.net.toDecimalString(),
                        x.cumulative.toDecimalString());
    return out;
}

// Adds up the net of any range with a net field; used on both the stocks and the months.
Money sum(const auto &items)
{
    Money total;
    for (const auto &item : items)
        total += item.net;
    return total;
}

} // namespace

// Lets AnalysisKind be a QTest data column.
Q_DECLARE_METATYPE(AnalysisKind)

class TestChartData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Every test function runs once for each engine row that addEngineRows adds.
    void initTestCase_data() { addEngineRows(); }

    void sumsOfARun_data();
    void sumsOfARun();
    void rowsWithoutSaleDateComeLast();

private:
    TestDatabases m_dbs;
};

void TestChartData::sumsOfARun_data()
{
    QTest::addColumn<AnalysisKind>("kind");
    QTest::addColumn<QStringList>("stocks");
    QTest::addColumn<QStringList>("months");
    // Per stock, AKBNK is 27 - 0.001 = 26.999, GARAN 9 - 8 = 1, THYAO 0.1107 - 15 = -14.8893. Per
    // month, 2023-12 is 9 + 0.1107, 2024-01 is 27 - 15 - 8 = 4, and 2024-02 is -0.001.
    QTest::newRow("all: a month of profit and loss, months across the new year")
        << AnalysisKind::All << QStringList{"AKBNK=26.9990", "GARAN=1.0000", "THYAO=-14.8893"}
        << QStringList{"2023-12 9.1107 9.1107", "2024-01 4.0000 13.1107", "2024-02 -0.0010 13.1097"};
    // Only gains are written, so 2024-02 has no row and 2024-01 holds AKBNK's 27 alone.
    QTest::newRow("profit") << AnalysisKind::Profit << QStringList{"AKBNK=27.0000", "GARAN=9.0000", "THYAO=0.1107"}
                            << QStringList{"2023-12 9.1107 9.1107", "2024-01 27.0000 36.1107"};
    // 2024-01 is THYAO's -15 plus GARAN's -8; 2023-12 had no loss, so it is absent.
    QTest::newRow("loss") << AnalysisKind::Loss << QStringList{"AKBNK=-0.0010", "GARAN=-8.0000", "THYAO=-15.0000"}
                          << QStringList{"2024-01 -23.0000 -23.0000", "2024-02 -0.0010 -23.0010"};
}

void TestChartData::sumsOfARun()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(AnalysisKind, kind);
    QFETCH(QStringList, stocks);
    QFETCH(QStringList, months);
    Books books(m_dbs.create(engine, true));
    Portfolio &p = books.portfolio();
    p.open();
    // Not in date or stock order, so that the grouping has to sort.
    addSales(p, {{"GARAN", QDate(2023, 12, 28), "3"},        // net 9 after a tax of 1
                 {"AKBNK", QDate(2024, 1, 5), "5"},          // net 27 after 3
                 {"THYAO", QDate(2024, 1, 31), "0.5"},       // loss 15
                 {"GARAN", QDate(2024, 1, 20), "1.2"},       // loss 8
                 {"AKBNK", QDate(2024, 2, 1), "1.9999"},     // loss 0.001
                 {"THYAO", QDate(2023, 12, 1), "2.0123"}});  // net 0.1107 after 0.0123
    // The run writes its rows into AnalizDB1 and returns its own totals; the chart data is then
    // read back from that table, so each sum is checked against the run.
    const AnalysisResult run = runAnalysis(books, kind, {});
    const AnalysisChartData data = analysisChartData(p.AnalizDB1());

    QCOMPARE(stockTexts(data), stocks);
    QCOMPARE(monthTexts(data), months);
    QCOMPARE(data.rows, run.rowsWritten);
    QCOMPARE(data.netTotal, run.netTotal);
    QCOMPARE(data.taxTotal, run.taxTotal);
    QCOMPARE(sum(data.stocks), run.netTotal);
    QCOMPARE(sum(data.months), run.netTotal);
    QCOMPARE(data.months.back().cumulative, run.netTotal);
    QCOMPARE(data.profitTotal + data.lossTotal, run.netTotal);
    // Profit and loss are kept apart by sign, and together they make up the net.
    QVERIFY(data.profitTotal >= Money() && data.lossTotal <= Money());
    // Reading the rows leaves the cursor where the run left it.
    QCOMPARE(p.AnalizDB1().recNo(), run.currentRow);
}

void TestChartData::rowsWithoutSaleDateComeLast()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    Books books(m_dbs.create(engine, true));
    Portfolio &p = books.portfolio();
    p.open();
    addSales(p, {{"GARAN", QDate(2024, 3, 4), "3"}});
    runAnalysis(books, AnalysisKind::All, {});
    // A row the run did not write: the table may hold rows brought in from elsewhere.
    TableCursor &analiz = p.AnalizDB1();
    // This row has a stock and a net but no sale date. It still joins GARAN's sum, 9 - 2.5 = 6.5,
    // and forms a month of its own shown as "-" after every dated month, with a running total of
    // 6.5.
    analiz.append();
    analiz.field(cols::analiz.hisse_adi).setString(QStringLiteral("GARAN"));
    analiz.field(cols::analiz.net_tutar).setMoney(m("-2.5"));
    analiz.post();
    const AnalysisChartData data = analysisChartData(analiz);
    QCOMPARE(stockTexts(data), QStringList{"GARAN=6.5000"});
    QCOMPARE(monthTexts(data), (QStringList{"2024-03 9.0000 9.0000", "- -2.5000 6.5000"}));
    // Only the run's sale carries tax; the appended row sets none.
    QCOMPARE(data.taxTotal, m("1"));
}

QTEST_GUILESS_MAIN(TestChartData)
#include "tst_chartdata.moc"

// The sale entry form's labels while the price is typed and the fixed rate stored from its rate
// box, on the booking logic and a fresh demo database (fixed rate 10).
#include "books/books.h"
#include "books/ledger.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QLocale>
#include <QTest>

namespace {

} // namespace

class TestSaleEntry : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale makes the comma the decimal separator, so the expected label texts read
    // "5,96" and the rate text "12,5" parses as 12.5.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void init();
    void cleanup() { m_books.reset(); }

    void labelsFollowTypedPrice_data();
    void labelsFollowTypedPrice();
    void fixedRateFromRateBox_data();
    void fixedRateFromRateBox();

private:
    TestDatabases m_dbs;
    QString m_setting;
    std::unique_ptr<Books> m_books;
};

// 100 lots bought at 2.00 (rate 0.002) and a sale of them just started.
void TestSaleEntry::init()
{
    // A fresh SQLite demo database for every test; m_setting is kept so fixedRateFromRateBox can
    // reopen it and read what was really stored.
    m_setting = m_dbs.create(Engine::Sqlite, true);
    m_books = std::make_unique<Books>(m_setting);
    Books &b = *m_books;
    Portfolio &p = b.portfolio();
    p.open();
    appendPurchase(b, QDate(2024, 1, 2));
    const PurchaseAtShow atShow = capturePurchaseAtShow(b);
    TableCursor &a = p.AlisDB1();
    a.field(cols::alis.hisse_adi).setString(QStringLiteral("GARAN"));
    a.field(cols::alis.a_deger_fiyat).setMoney(m("2"));
    a.field(cols::alis.a_lot_adet).setInteger(100);
    a.field(cols::alis.a_komisyon).setFloat(0.002);
    savePurchase(b, atShow);
    // The sale is left in insert state on SatisDB1, which fixedRateFromRateBox checks is still so
    // after storing a rate.
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
}

void TestSaleEntry::labelsFollowTypedPrice_data()
{
    QTest::addColumn<QString>("storedPrice"); // what the row holds: the price box was left with it
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("net");
    // 60 lots at 3.00 less 0.2 % give 179.64; against the 120.00 paid that is a gain of 59.64, tax
    // 10 % of it is 5,96 and net 59.64 − 5.96 = 53,68.
    QTest::newRow("worked example, price not yet left") << "" << "3" << "60" << "5,96" << "53,68";
    // 60 × 2.50 = 150.00 less 0.2 % is 149.70, a gain of 29.70: tax 2,97, net 26,73.
    QTest::newRow("price changed after the lots") << "3" << "2,5" << "60" << "2,97" << "26,73";
    // A lone minus is no price, so the stored 3 is used and the labels match the first row.
    QTest::newRow("price half typed counts as stored") << "3" << "-" << "60" << "5,96" << "53,68";
    QTest::newRow("price emptied") << "3" << "" << "60" << "0" << "-120,00";
    // 60 × 1.00 less 0.2 % is 59.88, a loss of 60.12 with no tax on it.
    QTest::newRow("loss") << "" << "1" << "60" << "0" << "-60,12";
}

void TestSaleEntry::labelsFollowTypedPrice()
{
    QFETCH(QString, storedPrice);
    QFETCH(QString, typedPrice);
    QFETCH(QString, lots);
    QFETCH(QString, tax);
    QFETCH(QString, net);
    Books &b = *m_books;
    Portfolio &p = b.portfolio();
    TableCursor &s = p.SatisDB1();
    // The sale's rate is set by hand so the labels depend only on the typed lots and price.
    s.field(cols::satis.s_komisyon).setFloat(0.002);
    if (!storedPrice.isEmpty())
        s.field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(storedPrice));
    const SaleLabels labels = recomputeSaleAsTyped(b, lots, typedPrice);
    QCOMPARE(labels.tax, tax);
    QCOMPARE(labels.net, net);
    // Recomputing also writes the typed lots into the sale row.
    QCOMPARE(s.field(cols::satis.s_lot_adet).asInteger(), lots.toLongLong());
}

void TestSaleEntry::fixedRateFromRateBox_data()
{
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("fixedAfter"); // empty: refused
    QTest::newRow("15") << "15" << "15";
    // The stored value is compared through m(), which takes a dot, hence "12.5".
    QTest::newRow("12,5") << "12,5" << "12.5";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "  " << "";
    QTest::newRow("not a number") << "on" << "";
}

// A refused text writes nothing and says why in Turkish.
void TestSaleEntry::fixedRateFromRateBox()
{
    QFETCH(QString, rateText);
    QFETCH(QString, fixedAfter);
    Books &b = *m_books;
    Portfolio &p = b.portfolio();
    if (fixedAfter.isEmpty()) {
        try {
            storeFixedRate(b, rateText);
            QFAIL("refused text was stored");
        } catch (const ValueError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("tutar")) || e.message().contains(QStringLiteral("Stopaj")),
                     qPrintable(e.message()));
        }
    } else {
        storeFixedRate(b, rateText);
        // Once stored, the same text no longer counts as differing from the fixed rate.
        QVERIFY(!rateDiffersFromFixed(b, rateText));
    }
    // A second Portfolio on the same database reads the stored rate, not the cursor's cached one.
    Portfolio stored(m_setting);
    stored.open();
    // A refused text leaves the demo database's fixed rate of 10.
    QCOMPARE(stored.TanimDB1().field(cols::tanim.stopaj).asMoney(), m(fixedAfter.isEmpty() ? "10" : qPrintable(fixedAfter)));
    QCOMPARE(p.TanimDB1().state(), TableCursor::State::Browse);
    QCOMPARE(p.SatisDB1().state(), TableCursor::State::Insert); // the sale being entered is untouched
}

QTEST_GUILESS_MAIN(TestSaleEntry)

#include "tst_saleentry.moc"

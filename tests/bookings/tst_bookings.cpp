// Purchases, sales and analyses booked through the shared cursors: amounts, the balance, the
// stock and purchase rows, and that a failed save leaves every row untouched.
#include "books/analysisrun.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testbooks.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QLocale>
#include <QTest>

// Tests of the booking functions against a TestBooks wrapper. Its member p is the Portfolio whose
// cursors (AlisDB1, SatisDB1, HisseDB1, TanimDB1, AnalizDB1) the tests read and edit directly.
class TestBookings : public QObject
{
    Q_OBJECT

private slots:
    // The Turkish locale is why the labels expected below use ',' for decimals and '.' for
    // thousands, as in "-1.234,50".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Global data rows from addEngineRows. Tests that start with VELMOR_ENGINE_OR_SKIP take their
    // engine from them, while others create an Engine::Sqlite database directly.
    void initTestCase_data() { addEngineRows(); }

    void purchaseAmounts_data();
    void purchaseAmounts();
    void amountsOutOfRange_data();
    void amountsOutOfRange();
    void purchaseSaveChangeAndDelete();
    void purchaseRefusedWithoutKnownStock();
    void purchaseFailureInBalanceStepLeavesAllRows();
    void purchaseChangedFromValues_data();
    void purchaseChangedFromValues();
    void purchaseDeletedFromValues();
    void workedSaleExample();
    void wholeSaleAndLotLimits();
    void saleLabelsForLossAndZeroGain();
    void fixedRateQuestion();
    void storedSaleResavedMovesByDifference();
    void saleFailureInBalanceStepLeavesAllRows();
    void saleBookedChangedAndDeletedFromValues();
    void salesLedgerDeleteLeavesEverythingElse();
    void analysisSelection_data();
    void analysisSelection();
    void analysisFiltersAndDates();
    void analysisStoppedByEmptyDateKeepsPreviousRows();
    void analysisCopiesEmptyValuesAsZero();

private:
    // Creates the test databases. create returns the setting string that TestBooks and Portfolio
    // open.
    TestDatabases m_dbs;
};

// The commission-free amount is price × lots, and the commission-included amount adds that × rate.
// Traced: 3.3333 × 3 = 9.9999; 9.9999 × 0.0015 = 0.01499985; the sum is 10.0149 to four places. If
// either input is empty, both results are empty.
void TestBookings::purchaseAmounts_data()
{
    QTest::addColumn<Money>("price");
    QTest::addColumn<Money>("lots");
    QTest::addColumn<double>("rate");
    QTest::addColumn<Money>("without");
    QTest::addColumn<Money>("with");
    QTest::newRow("100 at 10.00, 0.002") << m("10") << m("100") << 0.002 << m("1000") << m("1002");
    QTest::newRow("3 at 3.3333, 0.0015") << m("3.3333") << m("3") << 0.0015 << m("9.9999") << m("10.0149");
    QTest::newRow("empty price") << Money() << m("5") << 0.002 << Money() << Money();
    QTest::newRow("empty lots") << m("5") << Money() << 0.002 << Money() << Money();
    QTest::newRow("empty rate") << m("2.5") << m("3") << 0.0 << m("7.5") << m("7.5");
}

void TestBookings::purchaseAmounts()
{
    QFETCH(Money, price);
    QFETCH(Money, lots);
    QFETCH(double, rate);
    QFETCH(Money, without);
    QFETCH(Money, with);
    const Amounts a = ::purchaseAmounts(price, lots, rate);
    QCOMPARE(a.withoutCommission, without);
    QCOMPARE(a.withCommission, with);
}

// Two limits, each with its own message. 92233720368 × 1 passes, while one more lira fails with
// the product message. 1000000 × 1000 is within the limits, and 999999.99 × 100000000 is far past
// the product limit. 90000000000 × 1 stays under the product limit, but a rate of 20000 pushes the
// commission-included amount past the second limit.
void TestBookings::amountsOutOfRange_data()
{
    QTest::addColumn<Money>("price");
    QTest::addColumn<Money>("lots");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("message"); // empty: in range
    const QString without = QStringLiteral("Komisyonsuz Tutar (Lot Fiyatı × Lot Adeti) en çok 92.233.720.368 TL olabilir; "
                                           "lot fiyatını ya da lot adedini küçültün.");
    const QString with = QStringLiteral("Komisyonlu Tutar en çok 922.337.203.685.477 TL olabilir; "
                                        "lot fiyatını, lot adedini ya da komisyon oranını küçültün.");
    QTest::newRow("product at the limit") << m("92233720368") << m("1") << 0.0 << QString();
    QTest::newRow("product past the limit") << m("92233720369") << m("1") << 0.0 << without;
    QTest::newRow("a billion lira at a thousand lots") << m("1000000") << m("1000") << 0.002 << QString();
    QTest::newRow("a million lots of a million") << m("999999.99") << m("100000000") << 0.002 << without;
    QTest::newRow("a commission past the limit") << m("90000000000") << m("1") << 20000.0 << with;
}

// Each row runs once as a purchase and once as a sale. When no exception is thrown,
// QCOMPARE(QString(), message) fails for rows that expect one; when one is thrown, its text must
// be the row's.
void TestBookings::amountsOutOfRange()
{
    QFETCH(Money, price);
    QFETCH(Money, lots);
    QFETCH(double, rate);
    QFETCH(QString, message);
    for (bool purchase : {true, false}) {
        if (!purchase && message.startsWith(u"Komisyonlu"))
            continue; // a sale's commission only lowers its amount
        try {
            purchase ? ::purchaseAmounts(price, lots, rate) : ::saleAmounts(price, lots, rate);
            QCOMPARE(QString(), message);
        } catch (const AmountRangeError &e) {
            QCOMPARE(e.message(), message);
        }
    }
}

// A purchase of 100 at 10 with rate 0.002 costs 1000 + 2 = 1002. The following steps check that
// totals skip sold rows, that a change moves the balance and stock by the difference only, and
// that a delete returns the amount.
void TestBookings::purchaseSaveChangeAndDelete()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    const Money opening = b.balance();
    b.buy("GARAN", 100, "10", 0.002);
    QCOMPARE(b.balance(), opening - m("1002"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(b.p.HisseDB1().field(cols::hisse.alis_fiyat).asMoney(), m("10"));

    // Totals of the ledger exclude sold purchases.
    b.buy("AKBNK", 10, "1", 0);
    TableCursor &a = b.p.AlisDB1();
    a.edit();
    a.field(cols::alis.a_satis).setBoolean(true);
    a.post();
    Amounts t = renewPurchaseFilterAndTotals(b);
    QCOMPARE(t.withoutCommission, m("1000"));
    QCOMPARE(t.withCommission, m("1002"));

    // Inspect, change the lots: balance and stock move by the difference only.
    a.first();
    // The captured values are what savePurchase compares against, so this capture must happen
    // before the edit.
    PurchaseAtShow atShow = capturePurchaseAtShow(b);
    a.edit();
    a.field(cols::alis.a_lot_adet).setInteger(50);
    savePurchase(b, atShow);
    // 50 lots at 10 cost 500 + 1 commission = 501. The balance is therefore the opening balance
    // minus AKBNK's 10 and minus 501, not minus both GARAN amounts.
    QCOMPARE(b.balance(), opening - m("10") - m("501"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("50"));

    // Inspected and saved unchanged: nothing moves.
    atShow = capturePurchaseAtShow(b);
    savePurchase(b, atShow);
    QCOMPARE(b.balance(), opening - m("10") - m("501"));

    // Delete gives the amount back exactly and takes the lots still held off the stock.
    renewPurchaseFilterAndTotals(b);
    a.first();
    deletePurchase(b);
    QCOMPARE(b.balance(), opening - m("10"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), Money());
    t = renewPurchaseFilterAndTotals(b);
    QCOMPARE(t.withCommission, Money());
    // No unsold purchase row is left in view, so a second delete has nothing to remove and throws
    // DataError.
    QVERIFY_THROWS_EXCEPTION(DataError, deletePurchase(b));
}

// An empty code and a code with no stock row are both refused. After the refusal the cursor is
// still in Insert with the typed values; cancel drops the row, so neither the balance nor the
// purchase table changes.
void TestBookings::purchaseRefusedWithoutKnownStock()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    const Money opening = b.balance();
    for (const char *code : {"", "NOSUCH"}) {
        appendPurchase(b, QDate(2024, 1, 2));
        const PurchaseAtShow atShow = capturePurchaseAtShow(b);
        b.p.AlisDB1().field(cols::alis.hisse_adi).setString(QString::fromLatin1(code));
        b.p.AlisDB1().field(cols::alis.a_deger_fiyat).setMoney(m("5"));
        b.p.AlisDB1().field(cols::alis.a_lot_adet).setInteger(5);
        QVERIFY_THROWS_EXCEPTION(ValueError, savePurchase(b, atShow));
        QCOMPARE(b.p.AlisDB1().state(), TableCursor::State::Insert); // what was typed stays
        b.p.AlisDB1().cancel();
    }
    QCOMPARE(b.balance(), opening);
    QCOMPARE(b.p.AlisDB1().recordCount(), 0);
}

// A second Portfolio changes the balance behind b's back inside a scope, so it is closed before b
// saves. b's next save meets a conflict in the balance step.
void TestBookings::purchaseFailureInBalanceStepLeavesAllRows()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    TestBooks b(setting);
    // Another program changes the balance: the balance step of the next save conflicts.
    {
        Portfolio other(setting);
        other.open();
        other.TanimDB1().edit();
        other.TanimDB1().field(cols::tanim.hesap_durumu).setMoney(m("5"));
        other.TanimDB1().post();
    }
    QVERIFY_THROWS_EXCEPTION(ConflictError, b.buy("GARAN", 100, "10", 0.002));
    QCOMPARE(b.p.AlisDB1().state(), TableCursor::State::Insert);
    QCOMPARE(b.p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 100);
    // A fresh connection sees no purchase row and no GARAN lots, and the balance is the other
    // program's 5. Nothing written earlier in the same save was kept.
    TestBooks fresh(setting);
    QCOMPARE(fresh.p.AlisDB1().recordCount(), 0);
    QCOMPARE(fresh.stockLots(QStringLiteral("GARAN")), Money());
    QCOMPARE(fresh.balance(), m("5"));
    // The same form saves once the other program's value has been read.
    savePurchase(b, PurchaseAtShow{});
    QCOMPARE(b.balance(), m("5") - m("1002"));
}

// 100 lots bought at 2 with rate 0.002. 60 are sold at 3 with the same rate: 180 − 0.36 = 179.64.
// The sold share of the purchase is 120, or 120.24 with commission. The labels fit a gain of
// 179.64 − 120 = 59.64; 10% of it is 5.964, shown as 5,96, and the net is 59.64 − 5.96 = 53.68.
void TestBookings::workedSaleExample()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    TestBooks b(setting);
    b.buy("GARAN", 100, "2", 0.002);
    const Money afterPurchase = b.balance();
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    TableCursor &s = b.p.SatisDB1();
    // A sale started from the purchase begins with all 100 held lots and a rate of 10.
    QCOMPARE(s.field(cols::satis.s_lot_adet).asInteger(), 100);
    QCOMPARE(s.field(cols::satis.stopaj).asFloat(), 10.0);
    const SaleAtShow atShow = captureSaleAtShow(b);
    s.field(cols::satis.s_deger_fiyat).setMoney(m("3"));
    s.field(cols::satis.s_komisyon).setFloat(0.002);
    const SaleLabels labels = recomputeSale(b, QStringLiteral("60"));
    QCOMPARE(labels.tax, QStringLiteral("5,96"));
    QCOMPARE(labels.net, QStringLiteral("53,68"));
    QCOMPARE(bookSale(b, atShow, QStringLiteral("60"), QStringLiteral("10"), [] { return false; }), SaleOutcome::Booked);

    QCOMPARE(s.field(cols::satis.s_komsuz_tutar).asMoney(), m("180"));
    QCOMPARE(s.field(cols::satis.s_komlu_tutar).asMoney(), m("179.64"));
    QCOMPARE(s.field(cols::satis.a_komsuz_tutar).asMoney(), m("120"));
    QCOMPARE(s.field(cols::satis.a_komlu_tutar).asMoney(), m("120.24"));
    QCOMPARE(s.field(cols::satis.a_lot_adet).asInteger(), 60);
    QCOMPARE(b.balance(), afterPurchase + m("179.64"));
    // 40 lots are left of 100, and the stock's last sale price becomes the 3 just sold at.
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("40"));
    QCOMPARE(b.p.HisseDB1().field(cols::hisse.satis_fiyat).asMoney(), m("3"));

    // Reopened, the purchase row holds only the 40 lots left and is not marked sold.
    TestBooks fresh(setting);
    QCOMPARE(fresh.p.AlisDB1().recordCount(), 1);
    QCOMPARE(fresh.p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 40);
    QVERIFY(!fresh.p.AlisDB1().field(cols::alis.a_satis).asBoolean());
}

void TestBookings::wholeSaleAndLotLimits()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    b.buy("GARAN", 10, "2", 0);
    const Money balance = b.balance();
    renewPurchaseFilterAndTotals(b);
    // 0, −1, and 11 of the 10 held lots are all refused. The row stays in Insert so it can be
    // corrected, and cancel drops it before the next round.
    for (const char *lots : {"0", "-1", "11"}) {
        QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
        const SaleAtShow atShow = captureSaleAtShow(b);
        QCOMPARE(bookSale(b, atShow, QString::fromLatin1(lots), QStringLiteral("10"), {}), SaleOutcome::NotEnoughLots);
        QCOMPARE(b.p.SatisDB1().state(), TableCursor::State::Insert);
        b.p.SatisDB1().cancel();
    }
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    // A fractional lot count, a rate that is not a number, and an empty rate each throw
    // ValueError. All three reuse the same started row.
    QVERIFY_THROWS_EXCEPTION(ValueError, bookSale(b, captureSaleAtShow(b), QStringLiteral("2,5"), QStringLiteral("10"), {}));
    QVERIFY_THROWS_EXCEPTION(ValueError, bookSale(b, captureSaleAtShow(b), QStringLiteral("5"), QStringLiteral("on"), {}));
    QVERIFY_THROWS_EXCEPTION(ValueError, bookSale(b, captureSaleAtShow(b), QStringLiteral("5"), QString(), {}));
    b.p.SatisDB1().cancel();
    QCOMPARE(b.p.SatisDB1().recordCount(), 0);
    QCOMPARE(b.balance(), balance);

    // Selling exactly what is held marks the purchase sold and keeps its lot count.
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    b.p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(m("3"));
    QCOMPARE(bookSale(b, captureSaleAtShow(b), QStringLiteral("10"), QStringLiteral("10"), {}), SaleOutcome::Booked);
    // Sold rows are filtered out of the ledger, so the filter is turned off to reach the purchase.
    b.p.AlisDB1().setFiltered(false);
    b.p.AlisDB1().first();
    QVERIFY(b.p.AlisDB1().field(cols::alis.a_satis).asBoolean());
    // A whole sale keeps the purchase's lot count at 10, while a partial one lowers it to what is
    // left.
    QCOMPARE(b.p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 10);
    QCOMPARE(renewPurchaseFilterAndTotals(b).withCommission, Money());
    // With the only purchase sold, no sale can start.
    QVERIFY(!startSaleFromPurchase(b, QDate(2024, 2, 1))); // "Satılacak Hisse Yok."
}

// 1000 lots bought at 2 cost 2000. Sold at 0.7655 they bring 765.50, a loss of 1234.50 with no
// tax. Sold at 2 they give zero gain, shown as ",00".
void TestBookings::saleLabelsForLossAndZeroGain()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    b.buy("GARAN", 1000, "2", 0);
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    TableCursor &s = b.p.SatisDB1();
    s.field(cols::satis.s_deger_fiyat).setMoney(m("0.7655"));
    s.field(cols::satis.s_komisyon).setFloat(0);
    // The labels are computed twice on the same input, and the result of the second call is the
    // one checked.
    recomputeSale(b, QStringLiteral("1000"));
    SaleLabels l = recomputeSale(b, QStringLiteral("1000"));
    QCOMPARE(l.tax, QStringLiteral("0"));
    QCOMPARE(l.net, QStringLiteral("-1.234,50"));
    s.field(cols::satis.s_deger_fiyat).setMoney(m("2"));
    l = recomputeSale(b, QStringLiteral("1000"));
    QCOMPARE(l.tax, QStringLiteral("0"));
    QCOMPARE(l.net, QStringLiteral(",00"));
    // A lot text that is not a whole number throws ValueError.
    QVERIFY_THROWS_EXCEPTION(ValueError, recomputeSale(b, QStringLiteral("1x")));
}

// The sale's rate of 15 differs from the stored fixed rate of 10, so the callback is asked exactly
// once in each round. The sale keeps 15 either way, and only a yes stores 15 as the fixed rate.
void TestBookings::fixedRateQuestion()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    b.buy("GARAN", 10, "2", 0);
    for (bool yes : {false, true}) {
        renewPurchaseFilterAndTotals(b);
        QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
        b.p.SatisDB1().field(cols::satis.stopaj).setFloat(15);
        int asked = 0;
        bookSale(b, captureSaleAtShow(b), QStringLiteral("1"), QStringLiteral("15"), [&] { ++asked; return yes; });
        QCOMPARE(asked, 1);
        QCOMPARE(b.p.SatisDB1().field(cols::satis.stopaj).asFloat(), 15.0);
        QCOMPARE(b.p.TanimDB1().field(cols::tanim.stopaj).asMoney(), yes ? m("15") : m("10"));
    }
    // After the round answered yes, 15 no longer differs from the stored rate.
    QVERIFY(!rateDiffersFromFixed(b, QStringLiteral("15")));
}

// The purchase and the sale have no commission. The first sale of 60 at 3 brings 180 into the
// balance and leaves 40 lots.
void TestBookings::storedSaleResavedMovesByDifference()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    b.buy("GARAN", 100, "2", 0);
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    b.p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(m("3"));
    bookSale(b, captureSaleAtShow(b), QStringLiteral("60"), QStringLiteral("10"), {});
    const Money afterSale = b.balance();

    // Opened again from the ledger: unchanged save moves nothing.
    b.p.SatisDB1().first();
    bookSale(b, captureSaleAtShow(b), QStringLiteral("60"), QStringLiteral("10"), {});
    QCOMPARE(b.balance(), afterSale);
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("40"));

    // Raise the price and sell 70: balance by the rise of the amount, lots by the difference.
    const SaleAtShow atShow = captureSaleAtShow(b);
    b.p.SatisDB1().edit();
    b.p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(m("4"));
    b.p.SatisDB1().field(cols::satis.s_lot_adet).setInteger(70);
    bookSale(b, atShow, QStringLiteral("70"), QStringLiteral("10"), {});
    // The old 180 is taken back and 70 × 4 = 280 is added. The purchase gives 10 more lots, going
    // from 40 held to 30.
    QCOMPARE(b.balance(), afterSale - m("180") + m("280"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("30"));
    b.p.AlisDB1().setFiltered(false);
    b.p.AlisDB1().first();
    QCOMPARE(b.p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 30);

    // More than the purchase can give is refused.
    const SaleAtShow again = captureSaleAtShow(b);
    b.p.SatisDB1().edit();
    // The sale can take at most the 30 still held plus the 70 it already took, so 101 is refused.
    QCOMPARE(bookSale(b, again, QStringLiteral("101"), QStringLiteral("10"), {}), SaleOutcome::NotEnoughLots);
}

// As with the purchase, the balance step of the sale conflicts with another program's change. A
// fresh connection sees no sale, the purchase and stock still at 100, the other program's balance
// of 7, and the fixed rate unchanged at 10.
void TestBookings::saleFailureInBalanceStepLeavesAllRows()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    TestBooks b(setting);
    b.buy("GARAN", 100, "2", 0);
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    b.p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(m("3"));
    {
        Portfolio other(setting);
        other.open();
        other.TanimDB1().edit();
        other.TanimDB1().field(cols::tanim.hesap_durumu).setMoney(m("7"));
        other.TanimDB1().post();
    }
    QVERIFY_THROWS_EXCEPTION(ConflictError, bookSale(b, captureSaleAtShow(b), QStringLiteral("60"), QStringLiteral("10"), {}));
    QCOMPARE(b.p.SatisDB1().state(), TableCursor::State::Insert);
    TestBooks fresh(setting);
    QCOMPARE(fresh.p.SatisDB1().recordCount(), 0);
    QCOMPARE(fresh.p.AlisDB1().field(cols::alis.a_lot_adet).asInteger(), 100);
    QCOMPARE(fresh.stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(fresh.balance(), m("7"));
    QCOMPARE(fresh.p.TanimDB1().field(cols::tanim.stopaj).asMoney(), m("10"));
}

// A sale of 10 lots at salePrice against a purchase amount of 20. Gain is 10 × price − 20, the tax
// is the gain × rate / 100 when the gain is positive, and net is gain − tax. Traced at rate 150:
// gain 10, tax 15, net −5. Profit needs a positive net; Loss takes a gain of zero or less.
void TestBookings::analysisSelection_data()
{
    QTest::addColumn<QString>("salePrice");
    QTest::addColumn<double>("stopaj");
    QTest::addColumn<bool>("profit");
    QTest::addColumn<bool>("loss");
    QTest::addColumn<QString>("net");  // as written by the all-trades run
    QTest::addColumn<QString>("tax");
    QTest::newRow("gain, rate 10") << "3" << 10.0 << true << false << "9" << "1";
    QTest::newRow("gain, rate 100") << "3" << 100.0 << false << false << "0" << "10";
    QTest::newRow("gain, rate 150") << "3" << 150.0 << false << false << "-5" << "15";
    QTest::newRow("zero gain") << "2" << 10.0 << false << true << "0" << "0";
    QTest::newRow("loss") << "1.5" << 10.0 << false << true << "-5" << "0";
    QTest::newRow("empty rate") << "3" << 0.0 << true << false << "10" << "0";
}

void TestBookings::analysisSelection()
{
    QFETCH(QString, salePrice);
    QFETCH(double, stopaj);
    QFETCH(bool, profit);
    QFETCH(bool, loss);
    QFETCH(QString, net);
    QFETCH(QString, tax);
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    TableCursor &s = b.p.SatisDB1();
    s.append();
    s.field(cols::satis.hisse_sahibi).setString(QStringLiteral("Ali"));
    s.field(cols::satis.s_tar).setDate(QDate(2024, 1, 1));
    s.field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(salePrice));
    s.field(cols::satis.s_lot_adet).setInteger(10);
    s.field(cols::satis.a_komsuz_tutar).setMoney(m("20"));
    if (stopaj != 0)
        s.field(cols::satis.stopaj).setFloat(stopaj);
    s.post();
    // Each kind runs in turn. The last run, All, always writes the one row that the checks below
    // read.
    for (auto [kind, expected] : {std::pair{AnalysisKind::Profit, profit}, std::pair{AnalysisKind::Loss, loss},
                                  std::pair{AnalysisKind::All, true}}) {
        const AnalysisResult r = runAnalysis(b, kind, {});
        QCOMPARE(r.rowsWritten, expected ? 1 : 0);
        QCOMPARE(b.p.AnalizDB1().recordCount(), r.rowsWritten);
    }
    TableCursor &a = b.p.AnalizDB1();
    QCOMPARE(a.field(cols::analiz.net_tutar).asMoney(), Money::fromDecimalString(net));
    QCOMPARE(a.field(cols::analiz.stopaj_tutar).asMoney(), Money::fromDecimalString(tax));
    // The analysis row carries the id of the sale it was written from.
    QCOMPARE(a.field(cols::analiz.id).asInteger(), s.field(cols::satis.id).asInteger());
}

void TestBookings::analysisFiltersAndDates()
{
    TestBooks b(m_dbs.create(Engine::Sqlite, true));
    TableCursor &s = b.p.SatisDB1();
    struct Sale { const char *owner; const char *stock; QDate day; const char *price; };
    const Sale sales[] = {
        {"Ayva", "GARAN", QDate(2024, 1, 1), "3"},   {"AYAZ", "garan", QDate(2024, 1, 31), "4"},
        {"Kaya", "GARAN", QDate(2024, 1, 15), "5"},  {"Şeker", "AKBNK", QDate(2024, 2, 1), "1"},
        {"İsmail", "AKBNK", QDate(2023, 12, 31), "6"}, {"ay ", "THYAO", QDate(2024, 1, 10), "7"},
    };
    // appendAnalysedSale adds one sale per entry, with the given owner, stock, date and price.
    for (const Sale &x : sales)
        appendAnalysedSale(s, QString::fromUtf8(x.owner), QString::fromUtf8(x.stock), x.day, m(x.price));
    auto owners = [&](AnalysisFilter f) {
        runAnalysis(b, AnalysisKind::All, f);
        QStringList out;
        TableCursor &a = b.p.AnalizDB1();
        for (a.first(); !a.eof(); a.next())
            out << a.field(cols::analiz.hisse_sahibi).asString();
        return out;
    };
    // The owner filter matches the start of the owner, ignoring case only for ASCII letters. So
    // "ay" finds Ayva, AYAZ and "ay " but not Kaya; "şe" misses Şeker and "i" misses İsmail.
    // Trailing blanks in the filter count, and a filter longer than the owner finds nothing.
    QCOMPARE(owners({QStringLiteral("ay"), {}, {}, {}, false}), (QStringList{"Ayva", "AYAZ", "ay "}));
    QCOMPARE(owners({QStringLiteral("şe"), {}, {}, {}, false}), QStringList());
    QCOMPARE(owners({QStringLiteral("i"), {}, {}, {}, false}), QStringList());
    QCOMPARE(owners({QStringLiteral("ay "), {}, {}, {}, false}), QStringList{"ay "});
    QCOMPARE(owners({QStringLiteral("ayvalar"), {}, {}, {}, false}), QStringList());
    // The last field turns the date range on. The stock filter is a prefix and ignores case. Both
    // ends of the range are included, and rows come back in the order the sales were added.
    QCOMPARE(owners({{}, QStringLiteral("GAR"), QDate(2024, 1, 1), QDate(2024, 1, 31), true}), (QStringList{"Ayva", "AYAZ", "Kaya"}));
    QCOMPARE(owners({{}, {}, QDate(2024, 1, 2), QDate(2024, 1, 30), true}), (QStringList{"Kaya", "ay "}));
    // A range whose start is after its end matches nothing.
    QCOMPARE(owners({{}, {}, QDate(2024, 2, 1), QDate(2024, 1, 1), true}), QStringList());

    // Totals equal the sums of the written columns.
    const AnalysisResult r = runAnalysis(b, AnalysisKind::All, {});
    Money tax, net;
    TableCursor &a = b.p.AnalizDB1();
    for (a.first(); !a.eof(); a.next()) {
        tax += a.field(cols::analiz.stopaj_tutar).asMoney();
        net += a.field(cols::analiz.net_tutar).asMoney();
    }
    QCOMPARE(r.rowsWritten, 6);
    QCOMPARE(r.taxTotal, tax);
    QCOMPARE(r.netTotal, net);
    // The run's totals must equal the sums of the written rows, and its current row ends at the
    // number of rows written.
    QCOMPARE(r.currentRow, 6);
}

void TestBookings::analysisStoppedByEmptyDateKeepsPreviousRows()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    TestBooks b(setting);
    TableCursor &s = b.p.SatisDB1();
    s.append();
    s.field(cols::satis.hisse_sahibi).setString(QStringLiteral("Ali"));
    s.field(cols::satis.s_tar).setDate(QDate(2024, 1, 1));
    s.post();
    // The first run writes the sale of Ali. The sale of Veli, added next, has no date.
    QCOMPARE(runAnalysis(b, AnalysisKind::All, {}).rowsWritten, 1);
    s.append();
    s.field(cols::satis.hisse_sahibi).setString(QStringLiteral("Veli"));
    s.post();
    try {
        runAnalysis(b, AnalysisKind::All, {});
        QFAIL("the run should stop at the sale without a date");
    } catch (const ValueError &e) {
        // The message must give the position of the failing sale in the run.
        QVERIFY2(e.message().contains(QStringLiteral("2. satış")), qPrintable(e.message()));
    }
    // The stopped run left the previous run's row in the table, and the controls are enabled again
    // afterwards.
    QCOMPARE(b.p.AnalizDB1().recordCount(), 1);
    QCOMPARE(b.p.AnalizDB1().field(cols::analiz.hisse_sahibi).asString(), QStringLiteral("Ali"));
    QVERIFY(!s.controlsDisabled());
    TestBooks fresh(setting);
    QCOMPARE(fresh.p.AnalizDB1().recordCount(), 1);
}

void TestBookings::analysisCopiesEmptyValuesAsZero()
{
    // A sale with nothing but its owner and date: every copied column of its analysis row holds
    // zero (numbers, dates) or empty text, in the table itself, not nothing.
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    {
        TestBooks b(setting);
        TableCursor &s = b.p.SatisDB1();
        s.append();
        s.field(cols::satis.hisse_sahibi).setString(QStringLiteral("Ali"));
        s.field(cols::satis.s_tar).setDate(QDate(2024, 1, 1));
        s.post();
        QCOMPARE(runAnalysis(b, AnalysisKind::All, {}).rowsWritten, 1);
    }
    TestBooks b(setting);
    TableCursor &a = b.p.AnalizDB1();
    QCOMPARE(a.recordCount(), 1);
    // Every stored column except a_satis must hold a value, so a null would show up under that
    // column's name.
    for (int c = 0; c < a.storedFieldCount(); ++c) {
        const QString name = QLatin1StringView(a.table().column(c).name);
        if (name == QLatin1StringView("a_satis"))
            QVERIFY(a.field(c).isNull()); // not written by the run
        else
            QVERIFY2(!a.field(c).isNull(), qPrintable(name));
    }
    QCOMPARE(a.field(cols::analiz.stopaj).asFloat(), 0.0);
    QCOMPARE(a.field(cols::analiz.a_lot_adet).asInteger(), 0);
    QCOMPARE(a.field(cols::analiz.a_deger_fiyat).asMoney(), Money());
    QCOMPARE(a.field(cols::analiz.hisse_adi).asString(), QString());
    // In this table, the zero date reads back as this date.
    QCOMPARE(a.field(cols::analiz.a_tar).asDate(), QDate(1899, 12, 30));
}

namespace {

// The shared purchase: 100 GARAN at 10 with rate 0.002, not sold, costing 1002 with commission.
Purchase garan100()
{
    return {QStringLiteral("Ayşe Yılmaz"), QStringLiteral("GARAN"), QDate(2024, 1, 2), m("10"), m("100"), QStringLiteral("Standart"), 0.002, false};
}

} // namespace

// balanceMoves is 1002 minus the changed amount. 150 at 10 costs 1503, giving −501. 50 at 12 costs
// 600 + 1.2 = 601.2, giving 400.8. 30 AKBNK at 10 costs 300.6, giving 701.4. Changing the stock
// moves all its lots from GARAN to the other stock.
void TestBookings::purchaseChangedFromValues_data()
{
    QTest::addColumn<QString>("stock");
    QTest::addColumn<Money>("lots");
    QTest::addColumn<Money>("price");
    QTest::addColumn<Money>("balanceMoves"); // from the balance after the first booking
    QTest::addColumn<Money>("garanLots");
    QTest::addColumn<Money>("akbnkLots");
    // The first booking: 100 GARAN at 10.00, rate 0.002, 1002.00 with commission.
    QTest::newRow("unchanged") << QStringLiteral("GARAN") << m("100") << m("10") << Money() << m("100") << Money();
    QTest::newRow("more lots") << QStringLiteral("GARAN") << m("150") << m("10") << m("-501") << m("150") << Money();
    QTest::newRow("fewer lots, higher price") << QStringLiteral("GARAN") << m("50") << m("12") << m("400.8") << m("50") << Money();
    QTest::newRow("another stock") << QStringLiteral("AKBNK") << m("100") << m("10") << Money() << Money() << m("100");
    QTest::newRow("another stock, fewer lots") << QStringLiteral("AKBNK") << m("30") << m("10") << m("701.4") << Money() << m("30");
}

void TestBookings::purchaseChangedFromValues()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(QString, stock);
    QFETCH(Money, lots);
    QFETCH(Money, price);
    QFETCH(Money, balanceMoves);
    QFETCH(Money, garanLots);
    QFETCH(Money, akbnkLots);
    const QString setting = m_dbs.create(engine, true);
    TestBooks b(setting);
    const Money opening = b.balance();
    // bookPurchase returns the id of the stored row, which storedPurchase and changePurchase take.
    const qint64 id = bookPurchase(b, garan100());
    QCOMPARE(b.balance(), opening - m("1002"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("100"));
    QCOMPARE(b.p.HisseDB1().field(cols::hisse.alis_fiyat).asMoney(), m("10"));
    QCOMPARE(storedPurchase(b, id), std::optional<Purchase>(garan100()));

    Purchase changed = garan100();
    changed.stock = stock;
    changed.lots = lots;
    changed.price = price;
    changePurchase(b, id, changed);
    // A fresh connection reads only what was stored, so every check below is of saved rows.
    TestBooks fresh(setting);
    QCOMPARE(fresh.balance(), opening - m("1002") + balanceMoves);
    QCOMPARE(fresh.stockLots(QStringLiteral("GARAN")), garanLots);
    QCOMPARE(fresh.stockLots(QStringLiteral("AKBNK")), akbnkLots);
    QCOMPARE(storedPurchase(fresh, id), std::optional<Purchase>(changed));
    // A change does not set the stock's last purchase price again.
    QVERIFY(fresh.p.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("GARAN")));
    QCOMPARE(fresh.p.HisseDB1().field(cols::hisse.alis_fiyat).asMoney(), m("10"));
}

void TestBookings::purchaseDeletedFromValues()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    TestBooks b(setting);
    const qint64 garan = bookPurchase(b, garan100());
    Purchase akbnk = garan100();
    akbnk.stock = QStringLiteral("AKBNK");
    akbnk.lots = m("10");
    akbnk.commissionRate = 0;
    const qint64 akbank = bookPurchase(b, akbnk);
    QVERIFY(garan != akbank);

    // 40 of the GARAN lots sold: the purchase holds 60, the stock 60.
    std::optional<Sale> sale = saleFromPurchase(b, garan, QDate(2024, 2, 1));
    QVERIFY(sale);
    sale->lots = 40;
    sale->price = m("10");
    QCOMPARE(bookSale(b, *sale), SaleOutcome::Booked);
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("60"));
    const Money afterSale = b.balance();

    // Deleting gives back the amount of the lots it still holds and takes them off the stock.
    deletePurchase(b, garan);
    // The 60 lots still held cost 600 + 1.2 commission = 601.2, which comes back to the balance.
    QCOMPARE(b.balance(), afterSale + m("601.2"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), Money());

    // A purchase sold in full holds no lots: the stock keeps what it has.
    sale = saleFromPurchase(b, akbank, QDate(2024, 2, 1));
    // The AKBNK sale keeps the lot count it was given, and booking it sells the purchase in full.
    QCOMPARE(bookSale(b, *sale), SaleOutcome::Booked);
    QVERIFY(storedPurchase(b, akbank)->sold);
    b.p.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("AKBNK"));
    b.p.HisseDB1().edit();
    b.p.HisseDB1().field(cols::hisse.lot_adet).setMoney(m("7")); // typed over in the stock list
    b.p.HisseDB1().post();
    // A fully sold purchase holds no lots, so deleting it leaves the 7 typed over in the stock
    // list.
    deletePurchase(b, akbank);
    QCOMPARE(b.stockLots(QStringLiteral("AKBNK")), m("7"));

    // A stock no longer listed has nothing to lower: the purchase goes, the balance is given back.
    const qint64 third = bookPurchase(b, garan100());
    QVERIFY(b.p.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("GARAN")));
    b.p.HisseDB1().remove();
    const Money beforeDelete = b.balance();
    // With no GARAN stock row left, deleting the purchase only returns its full 1002.
    deletePurchase(b, third);
    QCOMPARE(b.balance(), beforeDelete + m("1002"));
    QVERIFY_THROWS_EXCEPTION(DataError, deletePurchase(b, third));
    // Nor can a deleted purchase be changed: the error names it and nothing moves.
    const Money afterDeletes = b.balance();
    try {
        changePurchase(b, akbank, akbnk);
        QFAIL("a deleted purchase was changed");
    } catch (const DataError &e) {
        // The message names the missing purchase as "(no <id>)".
        QVERIFY2(e.message().contains(QStringLiteral("(no %1)").arg(akbank)), qPrintable(e.message()));
    }
    QCOMPARE(b.balance(), afterDeletes);
    QCOMPARE(b.stockLots(QStringLiteral("AKBNK")), m("7"));

    TestBooks fresh(setting);
    QCOMPARE(fresh.balance(), b.balance());
    QVERIFY(!storedPurchase(fresh, garan));
    QVERIFY(!storedPurchase(fresh, third));
    QCOMPARE(fresh.p.AlisDB1().recordCount(), 0);
}

void TestBookings::saleBookedChangedAndDeletedFromValues()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    TestBooks b(setting);
    Purchase bought = garan100();
    bought.price = m("2");
    const qint64 purchase = bookPurchase(b, bought);
    const Money afterPurchase = b.balance();

    // The worked example, given as values: 60 of the 100 lots at 3.00, rate 0.002, stopaj 10.
    std::optional<Sale> sale = saleFromPurchase(b, purchase, QDate(2024, 2, 1));
    QVERIFY(sale);
    QCOMPARE(sale->lots, qint64(100));
    QCOMPARE(sale->stopaj, 10.0);
    QCOMPARE(sale->purchase.lotsHeld, m("100"));
    sale->price = m("3");
    sale->commissionRate = 0.002;
    sale->lots = 60;
    for (qint64 lots : {0, -1, 101}) {
        Sale refused = *sale;
        refused.lots = lots;
        // checkSale with no stored sale judges a new sale, and must agree with bookSale on each
        // refused count.
        QCOMPARE(checkSale(b, std::nullopt, refused), SaleOutcome::NotEnoughLots);
        QCOMPARE(bookSale(b, refused), SaleOutcome::NotEnoughLots);
    }
    QCOMPARE(b.p.SatisDB1().recordCount(), 0);
    QCOMPARE(bookSale(b, *sale), SaleOutcome::Booked);
    TableCursor &s = b.p.SatisDB1();
    const qint64 saleId = s.field(cols::satis.id).asInteger();
    QCOMPARE(s.field(cols::satis.s_komsuz_tutar).asMoney(), m("180"));
    QCOMPARE(s.field(cols::satis.s_komlu_tutar).asMoney(), m("179.64"));
    QCOMPARE(s.field(cols::satis.a_komsuz_tutar).asMoney(), m("120"));
    QCOMPARE(s.field(cols::satis.a_komlu_tutar).asMoney(), m("120.24"));
    QCOMPARE(s.field(cols::satis.a_lot_adet).asInteger(), 60);
    QCOMPARE(b.balance(), afterPurchase + m("179.64"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("40"));
    QCOMPARE(b.p.HisseDB1().field(cols::hisse.satis_fiyat).asMoney(), m("3"));
    QCOMPARE(storedPurchase(b, purchase)->lots, m("40"));
    QVERIFY(!storedPurchase(b, purchase)->sold);

    // Changed to 50 lots, with a new fixed rate: everything moves by the difference.
    Sale changed = saleInRow(s);
    changed.lots = 50;
    // 50 at 3 brings 150 − 0.30 = 149.70. The extra argument stores 15 as the fixed rate. The
    // purchase gets 10 lots back and now holds 50.
    QCOMPARE(changeSale(b, saleId, changed, m("15")), SaleOutcome::Booked);
    QCOMPARE(b.balance(), afterPurchase + m("149.7"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("50"));
    QCOMPARE(storedPurchase(b, purchase)->lots, m("50"));
    QCOMPARE(b.p.TanimDB1().field(cols::tanim.stopaj).asMoney(), m("15"));

    // The sale can grow to what the purchase still holds plus what it took, not beyond.
    changed.lots = 101;
    // The limit is the 50 still held plus the 50 this sale took. 101 is refused and 100 sells the
    // purchase in full: 300 − 0.60 = 299.4, the purchase keeps its 100 lots and the stock is
    // empty.
    QCOMPARE(changeSale(b, saleId, changed), SaleOutcome::NotEnoughLots);
    changed.lots = 100;
    QCOMPARE(changeSale(b, saleId, changed), SaleOutcome::Booked);
    QVERIFY(storedPurchase(b, purchase)->sold);
    QCOMPARE(storedPurchase(b, purchase)->lots, m("100"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), Money());
    QCOMPARE(b.balance(), afterPurchase + m("299.4"));
    // A purchase sold in full gives nothing to a new sale.
    QCOMPARE(bookSale(b, *saleFromPurchase(b, purchase, QDate(2024, 3, 1))), SaleOutcome::NotEnoughLots);

    TestBooks fresh(setting);
    fresh.p.SatisDB1().first();
    // Once saved, the sale's a_lot_adet holds the lots it took from the purchase.
    changed.purchase.lotsHeld = m("100");
    QCOMPARE(saleInRow(fresh.p.SatisDB1()), changed);
    QCOMPARE(fresh.balance(), b.balance());

    // Deleting the sale changes nothing else.
    deleteSale(b, saleId);
    QCOMPARE(b.p.SatisDB1().recordCount(), 0);
    QCOMPARE(b.balance(), fresh.balance());
    QVERIFY(storedPurchase(b, purchase)->sold);
    QVERIFY_THROWS_EXCEPTION(DataError, deleteSale(b, saleId));
}

void TestBookings::salesLedgerDeleteLeavesEverythingElse()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    // With no sale in the ledger, the delete throws DataError.
    QVERIFY_THROWS_EXCEPTION(DataError, deleteSale(b)); // an empty ledger
    const qint64 purchase = bookPurchase(b, garan100());
    std::optional<Sale> sale = saleFromPurchase(b, purchase, QDate(2024, 2, 1));
    sale->lots = 30;
    QCOMPARE(bookSale(b, *sale), SaleOutcome::Booked);
    const Money balance = b.balance();
    // A row just begun is only dropped.
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 2)));
    // A sale only begun and not yet saved is cancelled, leaving the cursor in Browse with the one
    // stored sale.
    deleteSale(b);
    QCOMPARE(b.p.SatisDB1().state(), TableCursor::State::Browse);
    QCOMPARE(b.p.SatisDB1().recordCount(), 1);
    b.p.SatisDB1().first();
    // The stored sale of 30 is removed. The balance, the purchase's 70 lots and the stock's 70
    // stay as they were.
    deleteSale(b);
    QCOMPARE(b.p.SatisDB1().recordCount(), 0);
    QCOMPARE(b.balance(), balance);
    QCOMPARE(storedPurchase(b, purchase)->lots, m("70"));
    QCOMPARE(b.stockLots(QStringLiteral("GARAN")), m("70"));
}

QTEST_GUILESS_MAIN(TestBookings)
#include "tst_bookings.moc"

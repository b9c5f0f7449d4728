// Two programs on one database: a change made by one is never silently overwritten by the
// other. The later save is refused with a conflict, leaves its cursors as they were, and saves
// once retried; the books stay whole throughout.
#include "reliabilitykit.h"

#include "ledgerreads.h"
#include "purchases/core/purchases.h"
#include "sales/core/sales.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QLocale>
#include <QTest>

namespace {

struct Velmor
{
    explicit Velmor(const QString &setting) : p(setting) { openBooks(p); }
    Money balance()
    {
        p.TanimDB1().first();
        return balanceOf(p);
    }
    // A new purchase typed into the entry form, not yet saved.
    PurchaseAtShow typePurchase(const char *stock, int lots, const char *price)
    {
        appendPurchase(p, QDate(2024, 3, 1));
        const PurchaseAtShow atShow = capturePurchaseAtShow(p);
        TableCursor &a = p.AlisDB1();
        a.field(cols::alis.hisse_sahibi).setString(QStringLiteral("Lot %1").arg(lots));
        a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(stock));
        a.field(cols::alis.a_deger_fiyat).setMoney(m(price));
        a.field(cols::alis.a_lot_adet).setInteger(lots);
        a.field(cols::alis.a_komisyon).setFloat(0.002);
        return atShow;
    }
    // A sale from the purchase of the given id, started in the holding picker.
    SaleAtShow startSale(qint64 purchaseId, const char *price)
    {
        TableCursor &a = p.AlisDB1();
        a.setFiltered(true);
        Cell key;
        key.null = false;
        key.i = purchaseId;
        if (!a.locate(a.field(cols::alis.id).index(), key))
            qFatal("purchase %lld not open", purchaseId);
        startSaleFromPurchase(p, QDate(2024, 4, 1));
        const SaleAtShow atShow = captureSaleAtShow(p);
        p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(m(price));
        p.SatisDB1().field(cols::satis.s_komisyon).setFloat(0.002);
        return atShow;
    }
    SaleOutcome sell(const SaleAtShow &atShow, int lots)
    {
        return bookSale(p, atShow, QString::number(lots), p.TanimDB1().field(cols::tanim.stopaj).asString(), [] { return false; });
    }
    Portfolio p;
};

// Every stored row of a cursor with its position and state, to show a refused save changed nothing.
QString cursorPicture(TableCursor &c)
{
    QStringList out;
    out << QStringLiteral("state %1 row %2 of %3").arg(int(c.state())).arg(c.recNo()).arg(c.recordCount());
    for (int r = 0; r < c.storedRowCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < c.storedFieldCount(); ++col) {
            const Cell v = c.storedCell(r, col);
            cells << (v.null ? QStringLiteral("-") : QStringLiteral("%1/%2/%3").arg(v.i).arg(v.d).arg(v.s));
        }
        out << cells.join(u' ');
    }
    if (c.isEditing())
        for (int col = 0; col < c.fieldCount(); ++col)
            out << c.field(col).asString();
    return out.join(u'\n');
}

} // namespace

class TestTwoVelmors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void initTestCase_data() { addEngineRows(); }

    void purchasesOnBothKeepBothAmounts();
    void balanceChangedElsewhereIsNotOverwrittenBySale();
    void twoSalesFromOnePurchaseNeverSellMoreThanBought_data();
    void twoSalesFromOnePurchaseNeverSellMoreThanBought();

private:
    TestDatabases m_dbs;
};

void TestTwoVelmors::purchasesOnBothKeepBothAmounts()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    Velmor a(setting), b(setting);
    const BooksBaseline baseline = readBaseline(a.p);
    const Money opening = a.balance();

    const PurchaseAtShow atA = a.typePurchase("GARAN", 100, "10");
    const PurchaseAtShow atB = b.typePurchase("AKBNK", 10, "2");
    savePurchase(a.p, atA);

    const QString alisBefore = cursorPicture(b.p.AlisDB1());
    const QString hisseBefore = cursorPicture(b.p.HisseDB1());
    QVERIFY_THROWS_EXCEPTION(ConflictError, savePurchase(b.p, atB));
    // The refused save wrote nothing and left the entry form's row as typed.
    QCOMPARE(cursorPicture(b.p.AlisDB1()), alisBefore);
    QCOMPARE(cursorPicture(b.p.HisseDB1()), hisseBefore);
    {
        Velmor check(setting);
        QCOMPARE(check.p.SatisDB1().recordCount(), 0);
        QCOMPARE(check.balance(), opening - m("1002"));
        QCOMPARE(checkBooks(check.p, baseline), QString());
    }
    // The balance row was read again: saving once more books on top of the other's purchase.
    savePurchase(b.p, atB);
    QCOMPARE(b.balance(), opening - m("1002") - m("20.04"));
    Velmor check(setting);
    QCOMPARE(check.balance(), opening - m("1002") - m("20.04"));
    QCOMPARE(checkBooks(check.p, baseline), QString());
}

void TestTwoVelmors::balanceChangedElsewhereIsNotOverwrittenBySale()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    const QString setting = m_dbs.create(engine, true);
    Velmor a(setting), b(setting);
    savePurchase(a.p, a.typePurchase("GARAN", 100, "10"));
    const qint64 purchase = a.p.AlisDB1().field(cols::alis.id).asInteger();
    // b reads the purchase through a fresh start of its ledger.
    Velmor b2(setting);
    const SaleAtShow atShow = b2.startSale(purchase, "12");

    // The user deposits money in the definitions window of the first program.
    TableCursor &t = a.p.TanimDB1();
    t.first();
    t.edit();
    t.field(cols::tanim.hesap_durumu).setMoney(m("50000"));
    t.post();

    QVERIFY_THROWS_EXCEPTION(ConflictError, b2.sell(atShow, 40));
    QCOMPARE(b2.p.SatisDB1().state(), TableCursor::State::Insert);
    QCOMPARE(b2.sell(atShow, 40), SaleOutcome::Booked);
    const Money proceeds = saleAmounts(m("12"), m("40"), 0.002).withCommission;
    Velmor check(setting);
    QCOMPARE(check.balance(), m("50000") + proceeds);
    Q_UNUSED(b);
}

void TestTwoVelmors::twoSalesFromOnePurchaseNeverSellMoreThanBought_data()
{
    QTest::addColumn<int>("firstLots");
    QTest::addColumn<int>("secondLots");
    QTest::addColumn<bool>("secondBooked");
    QTest::newRow("both fit") << 60 << 30 << true;
    QTest::newRow("second takes the rest") << 60 << 40 << true;
    QTest::newRow("second too many") << 60 << 80 << false;
    QTest::newRow("first took all") << 100 << 1 << false;
}

void TestTwoVelmors::twoSalesFromOnePurchaseNeverSellMoreThanBought()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(int, firstLots);
    QFETCH(int, secondLots);
    QFETCH(bool, secondBooked);
    const QString setting = m_dbs.create(engine, true);
    qint64 purchase = 0;
    BooksBaseline baseline;
    {
        Velmor setup(setting);
        baseline = readBaseline(setup.p);
        savePurchase(setup.p, setup.typePurchase("GARAN", 100, "10"));
        purchase = setup.p.AlisDB1().field(cols::alis.id).asInteger();
    }
    Velmor a(setting), b(setting);
    const SaleAtShow atA = a.startSale(purchase, "11");
    const SaleAtShow atB = b.startSale(purchase, "13");
    QCOMPARE(a.sell(atA, firstLots), SaleOutcome::Booked);

    // Each refusal reads the changed row again; the user saves again until it is booked or
    // the lots are not there.
    SaleOutcome outcome = SaleOutcome::NotEnoughLots;
    int conflicts = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        try {
            outcome = b.sell(atB, secondLots);
            break;
        } catch (const ConflictError &) {
            ++conflicts;
            QCOMPARE(b.p.SatisDB1().state(), TableCursor::State::Insert);
        }
    }
    QVERIFY(conflicts > 0);
    QCOMPARE(outcome == SaleOutcome::Booked, secondBooked);

    Velmor check(setting);
    QCOMPARE(checkBooks(check.p, baseline), QString());
    check.p.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("GARAN"));
    QCOMPARE(check.p.HisseDB1().field(cols::hisse.lot_adet).asInteger(), 100 - firstLots - (secondBooked ? secondLots : 0));
}

QTEST_GUILESS_MAIN(TestTwoVelmors)
#include "tst_twovelmors.moc"

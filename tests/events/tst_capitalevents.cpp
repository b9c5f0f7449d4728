// The capital events of a hand-worked year (tests/support/eventsbook.h) through the real bookings:
// the purchases' lots and costs, the balance, the holdings on days before, between and after the
// events, the year's summary against the figures by hand and against the analysis; undo putting
// back exactly what was there; the cost held by splitting a purchase in two; the refusals.
#include "books/analysisrun.h"
#include "books/events.h"
#include "books/holdings.h"
#include "books/prices.h"
#include "books/summary.h"
#include "eventsbook.h"
#include "store/database.h"
#include "store/errors.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QLocale>
#include <QTest>

namespace {

// Snapshots of the stored book, taken before and after each booking, refusal or undo, are compared
// as whole values to check capital events on the hand-worked year. stateOf reads the purchase
// rows, GARAN lots, balance and event row counts into a BookState whose defaulted == compares
// every field. heldOn reduces holdingsOn to GARAN's lots and cost, and compare checks a summary's
// ten figures against strings parsed by m. Each test opens a fresh database from m_dbs, once per
// engine row from initTestCase_data, and builds the example book with bookEventsExample, sometimes
// stopping at an earlier step.
struct PurchaseRow
{
    qint64 id;
    // Lots are whole counts and price is the stored price per lot, both read by stateOf.
    Money lots, price;
    bool sold;
    // Two rows are equal only when id, lots, price and the sold flag all match.
    bool operator==(const PurchaseRow &) const = default;
};

// Everything an event may change, as stored.
struct BookState
{
    // In id order, so two snapshots line up row for row.
    std::vector<PurchaseRow> purchases;
    Money garanLots;
    Money balance;
    int events = 0;
    // Rows of sermaye_alis and sermaye_temettu together, so a change in either table shows up.
    int eventRows = 0;
    // Comparing two snapshots catches a change in any field, including an added, dropped or
    // reordered purchase row.
    bool operator==(const BookState &) const = default;
};

// Runs COUNT(*) on the named table and returns the first column of its single result row; the name
// is spliced into the quoted identifier.
int count(Database &db, const char *table)
{
    auto q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1StringView(table)));
    q->next();
    return int(q->intValue(0));
}

// Reads everything an event may change straight from the store and the book's own figures, so a
// comparison does not depend on any cached state.
BookState stateOf(TestBooks &b)
{
    BookState s;
    Database &db = b.p.database();
    // ORDER BY id keeps the vector order stable; without it, == could fail on row order alone.
    auto q = db.prepare(QStringLiteral("SELECT \"id\", \"a_lot_adet\", \"a_deger_fiyat\", \"a_satis\" FROM \"a_islem\" ORDER BY \"id\""));
    while (q->next())
        s.purchases.push_back({q->intValue(0), Money::fromInt(q->fixedValue(1, 0)), Money::fromCount(q->fixedValue(2, 4)), q->flagValue(3)});
    s.garanLots = b.stockLots(QStringLiteral("GARAN"));
    s.balance = b.balance();
    s.events = count(db, "sermaye");
    // Both child tables are summed, so dropping a purchase change while adding a dividend row
    // would still change the count.
    s.eventRows = count(db, "sermaye_alis") + count(db, "sermaye_temettu");
    return s;
}

// Lots and cost of one owner's stock on a day; zero lots when not held.
std::pair<Money, Money> heldOn(TestBooks &b, const QString &owner, QDate day)
{
    // Only the GARAN row is looked at, and the first one found is returned.
    for (const Holding &h : holdingsOn(b, owner, day).rows)
        if (h.stock == QLatin1StringView("GARAN"))
            return {h.lots, h.cost};
    return {};
}

// Arguments follow the order of SummaryFigures' fields. Lots are whole numbers and the amounts are
// decimal strings for m. On a mismatch QCOMPARE returns from this helper, not from the calling
// test, which is still marked failed.
void compare(const SummaryFigures &f, int sales, int lots, const char *amount, const char *cost, const char *result, const char *tax,
             const char *net, const char *gross, const char *dividendTax, const char *dividendNet)
{
    QCOMPARE(f.sales, sales);
    QCOMPARE(f.lotsSold, Money::fromInt(lots));
    QCOMPARE(f.saleAmount, m(amount));
    QCOMPARE(f.cost, m(cost));
    QCOMPARE(f.result, m(result));
    QCOMPARE(f.saleTax, m(tax));
    QCOMPARE(f.saleNet, m(net));
    QCOMPARE(f.dividendGross, m(gross));
    QCOMPARE(f.dividendTax, m(dividendTax));
    QCOMPARE(f.dividendNet, m(dividendNet));
}

} // namespace

class TestCapitalEvents : public QObject
{
    Q_OBJECT

private slots:
    // With the Turkish locale, a comma is read as the decimal point, so refusal terms such as
    // "10000,01" parse as decimals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    // Every test runs once per engine row; VELMOR_ENGINE_OR_SKIP in each one takes its engine.
    void initTestCase_data() { addEngineRows(); }

    void handWorkedYear();
    void holdingsOnPastDays();
    void yearSummary();
    void undoPutsBackExactly();
    void costHeldBySplittingAPurchase();
    void refusals_data();
    void refusals();
    void saleOnOrBeforeABonusIsRefused();
    void purchaseOnOrBeforeABonusIsRefused();
    void databaseWithoutTheTables();

private:
    // Each test calls create for a fresh database, so no test sees another's bookings.
    TestDatabases m_dbs;
};

void TestCapitalEvents::handWorkedYear()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    // Taken before the example is booked, so the later difference counts only what the example
    // added.
    const Money lotsBefore = b.stockLots(QStringLiteral("GARAN"));
    const EventsBook book = bookEventsExample(b);

    const std::vector<CapitalEvent> events = capitalEvents(b, QStringLiteral("GARAN"));
    // Four events in date order: a dividend, the bonus issue, a second dividend and the merge.
    QCOMPARE(events.size(), size_t(4));
    const CapitalEvent &div1 = events[0];
    QCOMPARE(div1.id, book.dividend1);
    QCOMPARE(div1.owners.size(), size_t(2));
    QCOMPARE(div1.owners[0].owner, eventsOwnerA);
    QCOMPARE(div1.owners[0].lots, Money::fromInt(600));
    QCOMPARE(div1.owners[0].net, m("270"));
    QCOMPARE(div1.owners[1].lots, Money::fromInt(303));
    QCOMPARE(div1.owners[1].gross, m("151.50"));
    QCOMPARE(div1.owners[1].tax, m("15.15"));
    // At 0.50 a lot with 10% tax, A's 600 lots give 300 gross and 270 net, and B's 303 lots give
    // 151.50 gross, 15.15 tax and 136.35 net; 270 + 136.35 = 406.35.
    QCOMPARE(div1.net, m("406.35"));

    const CapitalEvent &bonus = events[1];
    QCOMPARE(bonus.purchases.size(), size_t(2));
    QCOMPARE(bonus.purchases[0].lotsBefore, Money::fromInt(600));
    QCOMPARE(bonus.purchases[0].lotsAfter, Money::fromInt(1200));
    QCOMPARE(bonus.purchases[0].priceAfter, m("5"));
    QCOMPARE(bonus.purchases[1].lotsAfter, Money::fromInt(606));
    QCOMPARE(bonus.purchases[1].priceAfter, m("6"));
    // A 100% bonus doubles each purchase: 600 becomes 1200 and 303 becomes 606, which is 1806 in
    // all, with each price halved.
    QCOMPARE(bonus.lotsAfter, Money::fromInt(1806));

    const CapitalEvent &div2 = events[2];
    QCOMPARE(div2.withholding, m("15"));
    QCOMPARE(div2.owners[0].lots, Money::fromInt(1200));
    // At 0.30 a lot and 15% withholding, A's 1200 lots give 360 gross and 54 tax, and B's 606 give
    // 181.80 gross, 27.27 tax and 154.53 net.
    QCOMPARE(div2.owners[0].tax, m("54"));
    QCOMPARE(div2.owners[1].net, m("154.53"));

    const CapitalEvent &merge = events[3];
    // At ten to one, B's 606 lots at 6 become 60.6 lots. The 0.6 is dropped, and the cost 3636
    // spread over 60 lots gives 60.60.
    QCOMPARE(merge.purchases[1].lotsAfter, Money::fromInt(60));
    QCOMPARE(merge.purchases[1].priceAfter, m("60.60"));
    QCOMPARE(merge.purchases[1].fraction, m("0.6"));
    QCOMPARE(merge.fraction, m("0.6"));
    // A's 1200 become 120, plus B's 60, which makes 180.
    QCOMPARE(merge.lotsAfter, Money::fromInt(180));

    const BookState s = stateOf(b);
    QCOMPARE(s.balance - book.balanceBefore, m("1185.68"));
    // The 40 matches purchase B's unsold lots below, A's being sold out.
    QCOMPARE(s.garanLots - lotsBefore, Money::fromInt(40));
    QCOMPARE(s.purchases.size(), size_t(2)); // no purchase needed a second row
    QCOMPARE(s.purchases[0], (PurchaseRow{book.purchaseA, Money::fromInt(120), m("50"), true}));
    QCOMPARE(s.purchases[1], (PurchaseRow{book.purchaseB, Money::fromInt(40), m("60.60"), false}));
    // The sale before the events kept its lots and cost; the one after them took the new ones.
    TableCursor &satis = b.p.SatisDB1();
    // The first sale, 400 lots before the events, keeps the pre-event price: 400 × 10 = 4000.
    satis.first();
    QCOMPARE(satis.field(cols::satis.s_lot_adet).asMoney(), Money::fromInt(400));
    QCOMPARE(satis.field(cols::satis.a_komsuz_tutar).asMoney(), m("4000"));
    // The second sale, after the merge, uses the new price: 20 lots × 60.60 = 1212.
    satis.next();
    QCOMPARE(satis.field(cols::satis.a_deger_fiyat).asMoney(), m("60.60"));
    QCOMPARE(satis.field(cols::satis.a_komsuz_tutar).asMoney(), m("1212"));
}

void TestCapitalEvents::holdingsOnPastDays()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    bookEventsExample(b);
    // The lots and cost expected for each owner on one day.
    struct Day
    {
        QDate day;
        int lotsA;
        const char *costA;
        int lotsB;
        const char *costB;
    };
    // The cost with commission stays through the bonus issue and the merge; only sales lower it.
    const Day days[] = {
        {{2025, 1, 9}, 0, "0", 0, "0"},
        {{2025, 3, 1}, 1000, "10020", 303, "3636"},       // before the first sale
        {{2025, 4, 30}, 600, "6012", 303, "3636"},        // after it, before the bonus issue
        {{2025, 5, 20}, 1200, "6012", 606, "3636"},       // the bonus issue's day
        {{2025, 7, 15}, 1200, "6012", 606, "3636"},       // between bonus issue and merge
        {{2025, 8, 15}, 120, "6012", 60, "3636"},         // after the merge
        {{2025, 9, 20}, 120, "6012", 40, "2424"},         // after B's sale
        {{2025, 12, 31}, 0, "0", 40, "2424"},             // after A's
    };
    // The day goes into the message so a failure names it. The costs follow sales only: A's 10020
    // for 1000 lots becomes 6012 for 600 after selling 400, and B's 3636 for 60 lots becomes 2424
    // for 40 after selling 20.
    for (const Day &d : days) {
        const QByteArray label = d.day.toString(Qt::ISODate).toLatin1();
        const auto [lotsA, costA] = heldOn(b, eventsOwnerA, d.day);
        const auto [lotsB, costB] = heldOn(b, eventsOwnerB, d.day);
        QVERIFY2(lotsA == Money::fromInt(d.lotsA) && costA == m(d.costA), label + " A: " + lotsA.toDecimalString().toLatin1() + ' ' + costA.toDecimalString().toLatin1());
        QVERIFY2(lotsB == Money::fromInt(d.lotsB) && costB == m(d.costB), label + " B: " + lotsB.toDecimalString().toLatin1() + ' ' + costB.toDecimalString().toLatin1());
    }

    // The value over the year counts each day as the holdings of that day do.
    std::vector<ClosingPrice> prices;
    for (const Day &d : days)
        prices.push_back({QStringLiteral("GARAN"), d.day, m("7.25")});
    storePrices(b, prices);
    // The empty owner stands for all owners, and "meh" for one.
    for (const QString &owner : {QString(), QStringLiteral("meh")}) {
        const std::vector<HoldingsValuePoint> year = holdingsValueOverYear(b, owner, {2025, 12, 31});
        // One point per priced day, which is eight here.
        QCOMPARE(year.size(), std::size(days));
        for (const HoldingsValuePoint &point : year) {
            const HoldingsTotals t = holdingsOn(b, owner, point.date).totals;
            // Each point must equal the holdings computed on its own date, value against value and
            // cost against priced cost.
            QVERIFY2(point.value == t.value && point.cost == t.pricedCost, qPrintable(point.date.toString(Qt::ISODate)));
        }
    }
}

void TestCapitalEvents::yearSummary()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    bookEventsExample(b);
    // The :: prefix reaches the free function, which the member slot of the same name would
    // otherwise hide.
    const YearSummary s = ::yearSummary(b, 2025);
    QCOMPARE(s.rows.size(), size_t(2));
    QCOMPARE(s.owners.size(), size_t(2));
    // A sold 400 + 120 lots at costs 4000 + 6000 without commission. A result of 2574.80 taxed at
    // 10% gives 257.48 and 2317.32. Dividends are 300 + 360 gross and 30 + 54 tax.
    compare(s.owners[0].figures, 2, 520, "12574.80", "10000", "2574.80", "257.48", "2317.32", "660", "84", "576");
    // B sold 20 lots costing 1212. Dividends are 151.50 + 181.80 gross and 15.15 + 27.27 tax.
    compare(s.owners[1].figures, 1, 20, "1400", "1212", "188", "18.80", "169.20", "333.30", "42.42", "290.88");
    // Each total is the sum of the two owners' figures.
    compare(s.total, 3, 540, "13974.80", "11212", "2762.80", "276.28", "2486.52", "993.30", "126.42", "866.88");
    // One line per owner for each lot-changing event, two for the bonus issue and two for the
    // merge; [3] is B's merge with its dropped 0.6 lot.
    QCOMPARE(s.lotEvents.size(), size_t(4));
    QCOMPARE(s.lotEvents[0].kind, CapitalEventKind::Bonus);
    QCOMPARE(s.lotEvents[0].lotsBefore, Money::fromInt(600));
    QCOMPARE(s.lotEvents[1].owner, eventsOwnerB);
    QCOMPARE(s.lotEvents[1].lotsAfter, Money::fromInt(606));
    QCOMPARE(s.lotEvents[3].fraction, m("0.6"));

    // The same figures as an all-trades analysis over the year, for all and for one owner.
    for (const QString &owner : {QString(), QStringLiteral("meh")}) {
        // An all-trades analysis over the same year must agree with the summary on tax, net and
        // number of sales.
        const AnalysisResult run = runAnalysis(b, AnalysisKind::All, {owner, QString(), {2025, 1, 1}, {2025, 12, 31}, true});
        const YearSummary own = ::yearSummary(b, 2025, owner);
        QCOMPARE(own.total.saleTax, run.taxTotal);
        QCOMPARE(own.total.saleNet, run.netTotal);
        QCOMPARE(own.total.sales, run.rowsWritten);
    }
    // A year with no sales gives no rows.
    QCOMPARE(::yearSummary(b, 2024).rows.size(), size_t(0));
}

void TestCapitalEvents::undoPutsBackExactly()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    const BookState start = stateOf(b);
    // Stops at step 4, so the test can record the bonus issue and the second dividend itself and
    // snapshot between them.
    EventsBook book = bookEventsExample(b, 4);
    const BookState beforeBonus = stateOf(b);
    book.bonus = recordBonus(b, {QStringLiteral("GARAN"), {2025, 5, 20}, Money::fromInt(100)}, eventsToday()).id;
    const BookState beforeDividend = stateOf(b);
    // The same terms as the example's second dividend: 0.3 a lot with 15% withholding.
    book.dividend2 = recordDividend(b, {QStringLiteral("GARAN"), {2025, 6, 30}, Money::fromDecimalString(u"0.3"), Money::fromInt(15)}, eventsToday()).id;

    // The bonus issue has a later event; undoing it is refused and changes nothing.
    const BookState full = stateOf(b);
    const std::optional<QString> why = undoRefusal(b, book.bonus);
    // The refusal names the later event by its id.
    QVERIFY(why && why->contains(QStringLiteral("no %1").arg(book.dividend2)));
    QVERIFY_THROWS_EXCEPTION(ValueError, undoCapitalEvent(b, book.bonus));
    QCOMPARE(stateOf(b), full);

    // Undone in reverse order, each undo returns exactly to the snapshot taken before that event.
    undoCapitalEvent(b, book.dividend2);
    QCOMPARE(stateOf(b), beforeDividend);
    undoCapitalEvent(b, book.bonus);
    QCOMPARE(stateOf(b), beforeBonus);
    // An id that was undone no longer exists, so a second undo throws.
    QVERIFY_THROWS_EXCEPTION(ValueError, undoCapitalEvent(b, book.bonus)); // gone

    // A sale after a bonus issue depends on it.
    book.bonus = recordBonus(b, {QStringLiteral("GARAN"), {2025, 5, 20}, Money::fromInt(100)}, eventsToday()).id;
    // Sells 6 of B's lots after the re-recorded bonus issue, which makes the bonus issue undoable
    // no longer.
    QCOMPARE(bookSaleOf(b, book.purchaseB, {2025, 6, 1}, 6, "7"), SaleOutcome::Booked);
    QVERIFY(undoRefusal(b, book.bonus).has_value());

    // The dividend at the start goes back to the balance as it was.
    Q_UNUSED(start);
    // A second database stopped at step 3, before any dividend, so the first dividend itself can
    // be undone.
    TestBooks fresh(m_dbs.create(engine, true));
    const EventsBook small = bookEventsExample(fresh, 3);
    const BookState beforeFirst = stateOf(fresh);
    const qint64 id = recordDividend(fresh, {QStringLiteral("GARAN"), {2025, 4, 15}, Money::fromDecimalString(u"0.5"), Money::fromInt(10)}, eventsToday()).id;
    // The same 406.35 net as the first dividend in handWorkedYear.
    QCOMPARE(stateOf(fresh).balance, beforeFirst.balance + m("406.35"));
    undoCapitalEvent(fresh, id);
    QCOMPARE(stateOf(fresh), beforeFirst);
    Q_UNUSED(small);
}

void TestCapitalEvents::costHeldBySplittingAPurchase()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    // 1000 lots at 10 with 0.2% commission, which costs 10020 in all.
    const qint64 id = bookPurchase(b, eventsOwnerA, "ASELS", {2025, 1, 10}, 1000, "10", 0.002);
    const BookState before = stateOf(b);
    // 1000 lots at 10.00 become 1500: no price of four decimals makes 10,000.00 of 1500 lots to the
    // kuruş (6.6667 gives 10,000.05), so 1000 lots take 6.6667 and 500 take 6.6666.
    const CapitalEvent e = recordBonus(b, {QStringLiteral("ASELS"), {2025, 2, 1}, Money::fromInt(50)}, eventsToday());
    QCOMPARE(e.purchases.size(), size_t(2));
    QCOMPARE(e.purchases[0].purchaseId, id);
    // The 500 lots at 6.6666 hold 3333.30, and the added row of 1000 at 6.6667 holds 6666.70.
    QCOMPARE(e.purchases[0].lotsAfter, Money::fromInt(500));
    QCOMPARE(e.purchases[0].priceAfter, m("6.6666"));
    QVERIFY(e.purchases[1].added);
    QCOMPARE(e.purchases[1].lotsAfter, Money::fromInt(1000));
    QCOMPARE(e.purchases[1].priceAfter, m("6.6667"));
    const Holdings h = holdingsOn(b, QString(), {2025, 2, 1});
    QCOMPARE(h.rows.size(), size_t(1));
    QCOMPARE(h.rows[0].lots, Money::fromInt(1500));
    QCOMPARE(m("3333.30") + m("6666.70"), m("10000"));
    QVERIFY(std::abs((h.rows[0].cost - m("10020")).count()) < 50); // with commission, to half a kuruş
    // The day before the bonus issue still shows the original 1000 lots.
    QCOMPARE(holdingsOn(b, QString(), {2025, 1, 31}).rows[0].lots, Money::fromInt(1000));
    // A fraction of a lot is told per purchase and in total.
    const CapitalEvent third = previewBonus(b, {QStringLiteral("ASELS"), {2025, 3, 1}, m("33.33")}, eventsToday());
    Money fractions;
    for (const PurchaseChange &c : third.purchases)
        fractions += c.fraction;
    // The per-purchase fractions must add up to the event's total.
    QCOMPARE(fractions, third.fraction);
    QCOMPARE(third.fraction, m("0.95")); // 500 x 0.3333 = 166.65 and 1000 x 0.3333 = 333.30

    // This snapshot equality also shows that the preview above stored nothing.
    undoCapitalEvent(b, e.id);
    QCOMPARE(stateOf(b), before);
}

void TestCapitalEvents::refusals_data()
{
    // Each message is a fragment matched with contains, not the whole text.
    QTest::addColumn<int>("kind"); // 0 bonus, 1 split, 2 dividend
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("terms"); // percent, N:M or per lot[;withholding]
    QTest::addColumn<QString>("message");

    const QString g = QStringLiteral("GARAN");
    const QDate d(2025, 6, 1);
    QTest::newRow("bonus zero") << 0 << g << d << "0" << "sıfırdan büyük";
    QTest::newRow("bonus negative") << 0 << g << d << "-5" << "sıfırdan büyük";
    // With the decimal comma this is just over 10,000 percent.
    QTest::newRow("bonus absurd") << 0 << g << d << "10000,01" << "en çok %10.000";
    QTest::newRow("bonus unreadable") << 0 << g << d << "yüz" << "okunamadı";
    QTest::newRow("split zero") << 1 << g << d << "0:1" << "sıfırdan büyük";
    QTest::newRow("split one to one") << 1 << g << d << "3:3" << "değiştirmez";
    QTest::newRow("split absurd") << 1 << g << d << "1000:1" << "olağan dışı";
    QTest::newRow("split unreadable") << 1 << g << d << "2-1" << "okunamadı";
    QTest::newRow("future day") << 0 << g << QDate(2026, 1, 2) << "100" << "gelecekte";
    // The day falls before GARAN's first purchase in the example.
    QTest::newRow("before first purchase") << 2 << g << QDate(2024, 12, 1) << "1" << "ilk alışından";
    QTest::newRow("not in the list") << 0 << "XYZ" << d << "100" << "hisse listesinde yok";
    QTest::newRow("never bought") << 2 << "TUPRS" << d << "1" << "hiç alış kaydı yok";
    // ASELS is fully sold on 2025-02-01 in refusals, so none is held on 06-01.
    QTest::newRow("no lots that day") << 2 << "ASELS" << d << "1" << "elde lot yok";
    // The example already has a dividend on this day.
    QTest::newRow("same kind same day") << 2 << g << QDate(2025, 4, 15) << "2" << "zaten bir temettü";
    QTest::newRow("dividend zero") << 2 << g << d << "0" << "sıfırdan büyük";
    QTest::newRow("dividend overflow") << 2 << g << d << "9000000000000" << "sınırını aşıyor";
    QTest::newRow("withholding over 100") << 2 << g << d << "1;101" << "0 ile 100";
    // ASELS is sold on 02-01, after this bonus day.
    QTest::newRow("bonus before a later sale") << 0 << "ASELS" << QDate(2025, 1, 20) << "100" << "satışı var";
    // A split on 04-01 would come before the dividend already booked on 04-15.
    QTest::newRow("bonus before a later event") << 1 << g << QDate(2025, 4, 1) << "2:1" << "temettü hareketi";
}

void TestCapitalEvents::refusals()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    QFETCH(int, kind);
    QFETCH(QString, stock);
    QFETCH(QDate, day);
    QFETCH(QString, terms);
    QFETCH(QString, message);
    TestBooks b(m_dbs.create(engine, true));
    bookEventsExample(b, 4); // GARAN bought and partly sold, a dividend on 04-15
    // Ten lots of ASELS, all sold on 02-01. This sets up the "no lots that day" and "later sale"
    // rows.
    const qint64 asels = bookPurchase(b, eventsOwnerA, "ASELS", {2025, 1, 10}, 10, "50", 0);
    QCOMPARE(bookSaleOf(b, asels, {2025, 2, 1}, 10, "55"), SaleOutcome::Booked);
    const BookState before = stateOf(b);
    try {
        if (kind == 0) {
            recordBonus(b, {stock, day, parseEventAmount(terms, QStringLiteral("Bedelsiz oranı"))}, eventsToday());
        } else if (kind == 1) {
            // Reads the text as an N:M ratio; its refusals, such as "2-1", throw here before
            // anything is recorded.
            const auto [n, m] = parseSplitRatio(terms);
            recordSplit(b, {stock, day, n, m}, eventsToday());
        } else {
            // The part after a ';' is the withholding rate, which replaces the default of 10 set
            // below.
            const QStringList parts = terms.split(u';');
            CashDividend d{stock, day, parseEventAmount(parts[0], QStringLiteral("Lot başına temettü")), Money::fromInt(10)};
            if (parts.size() > 1)
                d.withholding = parseEventAmount(parts[1], QStringLiteral("Stopaj oranı"));
            recordDividend(b, d, eventsToday());
        }
        // Reached only when nothing threw.
        QFAIL("not refused");
    } catch (const ValueError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // A refusal must leave every stored figure as it was.
    QCOMPARE(stateOf(b), before);
}

void TestCapitalEvents::saleOnOrBeforeABonusIsRefused()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    // Step 5 includes the bonus issue of 2025-05-20.
    const EventsBook book = bookEventsExample(b, 5);
    const BookState before = stateOf(b);
    // A sale dated on the bonus day is refused.
    QVERIFY_THROWS_EXCEPTION(ValueError, bookSaleOf(b, book.purchaseA, {2025, 5, 20}, 10, "6"));
    QCOMPARE(stateOf(b), before);
    // The sale before the bonus issue, saved again unchanged from its form, is no new sale.
    TableCursor &satis = b.p.SatisDB1();
    satis.first();
    // The first sale, captured as its form shows it, is saved again with the same 400 lots at 10.
    // It is taken as the same sale and stores no change.
    const SaleAtShow atShow = captureSaleAtShow(b);
    satis.edit();
    QCOMPARE(bookSale(b, atShow, QStringLiteral("400"), QStringLiteral("10"), [] { return false; }), SaleOutcome::Booked);
    QCOMPARE(stateOf(b), before);
    // The day after the bonus issue is accepted.
    QCOMPARE(bookSaleOf(b, book.purchaseA, {2025, 5, 21}, 10, "6"), SaleOutcome::Booked);
}

void TestCapitalEvents::purchaseOnOrBeforeABonusIsRefused()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    TestBooks b(m_dbs.create(engine, true));
    bookEventsExample(b, 5);
    const BookState before = stateOf(b);
    // Entered after the bonus issue but dated on its day: the event did not multiply it.
    QVERIFY_THROWS_EXCEPTION(ValueError, bookPurchase(b, eventsOwnerA, "GARAN", {2025, 5, 20}, 100, "10", 0));
    QCOMPARE(stateOf(b), before);
    // Moving a later purchase onto the bonus day is refused the same way.
    const qint64 later = bookPurchase(b, eventsOwnerA, "GARAN", {2025, 5, 21}, 100, "10", 0);
    std::optional<Purchase> moved = storedPurchase(b, later);
    QVERIFY(moved);
    moved->date = {2025, 5, 19};
    QVERIFY_THROWS_EXCEPTION(ValueError, changePurchase(b, later, *moved));
    // The refused change leaves the stored date as it was.
    QCOMPARE(storedPurchase(b, later)->date, QDate(2025, 5, 21));
}

void TestCapitalEvents::databaseWithoutTheTables()
{
    VELMOR_ENGINE_OR_SKIP(engine);
    // The setting is kept so the second TestBooks reopens the same database.
    const QString setting = m_dbs.create(engine, true);
    {
        TestBooks b(setting);
        bookEventsExample(b, 3);
        // Drops every capital event table.
        for (const TableDef *t : schema::capitalEventTables())
            b.p.database().exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1StringView(t->name)));
    }
    TestBooks b(setting);
    QVERIFY(!hasCapitalEventTables(b));
    QVERIFY(capitalEvents(b).empty());
    QVERIFY(!defaultDividendWithholding(b));
    // Holdings and the summary still work from purchases and sales alone.
    QCOMPARE(heldOn(b, eventsOwnerA, {2025, 3, 1}).first, Money::fromInt(1000));
    QCOMPARE(::yearSummary(b, 2025).total.sales, 1);
    try {
        recordBonus(b, {QStringLiteral("GARAN"), {2025, 5, 20}, Money::fromInt(100)}, eventsToday());
        QFAIL("not refused");
    } catch (const ValueError &e) {
        QVERIFY(e.message().contains(QStringLiteral("tablosu yok")));
    }
    // Sales can still be booked without the tables.
    QCOMPARE(bookSaleOf(b, 1, {2025, 4, 1}, 10, "11"), SaleOutcome::Booked);
    // Once the tables are added back, events can be recorded.
    addCapitalEventTables(b);
    QVERIFY(hasCapitalEventTables(b));
    QCOMPARE(recordBonus(b, {QStringLiteral("GARAN"), {2025, 5, 20}, Money::fromInt(100)}, eventsToday()).lotsAfter, Money::fromInt(1786)); // 590 + 303, doubled
}

QTEST_GUILESS_MAIN(TestCapitalEvents)
#include "tst_capitalevents.moc"

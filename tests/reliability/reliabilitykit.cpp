/*
 * Test helpers that book random purchases and sales through the same functions the entry forms
 * use, and then check that the stored books still add up. A test first takes a BooksBaseline of
 * the balance and each stock's lots with readBaseline. It then books through bookRandomPurchase
 * and bookRandomSale, and finally calls checkBooks, which replays every purchase and sale row
 * present against that baseline. Each purchase records its bought lot count in its owner text as
 * "Lot N", so checkBooks can still recover that count after sales have reduced or closed the
 * purchase. sqliteIntegrity checks the file itself, apart from the store's own connections.
 */
#include "reliabilitykit.h"

#include "base/platform.h"
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/portfolio.h"

#include <QFile>
#include <QRandomGenerator>
#include <map>
#include <sqlite3.h>

namespace {

// Owner text of a purchase is this prefix plus its bought lots, e.g. "Lot 250"; checkBooks parses
// the number back after the prefix.
const QString ownerPrefix = QStringLiteral("Lot ");

// One purchase row as checkBooks reads it, plus the lots its sales took, summed while the sale
// rows are walked.
struct PurchaseRow
{
    QString stock;
    Money price;
    double rate = 0;
    qint64 lots = 0;
    bool sold = false;
    qint64 boughtLots = -1; // from the owner text
    qint64 soldLots = 0;    // summed over its sales
};

} // namespace

void openBooks(Books &books)
{
    books.portfolio().open();
}

// The balance comes from the first row of the tanim table; stock lots are keyed by stock code, one
// entry per hisse row.
BooksBaseline readBaseline(Portfolio &p)
{
    BooksBaseline b;
    p.TanimDB1().first();
    b.balance = p.TanimDB1().field(cols::tanim.hesap_durumu).asMoney();
    TableCursor &h = p.HisseDB1();
    for (h.first(); !h.eof(); h.next())
        b.stockLots[h.field(cols::hisse.hisse).asString()] = h.field(cols::hisse.lot_adet).asMoney();
    return b;
}

QString checkBooks(Portfolio &p, const BooksBaseline &baseline)
{
    TableCursor &alis = p.AlisDB1();
    TableCursor &satis = p.SatisDB1();
    // The filter is switched off so that every purchase row is read, including any it would hide,
    // and it is put back afterwards so the caller's cursor is left as it was.
    const bool wasFiltered = alis.isFiltered();
    alis.setFiltered(false);
    std::map<qint64, PurchaseRow> purchases;
    for (alis.first(); !alis.eof(); alis.next()) {
        PurchaseRow r;
        r.stock = alis.field(cols::alis.hisse_adi).asString();
        r.price = alis.field(cols::alis.a_deger_fiyat).asMoney();
        r.rate = alis.field(cols::alis.a_komisyon).asFloat();
        r.lots = alis.field(cols::alis.a_lot_adet).asInteger();
        r.sold = alis.field(cols::alis.a_satis).asBoolean();
        const QString owner = alis.field(cols::alis.hisse_sahibi).asString();
        if (owner.startsWith(ownerPrefix))
            r.boughtLots = owner.mid(ownerPrefix.size()).toLongLong();
        purchases[alis.field(cols::alis.id).asInteger()] = r;
    }
    alis.setFiltered(wasFiltered);

    Money expectedBalance = baseline.balance;
    QHash<QString, Money> expectedLots = baseline.stockLots;
    for (satis.first(); !satis.eof(); satis.next()) {
        const qint64 id = satis.field(cols::satis.a_id).asInteger();
        const auto it = purchases.find(id);
        // A sale whose purchase id is absent from the rows read is reported at once, before any
        // sums are compared.
        if (it == purchases.end())
            return QStringLiteral("sale %1 points at missing purchase %2").arg(satis.field(cols::satis.id).asInteger()).arg(id);
        const qint64 lots = satis.field(cols::satis.s_lot_adet).asInteger();
        if (satis.field(cols::satis.a_lot_adet).asInteger() != lots)
            return QStringLiteral("sale %1: a_lot_adet %2 is not the lots sold %3")
                .arg(satis.field(cols::satis.id).asInteger()).arg(satis.field(cols::satis.a_lot_adet).asInteger()).arg(lots);
        it->second.soldLots += lots;
        expectedBalance += saleAmounts(satis.field(cols::satis.s_deger_fiyat).asMoney(), Money::fromInt(lots), satis.field(cols::satis.s_komisyon).asFloat())
                               .withCommission;
        // A stock code not in the baseline starts at a default-constructed Money in the hash and
        // goes negative here.
        expectedLots[satis.field(cols::satis.hisse_adi).asString()] -= Money::fromInt(lots);
    }
    for (const auto &[id, r] : purchases) {
        // Lots still held plus lots sold must give the bought lots. For example, "Lot 100" with 40
        // sold and 60 held gives 60 + 40 = 100. Once the purchase is marked sold, its remaining
        // lot count is ignored, so a full sale gives 0 + 100.
        const qint64 bought = (r.sold ? 0 : r.lots) + r.soldLots;
        if (bought != r.boughtLots)
            return QStringLiteral("purchase %1 of %2 lots: %3 still held (sold: %4) and %5 sold")
                .arg(id).arg(r.boughtLots).arg(r.lots).arg(r.sold).arg(r.soldLots);
        // Purchases are charged at their bought lots, not the lots still held, because the sales
        // were credited separately above.
        expectedBalance -= purchaseAmounts(r.price, Money::fromInt(bought), r.rate).withCommission;
        expectedLots[r.stock] += Money::fromInt(bought);
    }
    p.TanimDB1().first();
    const Money balance = p.TanimDB1().field(cols::tanim.hesap_durumu).asMoney();
    if (balance != expectedBalance)
        return QStringLiteral("balance %1, expected %2").arg(balance.toDecimalString(), expectedBalance.toDecimalString());
    TableCursor &h = p.HisseDB1();
    for (h.first(); !h.eof(); h.next()) {
        const QString code = h.field(cols::hisse.hisse).asString();
        // Only stocks in the hisse table are compared; expectedLots.value returns a default Money
        // for a code it lacks.
        if (h.field(cols::hisse.lot_adet).asMoney() != expectedLots.value(code))
            return QStringLiteral("stock %1 holds %2 lots, expected %3")
                .arg(code, h.field(cols::hisse.lot_adet).asMoney().toDecimalString(), expectedLots.value(code).toDecimalString());
    }
    return {};
}

QString sqliteIntegrity(const QString &path)
{
    sqlite3 *db = nullptr;
    QString result;
    // The file is opened directly with SQLite, so the check sees what is on disk rather than a
    // store connection's view. On failure, db can still need closing, hence the close before
    // returning.
    if (sqlite3_open_v2(platform::sqliteFileName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return result;
    }
    // Waits up to 5 seconds for locks held by other connections instead of failing at once with a
    // busy error.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        result = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        QStringList lines;
        int rc;
        // integrity_check yields one row per problem, or a single "ok". Rows are joined by
        // newlines, and a stepping error is appended as its own line.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            lines << QString::fromUtf8(sqlite3_errmsg(db));
        result = lines.join(u'\n');
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return result;
}

qint64 bookRandomPurchase(Books &books, QRandomGenerator &rng)
{
    Portfolio &p = books.portfolio();
    TableCursor &h = p.HisseDB1();
    // Picks a stock row at a position from 1 to recordCount.
    h.moveTo(int(rng.bounded(h.recordCount())) + 1);
    const QString stock = h.field(cols::hisse.hisse).asString();
    // bounded excludes its upper end, so a purchase is for 1 to 999 lots.
    const qint64 lots = rng.bounded(1, 1000);
    static const double rates[] = {0, 0.0015, 0.002, 0.00375};
    appendPurchase(books, QDate(2024, 1, 2).addDays(rng.bounded(300)));
    // Captures the form state right after the new row appears; savePurchase is given it along with
    // the fields set below.
    const PurchaseAtShow atShow = capturePurchaseAtShow(books);
    TableCursor &a = p.AlisDB1();
    a.field(cols::alis.hisse_sahibi).setString(ownerPrefix + QString::number(lots));
    a.field(cols::alis.hisse_adi).setString(stock);
    a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromCount(rng.bounded(100, 2000000)));
    a.field(cols::alis.a_lot_adet).setInteger(lots);
    a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
    a.field(cols::alis.a_komisyon).setFloat(rates[rng.bounded(4)]);
    savePurchase(books, atShow);
    // The id is read after the save, from the cursor still on the saved row.
    return a.field(cols::alis.id).asInteger();
}

qint64 bookRandomSale(Books &books, QRandomGenerator &rng)
{
    Portfolio &p = books.portfolio();
    TableCursor &a = p.AlisDB1();
    // Sales are drawn only from purchases in the filtered view; with none there, 0 is returned and
    // nothing is booked.
    a.setFiltered(true);
    if (a.recordCount() == 0)
        return 0;
    a.moveTo(int(rng.bounded(a.recordCount())) + 1);
    const qint64 held = a.field(cols::alis.a_lot_adet).asInteger();
    // Returns 0 as well when starting a sale from the chosen purchase is refused.
    if (!startSaleFromPurchase(books, QDate(2024, 11, 1).addDays(rng.bounded(30))))
        return 0;
    const SaleAtShow atShow = captureSaleAtShow(books);
    TableCursor &s = p.SatisDB1();
    s.field(cols::satis.s_deger_fiyat).setMoney(Money::fromCount(rng.bounded(100, 2000000)));
    s.field(cols::satis.s_komisyon).setFloat(rng.bounded(2) ? 0.002 : 0.0);
    // Half the sales take every lot, so purchases are closed as well as reduced.
    const qint64 lots = rng.bounded(2) ? held : rng.bounded(1, int(held) + 1);
    const QString rateText = p.TanimDB1().field(cols::tanim.stopaj).asString();
    // The lot count goes in as text, as an entry form would pass it. The stopaj text of the tanim
    // row is passed along as the rate text.
    if (bookSale(books, atShow, QString::number(lots), rateText, [] { return false; }) != SaleOutcome::Booked)
        throw DataError(QStringLiteral("sale of %1 of %2 lots refused").arg(lots).arg(held));
    return s.field(cols::satis.id).asInteger();
}

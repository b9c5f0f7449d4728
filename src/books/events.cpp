/*
 * Books capital events of a stock (bonus issues, splits and cash dividends) and undoes them. Each
 * record function first builds a preview: checkStockAndDay validates the stock and the day, the
 * lot rules rewrite each purchase held that day with new lots and a price that keeps its cost, and
 * dividends are split per owner into gross, withholding and net. Recording applies the preview to
 * the purchase cursor or the balance, moves the stock list's lots, and writes the sermaye row with
 * its per-purchase or per-owner rows in one transaction. Undo reads the event back through
 * capitalEvents, refuses when later sales, events or edits depend on it, and reverses the same
 * steps.
 */
#include "books/events.h"

#include "books/amounts.h"
#include "books/books.h"
#include "books/ledger.h"
#include "books/lothistory.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdlib>
#include <map>
#include <utility>

namespace {

// The kinds as stored in `sermaye`.`tur`.
const QString bonusKind = QStringLiteral("bedelsiz");
const QString splitKind = QStringLiteral("bolunme");
const QString dividendKind = QStringLiteral("temettu");

// The trailing return is reached only for a value outside the three enumerators.
QString storedKind(CapitalEventKind kind)
{
    switch (kind) {
    case CapitalEventKind::Bonus: return bonusKind;
    case CapitalEventKind::Split: return splitKind;
    case CapitalEventKind::Dividend: return dividendKind;
    }
    return {};
}

// Any text other than the split or dividend kind, empty text included, reads as a bonus.
CapitalEventKind kindFromStored(const QString &text)
{
    if (text == splitKind)
        return CapitalEventKind::Split;
    if (text == dividendKind)
        return CapitalEventKind::Dividend;
    return CapitalEventKind::Bonus;
}

Database &databaseOf(Books &books)
{
    return books.portfolio().database();
}

QLocale locale()
{
    return programLocale(QLocale());
}

QString dayText(QDate day)
{
    return formatDate(day, locale());
}

QString lotsText(Money lots)
{
    return formatLots(lots.toInt());
}

QString amountText(Money m)
{
    return formatMoney(m, Patterns::BalanceTL, NumberSeparators::fromLocale(locale()));
}

// The translated pattern puts a percent sign before the plainly formatted number, using the
// locale's separators.
QString percentText(Money percent)
{
    return QCoreApplication::translate("CapitalEvents", "%%1").arg(formatMoneyPlain(percent, NumberSeparators::fromLocale(locale())));
}

void requireTables(Books &books)
{
    if (!hasCapitalEventTables(books))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bu veritabanında sermaye hareketleri tablosu yok."));
}

[[noreturn]] void outOfRange(const QString &what)
{
    // Always throws; times and lotsOf rely on that to stop before narrowing an out-of-range value.
    throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 tutarların sınırını aşıyor (en çok 922.337.203.685.477).").arg(what));
}

// count x whole, exact, or the message.
Money times(Money m, qint64 whole, const QString &what)
{
    // The product is taken in 128 bits so overflow is caught before narrowing: a price count of
    // 25000 times 1,000 lots gives 25,000,000 counts.
    const __int128 c = __int128(m.count()) * whole;
    if (c > INT64_MAX || c < INT64_MIN)
        outOfRange(what);
    return Money::fromCount(qint64(c));
}

Money lotsOf(__int128 whole, const QString &what)
{
    // Whole lots must still fit once scaled by Money::Scale, hence the bound INT64_MAX / Scale.
    if (whole > INT64_MAX / Money::Scale)
        outOfRange(what);
    return Money::fromInt(qint64(whole));
}

// part / 100 of the amount, rounded half away from zero at the fourth decimal.
Money percentOfAmount(Money amount, Money percent)
{
    // Example: an amount of 1000.0000 (count 10,000,000) at 15 percent (count 150,000) gives
    // 1.5e12 over a divisor of 1,000,000, so q is 1,500,000, that is 150.0000.
    const __int128 scaled = __int128(amount.count()) * percent.count();
    const __int128 divisor = __int128(100) * Money::Scale;
    __int128 q = scaled / divisor;
    const __int128 r = scaled % divisor;
    // A remainder of at least half the divisor moves q one step away from zero, in the direction
    // of the product's sign.
    if ((r < 0 ? -r : r) * 2 >= divisor)
        q += scaled < 0 ? -1 : 1;
    return Money::fromCount(qint64(q));
}

bool inStockList(Database &db, const QString &code)
{
    // Only whether a row exists matters; duplicates of the code still read as present.
    auto query = db.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(sqlName(schema::hisse()), sqlName(cols::hisse.hisse)));
    query->bindText(0, code);
    return query->next();
}

std::optional<QDate> firstPurchaseDay(Database &db, const QString &code)
{
    const auto &a = cols::alis;
    // Undated purchases are skipped, so a stock with only undated purchases has no first purchase
    // day.
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 IS NOT NULL ORDER BY %1 LIMIT 1")
                                .arg(sqlName(a.a_tar), sqlName(schema::aIslem()), sqlName(a.hisse_adi)));
    query->bindText(0, code);
    if (!query->next())
        return std::nullopt;
    return storedate::date(query->dateTimeValue(0));
}

std::optional<QDate> lastSaleDay(Database &db, const QString &code)
{
    const auto &s = cols::satis;
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 IS NOT NULL ORDER BY %1 DESC LIMIT 1")
                                .arg(sqlName(s.s_tar), sqlName(schema::sIslem()), sqlName(s.hisse_adi)));
    query->bindText(0, code);
    if (!query->next())
        return std::nullopt;
    return storedate::date(query->dateTimeValue(0));
}

struct LaterEvent
{
    qint64 id;
    QDate date;
    CapitalEventKind kind;
};

// The stock's newest event after the day (and, on the day itself, booked after the given id).
std::optional<LaterEvent> eventAfter(Database &db, const QString &code, QDate day, qint64 afterId)
{
    const auto &v = cols::sermaye;
    // Newest first, so the one returned is the latest match; a same-day event matches only when
    // its id is above afterId, and previewLotChange passes INT32_MAX while refusalOf passes the
    // event's own id.
    auto query = db.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND (%2 > ? OR (%2 = ? AND %1 > ?)) ORDER BY %2 DESC, %1 DESC LIMIT 1")
                                .arg(sqlName(v.id), sqlName(v.tarih), sqlName(v.tur), sqlName(schema::sermaye()), sqlName(v.hisse)));
    query->bindText(0, code);
    query->bindDateTime(1, storedate::fromDate(day));
    query->bindDateTime(2, storedate::fromDate(day));
    query->bindInt(3, afterId);
    if (!query->next())
        return std::nullopt;
    return LaterEvent{query->intValue(0), storedate::date(query->dateTimeValue(1)), kindFromStored(query->textValue(2))};
}

// The checks every event makes first: a stock of the list, a day not in the future and not before
// the stock's first purchase, and no event of the same kind that day.
void checkStockAndDay(Books &books, CapitalEvent &e, QDate today)
{
    requireTables(books);
    Database &db = databaseOf(books);
    // The trimmed code is written back into the event, so the later queries and the stored row use
    // it.
    e.stock = e.stock.trimmed();
    if (e.stock.isEmpty())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Hisse adı boş. Lütfen bir hisse seçin."));
    if (!inStockList(db, e.stock))
        throw ValueError(notInStockListMessage(e.stock));
    if (!e.date.isValid())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Hareketin tarihi yok ya da geçerli bir gün değil."));
    if (e.date > today)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 gelecekte bir gün; sermaye hareketi bugün ya da daha önceki bir güne girilir.")
                             .arg(dayText(e.date)));
    const std::optional<QDate> first = firstPurchaseDay(db, e.stock);
    if (!first)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 için hiç alış kaydı yok.").arg(e.stock));
    if (e.date < *first)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1, %2 hissesinin ilk alışından (%3) önce.").arg(dayText(e.date), e.stock, dayText(*first)));

    const auto &v = cols::sermaye;
    // The duplicate check matches stock, day and kind together; another kind on the same day
    // passes.
    auto same = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                               .arg(sqlName(v.id), sqlName(schema::sermaye()), sqlName(v.hisse), sqlName(v.tarih), sqlName(v.tur)));
    same->bindText(0, e.stock);
    same->bindDateTime(1, storedate::fromDate(e.date));
    same->bindText(2, storedKind(e.kind));
    if (same->next())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 için %2 tarihinde zaten bir %3 kayıtlı (no %4).")
                             .arg(e.stock, dayText(e.date), capitalEventKindName(e.kind).toLower())
                             .arg(same->intValue(0)));
}

std::vector<HeldPurchase> heldThatDay(Books &books, const CapitalEvent &e)
{
    // heldOn gives each purchase held on the day; none held is a refusal rather than an empty
    // event.
    std::vector<HeldPurchase> held = LotHistory(books).heldOn(e.date, e.stock);
    if (held.empty())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 günü %2 hissesinden elde lot yok.").arg(dayText(e.date), e.stock));
    return held;
}

// The new lots of a purchase (whole) and what is left over, in lots with four decimals.
struct NewLots
{
    __int128 whole;
    Money fraction;
};
using LotRule = NewLots (*)(const CapitalEvent &, qint64);

NewLots bonusLots(const CapitalEvent &e, qint64 lots)
{
    // P % of the lots: lots x count(P) / (100 x 10000).
    const __int128 product = __int128(lots) * e.percent.count();
    const __int128 divisor = __int128(100) * Money::Scale;
    // Example: 333 lots at 25 percent (count 250,000) give a product of 83,250,000 over 1,000,000,
    // so 83 new lots (416 in all) and a remainder of 250,000, which is 2,500 counts, a fraction of
    // 0.25 lot.
    return {lots + product / divisor, Money::fromCount(qint64((product % divisor) * Money::Scale / divisor))};
}

NewLots splitLots(const CapitalEvent &e, qint64 lots)
{
    // Lots times new over old: 3 lots in a 1:2 merge give 1 whole lot and a remainder of 1, which
    // is 5,000 counts, a fraction of 0.5 lot.
    const __int128 product = __int128(lots) * e.newLots;
    return {product / e.oldLots, Money::fromCount(qint64((product % e.oldLots) * Money::Scale / e.oldLots))};
}

// A bonus issue or split: refused before a later sale or event of the stock (those were booked in
// the lots of their day), then what it makes of each purchase held that day.
CapitalEvent previewLotChange(Books &books, CapitalEvent e, QDate today, LotRule rule)
{
    checkStockAndDay(books, e, today);
    Database &db = databaseOf(books);
    // A sale dated after the event day was booked in the lots of its day, so rewriting earlier
    // lots is refused.
    if (const std::optional<QDate> sold = lastSaleDay(db, e.stock); sold && *sold > e.date)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 hissesinin %2 tarihli satışı var; %3 o satıştan önceki bir güne girilemez, "
                                                                      "çünkü sonraki satışlar o günün lotlarıyla kayıtlı.")
                             .arg(e.stock, dayText(*sold), capitalEventKindName(e.kind).toLower()));
    // INT32_MAX as afterId keeps same-day events with a lower id out, so these are refused by the
    // duplicate check only when of the same kind.
    if (const std::optional<LaterEvent> later = eventAfter(db, e.stock, e.date, INT32_MAX))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 hissesinin %2 tarihli bir %3 hareketi (no %4) var; %5 ondan önceki bir güne girilemez.")
                             .arg(e.stock, dayText(later->date), capitalEventKindName(later->kind).toLower())
                             .arg(later->id)
                             .arg(capitalEventKindName(e.kind).toLower()));

    for (const HeldPurchase &p : heldThatDay(books, e)) {
        const QString which = QCoreApplication::translate("CapitalEvents", "%1 alışının (no %2, %3 lot) yeni lotları")
                                  .arg(p.owner)
                                  .arg(p.id)
                                  .arg(lotsText(p.lots));
        // Only whole lots go into the rule.
        const NewLots n = rule(e, p.lots.toInt());
        const Money after = lotsOf(n.whole, which);
        e.lotsBefore += p.lots;
        e.fraction += n.fraction;
        // The lots and fraction above are summed before this check, but the throw discards the
        // whole preview.
        if (after.isZero())
            throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 alışının (no %2) %3 lotundan bu oranla tam lot kalmıyor; "
                                                                          "önce bu lotları satın ya da oranı düzeltin.")
                                 .arg(p.owner)
                                 .arg(p.id)
                                 .arg(lotsText(p.lots)));
        // The cost stays: the lot price is the cost without commission over the new lots.
        const qint64 newLots = after.toInt();
        // The cost without commission is price times the old lots, computed exactly; the new price
        // must reproduce it.
        const Money cost = times(p.price, p.lots.toInt(), which);
        const Money withCommission = purchaseAmounts(p.price, p.lots, p.rate).withCommission;
        // Example: 1,000 lots at 10.0000 cost 100,000,000 counts; a bonus making 1,500 lots gives
        // low 66,666 and rest 1,000.
        const qint64 low = cost.count() / newLots;
        const qint64 rest = cost.count() - low * newLots; // lots that would need one ten-thousandth more
        PurchaseChange change{p.id, p.owner, p.date, p.lots, p.price, after, {}, n.fraction};
        const auto holds = [&](qint64 price) {
            const Money m = Money::fromCount(price);
            const Money without = times(m, newLots, which);
            const Money with = purchaseAmounts(m, after, p.rate).withCommission;
            return std::abs(without.count() - cost.count()) * 2 < Money::Scale / 100
                && std::abs(with.count() - withCommission.count()) * 2 < Money::Scale / 100;
        };
        // The nearer price rounds the exact quotient, ties going down: in the example rest 1,000
        // doubled exceeds 1,500, so 66,667.
        const qint64 nearer = rest * 2 <= newLots ? low : low + 1;
        // holds accepts a single price only when both amounts differ by under 50 counts, half of
        // 0.01; in the example 66,667 x 1,500 is 500 counts over, so two rows follow: 500 lots at
        // 6.6666 and 1,000 at 6.6667, exactly 100,000,000.
        if (rest == 0 || holds(nearer)) {
            change.priceAfter = Money::fromCount(rest == 0 ? low : nearer);
            e.purchases.push_back(change);
        } else {
            // Two rows: rest lots at one ten-thousandth more make up the cost exactly.
            change.lotsAfter = Money::fromInt(newLots - rest);
            change.priceAfter = Money::fromCount(low);
            e.purchases.push_back(change);
            // The added row has id 0, no before values and the added flag, and names the purchase
            // it splits from; recordLotChange copies that purchase's other fields into it.
            PurchaseChange added{0, p.owner, p.date, {}, {}, Money::fromInt(rest), Money::fromCount(low + 1), {}, true, p.id};
            e.purchases.push_back(added);
        }
        // lotsAfter sums the whole new lots; the fractions stay separate in e.fraction.
        e.lotsAfter += after;
    }
    return e;
}

// Puts the purchase cursor's filter back (and its row, where it still exists) when a change of the
// events is done with it.
class PurchaseCursorKept
{
public:
    // -1 marks a cursor that was empty, so no row is sought again.
    explicit PurchaseCursorKept(TableCursor &alis)
        : m_alis(alis), m_filtered(alis.isFiltered()), m_id(alis.isEmpty() ? -1 : alis.field(cols::alis.id).asInteger())
    {
    }
    ~PurchaseCursorKept()
    {
        // A cursor still editing or inserting is left as it is.
        if (m_alis.state() != TableCursor::State::Browse)
            return;
        // Errors from restoring are swallowed so a destructor never throws.
        try {
            m_alis.setFiltered(m_filtered);
            Cell key;
            key.null = false;
            key.i = m_id;
            if (m_id >= 0)
                m_alis.locate(m_alis.field(cols::alis.id).index(), key);
        } catch (const VelmorError &) {
            // The books are stored; only the ledger's row is not found again.
        }
    }

private:
    TableCursor &m_alis;
    bool m_filtered;
    qint64 m_id;
};

QString kindSql()
{
    return sqlName(cols::sermaye.tur);
}

qint64 insertEvent(Database &db, const CapitalEvent &e)
{
    const auto &v = cols::sermaye;
    QStringList names;
    for (const Column *c : {&v.hisse, &v.tarih, &v.tur, &v.yuzde, &v.oran_yeni, &v.oran_eski, &v.lot_basina, &v.stopaj, &v.lot_once,
                            &v.lot_sonra, &v.kesir, &v.brut, &v.stopaj_tutar, &v.net})
        names << sqlName(*c);
    // RETURNING hands back the new id; the fourteen placeholders follow the order of the names
    // above.
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING %3")
                                 .arg(sqlName(schema::sermaye()), names.join(QStringLiteral(", ")), sqlName(v.id)));
    insert->bindText(0, e.stock);
    insert->bindDateTime(1, storedate::fromDate(e.date));
    insert->bindText(2, storedKind(e.kind));
    insert->bindFixed(3, e.percent.count(), 4);
    insert->bindInt(4, e.newLots);
    insert->bindInt(5, e.oldLots);
    insert->bindFixed(6, e.perLot.count(), 4);
    insert->bindFixed(7, e.withholding.count(), 4);
    // Lot counts are bound with no decimals and amounts with four.
    insert->bindFixed(8, e.lotsBefore.toInt(), 0);
    insert->bindFixed(9, e.lotsAfter.toInt(), 0);
    insert->bindFixed(10, e.fraction.count(), 4);
    insert->bindFixed(11, e.gross.count(), 4);
    insert->bindFixed(12, e.tax.count(), 4);
    insert->bindFixed(13, e.net.count(), 4);
    if (!insert->next())
        throw DataError(QCoreApplication::translate("CapitalEvents", "Sermaye hareketi kaydedilemedi: veritabanı yeni kaydın numarasını vermedi."));
    return insert->intValue(0);
}

CapitalEvent recordLotChange(Books &books, CapitalEvent e)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    Database &db = p.database();
    // kept is built before the scope, so it is destroyed after it: the filter and row are restored
    // once the transaction has committed or rolled back.
    PurchaseCursorKept kept(alis);
    auto scope = p.transaction();
    for (PurchaseChange &c : e.purchases) {
        // An added row first moves to the purchase it splits from, to copy its owner, stock, date,
        // commission text and rate.
        if (c.added) {
            if (!moveToPurchase(alis, c.splitFrom))
                throw DataError(QCoreApplication::translate("CapitalEvents", "Alış kaydı (no %1) bulunamadı.").arg(c.splitFrom));
            const QString owner = alis.field(cols::alis.hisse_sahibi).asString();
            const QString stock = alis.field(cols::alis.hisse_adi).asString();
            const QDateTime bought = alis.field(cols::alis.a_tar).asDateTime();
            const bool dated = !alis.field(cols::alis.a_tar).isNull();
            const QString kind = alis.field(cols::alis.a_komaciklama).asString();
            const double rate = alis.field(cols::alis.a_komisyon).asFloat();
            alis.append();
            alis.field(cols::alis.hisse_sahibi).setString(owner);
            alis.field(cols::alis.hisse_adi).setString(stock);
            // An undated original gives an undated new row.
            if (dated)
                alis.field(cols::alis.a_tar).setDateTime(bought);
            alis.field(cols::alis.a_deger_fiyat).setMoney(c.priceAfter);
            alis.field(cols::alis.a_lot_adet).setMoney(c.lotsAfter);
            // The new row is marked unsold, as the row it splits from must be to be held.
            alis.field(cols::alis.a_satis).setBoolean(false);
            alis.field(cols::alis.a_komaciklama).setString(kind);
            alis.field(cols::alis.a_komisyon).setFloat(rate);
            alis.post();
            // The new row's id goes back into the change, so its detail row below names it.
            c.purchaseId = alis.field(cols::alis.id).asInteger();
        } else {
            if (!moveToPurchase(alis, c.purchaseId))
                throw DataError(QCoreApplication::translate("CapitalEvents", "Alış kaydı (no %1) bulunamadı.").arg(c.purchaseId));
            alis.edit();
            alis.field(cols::alis.a_lot_adet).setMoney(c.lotsAfter);
            alis.field(cols::alis.a_deger_fiyat).setMoney(c.priceAfter);
            alis.post();
        }
    }
    // The stock list moves by the difference: 1,000 lots becoming 1,500 add 500.
    moveStockLots(p.HisseDB1(), e.stock, e.lotsAfter - e.lotsBefore, QCoreApplication::translate("CapitalEvents", "Hisse adı boş."));
    // The event is inserted after the purchase edits and before the detail rows, which need its
    // id.
    e.id = insertEvent(db, e);
    const auto &x = cols::sermayeAlis;
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(sqlName(schema::sermayeAlis()), sqlName(x.sermaye_id), sqlName(x.a_id), sqlName(x.hisse_sahibi),
                                      sqlName(x.lot_once), sqlName(x.fiyat_once), sqlName(x.lot_sonra), sqlName(x.fiyat_sonra),
                                      sqlName(x.kesir), sqlName(x.eklendi)));
    for (const PurchaseChange &c : e.purchases) {
        // Each detail row resets the statement before binding again.
        insert->reset();
        insert->bindInt(0, e.id);
        insert->bindInt(1, c.purchaseId);
        insert->bindText(2, c.owner);
        insert->bindFixed(3, c.lotsBefore.toInt(), 0);
        insert->bindFixed(4, c.priceBefore.count(), 4);
        insert->bindFixed(5, c.lotsAfter.toInt(), 0);
        insert->bindFixed(6, c.priceAfter.count(), 4);
        insert->bindFixed(7, c.fraction.count(), 4);
        insert->bindFlag(8, c.added);
        insert->execute();
    }
    scope->commit();
    return e;
}

} // namespace

void checkDividendWithholding(Money percent)
{
    // Zero and 100 are both accepted.
    if (percent < Money() || percent > Money::fromInt(100))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Stopaj oranı %1: 0 ile 100 arasında bir yüzde olmalı.").arg(percentText(percent)));
}

bool hasCapitalEventTables(Books &books)
{
    // The table exists exactly when columnsOf returns a value.
    return databaseOf(books).columnsOf(QLatin1StringView(schema::sermaye().name)).has_value();
}

void addCapitalEventTables(Books &books)
{
    // Calling it again once the tables exist does nothing.
    if (hasCapitalEventTables(books))
        return;
    Database &db = databaseOf(books);
    TransactionScope scope(db, {});
    for (const QString &sql : schema::createCapitalEventTableStatements(db.engine()))
        db.exec(sql);
    scope.commit();
}

std::optional<Money> defaultDividendWithholding(Books &books)
{
    if (!hasCapitalEventTables(books))
        return std::nullopt;
    const auto &t = cols::sermayeTanim;
    // The first non-null default by id wins, should the table hold several rows.
    auto query = databaseOf(books).prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %3 LIMIT 1")
                                               .arg(sqlName(t.temettu_stopaj), sqlName(schema::sermayeTanim()), sqlName(t.id)));
    if (!query->next())
        return std::nullopt;
    return Money::fromCount(query->fixedValue(0, 4));
}

void setDefaultDividendWithholding(Books &books, Money percent)
{
    requireTables(books);
    checkDividendWithholding(percent);
    Database &db = databaseOf(books);
    const auto &t = cols::sermayeTanim;
    TransactionScope scope(db, {});
    auto update = db.prepare(QStringLiteral("UPDATE %1 SET %2 = ?").arg(sqlName(schema::sermayeTanim()), sqlName(t.temettu_stopaj)));
    update->bindFixed(0, percent.count(), 4);
    // The update sets every row; when it touches none the table is empty and one row is inserted.
    if (update->execute() == 0) {
        auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(sqlName(schema::sermayeTanim()), sqlName(t.temettu_stopaj)));
        insert->bindFixed(0, percent.count(), 4);
        insert->execute();
    }
    scope.commit();
}

CapitalEvent previewBonus(Books &books, const BonusIssue &event, QDate today)
{
    // The bonus rate must lie above zero and at most 10,000 percent.
    if (event.percent <= Money())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bedelsiz oranı %1: sıfırdan büyük olmalı.").arg(percentText(event.percent)));
    if (event.percent > Money::fromInt(10000))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bedelsiz oranı %1 çok büyük: en çok %10.000 olabilir.").arg(percentText(event.percent)));
    CapitalEvent e;
    e.kind = CapitalEventKind::Bonus;
    e.stock = event.stock;
    e.date = event.date;
    e.percent = event.percent;
    return previewLotChange(books, std::move(e), today, bonusLots);
}

CapitalEvent previewSplit(Books &books, const StockSplit &event, QDate today)
{
    // The ratio text is built before the checks so each message shows the input as given.
    const QString ratio = QStringLiteral("%1:%2").arg(event.newLots).arg(event.oldLots);
    if (event.newLots <= 0 || event.oldLots <= 0)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bölünme oranı %1: iki taraf da sıfırdan büyük tam sayı olmalı.").arg(ratio));
    if (event.newLots == event.oldLots)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bölünme oranı %1 lotları değiştirmez.").arg(ratio));
    // Over 10,000 % more lots, or fewer than one lot for every 10,000, is no real ratio.
    if (event.newLots > 100 * event.oldLots || event.oldLots > 10000 * event.newLots || event.newLots > 1000000 || event.oldLots > 1000000)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Bölünme oranı %1 olağan dışı: en çok 100:1 bölünme ya da 1:10000 birleşme olabilir.").arg(ratio));
    CapitalEvent e;
    e.kind = CapitalEventKind::Split;
    e.stock = event.stock;
    e.date = event.date;
    e.newLots = event.newLots;
    e.oldLots = event.oldLots;
    return previewLotChange(books, std::move(e), today, splitLots);
}

CapitalEvent previewDividend(Books &books, const CashDividend &event, QDate today)
{
    if (event.perLot <= Money())
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Lot başına temettü %1: sıfırdan büyük olmalı.").arg(amountText(event.perLot)));
    CapitalEvent e;
    e.kind = CapitalEventKind::Dividend;
    e.stock = event.stock;
    e.date = event.date;
    e.perLot = event.perLot;
    checkStockAndDay(books, e, today);
    // A given withholding wins over the default; with neither, the dividend is refused.
    const std::optional<Money> rate = event.withholding ? event.withholding : defaultDividendWithholding(books);
    if (!rate)
        throw ValueError(QCoreApplication::translate("CapitalEvents", "Temettü stopaj oranı verilmedi ve varsayılan oran tanımlı değil. Oranı yazın ya da Genel Tanımlar'da varsayılan temettü stopajını girin."));
    checkDividendWithholding(*rate);
    e.withholding = *rate;

    // Lots are summed per owner in a map, so one owner's several purchases form one row and owners
    // come out in name order.
    std::map<QString, Money> lots;
    for (const HeldPurchase &p : heldThatDay(books, e))
        lots[p.owner] += p.lots;
    const QString what = QCoreApplication::translate("CapitalEvents", "Temettü tutarı");
    // Any ValueError from the sums, or from adding the net to the balance as a range check, is
    // reported as the out-of-range message.
    try {
        for (const auto &[owner, held] : lots) {
            // gross is per-lot times lots, tax rounds, net is the rest, so gross always equals tax
            // plus net: 1.2500 on 333 lots is 416.2500, with 10 percent tax 41.6250 and net
            // 374.6250.
            OwnerDividend d{owner, held, times(e.perLot, held.toInt(), what), {}, {}};
            d.tax = percentOfAmount(d.gross, e.withholding);
            d.net = d.gross - d.tax;
            e.lotsBefore += held;
            e.gross += d.gross;
            e.tax += d.tax;
            e.net += d.net;
            e.owners.push_back(d);
        }
        (void)(balance(books) + e.net);
    } catch (const ValueError &) {
        outOfRange(what);
    }
    // A dividend changes no lots, so before and after are equal.
    e.lotsAfter = e.lotsBefore;
    return e;
}

CapitalEvent recordBonus(Books &books, const BonusIssue &event, QDate today)
{
    // The preview runs here, so recording always goes through the same checks against the current
    // data.
    return recordLotChange(books, previewBonus(books, event, today));
}

CapitalEvent recordSplit(Books &books, const StockSplit &event, QDate today)
{
    return recordLotChange(books, previewSplit(books, event, today));
}

CapitalEvent recordDividend(Books &books, const CashDividend &event, QDate today)
{
    CapitalEvent e = previewDividend(books, event, today);
    Portfolio &p = books.portfolio();
    Database &db = p.database();
    auto scope = p.transaction();
    e.id = insertEvent(db, e);
    const auto &t = cols::sermayeTemettu;
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7) VALUES (?, ?, ?, ?, ?, ?)")
                                 .arg(sqlName(schema::sermayeTemettu()), sqlName(t.sermaye_id), sqlName(t.hisse_sahibi), sqlName(t.lot),
                                      sqlName(t.brut), sqlName(t.stopaj_tutar), sqlName(t.net)));
    for (const OwnerDividend &d : e.owners) {
        insert->reset();
        insert->bindInt(0, e.id);
        insert->bindText(1, d.owner);
        insert->bindFixed(2, d.lots.toInt(), 0);
        insert->bindFixed(3, d.gross.count(), 4);
        insert->bindFixed(4, d.tax.count(), 4);
        insert->bindFixed(5, d.net.count(), 4);
        insert->execute();
    }
    // The balance moves by the net inside the same transaction as the rows.
    moveBalance(books, e.net);
    scope->commit();
    return e;
}

std::vector<CapitalEvent> capitalEvents(Books &books, const QString &stock)
{
    std::vector<CapitalEvent> out;
    if (!hasCapitalEventTables(books))
        return out;
    Database &db = databaseOf(books);
    const auto &v = cols::sermaye;
    QStringList names;
    for (const Column *c : {&v.id, &v.hisse, &v.tarih, &v.tur, &v.yuzde, &v.oran_yeni, &v.oran_eski, &v.lot_basina, &v.stopaj,
                            &v.lot_once, &v.lot_sonra, &v.kesir, &v.brut, &v.stopaj_tutar, &v.net})
        names << sqlName(*c);
    // A null stock lists every event; a non-null one, even empty, filters on that code; events are
    // ordered by day, then id.
    auto query = db.prepare(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4, %5")
                                .arg(names.join(QStringLiteral(", ")), sqlName(schema::sermaye()),
                                     stock.isNull() ? QString() : QStringLiteral("WHERE %1 = ?").arg(sqlName(v.hisse)), sqlName(v.tarih),
                                     sqlName(v.id)));
    if (!stock.isNull())
        query->bindText(0, stock);
    // Null amount columns read as zero.
    const auto money = [&](int i) { return query->isNull(i) ? Money() : Money::fromCount(query->fixedValue(i, 4)); };
    const auto lots = [&](int i) { return query->isNull(i) ? Money() : Money::fromInt(query->fixedValue(i, 0)); };
    // byId maps an event's id to its index in out, so detail rows can be attached to the right
    // event.
    std::map<qint64, size_t> byId;
    while (query->next()) {
        CapitalEvent e;
        e.id = query->intValue(0);
        e.stock = query->textValue(1);
        e.date = storedate::date(query->dateTimeValue(2));
        e.kind = kindFromStored(query->textValue(3));
        e.percent = money(4);
        e.newLots = query->isNull(5) ? 0 : query->intValue(5);
        e.oldLots = query->isNull(6) ? 0 : query->intValue(6);
        e.perLot = money(7);
        e.withholding = money(8);
        e.lotsBefore = lots(9);
        e.lotsAfter = lots(10);
        e.fraction = money(11);
        e.gross = money(12);
        e.tax = money(13);
        e.net = money(14);
        byId.emplace(e.id, out.size());
        out.push_back(std::move(e));
    }
    if (out.empty())
        return out;

    const auto &x = cols::sermayeAlis;
    const auto &a = cols::alis;
    // Detail rows of every event are read and only those of loaded events kept; the LEFT JOIN
    // brings the purchase date, left unset when the purchase no longer exists.
    auto changes = db.prepare(QStringLiteral("SELECT x.%1, x.%2, x.%3, x.%4, x.%5, x.%6, x.%7, x.%8, x.%9, a.%10 FROM %11 x LEFT JOIN %12 a ON a.%13 = x.%2 ORDER BY x.%14")
                                  .arg(sqlName(x.sermaye_id), sqlName(x.a_id), sqlName(x.hisse_sahibi), sqlName(x.lot_once),
                                       sqlName(x.fiyat_once), sqlName(x.lot_sonra), sqlName(x.fiyat_sonra), sqlName(x.kesir),
                                       sqlName(x.eklendi), sqlName(a.a_tar))
                                  .arg(sqlName(schema::sermayeAlis()), sqlName(schema::aIslem()), sqlName(a.id), sqlName(x.id)));
    while (changes->next()) {
        const auto found = byId.find(changes->intValue(0));
        if (found == byId.end())
            continue;
        PurchaseChange c;
        c.purchaseId = changes->intValue(1);
        c.owner = changes->textValue(2);
        c.lotsBefore = Money::fromInt(changes->fixedValue(3, 0));
        c.priceBefore = Money::fromCount(changes->fixedValue(4, 4));
        c.lotsAfter = Money::fromInt(changes->fixedValue(5, 0));
        c.priceAfter = Money::fromCount(changes->fixedValue(6, 4));
        c.fraction = Money::fromCount(changes->fixedValue(7, 4));
        c.added = changes->flagValue(8);
        if (!changes->isNull(9))
            c.bought = storedate::date(changes->dateTimeValue(9));
        out[found->second].purchases.push_back(c);
    }
    const auto &t = cols::sermayeTemettu;
    auto owners = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 ORDER BY %8")
                                 .arg(sqlName(t.sermaye_id), sqlName(t.hisse_sahibi), sqlName(t.lot), sqlName(t.brut),
                                      sqlName(t.stopaj_tutar), sqlName(t.net), sqlName(schema::sermayeTemettu()), sqlName(t.id)));
    while (owners->next()) {
        const auto found = byId.find(owners->intValue(0));
        if (found == byId.end())
            continue;
        out[found->second].owners.push_back({owners->textValue(1), Money::fromInt(owners->fixedValue(2, 0)),
                                             Money::fromCount(owners->fixedValue(3, 4)), Money::fromCount(owners->fixedValue(4, 4)),
                                             Money::fromCount(owners->fixedValue(5, 4))});
    }
    return out;
}

namespace {

CapitalEvent storedEvent(Books &books, qint64 id)
{
    requireTables(books);
    // Every event is loaded and scanned for the id.
    for (CapitalEvent &e : capitalEvents(books))
        if (e.id == id)
            return std::move(e);
    throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 numaralı sermaye hareketi yok.").arg(id));
}

std::optional<QString> refusalOf(Books &books, const CapitalEvent &e)
{
    Database &db = databaseOf(books);
    // A later event refuses the undo for every kind, dividends included.
    if (const std::optional<LaterEvent> later = eventAfter(db, e.stock, e.date, e.id))
        return QCoreApplication::translate("CapitalEvents", "%1 hissesinin daha sonraki bir %2 hareketi (no %3, %4) var; önce onu geri alın.")
            .arg(e.stock, capitalEventKindName(later->kind).toLower())
            .arg(later->id)
            .arg(dayText(later->date));
    // A dividend touched no purchase, so nothing more is checked.
    if (e.kind == CapitalEventKind::Dividend)
        return std::nullopt;
    if (const std::optional<QDate> sold = lastSaleDay(db, e.stock); sold && *sold > e.date)
        return QCoreApplication::translate("CapitalEvents", "%1 hissesinin %2 tarihli satışı bu hareketten sonraki lotlarla kayıtlı; hareket geri alınamaz.")
            .arg(e.stock, dayText(*sold));
    const auto &a = cols::alis;
    auto purchase = db.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                   .arg(sqlName(a.a_lot_adet), sqlName(a.a_deger_fiyat), sqlName(a.a_satis), sqlName(schema::aIslem()), sqlName(a.id)));
    for (const PurchaseChange &c : e.purchases) {
        purchase->reset();
        purchase->bindInt(0, c.purchaseId);
        const bool found = purchase->next();
        // Each purchase must still exist, be unsold and hold exactly the lots and price the event
        // left it.
        if (!found || purchase->flagValue(2) || Money::fromInt(purchase->fixedValue(0, 0)) != c.lotsAfter
            || Money::fromCount(purchase->fixedValue(1, 4)) != c.priceAfter)
            return QCoreApplication::translate("CapitalEvents", "%1 alışı (no %2) bu hareketten sonra değiştirilmiş ya da silinmiş; hareket geri alınamaz.")
                .arg(c.owner)
                .arg(c.purchaseId);
    }
    return std::nullopt;
}

void removeRows(Database &db, const TableDef &table, const Column &key, qint64 id)
{
    auto remove = db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sqlName(table), sqlName(key)));
    remove->bindInt(0, id);
    remove->execute();
}

} // namespace

std::optional<QString> undoRefusal(Books &books, qint64 id)
{
    return refusalOf(books, storedEvent(books, id));
}

void undoCapitalEvent(Books &books, qint64 id)
{
    const CapitalEvent e = storedEvent(books, id);
    if (const std::optional<QString> why = refusalOf(books, e))
        throw ValueError(*why);
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    Database &db = p.database();
    PurchaseCursorKept kept(alis);
    auto scope = p.transaction();
    // Added rows are deleted; the others get their lots and price from before the event back.
    for (const PurchaseChange &c : e.purchases) {
        if (!moveToPurchase(alis, c.purchaseId))
            throw DataError(QCoreApplication::translate("CapitalEvents", "Alış kaydı (no %1) bulunamadı.").arg(c.purchaseId));
        if (c.added) {
            alis.remove();
            continue;
        }
        alis.edit();
        alis.field(cols::alis.a_lot_adet).setMoney(c.lotsBefore);
        alis.field(cols::alis.a_deger_fiyat).setMoney(c.priceBefore);
        alis.post();
    }
    // A dividend takes its net back from the balance; a lot event moves the stock list's lots back
    // by the difference.
    if (e.kind == CapitalEventKind::Dividend)
        moveBalance(books, -e.net);
    else
        moveStockLots(p.HisseDB1(), e.stock, e.lotsBefore - e.lotsAfter, QCoreApplication::translate("CapitalEvents", "Hisse adı boş."));
    // Detail rows go before the event row; both detail tables are cleared whatever the kind, one
    // of them having no rows.
    removeRows(db, schema::sermayeAlis(), cols::sermayeAlis.sermaye_id, e.id);
    removeRows(db, schema::sermayeTemettu(), cols::sermayeTemettu.sermaye_id, e.id);
    removeRows(db, schema::sermaye(), cols::sermaye.id, e.id);
    scope->commit();
}

namespace {

// The latest bonus issue or split of the stock on or after the day, as its day and kind; nullopt
// when none (or without the tables).
std::optional<std::pair<QDate, CapitalEventKind>> lotEventOnOrAfter(Books &books, const QString &stock, QDate day)
{
    if (!day.isValid() || !hasCapitalEventTables(books))
        return std::nullopt;
    const auto &v = cols::sermaye;
    // Dividends are excluded, and the latest event dated on or after the day is returned.
    auto query = databaseOf(books).prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %2 <> ? AND %1 >= ? ORDER BY %1 DESC LIMIT 1")
                                               .arg(sqlName(v.tarih), kindSql(), sqlName(schema::sermaye()), sqlName(v.hisse)));
    query->bindText(0, stock);
    query->bindText(1, dividendKind);
    query->bindDateTime(2, storedate::fromDate(day));
    if (!query->next())
        return std::nullopt;
    return std::make_pair(storedate::date(query->dateTimeValue(0)), kindFromStored(query->textValue(1)));
}

} // namespace

void refuseSaleBeforeCapitalEvent(Books &books, const QString &stock, QDate saleDay)
{
    // A sale dated on or before a bonus or split day is refused.
    if (const auto event = lotEventOnOrAfter(books, stock, saleDay))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 hissesinin %2 tarihli bir %3 hareketi var; satış o günden sonraki bir tarihle girilir "
                                                                      "(alışlar o hareketten sonraki lotları tutuyor).")
                             .arg(stock, dayText(event->first), capitalEventKindName(event->second).toLower()));
}

void refusePurchaseBeforeCapitalEvent(Books &books, const QString &stock, QDate purchaseDay)
{
    // A purchase dated on or before a bonus or split day is refused.
    if (const auto event = lotEventOnOrAfter(books, stock, purchaseDay))
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 hissesinin %2 tarihli bir %3 hareketi var; o gün ve öncesine alış girilemez "
                                                                      "(o günün alışları hareketle değişti). Alışı girmek için önce hareketi geri alın.")
                             .arg(stock, dayText(event->first), capitalEventKindName(event->second).toLower()));
}

QStringList stockCodes(Books &books)
{
    const auto &h = cols::hisse;
    // Codes are distinct and sorted, and null codes are skipped.
    auto query = databaseOf(books).prepare(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1").arg(sqlName(h.hisse), sqlName(schema::hisse())));
    QStringList out;
    while (query->next())
        out << query->textValue(0);
    return out;
}

QString capitalEventKindName(CapitalEventKind kind)
{
    switch (kind) {
    case CapitalEventKind::Bonus: return QCoreApplication::translate("CapitalEvents", "Bedelsiz");
    case CapitalEventKind::Split: return QCoreApplication::translate("CapitalEvents", "Bölünme");
    case CapitalEventKind::Dividend: return QCoreApplication::translate("CapitalEvents", "Temettü");
    }
    return {};
}

QString capitalEventTerms(const CapitalEvent &e)
{
    switch (e.kind) {
    case CapitalEventKind::Bonus: return percentText(e.percent);
    case CapitalEventKind::Split: return QStringLiteral("%1:%2").arg(e.newLots).arg(e.oldLots);
    case CapitalEventKind::Dividend:
        return QCoreApplication::translate("CapitalEvents", "%1/lot, stopaj %2").arg(amountText(e.perLot), percentText(e.withholding));
    }
    return {};
}

Money parseEventAmount(const QString &text, const QString &what)
{
    const QString t = text.trimmed();
    const NumberSeparators seps = NumberSeparators::fromLocale(locale());
    try {
        // Empty text throws into the catch below so it gets the same message as unreadable text.
        if (t.isEmpty())
            throw ValueError(QString());
        // Scripts write a point: read it as the decimal point where the regional form has another.
        if (!t.contains(seps.decimal) && t.contains(u'.'))
            return Money::fromDecimalString(t);
        return parseMoney(t, seps);
    } catch (const ValueError &) {
        throw ValueError(QCoreApplication::translate("CapitalEvents", "%1 okunamadı: \"%2\" bir sayı değil.").arg(what, text));
    }
}

std::pair<qint64, qint64> parseSplitRatio(const QString &text)
{
    // Exactly one colon is required: "2:1" gives (2, 1) and "2:1:3" is refused; signs and zero
    // pass here and are checked by previewSplit.
    const QStringList parts = text.trimmed().split(u':');
    bool okNew = false, okOld = false;
    if (parts.size() == 2) {
        const qint64 n = parts[0].trimmed().toLongLong(&okNew);
        const qint64 m = parts[1].trimmed().toLongLong(&okOld);
        if (okNew && okOld)
            return {n, m};
    }
    throw ValueError(QCoreApplication::translate("CapitalEvents", "Bölünme oranı okunamadı: \"%1\" (beklenen biçim YENI:ESKI, örneğin 2:1 ya da birleşme için 1:10).").arg(text));
}

#include "books/holdings.h"

#include "books/amounts.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/lothistory.h"
#include "books/prices.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/schema.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// A figure of one row that leaves Money's range stops the report with the row named.
[[noreturn]] void refuseRow(const QString &owner, const QString &stock, const ValueError &e)
{
    throw ValueError(QCoreApplication::translate("Holdings", "%1 / %2 satırı hesaplanamadı: %3").arg(owner, stock, e.message()));
}

// One purchase as held on a day.
struct OpenPurchase
{
    qint64 id = 0;
    QString owner;
    QString stock;
    QDate date; // null when the purchase has no date: it counts as held on every day
    Money lots;
    Money price;
    Money cost;
};

// The purchases of the owners the filter matches that held lots at the end of the day (lots sold
// since counted back in, later bonus issues and splits undone), oldest first (those without a
// date before all).
std::vector<OpenPurchase> openPurchases(const LotHistory &history, const QString &lowerOwnerFilter, QDate day)
{
    std::vector<OpenPurchase> out;
    for (HeldPurchase &p : history.heldOn(day)) {
        if (!prefixMatches(p.owner, lowerOwnerFilter))
            continue;
        Money cost;
        try {
            cost = purchaseAmounts(p.price, p.lots, p.rate).withCommission;
        } catch (const ValueError &e) {
            refuseRow(p.owner, p.stock, e);
        }
        out.push_back({p.id, std::move(p.owner), std::move(p.stock), p.date, p.lots, p.price, cost});
    }
    return out;
}

// part / whole x 100 with two decimals, rounded half away from zero; zero for a zero whole.
// Throws ValueError when the percentage is beyond Money's range.
Money percentOf(Money part, Money whole)
{
    if (whole.isZero())
        return {};
    const __int128 scaled = __int128(part.count()) * 100 * 100;
    __int128 q = scaled / whole.count();
    const __int128 r = scaled % whole.count();
    // Round half away from zero: compare twice the remainder with the divisor.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const __int128 divisor = whole.count() < 0 ? -__int128(whole.count()) : __int128(whole.count());
    if (twice >= divisor)
        q += ((scaled < 0) != (whole.count() < 0)) ? -1 : 1;
    const __int128 count = q * 100;
    if (count > std::numeric_limits<qint64>::max() || count < std::numeric_limits<qint64>::min())
        throw ValueError(QCoreApplication::translate("Holdings", "yüzde izin verilen aralığın dışında."));
    return Money::fromCount(qint64(count));
}

// price x lots for whole lots, exact: the product of the count and the lots needs no scale taken
// out, so it is good up to Money's range (a Money product would stop far inside it).
Money valueOf(Money price, Money lots)
{
    qint64 count = 0;
    if (__builtin_mul_overflow(price.count(), lots.toInt(), &count))
        throw ValueError(QCoreApplication::translate("Holdings", "fiyat x lot izin verilen aralığın dışında."));
    return Money::fromCount(count);
}

struct StoredPrice
{
    QDate date;
    Money price;
};

// Each stock's closing prices up to the day, oldest first.
std::map<QString, std::vector<StoredPrice>> pricesUpTo(Books &books, const std::set<QString> &stocks, QDate day)
{
    std::map<QString, std::vector<StoredPrice>> out;
    if (stocks.empty() || !hasPriceTable(books))
        return out;
    // Up to the last second of the day: the day after would be compared as text on SQLite, where
    // "10000-01-01" sorts before "9999-12-31".
    const auto &f = cols::fiyat;
    auto query = books.portfolio().database().prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 <= ? ORDER BY %1, %2")
                                                          .arg(sqlName(f.hisse), sqlName(f.tarih), sqlName(f.fiyat),
                                                               sqlName(schema::fiyat())));
    query->bindDateTime(0, storedate::fromDate(day, 86399));
    while (query->next()) {
        const QString stock = query->textValue(0);
        if (!stocks.contains(stock))
            continue;
        out[stock].push_back({storedate::date(query->dateTimeValue(1)), Money::fromCount(query->fixedValue(2, 4))});
    }
    return out;
}

// The last price on or before the day; null when there is none.
const StoredPrice *priceOn(const std::vector<StoredPrice> &prices, QDate day)
{
    auto it = std::upper_bound(prices.begin(), prices.end(), day, [](QDate d, const StoredPrice &p) { return d < p.date; });
    return it == prices.begin() ? nullptr : &*std::prev(it);
}

std::set<QString> stocksOf(const std::vector<OpenPurchase> &purchases)
{
    std::set<QString> out;
    for (const OpenPurchase &p : purchases)
        out.insert(p.stock);
    return out;
}

// What the holdings and their year are worked out from, read once.
struct BookRead
{
    QDate date;
    QString ownerFilter; // through lowerAsciiLetters
    LotHistory history;
    std::vector<OpenPurchase> purchases;
    std::map<QString, std::vector<StoredPrice>> prices;
};

BookRead readBook(Books &books, const QString &ownerFilter, QDate date)
{
    BookRead read{date, lowerAsciiLetters(ownerFilter), LotHistory(books), {}, {}};
    read.purchases = openPurchases(read.history, read.ownerFilter, date);
    // The year's chart also values stocks held earlier in the year and sold by the day.
    std::set<QString> stocks = stocksOf(read.purchases);
    for (const auto &[owner, stock] : read.history.heldBetween(date.addYears(-1), date))
        if (prefixMatches(owner, read.ownerFilter))
            stocks.insert(stock);
    read.prices = pricesUpTo(books, stocks, date);
    return read;
}

// The price of a stock on or before the day; null when there is none.
const StoredPrice *priceOf(const BookRead &read, const QString &stock, QDate day)
{
    const auto found = read.prices.find(stock);
    return found == read.prices.end() ? nullptr : priceOn(found->second, day);
}

Holdings holdingsFrom(const BookRead &read)
{
    Holdings out;
    out.date = read.date;
    std::map<std::pair<QString, QString>, Holding> rows;
    for (const OpenPurchase &p : read.purchases) {
        Holding &h = rows[{p.owner, p.stock}];
        h.owner = p.owner;
        h.stock = p.stock;
        try {
            h.lots += p.lots;
            h.cost += p.cost;
        } catch (const ValueError &e) {
            refuseRow(p.owner, p.stock, e);
        }
        h.purchaseIds.push_back(p.id);
        h.purchaseLots.push_back(p.lots);
        h.purchasePrices.push_back(p.price);
    }

    HoldingsTotals &t = out.totals;
    for (auto &[key, h] : rows) {
        try {
            // cost / lots for whole lots, as a Money division gives it, without its scaled dividend.
            h.averageCost = Money::fromCount(h.cost.count() / h.lots.toInt());
            t.cost += h.cost;
            const StoredPrice *price = priceOf(read, h.stock, read.date);
            if (!price) {
                ++t.withoutPrice;
            } else {
                h.price = price->price;
                h.priceDate = price->date;
                h.stale = price->date.daysTo(read.date) > stalePriceDays;
                h.value = valueOf(price->price, h.lots);
                h.result = h.value - h.cost;
                h.resultPercent = percentOf(h.result, h.cost);
                t.pricedCost += h.cost;
                t.value += h.value;
                if (h.stale)
                    ++t.stale;
            }
        } catch (const ValueError &e) {
            refuseRow(h.owner, h.stock, e);
        }
        out.rows.push_back(std::move(h));
    }
    try {
        t.result = t.value - t.pricedCost;
        t.resultPercent = percentOf(t.result, t.pricedCost);
    } catch (const ValueError &e) {
        throw ValueError(QCoreApplication::translate("Holdings", "Toplamlar hesaplanamadı: %1").arg(e.message()));
    }
    for (Holding &h : out.rows)
        if (h.price)
            h.sharePercent = percentOf(h.value, t.value);
    return out;
}

// Each day values what was held at its end (as the holdings of that day count it), summed per
// stock.
std::vector<HoldingsValuePoint> yearFrom(const BookRead &read)
{
    const QDate start = read.date.addYears(-1);
    std::set<QDate> days;
    for (const auto &[stock, list] : read.prices)
        for (const StoredPrice &p : list)
            if (p.date >= start)
                days.insert(p.date);

    const std::vector<QDate> ordered(days.begin(), days.end());
    std::vector<std::map<QString, LotHistory::StockHeld>> held;
    try {
        held = read.history.heldPerStock(ordered, [&](const QString &owner) { return prefixMatches(owner, read.ownerFilter); });
    } catch (const ValueError &e) {
        throw ValueError(QCoreApplication::translate("Holdings", "Yıl içindeki değerler hesaplanamadı: %1").arg(e.message()));
    }
    std::vector<HoldingsValuePoint> out;
    for (size_t d = 0; d < ordered.size(); ++d) {
        const QDate day = ordered[d];
        HoldingsValuePoint point{day, {}, {}};
        for (const auto &[stock, h] : held[d]) {
            if (const StoredPrice *price = priceOf(read, stock, day)) {
                try {
                    point.value += valueOf(price->price, h.lots);
                    point.cost += h.cost;
                } catch (const ValueError &e) {
                    throw ValueError(QCoreApplication::translate("Holdings", "%1 hissesinin %2 günündeki değeri hesaplanamadı: %3")
                                         .arg(stock, day.toString(Qt::ISODate), e.message()));
                }
            }
        }
        out.push_back(point);
    }
    return out;
}

} // namespace

Holdings holdingsOn(Books &books, const QString &ownerFilter, QDate date)
{
    return holdingsFrom(readBook(books, ownerFilter, date));
}

std::vector<HoldingsValuePoint> holdingsValueOverYear(Books &books, const QString &ownerFilter, QDate date)
{
    return yearFrom(readBook(books, ownerFilter, date));
}

std::vector<StockShare> sharesByStock(const Holdings &holdings)
{
    std::map<QString, StockShare> byStock;
    for (const Holding &row : holdings.rows) {
        if (!row.price)
            continue;
        StockShare &share = byStock[row.stock];
        share.stock = row.stock;
        // Both stay within the total value and 100 %, which were worked out already.
        share.value += row.value;
        share.percent += row.sharePercent;
    }
    std::vector<StockShare> out;
    out.reserve(byStock.size());
    for (auto &[stock, share] : byStock)
        out.push_back(std::move(share));
    std::stable_sort(out.begin(), out.end(), [](const StockShare &a, const StockShare &b) { return a.value > b.value; });
    return out;
}

HoldingsOverview holdingsOverview(Books &books, const QString &ownerFilter, QDate date)
{
    const BookRead read = readBook(books, ownerFilter, date);
    return {holdingsFrom(read), yearFrom(read)};
}

/*
 * Rebuilds what each purchase held on a past day: it starts from the stored rows, which show
 * today's state, and undoes the sales and capital events dated later. The constructor reads
 * purchases, sales and capital-event effects once. It turns each sale or event into a Step, sorts
 * the steps newest first, and gives each purchase the indexes of its own steps in that order.
 * heldOn and heldBetween walk one purchase's steps at a time. heldPerStock walks all steps once
 * backwards across many days, keeping running per-stock totals.
 */
#include "books/lothistory.h"

#include "books/amounts.h"
#include "books/books.h"
#include "books/events.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"

#include <algorithm>
#include <unordered_map>

LotHistory::LotHistory(Books &books)
{
    Database &db = books.portfolio().database();
    const auto &a = cols::alis;
    // Purchases without a date come first, then by date and id; heldPerStock relies on this order
    // when it drops the newest purchases a day at a time.
    auto purchases = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 ORDER BY %4 IS NOT NULL, %4, %1")
                                    .arg(sqlName(a.id), sqlName(a.hisse_sahibi), sqlName(a.hisse_adi), sqlName(a.a_tar),
                                         sqlName(a.a_deger_fiyat), sqlName(a.a_lot_adet), sqlName(a.a_komisyon), sqlName(a.a_satis),
                                         sqlName(schema::aIslem())));
    std::unordered_map<qint64, size_t> byId;
    while (purchases->next()) {
        Stored s;
        HeldPurchase &p = s.now;
        p.id = purchases->intValue(0);
        p.owner = purchases->textValue(1);
        p.stock = purchases->textValue(2);
        if (!purchases->isNull(3))
            p.date = storedate::date(purchases->dateTimeValue(3));
        p.price = purchases->isNull(4) ? Money() : Money::fromCount(purchases->fixedValue(4, 4));
        const bool sold = !purchases->isNull(7) && purchases->flagValue(7);
        // A purchase marked sold holds no lots today; its earlier lots come back only as its sales
        // are undone.
        p.lots = sold || purchases->isNull(5) ? Money() : Money::fromInt(purchases->fixedValue(5, 0));
        p.rate = purchases->isNull(6) ? 0.0 : purchases->realValue(6);
        // byId maps the stored id to the position in m_purchases, which is what each Step records.
        byId.emplace(p.id, m_purchases.size());
        m_purchases.push_back(std::move(s));
    }

    struct Dated
    {
        Step step;
        qint64 id;
    };
    std::vector<Dated> dated;
    const auto &s = cols::satis;
    auto sales = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %2 IS NOT NULL")
                                .arg(sqlName(s.a_id), sqlName(s.s_tar), sqlName(s.s_lot_adet), sqlName(s.id), sqlName(schema::sIslem())));
    while (sales->next()) {
        // A sale without a purchase id looks up -1; one naming no read purchase is skipped.
        const auto found = byId.find(sales->isNull(0) ? -1 : sales->intValue(0));
        if (found == byId.end())
            continue;
        // A sale's step carries the lots it took; undoing it adds them back to the purchase.
        Step step{storedate::date(sales->dateTimeValue(1)), false,
                  sales->isNull(2) ? Money() : Money::fromInt(sales->fixedValue(2, 0)), {}, qint64(found->second)};
        dated.push_back({step, sales->intValue(3)});
    }
    if (hasCapitalEventTables(books)) {
        const auto &e = cols::sermayeAlis;
        const auto &v = cols::sermaye;
        auto effects = db.prepare(QStringLiteral("SELECT e.%1, v.%2, e.%3, e.%4, v.%5 FROM %6 e JOIN %7 v ON v.%5 = e.%8")
                                      .arg(sqlName(e.a_id), sqlName(v.tarih), sqlName(e.lot_once), sqlName(e.fiyat_once), sqlName(v.id),
                                           sqlName(schema::sermayeAlis()), sqlName(schema::sermaye()), sqlName(e.sermaye_id)));
        while (effects->next()) {
            const auto found = byId.find(effects->intValue(0));
            // Effects without an event date are skipped, since they cannot be placed before or
            // after any day.
            if (found == byId.end() || effects->isNull(1))
                continue;
            // An event's step carries the lots and price from before the event; undoing puts them
            // back in place rather than adding.
            Step step{storedate::date(effects->dateTimeValue(1)), true, Money::fromInt(effects->fixedValue(2, 0)),
                      Money::fromCount(effects->fixedValue(3, 4)), qint64(found->second)};
            dated.push_back({step, effects->intValue(4)});
        }
    }
    // Newest first: by day, a day's events after its sales, then by booking.
    std::sort(dated.begin(), dated.end(), [](const Dated &x, const Dated &y) {
        if (x.step.date != y.step.date)
            return x.step.date > y.step.date;
        // Of a sale and an event on one day the event comes first, so walking newest first undoes
        // the event before that day's sales.
        if (x.step.event != y.step.event)
            return x.step.event;
        // Equal days and kinds are ordered by the booking's own id, larger first.
        return x.id > y.id;
    });
    m_steps.reserve(dated.size());
    for (size_t i = 0; i < dated.size(); ++i) {
        m_steps.push_back(dated[i].step);
        // Because i runs over the sorted list, each purchase's step indexes are also newest first.
        m_purchases[size_t(dated[i].step.purchase)].steps.push_back(i);
    }
}

std::vector<HeldPurchase> LotHistory::heldOn(QDate day, const QString &stock) const
{
    std::vector<HeldPurchase> out;
    for (const Stored &s : m_purchases) {
        // A purchase bought after the day is left out; one without a date always counts.
        if (s.now.date.isValid() && s.now.date > day)
            continue;
        // The default null stock keeps every stock.
        if (!stock.isNull() && s.now.stock != stock)
            continue;
        HeldPurchase p = s.now;
        for (const size_t i : s.steps) {
            const Step &step = m_steps[i];
            // Steps are newest first, so the first one on or before the day ends the walk. For
            // example, 40 lots today and a sale of 60 after the day give 100 held then.
            if (step.date <= day)
                break;
            if (step.event) {
                p.lots = step.lots;
                p.price = step.price;
            } else {
                p.lots += step.lots;
            }
        }
        // Purchases with nothing left at the day's end are dropped.
        if (p.lots > Money())
            out.push_back(std::move(p));
    }
    return out;
}

std::vector<std::pair<QString, QString>> LotHistory::heldBetween(QDate from, QDate to) const
{
    std::vector<std::pair<QString, QString>> out;
    for (const Stored &s : m_purchases) {
        if (s.now.date.isValid() && s.now.date > to)
            continue;
        // The purchase's newest step shows whether anything happened to it on or after from; if so
        // it held lots in the range even when it holds none now.
        const bool later = !s.steps.empty() && m_steps[s.steps.front()].date >= from;
        if (s.now.lots > Money() || later)
            out.emplace_back(s.now.owner, s.now.stock);
    }
    return out;
}

std::vector<std::map<QString, LotHistory::StockHeld>> LotHistory::heldPerStock(const std::vector<QDate> &days,
                                                                               const std::function<bool(const QString &)> &ownerMatches) const
{
    std::vector<std::map<QString, StockHeld>> out(days.size());
    if (days.empty())
        return out;
    struct State
    {
        Money lots;
        Money price;
        bool counted = false;
    };
    // Each purchase's lots and price start as stored today and are walked back; counted marks the
    // purchases that enter the totals.
    std::vector<State> state(m_purchases.size());
    for (size_t i = 0; i < m_purchases.size(); ++i)
        state[i] = {m_purchases[i].now.lots, m_purchases[i].now.price, false};
    std::map<QString, StockHeld> held;
    // move adds (sign 1) or takes away (sign -1) a counted purchase's lots and its cost with
    // commission. This lets the totals be updated around a change to that purchase's state.
    const auto move = [&](size_t i, int sign) {
        const State &s = state[i];
        if (!s.counted || s.lots <= Money())
            return;
        StockHeld &h = held[m_purchases[i].now.stock];
        const Money cost = purchaseAmounts(s.price, s.lots, m_purchases[i].now.rate).withCommission;
        h.lots += sign > 0 ? s.lots : -s.lots;
        h.cost += sign > 0 ? cost : -cost;
    };
    const auto undo = [&](const Step &step) {
        State &s = state[size_t(step.purchase)];
        if (step.event) {
            s.lots = step.lots;
            s.price = step.price;
        } else {
            s.lots += step.lots;
        }
    };

    // The end of the last day, then back a day at a time: the steps after the day undone, the
    // purchases bought after it left out (they come oldest first, those without a date first).
    size_t step = 0;
    // The steps after the last day are undone before anything is counted, so every purchase stands
    // as at that day's end.
    for (; step < m_steps.size() && m_steps[step].date > days.back(); ++step)
        undo(m_steps[step]);
    for (size_t i = 0; i < m_purchases.size(); ++i) {
        const HeldPurchase &p = m_purchases[i].now;
        // Counted once here: bought by the last day (or undated) and owned by an accepted owner.
        state[i].counted = (!p.date.isValid() || p.date <= days.back()) && ownerMatches(p.owner);
        move(i, 1);
    }
    size_t newest = m_purchases.size();
    // Days go from last to first; step only moves forward, so over all days each step is undone
    // once.
    for (size_t d = days.size(); d-- > 0;) {
        const QDate day = days[d];
        for (; step < m_steps.size() && m_steps[step].date > day; ++step) {
            const size_t i = size_t(m_steps[step].purchase);
            // The purchase is taken out of its stock's totals, its state undone, then added back
            // with the earlier lots and price.
            move(i, -1);
            undo(m_steps[step]);
            move(i, 1);
        }
        // Dated purchases sit at the end in date order, so those bought after the day are dropped
        // from the back. This stops at the first one bought on or before the day or without a
        // date.
        for (; newest > 0; --newest) {
            const size_t i = newest - 1;
            const QDate bought = m_purchases[i].now.date;
            if (!bought.isValid() || bought <= day)
                break;
            move(i, -1);
            state[i].counted = false;
        }
        // Only stocks with lots are copied; held keeps zero entries, since an earlier day may
        // restore lots to them.
        for (const auto &[stock, h] : held)
            if (h.lots > Money())
                out[d].emplace(stock, h);
    }
    return out;
}

/*
 * Builds one year's summary. Sales are read straight from the sale table within the year's dates
 * and run through the same amount and analysis rules as an all-trades analysis. Dividends and
 * bonus or split events from capitalEvents are then folded in. Figures gather in a map keyed by
 * owner and stock, so rows come out sorted by owner, then stock. The per-owner figures and the
 * grand total are summed from that map at the end. Lot events are collected per event and owner,
 * in the order capitalEvents yields the events.
 */
#include "books/summary.h"

#include "books/amounts.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/sqlnames.h"
#include "store/columns.h"
#include "store/database.h"

#include <map>

// Adds every figure field by field, the sale count included; used to roll stock rows up into owner
// rows and into the grand total.
SummaryFigures &SummaryFigures::operator+=(const SummaryFigures &o)
{
    sales += o.sales;
    lotsSold += o.lotsSold;
    saleAmount += o.saleAmount;
    cost += o.cost;
    result += o.result;
    saleTax += o.saleTax;
    saleNet += o.saleNet;
    dividendGross += o.dividendGross;
    dividendTax += o.dividendTax;
    dividendNet += o.dividendNet;
    return *this;
}

YearSummary yearSummary(Books &books, int year, const QString &ownerFilter)
{
    YearSummary out;
    out.year = year;
    // The filter is lowered once here; each stored owner is then checked against it by
    // prefixMatches.
    const QString filter = lowerAsciiLetters(ownerFilter);
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    // std::map keeps its keys ordered, so the rows vector built at the end is already by owner,
    // then stock, with no separate sort.
    std::map<std::pair<QString, QString>, SummaryFigures> rows;

    // The sales, each through the analysis's own rule: its amount with commission as the sale
    // cursor calculates it, against the purchase cost it stores, at its rate.
    Database &db = books.portfolio().database();
    const auto &s = cols::satis;
    // Both uses of %9 are filled with the sale date column, so the two bounds compare the same
    // column.
    auto sales = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 >= ? AND %9 < ?")
                                .arg(sqlName(s.hisse_sahibi), sqlName(s.hisse_adi), sqlName(s.s_deger_fiyat), sqlName(s.s_lot_adet),
                                     sqlName(s.s_komisyon), sqlName(s.a_komsuz_tutar), sqlName(s.stopaj), sqlName(schema::sIslem()),
                                     sqlName(s.s_tar)));
    // A half-open range from the start of 1 January to the start of the next 1 January, so a sale
    // at any time on 31 December still counts; a null sale date fails both comparisons and belongs
    // to no year.
    sales->bindDateTime(0, storedate::fromDate(first));
    sales->bindDateTime(1, storedate::fromDate(last.addDays(1)));
    while (sales->next()) {
        const QString owner = sales->textValue(0);
        if (!prefixMatches(owner, filter))
            continue;
        // Each null column reads as zero; price and cost are read as fixed values with four
        // decimals, the lot count as a whole number.
        const Money price = sales->isNull(2) ? Money() : Money::fromCount(sales->fixedValue(2, 4));
        const Money lots = sales->isNull(3) ? Money() : Money::fromInt(sales->fixedValue(3, 0));
        const double rate = sales->isNull(4) ? 0.0 : sales->realValue(4);
        const Money cost = sales->isNull(5) ? Money() : Money::fromCount(sales->fixedValue(5, 4));
        const double stopaj = sales->isNull(6) ? 0.0 : sales->realValue(6);
        // The sale amount is taken with commission as saleAmounts computes it from price, lots and
        // rate; the result is that amount minus the stored cost.
        const Money amount = saleAmounts(price, lots, rate).withCommission;
        // Analysed with AnalysisKind::All, so tax and net come from the same rule an all-trades
        // analysis row would use for this sale.
        const std::optional<AnalysedSale> analysed = analyseSale(AnalysisKind::All, amount, cost, stopaj);
        SummaryFigures &f = rows[{owner, sales->textValue(1)}];
        ++f.sales;
        f.lotsSold += lots;
        f.saleAmount += amount;
        f.cost += cost;
        f.result += amount - cost;
        f.saleTax += analysed->tax;
        f.saleNet += analysed->net;
    }

    // Events are matched to the year by day, with both ends inclusive.
    for (const CapitalEvent &e : capitalEvents(books)) {
        if (e.date < first || e.date > last)
            continue;
        // Dividends add to the same owner-and-stock rows as sales, so a stock that only paid
        // dividends still gets a row.
        if (e.kind == CapitalEventKind::Dividend) {
            for (const OwnerDividend &d : e.owners) {
                if (!prefixMatches(d.owner, filter))
                    continue;
                SummaryFigures &f = rows[{d.owner, e.stock}];
                f.dividendGross += d.gross;
                f.dividendTax += d.tax;
                f.dividendNet += d.net;
            }
            continue;
        }
        // For a bonus or split, one owner's purchase changes are summed into a single lot event;
        // owners the filter rejects get none, and within one event the owners come out in key
        // order.
        std::map<QString, SummaryLotEvent> byOwner;
        for (const PurchaseChange &c : e.purchases) {
            if (!prefixMatches(c.owner, filter))
                continue;
            SummaryLotEvent &l = byOwner[c.owner];
            l.lotsBefore += c.lotsBefore;
            l.lotsAfter += c.lotsAfter;
            l.fraction += c.fraction;
        }
        for (auto &[owner, l] : byOwner) {
            l.id = e.id;
            l.date = e.date;
            l.owner = owner;
            l.stock = e.stock;
            l.kind = e.kind;
            l.terms = capitalEventTerms(e);
            l.percent = e.percent;
            l.newLots = e.newLots;
            l.oldLots = e.oldLots;
            out.lotEvents.push_back(std::move(l));
        }
    }

    std::map<QString, SummaryFigures> owners;
    // Each stock row is added once to its owner's figures and once to the grand total.
    for (auto &[key, f] : rows) {
        owners[key.first] += f;
        out.total += f;
        out.rows.push_back({key.first, key.second, f});
    }
    for (auto &[owner, f] : owners)
        out.owners.push_back({owner, f});
    return out;
}

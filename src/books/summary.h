#pragma once

#include "books/events.h"
#include "values/money.h"

#include <QDate>
#include <QString>
#include <vector>

class Books;

// The year's summary: per owner and stock, the sales of the year as the analyses take them (the
// same figures as an all-trades analysis over the year), the dividends of the year, and the bonus
// issues and splits of the year; totals per owner and for all.

struct SummaryFigures
{
    int sales = 0;
    Money lotsSold;
    Money saleAmount;    // the sales' amounts net of commission (s_komlu_tutar)
    Money cost;          // the purchase cost of the lots sold (a_komsuz_tutar)
    Money result;        // saleAmount - cost
    Money saleTax;       // withholding tax on the sales, as the analysis row has it
    Money saleNet;       // the analysis row's net
    Money dividendGross;
    Money dividendTax;
    Money dividendNet;

    SummaryFigures &operator+=(const SummaryFigures &other);
};

struct SummaryRow
{
    QString owner;
    QString stock;
    SummaryFigures figures;
};

struct SummaryOwner
{
    QString owner;
    SummaryFigures figures;
};

// A bonus issue or split of the year, as it fell on one owner's purchases.
struct SummaryLotEvent
{
    qint64 id = 0;
    QDate date;
    QString owner;
    QString stock;
    CapitalEventKind kind = CapitalEventKind::Bonus;
    QString terms; // as capitalEventTerms gives them
    Money percent;                   // bonus
    qint64 newLots = 0, oldLots = 0; // split
    Money lotsBefore;
    Money lotsAfter;
    Money fraction;
};

struct YearSummary
{
    int year = 0;
    std::vector<SummaryRow> rows;     // by owner, then stock
    std::vector<SummaryOwner> owners; // by owner
    SummaryFigures total;
    std::vector<SummaryLotEvent> lotEvents; // by day, then owner
};

// The summary of the year for the owners the filter matches (a prefix, as the analyses' owner
// filter; empty for everyone). Reads the database as stored; works without the capital event
// tables. Sales without a sale date belong to no year.
YearSummary yearSummary(Books &books, int year, const QString &ownerFilter = {});

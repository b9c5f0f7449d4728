#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Books;

// What the user holds and what it is worth: the unsold purchases summed per owner and stock, valued
// at the closing price on or before a day.

// A price older than this many days before the valuation day is marked as stale.
constexpr int stalePriceDays = 7;

struct Holding
{
    QString owner;
    QString stock;
    Money lots;        // open lots: the lots left in the unsold purchases
    Money cost;        // what those lots cost, commission included (as the purchase amounts)
    Money averageCost; // cost / lots
    std::optional<Money> price; // the closing price on or before the day; none when no price is stored
    QDate priceDate;
    bool stale = false;          // the price is more than stalePriceDays older than the day
    Money value;                 // price x lots (zero without a price)
    Money result;                // value - cost (zero without a price)
    Money resultPercent;         // result / cost x 100 (zero without a price or cost)
    Money sharePercent;          // value / the total value x 100 (zero without a price)
    std::vector<qint64> purchaseIds; // the purchases the row sums, oldest first
    std::vector<Money> purchaseLots;   // their lots on the day, beside the ids
    std::vector<Money> purchasePrices; // their prices per lot on the day
};

struct HoldingsTotals
{
    Money cost;           // every row's cost
    Money pricedCost;     // the cost of the rows with a price
    Money value;          // the value of the rows with a price
    Money result;         // value - pricedCost
    Money resultPercent;  // result / pricedCost x 100
    int withoutPrice = 0; // rows left out of value, result and share
    int stale = 0;        // rows whose price is stale
};

struct Holdings
{
    QDate date;
    std::vector<Holding> rows; // by owner, then stock
    HoldingsTotals totals;
};

// The holdings of the owners the filter matches (a prefix, A-Z compared without case, as the
// analyses' owner filter; empty for everyone), counting the unsold purchases bought on or before
// the day, valued at each stock's closing price on or before the day. Reads the database as
// stored; works on a database without the price table (every row then without a price).
// Amounts are exact (Money); an amount out of Money's range throws ValueError.
Holdings holdingsOn(Books &books, const QString &ownerFilter, QDate date);

// The value of the same holdings on each day of the year up to the day that has a stored price
// of a held stock: the lots bought by then at the price on or before that day, beside what they
// cost. As in the totals, a stock without a price by then is left out of both, so the last point
// is the totals' value and priced cost. Oldest first.
struct HoldingsValuePoint
{
    QDate date;
    Money value;
    Money cost;
};
std::vector<HoldingsValuePoint> holdingsValueOverYear(Books &books, const QString &ownerFilter, QDate date);

// One slice of the shares chart: a stock, whoever holds it, its value and its share of the value
// as the rows' share column adds it up.
struct StockShare
{
    QString stock;
    Money value;
    Money percent;
};
// The stocks with a price, largest value first (by code among equal values).
std::vector<StockShare> sharesByStock(const Holdings &holdings);

// Both at once, from one reading of the purchases and prices (what the overview window shows).
struct HoldingsOverview
{
    Holdings holdings;
    std::vector<HoldingsValuePoint> year;
};
HoldingsOverview holdingsOverview(Books &books, const QString &ownerFilter, QDate date);

#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class Books;

// What each purchase held at the end of a past day. The purchase rows hold what is left today (a
// partly sold purchase its remaining lots, a wholly sold one is marked sold), and a bonus issue or
// split has changed the lots and price of the purchases it found. Walking back from today, a sale
// dated after the day gives its lots back to the purchase it names, and a bonus issue or split
// dated after the day puts the purchase's lots and price back as they were before it. Sales of a
// day count before that day's events (an event is booked at the end of its day, and no sale may be
// booked on or before a bonus issue's or split's day afterwards).
struct HeldPurchase
{
    qint64 id = 0;
    QString owner;
    QString stock;
    QDate date; // null when the purchase has no date: it counts as held on every day
    Money lots;
    Money price;
    double rate = 0;
};

class LotHistory
{
public:
    // Reads every purchase, the sales and, where the database has them, the capital events once.
    explicit LotHistory(Books &books);

    // The purchases bought on or before the day that held lots at its end, with those lots and
    // the price per lot of that day; oldest first (those without a date before all). The lots of
    // a stock given, only that stock's.
    std::vector<HeldPurchase> heldOn(QDate day, const QString &stock = {}) const;

    // The lots and the cost with commission held per stock at the end of each of the days (given
    // in ascending order), counting the purchases of the owners the predicate accepts, as heldOn
    // counts them; worked out in one walk back from the last day.
    struct StockHeld
    {
        Money lots;
        Money cost;
    };
    std::vector<std::map<QString, StockHeld>> heldPerStock(const std::vector<QDate> &days,
                                                           const std::function<bool(const QString &owner)> &ownerMatches) const;

    // The owner and stock of every purchase that held lots on some day from..to: bought by the
    // end, and still holding lots or sold (or changed) on or after the start.
    std::vector<std::pair<QString, QString>> heldBetween(QDate from, QDate to) const;

private:
    struct Step
    {
        QDate date;
        bool event;
        Money lots;      // sale: the lots it took; event: the lots before it
        Money price;     // event: the price before it
        qint64 purchase; // index into m_purchases
    };
    struct Stored
    {
        HeldPurchase now; // as stored today (a sold purchase holds nothing)
        std::vector<size_t> steps; // into m_steps, newest first
    };
    std::vector<Stored> m_purchases;
    std::vector<Step> m_steps;
};

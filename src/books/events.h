#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Books;

// Capital events of a stock on a day, in the `sermaye` tables beside the books:
// - a bonus issue (bedelsiz) of P %: every purchase of the stock still holding lots that day gets
//   P lots more for every 100 it holds;
// - a split N:M: N lots for every M (a merge when N < M);
// - a cash dividend: an amount per lot held that day, less the tax withheld at a rate (by default
//   the one kept in the capital events' definition), the net going to the account balance.
// A bonus issue or split keeps each purchase's cost, with and without commission, what it was to
// the kuruş: the new lot price is the cost over the new lots, and where no price of four decimals
// holds the cost to half a kuruş, the purchase is split into two rows whose prices differ by the
// last decimal, so that the cost holds exactly. Only whole lots are given; what cannot be whole is
// told per purchase and in total. Every event is one transaction, and undoing it puts back exactly
// what it changed.

enum class CapitalEventKind { Bonus, Split, Dividend };

struct BonusIssue
{
    QString stock;
    QDate date;
    Money percent;
};

struct StockSplit
{
    QString stock;
    QDate date;
    qint64 newLots = 0; // N
    qint64 oldLots = 0; // M
};

struct CashDividend
{
    QString stock;
    QDate date;
    Money perLot;
    std::optional<Money> withholding; // percent; none: the definition's default
};

// What a bonus issue or split does (or did) to one purchase.
struct PurchaseChange
{
    qint64 purchaseId = 0; // for a row the event adds, its id once stored (0 in a preview)
    QString owner;
    QDate bought;
    Money lotsBefore;
    Money priceBefore;
    Money lotsAfter;
    Money priceAfter;
    Money fraction; // lots that could not be whole and are not given
    bool added = false; // a second row of the purchase, at a price one ten-thousandth higher
    qint64 splitFrom = 0; // the purchase an added row comes from
};

// A dividend's share of one owner.
struct OwnerDividend
{
    QString owner;
    Money lots;
    Money gross;
    Money tax;
    Money net;
};

struct CapitalEvent
{
    qint64 id = 0; // 0 in a preview
    CapitalEventKind kind = CapitalEventKind::Bonus;
    QString stock;
    QDate date;
    Money percent;              // bonus
    qint64 newLots = 0, oldLots = 0; // split
    Money perLot, withholding;  // dividend
    Money lotsBefore, lotsAfter, fraction;
    std::vector<PurchaseChange> purchases;
    Money gross, tax, net;
    std::vector<OwnerDividend> owners;
};

// Whether the database holds the capital event tables. A database made before them has none and
// works as before; they are added only when the user agrees (addCapitalEventTables).
bool hasCapitalEventTables(Books &books);
// Adds the tables in a transaction of its own; the six tables of the books are not touched.
void addCapitalEventTables(Books &books);

// The dividend withholding percentage kept as the default; none until one is given.
std::optional<Money> defaultDividendWithholding(Books &books);
// Refuses (ValueError) a percentage below 0 or above 100.
void setDefaultDividendWithholding(Books &books, Money percent);
// The same check alone.
void checkDividendWithholding(Money percent);

// What the event would change, checked as recording checks it; throws ValueError naming what is
// wrong (and changes nothing either way). today: the last day an event may have.
CapitalEvent previewBonus(Books &books, const BonusIssue &event, QDate today = QDate::currentDate());
CapitalEvent previewSplit(Books &books, const StockSplit &event, QDate today = QDate::currentDate());
CapitalEvent previewDividend(Books &books, const CashDividend &event, QDate today = QDate::currentDate());

// Records the event in one transaction: the purchases, the stock list's lots, the balance and the
// event's own rows. Throws ValueError as the preview does, storing nothing.
CapitalEvent recordBonus(Books &books, const BonusIssue &event, QDate today = QDate::currentDate());
CapitalEvent recordSplit(Books &books, const StockSplit &event, QDate today = QDate::currentDate());
CapitalEvent recordDividend(Books &books, const CashDividend &event, QDate today = QDate::currentDate());

// The stored events, oldest first; only the stock's when one is given. Empty without the tables.
std::vector<CapitalEvent> capitalEvents(Books &books, const QString &stock = {});

// Why the event cannot be undone (a later sale of its stock or a later event of it, a purchase
// changed since), or nothing when it can. Throws ValueError when there is no such event.
std::optional<QString> undoRefusal(Books &books, qint64 id);
// Puts back what the event changed and removes it, in one transaction; throws ValueError with the
// refusal when it cannot.
void undoCapitalEvent(Books &books, qint64 id);

// Refuses (ValueError) a sale of the stock on or before the day of a bonus issue or split of it:
// the purchases hold the lots after that event, so an earlier sale would take them in the wrong
// units. Nothing to refuse without the tables.
void refuseSaleBeforeCapitalEvent(Books &books, const QString &stock, QDate saleDay);
// Refuses (ValueError) a purchase of the stock dated on or before the day of a bonus issue or
// split of it: the event multiplied the purchases held that day, and a purchase added later would
// stay in the old units.
void refusePurchaseBeforeCapitalEvent(Books &books, const QString &stock, QDate purchaseDay);

// The codes of the stock list, in order (what the events window offers).
QStringList stockCodes(Books &books);

// The event's kind and ratio or amount as the user reads them ("Bedelsiz %100", "Bölünme 1:10",
// "Temettü 1,25 TL/lot, stopaj %10").
QString capitalEventKindName(CapitalEventKind kind);
QString capitalEventTerms(const CapitalEvent &event);

// A percentage, a ratio N:M or an amount typed by the user, in the regional forms or with a point
// as the decimal separator. Throw ValueError naming the text.
Money parseEventAmount(const QString &text, const QString &what);
std::pair<qint64, qint64> parseSplitRatio(const QString &text);

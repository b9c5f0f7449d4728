#pragma once

#include "values/money.h"

#include <QString>

class Books;
class Field;
class TableCursor;
struct Column;

// What purchases and sales move besides their own rows: the stocks' lots and prices, the account
// balance, the fixed withholding-tax rate, and the commission rate a row takes from its kind.

// That the stock list holds no such code, and where to add it.
QString notInStockListMessage(const QString &code);

// The stock cursor on the row of the given code (the first of equal codes, as the lookup list
// chooses). Throws ValueError: emptyCodeMessage when there is no code, else one naming the code.
void moveToStock(TableCursor &hisse, const QString &code, const QString &emptyCodeMessage);

// Adds lots (taking them away when negative) to the stock's held lots and, when a price column
// is given, sets that price of the stock. Throws as moveToStock.
void moveStockLots(TableCursor &hisse, const QString &code, Money lots, const QString &emptyCodeMessage,
                   const Column *priceColumn = nullptr, Money price = {});

// The account balance on the definitions row.
Money balance(Books &books);
// Moves the account balance by the given amount.
void moveBalance(Books &books, Money by);

// The fixed withholding-tax rate.
Money fixedRate(Books &books);
// A rate box's text as a rate: ValueError for an empty text or one that is not a number.
Money parseFixedRate(const QString &rateText);
// Stores the rate as the fixed rate (inside the caller's transaction).
void writeFixedRate(Books &books, Money rate);
// Whether a rate text differs from the fixed rate's text (the text every rate box shows for it).
bool rateDiffersFromFixed(Books &books, const QString &rateText);

// Copies the commission rate of the kind a row names into its rate column, when the commission
// cursor stands on that kind; returns false (changing nothing) when it does not (no kind named,
// or one the list no longer holds). The row is put into editing when it is not yet.
// An inspected row that already has the rate is left as it is: passing through the list is no
// change.
bool copyCommissionRate(Books &books, TableCursor &row, const QString &kind, const Column &rateColumn);

// The purchase cursor on the purchase with that id, whatever its filter: when the filter hides
// the purchase it is switched off. Returns false when there is no such purchase.
bool moveToPurchase(TableCursor &alis, qint64 id);

// A value written into a row only where the column does not already read as it: an empty column
// that reads as zero or as empty text stays empty.
void setTextIfChanged(const Field &field, const QString &value);
void setMoneyIfChanged(const Field &field, Money value);
void setRateIfChanged(const Field &field, double value);

#pragma once

#include "books/amounts.h"
#include "values/money.h"

#include <QDate>
#include <QString>
#include <optional>

class Books;

// The purchase rules: the entry form's "Kaydet" and the ledger's "Ekle", "Sil" and totals.

// What the entry form captures when it is shown on a purchase row: the amount already charged to
// the balance and the stock lots already booked, so that a re-save moves both by the difference.
struct PurchaseAtShow
{
    Money amountWithCommission;
    Money lots;
    QString stock;
    bool stored = false; // the row was stored before (inspect), not just appended
};
PurchaseAtShow capturePurchaseAtShow(Books &books);

// Activation of the purchase ledger: filter on unsold purchases, totals of the two amounts.
// Leaves the cursor on the last row.
Amounts renewPurchaseFilterAndTotals(Books &books);

// "Ekle": a new purchase row for the default owner, dated today, not sold.
void appendPurchase(Books &books, QDate today);

// "Kaydet": stores the purchase and brings the stock row and the balance up to date, all in one
// transaction. Refuses a purchase without a known stock before writing anything. On any failure
// nothing is written and every cursor is as before (the row still being inserted or edited).
void savePurchase(Books &books, const PurchaseAtShow &atShow);

// "Sil": gives the current purchase's amount back to the balance and deletes it, in one
// transaction.
void deletePurchase(Books &books);

// The entry form's balance panel: the whole lots the balance buys at the price (nullopt when the
// balance or the price is not above zero: the label keeps its text), and what the balance would
// be after this purchase.
std::optional<qint64> lotsBalanceBuys(Money balance, Money price);
Money balanceAfterPurchase(Books &books);

// The entry form's commission kind list closed or a key came up on it: the purchase takes the
// rate of the kind it names.
void copyPurchaseCommissionRate(Books &books);

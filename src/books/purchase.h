#pragma once

#include "books/amounts.h"
#include "values/money.h"

#include <QDate>
#include <QString>
#include <optional>

class Books;
class TableCursor;

// The purchase rules: the entry form's "Kaydet" and the ledger's "Ekle", "Sil" and totals. Each
// rule takes a purchase as values (Purchase) and names the stored row by its id; the forms bound
// to the purchase cursor (savePurchase, deletePurchase without an id) read the row the cursor
// holds and call them.

// A purchase as values: what a row of a_islem holds besides its id and its calculated amounts.
struct Purchase
{
    QString owner;             // hisse_sahibi
    QString stock;             // hisse_adi: a code of the stock list
    QDate date;                // a_tar
    Money price;               // a_deger_fiyat, per lot
    Money lots;                // a_lot_adet, a whole number: the lots still held
    QString commissionKind;    // a_komaciklama
    double commissionRate = 0; // a_komisyon, a fraction of the amount (0.002 is 0.2 %)
    bool sold = false;         // a_satis

    bool operator==(const Purchase &) const = default;
};

// The purchase the cursor holds: the row being inserted or edited, else the current row.
Purchase purchaseInRow(TableCursor &alis);
// The stored purchase with that id, whatever the purchase cursor's filter; nullopt when none.
std::optional<Purchase> storedPurchase(Books &books, qint64 id);

// Refuses, before anything is written, what booking the purchase would refuse: lots below zero,
// amounts outside Money's range, a stock the stock list does not hold.
void checkPurchase(Books &books, const Purchase &purchase);

// A new purchase: stores it, adds its lots to the stock and sets the stock's last purchase price,
// and takes its amount with commission off the balance, in one transaction. Returns its id. On
// any failure nothing is written and every cursor is as before.
qint64 bookPurchase(Books &books, const Purchase &purchase);

// A stored purchase changed: the stock moves by the lots it adds or takes away (from the old
// stock to the new one when the code changed) and the balance by the difference of the amounts
// with commission, in one transaction. The purchase's last price is not set again.
void changePurchase(Books &books, qint64 id, const Purchase &purchase);

// Deletes a stored purchase: gives its amount with commission back to the balance and takes the
// lots it still holds (none once sold) off its stock, in one transaction. A stock the list no
// longer holds has nothing to take them from. Throws DataError when there is no such purchase.
void deletePurchase(Books &books, qint64 id);

// What the entry form captures when it is shown on a purchase row: whether the row was stored
// before (inspect) or just appended. The stock lots and the amount it had charged are read from
// the stored row when it is saved again.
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

// "Kaydet": books the purchase the cursor is inserting (bookPurchase) or editing (changePurchase).
// Bound controls write what they hold first. On any failure nothing is written and every cursor
// is as before (the row still being inserted or edited).
void savePurchase(Books &books, const PurchaseAtShow &atShow);

// "Sil": deletes the purchase the cursor stands on (deletePurchase).
void deletePurchase(Books &books);

// The entry form's balance panel: the whole lots the balance buys at the price (nullopt when the
// balance or the price is not above zero: the label keeps its text), and what the balance would
// be after this purchase.
std::optional<qint64> lotsBalanceBuys(Money balance, Money price);
Money balanceAfterPurchase(Books &books);

// The entry form's commission kind list closed or a key came up on it: the purchase takes the
// rate of the kind it names.
void copyPurchaseCommissionRate(Books &books);

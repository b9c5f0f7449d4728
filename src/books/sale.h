#pragma once

#include "books/amounts.h"
#include "values/money.h"

#include <QDate>
#include <QString>
#include <functional>

class Books;

// The sale rules: the holding picker's "Seç", the entry form's labels, rate box and "Kaydet".

// The holding picker's "Seç": a new sale row filled from the purchase the purchase cursor stands
// on. Returns false (and appends nothing) when there is no unsold purchase.
bool startSaleFromPurchase(Books &books, QDate today);

// What the entry form captures when shown on a sale row.
struct SaleAtShow
{
    Money amountWithCommission;  // s_komlu_tutar at show
    Money lotsSold;              // stored s_lot_adet (zero for a new sale)
    QString stock;               // stored hisse_adi
    bool stored = false;
};
SaleAtShow captureSaleAtShow(Books &books);

// The tax and net labels for a sale amount against the purchase cost of the lots sold: the tax
// and the net gain through "#,###.00" when there is a gain, else "0" and the gain.
struct SaleLabels
{
    QString tax;
    QString net;
};
SaleLabels saleLabels(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj);
// The labels of the sale row as it stands.
SaleLabels saleLabels(Books &books);

// The live recomputation on every change of the price or lots text: the lots typed go into the
// row, then the purchase amounts of those lots, then the tax and net labels. Throws ValueError
// for a lots text that is not a whole number, before anything changes.
SaleLabels recomputeSale(Books &books, const QString &lotsText);

// The same while the price or the lots are typed in the entry form: the sale amount is taken
// from the price as typed, which reaches the row only when the price box is left, so the labels
// follow every key. A price text that is not (yet) an amount counts as the price the row holds.
SaleLabels recomputeSaleAsTyped(Books &books, const QString &lotsText, const QString &priceText);

// The entry form's commission kind box closed on a kind, or a key came up on it: the sale takes
// the rate of that kind.
void copySaleCommissionRate(Books &books, const QString &kind);

// Stores the rate box's text as the fixed withholding-tax rate, in a transaction of its own.
// Throws ValueError, writing nothing, for an empty text or one that is not a number.
void storeFixedRate(Books &books, const QString &rateText);

enum class SaleOutcome { Booked, NotEnoughLots };

// "Kaydet". Checks the lots and the rate text, then books sale, stock, purchase, fixed rate (when
// askNewFixedRate says so) and balance in one transaction. askNewFixedRate is asked only when the
// rate differs from the fixed rate. On any failure nothing is written and every cursor is as it
// was, the sale row still being inserted or edited.
SaleOutcome bookSale(Books &books, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate);

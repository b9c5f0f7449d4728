#pragma once

#include "books/amounts.h"
#include "values/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class Books;
class TableCursor;

// The sale rules: the holding picker's "Seç", the entry form's labels, rate box and "Kaydet",
// the ledger's "Sil". Booking takes a sale as values (Sale) and names a stored sale by its id;
// the forms bound to the sale cursor read the row the cursor holds and call them.

// The purchase a sale takes its lots from, as the sale row keeps a copy of it.
struct SoldPurchase
{
    qint64 id = 0;             // a_id
    QDateTime date;            // a_tar
    Money lotsHeld;            // a_lot_adet: the lots the purchase held when the sale began
    Money price;               // a_deger_fiyat, per lot
    QString commissionKind;    // a_komadi
    double commissionRate = 0; // a_komisyon, a fraction

    bool operator==(const SoldPurchase &) const = default;
};

// A sale as values: what a row of s_islem holds besides its id, the amounts worked out from
// these and the lots it took from its purchase (the lots sold, once saved).
struct Sale
{
    QString owner;             // hisse_sahibi
    QString stock;             // hisse_adi: a code of the stock list
    QDate date;                // s_tar
    Money price;               // s_deger_fiyat, per lot
    qint64 lots = 0;           // s_lot_adet, lots sold
    QString commissionKind;    // s_komadi
    double commissionRate = 0; // s_komisyon, a fraction
    double stopaj = 0;         // stopaj: the withholding-tax rate of this sale, in percent
    SoldPurchase purchase;

    bool operator==(const Sale &) const = default;
};

// A sale of every lot the stored purchase holds, on the day, at the fixed withholding-tax rate,
// without a price yet: what "Seç" starts from. nullopt when there is no such purchase.
std::optional<Sale> saleFromPurchase(Books &books, qint64 purchaseId, QDate day);
// The sale the cursor holds: the row being inserted or edited, else the current row.
Sale saleInRow(TableCursor &satis);

enum class SaleOutcome { Booked, NotEnoughLots };

// Whether a new sale (no id) or a change of the stored sale with that id can be booked, without
// writing anything: NotEnoughLots when it sells fewer than one lot or more than its purchase can
// give (a new sale no more than the purchase held when the sale began, nor more than it holds
// now; a stored sale what the purchase still holds plus what the sale already took). Throws
// ValueError for a purchase or stock that is not there.
SaleOutcome checkSale(Books &books, std::optional<qint64> saleId, const Sale &sale);

// A new sale: stores it, takes the lots sold off the stock and sets the stock's last sale price,
// leaves the purchase open with the rest or marks it sold, stores the new fixed rate when one is
// given, and adds the sale's amount net of commission to the balance, all in one transaction.
// Returns NotEnoughLots (writing nothing) as checkSale does. On any failure nothing is written
// and every cursor is as before.
SaleOutcome bookSale(Books &books, const Sale &sale, std::optional<Money> newFixedRate = {});
// A stored sale changed: stock, purchase and balance move by the difference.
SaleOutcome changeSale(Books &books, qint64 saleId, const Sale &sale, std::optional<Money> newFixedRate = {});

// Deletes a stored sale. Nothing else changes: the balance, the purchase and the stock stay as
// the sale left them. Throws DataError when there is no such sale.
void deleteSale(Books &books, qint64 saleId);
// The sales ledger's "Sil": deletes the sale the cursor stands on (a new row is only dropped).
// Throws DataError on an empty ledger.
void deleteSale(Books &books);

// The holding picker's "Seç": a new sale row filled from the purchase the purchase cursor stands
// on (saleFromPurchase). Returns false (and appends nothing) when there is no unsold purchase.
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
// Stores the rate as the fixed withholding-tax rate, in a transaction of its own.
void storeFixedRate(Books &books, Money rate);

// "Kaydet". Reads the lots and the rate box's texts (ValueError for texts that are not numbers),
// checks the sale (checkSale), asks askNewFixedRate when the rate differs from the fixed rate,
// then books it (bookSale or changeSale). On any failure nothing is written and every cursor is
// as it was, the sale row still being inserted or edited.
SaleOutcome bookSale(Books &books, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate);

#pragma once

#include "store/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Portfolio;
class TableCursor;

// The sale cursor's calculated amounts: s_komsuz_tutar (price x lots) and s_komlu_tutar (that
// amount less the sale commission).
void installSaleCalculation(TableCursor &satis);

struct SaleAmounts
{
    Money withoutCommission;
    Money withCommission;
};
SaleAmounts saleAmounts(Money price, Money lots, double rate);

// Gain, withholding tax and net gain of a sale: tax = rate x gain x 0.01 when the gain is above
// zero, else none. Shared by the sale form and the analyses.
struct SaleResult
{
    double gain = 0;
    double tax = 0;
    double net = 0;
    bool positive = false;
};
SaleResult saleResult(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj);

// The holding picker's "Seç": a new sale row filled from the purchase the purchase cursor stands
// on. Returns false (and appends nothing) when there is no unsold purchase.
bool startSaleFromPurchase(Portfolio &portfolio, QDate today);

// What the entry form captures when shown on a sale row.
struct SaleAtShow
{
    Money amountWithCommission;  // s_komlu_tutar at show
    Money lotsSold;              // stored s_lot_adet (zero for a new sale)
    QString stock;               // stored hisse_adi
    bool stored = false;
};
SaleAtShow captureSaleAtShow(Portfolio &portfolio);

// The live recomputation on every change of the price or lots text: the lots typed go into the
// row, then the purchase amounts of those lots, then the tax and net labels ("0" for no gain). Throws ValueError for a lots text
// that is not a whole number, before anything changes.
struct SaleLabels
{
    QString tax;
    QString net;
};
SaleLabels recomputeSale(Portfolio &portfolio, const QString &lotsText);

// Whether the rate box's text differs from the fixed rate's text as the definitions window
// shows it.
bool rateDiffersFromFixed(Portfolio &portfolio, const QString &rateText);

enum class SaleOutcome { Booked, NotEnoughLots };

// "Kaydet". Checks the lots and the rate text, then books sale, stock, purchase, fixed rate (when
// askNewFixedRate says so) and balance in one transaction. askNewFixedRate is asked only when the
// rate differs from the fixed rate. On any failure nothing is written and every cursor is as it
// was, the sale row still being inserted or edited.
SaleOutcome bookSale(Portfolio &portfolio, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate);

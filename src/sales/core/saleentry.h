#pragma once

#include "sales/core/sales.h"

#include <QString>

class Portfolio;

// What the sale entry form needs beyond booking: the labels as the user types and the fixed rate
// stored from the rate box.

// The tax and net labels for a sale amount against the purchase cost of the lots sold: the tax
// and the net gain through "#,###.00" when there is a gain, else "0" and the gain.
SaleLabels saleLabels(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj);

// The live recomputation while the price or the lots are typed. Runs recomputeSale (the lots typed
// go into the row, with the purchase amounts of those lots); the sale amount is then taken from
// the price as typed, which reaches the row only when the price box is left, so the labels follow
// every key. A price text that is not (yet) an amount counts as the price the row holds. Throws
// ValueError for a lots text that is not a whole number, before anything changes.
SaleLabels recomputeSaleAsTyped(Portfolio &portfolio, const QString &lotsText, const QString &priceText);

// Stores the rate box's text as the fixed withholding-tax rate. Throws ValueError, writing
// nothing, for an empty text or one that is not a number.
void storeFixedRate(Portfolio &portfolio, const QString &rateText);

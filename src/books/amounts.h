#pragma once

#include "values/money.h"

// The amounts of a purchase or a sale: price x lots, and that amount with the commission added
// (purchase) or taken off (sale). Also the totals of a ledger's two amount columns.
struct Amounts
{
    Money withoutCommission;
    Money withCommission;
};

// Price x lots, the exact Money product; AmountRangeError (naming Komisyonsuz Tutar and its
// largest value) outside the range a product can be formed in.
Money amountWithoutCommission(Money price, Money lots);

// A purchase's two amounts, exactly as the purchase cursor calculates them. Amounts outside
// Money's range throw AmountRangeError, naming the amount and the largest it can be.
Amounts purchaseAmounts(Money price, Money lots, double rate);

// A sale's two amounts, exactly as the sale cursor calculates them; AmountRangeError as above.
Amounts saleAmounts(Money price, Money lots, double rate);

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

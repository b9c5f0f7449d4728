#include "books/amounts.h"

Amounts purchaseAmounts(Money price, Money lots, double rate)
{
    const Money product = price * lots;
    const double x = product.toDouble();
    // The commission is applied in extended precision, rounded to double, then to Money.
    const long double withRate = static_cast<long double>(rate) * x + x;
    return {Money::fromDouble(x), Money::fromDouble(static_cast<double>(withRate))};
}

Amounts saleAmounts(Money price, Money lots, double rate)
{
    const Money product = price * lots;
    const long double v = product.toDouble();
    const long double net = v - static_cast<long double>(rate) * v;
    return {product, Money::fromDouble(static_cast<double>(net))};
}

SaleResult saleResult(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj)
{
    SaleResult r;
    r.gain = (saleWithCommission - purchaseWithoutCommission).toDouble();
    r.positive = r.gain > 0;
    if (r.positive)
        r.tax = stopaj * r.gain * 0.01;
    r.net = r.gain - r.tax;
    return r;
}

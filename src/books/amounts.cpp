/*
 * Forms the amounts of purchases and sales: price × lots as an exact Money product, then the
 * commission added or taken off in long double and rounded back to Money, and a sale's gain,
 * withholding tax and net. ValueError from Money's range becomes AmountRangeError naming the
 * column and its largest value.
 */
#include "books/amounts.h"

#include "store/errors.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString wholeAmount(Money value)
{
    return formatMoney(value, u"#,##0", NumberSeparators::fromLocale(QLocale()));
}

// Price x lots is formed in 64 bits with the scale twice over, so it stays within 2^63 / 10^8.
[[noreturn]] void amountWithoutCommissionTooLarge()
{
    throw AmountRangeError(QCoreApplication::translate("Amounts", "Komisyonsuz Tutar (Lot Fiyatı × Lot Adeti) en çok %1 TL olabilir; "
                                                                  "lot fiyatını ya da lot adedini küçültün.")
                               .arg(wholeAmount(Money::fromInt(92233720368))));
}

[[noreturn]] void amountWithCommissionTooLarge()
{
    // The largest value is Money's top count taken as a whole number, so the message follows
    // Money's own limit.
    throw AmountRangeError(QCoreApplication::translate("Amounts", "Komisyonlu Tutar en çok %1 TL olabilir; "
                                                                  "lot fiyatını, lot adedini ya da komisyon oranını küçültün.")
                               .arg(wholeAmount(Money::fromInt(Money::fromCount(INT64_MAX).toInt()))));
}

} // namespace

Money amountWithoutCommission(Money price, Money lots)
{
    try {
        return price * lots;
    } catch (const ValueError &) {
        amountWithoutCommissionTooLarge();
    }
}

namespace {

Money withCommission(long double amount)
{
    try {
        return Money::fromDouble(amount);
    } catch (const ValueError &) {
        amountWithCommissionTooLarge();
    }
}

} // namespace

Amounts purchaseAmounts(Money price, Money lots, double rate)
{
    const double x = amountWithoutCommission(price, lots).toDouble();
    // The commission is applied in extended precision, rounded to double, then to Money.
    const long double withRate = static_cast<long double>(rate) * x + x;
    // Unlike a sale, the purchase's amount without commission is the product after a round trip
    // through double.
    return {Money::fromDouble(x), withCommission(static_cast<double>(withRate))};
}

Amounts saleAmounts(Money price, Money lots, double rate)
{
    const Money without = amountWithoutCommission(price, lots);
    const long double v = without.toDouble();
    // Commission is taken off the sale: rate 0.002 on 1000 gives 1000 − 2 = 998.
    const long double net = v - static_cast<long double>(rate) * v;
    return {without, withCommission(static_cast<double>(net))};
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

/*
 * Keeps the sale entry form's labels and fixed rate in step with what is typed, using the sales
 * core calculations and the current locale's number separators. recomputeSaleAsTyped first runs
 * recomputeSale on the row. If the price box then holds a readable amount that differs from the
 * row's price, it computes the sale amount again from that price and makes new labels.
 * storeFixedRate parses the rate text, then writes it into the first definitions row inside a
 * transaction.
 */
#include "sales/core/saleentry.h"

#include "store/errors.h"
#include "store/numberformat.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QLocale>
#include <optional>

namespace {

NumberSeparators separators()
{
    // The separators are read from the default QLocale on each call, so the next parse or format
    // sees a locale change.
    return NumberSeparators::fromLocale(QLocale());
}

// A price box text that does not read as an amount is no error while typing ("-" or "," on the
// way to a number); the box reports it when it is left or the sale is saved.
std::optional<Money> amountAsTyped(const QString &text)
{
    try {
        return parseMoney(text, separators());
    } catch (const ValueError &) {
        return std::nullopt;
    }
}

Money parseRateText(const QString &rateText)
{
    const QString trimmed = rateText.trimmed();
    if (trimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Stopaj oranı boş. Lütfen bir oran yazın (örneğin 10)."));
    return parseMoney(trimmed, separators());
}

} // namespace

SaleLabels saleLabels(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj)
{
    const SaleResult r = saleResult(saleWithCommission, purchaseWithoutCommission, stopaj);
    const NumberSeparators seps = separators();
    if (r.positive)
        return {formatFloat(r.tax, Patterns::Amount, seps), formatFloat(r.net, Patterns::Amount, seps)};
    return {QStringLiteral("0"), formatFloat(r.gain, Patterns::Amount, seps)};
}

SaleLabels recomputeSaleAsTyped(Portfolio &p, const QString &lotsText, const QString &priceText)
{
    const SaleLabels fromRow = recomputeSale(p, lotsText);
    const std::optional<Money> price = amountAsTyped(priceText);
    TableCursor &satis = p.SatisDB1();
    // An unreadable price, or one equal to the row's stored price, keeps the labels recomputeSale
    // already made.
    if (!price || *price == satis.field("s_deger_fiyat").asMoney())
        return fromRow;
    const SaleAmounts amounts = saleAmounts(*price, satis.field("s_lot_adet").asMoney(), satis.field("s_komisyon").asFloat());
    // For example, a typed price of 12 with 100 lots and commission rate 0.002 gives 1200 less
    // 2.4, that is 1197.6, set against the row's purchase cost.
    return saleLabels(amounts.withCommission, satis.field("a_komsuz_tutar").asMoney(), satis.field("stopaj").asFloat());
}

void storeFixedRate(Portfolio &p, const QString &rateText)
{
    // The rate is parsed before the transaction opens, so an empty or unreadable text throws with
    // nothing written.
    const Money rate = parseRateText(rateText);
    TableCursor &tanim = p.TanimDB1();
    auto scope = p.transaction();
    tanim.first();
    tanim.edit();
    tanim.field("stopaj").setMoney(rate);
    tanim.post();
    scope->commit();
}

#include "books/sale.h"

#include "books/books.h"
#include "books/events.h"
#include "books/ledger.h"
#include "store/columns.h"
#include "store/errors.h"
#include "values/numberformat.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <optional>

namespace {

NumberSeparators separators()
{
    return NumberSeparators::fromLocale(QLocale());
}

QString noStockNamed()
{
    return QCoreApplication::translate("Sales", "Hisse adı boş. Lütfen listeden bir hisse seçin.");
}

// The purchase a sale was made from, found by its id whatever the purchase cursor's filter.
bool moveToPurchase(TableCursor &alis, qint64 id)
{
    Cell key;
    key.null = false;
    key.i = id;
    const int column = alis.field(cols::alis.id).index();
    if (alis.locate(column, key))
        return true;
    if (!alis.isFiltered())
        return false;
    alis.setFiltered(false);
    return alis.locate(column, key);
}

qint64 parseLotsText(const QString &text)
{
    return parseLots(text, separators());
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

} // namespace

bool startSaleFromPurchase(Books &books, QDate today)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    if (alis.recordCount() < 1)
        return false;
    TableCursor &satis = p.SatisDB1();
    const Money stopaj = fixedRate(books);
    satis.last();
    satis.append();
    satis.field(cols::satis.s_tar).setDate(today);
    satis.field(cols::satis.hisse_sahibi).setString(alis.field(cols::alis.hisse_sahibi).asString());
    satis.field(cols::satis.hisse_adi).setString(alis.field(cols::alis.hisse_adi).asString());
    satis.field(cols::satis.s_lot_adet).setMoney(alis.field(cols::alis.a_lot_adet).asMoney());
    satis.field(cols::satis.s_komadi).setString(alis.field(cols::alis.a_komaciklama).asString());
    satis.field(cols::satis.s_komisyon).setFloat(alis.field(cols::alis.a_komisyon).asFloat());
    satis.field(cols::satis.a_id).setInteger(alis.field(cols::alis.id).asInteger());
    satis.field(cols::satis.a_tar).setDateTime(alis.field(cols::alis.a_tar).asDateTime());
    satis.field(cols::satis.a_lot_adet).setMoney(alis.field(cols::alis.a_lot_adet).asMoney());
    satis.field(cols::satis.a_deger_fiyat).setMoney(alis.field(cols::alis.a_deger_fiyat).asMoney());
    satis.field(cols::satis.a_komadi).setString(alis.field(cols::alis.a_komaciklama).asString());
    satis.field(cols::satis.a_komisyon).setFloat(alis.field(cols::alis.a_komisyon).asFloat());
    satis.field(cols::satis.a_komlu_tutar).setMoney(alis.field(cols::alis.a_komlu_tutar).asMoney());
    satis.field(cols::satis.a_komsuz_tutar).setMoney(alis.field(cols::alis.a_komsuz_tutar).asMoney());
    satis.field(cols::satis.stopaj).setFloat(stopaj.toDouble());
    return true;
}

SaleAtShow captureSaleAtShow(Books &books)
{
    TableCursor &satis = books.portfolio().SatisDB1();
    SaleAtShow s;
    s.amountWithCommission = satis.field(cols::satis.s_komlu_tutar).asMoney();
    s.stored = satis.state() != TableCursor::State::Insert && !satis.isEmpty();
    if (s.stored) {
        s.lotsSold = satis.field(cols::satis.s_lot_adet).asMoney();
        s.stock = satis.field(cols::satis.hisse_adi).asString();
    }
    return s;
}

SaleLabels saleLabels(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj)
{
    const SaleResult r = saleResult(saleWithCommission, purchaseWithoutCommission, stopaj);
    const NumberSeparators seps = separators();
    if (r.positive)
        return {formatFloat(r.tax, Patterns::Amount, seps), formatFloat(r.net, Patterns::Amount, seps)};
    return {QStringLiteral("0"), formatFloat(r.gain, Patterns::Amount, seps)};
}

SaleLabels saleLabels(Books &books)
{
    TableCursor &satis = books.portfolio().SatisDB1();
    return saleLabels(satis.field(cols::satis.s_komlu_tutar).asMoney(), satis.field(cols::satis.a_komsuz_tutar).asMoney(),
                      satis.field(cols::satis.stopaj).asFloat());
}

SaleLabels recomputeSale(Books &books, const QString &lotsText)
{
    TableCursor &satis = books.portfolio().SatisDB1();
    const QString trimmed = lotsText.trimmed();
    const std::optional<qint64> lots = trimmed.isEmpty() ? std::nullopt : std::optional<qint64>(parseLotsText(trimmed));
    satis.edit();
    // The lots typed count at once, so the labels show the sale as it is being typed.
    if (lots) {
        satis.field(cols::satis.s_lot_adet).setInteger(*lots);
        // The purchase cost of the lots sold: price x lots, and that with the purchase commission.
        const Money price = satis.field(cols::satis.a_deger_fiyat).asMoney();
        const Money sold = Money::fromInt(*lots);
        satis.field(cols::satis.a_komsuz_tutar).setMoney(sold * price);
        satis.field(cols::satis.a_komlu_tutar).setMoney(purchaseAmounts(price, sold, satis.field(cols::satis.a_komisyon).asFloat()).withCommission);
    }
    return saleLabels(books);
}

SaleLabels recomputeSaleAsTyped(Books &books, const QString &lotsText, const QString &priceText)
{
    const SaleLabels fromRow = recomputeSale(books, lotsText);
    const std::optional<Money> price = amountAsTyped(priceText);
    TableCursor &satis = books.portfolio().SatisDB1();
    if (!price || *price == satis.field(cols::satis.s_deger_fiyat).asMoney())
        return fromRow;
    const Amounts amounts = saleAmounts(*price, satis.field(cols::satis.s_lot_adet).asMoney(), satis.field(cols::satis.s_komisyon).asFloat());
    return saleLabels(amounts.withCommission, satis.field(cols::satis.a_komsuz_tutar).asMoney(), satis.field(cols::satis.stopaj).asFloat());
}

void copySaleCommissionRate(Books &books, const QString &kind)
{
    copyCommissionRate(books, books.portfolio().SatisDB1(), kind, cols::satis.s_komisyon);
}

void storeFixedRate(Books &books, const QString &rateText)
{
    const Money rate = parseFixedRate(rateText);
    auto scope = books.portfolio().transaction();
    writeFixedRate(books, rate);
    scope->commit();
}

SaleOutcome bookSale(Books &books, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate)
{
    Portfolio &p = books.portfolio();
    TableCursor &satis = p.SatisDB1();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    const TableCursor::State mode = satis.state();

    // Everything that can be refused is checked before the first write.
    const QString lotsTrimmed = lotsText.trimmed();
    // An empty box is no number: the conversion refuses it, as it refuses any text that is not one.
    if (lotsTrimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Satılan lot adedi boş; lot adedi bir tam sayı olmalıdır."));
    const qint64 lots = parseLotsText(lotsTrimmed);
    const Money rateAsMoney = parseFixedRate(rateText);

    recomputeSale(books, lotsText);
    satis.flushControls();
    const Money sold = Money::fromInt(lots);
    const QString code = satis.field(cols::satis.hisse_adi).asString();
    const qint64 purchaseId = satis.field(cols::satis.a_id).asInteger();
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;

    // Lots the purchase can give to this sale (held): for a stored sale what it still holds plus
    // what this sale already took. A new sale may take no more than the purchase held when the
    // sale began, nor more than it holds now: another program may have sold from it meanwhile,
    // and its remaining lots are counted from what it holds now, never from the older reading.
    Money held;
    Money available;
    bool purchaseFound = moveToPurchase(alis, purchaseId);
    if (isNew) {
        available = satis.field(cols::satis.a_lot_adet).asMoney();
        if (purchaseFound) {
            held = alis.field(cols::alis.a_satis).asBoolean() ? Money() : alis.field(cols::alis.a_lot_adet).asMoney();
            available = std::min(available, held);
        }
    } else if (purchaseFound) {
        held = alis.field(cols::alis.a_satis).asBoolean() ? atShow.lotsSold : alis.field(cols::alis.a_lot_adet).asMoney() + atShow.lotsSold;
        available = held;
    } else {
        available = atShow.lotsSold; // purchase gone: the lots sold can stay, not grow
    }
    if (lots < 1 || sold > available)
        return SaleOutcome::NotEnoughLots;
    if (isNew && !purchaseFound)
        throw ValueError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(purchaseId));
    moveToStock(hisse, code, noStockNamed());
    if (!isNew && atShow.stock != code && !atShow.stock.isEmpty())
        moveToStock(hisse, atShow.stock, noStockNamed());
    refuseSaleBeforeCapitalEvent(books, code, satis.field(cols::satis.s_tar).asDate());

    const bool newFixedRate = rateDiffersFromFixed(books, rateText) && askNewFixedRate && askNewFixedRate();

    auto scope = p.transaction();
    satis.post();

    // Stock: the lots leave the stock they were sold from.
    const Money salePrice = satis.field(cols::satis.s_deger_fiyat).asMoney();
    if (isNew || atShow.stock == code) {
        moveStockLots(hisse, code, -(sold - (isNew ? Money() : atShow.lotsSold)), noStockNamed(), &cols::hisse.satis_fiyat, salePrice);
    } else {
        moveStockLots(hisse, atShow.stock, atShow.lotsSold, noStockNamed());
        moveStockLots(hisse, code, -sold, noStockNamed(), &cols::hisse.satis_fiyat, salePrice);
    }

    // Purchase: a partial sale leaves it open with the rest, a whole sale marks it sold.
    if (purchaseFound && (isNew || sold != atShow.lotsSold || alis.field(cols::alis.a_satis).asBoolean() != (sold == held))) {
        if (!moveToPurchase(alis, purchaseId))
            throw DataError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(purchaseId));
        alis.edit();
        if (sold < held) {
            alis.field(cols::alis.a_lot_adet).setMoney(held - sold);
            alis.field(cols::alis.a_satis).setBoolean(false);
        } else {
            alis.field(cols::alis.a_lot_adet).setMoney(held);
            alis.field(cols::alis.a_satis).setBoolean(true);
        }
        alis.post();
    }
    if (satis.field(cols::satis.a_lot_adet).asMoney() != sold) {
        satis.edit();
        satis.field(cols::satis.a_lot_adet).setMoney(sold);
        satis.post();
    }

    if (newFixedRate)
        writeFixedRate(books, rateAsMoney);
    if (mode != TableCursor::State::Browse) {
        const Money amount = satis.field(cols::satis.s_komlu_tutar).asMoney();
        moveBalance(books, isNew ? amount : amount - atShow.amountWithCommission);
    }
    scope->commit();
    return SaleOutcome::Booked;
}

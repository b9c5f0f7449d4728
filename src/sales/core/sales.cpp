/*
 * Holds the sale calculations and the booking of a sale across a Portfolio's sale, purchase, stock
 * and definitions cursors. startSaleFromPurchase fills a new sale row from the current purchase.
 * captureSaleAtShow records what the row held when the entry form opened, recomputeSale writes the
 * typed lots and the purchase amounts as they are typed, and bookSale checks everything before
 * writing sale, stock, purchase, fixed rate and balance inside one transaction. The calculated
 * sale fields use saleAmounts, and saleResult gives the gain, tax and net for the labels.
 */
#include "sales/core/sales.h"

#include "store/errors.h"
#include "store/numberformat.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace {

NumberSeparators separators()
{
    return NumberSeparators::fromLocale(QLocale());
}

void moveToStock(TableCursor &hisse, const QString &code)
{
    if (code.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Hisse adı boş. Lütfen listeden bir hisse seçin."));
    if (!hisse.locate(u"hisse", code))
        throw ValueError(QCoreApplication::translate("Sales", "\"%1\" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.").arg(code));
}

// The purchase a sale was made from, found by its id whatever the purchase cursor's filter.
bool moveToPurchase(TableCursor &alis, qint64 id)
{
    // The key is a non-null integer cell, so locate matches on the value of the id column.
    Cell key;
    key.null = false;
    key.i = id;
    const int column = alis.fieldIndex(u"id");
    if (alis.locate(column, key))
        return true;
    // A second search is tried only when a filter may have hidden the row; the filter then stays
    // off.
    if (!alis.isFiltered())
        return false;
    alis.setFiltered(false);
    return alis.locate(column, key);
}

qint64 parseLotsText(const QString &text)
{
    return parseLots(text, separators());
}

} // namespace

SaleAmounts saleAmounts(Money price, Money lots, double rate)
{
    // For price 12.50 and 100 lots the product is 1250.
    const Money product = price * lots;
    const long double v = product.toDouble();
    // The commission rate is a fraction, not a percent: rate 0.002 on 1250 gives 1250 - 2.5 =
    // 1247.5. The result is computed in long double and goes back into Money through double.
    const long double net = v - static_cast<long double>(rate) * v;
    return {product, Money::fromDouble(static_cast<double>(net))};
}

SaleResult saleResult(Money saleWithCommission, Money purchaseWithoutCommission, double stopaj)
{
    SaleResult r;
    // Here stopaj is a percent: with gain 200 and stopaj 10, tax is 10 x 200 x 0.01 = 20 and net
    // is 180. A gain of zero or less gives no tax, so net equals gain.
    r.gain = (saleWithCommission - purchaseWithoutCommission).toDouble();
    r.positive = r.gain > 0;
    if (r.positive)
        r.tax = stopaj * r.gain * 0.01;
    r.net = r.gain - r.tax;
    return r;
}

void installSaleCalculation(TableCursor &satis)
{
    // The presence of the first field marks the calculation as installed, so a second call adds no
    // duplicate fields.
    if (satis.fieldIndex(u"s_komsuz_tutar") >= 0)
        return;
    satis.addCalculatedField({"s_komsuz_tutar", ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kom.suz Tutar"), true});
    satis.addCalculatedField({"s_komlu_tutar", ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Tutar"), true});
    // The Field handles are taken once and captured by value; the handler is mutable so it can set
    // the two output fields.
    const Field price = satis.field("s_deger_fiyat");
    const Field lots = satis.field("s_lot_adet");
    const Field rate = satis.field("s_komisyon");
    Field without = satis.field("s_komsuz_tutar");
    Field with = satis.field("s_komlu_tutar");
    satis.setCalculationHandler([=]() mutable {
        const SaleAmounts a = saleAmounts(price.asMoney(), lots.asMoney(), rate.asFloat());
        without.setMoney(a.withoutCommission);
        with.setMoney(a.withCommission);
    });
}

bool startSaleFromPurchase(Portfolio &p, QDate today)
{
    TableCursor &alis = p.AlisDB1();
    // The picker filters this cursor, so a count below one means no unsold purchase is listed.
    if (alis.recordCount() < 1)
        return false;
    TableCursor &satis = p.SatisDB1();
    const Money stopaj = p.TanimDB1().field("stopaj").asMoney();
    satis.last();
    satis.append();
    satis.field("s_tar").setDate(today);
    satis.field("hisse_sahibi").setString(alis.field("hisse_sahibi").asString());
    satis.field("hisse_adi").setString(alis.field("hisse_adi").asString());
    satis.field("s_lot_adet").setMoney(alis.field("a_lot_adet").asMoney());
    satis.field("s_komadi").setString(alis.field("a_komaciklama").asString());
    satis.field("s_komisyon").setFloat(alis.field("a_komisyon").asFloat());
    // a_id ties the sale to its purchase; bookSale finds the purchase again by this id.
    satis.field("a_id").setInteger(alis.field("id").asInteger());
    satis.field("a_tar").setDateTime(alis.field("a_tar").asDateTime());
    // The purchase's lots, price and amounts are copied as well, because recomputeSale and
    // bookSale read the purchase side from the sale row.
    satis.field("a_lot_adet").setMoney(alis.field("a_lot_adet").asMoney());
    satis.field("a_deger_fiyat").setMoney(alis.field("a_deger_fiyat").asMoney());
    satis.field("a_komadi").setString(alis.field("a_komaciklama").asString());
    satis.field("a_komisyon").setFloat(alis.field("a_komisyon").asFloat());
    satis.field("a_komlu_tutar").setMoney(alis.field("a_komlu_tutar").asMoney());
    satis.field("a_komsuz_tutar").setMoney(alis.field("a_komsuz_tutar").asMoney());
    // Each sale keeps its own copy of the rate, which saleResult reads through the row's stopaj
    // field.
    satis.field("stopaj").setFloat(stopaj.toDouble());
    return true;
}

SaleAtShow captureSaleAtShow(Portfolio &p)
{
    TableCursor &satis = p.SatisDB1();
    SaleAtShow s;
    s.amountWithCommission = satis.field("s_komlu_tutar").asMoney();
    // A row being inserted, or an empty sale table, counts as not stored; lotsSold and stock then
    // stay empty.
    s.stored = satis.state() != TableCursor::State::Insert && !satis.isEmpty();
    if (s.stored) {
        s.lotsSold = satis.field("s_lot_adet").asMoney();
        s.stock = satis.field("hisse_adi").asString();
    }
    return s;
}

SaleLabels recomputeSale(Portfolio &p, const QString &lotsText)
{
    TableCursor &satis = p.SatisDB1();
    const QString trimmed = lotsText.trimmed();
    // An empty lots text leaves the row's lots as they are. A non-empty text that is not a whole
    // number throws from parseLots before edit is called.
    const std::optional<qint64> lots = trimmed.isEmpty() ? std::nullopt : std::optional<qint64>(parseLotsText(trimmed));
    satis.edit();
    // The lots typed count at once, so the labels show the sale as it is being typed.
    if (lots)
        satis.field("s_lot_adet").setInteger(*lots);
    const Money x = satis.field("s_komlu_tutar").asMoney();
    if (lots) {
        // For example, 40 lots of a purchase priced 25 cost 1000 without commission; with
        // a_komisyon 0.002 they cost 1000 + 2 = 1002 with it.
        const Money c = Money::fromInt(*lots) * satis.field("a_deger_fiyat").asMoney();
        satis.field("a_komsuz_tutar").setMoney(c);
        const long double cf = c.toDouble();
        satis.field("a_komlu_tutar").setMoney(
            Money::fromDouble(static_cast<double>(cf + static_cast<long double>(satis.field("a_komisyon").asFloat()) * cf)));
    }
    // The gain sets the sale amount with commission against the purchase amount without it.
    const SaleResult r = saleResult(x, satis.field("a_komsuz_tutar").asMoney(), satis.field("stopaj").asFloat());
    const NumberSeparators seps = separators();
    if (r.positive)
        return {formatFloat(r.tax, u"#,###.00", seps), formatFloat(r.net, u"#,###.00", seps)};
    return {QStringLiteral("0"), formatFloat(r.gain, u"#,###.00", seps)};
}

bool rateDiffersFromFixed(Portfolio &p, const QString &rateText)
{
    return rateText != p.TanimDB1().field("stopaj").asString();
}

SaleOutcome bookSale(Portfolio &p, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate)
{
    TableCursor &satis = p.SatisDB1();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    // The state is read before anything moves the cursor; it decides whether the sale is new and
    // whether the balance changes at the end.
    const TableCursor::State mode = satis.state();

    // Everything that can be refused is checked before the first write.
    const QString lotsTrimmed = lotsText.trimmed();
    // An empty box is no number: the conversion refuses it, as it refuses any text that is not one.
    if (lotsTrimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Satılan lot adedi boş; lot adedi bir tam sayı olmalıdır."));
    const qint64 lots = parseLotsText(lotsTrimmed);
    const QString rateTrimmed = rateText.trimmed();
    if (rateTrimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Stopaj oranı boş. Lütfen bir oran yazın (örneğin 10)."));
    const Money rateAsMoney = parseMoney(rateTrimmed, separators());

    // From here the row is edited. The typed lots and purchase amounts are written, and beforePost
    // is emitted so its listeners run before the values are read.
    recomputeSale(p, lotsText);
    emit satis.beforePost();
    const Money sold = Money::fromInt(lots);
    const QString code = satis.field("hisse_adi").asString();
    const qint64 purchaseId = satis.field("a_id").asInteger();
    // A sale in insert state, or one that was not stored when the form opened, is booked as new.
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;

    // Lots the purchase can give to this sale (held): for a stored sale what it still holds plus
    // what this sale already took. A new sale may take no more than the purchase held when the
    // sale began, nor more than it holds now: another program may have sold from it meanwhile,
    // and its remaining lots are counted from what it holds now, never from the older reading.
    Money held;
    Money available;
    bool purchaseFound = moveToPurchase(alis, purchaseId);
    if (isNew) {
        available = satis.field("a_lot_adet").asMoney();
        if (purchaseFound) {
            // A purchase already marked sold holds nothing for a new sale.
            held = alis.field("a_satis").asBoolean() ? Money() : alis.field("a_lot_adet").asMoney();
            available = std::min(available, held);
        }
    } else if (purchaseFound) {
        // The lots a stored sale took come back to the purchase. Example: an open purchase with 60
        // left, and this sale of 40 being edited, gives 100 held.
        held = alis.field("a_satis").asBoolean() ? atShow.lotsSold : alis.field("a_lot_adet").asMoney() + atShow.lotsSold;
        available = held;
    } else {
        available = atShow.lotsSold; // purchase gone: the lots sold can stay, not grow
    }
    // Zero, negative or too many lots give NotEnoughLots rather than an exception, and nothing is
    // written.
    if (lots < 1 || sold > available)
        return SaleOutcome::NotEnoughLots;
    if (isNew && !purchaseFound)
        throw ValueError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(purchaseId));
    // Both stocks are looked up before the transaction, so a missing stock throws with nothing
    // written.
    moveToStock(hisse, code);
    if (!isNew && atShow.stock != code && !atShow.stock.isEmpty())
        moveToStock(hisse, atShow.stock);

    // The callback runs only when the rate text differs and a callback was given, and it runs
    // before the transaction opens.
    const bool newFixedRate = rateDiffersFromFixed(p, rateText) && askNewFixedRate && askNewFixedRate();

    auto scope = p.transaction();
    // The sale row is posted first; the stock, purchase and definitions writes follow in the same
    // transaction and commit together.
    satis.post();

    // Stock: the lots leave the stock they were sold from.
    if (isNew || atShow.stock == code) {
        moveToStock(hisse, code);
        hisse.edit();
        hisse.field("satis_fiyat").setMoney(satis.field("s_deger_fiyat").asMoney());
        // Only the change in lots leaves the stock. Editing a sale of the same stock from 40 to 50
        // lots takes 10 more; a new sale takes all its lots.
        hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() - (sold - (isNew ? Money() : atShow.lotsSold)));
        hisse.post();
    } else {
        // When the stock name changed, the old stock gets back the lots sold before, and the new
        // stock gives up the lots sold now.
        moveToStock(hisse, atShow.stock);
        hisse.edit();
        hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() + atShow.lotsSold);
        hisse.post();
        moveToStock(hisse, code);
        hisse.edit();
        hisse.field("satis_fiyat").setMoney(satis.field("s_deger_fiyat").asMoney());
        hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() - sold);
        hisse.post();
    }

    // Purchase: a partial sale leaves it open with the rest, a whole sale marks it sold.
    if (purchaseFound && (isNew || sold != atShow.lotsSold || alis.field("a_satis").asBoolean() != (sold == held))) {
        if (!moveToPurchase(alis, purchaseId))
            throw DataError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(purchaseId));
        alis.edit();
        // With 100 held and 40 sold, 60 stay open. Selling all 100 keeps a_lot_adet at 100 and
        // marks the purchase sold.
        if (sold < held) {
            alis.field("a_lot_adet").setMoney(held - sold);
            alis.field("a_satis").setBoolean(false);
        } else {
            alis.field("a_lot_adet").setMoney(held);
            alis.field("a_satis").setBoolean(true);
        }
        alis.post();
    }
    // The sale row's purchase lots become the lots sold, so the row records how many it took from
    // the purchase.
    if (satis.field("a_lot_adet").asMoney() != sold) {
        satis.edit();
        satis.field("a_lot_adet").setMoney(sold);
        satis.post();
    }

    TableCursor &tanim = p.TanimDB1();
    // The rate and the balance both live in the first definitions row.
    tanim.first();
    if (newFixedRate) {
        tanim.edit();
        tanim.field("stopaj").setMoney(rateAsMoney);
        tanim.post();
    }
    // A sale in browse state changes no balance. A new sale adds its amount; an edit swaps the old
    // amount for the new one, so balance 5000, old 1000 and new 1200 give 5200.
    if (mode != TableCursor::State::Browse) {
        const Money balance = tanim.field("hesap_durumu").asMoney();
        const Money amount = satis.field("s_komlu_tutar").asMoney();
        tanim.edit();
        tanim.field("hesap_durumu").setMoney(isNew ? balance + amount : balance - atShow.amountWithCommission + amount);
        tanim.post();
    }
    scope->commit();
    return SaleOutcome::Booked;
}

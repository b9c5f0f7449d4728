/*
 * Books purchases held on the AlisDB1 cursor and carries their effects into the stock lots on
 * HisseDB1 and the account balance on TanimDB1. Two calculated columns, the amount without
 * commission and the amount with it, come from price, lots and rate through purchaseAmounts. A
 * snapshot taken when the form shows lets savePurchase move stock and balance by the difference
 * between the stored and the edited row, inside one transaction. deletePurchase returns a row's
 * amount to the balance, and renewPurchaseFilterAndTotals sums the unsold rows.
 */
#include "purchases/core/purchases.h"

#include "store/errors.h"
#include "store/portfolio.h"

#include <QCoreApplication>

namespace {

QString stockCode(TableCursor &alis)
{
    return alis.field("hisse_adi").asString();
}

// The stock cursor on the row of the given code (the first of equal codes, as the lookup list
// chooses), or an error naming the code.
void moveToStock(TableCursor &hisse, const QString &code)
{
    // An empty code is refused with its own message before any lookup.
    if (code.isEmpty())
        throw ValueError(QCoreApplication::translate("Purchases", "Hisse adı seçilmedi. Lütfen listeden bir hisse seçin."));
    if (!hisse.locate(u"hisse", code))
        throw ValueError(QCoreApplication::translate("Purchases", "\"%1\" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.").arg(code));
}

void addStockLots(TableCursor &hisse, const QString &code, Money lots)
{
    // A zero change returns before the lookup, so it does not need the stock row to exist.
    if (lots.isZero())
        return;
    moveToStock(hisse, code);
    hisse.edit();
    hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() + lots);
    hisse.post();
}

void moveBalance(TableCursor &tanim, Money by)
{
    // The balance is kept in the first row of TanimDB1; by is added to it, so a negative by lowers
    // it.
    tanim.first();
    const Money balance = tanim.field("hesap_durumu").asMoney();
    tanim.edit();
    tanim.field("hesap_durumu").setMoney(balance + by);
    tanim.post();
}

} // namespace

PurchaseAmounts purchaseAmounts(Money price, Money lots, double rate)
{
    // Example: price 10 and 100 lots give 1000; with rate 0.002 the second amount is 0.002 × 1000
    // + 1000 = 1002.
    const Money product = price * lots;
    const double x = product.toDouble();
    // The commission is applied in extended precision, rounded to double, then to Money.
    const long double withRate = static_cast<long double>(rate) * x + x;
    return {Money::fromDouble(x), Money::fromDouble(static_cast<double>(withRate))};
}

void installPurchaseCalculation(TableCursor &alis)
{
    // Returning when the field already exists stops a second call from adding the fields and the
    // handler twice.
    if (alis.fieldIndex(u"a_komsuz_tutar") >= 0)
        return;
    alis.addCalculatedField({"a_komsuz_tutar", ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Kom.suz Tutar"), true});
    alis.addCalculatedField({"a_komlu_tutar", ColumnKind::Money, 0, QT_TRANSLATE_NOOP("Schema", "Tutar"), true});
    const Field price = alis.field("a_deger_fiyat");
    const Field lots = alis.field("a_lot_adet");
    const Field rate = alis.field("a_komisyon");
    Field without = alis.field("a_komsuz_tutar");
    Field with = alis.field("a_komlu_tutar");
    // The handler holds copies of the field handles and works out both amounts again from price,
    // lots and rate each time the cursor calls it.
    alis.setCalculationHandler([=]() mutable {
        const PurchaseAmounts a = purchaseAmounts(price.asMoney(), lots.asMoney(), rate.asFloat());
        without.setMoney(a.withoutCommission);
        with.setMoney(a.withCommission);
    });
}

PurchaseAtShow capturePurchaseAtShow(Portfolio &p)
{
    TableCursor &alis = p.AlisDB1();
    PurchaseAtShow s;
    // A row being inserted or an empty table counts as not stored, and the other members then keep
    // their defaults.
    s.stored = alis.state() != TableCursor::State::Insert && !alis.isEmpty();
    if (s.stored) {
        s.amountWithCommission = alis.field("a_komlu_tutar").asMoney();
        s.lots = alis.field("a_lot_adet").asMoney();
        s.stock = alis.field("hisse_adi").asString();
    }
    return s;
}

PurchaseTotals renewPurchaseFilterAndTotals(Portfolio &p)
{
    TableCursor &alis = p.AlisDB1();
    alis.setFilter(QStringLiteral("a_satis=false"));
    alis.setFiltered(true);
    PurchaseTotals t;
    // Controls are disabled while the loop steps through every visible row and are enabled again
    // on both the normal and the exception path; the cursor ends past the last row.
    alis.disableControls();
    try {
        for (alis.first(); !alis.eof(); alis.next()) {
            t.withoutCommission += alis.field("a_komsuz_tutar").asMoney();
            t.withCommission += alis.field("a_komlu_tutar").asMoney();
        }
    } catch (...) {
        alis.enableControls();
        throw;
    }
    alis.enableControls();
    return t;
}

void appendPurchase(Portfolio &p, QDate today)
{
    TableCursor &alis = p.AlisDB1();
    const QString owner = p.TanimDB1().field("user").asString();
    // The new row gets the owner from TanimDB1, today's date and the unsold mark, so it passes the
    // ledger's filter.
    alis.last();
    alis.append();
    alis.field("hisse_sahibi").setString(owner);
    alis.field("a_tar").setDate(today);
    alis.field("a_satis").setBoolean(false);
}

void savePurchase(Portfolio &p, const PurchaseAtShow &atShow)
{
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    // Read before the post below changes the state; it decides between booking a new purchase and
    // booking a change.
    const TableCursor::State mode = alis.state();
    if (mode == TableCursor::State::Browse)
        return; // inspected and not changed: nothing to book

    // Bound controls write what they hold before anything is checked.
    emit alis.beforePost();
    const QString code = stockCode(alis);
    const Money lots = alis.field("a_lot_adet").asMoney();
    // Negative lots are refused, while zero lots pass.
    if (lots < Money())
        throw ValueError(QCoreApplication::translate("Purchases", "Lot adedi sıfırdan küçük olamaz."));
    // Amounts outside Money's range are refused here, before the row is stored.
    purchaseAmounts(alis.field("a_deger_fiyat").asMoney(), lots, alis.field("a_komisyon").asFloat());
    // The new stock, and the old one in exactly the case where its lots are taken back below, are
    // located before the transaction starts, so a missing stock stops the save before anything is
    // posted.
    moveToStock(hisse, code);
    if (atShow.stored && atShow.stock != code && !atShow.stock.isEmpty() && !atShow.lots.isZero())
        moveToStock(hisse, atShow.stock);

    // Everything from the post to commit runs inside this scope; an exception before the end
    // leaves commit uncalled.
    auto scope = p.transaction();
    alis.post();
    // A row being inserted, or one not stored when the form showed, puts all its lots on the
    // stock, sets the stock's purchase price and takes its amount with commission from the
    // balance.
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;
    if (isNew) {
        // Located again because the old-stock check above may have left the stock cursor on
        // another row.
        moveToStock(hisse, code);
        hisse.edit();
        hisse.field("alis_fiyat").setMoney(alis.field("a_deger_fiyat").asMoney());
        hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() + lots);
        hisse.post();
        moveBalance(p.TanimDB1(), -alis.field("a_komlu_tutar").asMoney());
    } else {
        // A changed purchase moves the stock by the lots it adds or takes away, never twice.
        if (atShow.stock == code) {
            // Example: 100 lots when shown and 150 now add 50; going from 150 down to 80 adds −70.
            addStockLots(hisse, code, lots - atShow.lots);
        } else {
            // On a change of stock, the old stock gives back all the lots it had when the form
            // showed and the new one takes all the current lots.
            if (!atShow.stock.isEmpty())
                addStockLots(hisse, atShow.stock, -atShow.lots);
            addStockLots(hisse, code, lots);
        }
        // Leaves the stock cursor on the purchase's stock, wherever the lot moves left it.
        moveToStock(hisse, code);
        // The balance moves by the old amount minus the new: 1002 when shown and 1503 now lowers
        // it by 501.
        moveBalance(p.TanimDB1(), atShow.amountWithCommission - alis.field("a_komlu_tutar").asMoney());
    }
    scope->commit();
}

void deletePurchase(Portfolio &p)
{
    TableCursor &alis = p.AlisDB1();
    // Only an empty table in browse state is refused; otherwise the current row is the one
    // deleted.
    if (alis.state() == TableCursor::State::Browse && alis.isEmpty())
        throw DataError(QCoreApplication::translate("Purchases", "Silinecek alış kaydı yok."));
    const Money amount = alis.field("a_komlu_tutar").asMoney();
    auto scope = p.transaction();
    // Its amount with commission goes back to the balance, undoing what booking a new purchase
    // took.
    moveBalance(p.TanimDB1(), amount);
    alis.remove();
    scope->commit();
}

std::optional<qint64> lotsBalanceBuys(Money balance, Money price)
{
    // No figure unless both values are above zero, which also keeps the division away from a zero
    // price; a balance of 1000 at price 40 gives 25.
    if (!balance.greaterThanWhole(0) || !price.greaterThanWhole(0))
        return std::nullopt;
    return (balance / price).toInt();
}

Money balanceAfterPurchase(Portfolio &p)
{
    // The current balance minus the current row's amount with commission: 5000 − 1002 gives 3998.
    return p.TanimDB1().field("hesap_durumu").asMoney() - p.AlisDB1().field("a_komlu_tutar").asMoney();
}

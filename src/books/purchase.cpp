#include "books/purchase.h"

#include "books/books.h"
#include "books/ledger.h"
#include "store/columns.h"
#include "store/errors.h"

#include <QCoreApplication>

namespace {

QString noStockChosen()
{
    return QCoreApplication::translate("Purchases", "Hisse adı seçilmedi. Lütfen listeden bir hisse seçin.");
}

QString stockCode(TableCursor &alis)
{
    return alis.field(cols::alis.hisse_adi).asString();
}

void addStockLots(TableCursor &hisse, const QString &code, Money lots)
{
    if (lots.isZero())
        return;
    moveStockLots(hisse, code, lots, noStockChosen());
}

} // namespace

PurchaseAtShow capturePurchaseAtShow(Books &books)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    PurchaseAtShow s;
    s.stored = alis.state() != TableCursor::State::Insert && !alis.isEmpty();
    if (s.stored) {
        s.amountWithCommission = alis.field(cols::alis.a_komlu_tutar).asMoney();
        s.lots = alis.field(cols::alis.a_lot_adet).asMoney();
        s.stock = alis.field(cols::alis.hisse_adi).asString();
    }
    return s;
}

Amounts renewPurchaseFilterAndTotals(Books &books)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    alis.setFilter(QStringLiteral("a_satis=false"));
    alis.setFiltered(true);
    Amounts t;
    alis.disableControls();
    try {
        for (alis.first(); !alis.eof(); alis.next()) {
            t.withoutCommission += alis.field(cols::alis.a_komsuz_tutar).asMoney();
            t.withCommission += alis.field(cols::alis.a_komlu_tutar).asMoney();
        }
    } catch (...) {
        alis.enableControls();
        throw;
    }
    alis.enableControls();
    return t;
}

void appendPurchase(Books &books, QDate today)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    const QString owner = p.TanimDB1().field(cols::tanim.user).asString();
    alis.last();
    alis.append();
    alis.field(cols::alis.hisse_sahibi).setString(owner);
    alis.field(cols::alis.a_tar).setDate(today);
    alis.field(cols::alis.a_satis).setBoolean(false);
}

void savePurchase(Books &books, const PurchaseAtShow &atShow)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    const TableCursor::State mode = alis.state();
    if (mode == TableCursor::State::Browse)
        return; // inspected and not changed: nothing to book

    // Bound controls write what they hold before anything is checked.
    alis.flushControls();
    const QString code = stockCode(alis);
    const Money lots = alis.field(cols::alis.a_lot_adet).asMoney();
    if (lots < Money())
        throw ValueError(QCoreApplication::translate("Purchases", "Lot adedi sıfırdan küçük olamaz."));
    // Amounts outside Money's range are refused here, before the row is stored.
    purchaseAmounts(alis.field(cols::alis.a_deger_fiyat).asMoney(), lots, alis.field(cols::alis.a_komisyon).asFloat());
    moveToStock(hisse, code, noStockChosen());
    if (atShow.stored && atShow.stock != code && !atShow.stock.isEmpty() && !atShow.lots.isZero())
        moveToStock(hisse, atShow.stock, noStockChosen());

    auto scope = p.transaction();
    alis.post();
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;
    if (isNew) {
        moveStockLots(hisse, code, lots, noStockChosen(), &cols::hisse.alis_fiyat, alis.field(cols::alis.a_deger_fiyat).asMoney());
        moveBalance(books, -alis.field(cols::alis.a_komlu_tutar).asMoney());
    } else {
        // A changed purchase moves the stock by the lots it adds or takes away, never twice.
        if (atShow.stock == code) {
            addStockLots(hisse, code, lots - atShow.lots);
        } else {
            if (!atShow.stock.isEmpty())
                addStockLots(hisse, atShow.stock, -atShow.lots);
            addStockLots(hisse, code, lots);
        }
        moveToStock(hisse, code, noStockChosen());
        moveBalance(books, atShow.amountWithCommission - alis.field(cols::alis.a_komlu_tutar).asMoney());
    }
    scope->commit();
}

void deletePurchase(Books &books)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    if (alis.state() == TableCursor::State::Browse && alis.isEmpty())
        throw DataError(QCoreApplication::translate("Purchases", "Silinecek alış kaydı yok."));
    const Money amount = alis.field(cols::alis.a_komlu_tutar).asMoney();
    auto scope = p.transaction();
    moveBalance(books, amount);
    alis.remove();
    scope->commit();
}

std::optional<qint64> lotsBalanceBuys(Money balance, Money price)
{
    if (!balance.greaterThanWhole(0) || !price.greaterThanWhole(0))
        return std::nullopt;
    return (balance / price).toInt();
}

Money balanceAfterPurchase(Books &books)
{
    return balance(books) - books.portfolio().AlisDB1().field(cols::alis.a_komlu_tutar).asMoney();
}

void copyPurchaseCommissionRate(Books &books)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    // The list leaves the commission cursor on the chosen kind.
    copyCommissionRate(books, alis, alis.field(cols::alis.a_komaciklama).asString(), cols::alis.a_komisyon);
}

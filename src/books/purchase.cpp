#include "books/purchase.h"

#include "books/books.h"
#include "books/events.h"
#include "books/ledger.h"
#include "store/columns.h"
#include "store/errors.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString noStockChosen()
{
    return QCoreApplication::translate("Purchases", "Hisse adı seçilmedi. Lütfen listeden bir hisse seçin.");
}

void addStockLots(TableCursor &hisse, const QString &code, Money lots)
{
    if (lots.isZero())
        return;
    moveStockLots(hisse, code, lots, noStockChosen());
}

// Writes the values into the row being inserted or edited. A new row gets the owner, the day and
// the sold flag as "Ekle" fills them; otherwise a column that already reads as the value is left
// alone, so an empty column stays empty (not zero) and a stored time of day stays while the day
// is the same.
void writePurchase(TableCursor &alis, const Purchase &p, bool newRow)
{
    const auto &a = cols::alis;
    if (newRow)
        alis.field(a.hisse_sahibi).setString(p.owner);
    else
        setTextIfChanged(alis.field(a.hisse_sahibi), p.owner);
    setTextIfChanged(alis.field(a.hisse_adi), p.stock);
    if (alis.field(a.a_tar).asDate() != p.date) {
        if (p.date.isValid())
            alis.field(a.a_tar).setDate(p.date);
        else
            alis.field(a.a_tar).clear();
    }
    setMoneyIfChanged(alis.field(a.a_deger_fiyat), p.price);
    setMoneyIfChanged(alis.field(a.a_lot_adet), p.lots);
    setTextIfChanged(alis.field(a.a_komaciklama), p.commissionKind);
    setRateIfChanged(alis.field(a.a_komisyon), p.commissionRate);
    if (newRow || alis.field(a.a_satis).isNull() || alis.field(a.a_satis).asBoolean() != p.sold)
        alis.field(a.a_satis).setBoolean(p.sold);
}

Money amountWithCommission(const Purchase &p)
{
    return purchaseAmounts(p.price, p.lots, p.commissionRate).withCommission;
}

// Makes the stored purchase with that id the current row, a row being typed dropped first, and
// reads it. Throws DataError with the message (%1: the id) when there is none.
Purchase moveToStoredPurchase(TableCursor &alis, qint64 id, const QString &missing)
{
    if (alis.isEditing())
        alis.cancel();
    if (!moveToPurchase(alis, id))
        throw DataError(missing.arg(id));
    return purchaseInRow(alis);
}

// The largest id among the stored purchases: the row just inserted, when the filter hides it.
qint64 lastPurchaseId(TableCursor &alis)
{
    const int key = alis.field(cols::alis.id).index();
    qint64 last = 0;
    for (int row = 0; row < alis.storedRowCount(); ++row)
        last = std::max(last, alis.storedInt(row, key));
    return last;
}

} // namespace

Purchase purchaseInRow(TableCursor &alis)
{
    const auto &a = cols::alis;
    Purchase p;
    p.owner = alis.field(a.hisse_sahibi).asString();
    p.stock = alis.field(a.hisse_adi).asString();
    p.date = alis.field(a.a_tar).asDate();
    p.price = alis.field(a.a_deger_fiyat).asMoney();
    p.lots = alis.field(a.a_lot_adet).asMoney();
    p.commissionKind = alis.field(a.a_komaciklama).asString();
    p.commissionRate = alis.field(a.a_komisyon).asFloat();
    p.sold = alis.field(a.a_satis).asBoolean();
    return p;
}

std::optional<Purchase> storedPurchase(Books &books, qint64 id)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    if (alis.isEditing() || !moveToPurchase(alis, id))
        return std::nullopt;
    return purchaseInRow(alis);
}

void checkPurchase(Books &books, const Purchase &purchase)
{
    if (purchase.lots < Money())
        throw ValueError(QCoreApplication::translate("Purchases", "Lot adedi sıfırdan küçük olamaz."));
    // Amounts outside Money's range are refused here, before the row is stored.
    purchaseAmounts(purchase.price, purchase.lots, purchase.commissionRate);
    moveToStock(books.portfolio().HisseDB1(), purchase.stock, noStockChosen());
}

qint64 bookPurchase(Books &books, const Purchase &purchase)
{
    checkPurchase(books, purchase);
    refusePurchaseBeforeCapitalEvent(books, purchase.stock, purchase.date);
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    auto scope = p.transaction();
    alis.last();
    alis.append();
    writePurchase(alis, purchase, true);
    alis.post();
    const qint64 id = purchase.sold ? lastPurchaseId(alis) : alis.field(cols::alis.id).asInteger();
    moveStockLots(p.HisseDB1(), purchase.stock, purchase.lots, noStockChosen(), &cols::hisse.alis_fiyat, purchase.price);
    moveBalance(books, -amountWithCommission(purchase));
    scope->commit();
    return id;
}

void changePurchase(Books &books, qint64 id, const Purchase &purchase)
{
    checkPurchase(books, purchase);
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    auto scope = p.transaction();
    const Purchase before = moveToStoredPurchase(alis, id, QCoreApplication::translate("Purchases", "Alış kaydı (no %1) bulunamadı."));
    // Moved onto a day a bonus issue or split has already counted: it would stay in the old units.
    if (before.stock != purchase.stock || before.date != purchase.date)
        refusePurchaseBeforeCapitalEvent(books, purchase.stock, purchase.date);
    if (!before.stock.isEmpty() && before.stock != purchase.stock && !before.lots.isZero())
        moveToStock(hisse, before.stock, noStockChosen());
    alis.edit();
    writePurchase(alis, purchase, false);
    alis.post();
    // A changed purchase moves the stock by the lots it adds or takes away, never twice.
    if (before.stock == purchase.stock) {
        addStockLots(hisse, purchase.stock, purchase.lots - before.lots);
    } else {
        if (!before.stock.isEmpty())
            addStockLots(hisse, before.stock, -before.lots);
        addStockLots(hisse, purchase.stock, purchase.lots);
    }
    moveToStock(hisse, purchase.stock, noStockChosen());
    moveBalance(books, amountWithCommission(before) - amountWithCommission(purchase));
    scope->commit();
}

void deletePurchase(Books &books, qint64 id)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    auto scope = p.transaction();
    const Purchase purchase =
        moveToStoredPurchase(alis, id, QCoreApplication::translate("Purchases", "Silinecek alış kaydı (no %1) bulunamadı."));
    moveBalance(books, amountWithCommission(purchase));
    // The lots still held leave the stock list with the purchase; a sold purchase holds none.
    if (!purchase.sold && !purchase.lots.isZero() && !purchase.stock.isEmpty()
        && hisse.locate(cols::hisse.hisse, purchase.stock))
        moveStockLots(hisse, purchase.stock, -purchase.lots, noStockChosen());
    alis.remove();
    scope->commit();
}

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
    books.portfolio().showUnsoldPurchasesOnly();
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
    const TableCursor::State mode = alis.state();
    if (mode == TableCursor::State::Browse)
        return; // inspected and not changed: nothing to book

    // Bound controls write what they hold before anything is checked.
    alis.flushControls();
    const Purchase purchase = purchaseInRow(alis);
    checkPurchase(books, purchase);
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;
    const qint64 id = alis.field(cols::alis.id).asInteger();

    // The row typed into is booked through the rules that take values; a failure puts it back
    // as it was typed, still being inserted or edited.
    auto scope = p.transaction();
    alis.cancel();
    if (isNew)
        bookPurchase(books, purchase);
    else
        changePurchase(books, id, purchase);
    scope->commit();
}

void deletePurchase(Books &books)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    if (alis.state() == TableCursor::State::Insert) {
        alis.cancel(); // never stored, never charged
        return;
    }
    if (alis.isEmpty())
        throw DataError(QCoreApplication::translate("Purchases", "Silinecek alış kaydı yok."));
    deletePurchase(books, alis.field(cols::alis.id).asInteger());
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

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


// The sale cursor on the sale with that id.
bool moveToSale(TableCursor &satis, qint64 id)
{
    Cell key;
    key.null = false;
    key.i = id;
    return satis.locate(satis.field(cols::satis.id).index(), key);
}

// A stored sale as it was read (not as a row being edited holds it): its lots sold, its stock and
// its amount net of commission, which the balance already holds.
struct StoredSale
{
    Money lotsSold;
    QString stock;
    Money amountWithCommission;
};

std::optional<StoredSale> storedSaleAsRead(TableCursor &satis, qint64 id)
{
    const auto &c = cols::satis;
    const int key = satis.field(c.id).index();
    for (int row = 0; row < satis.storedRowCount(); ++row) {
        if (satis.storedNull(row, key) || satis.storedInt(row, key) != id)
            continue;
        auto money = [&](const Column &column) {
            const int i = satis.field(column).index();
            return satis.storedNull(row, i) ? Money() : Money::fromCount(satis.storedInt(row, i));
        };
        auto lots = [&](const Column &column) {
            const int i = satis.field(column).index();
            return satis.storedNull(row, i) ? Money() : Money::fromInt(satis.storedInt(row, i));
        };
        const int rate = satis.field(c.s_komisyon).index();
        StoredSale s;
        s.lotsSold = lots(c.s_lot_adet);
        s.stock = satis.storedText(row, satis.field(c.hisse_adi).index());
        s.amountWithCommission = saleAmounts(money(c.s_deger_fiyat), s.lotsSold,
                                             satis.storedNull(row, rate) ? 0.0 : satis.storedReal(row, rate))
                                     .withCommission;
        return s;
    }
    return std::nullopt;
}

// Writes the values into the sale row being inserted or edited, with the lots taken from the
// purchase and the purchase cost of those lots. A new row gets every column "Seç" fills; the
// price, and every column of a row being edited, only where the column does not already read as
// the value, so an empty column stays empty.
void writeSale(TableCursor &satis, const Sale &s, Money lotsTaken, bool newRow)
{
    const auto &c = cols::satis;
    auto text = [&](const Column &column, const QString &value) {
        const Field f = satis.field(column);
        if (newRow || f.asString() != value)
            f.setString(value);
    };
    auto money = [&](const Column &column, Money value) {
        const Field f = satis.field(column);
        if (newRow)
            f.setMoney(value);
        else
            setMoneyIfChanged(f, value);
    };
    auto rate = [&](const Column &column, double value) {
        const Field f = satis.field(column);
        if (newRow)
            f.setFloat(value);
        else
            setRateIfChanged(f, value);
    };
    auto dateTime = [&](const Column &column, const QDateTime &value) {
        const Field f = satis.field(column);
        if (f.asDateTime() == value && !(newRow && value.isValid()))
            return;
        if (value.isValid())
            f.setDateTime(value);
        else
            f.clear();
    };
    text(c.hisse_sahibi, s.owner);
    text(c.hisse_adi, s.stock);
    if (satis.field(c.s_tar).asDate() != s.date || (newRow && s.date.isValid())) {
        if (s.date.isValid())
            satis.field(c.s_tar).setDate(s.date);
        else
            satis.field(c.s_tar).clear();
    }
    setMoneyIfChanged(satis.field(c.s_deger_fiyat), s.price);
    money(c.s_lot_adet, Money::fromInt(s.lots));
    text(c.s_komadi, s.commissionKind);
    rate(c.s_komisyon, s.commissionRate);
    rate(c.stopaj, s.stopaj);
    if (newRow || satis.field(c.a_id).isNull() || satis.field(c.a_id).asInteger() != s.purchase.id)
        satis.field(c.a_id).setInteger(s.purchase.id);
    dateTime(c.a_tar, s.purchase.date);
    money(c.a_lot_adet, lotsTaken);
    money(c.a_deger_fiyat, s.purchase.price);
    text(c.a_komadi, s.purchase.commissionKind);
    rate(c.a_komisyon, s.purchase.commissionRate);
    // The purchase cost of the lots: price x lots, and that with the purchase commission.
    money(c.a_komsuz_tutar, amountWithoutCommission(s.purchase.price, lotsTaken));
    money(c.a_komlu_tutar, purchaseAmounts(s.purchase.price, lotsTaken, s.purchase.commissionRate).withCommission);
}

// What booking a sale will do, found before anything is written.
struct SalePlan
{
    SaleOutcome outcome = SaleOutcome::NotEnoughLots;
    bool purchaseFound = false;
    Money held; // lots the purchase can give to this sale
    std::optional<StoredSale> before;
};

SalePlan planSale(Books &books, std::optional<qint64> saleId, const Sale &sale)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    SalePlan plan;
    if (saleId) {
        plan.before = storedSaleAsRead(p.SatisDB1(), *saleId);
        if (!plan.before)
            throw DataError(QCoreApplication::translate("Sales", "Satış kaydı (no %1) bulunamadı.").arg(*saleId));
    }
    const Money sold = Money::fromInt(sale.lots);
    // Lots the purchase can give to this sale (held): for a stored sale what it still holds plus
    // what this sale already took. A new sale may take no more than the purchase held when the
    // sale began, nor more than it holds now: another program may have sold from it meanwhile,
    // and its remaining lots are counted from what it holds now, never from the older reading.
    Money available;
    plan.purchaseFound = moveToPurchase(alis, sale.purchase.id);
    if (!plan.before) {
        available = sale.purchase.lotsHeld;
        if (plan.purchaseFound) {
            plan.held = alis.field(cols::alis.a_satis).asBoolean() ? Money() : alis.field(cols::alis.a_lot_adet).asMoney();
            available = std::min(available, plan.held);
        }
    } else if (plan.purchaseFound) {
        plan.held = alis.field(cols::alis.a_satis).asBoolean() ? plan.before->lotsSold
                                                               : alis.field(cols::alis.a_lot_adet).asMoney() + plan.before->lotsSold;
        available = plan.held;
    } else {
        available = plan.before->lotsSold; // purchase gone: the lots sold can stay, not grow
    }
    if (sale.lots < 1 || sold > available)
        return plan;
    if (!plan.before && !plan.purchaseFound)
        throw ValueError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(sale.purchase.id));
    // Amounts outside Money's range are refused before anything is written.
    saleAmounts(sale.price, sold, sale.commissionRate);
    purchaseAmounts(sale.purchase.price, sold, sale.purchase.commissionRate);
    moveToStock(hisse, sale.stock, noStockNamed());
    if (plan.before && plan.before->stock != sale.stock && !plan.before->stock.isEmpty())
        moveToStock(hisse, plan.before->stock, noStockNamed());
    // A sale that takes lots from a purchase takes them in the lots of its day.
    if (!plan.before || sold != plan.before->lotsSold)
        refuseSaleBeforeCapitalEvent(books, sale.stock, sale.date);
    plan.outcome = SaleOutcome::Booked;
    return plan;
}

SaleOutcome storeSale(Books &books, std::optional<qint64> saleId, const Sale &sale, std::optional<Money> newFixedRate)
{
    Portfolio &p = books.portfolio();
    TableCursor &satis = p.SatisDB1();
    TableCursor &alis = p.AlisDB1();
    TableCursor &hisse = p.HisseDB1();
    auto scope = p.transaction();
    if (satis.isEditing())
        satis.cancel();
    const SalePlan plan = planSale(books, saleId, sale);
    if (plan.outcome == SaleOutcome::NotEnoughLots)
        return plan.outcome;
    const bool isNew = !plan.before;
    const Money sold = Money::fromInt(sale.lots);
    const QString &code = sale.stock;

    if (isNew) {
        satis.last();
        satis.append();
    } else {
        if (!moveToSale(satis, *saleId))
            throw DataError(QCoreApplication::translate("Sales", "Satış kaydı (no %1) bulunamadı.").arg(*saleId));
        satis.edit();
    }
    // Once saved, the sale's a_lot_adet holds the lots it took from the purchase.
    writeSale(satis, sale, sold, isNew);
    satis.post();

    // Stock: the lots leave the stock they were sold from.
    if (isNew || plan.before->stock == code) {
        moveStockLots(hisse, code, -(sold - (isNew ? Money() : plan.before->lotsSold)), noStockNamed(), &cols::hisse.satis_fiyat,
                      sale.price);
    } else {
        moveStockLots(hisse, plan.before->stock, plan.before->lotsSold, noStockNamed());
        moveStockLots(hisse, code, -sold, noStockNamed(), &cols::hisse.satis_fiyat, sale.price);
    }

    // Purchase: a partial sale leaves it open with the rest, a whole sale marks it sold.
    if (plan.purchaseFound) {
        if (!moveToPurchase(alis, sale.purchase.id))
            throw DataError(QCoreApplication::translate("Sales", "Satışın yapıldığı alış kaydı (no %1) bulunamadı.").arg(sale.purchase.id));
        const bool wholeSale = sold >= plan.held;
        if (isNew || sold != plan.before->lotsSold || alis.field(cols::alis.a_satis).asBoolean() != wholeSale) {
            alis.edit();
            if (!wholeSale) {
                alis.field(cols::alis.a_lot_adet).setMoney(plan.held - sold);
                alis.field(cols::alis.a_satis).setBoolean(false);
            } else {
                alis.field(cols::alis.a_lot_adet).setMoney(plan.held);
                alis.field(cols::alis.a_satis).setBoolean(true);
            }
            alis.post();
        }
    }

    if (newFixedRate)
        writeFixedRate(books, *newFixedRate);
    const Money amount = saleAmounts(sale.price, sold, sale.commissionRate).withCommission;
    moveBalance(books, isNew ? amount : amount - plan.before->amountWithCommission);
    scope->commit();
    return SaleOutcome::Booked;
}

} // namespace

std::optional<Sale> saleFromPurchase(Books &books, qint64 purchaseId, QDate day)
{
    TableCursor &alis = books.portfolio().AlisDB1();
    if (alis.isEditing() || !moveToPurchase(alis, purchaseId))
        return std::nullopt;
    Sale s;
    s.date = day;
    s.owner = alis.field(cols::alis.hisse_sahibi).asString();
    s.stock = alis.field(cols::alis.hisse_adi).asString();
    s.lots = alis.field(cols::alis.a_lot_adet).asMoney().toInt();
    s.commissionKind = alis.field(cols::alis.a_komaciklama).asString();
    s.commissionRate = alis.field(cols::alis.a_komisyon).asFloat();
    s.stopaj = fixedRate(books).toDouble();
    s.purchase.id = purchaseId;
    s.purchase.date = alis.field(cols::alis.a_tar).asDateTime();
    s.purchase.lotsHeld = alis.field(cols::alis.a_lot_adet).asMoney();
    s.purchase.price = alis.field(cols::alis.a_deger_fiyat).asMoney();
    s.purchase.commissionKind = alis.field(cols::alis.a_komaciklama).asString();
    s.purchase.commissionRate = alis.field(cols::alis.a_komisyon).asFloat();
    return s;
}

Sale saleInRow(TableCursor &satis)
{
    const auto &c = cols::satis;
    Sale s;
    s.owner = satis.field(c.hisse_sahibi).asString();
    s.stock = satis.field(c.hisse_adi).asString();
    s.date = satis.field(c.s_tar).asDate();
    s.price = satis.field(c.s_deger_fiyat).asMoney();
    s.lots = satis.field(c.s_lot_adet).asMoney().toInt();
    s.commissionKind = satis.field(c.s_komadi).asString();
    s.commissionRate = satis.field(c.s_komisyon).asFloat();
    s.stopaj = satis.field(c.stopaj).asFloat();
    s.purchase.id = satis.field(c.a_id).asInteger();
    s.purchase.date = satis.field(c.a_tar).asDateTime();
    s.purchase.lotsHeld = satis.field(c.a_lot_adet).asMoney();
    s.purchase.price = satis.field(c.a_deger_fiyat).asMoney();
    s.purchase.commissionKind = satis.field(c.a_komadi).asString();
    s.purchase.commissionRate = satis.field(c.a_komisyon).asFloat();
    return s;
}

bool startSaleFromPurchase(Books &books, QDate today)
{
    Portfolio &p = books.portfolio();
    TableCursor &alis = p.AlisDB1();
    if (alis.recordCount() < 1)
        return false;
    const std::optional<Sale> sale = saleFromPurchase(books, alis.field(cols::alis.id).asInteger(), today);
    if (!sale)
        return false;
    TableCursor &satis = p.SatisDB1();
    satis.last();
    satis.append();
    // The new row shows the purchase's amounts for the lots it holds until the lots are typed.
    writeSale(satis, *sale, sale->purchase.lotsHeld, true);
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
        satis.field(cols::satis.a_komsuz_tutar).setMoney(amountWithoutCommission(price, sold));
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
    storeFixedRate(books, parseFixedRate(rateText));
}

void storeFixedRate(Books &books, Money rate)
{
    auto scope = books.portfolio().transaction();
    writeFixedRate(books, rate);
    scope->commit();
}

SaleOutcome checkSale(Books &books, std::optional<qint64> saleId, const Sale &sale)
{
    return planSale(books, saleId, sale).outcome;
}

SaleOutcome bookSale(Books &books, const Sale &sale, std::optional<Money> newFixedRate)
{
    return storeSale(books, std::nullopt, sale, newFixedRate);
}

SaleOutcome changeSale(Books &books, qint64 saleId, const Sale &sale, std::optional<Money> newFixedRate)
{
    return storeSale(books, saleId, sale, newFixedRate);
}

void deleteSale(Books &books, qint64 saleId)
{
    Portfolio &p = books.portfolio();
    TableCursor &satis = p.SatisDB1();
    auto scope = p.transaction();
    if (satis.isEditing())
        satis.cancel();
    if (!moveToSale(satis, saleId))
        throw DataError(QCoreApplication::translate("Sales", "Silinecek satış kaydı (no %1) bulunamadı.").arg(saleId));
    satis.remove();
    scope->commit();
}

void deleteSale(Books &books)
{
    TableCursor &satis = books.portfolio().SatisDB1();
    if (satis.state() == TableCursor::State::Insert) {
        satis.cancel(); // never stored
        return;
    }
    if (satis.isEmpty())
        throw DataError(QCoreApplication::translate("Sales", "Silinecek satış kaydı yok."));
    deleteSale(books, satis.field(cols::satis.id).asInteger());
}

SaleOutcome bookSale(Books &books, const SaleAtShow &atShow, const QString &lotsText, const QString &rateText,
                     const std::function<bool()> &askNewFixedRate)
{
    Portfolio &p = books.portfolio();
    TableCursor &satis = p.SatisDB1();
    const TableCursor::State mode = satis.state();

    // Everything that can be refused is checked before the first write.
    const QString lotsTrimmed = lotsText.trimmed();
    // An empty box is no number: the conversion refuses it, as it refuses any text that is not one.
    if (lotsTrimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Satılan lot adedi boş; lot adedi bir tam sayı olmalıdır."));
    const qint64 lots = parseLotsText(lotsTrimmed);
    const Money rate = parseFixedRate(rateText);

    recomputeSale(books, lotsText);
    satis.flushControls();
    Sale sale = saleInRow(satis);
    sale.lots = lots;
    const bool isNew = mode == TableCursor::State::Insert || !atShow.stored;
    const std::optional<qint64> saleId = isNew ? std::nullopt : std::optional<qint64>(satis.field(cols::satis.id).asInteger());
    if (checkSale(books, saleId, sale) == SaleOutcome::NotEnoughLots)
        return SaleOutcome::NotEnoughLots;
    // Asked before the transaction begins: no database stays locked while the question is open.
    const bool newFixedRate = rateDiffersFromFixed(books, rateText) && askNewFixedRate && askNewFixedRate();

    // The row typed into is booked through the rules that take values; a failure puts it back
    // as it was typed, still being inserted or edited.
    auto scope = p.transaction();
    satis.cancel();
    const std::optional<Money> fixed = newFixedRate ? std::optional<Money>(rate) : std::nullopt;
    const SaleOutcome outcome = saleId ? changeSale(books, *saleId, sale, fixed) : bookSale(books, sale, fixed);
    if (outcome == SaleOutcome::Booked)
        scope->commit();
    return outcome;
}

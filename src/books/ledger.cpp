/*
 * Helpers that purchase and sale code calls to change things outside its own rows. It places the
 * stock cursor on a code and edits that stock's lot count or price. It reads and writes the
 * balance and the fixed rate on the definitions cursor, and copies a commission rate from the
 * commission cursor into a row. The set…IfChanged helpers skip writing a field that already reads
 * as the value. The stock, balance and fixed-rate writers each do edit then post;
 * copyCommissionRate and the set…IfChanged helpers leave posting to the caller.
 */
#include "books/ledger.h"

#include "books/books.h"
#include "store/columns.h"
#include "store/errors.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

QString notInStockListMessage(const QString &code)
{
    return QCoreApplication::translate("Purchases", "\"%1\" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.").arg(code);
}

void moveToStock(TableCursor &hisse, const QString &code, const QString &emptyCodeMessage)
{
    if (code.isEmpty())
        throw ValueError(emptyCodeMessage);
    // Both checks throw before the cursor is edited, so moveStockLots changes nothing when the
    // code is empty or not listed.
    if (!hisse.locate(cols::hisse.hisse.name, code))
        throw ValueError(notInStockListMessage(code));
}

void moveStockLots(TableCursor &hisse, const QString &code, Money lots, const QString &emptyCodeMessage,
                   const Column *priceColumn, Money price)
{
    moveToStock(hisse, code, emptyCodeMessage);
    hisse.edit();
    if (priceColumn)
        hisse.field(*priceColumn).setMoney(price);
    // The current count is read and the sum written back, so a sale passes negative lots: 100 held
    // plus -30 leaves 70.
    hisse.field(cols::hisse.lot_adet).setMoney(hisse.field(cols::hisse.lot_adet).asMoney() + lots);
    hisse.post();
}

Money balance(Books &books)
{
    // Reads whichever row the definitions cursor stands on, without moving it first.
    return books.portfolio().TanimDB1().field(cols::tanim.hesap_durumu).asMoney();
}

void moveBalance(Books &books, Money by)
{
    TableCursor &tanim = books.portfolio().TanimDB1();
    tanim.first();
    // The balance is read before edit() and the sum written back: 1000 moved by -250 stores 750.
    const Money current = tanim.field(cols::tanim.hesap_durumu).asMoney();
    tanim.edit();
    tanim.field(cols::tanim.hesap_durumu).setMoney(current + by);
    tanim.post();
}

Money fixedRate(Books &books)
{
    return books.portfolio().TanimDB1().field(cols::tanim.stopaj).asMoney();
}

Money parseFixedRate(const QString &rateText)
{
    const QString trimmed = rateText.trimmed();
    if (trimmed.isEmpty())
        throw ValueError(QCoreApplication::translate("Sales", "Stopaj oranı boş. Lütfen bir oran yazın (örneğin 10)."));
    return parseMoney(trimmed, NumberSeparators::fromLocale(QLocale()));
}

void writeFixedRate(Books &books, Money rate)
{
    TableCursor &tanim = books.portfolio().TanimDB1();
    tanim.first();
    tanim.edit();
    tanim.field(cols::tanim.stopaj).setMoney(rate);
    tanim.post();
}

bool rateDiffersFromFixed(Books &books, const QString &rateText)
{
    // Compares text with the column's text form, not parsed amounts, so two spellings of one
    // number count as different.
    return rateText != books.portfolio().TanimDB1().field(cols::tanim.stopaj).asString();
}

bool copyCommissionRate(Books &books, TableCursor &row, const QString &kind, const Column &rateColumn)
{
    TableCursor &kom = books.portfolio().KomDB1();
    // The commission cursor is not moved: only the row it already stands on is checked against the
    // kind.
    if (kind.isEmpty() || kom.isEmpty() || kom.field(cols::kom.adi).asString() != kind)
        return false;
    const double rate = kom.field(cols::kom.komdeger).asFloat();
    Field target = row.field(rateColumn);
    // A browsed row that already holds the rate is not put into editing, so stepping through rows
    // leaves it unchanged.
    if (row.state() == TableCursor::State::Browse && !row.isEmpty() && target.asFloat() == rate)
        return true;
    if (row.state() == TableCursor::State::Browse)
        row.edit();
    target.setFloat(rate);
    return true;
}

bool moveToPurchase(TableCursor &alis, qint64 id)
{
    // The id is wrapped in a non-null integer cell so locate can match it by column index.
    Cell key;
    key.null = false;
    key.i = id;
    const int column = alis.field(cols::alis.id).index();
    if (alis.locate(column, key))
        return true;
    // The filtered rows are searched first; only when that fails and a filter is on is it switched
    // off and every row searched.
    if (!alis.isFiltered())
        return false;
    alis.setFiltered(false);
    return alis.locate(column, key);
}

void setTextIfChanged(const Field &field, const QString &value)
{
    if (field.asString() != value)
        field.setString(value);
}

void setMoneyIfChanged(const Field &field, Money value)
{
    // A null column counts as zero: writing zero into it is skipped, so it stays null; otherwise
    // the amounts are compared.
    if (field.isNull() ? !value.isZero() : field.asMoney() != value)
        field.setMoney(value);
}

void setRateIfChanged(const Field &field, double value)
{
    if (field.isNull() ? value != 0 : field.asFloat() != value)
        field.setFloat(value);
}

#include "books/ledger.h"

#include "books/books.h"
#include "store/errors.h"
#include "store/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

void moveToStock(TableCursor &hisse, const QString &code, const QString &emptyCodeMessage)
{
    if (code.isEmpty())
        throw ValueError(emptyCodeMessage);
    if (!hisse.locate(u"hisse", code))
        throw ValueError(QCoreApplication::translate("Purchases", "\"%1\" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.").arg(code));
}

void moveStockLots(TableCursor &hisse, const QString &code, Money lots, const QString &emptyCodeMessage,
                   QStringView priceColumn, Money price)
{
    moveToStock(hisse, code, emptyCodeMessage);
    hisse.edit();
    if (!priceColumn.isEmpty())
        hisse.field(priceColumn).setMoney(price);
    hisse.field("lot_adet").setMoney(hisse.field("lot_adet").asMoney() + lots);
    hisse.post();
}

Money balance(Books &books)
{
    return books.portfolio().TanimDB1().field("hesap_durumu").asMoney();
}

void moveBalance(Books &books, Money by)
{
    TableCursor &tanim = books.portfolio().TanimDB1();
    tanim.first();
    const Money current = tanim.field("hesap_durumu").asMoney();
    tanim.edit();
    tanim.field("hesap_durumu").setMoney(current + by);
    tanim.post();
}

Money fixedRate(Books &books)
{
    return books.portfolio().TanimDB1().field("stopaj").asMoney();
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
    tanim.field("stopaj").setMoney(rate);
    tanim.post();
}

bool rateDiffersFromFixed(Books &books, const QString &rateText)
{
    return rateText != books.portfolio().TanimDB1().field("stopaj").asString();
}

bool copyCommissionRate(Books &books, TableCursor &row, const QString &kind, QStringView rateColumn)
{
    TableCursor &kom = books.portfolio().KomDB1();
    if (kind.isEmpty() || kom.isEmpty() || kom.field("adi").asString() != kind)
        return false;
    const double rate = kom.field("komdeger").asFloat();
    Field target = row.field(rateColumn);
    if (row.state() == TableCursor::State::Browse && !row.isEmpty() && target.asFloat() == rate)
        return true;
    if (row.state() == TableCursor::State::Browse)
        row.edit();
    target.setFloat(rate);
    return true;
}

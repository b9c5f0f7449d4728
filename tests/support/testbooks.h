#pragma once

// Books opened the way the ledgers open them, with purchases booked as the purchase entry form
// books them. Header only: suites that use it link the books library themselves.
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "ledgerreads.h"
#include "store/columns.h"
#include "values/money.h"

#include <QDate>

struct TestBooks : Books
{
    explicit TestBooks(const QString &setting) : Books(setting), p(portfolio()) { p.open(); }
    Money balance() { return balanceOf(*this); }
    Money stockLots(const QString &code) { return stockLotsOf(*this, code); }
    // On 2 January 2024, with the "Standart" commission at the given rate.
    void buy(const char *stock, int lots, const char *price, double rate = 0.0)
    {
        appendPurchase(*this, QDate(2024, 1, 2));
        const PurchaseAtShow atShow = capturePurchaseAtShow(*this);
        TableCursor &a = p.AlisDB1();
        a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(stock));
        a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromDecimalString(QString::fromLatin1(price)));
        a.field(cols::alis.a_lot_adet).setInteger(lots);
        a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
        a.field(cols::alis.a_komisyon).setFloat(rate);
        savePurchase(*this, atShow);
    }
    Portfolio &p;
};

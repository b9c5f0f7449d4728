#pragma once

// A portfolio opened the way the ledgers open it, with purchases booked as the purchase entry
// form books them. Header only: suites that use it link the purchase and sale logic themselves.
#include "ledgerreads.h"
#include "purchases/core/purchases.h"
#include "sales/core/sales.h"
#include "store/money.h"
#include "store/portfolio.h"

#include <QDate>

struct Books
{
    explicit Books(const QString &setting) : p(setting)
    {
        p.open();
        installPurchaseCalculation(p.AlisDB1());
        installSaleCalculation(p.SatisDB1());
    }
    Money balance() { return balanceOf(p); }
    Money stockLots(const QString &code) { return stockLotsOf(p, code); }
    // On 2 January 2024, with the "Standart" commission at the given rate.
    void buy(const char *stock, int lots, const char *price, double rate = 0.0)
    {
        appendPurchase(p, QDate(2024, 1, 2));
        const PurchaseAtShow atShow = capturePurchaseAtShow(p);
        TableCursor &a = p.AlisDB1();
        a.field("hisse_adi").setString(QString::fromLatin1(stock));
        a.field("a_deger_fiyat").setMoney(Money::fromDecimalString(QString::fromLatin1(price)));
        a.field("a_lot_adet").setInteger(lots);
        a.field("a_komaciklama").setString(QStringLiteral("Standart"));
        a.field("a_komisyon").setFloat(rate);
        savePurchase(p, atShow);
    }
    Portfolio p;
};

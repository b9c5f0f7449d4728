#pragma once

// A small book of holdings with closing prices, worked out by hand (see the figures below), for
// the holdings' tests on the books, the command line and the window. Header only: suites that
// use it link the books library themselves.
#include "books/prices.h"
#include "books/sale.h"
#include "store/database.h"
#include "testbooks.h"

#include <QDate>
#include <QTest>

// The valuation day of the book.
inline QDate holdingsDay()
{
    return {2026, 6, 30};
}

// On a demo database (stocks AKBNK, ASELS, GARAN, THYAO, TUPRS; owner "Ayşe Yılmaz"):
//  Ayşe Yılmaz  GARAN  100 at 2.00, rate 0.002, 2024-01-02, 60 of them sold: 40 left, cost 80.16
//                      50 at 3.00, rate 0.001, 2026-03-01: cost 150.15
//               THYAO  10 at 100.00, 2026-01-10: no price
//               AKBNK  20 at 40.00, bought 2026-07-15, after the day
//  Mehmet Öztürk GARAN 30 at 2.50, rate 0.002, 2026-02-01: cost 75.15
//               ASELS  7 at 50.00, 2025-05-05; its price of 2026-06-10 is 20 days old
//               TUPRS  5 at 10.00, sold
// Prices: GARAN 2.00 on 2026-01-05, 3.10 on 2026-06-29, 9.99 on 2026-07-01 (after the day);
//         ASELS 55.50 on 2026-06-10.
inline void bookHoldingsExample(TestBooks &b)
{
    b.buy("GARAN", 100, "2", 0.002);
    renewPurchaseFilterAndTotals(b);
    QVERIFY(startSaleFromPurchase(b, QDate(2024, 2, 1)));
    const SaleAtShow atShow = captureSaleAtShow(b);
    b.p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(Money::fromInt(3));
    QCOMPARE(bookSale(b, atShow, QStringLiteral("60"), QStringLiteral("10"), [] { return false; }), SaleOutcome::Booked);

    Database &db = b.p.database();
    auto insert = db.prepare(QStringLiteral(
        "INSERT INTO \"a_islem\" (\"hisse_sahibi\", \"hisse_adi\", \"a_tar\", \"a_deger_fiyat\", \"a_lot_adet\", \"a_satis\", "
        "\"a_komaciklama\", \"a_komisyon\") VALUES (?, ?, ?, ?, ?, ?, 'Standart', ?)"));
    struct Purchase
    {
        const char *owner;
        const char *stock;
        QDate date;
        qint64 price; // ten-thousandths
        qint64 lots;
        bool sold;
        double rate;
    };
    const Purchase purchases[] = {
        {"Ayşe Yılmaz", "GARAN", {2026, 3, 1}, 30000, 50, false, 0.001},
        {"Ayşe Yılmaz", "THYAO", {2026, 1, 10}, 1000000, 10, false, 0},
        {"Ayşe Yılmaz", "AKBNK", {2026, 7, 15}, 400000, 20, false, 0},
        {"Mehmet Öztürk", "GARAN", {2026, 2, 1}, 25000, 30, false, 0.002},
        {"Mehmet Öztürk", "ASELS", {2025, 5, 5}, 500000, 7, false, 0},
        {"Mehmet Öztürk", "TUPRS", {2025, 5, 5}, 100000, 5, true, 0},
    };
    for (const Purchase &p : purchases) {
        insert->reset();
        insert->bindText(0, QString::fromUtf8(p.owner));
        insert->bindText(1, QString::fromUtf8(p.stock));
        insert->bindDateTime(2, storedate::fromDate(p.date));
        insert->bindFixed(3, p.price, 4);
        insert->bindFixed(4, p.lots, 0);
        insert->bindFlag(5, p.sold);
        insert->bindReal(6, p.rate);
        insert->execute();
    }
    storePrices(b, {{QStringLiteral("GARAN"), {2026, 1, 5}, Money::fromInt(2)},
                    {QStringLiteral("GARAN"), {2026, 6, 29}, Money::fromDecimalString(u"3.10")},
                    {QStringLiteral("GARAN"), {2026, 7, 1}, Money::fromDecimalString(u"9.99")},
                    {QStringLiteral("ASELS"), {2026, 6, 10}, Money::fromDecimalString(u"55.50")}});
}

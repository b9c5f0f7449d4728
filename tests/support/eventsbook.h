#pragma once

// A year of one stock with capital events, booked through the real bookings and worked out by
// hand (see the figures below), for the events' tests on the books, the command line and the
// windows. Header only: suites that use it link the books library themselves.
#include "books/events.h"
#include "books/sale.h"
#include "testbooks.h"

#include <QDate>
#include <QTest>

inline const QString eventsOwnerA = QStringLiteral("Ayşe Yılmaz");
inline const QString eventsOwnerB = QStringLiteral("Mehmet Öztürk");

// A purchase as the entry form books it; returns its id.
inline qint64 bookPurchase(TestBooks &b, const QString &owner, const char *stock, QDate day, int lots, const char *price, double rate)
{
    appendPurchase(b, day);
    const PurchaseAtShow atShow = capturePurchaseAtShow(b);
    TableCursor &a = b.p.AlisDB1();
    a.field(cols::alis.hisse_sahibi).setString(owner);
    a.field(cols::alis.hisse_adi).setString(QString::fromLatin1(stock));
    a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromDecimalString(QString::fromLatin1(price)));
    a.field(cols::alis.a_lot_adet).setInteger(lots);
    a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
    a.field(cols::alis.a_komisyon).setFloat(rate);
    savePurchase(b, atShow);
    return a.field(cols::alis.id).asInteger();
}

// A sale from the purchase as the holding picker and the sale form book it, at 10 % stopaj.
inline SaleOutcome bookSaleOf(TestBooks &b, qint64 purchase, QDate day, int lots, const char *price)
{
    renewPurchaseFilterAndTotals(b);
    TableCursor &a = b.p.AlisDB1();
    Cell key;
    key.null = false;
    key.i = purchase;
    if (!a.locate(a.field(cols::alis.id).index(), key))
        qFatal("purchase %lld not open", purchase);
    startSaleFromPurchase(b, day);
    const SaleAtShow atShow = captureSaleAtShow(b);
    TableCursor &s = b.p.SatisDB1();
    s.field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(QString::fromLatin1(price)));
    s.field(cols::satis.stopaj).setFloat(10);
    try {
        return bookSale(b, atShow, QString::number(lots), QStringLiteral("10"), [] { return false; });
    } catch (...) {
        s.cancel();
        throw;
    }
}

// The event's day's "today": every event of the book lies before it.
inline QDate eventsToday()
{
    return {2025, 12, 31};
}

// On a demo database (stocks AKBNK, ASELS, GARAN, THYAO, TUPRS), stock GARAN, 2025:
//  01-10 A buys 1000 at 10.00, rate 0.002: 10,000.00, with commission 10,020.00
//  02-10 B buys  303 at 12.00, rate 0:      3,636.00
//  03-10 A sells 400 at 15.00 (rate 0.002): 5,988.00 for a cost of 4,000.00: gain 1,988.00,
//        tax 198.80, net 1,789.20; 600 left
//  04-15 dividend 0.50 a lot at 10 %: A 600 lots 300.00 - 30.00 = 270.00, B 303 lots 151.50 - 15.15
//        = 136.35
//  05-20 bonus issue 100 %: A 600 at 10.00 -> 1200 at 5.00, B 303 at 12.00 -> 606 at 6.00
//  06-30 dividend 0.30 a lot at the default 15 %: A 1200 lots 360.00 - 54.00 = 306.00, B 606 lots
//        181.80 - 27.27 = 154.53
//  08-01 merge 1:10: A 1200 -> 120 at 50.00, B 606 -> 60 at 60.60 and 0.6 of a lot not given
//  09-15 B sells 20 at 70.00: 1,400.00 for 1,212.00: gain 188.00, tax 18.80, net 169.20; 40 left
//  10-01 A sells 120 at 55.00 (rate 0.002): 6,586.80 for 6,000.00: gain 586.80, tax 58.68, net
//        528.12; the purchase is sold
// The balance moves by -10,020.00 - 3,636.00 + 5,988.00 + 406.35 + 460.53 + 1,400.00 + 6,586.80
// = 1,185.68; the stock list's GARAN lots end at 40.
struct EventsBook
{
    qint64 purchaseA = 0, purchaseB = 0;
    qint64 dividend1 = 0, bonus = 0, dividend2 = 0, merge = 0;
    Money balanceBefore;
};

// Books the year up to the given step (1 to 9, as numbered above by line).
inline EventsBook bookEventsExample(TestBooks &b, int upToStep = 9)
{
    EventsBook e;
    e.balanceBefore = b.balance();
    const QDate today = eventsToday();
    const auto step = [&](int n) { return upToStep >= n; };
    if (step(1))
        e.purchaseA = bookPurchase(b, eventsOwnerA, "GARAN", {2025, 1, 10}, 1000, "10", 0.002);
    if (step(2))
        e.purchaseB = bookPurchase(b, eventsOwnerB, "GARAN", {2025, 2, 10}, 303, "12", 0);
    if (step(3) && bookSaleOf(b, e.purchaseA, {2025, 3, 10}, 400, "15") != SaleOutcome::Booked)
        qFatal("sale 3 not booked");
    if (step(4))
        e.dividend1 = recordDividend(b, {QStringLiteral("GARAN"), {2025, 4, 15}, Money::fromDecimalString(u"0.5"), Money::fromInt(10)}, today).id;
    if (step(5))
        e.bonus = recordBonus(b, {QStringLiteral("GARAN"), {2025, 5, 20}, Money::fromInt(100)}, today).id;
    if (step(6)) {
        setDefaultDividendWithholding(b, Money::fromInt(15));
        e.dividend2 = recordDividend(b, {QStringLiteral("GARAN"), {2025, 6, 30}, Money::fromDecimalString(u"0.3"), std::nullopt}, today).id;
    }
    if (step(7))
        e.merge = recordSplit(b, {QStringLiteral("GARAN"), {2025, 8, 1}, 1, 10}, today).id;
    if (step(8) && bookSaleOf(b, e.purchaseB, {2025, 9, 15}, 20, "70") != SaleOutcome::Booked)
        qFatal("sale 8 not booked");
    if (step(9) && bookSaleOf(b, e.purchaseA, {2025, 10, 1}, 120, "55") != SaleOutcome::Booked)
        qFatal("sale 9 not booked");
    return e;
}

#pragma once

// What the stored ledgers say, read the way the windows read it. Header only: suites that use it
// link the books library themselves.
#include "books/books.h"
#include "books/ledger.h"
#include "store/columns.h"
#include "store/errors.h"
#include "values/money.h"

#include <QDate>
#include <QString>

// The account balance on the definitions row the cursor stands on.
inline Money balanceOf(Books &books)
{
    return balance(books);
}

// The lots held of a stock; -1 when the stock table has no such stock.
inline Money stockLotsOf(Books &books, const QString &code)
{
    TableCursor &hisse = books.portfolio().HisseDB1();
    try {
        moveToStock(hisse, code, QString());
    } catch (const ValueError &) {
        return Money::fromInt(-1);
    }
    return hisse.field(cols::hisse.lot_adet).asMoney();
}

// The balance stored in the database a setting names, opened on its own.
inline Money balanceIn(const QString &setting)
{
    Books books(setting);
    books.portfolio().open();
    return balanceOf(books);
}

// A sale row as an analysis reads it (10 lots, cost without commission 20 TL, stopaj 10 %),
// written straight into the sale cursor without the sale's own booking.
inline void appendAnalysedSale(TableCursor &satis, const QString &owner, const QString &stock, QDate day,
                               Money price)
{
    satis.append();
    satis.field(cols::satis.hisse_sahibi).setString(owner);
    satis.field(cols::satis.hisse_adi).setString(stock);
    satis.field(cols::satis.s_tar).setDate(day);
    satis.field(cols::satis.s_deger_fiyat).setMoney(price);
    satis.field(cols::satis.s_lot_adet).setInteger(10);
    satis.field(cols::satis.a_komsuz_tutar).setMoney(Money::fromInt(20));
    satis.field(cols::satis.stopaj).setFloat(10);
    satis.post();
}

#pragma once

// What the stored ledgers say, read the way the windows read it. Header only: suites that use it
// link the books library themselves.
#include "books/books.h"
#include "books/ledger.h"
#include "store/columns.h"
#include "store/errors.h"
#include "store/money.h"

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

#pragma once

#include "values/money.h"

#include <QHash>
#include <QString>

class Books;
class Portfolio;
class QRandomGenerator;

// What a portfolio holds before the bookings under test: the balance and each stock's lots.
struct BooksBaseline
{
    Money balance;
    QHash<QString, Money> stockLots;
};
BooksBaseline readBaseline(Portfolio &portfolio);

// Checks that the books are whole: every purchase's lots are accounted for by what it still
// holds and what its sales took (the lots it was bought with are written into its owner text by
// bookRandomPurchase), the balance equals the opening balance less the purchases' amounts plus the
// sales' amounts, and each stock's lots equal the purchased lots less the sold ones. Returns an
// empty text when all holds, else what is wrong.
QString checkBooks(Portfolio &portfolio, const BooksBaseline &baseline);

// The running engine's text of integrity_check on a SQLite file ("ok" when sound).
QString sqliteIntegrity(const QString &path);

// One booking through the entry forms' functions, with random values: a new purchase of a known
// stock, or a sale of some or all lots of a random open purchase. Return the new row's id.
qint64 bookRandomPurchase(Books &books, QRandomGenerator &rng);
// 0 when no purchase is open.
qint64 bookRandomSale(Books &books, QRandomGenerator &rng);

// Opens the books' cursors.
void openBooks(Books &books);

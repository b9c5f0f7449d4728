#pragma once

#include "values/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Books;

// Closing prices: the `fiyat` table beside the books, one price per stock and day, typed in by
// the user or read from a file of "date;code;price" lines.

struct ClosingPrice
{
    QString stock; // a code of the stock list
    QDate date;
    Money price;

    bool operator==(const ClosingPrice &) const = default;
};

// Whether the database holds the price table. A database made before it has none and works as
// before; the table is added only when the user agrees (addPriceTable).
bool hasPriceTable(Books &books);
// Adds the price table in a transaction of its own; the six tables of the books are not touched.
// Does nothing when it is there already.
void addPriceTable(Books &books);

struct StoredCount
{
    int added = 0;
    int replaced = 0;  // a stored price of the same stock and day, changed
    int unchanged = 0; // the same price stored already
};

// Stores the prices in one transaction; a price already stored for the stock and day is replaced.
// Throws ValueError, storing nothing, when the table is missing, a price is not above zero, or a
// stock is not in the stock list (the message names it).
StoredCount storePrices(Books &books, const std::vector<ClosingPrice> &prices);

// Deletes the stored price of the stock and day; false when there was none.
bool deletePrice(Books &books, const QString &stock, QDate date);

// The stored prices, newest day first (and by stock within a day); only the stock's when a code
// is given. Empty when the table is missing.
std::vector<ClosingPrice> storedPrices(Books &books, const QString &stock = {});

// A price file as read: the prices of its readable lines and a message for each line that
// cannot be read ("3. satır: ..."), in the order of the lines.
struct PriceFile
{
    std::vector<ClosingPrice> prices;
    QStringList errors;
};

// Reads "date;code;price" lines (UTF-8, a byte-order mark allowed; where the user's decimal
// separator is a point, a line without ';' may separate its fields by commas). The date is in the
// user's regional short form (as the date boxes take it) or as YYYY-MM-DD, not after today; the
// price in the user's regional number form (decimal and thousands separators), above zero,
// rounded to four decimals as a typed amount is. Empty lines are skipped, and a first line without
// a digit is taken for a heading. A line is refused, with its number, when it has not three
// fields, a date or price cannot be read, its code is not in the stock list (a code differing
// only in the case of A-Z takes the list's spelling), or it gives the same stock and day as an
// earlier line with another price. Throws DataError when the file cannot be read at all.
PriceFile readPriceFile(Books &books, const QString &path, QDate today = QDate::currentDate());

// One line telling the form the lines take, with an example in the user's regional forms
// ("15.12.2026;GARAN;112,35"), said once under a file's refused lines.
QString priceLineForm(QDate today = QDate::currentDate());

struct PriceImport
{
    QStringList errors; // not empty: nothing was stored
    int lines = 0;      // prices read
    StoredCount stored;
};

// Reads the file and, when every line could be read, stores its prices in one transaction.
PriceImport importPriceFile(Books &books, const QString &path);

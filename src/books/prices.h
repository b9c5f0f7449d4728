#pragma once

#include "values/money.h"
#include "values/valueerror.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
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

// Stores the prices in one transaction, sent to the database in batches; a price already stored
// for the stock and day is replaced (of two prices given for one stock and day the later counts).
// A code differing from the stock list's only in the case of A-Z is stored in the list's spelling.
// Throws ValueError, storing nothing, when the table is missing, a stock is not in the stock list
// (the message names it), a day is missing or after today, or a price is not above zero.
StoredCount storePrices(Books &books, const std::vector<ClosingPrice> &prices, QDate today = QDate::currentDate());

// The stock list's spelling of a code (A-Z compared without case), empty when the list does not
// hold it: the one case rule of the prices, typed or read from a file.
QString listedStockCode(Books &books, const QString &code);

// A closing price as the user typed it: the stock code, the day (as the date box shows it, or as
// typed where that was no real day, "31.02.2026") and the price text in the user's forms.
struct TypedPrice
{
    QString stock;
    QString day;
    QString price;
};

// A typed price that cannot be stored: the message and the field to correct. A missing value is
// a notice; one that cannot be taken is an error.
class PriceEntryError : public ValueError
{
public:
    enum class Field { Stock, Day, Price };
    PriceEntryError(Field field, bool missing, const QString &message) : ValueError(message), m_field(field), m_missing(missing) {}
    Field field() const { return m_field; }
    bool isMissing() const { return m_missing; }

private:
    Field m_field;
    bool m_missing;
};

// The checks on a typed price, then storePrices: the stock chosen and in the stock list (its
// spelling taken), the day a real one not after today, the price a number above zero. Throws
// PriceEntryError naming the field; returns the price as stored and what became of it.
std::pair<ClosingPrice, StoredCount> storeTypedPrice(Books &books, const TypedPrice &typed, QDate today = QDate::currentDate());

// Deletes the stored price of the stock and day; false when there was none.
bool deletePrice(Books &books, const QString &stock, QDate date);

// The stored prices, newest day first (and by stock within a day); only the stock's when a code
// is given. Empty when the table is missing.
std::vector<ClosingPrice> storedPrices(Books &books, const QString &stock = {});

// The largest price file read, and how many refused lines are told; a field is quoted in a
// message with at most quotedFieldLength characters.
constexpr qint64 maxPriceFileBytes = qint64(32) << 20;
constexpr int maxPriceFileMessages = 100;
constexpr int quotedFieldLength = 40;

// A price file as read: the prices of its readable lines and a message for each line that
// cannot be read ("3. satır: ..."), in the order of the lines, the first maxPriceFileMessages of
// refusedLines.
struct PriceFile
{
    std::vector<ClosingPrice> prices;
    QStringList errors;
    int refusedLines = 0;
};

// Text from outside as a message quotes it: at most quotedFieldLength characters ("..." after),
// every character that cannot be seen or that only looks like a letter of the stock codes (a
// control or format character, a Cyrillic or Greek letter) written as its code (<U+0410>).
QString quotedField(const QString &text);

// Reads "date;code;price" lines (UTF-8, a byte-order mark allowed; where the user's decimal
// separator is a point, a line without ';' may separate its fields by commas). The date is in the
// user's regional short form (as the date boxes take it) or as YYYY-MM-DD, not after today; the
// price in the user's regional number form (decimal and thousands separators), above zero,
// rounded to four decimals as a typed amount is. Empty lines are skipped, and a first line without
// a digit is taken for a heading. A line is refused, with its number, when it has not three
// fields, a date or price cannot be read, its code is not in the stock list (a code differing
// only in the case of A-Z takes the list's spelling), or it gives the same stock and day as an
// earlier line with another price. The file is read a part at a time. Throws DataError, reading
// nothing, when the path is not a regular file (a folder, a FIFO, a device), the file is larger
// than maxPriceFileBytes, is saved as UTF-16, or cannot be read, and when memory runs out.
PriceFile readPriceFile(Books &books, const QString &path, QDate today = QDate::currentDate());

// One line telling the form the lines take, with an example in the user's regional forms
// ("15.12.2026;GARAN;112,35"), said once under a file's refused lines.
QString priceLineForm(QDate today = QDate::currentDate());

struct PriceImport
{
    QStringList errors;   // not empty: nothing was stored (the first maxPriceFileMessages)
    int refusedLines = 0; // how many lines were refused in all
    int lines = 0;        // prices read
    bool tableAdded = false;
    StoredCount stored;
};

// Reads the file and, when every line could be read, stores its prices in one transaction. A
// database without the price table: with addTable the table is added in that transaction, once
// the file is read whole; without it ValueError.
PriceImport importPriceFile(Books &books, const QString &path, bool addTable = false);

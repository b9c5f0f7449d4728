#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <string>
#include <string_view>

// The values of a Jet 4.0 file in the store's forms, converted exactly or refused. Each function
// throws ValueError with a Turkish text that says what is wrong with the value; the importer puts
// the file, table, row and column in front of it.
namespace jetvalue {

// Little-endian reads of a fixed-size value as it lies in a row.
qint64 int64At(const unsigned char *p);
qint32 int32At(const unsigned char *p);
qint16 int16At(const unsigned char *p);
double doubleAt(const unsigned char *p);
float singleAt(const unsigned char *p);

// A Jet date-time as a storedate value. Jet counts days from 1899-12-30 with the time of day as
// the fraction; before that day the whole part counts back but the fraction still runs forward
// from midnight (-1.25 is 1899-12-29 06:00). Times are kept to the second; a value that is not
// a whole second (beyond rounding noise), NaN, or outside the years 100..9999 is refused.
qint64 dateTime(double jetDays);

// A Jet 4 text value: UTF-16LE, or "compressed" when it starts with FF FE: then each byte is a
// Latin-1 character and a zero byte switches between one and two bytes per character.
QString text(const unsigned char *p, size_t size);

// A rate must be a finite number: neither engine keeps NaN, and SQLite turns it into NULL.
double finiteRate(double value);

// Exact decimal text ("-12.3400", "40") as a count of 10^-decimals. Trailing zero decimals beyond
// that are fine; a nonzero one is refused (a fraction of a lot, a fifth decimal of Money).
qint64 fixedFromDecimal(std::string_view text, int decimals);
// The decimal text of a Jet Decimal as it lies in a row (17 bytes: a sign byte whose top bit
// marks a negative value, then the magnitude as four 32-bit little-endian words, the most
// significant first) with scale digits after the point: the text the Jet library writes for it.
std::string numericText(const unsigned char *p, int scale);
// count x 10^-scale as a count of 10^-decimals, with the same rule.
qint64 rescale(qint64 count, int scale, int decimals);

} // namespace jetvalue

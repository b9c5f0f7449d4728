#pragma once

#include "values/money.h"
#include "values/numberformat.h"

#include <QLocale>
#include <QString>

#include <string>

// How values read as text, for tables, reports and the command line alike.

// The regional settings cells are written with, read once for a table, a report or a refresh
// rather than per cell.
struct CellFormat
{
    QLocale locale;
    NumberSeparators separators;
    CurrencyFormat currency;

    static CellFormat fromLocale(const QLocale &locale);
    // The user's settings of the moment.
    static CellFormat current() { return fromLocale(QLocale()); }
};

// The texts of the analysis table's columns (as displayText shows them) written as UTF-8
// straight into an output buffer, and their widths in characters (UTF-16 units, as table columns
// are measured) without writing them: a million rows are printed without a QString per cell.
class CellWriter
{
public:
    explicit CellWriter(const NumberSeparators &seps);

    // formatMoney(value, Patterns::Amount, seps): grouped, two decimals rounded half away from
    // zero, nothing before the point for less than one.
    int amountWidth(Money value) const;
    void appendAmount(std::string &out, Money value) const;
    // formatMaskedDate of a stored date-time's day ("dd/MM/yyyy" with the date separator).
    static int dateWidth(qint64 stored);
    void appendDate(std::string &out, qint64 stored) const;
    static int integerWidth(qint64 value);
    static void appendInteger(std::string &out, qint64 value);

    // Writes n's digits backwards before end (at least minDigits, padded with zeros) and returns
    // where they begin.
    static char *putDigits(char *end, quint64 n, int minDigits);

private:
    NumberSeparators m_seps;
    std::string m_thousands;
    std::string m_decimal;
    std::string m_date;
};

#pragma once

#include "store/money.h"
#include "store/numberformat.h"
#include "store/schema.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <string>

struct Cell;

// How a stored value reads as text: the one set of rules that the controls, the report and the
// command line show cells by.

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

// How a column's value reads while it is only shown. Money: the column's number pattern where it
// has one, else the currency format where it carries the currency flag, else the shortest plain
// text. Rates: the column's pattern, else general notation. Dates: through the edit mask where the
// column has one, else the regional short date (with the time of day where there is one). Lots
// and integers as whole numbers, flags as "Evet"/"Hayır", texts as stored. Empty cells are empty.
QString displayText(const ColumnDef &column, const Cell &cell, const CellFormat &format);

// How it reads while a control edits it: no currency symbol and no grouping, so that what is
// shown can be typed back as it stands; otherwise as displayText without patterns.
QString editText(const ColumnDef &column, const Cell &cell, const CellFormat &format);

// formatMoney for the many values of tables and reports: the same text, found without floating
// point where the pattern and the value allow it.
QString formatAmount(Money value, QStringView pattern, const NumberSeparators &seps);

// displayText's texts of the analysis table's columns written as UTF-8 straight into an output
// buffer, and their widths in characters (UTF-16 units, as table columns are measured) without
// writing them: a million rows are printed without a QString per cell.
class CellWriter
{
public:
    explicit CellWriter(const NumberSeparators &seps);

    // formatAmount(value, Patterns::Amount, seps): grouped, two decimals rounded half away from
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

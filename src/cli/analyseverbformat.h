#pragma once

#include "store/money.h"
#include "store/numberformat.h"

#include <QString>
#include <string>

// The cells of `Velmor analyse`, written as UTF-8 straight into the output buffer, and their
// widths in characters (UTF-16 units, as the table's columns are measured) without writing them.
// A million rows are printed without a QString per cell.
class CellWriter
{
public:
    explicit CellWriter(const NumberSeparators &seps);

    // formatMoney(value, "#,###.00", seps): grouped, two decimals rounded half away from zero,
    // nothing before the point for less than one.
    int amountWidth(Money value) const;
    void appendAmount(std::string &out, Money value) const;
    // Money::toDecimalString(): '.' and four decimals, for the CSV.
    static void appendDecimal(std::string &out, Money value);
    // formatMaskedDate of a stored date-time's day ("dd/MM/yyyy" with the date separator).
    static int dateWidth(qint64 stored);
    void appendDate(std::string &out, qint64 stored) const;
    // The day as yyyy-MM-dd (QDate's ISO text), for the CSV.
    static void appendIsoDate(std::string &out, qint64 stored);
    static int integerWidth(qint64 value);
    static void appendInteger(std::string &out, qint64 value);

private:
    NumberSeparators m_seps;
    std::string m_thousands;
    std::string m_decimal;
    std::string m_date;
};

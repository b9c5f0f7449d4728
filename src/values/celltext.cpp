/*
 * Writes table cells as UTF-8 into a std::string along fast paths, and computes the same cells'
 * widths without writing them. Amounts whose hundredths split cleanly and dates with a four-digit
 * year are built digit by digit. Anything else is formatted through formatMoney or
 * formatMaskedDate and its QString copied in, so each width function mirrors the branch its append
 * function takes.
 */
#include "values/celltext.h"

#include "values/decimaltext.h"
#include "values/storeddate.h"

using namespace decimaltext;

namespace {

// Only years 1 to 9999 print as exactly four digits; year 0, negative years and five-digit years
// take the formatted path.
bool plainYear(int year)
{
    return year >= 1 && year <= 9999;
}

} // namespace

CellFormat CellFormat::fromLocale(const QLocale &locale)
{
    return {locale, NumberSeparators::fromLocale(locale), CurrencyFormat::fromLocale(locale)};
}

CellWriter::CellWriter(const NumberSeparators &seps)
    : m_seps(seps), m_thousands(utf8Of(seps.thousands)), m_decimal(utf8Of(seps.decimal)), m_date(utf8Of(seps.date))
{
}

char *CellWriter::putDigits(char *end, quint64 n, int minDigits)
{
    return decimaltext::putDigits(end, n, minDigits);
}

int CellWriter::amountWidth(Money value) const
{
    Hundredths h;
    if (!hundredths(value, h))
        return int(formatMoney(value, Patterns::Amount, m_seps).size());
    // For 1234567.891 with one-character separators: 7 digits plus (7 - 1) / 3 = 2 separators plus
    // 3 gives 12, as in 1,234,567.89; below one, whole is 0 and only sign, point and cents count.
    int width = 3 + (h.negative ? 1 : 0); // point and two decimals
    if (h.whole != 0) {
        const int digits = digitCount(h.whole);
        width += digits + (m_seps.thousands.isNull() ? 0 : (digits - 1) / 3);
    }
    return width;
}

void CellWriter::appendAmount(std::string &out, Money value) const
{
    Hundredths h;
    if (!hundredths(value, h)) {
        appendQString(out, formatMoney(value, Patterns::Amount, m_seps));
        return;
    }
    if (h.negative)
        out += '-';
    appendWhole(out, h.whole, 0, true, m_thousands);
    appendCents(out, h.cents, m_decimal);
}

int CellWriter::dateWidth(qint64 stored)
{
    const QDate d = storedate::date(stored);
    if (!d.isValid())
        return 0;
    return plainYear(d.year()) ? 10 : int(formatMaskedDate(d, NumberSeparators()).size());
}

void CellWriter::appendDate(std::string &out, qint64 stored) const
{
    const QDate d = storedate::date(stored);
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || !plainYear(year)) {
        appendQString(out, formatMaskedDate(d, m_seps));
        return;
    }
    char text[4];
    putDigits(text + 2, quint64(day), 2);
    out.append(text, 2);
    out += m_date;
    putDigits(text + 2, quint64(month), 2);
    out.append(text, 2);
    out += m_date;
    putDigits(text + 4, quint64(year), 4);
    out.append(text, 4);
}

int CellWriter::integerWidth(qint64 value)
{
    // Negating in unsigned arithmetic keeps the lowest qint64 from overflowing: its magnitude 2^63
    // has 19 digits, so the width is 20.
    return value < 0 ? 1 + digitCount(quint64(0) - quint64(value)) : digitCount(quint64(value));
}

void CellWriter::appendInteger(std::string &out, qint64 value)
{
    char digits[24];
    char *end = digits + sizeof digits;
    char *begin = putDigits(end, value < 0 ? quint64(0) - quint64(value) : quint64(value), 1);
    if (value < 0)
        *--begin = '-';
    out.append(begin, size_t(end - begin));
}

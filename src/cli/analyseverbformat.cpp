/*
 * Formats analysis cells as UTF-8 bytes built directly from integers. It reproduces what
 * formatMoney and formatMaskedDate give in the common cases and calls them otherwise: for amounts
 * at or beyond DirectLimit, and for dates that are invalid or whose year lies outside 1 to 9999.
 * Each width function takes the same branches as its append counterpart, so measured and written
 * widths agree. The separators are encoded to UTF-8 once, in the constructor.
 */
#include "cli/analyseverbformat.h"

#include "store/database.h"

#include <QDate>
#include <cstdlib>

namespace {

// Amounts up to this many ten-thousandths are written from their digits; the rare larger ones
// (from 10^13 TL on) by formatMoney itself, which rounds through 18 significant digits.
constexpr quint64 DirectLimit = 100'000'000'000'000'000ULL;

std::string utf8Of(QChar c)
{
    // A null separator QChar becomes an empty string, so nothing is written in its place.
    return c.isNull() ? std::string() : QString(c).toStdString();
}

// Digits of n, at least one.
int digitCount(quint64 n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Writes n's digits (at least minDigits, padded with zeros) and returns the new end.
char *putDigits(char *end, quint64 n, int minDigits)
{
    // Fills backwards from end; the do loop writes at least one digit, so 0 gives "0", and n 7
    // with minDigits 2 gives "07".
    int written = 0;
    do {
        *--end = char('0' + n % 10);
        n /= 10;
        ++written;
    } while (n != 0 || written < minDigits);
    return end;
}

// Hundredths of the magnitude, rounded half away from zero; false when too large to do here.
bool hundredths(Money value, bool &negative, quint64 &units)
{
    const qint64 c = value.count();
    // Negated in unsigned arithmetic, so even the most negative qint64 yields its magnitude.
    const quint64 magnitude = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    if (magnitude >= DirectLimit)
        return false;
    // Rounds half away from zero: a magnitude of 12345 gives 123 hundredths, 12350 gives 124. The
    // sign is dropped when the value rounds to zero.
    units = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    negative = c < 0 && units != 0;
    return true;
}

void appendQString(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

bool plainYear(int year)
{
    return year >= 1 && year <= 9999;
}

} // namespace

CellWriter::CellWriter(const NumberSeparators &seps)
    : m_seps(seps), m_thousands(utf8Of(seps.thousands)), m_decimal(utf8Of(seps.decimal)), m_date(utf8Of(seps.date))
{
}

int CellWriter::amountWidth(Money value) const
{
    bool negative = false;
    quint64 units = 0;
    if (!hundredths(value, negative, units))
        return int(formatMoney(value, u"#,###.00", m_seps).size());
    const quint64 integer = units / 100;
    // Three characters for the point and two decimals, e.g. ".50" for less than one. With a
    // thousands separator, seven integer digits add (7 - 1) / 3 = 2 separators, for 12 in all.
    int width = 3 + (negative ? 1 : 0); // point and two decimals
    if (integer != 0) {
        const int digits = digitCount(integer);
        width += digits + (m_seps.thousands.isNull() ? 0 : (digits - 1) / 3);
    }
    return width;
}

void CellWriter::appendAmount(std::string &out, Money value) const
{
    bool negative = false;
    quint64 units = 0;
    if (!hundredths(value, negative, units)) {
        appendQString(out, formatMoney(value, u"#,###.00", m_seps));
        return;
    }
    if (negative)
        out += '-';
    quint64 integer = units / 100;
    if (integer != 0) {
        char digits[24];
        char *end = digits + sizeof digits;
        char *begin = putDigits(end, integer, 1);
        const size_t count = size_t(end - begin);
        // The first group holds one to three digits, every further group three.
        size_t group = count % 3 == 0 ? 3 : count % 3;
        for (size_t i = 0; i < count;) {
            out.append(begin + i, group);
            i += group;
            group = 3;
            if (i < count)
                out += m_thousands;
        }
    }
    out += m_decimal;
    const unsigned fraction = unsigned(units % 100);
    out += char('0' + fraction / 10);
    out += char('0' + fraction % 10);
}

void CellWriter::appendDecimal(std::string &out, Money value)
{
    const qint64 c = value.count();
    const quint64 magnitude = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    char digits[32];
    char *end = digits + sizeof digits;
    // Always four digits after the point and at least one before it, so a magnitude below
    // Money::Scale is written with a 0 integer part.
    char *begin = putDigits(end, magnitude % Money::Scale, 4);
    *--begin = '.';
    begin = putDigits(begin, magnitude / Money::Scale, 1);
    if (c < 0)
        *--begin = '-';
    out.append(begin, size_t(end - begin));
}

int CellWriter::dateWidth(qint64 stored)
{
    const QDate d = storedate::date(stored);
    if (!d.isValid())
        return 0;
    // A day with a year from 1 to 9999 is always ten characters: two-digit day and month, a
    // four-digit year and two separators.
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
    // The four-byte buffer is reused: day and month fill its first two bytes, the year all four.
    putDigits(text + 2, quint64(day), 2);
    out.append(text, 2);
    out += m_date;
    putDigits(text + 2, quint64(month), 2);
    out.append(text, 2);
    out += m_date;
    putDigits(text + 4, quint64(year), 4);
    out.append(text, 4);
}

void CellWriter::appendIsoDate(std::string &out, qint64 stored)
{
    const QDate d = storedate::date(stored);
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || !plainYear(year)) {
        appendQString(out, d.toString(Qt::ISODate));
        return;
    }
    char text[10];
    putDigits(text + 4, quint64(year), 4);
    text[4] = '-';
    putDigits(text + 7, quint64(month), 2);
    text[7] = '-';
    putDigits(text + 10, quint64(day), 2);
    out.append(text, 10);
}

int CellWriter::integerWidth(qint64 value)
{
    // The minus sign counts as one character; the unsigned negation covers the smallest qint64.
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

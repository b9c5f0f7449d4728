/*
 * Turns stored cells into text for display, editing and export. displayText and editText pick a
 * path by column kind and by the column's pattern or currency flag, falling back to plainText.
 * formatAmount and CellWriter take a fast path for amounts below DirectLimit: hundredths rounds
 * the ten-thousandths, and putDigits, appendWhole and appendCents write the digits. Anything else
 * goes to formatMoney. CellWriter stores the separators as UTF-8 and pairs each append method with
 * a width method that predicts the text's character count.
 */
#include "store/celltext.h"

#include "store/database.h"
#include "store/tablecursor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

#include <iterator>

namespace {

// Amounts below this many ten-thousandths (10^13 TL) are written from their digits: their four
// decimals survive formatFloat's 18 significant digits, so the text is the same. Larger ones go
// through formatMoney itself.
constexpr quint64 DirectLimit = 100'000'000'000'000'000ULL;

// An amount rounded to hundredths, half away from zero, as formatFloat rounds it.
struct Hundredths
{
    bool negative = false; // only when it does not round to zero
    quint64 whole = 0;
    unsigned cents = 0;
};

// Example: count 1234567 (123.4567) gives units 12345 + 1 = 12346, so whole 123 and cents 46.
// Count −49 rounds to 0 units and is not negative, so it prints "0.00", never "-0.00".
bool hundredths(Money value, Hundredths &out)
{
    const qint64 c = value.count();
    // Negating through unsigned arithmetic gives the magnitude even for the smallest qint64
    // without signed overflow.
    const quint64 magnitude = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    // False sends the caller to formatMoney, which handles the large amounts.
    if (magnitude >= DirectLimit)
        return false;
    const quint64 units = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    out = {c < 0 && units != 0, units / 100, unsigned(units % 100)};
    return true;
}

void appendAscii(std::string &out, const char *text, size_t count)
{
    out.append(text, count);
}

void appendAscii(QString &out, const char *text, size_t count)
{
    out.append(QLatin1StringView(text, qsizetype(count)));
}

// The whole part of an amount (at least minDigits, none for zero without them) in groups of
// three: the first group holds one to three digits, every further group three.
template <typename Out, typename Separator>
void appendWhole(Out &out, quint64 whole, int minDigits, bool grouped, const Separator &thousands)
{
    // A pattern such as "#.00" has no forced digit, so 0.5 is written as ".50".
    if (whole == 0 && minDigits == 0)
        return;
    char digits[24];
    char *end = digits + sizeof digits;
    // putDigits fills the buffer backwards from its end and returns where the digits begin.
    const char *begin = CellWriter::putDigits(end, whole, minDigits);
    const size_t count = size_t(end - begin);
    if (!grouped) {
        appendAscii(out, begin, count);
        return;
    }
    // The first group takes the remainder: 7 digits give "1", then "234" and "567", that is
    // 1,234,567. 6 digits start with a full group of 3.
    size_t group = count % 3 == 0 ? 3 : count % 3;
    for (size_t i = 0; i < count;) {
        appendAscii(out, begin + i, group);
        i += group;
        group = 3;
        if (i < count)
            out += thousands;
    }
}

template <typename Out, typename Separator>
void appendCents(Out &out, unsigned cents, const Separator &decimal)
{
    // cents is below 100 after hundredths, so two digits always suffice.
    const char text[2] = {char('0' + cents / 10), char('0' + cents % 10)};
    out += decimal;
    appendAscii(out, text, 2);
}

void appendQString(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

std::string utf8Of(QChar c)
{
    // A null separator becomes an empty string, so nothing is written in its place.
    return c.isNull() ? std::string() : QString(c).toStdString();
}

int digitCount(quint64 n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Only years 1 to 9999 fit the four fixed digits; others go through formatMaskedDate.
bool plainYear(int year)
{
    return year >= 1 && year <= 9999;
}

QString dateText(const ColumnDef &column, qint64 value, const CellFormat &format)
{
    const QDate date = storedate::date(value);
    // A masked column always gets the fixed masked form. Otherwise a time of day other than
    // midnight adds the time in the locale's short format.
    if (column.editMask)
        return formatMaskedDate(date, format.separators);
    if (const int seconds = storedate::secondsOfDay(value))
        return format.locale.toString(QDateTime(date, QTime(0, 0).addSecs(seconds)), QLocale::ShortFormat);
    return formatDate(date, format.locale);
}

// The text of a value without the column's pattern or currency.
QString plainText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    switch (column.kind) {
    case ColumnKind::Text:
        return cell.s;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        return formatLots(cell.i);
    case ColumnKind::Flag:
        // Any nonzero value reads as Evet.
        return cell.i ? QCoreApplication::translate("CellText", "Evet") : QCoreApplication::translate("CellText", "Hayır");
    case ColumnKind::Date:
        return dateText(column, cell.i, format);
    case ColumnKind::Money:
        return formatMoneyPlain(Money::fromCount(cell.i), format.separators);
    case ColumnKind::Rate:
        return formatRate(cell.d, format.separators);
    }
    return QString();
}

} // namespace

CellFormat CellFormat::fromLocale(const QLocale &locale)
{
    return {locale, NumberSeparators::fromLocale(locale), CurrencyFormat::fromLocale(locale)};
}

QString displayText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    // A null cell is empty text whatever the column's kind.
    if (cell.null)
        return QString();
    if (column.kind == ColumnKind::Money) {
        const Money value = Money::fromCount(cell.i);
        // An explicit display pattern takes precedence over the currency flag.
        if (column.displayFormat)
            return formatAmount(value, QString::fromLatin1(column.displayFormat), format.separators);
        if (column.currency)
            return formatCurrency(value, format.currency);
    }
    if (column.kind == ColumnKind::Rate && column.displayFormat)
        return formatFloat(cell.d, QString::fromLatin1(column.displayFormat), format.separators);
    return plainText(column, cell, format);
}

QString editText(const ColumnDef &column, const Cell &cell, const CellFormat &format)
{
    if (cell.null)
        return QString();
    // Editing ignores display patterns: only currency columns get a special edit form.
    if (column.kind == ColumnKind::Money && column.currency)
        return formatCurrencyEdit(Money::fromCount(cell.i), format.currency);
    return plainText(column, cell, format);
}

QString formatAmount(Money value, QStringView pattern, const NumberSeparators &seps)
{
    // The direct path covers the patterns of two decimals with only text after the digits.
    qsizetype digitsEnd = 0;
    qsizetype point = -1;
    int forced = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The pattern's digit characters must form one run starting at index 0. A character before
        // them, a quote, or text between them sends the pattern to formatMoney.
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (digitsEnd != i)
                return formatMoney(value, pattern, seps); // text inside the digits
            digitsEnd = i + 1;
            if (c == u'.' && point < 0)
                point = i;
            else if (c == u',')
                grouped = true;
            else if (c == u'0' && point < 0)
                ++forced;
        } else if (c == u'\'' || c == u'"' || digitsEnd == 0) {
            return formatMoney(value, pattern, seps);
        }
    }
    Hundredths h;
    // Patterns without exactly the two decimals "00", such as "0.0#" or "0.000", also go to
    // formatMoney.
    if (point < 0 || digitsEnd - point - 1 != 2 || pattern.mid(point + 1, 2) != u"00" || !hundredths(value, h))
        return formatMoney(value, pattern, seps);

    QString text;
    text.reserve(32 + pattern.size() - digitsEnd);
    if (h.negative)
        text += u'-';
    // Grouping needs both a ',' in the pattern and a thousands separator in the locale.
    appendWhole(text, h.whole, forced, grouped && !seps.thousands.isNull(), seps.thousands);
    appendCents(text, h.cents, seps.decimal);
    text += pattern.mid(digitsEnd);
    return text;
}

CellWriter::CellWriter(const NumberSeparators &seps)
    : m_seps(seps), m_thousands(utf8Of(seps.thousands)), m_decimal(utf8Of(seps.decimal)), m_date(utf8Of(seps.date))
{
}

// The do-while writes at least one digit, so zero becomes "0"; n 7 with minDigits 2 gives "07".
// The caller must leave room before end.
char *CellWriter::putDigits(char *end, quint64 n, int minDigits)
{
    int written = 0;
    do {
        *--end = char('0' + n % 10);
        n /= 10;
        ++written;
    } while (n != 0 || written < minDigits);
    return end;
}

int CellWriter::amountWidth(Money value) const
{
    Hundredths h;
    if (!hundredths(value, h))
        return int(formatMoney(value, Patterns::Amount, m_seps).size());
    // The width counts the separator as one character. For 1234567.89: 3 + 7 digits + 2 separators
    // = 12, the length of "1,234,567.89". A zero whole part adds nothing, matching appendAmount's
    // minDigits of 0.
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
    // A year in range gives two-digit day and month, two separators and four digits: 10
    // characters. An invalid date has width 0.
    return plainYear(d.year()) ? 10 : int(formatMaskedDate(d, NumberSeparators()).size());
}

void CellWriter::appendDate(std::string &out, qint64 stored) const
{
    // The plain form is day, month, year, each zero-padded, with the date separator between them.
    const QDate d = storedate::date(stored);
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || !plainYear(year)) {
        appendQString(out, formatMaskedDate(d, m_seps));
        return;
    }
    // The same four bytes are reused: day and month are written ending at text+2, the year ending
    // at text+4.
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
    // The sign counts as one character; the magnitude is taken through unsigned negation, as in
    // hundredths.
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

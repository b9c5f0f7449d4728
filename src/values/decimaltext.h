#pragma once

// The digits of amounts and whole numbers written without floating point: shared by formatMoney
// and the cell and CSV writers of this library, not part of its interface.

#include "values/money.h"

#include <QString>

#include <string>

namespace decimaltext {

// Writes n's digits backwards before end (at least minDigits, padded with zeros) and returns
// where they begin.
inline char *putDigits(char *end, quint64 n, int minDigits)
{
    int written = 0;
    do {
        *--end = char('0' + n % 10);
        n /= 10;
        ++written;
    } while (n != 0 || written < minDigits);
    return end;
}

// Amounts below this many ten-thousandths (10^13 TL) are written from their digits: their four
// decimals survive formatFloat's 18 significant digits, so the text is the same. Larger ones go
// through the float path of formatMoney.
inline constexpr quint64 DirectLimit = 100'000'000'000'000'000ULL;

// An amount rounded to hundredths, half away from zero, as formatFloat rounds it.
struct Hundredths
{
    bool negative = false; // only when it does not round to zero
    quint64 whole = 0;
    unsigned cents = 0;
};

inline bool hundredths(Money value, Hundredths &out)
{
    const qint64 c = value.count();
    const quint64 magnitude = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    if (magnitude >= DirectLimit)
        return false;
    const quint64 units = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    out = {c < 0 && units != 0, units / 100, unsigned(units % 100)};
    return true;
}

inline void appendAscii(std::string &out, const char *text, size_t count)
{
    out.append(text, count);
}

inline void appendAscii(QString &out, const char *text, size_t count)
{
    out.append(QLatin1StringView(text, qsizetype(count)));
}

// The whole part of an amount (at least minDigits, none for zero without them) in groups of
// three: the first group holds one to three digits, every further group three.
template <typename Out, typename Separator>
void appendWhole(Out &out, quint64 whole, int minDigits, bool grouped, const Separator &thousands)
{
    if (whole == 0 && minDigits == 0)
        return;
    char digits[24];
    char *end = digits + sizeof digits;
    const char *begin = putDigits(end, whole, minDigits);
    const size_t count = size_t(end - begin);
    if (!grouped) {
        appendAscii(out, begin, count);
        return;
    }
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
    const char text[2] = {char('0' + cents / 10), char('0' + cents % 10)};
    out += decimal;
    appendAscii(out, text, 2);
}

inline void appendQString(std::string &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

inline std::string utf8Of(QChar c)
{
    return c.isNull() ? std::string() : QString(c).toStdString();
}

inline int digitCount(quint64 n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace decimaltext

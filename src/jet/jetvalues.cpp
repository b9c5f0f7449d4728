/*
 * Turns the raw bytes and texts of a Jet 4.0 row into the store's forms, or throws ValueError with
 * a Turkish message that shows the offending value. Fixed-size reads assemble little-endian bytes,
 * and the floating types reinterpret those bits. dateTime splits a Jet day count into a whole day
 * and a whole second of that day. fixedFromDecimal and rescale produce exact counts of
 * 10^-decimals in 128-bit arithmetic, so a value too large is refused instead of wrapping.
 * numericText writes a Jet Decimal as the decimal text that fixedFromDecimal reads.
 */
#include "jet/jetvalues.h"

#include "store/database.h"
#include "store/errors.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace jetvalue {

namespace {

// Starts at the last byte so that p[7] ends up most significant: bytes 01 00 00 00 00 00 00 00
// give 1.
quint64 uint64At(const unsigned char *p)
{
    quint64 v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}

QString fractionError(const QString &value, int decimals)
{
    if (decimals == 0)
        return QCoreApplication::translate("JetImport", "%1 küsuratlı; lot sayısı tam sayı olmalı.").arg(value);
    return QCoreApplication::translate("JetImport", "%1 değerinde %2 ondalıktan fazla basamak var.").arg(value).arg(decimals);
}

// count x 10^-scale as plain decimal text, for messages.
QString decimalText(qint64 count, int scale)
{
    const bool negative = count < 0;
    // Negating through quint64 keeps the smallest qint64 from overflowing: its magnitude 2^63 fits
    // unsigned.
    QString digits = QString::number(negative ? 0 - quint64(count) : quint64(count));
    if (scale > 0) {
        // Pads so a digit stands before the point: count 5, scale 2 becomes "005", then "0.05".
        digits = digits.rightJustified(scale + 1, u'0');
        digits.insert(digits.size() - scale, u'.');
    }
    return negative ? u'-' + digits : digits;
}

} // namespace

qint64 int64At(const unsigned char *p)
{
    return static_cast<qint64>(uint64At(p));
}

qint32 int32At(const unsigned char *p)
{
    // Byte 0 is least significant: 01 02 00 00 gives 0x0201 = 513.
    return static_cast<qint32>(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

qint16 int16At(const unsigned char *p)
{
    return static_cast<qint16>(quint16(p[0] | p[1] << 8));
}

double doubleAt(const unsigned char *p)
{
    // The eight bytes are taken as the bits of an IEEE double, not converted numerically.
    return std::bit_cast<double>(uint64At(p));
}

float singleAt(const unsigned char *p)
{
    return std::bit_cast<float>(static_cast<quint32>(int32At(p)));
}

qint64 dateTime(double jetDays)
{
    // 0100-01-01 and the day after 9999-12-31, the range Jet itself accepts.
    constexpr double firstDay = -657434.0;
    constexpr double endDay = 2958466.0;
    // Just below firstDay, the value truncates toward zero to firstDay and its fraction runs
    // forward, so it is still a day of year 100; the year check below judges the rest.
    if (!std::isfinite(jetDays) || jetDays <= firstDay - 1.0 || jetDays >= endDay)
        throw ValueError(QCoreApplication::translate("JetImport", "%1 geçerli bir tarih değil.").arg(numberText(jetDays)));
    const double whole = std::trunc(jetDays);
    // The fraction is taken as a magnitude because before 1899-12-30 it still counts forward from
    // midnight: -1.25 gives whole -1 and 0.25 × 86400 = 21600 seconds, 06:00 on 1899-12-29.
    const double seconds = std::fabs(jetDays - whole) * 86400.0;
    const double rounded = std::nearbyint(seconds);
    // A double near year 9999 still resolves a day to well under a millisecond, so anything
    // further off than that is a fraction of a second that the file really holds.
    if (std::fabs(seconds - rounded) > 0.001) {
        // This text only names the value in the message, to the millisecond.
        const double floored = std::floor(seconds);
        const QString shown = QDate(1899, 12, 30).addDays(qint64(whole)).toString(QStringLiteral("yyyy-MM-dd ")) +
                              QTime(0, 0).addMSecs(int(floored * 1000 + std::round((seconds - floored) * 1000))).toString(QStringLiteral("HH:mm:ss.zzz"));
        throw ValueError(QCoreApplication::translate("JetImport", "%1 tarihinde saniyenin kesri var; yalnızca tam saniyeler aktarılabilir.").arg(shown));
    }
    qint64 day = static_cast<qint64>(whole);
    qint64 secondsOfDay = static_cast<qint64>(rounded);
    // Rounding can reach the next midnight, e.g. a fraction of 0.999999999 of a day, so it becomes
    // second 0 of the following day.
    if (secondsOfDay == 86400) {
        ++day;
        secondsOfDay = 0;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    // Rounding up on the last day of 9999 lands in year 10000, which the range check above cannot
    // see.
    if (!date.isValid() || date.year() > 9999 || date.year() < 100)
        throw ValueError(QCoreApplication::translate("JetImport", "%1 geçerli bir tarih değil.").arg(numberText(jetDays)));
    return storedate::fromDate(date, int(secondsOfDay));
}

QString text(const unsigned char *p, size_t size)
{
    QString out;
    const auto damaged = [] { return ValueError(QCoreApplication::translate("JetImport", "metin bozuk (UTF-16 karakterinin yarısı eksik).")); };
    // The marker bytes are skipped, and the text begins in the one-byte mode.
    if (size >= 2 && p[0] == 0xff && p[1] == 0xfe) {
        out.reserve(qsizetype(size));
        bool compressed = true;
        size_t i = 2;
        while (i < size) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                out.append(QChar(char16_t(p[i])));
                ++i;
            } else {
                // A two-byte character needs both bytes before the end of the value.
                if (i + 1 >= size)
                    throw damaged();
                out.append(QChar(char16_t(p[i] | p[i + 1] << 8)));
                i += 2;
            }
        }
        return out;
    }
    // Without the marker every character is two bytes, so an odd size is damaged.
    if (size % 2 != 0)
        throw damaged();
    out.resize(qsizetype(size / 2));
    for (size_t i = 0; i < size / 2; ++i)
        out[qsizetype(i)] = QChar(char16_t(p[2 * i] | p[2 * i + 1] << 8));
    return out;
}

double finiteRate(double value)
{
    if (!std::isfinite(value))
        throw ValueError(QCoreApplication::translate("JetImport", "%1 bir sayı değil; oran sonlu bir sayı olmalı.").arg(numberText(value)));
    return value;
}

qint64 fixedFromDecimal(std::string_view t, int decimals)
{
    const QString shown = QString::fromLatin1(t.data(), qsizetype(t.size()));
    const auto notNumber = [&] { return ValueError(QCoreApplication::translate("JetImport", "\"%1\" bir sayı değil.").arg(shown)); };
    size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative || (!t.empty() && t[0] == '+'))
        ++i;
    // 10^38 fits into 128 bits, so no digit string the store can hold overflows on the way.
    __int128 magnitude = 0;
    // 2^63 is allowed only as a negative magnitude, where it is the smallest qint64.
    const __int128 limit = static_cast<__int128>(std::numeric_limits<qint64>::max()) + 1;
    bool digits = false, tooLarge = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        digits = true;
        magnitude = magnitude * 10 + (t[i] - '0');
        // Clamping at limit keeps a long digit string from overflowing even 128 bits; tooLarge
        // remembers the refusal.
        tooLarge = tooLarge || magnitude > limit;
        if (tooLarge)
            magnitude = limit;
    }
    int kept = 0;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            digits = true;
            // Digits beyond decimals may only be zeros: with decimals 2, "1.2300" gives 123 and
            // "1.234" is refused.
            if (kept < decimals) {
                magnitude = std::min(magnitude * 10 + (t[i] - '0'), limit);
                ++kept;
            } else if (t[i] != '0') {
                throw ValueError(fractionError(shown, decimals));
            }
        }
    }
    // The whole text must be read: "", "-", " 1" and "1e5" are all refused.
    if (!digits || i != t.size())
        throw notNumber();
    // Missing decimals are filled in: "40" with decimals 4 gives 400000.
    for (; kept < decimals; ++kept)
        magnitude = std::min(magnitude * 10, limit);
    if (tooLarge || magnitude > limit || (!negative && magnitude == limit))
        throw ValueError(QCoreApplication::translate("JetImport", "%1 değeri çok büyük.").arg(shown));
    return negative ? static_cast<qint64>(-magnitude) : static_cast<qint64>(magnitude);
}

std::string numericText(const unsigned char *p, int scale)
{
    unsigned __int128 magnitude = 0;
    // Word 0 is the most significant, so each earlier word is shifted up 32 bits as the next is
    // added.
    for (int word = 0; word < 4; ++word)
        magnitude = (magnitude << 32) | quint32(int32At(p + 1 + 4 * word));
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale > 0) {
        // Pads so a digit stands before the point: magnitude 5 with scale 3 becomes "0005", then
        // "0.005".
        if (int(digits.size()) <= scale)
            digits.insert(digits.begin(), size_t(scale + 1) - digits.size(), '0');
        digits.insert(digits.end() - scale, '.');
    }
    if (p[0] & 0x80)
        digits.insert(digits.begin(), '-');
    return digits;
}

qint64 rescale(qint64 count, int scale, int decimals)
{
    // Lifts or lowers the scale one digit at a time: 12300 at scale 4 to decimals 2 gives 123,
    // while 12340 at scale 4 is refused because the 4 would be lost.
    __int128 v = count;
    for (int s = scale; s < decimals; ++s)
        v *= 10;
    for (int s = decimals; s < scale; ++s) {
        if (v % 10 != 0)
            throw ValueError(fractionError(decimalText(count, scale), decimals));
        v /= 10;
    }
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw ValueError(QCoreApplication::translate("JetImport", "%1 değeri çok büyük.").arg(decimalText(count, scale)));
    return static_cast<qint64>(v);
}

} // namespace jetvalue

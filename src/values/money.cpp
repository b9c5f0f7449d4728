/*
 * Implements Money's checked arithmetic and its conversions, all on the qint64 count of
 * ten-thousandths. Each operation detects overflow with the GCC/Clang overflow builtins and calls
 * outOfRange, which throws ValueError, rather than letting the count wrap. Decimal text is parsed
 * by accumulating digits as a negative count and then padding it to four decimals. It is printed
 * through an unsigned magnitude, so INT64_MIN has text too. toString gives Qt Test a char copy of
 * that text.
 */
#include "values/money.h"

#include "values/valueerror.h"

#include <QCoreApplication>
#include <QObject>
#include <cmath>
#include <cstring>

namespace {

[[noreturn]] void outOfRange()
{
    throw ValueError(QCoreApplication::translate("Money", "Tutar hesaplanamadı: sonuç izin verilen aralığın dışında."));
}

} // namespace

Money Money::fromInt(qint64 n)
{
    qint64 c;
    // n is scaled to a count, so 5 becomes 50000; any |n| above INT64_MAX / 10000 overflows.
    if (__builtin_mul_overflow(n, Scale, &c))
        outOfRange();
    return fromCount(c);
}

Money Money::fromDouble(long double x)
{
    if (!std::isfinite(x))
        throw ValueError(QCoreApplication::translate("Money", "Tutar hesaplanamadı: sayı geçerli değil."));
    // With x = 12.34567, scaled is 123456.7 and rounded is 123457, so the count becomes 12.3457.
    const long double scaled = x * static_cast<long double>(Scale);
    // nearbyint honours the default rounding mode, which is round-half-to-even.
    const long double rounded = std::nearbyint(scaled);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (rounded >= 9223372036854775808.0L || rounded < -9223372036854775808.0L)
        outOfRange();
    return fromCount(static_cast<qint64>(rounded));
}

Money Money::fromDecimalString(QStringView text)
{
    // The lambda is typed to return Money only so that it can sit in return statements; it always
    // throws.
    auto bad = [&]() -> Money {
        throw ValueError(QCoreApplication::translate("Money", "\"%1\" geçerli bir tutar değil.").arg(text.toString()));
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 count = 0;
    int digits = 0;
    // -1 means no point has been seen yet; after the point it counts decimals, fifth and later
    // included.
    int decimals = -1;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (decimals >= 0)
                return bad();
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return bad();
        // "1.23450" is accepted with its fifth decimal skipped; "1.23456" is rejected rather than
        // rounded.
        if (decimals >= 0 && ++decimals > 4) {
            // Trailing zeros beyond the fourth decimal are harmless (PostgreSQL may send them).
            if (c != u'0')
                return bad();
            continue;
        }
        ++digits;
        if (__builtin_mul_overflow(count, qint64(10), &count)
            || __builtin_sub_overflow(count, qint64(c.unicode() - u'0'), &count))
            outOfRange(); // accumulated negatively so that INT64_MIN stays reachable
    }
    // "", "-", "+" and "." have no digits and are rejected.
    if (digits == 0)
        return bad();
    // Pads to four decimals: "-12.5" has count 125 after one decimal, and three more
    // multiplications make it 125000.
    for (int d = std::max(decimals, 0); d < 4; ++d)
        if (__builtin_mul_overflow(count, qint64(10), &count))
            outOfRange();
    // Only a positive text equal to 922337203685477.5808 reaches INT64_MIN here, and it cannot be
    // negated.
    if (!negative) {
        if (count == INT64_MIN)
            outOfRange();
        count = -count;
    }
    return fromCount(count);
}

QString Money::toDecimalString() const
{
    const bool negative = m_count < 0;
    // Unsigned magnitude, so that INT64_MIN has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_count) : quint64(m_count);
    // For -12.34 the count is -123400, so the magnitude is 123400, giving "12" and "3400" and
    // finally "-12.3400".
    QString s = QString::number(magnitude / Scale) + u'.'
        + QStringLiteral("%1").arg(magnitude % Scale, 4, 10, QLatin1Char('0'));
    return negative ? u'-' + s : s;
}

Money Money::operator+(Money other) const
{
    qint64 c;
    if (__builtin_add_overflow(m_count, other.m_count, &c))
        outOfRange();
    return fromCount(c);
}

Money Money::operator-(Money other) const
{
    qint64 c;
    if (__builtin_sub_overflow(m_count, other.m_count, &c))
        outOfRange();
    return fromCount(c);
}

Money Money::operator-() const
{
    if (m_count == INT64_MIN)
        outOfRange();
    return fromCount(-m_count);
}

Money Money::operator*(Money other) const
{
    qint64 product;
    if (__builtin_mul_overflow(m_count, other.m_count, &product))
        outOfRange();
    // The product of two counts is in 10^-8 units, and dividing by Scale truncates it toward zero:
    // 1.5 × 2.5 gives 15000 × 25000 = 375000000, then 37500, which is 3.75. The overflow check is
    // on that intermediate product.
    return fromCount(product / Scale);
}

Money Money::operator/(Money other) const
{
    if (other.m_count == 0)
        throw ValueError(QCoreApplication::translate("Money", "Sıfıra bölme hatası: bölen tutar sıfır."));
    qint64 dividend;
    // The dividend is scaled first so that the quotient keeps four decimals: 1 / 3 gives 100000000
    // / 30000 = 3333, which is 0.3333, truncated.
    if (__builtin_mul_overflow(m_count, Scale, &dividend))
        outOfRange();
    if (dividend == INT64_MIN && other.m_count == -1)
        outOfRange();
    return fromCount(dividend / other.m_count);
}

char *toString(const Money &m)
{
    const QByteArray text = m.toDecimalString().toLatin1();
    // The caller owns this new[] buffer; the copy takes size + 1 bytes so that QByteArray's
    // terminating NUL comes with it.
    char *out = new char[text.size() + 1];
    std::memcpy(out, text.constData(), text.size() + 1);
    return out;
}

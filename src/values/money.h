#pragma once

#include <QtGlobal>
#include <QString>
#include <compare>

// A fixed-point amount: a signed 64-bit count of ten-thousandths (12.3456 is the count 123456).
// Sums are exact; products and quotients truncate toward zero at the fourth decimal; floats come in
// by rounding to the nearest ten-thousandth, an exact half going to the even count. Every result
// that would leave the 64-bit range raises ValueError instead of wrapping.
class Money final
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromCount(qint64 count) { Money m; m.m_count = count; return m; }
    static Money fromInt(qint64 n);
    // The product x * 10000 is formed in extended precision and rounded half to even.
    static Money fromDouble(long double x);
    // Exact decimal text with a '.' separator and at most four decimals ("-12.5", "0.0001").
    // Used for storage and import, not for what a user types (see numberformat.h).
    static Money fromDecimalString(QStringView text);

    constexpr qint64 count() const { return m_count; }
    constexpr bool isZero() const { return m_count == 0; }
    constexpr bool isWhole() const { return m_count % Scale == 0; }

    // count x 0.0001 in extended precision; toDouble rounds that to double precision.
    long double toLongDouble() const { return static_cast<long double>(m_count) * 0.0001L; }
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    // Truncated toward zero.
    constexpr qint64 toInt() const { return m_count / Scale; }
    // Plain decimal text with exactly four decimals and '.' ("-12.3400").
    QString toDecimalString() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money operator*(Money other) const;
    Money operator/(Money other) const;
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }

    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool operator==(const Money &) const = default;
    constexpr bool greaterThanWhole(qint64 n) const
    {
        return n > INT64_MAX / Scale || n < INT64_MIN / Scale ? n < 0 : m_count > n * Scale;
    }

private:
    qint64 m_count = 0;
};

// Qt Test prints both values on a failed QCOMPARE.
char *toString(const Money &m);

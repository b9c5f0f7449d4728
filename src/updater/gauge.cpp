#include "gauge.h"

#include <QCoreApplication>

#include <cmath>

int Gauge::percentDone() const
{
    if (m_maximum == m_minimum)
        return 0;
    const __int128 done = static_cast<__int128>(100) * (m_progress - m_minimum);
    const __int128 range = m_maximum - m_minimum;
    __int128 percent = done / range;
    if ((done % range != 0) && ((done < 0) != (range < 0)))
        --percent; // floor, not truncation, for a range below the minimum
    return static_cast<int>(percent);
}

void Gauge::setProgress(qint64 progress)
{
    m_progress = qBound(m_minimum, progress, qMax(m_minimum, m_maximum));
}

void Gauge::setMaximum(qint64 maximum)
{
    if (maximum == 0)
        return;
    m_maximum = maximum;
    if (m_progress > maximum)
        m_progress = maximum;
}

int barPictureLeft(int percent)
{
    // 2.65 as a double is mantissa * 2^exponent exactly; with that the whole expression is
    // an exact fraction over 2^-exponent, and integer division truncates toward zero.
    int exponent = 0;
    const double fraction = std::frexp(2.65, &exponent);
    const __int128 mantissa = static_cast<__int128>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const __int128 denominator = static_cast<__int128>(1) << shift;
    const __int128 numerator = mantissa * percent - static_cast<__int128>(234) * denominator;
    return static_cast<int>(numerator / denominator);
}

QString formatByteCount(qint64 bytes, const QLocale &locale)
{
    if (bytes == 0)
        return QCoreApplication::translate("Gauge", " Bayt");
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(bytes) + QCoreApplication::translate("Gauge", " Bayt");
}

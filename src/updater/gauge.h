#pragma once

#include <QLocale>
#include <QString>

// The percentage calculator behind the progress bar: a range and a progress within it.
class Gauge final
{
public:
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    qint64 progress() const { return m_progress; }

    // floor(100 * (progress - minimum) / (maximum - minimum)); 0 for an empty range.
    int percentDone() const;
    // Clamped into [minimum, maximum].
    void setProgress(qint64 progress);
    // A maximum of 0 is ignored; a maximum below the progress lowers the progress to it.
    void setMaximum(qint64 maximum);

private:
    qint64 m_minimum = 0;
    qint64 m_maximum = 100;
    qint64 m_progress = 0;
};

// Left edge of the bar picture for a percentage: trunc(2.65 * percent - 234), with 2.65
// taken as the double nearest to it and the product computed exactly. That double lies
// just below 2.65, so 100 % gives 30, not 31.
int barPictureLeft(int percent);

// A byte count in the pattern "#,### Bayt": grouped digits, a blank and "Bayt"; zero shows
// no digits at all (" Bayt").
QString formatByteCount(qint64 bytes, const QLocale &locale = QLocale());

/*
 * Converts between the store's date-time, a count of seconds from the start of Julian day 0, and a
 * QDate with seconds of the day, and between that count and "YYYY-MM-DD[ HH:MM:SS]" text. date and
 * secondsOfDay split a value with floor division, so a negative value still yields a time from 0
 * to 86399. format builds its text from both, toText wraps it in a QString, and fromText checks
 * each field before it goes back through fromDate.
 */
#include "values/storeddate.h"

#include <QDate>

#include <cstdio>

namespace storedate {

qint64 fromDate(QDate date, int secondsOfDay)
{
    return date.toJulianDay() * 86400 + secondsOfDay;
}

QDate date(qint64 value)
{
    // C++ division truncates toward zero, so -1 gives day 0 and remainder -1; stepping back makes
    // it day -1, whose last second it is.
    qint64 day = value / 86400;
    if (value % 86400 < 0)
        --day;
    return QDate::fromJulianDay(day);
}

int secondsOfDay(qint64 value)
{
    // The same floor rule: -1 gives 86399, that is 23:59:59 of the day before.
    const qint64 r = value % 86400;
    return int(r < 0 ? r + 86400 : r);
}

int format(qint64 value, char *buf)
{
    int y, m, d;
    date(value).getDate(&y, &m, &d);
    const int s = secondsOfDay(value);
    auto put = [&](int pos, int v, int digits) {
        for (int k = digits - 1; k >= 0; --k, v /= 10)
            buf[pos + k] = char('0' + v % 10);
    };
    // A year outside four digits, such as a negative one, goes through snprintf, which writes the
    // sign and any further digits; the time of day is then left out.
    if (y < 0 || y > 9999)
        return std::snprintf(buf, 32, "%04d-%02d-%02d", y, m, d);
    put(0, y, 4);
    buf[4] = '-';
    put(5, m, 2);
    buf[7] = '-';
    put(8, d, 2);
    // A value at exactly midnight, as fromDate gives with no seconds, writes only the date:
    // "2024-03-05".
    if (s == 0)
        return 10;
    buf[10] = ' ';
    put(11, s / 3600, 2);
    buf[13] = ':';
    put(14, s / 60 % 60, 2);
    buf[16] = ':';
    put(17, s % 60, 2);
    return 19;
}

QString toText(qint64 value)
{
    char buf[32];
    const int n = format(value, buf);
    return QString::fromLatin1(buf, n);
}

std::optional<qint64> fromText(std::string_view t)
{
    // Hand-parsed: a million sales carry two dates each, and this runs at every open.
    auto num = [&](size_t pos, size_t len, int &out) {
        if (pos + len > t.size())
            return false;
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + (t[i] - '0');
        }
        out = v;
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d))
        return std::nullopt;
    if (t.size() > 10) {
        // 'T' is accepted as the separator, and each of hours, minutes and seconds is
        // range-checked, so "2024-03-05 24:00:00" fails.
        if ((t[10] != ' ' && t[10] != 'T') || t.size() < 19 || t[13] != ':' || t[16] != ':'
            || !num(11, 2, hh) || !num(14, 2, mm) || !num(17, 2, ss) || hh > 23 || mm > 59 || ss > 59)
            return std::nullopt;
        // Fractions of a second are not kept by any column.
        if (t.size() > 19 && t[19] != '.')
            return std::nullopt;
    }
    const QDate date(y, m, d);
    // Fields that are digits but no calendar day, such as 2023-02-30, are rejected here.
    if (!date.isValid())
        return std::nullopt;
    return fromDate(date, hh * 3600 + mm * 60 + ss);
}

} // namespace storedate

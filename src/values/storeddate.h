#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <string_view>

// A date-time as the store keeps it in memory: seconds since the start of Julian day 0.
// Dates of every era that a Jet file can hold fit, and a calendar day is a multiple of 86400.
namespace storedate {
qint64 fromDate(QDate date, int secondsOfDay = 0);
QDate date(qint64 value);
int secondsOfDay(qint64 value);
// "YYYY-MM-DD", followed by " HH:MM:SS" when there is a time of day.
QString toText(qint64 value);
// The same into buf (at least 32 bytes); returns the length.
int format(qint64 value, char *buf);
// Parses the form toText writes (and "YYYY-MM-DDTHH:MM:SS"); nullopt when it cannot.
std::optional<qint64> fromText(std::string_view text);
} // namespace storedate

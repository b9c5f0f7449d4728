#pragma once

#include <QString>

#include <charconv>

// Cells of the CSV files Velmor writes (the report's export, `analyse --csv`), for scripts and
// spreadsheets alike.
namespace csvcells {

// The shortest text that reads back as the same double ("0.1", not "0.10000000000000001").
inline QString number(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
}

// Whether a spreadsheet would take a text starting so for a formula (=, +, -, @, a tab or a
// carriage return).
inline bool formulaLike(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

// A cell holding the separator, a quote or a line break is quoted, its quotes doubled.
inline QString quoted(QString value, QChar separator = u';')
{
    if (value.contains(separator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return value;
}

// A text cell: one that a spreadsheet would take for a formula gets a leading apostrophe, which
// makes it text there; then it is quoted where it needs to be.
inline QString text(const QString &value, QChar separator = u';')
{
    return quoted(formulaLike(value) ? u'\'' + value : value, separator);
}

} // namespace csvcells

#pragma once

#include <QString>

#include <charconv>

// Cells of the CSV that `analyse --csv` prints, for scripts and spreadsheets alike.
namespace csvcells {

// The shortest text that reads back as the same double ("0.1", not "0.10000000000000001").
inline QString number(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
}

// A text cell. One that a spreadsheet would take for a formula (beginning with =, +, -, @, a tab
// or a carriage return) gets a leading apostrophe, which makes it text there; one holding the
// separator, a quote or a line break is quoted, its quotes doubled.
inline QString text(QString value, QChar separator = u';')
{
    if (!value.isEmpty()) {
        const QChar first = value.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r')
            value.prepend(u'\'');
    }
    if (value.contains(separator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return value;
}

} // namespace csvcells

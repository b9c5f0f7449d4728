/*
 * Builds CSV cell texts and writes rows through CsvWriter, which appends UTF-8 to a buffer the
 * caller owns. Each cell call first runs nextCell, which puts the separator before every cell but
 * a row's first. endRow writes the line end and resets that count, so cells belong to the current
 * row until endRow. Text cells are guarded against formula reading and quoted, shown cells are
 * only quoted, and numbers and dates are written digit by digit.
 */
#include "values/csvcells.h"

#include "values/celltext.h"
#include "values/storeddate.h"

#include <QDate>

#include <charconv>

namespace csvcells {

QString number(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
}

bool formulaLike(QStringView value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

QString quoted(QString value, QChar separator)
{
    if (value.contains(separator) || value.contains(u'"') || value.contains(u'\n') || value.contains(u'\r'))
        value = u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return value;
}

QString text(const QString &value, QChar separator)
{
    // The apostrophe goes on before quoting so it ends up inside the quotes: =a;b becomes "'=a;b".
    return quoted(formulaLike(value) ? u'\'' + value : value, separator);
}

} // namespace csvcells

CsvWriter::CsvWriter(std::string &out, LineEnd lineEnd, char separator)
    : m_out(out), m_lineEnd(lineEnd == LineEnd::CrLf ? "\r\n" : "\n"), m_separator(separator)
{
}

void CsvWriter::appendUtf8(const QString &text)
{
    const size_t start = m_out.size();
    // The buffer grows by the encoder's worst case and is then cut back to where the encoding
    // actually ended.
    m_out.resize(start + size_t(m_encoder.requiredSpace(text.size())));
    char *end = m_encoder.appendToBuffer(m_out.data() + start, text);
    m_out.resize(size_t(end - m_out.data()));
}

void CsvWriter::text(const QString &value)
{
    nextCell();
    appendUtf8(csvcells::text(value, QLatin1Char(m_separator)));
}

void CsvWriter::shown(const QString &value)
{
    nextCell();
    appendUtf8(csvcells::quoted(value, QLatin1Char(m_separator)));
}

void CsvWriter::encoded(std::string_view cell)
{
    nextCell();
    m_out += cell;
}

void CsvWriter::empty()
{
    nextCell();
}

void CsvWriter::decimal(Money value)
{
    nextCell();
    const qint64 c = value.count();
    const quint64 magnitude = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    char digits[32];
    char *end = digits + sizeof digits;
    // The fraction is padded to four digits and the whole part written with at least one, so a
    // magnitude below Money::Scale still starts with 0 before the point.
    char *begin = CellWriter::putDigits(end, magnitude % Money::Scale, 4);
    *--begin = '.';
    begin = CellWriter::putDigits(begin, magnitude / Money::Scale, 1);
    if (c < 0)
        *--begin = '-';
    m_out.append(begin, size_t(end - begin));
}

void CsvWriter::isoDate(qint64 stored)
{
    nextCell();
    const QDate d = storedate::date(stored);
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1 || year > 9999) {
        appendUtf8(d.toString(Qt::ISODate));
        return;
    }
    char text[10];
    CellWriter::putDigits(text + 4, quint64(year), 4);
    text[4] = '-';
    CellWriter::putDigits(text + 7, quint64(month), 2);
    text[7] = '-';
    CellWriter::putDigits(text + 10, quint64(day), 2);
    m_out.append(text, 10);
}

void CsvWriter::integer(qint64 value)
{
    nextCell();
    CellWriter::appendInteger(m_out, value);
}

void CsvWriter::endRow()
{
    m_out += m_lineEnd;
    m_cells = 0;
}

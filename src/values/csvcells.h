#pragma once

#include "values/money.h"

#include <QString>
#include <QStringEncoder>

#include <string>
#include <string_view>

// The CSV files Velmor writes (the report's export, `analyse --csv`), for scripts and spreadsheets
// alike: cells separated by ';', a cell holding the separator, a quote or a line break quoted with
// its quotes doubled, and a text that a spreadsheet would take for a formula kept as text.
namespace csvcells {

// The shortest text that reads back as the same double ("0.1", not "0.10000000000000001").
QString number(double value);

// Whether a spreadsheet would take a text starting so for a formula (=, +, -, @, a tab or a
// carriage return).
bool formulaLike(QStringView value);

// The cell's text, quoted where it needs to be.
QString quoted(QString value, QChar separator = u';');

// A text cell: one that a spreadsheet would take for a formula gets a leading apostrophe, which
// makes it text there; then it is quoted where it needs to be.
QString text(const QString &value, QChar separator = u';');

} // namespace csvcells

// Writes rows of cells as UTF-8 to the end of a buffer, which the caller empties now and then.
class CsvWriter final
{
public:
    enum class LineEnd { Lf, CrLf };

    CsvWriter(std::string &out, LineEnd lineEnd, char separator = ';');

    // A text, guarded and quoted as csvcells::text does.
    void text(const QString &value);
    // A number or date in the text it is shown with: quoted where it needs to be, and never
    // taken for a formula (a negative amount stays a number).
    void shown(const QString &value);
    // A cell already in its CSV form, in UTF-8 (a column name, a text made once for many rows).
    void encoded(std::string_view cell);
    void empty();
    // Values for scripts: an amount with '.' and four decimals (Money::toDecimalString), a stored
    // date-time's day as yyyy-MM-dd (QDate's ISO text), a whole number.
    void decimal(Money value);
    void isoDate(qint64 stored);
    void integer(qint64 value);
    void endRow();

private:
    void nextCell()
    {
        if (m_cells++)
            m_out += m_separator;
    }
    void appendUtf8(const QString &text);

    std::string &m_out;
    std::string_view m_lineEnd;
    char m_separator;
    int m_cells = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

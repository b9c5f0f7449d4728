#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <map>
#include <string>
#include <vector>

// The parts of a one-sheet XLSX workbook as spreadsheet programs read them: the sheet's rows
// are written by the caller (appendNumberCell, appendTextCell between sheetRow* calls) and zipped
// with the fixed parts around them. Texts are inline in their cells, as a writer that streams
// its rows keeps them, so no table of shared strings is needed.
namespace xlsx {

// The most rows a sheet holds and the longest text a cell takes (in characters).
inline constexpr int MaxRows = 1048576;
inline constexpr int MaxTextLength = 32767;

enum class Align { Left, Center, Right };

// Cell formats by number format, font and alignment, numbered in the order first asked for
// (0 is the workbook's default format, used by no cell here).
class Styles final
{
public:
    int format(const QString &numberFormat, bool bold, bool italic, Align align);
    QByteArray xml() const;

private:
    struct Format
    {
        int numberFormat; // id: 0 for none, 164 on for the workbook's own
        int font;
        Align align;
    };
    std::map<QString, int> m_formatIds;
    std::vector<QString> m_numberFormats; // in id order from 164
    std::vector<std::pair<bool, bool>> m_fonts{{false, false}};
    std::vector<Format> m_formats{{0, 0, Align::Left}};
    std::map<std::tuple<int, int, Align>, int> m_formatIndex;
};

QByteArray contentTypes();
QByteArray packageRelations();
QByteArray workbookRelations();
QByteArray workbook(const QString &sheetName);
QByteArray theme();
QByteArray appProperties(const QString &sheetName);
QByteArray coreProperties(const QDateTime &created);

// The sheet's XML before its rows: the used range (rows and columns from 0) and the width of
// each column in characters.
QByteArray sheetStart(int lastRow, int firstColumn, int lastColumn, const std::vector<double> &widths);
QByteArray sheetEnd();

// Cells of one row; row and column from 0. appendTextCell returns false, writing nothing, for
// a text longer than MaxTextLength.
void appendRowStart(std::string &out, int row);
void appendRowEnd(std::string &out);
void appendNumberCell(std::string &out, int row, int column, int format, double value);
bool appendTextCell(std::string &out, int row, int column, int format, QStringView text);

// A day as the spreadsheet's serial number (1900 date system, with its 29 February 1900).
double serialOf(const QDate &day);

} // namespace xlsx

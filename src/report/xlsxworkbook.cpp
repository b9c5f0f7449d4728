/*
 * Produces the XML parts of a one-sheet XLSX workbook as byte arrays and leaves the zipping to the
 * caller. Styles collects each distinct mix of number format, font and alignment as cells ask for
 * it. It returns the index that cells carry in their s attribute, so xml() has to be written after
 * the last format() call. The sheet is written in three stages: sheetStart with the used range and
 * column widths, then rows built with appendRowStart, the cell functions and appendRowEnd, then
 * sheetEnd. The fixed parts name each other by path and relationship id, so contentTypes, the two
 * relation parts and workbook must change together.
 */
#include "report/xlsxworkbook.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <tuple>

namespace xlsx {
namespace {

constexpr char XmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
// The namespace of the styles, workbook and worksheet root elements.
constexpr char MainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Text for element content or attribute values: the markup characters as entities, and the
// control characters XML cannot carry as the spreadsheet's own _xHHHH_ escapes.
void appendEscaped(std::string &out, QStringView text)
{
    // Works byte by byte on the UTF-8 form. Bytes of 0x80 and above pass unchanged, so multibyte
    // characters come through whole, and only single ASCII bytes are ever replaced. The apostrophe
    // is left as it is, because every attribute written in this file is quoted with double quotes.
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Tab, newline and carriage return are legal in XML and stay as they are; any other
            // byte below 0x20, for example 0x01, becomes _x0001_.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                static const char hex[] = "0123456789ABCDEF";
                out += "_x00";
                out += hex[c >> 4];
                out += hex[c & 15];
                out += '_';
            } else {
                out += ch;
            }
        }
    }
}

QByteArray escaped(const QString &text)
{
    std::string out;
    appendEscaped(out, text);
    return QByteArray(out.data(), qsizetype(out.size()));
}

void appendNumber(std::string &out, double value)
{
    char buffer[32];
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // for example 10.7109375 for 2742/256.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendInt(std::string &out, long long value)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendColumnName(std::string &out, int column)
{
    char letters[4];
    int n = 0;
    // Bijective base 26 from a 0-based column: 0 gives A, 25 gives Z, 26 gives AA (c=27 gives A,
    // then c=1 gives A) and 701 gives ZZ. The letters come out last first and are reversed as they
    // are appended.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n > 0)
        out += letters[--n];
}

// Opens a cell element but leaves its start tag unclosed, so the caller adds the type attribute
// and the value. The reference is the column letters and the 1-based row, as B3 for row 2, column
// 1. Format 0 gets no s attribute and so uses the default.
void appendCellStart(std::string &out, int row, int column, int format)
{
    out += "<c r=\"";
    appendColumnName(out, column);
    appendInt(out, row + 1);
    out += '"';
    if (format > 0) {
        out += " s=\"";
        appendInt(out, format);
        out += '"';
    }
}

QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

const char *alignName(Align a)
{
    switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
    }
    return "left";
}

} // namespace

// Returns the cellXfs index for the combination and adds entries on first use. Number formats get
// ids from 164 in the order first seen, fonts are found by a linear search over the bold and
// italic pairs, and the combined key maps to a position in m_formats. For example, a first call
// format("#,##0.00", true, false, Align::Right) adds id 164 and font 1 and returns 1; the same
// call again returns 1 and adds nothing. m_formatIndex starts empty, so even an empty format with
// a plain left font gets a new index rather than 0.
int Styles::format(const QString &numberFormat, bool bold, bool italic, Align align)
{
    int numberId = 0;
    if (!numberFormat.isEmpty()) {
        auto it = m_formatIds.find(numberFormat);
        if (it == m_formatIds.end()) {
            it = m_formatIds.emplace(numberFormat, 164 + int(m_numberFormats.size())).first;
            m_numberFormats.push_back(numberFormat);
        }
        numberId = it->second;
    }
    int font = 0;
    while (font < int(m_fonts.size()) && m_fonts[size_t(font)] != std::pair{bold, italic})
        ++font;
    if (font == int(m_fonts.size()))
        m_fonts.emplace_back(bold, italic);
    const auto key = std::tuple{numberId, font, align};
    auto it = m_formatIndex.find(key);
    if (it == m_formatIndex.end()) {
        it = m_formatIndex.emplace(key, int(m_formats.size())).first;
        m_formats.push_back({numberId, font, align});
    }
    return it->second;
}

// Each count attribute must equal the entries that follow it. Number formats are listed only when
// any was asked for. Fonts are written in m_fonts order, so their positions are the fontId values
// that format() handed out.
QByteArray Styles::xml() const
{
    std::string out = XmlDeclaration;
    out += "<styleSheet xmlns=\"";
    out += MainNamespace;
    out += "\">";
    if (!m_numberFormats.empty()) {
        out += "<numFmts count=\"" + std::to_string(m_numberFormats.size()) + "\">";
        for (size_t i = 0; i < m_numberFormats.size(); ++i) {
            out += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"";
            appendEscaped(out, m_numberFormats[i]);
            out += "\"/>";
        }
        out += "</numFmts>";
    }
    out += "<fonts count=\"" + std::to_string(m_fonts.size()) + "\">";
    for (const auto &[bold, italic] : m_fonts) {
        out += "<font>";
        if (bold)
            out += "<b/>";
        if (italic)
            out += "<i/>";
        out += "<sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font>";
    }
    // Fixed lists of two fills, one border and one base cell style; every cell format below refers
    // to each of them by id 0.
    out += "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
           "</border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
           "</cellStyleXfs>";
    out += "<cellXfs count=\"" + std::to_string(m_formats.size()) + "\">";
    // Index 0 is written literally as the plain default, and the loop starts at 1 so m_formats[0]
    // is not written twice.
    out += "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    for (size_t i = 1; i < m_formats.size(); ++i) {
        const Format &f = m_formats[i];
        out += "<xf numFmtId=\"" + std::to_string(f.numberFormat) + "\" fontId=\"" + std::to_string(f.font)
            + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        if (f.numberFormat != 0)
            out += " applyNumberFormat=\"1\"";
        if (f.font != 0)
            out += " applyFont=\"1\"";
        // Alignment is applied on every format, left included, while the number format and font
        // are marked applied only when they differ from the defaults.
        out += " applyAlignment=\"1\"><alignment horizontal=\"";
        out += alignName(f.align);
        out += "\"/></xf>";
    }
    out += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    return bytes(out);
}

// Declares the content type of each part by its name in the package; every name here must match
// the name its part is zipped under.
QByteArray contentTypes()
{
    return QByteArray(XmlDeclaration)
        + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
          "ContentType=\"application/xml\"/><Override PartName=\"/docProps/app.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/><Override "
          "PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
          "<Override PartName=\"/xl/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/><Override "
          "PartName=\"/xl/theme/theme1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
          "<Override PartName=\"/xl/workbook.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
          "PartName=\"/xl/worksheets/sheet1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
}

// The package's root relations point at the workbook and the core and app property parts by their
// paths in the zip.
QByteArray packageRelations()
{
    return QByteArray(XmlDeclaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
          "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/><Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
          "Target=\"docProps/core.xml\"/><Relationship Id=\"rId3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
          "Target=\"docProps/app.xml\"/></Relationships>";
}

// rId1 is the r:id that workbook() gives its one sheet; rId2 and rId3 bind the theme and styles
// parts.
QByteArray workbookRelations()
{
    return QByteArray(XmlDeclaration)
        + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
          "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
          "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
          "Target=\"theme/theme1.xml\"/><Relationship Id=\"rId3\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/></Relationships>";
}

// The sheet name is escaped into the name attribute, and fullCalcOnLoad asks the reading program
// to recalculate when it opens the file.
QByteArray workbook(const QString &sheetName)
{
    return QByteArray(XmlDeclaration) + "<workbook xmlns=\"" + MainNamespace
        + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><fileVersion "
          "appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/><workbookPr "
          "defaultThemeVersion=\"124226\"/><bookViews><workbookView xWindow=\"240\" yWindow=\"15\" "
          "windowWidth=\"16095\" windowHeight=\"9660\"/></bookViews><sheets><sheet name=\""
        + escaped(sheetName) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
}

QByteArray theme()
{
    // The spreadsheet programs' default theme, which the fonts' colour and scheme refer to.
    QFile f(QStringLiteral(":/report/xlsxtheme.xml"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The sheet name appears again as the title of the only worksheet, matching the worksheet count of
// 1 in HeadingPairs.
QByteArray appProperties(const QString &sheetName)
{
    return QByteArray(XmlDeclaration)
        + "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
          "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"><Application>Microsoft "
          "Excel</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop><HeadingPairs><vt:vector "
          "size=\"2\" baseType=\"variant\"><vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant><vt:variant>"
          "<vt:i4>1</vt:i4></vt:variant></vt:vector></HeadingPairs><TitlesOfParts><vt:vector size=\"1\" "
          "baseType=\"lpstr\"><vt:lpstr>"
        + escaped(sheetName)
        + "</vt:lpstr></vt:vector></TitlesOfParts><Company></Company><LinksUpToDate>false</LinksUpToDate>"
          "<SharedDoc>false</SharedDoc><HyperlinksChanged>false</HyperlinksChanged><AppVersion>12.0000</AppVersion>"
          "</Properties>";
}

QByteArray coreProperties(const QDateTime &created)
{
    // Converted to UTC so that the Z suffix holds, and the same moment is written as both created
    // and modified.
    const QByteArray when = created.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
    return QByteArray(XmlDeclaration)
        + "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
          "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
          "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy><dcterms:created "
          "xsi:type=\"dcterms:W3CDTF\">"
        + when + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when
        + "</dcterms:modified></cp:coreProperties>";
}

QByteArray sheetStart(int lastRow, int firstColumn, int lastColumn, const std::vector<double> &widths)
{
    std::string out = XmlDeclaration;
    out += "<worksheet xmlns=\"";
    out += MainNamespace;
    out += "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><dimension ref=\"";
    // The dimension always starts on row 1. A lastRow below 0 writes A1 for an empty sheet, and a
    // single cell writes only its reference, as C1 for row 0 and columns 2 to 2. Otherwise a range
    // is written, such as A1:D10 for lastRow 9 and columns 0 to 3.
    if (lastRow < 0) {
        out += "A1";
    } else {
        appendColumnName(out, firstColumn);
        out += '1';
        if (lastRow > 0 || lastColumn > firstColumn) {
            out += ':';
            appendColumnName(out, lastColumn);
            appendInt(out, lastRow + 1);
        }
    }
    out += "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr "
           "defaultRowHeight=\"15\"/>";
    // Widths are numbered from column A whatever firstColumn is, with one col element per entry.
    if (!widths.empty()) {
        out += "<cols>";
        for (size_t c = 0; c < widths.size(); ++c) {
            // A width in characters as the spreadsheet stores it: the pixels of that many digits
            // of the default font (7 each) and the cell's padding (5), in 1/256 of a digit.
            constexpr double Digit = 7;
            constexpr double Padding = 5;
            const double w = widths[c];
            // A width under one character scales digit and padding together; a larger one rounds
            // to whole digit pixels and then adds the padding. For 10: 70 pixels plus 5 is 75, and
            // 75/7·256 = 2742.86 floors to 2742, stored as 10.7109375. For 0.5: 6.5 floors to 6
            // pixels, stored as 219/256 = 0.85546875.
            const double pixels = w < 1 ? std::floor(w * (Digit + Padding) + 0.5) : std::floor(w * Digit + 0.5) + Padding;
            const double stored = std::floor(pixels / Digit * 256.0) / 256.0;
            out += "<col min=\"" + std::to_string(c + 1) + "\" max=\"" + std::to_string(c + 1) + "\" width=\"";
            appendNumber(out, stored);
            out += "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    // sheetData is left open for the caller's rows, and sheetEnd closes it.
    out += "<sheetData>";
    return bytes(out);
}

QByteArray sheetEnd()
{
    return "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

// Rows are 1-based in the file, so row 0 is written as r="1". Each row is closed with appendRowEnd
// before the next one starts.
void appendRowStart(std::string &out, int row)
{
    out += "<row r=\"";
    appendInt(out, row + 1);
    out += "\">";
}

void appendRowEnd(std::string &out)
{
    out += "</row>";
}

// The cell has no t attribute, so the value is read as a number, written in the shortest form
// appendNumber gives.
void appendNumberCell(std::string &out, int row, int column, int format, double value)
{
    appendCellStart(out, row, column, format);
    out += "><v>";
    appendNumber(out, value);
    out += "</v></c>";
}

// The limit counts UTF-16 units of the view and is checked before anything is appended, so a false
// return leaves out as it was.
bool appendTextCell(std::string &out, int row, int column, int format, QStringView text)
{
    if (text.size() > MaxTextLength)
        return false;
    appendCellStart(out, row, column, format);
    // Spaces at either end are kept only when the text says so.
    const bool keepSpaces = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    out += keepSpaces ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    appendEscaped(out, text);
    out += "</t></is></c>";
    return true;
}

// Counting from 31 December 1899 makes 28 February 1900 day 59. From 1 March 1900 on (n = 60) one
// is added, so that day becomes 61. Days before 1900 give 0 or less.
double serialOf(const QDate &day)
{
    static const qint64 dayZero = QDate(1899, 12, 31).toJulianDay();
    qint64 n = day.toJulianDay() - dayZero; // 1 January 1900 is 1
    // The spreadsheet counts a 29 February 1900 that never was.
    if (n >= 60)
        ++n;
    return double(n);
}

} // namespace xlsx

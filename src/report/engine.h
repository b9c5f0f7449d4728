#pragma once

#include "report/layout.h"
#include "report/reportdata.h"
#include "store/columntext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;
class QPaintDevice;

// Called now and then during long work with the part done so far; returns false to stop.
using ReportProgress = std::function<bool(qint64 done, qint64 total)>;

// The report was stopped by the user through its progress callback.
class ReportCancelled : public VelmorError
{
public:
    ReportCancelled() : VelmorError(QCoreApplication::translate("ReportEngine", "İşlem iptal edildi.")) {}
};

// One bar of a chart: a stock code and the sum of `net_tutar` over its rows.
struct ChartBar
{
    QString label;
    Money value;
    bool operator==(const ChartBar &) const = default;
};

// What a chart item draws: its bars in code order and the texts of the top and bottom of its
// scale (the largest value or zero, the smallest value or zero).
struct ChartOutput
{
    std::vector<ChartBar> bars;
    Money top;
    Money bottom;
    QString topText;
    QString bottomText;
};

// The net result per stock of rows first to end: `net_tutar` summed exactly per `hisse_adi`,
// empty amounts counting as zero, in code order (the sums of the analysis view's chart).
std::vector<ChartBar> netPerStock(const ReportData &data, int first, int end);

// One item as it stands in a built report: its text and, for numbers and dates, the value
// behind it with the spreadsheet number format that shows it as the report does.
struct ItemOutput
{
    const ReportItem *item = nullptr;
    QRectF rect; // millimetres from the paper's top left corner
    QString text;
    enum class Value { Text, Number, Date } valueType = Value::Text;
    double number = 0;
    QDate date;
    QString spreadsheetFormat;
    std::shared_ptr<const ChartOutput> chart; // chart items only
};

struct BandOutput
{
    const ReportBand *band = nullptr;
    double top = 0; // millimetres from the paper's top edge
    std::vector<ItemOutput> items;
};

// How an item's text stands in its box on a page. A text too long for its box ends with an
// ellipsis; a number or date too long is drawn smaller, down to MinimumReadablePoints, and past
// that as a row of '#' that no one can take for a number: a figure on paper never loses a digit.
struct FittedText
{
    enum class Fit { Whole, Shrunk, Elided, Marked };
    Fit fit = Fit::Whole;
    QString text;
    QFont font;
    double width = 0; // device units
};
inline constexpr double MinimumReadablePoints = 5.0;
FittedText fitItemText(const ItemOutput &item, const QFont &font, double boxWidth, QPaintDevice *device);

// Builds a report from a layout over rows. prepare() walks the rows once to count pages and
// sum totals, keeping only where each page starts; a page's bands are laid out again when the
// page is asked for, so a report of any length needs memory for its page starts only.
//
// Placement: the report title heads the first page; the page header and the column header head
// every page; then group headers, rows and group footers as long as they fit above the page
// footer, which stands at the bottom of every page; the summary follows the last row (on a new
// page when it does not fit). A band taller than the free space of an empty page is placed
// anyway and cut at the page footer.
//
// Totals: in a group header or footer, over the rows of the group; in the page footer, over the
// rows of its page; anywhere else, over every row.
class ReportEngine final
{
public:
    ReportEngine(const ReportLayout &layout, const ReportData &data, CellFormat format, QDateTime preparedAt);

    void prepare(const ReportProgress &progress = {});
    int pageCount() const { return int(m_pageStarts.size()); }
    QSizeF paperSize() const { return m_layout.paperSize(); }
    const ReportLayout &layout() const { return m_layout; }
    const ReportData &data() const { return m_data; }
    const QDateTime &preparedAt() const { return m_preparedAt; }

    // The bands of a page (0-based), laid out.
    std::vector<BandOutput> page(int index) const;
    // Draws a page with its top left paper corner at the painter's origin; dotsPerMm scales
    // millimetres to the device. Fonts follow the device's resolution.
    void paintPage(QPainter &painter, int index, double dotsPerMm) const;
    static void paintBands(QPainter &painter, const std::vector<BandOutput> &bands, double dotsPerMm);
    // Draws a chart into rect (device units) in the item's font.
    static void paintChart(QPainter &painter, const QRectF &rect, const ReportItem &item, const ChartOutput &chart,
                           double dotsPerMm);

    // The report as one continuous sheet for tables (CSV, HTML, spreadsheets): title, column
    // header once, groups and rows, summary; page bands are left out, having no page to stand on,
    // and so are charts, having no cell to stand in. The sheet comes in pieces of bandsPerPiece
    // consecutive bands (the last may be shorter), which forEachFlowBand builds independently,
    // so that exports can build them on several threads. firstBand counts the bands before the
    // piece.
    class FlowPiece
    {
    public:
        int firstBand() const { return m_firstBand; }
        int bandCount() const { return m_bandCount; }

    private:
        friend class ReportEngine;
        int m_firstBand = 0;
        int m_bandCount = 0;
        int m_row = 0;
        int m_groupStart = 0;
        int m_step = 0;
        bool m_headerDone = false;
    };
    std::vector<FlowPiece> flowPieces(int bandsPerPiece) const;
    void forEachFlowBand(const FlowPiece &piece, const std::function<void(const BandOutput &)> &visit) const;
    // Left edges (millimetres) of the table columns that flow bands fill: items starting within
    // a millimetre of each other share a column.
    std::vector<double> flowColumns() const;
    static int flowColumnOf(const std::vector<double> &columns, double x);
    // The spreadsheet number format of the item's values (ItemOutput::spreadsheetFormat), the
    // same for all its values; empty for items that show no number or date.
    QString spreadsheetFormatOf(const ReportItem &item) const;

private:
    enum class Step { Title, Footer, Header, Detail, Summary, Done };
    struct Position
    {
        Step step = Step::Title;
        int row = 0;
        int groupStart = 0;
    };
    struct Instance
    {
        const ReportBand *band = nullptr;
        int first = 0; // rows the band stands for: one row, or a group
        int end = 0;
    };
    struct Total
    {
        qint64 integer = 0; // Money count, lots, integers
        double real = 0;    // rates
    };

    std::optional<Instance> next(Position &pos) const;
    // The next band of the continuous sheet: the column header comes once, after the title.
    std::optional<Instance> nextFlow(Position &pos, bool &headerDone) const;
    bool groupBreak(int row) const;
    int groupEnd(int first) const;
    // Lays out one page from pos, advancing it; rows of details placed are added to pageRows.
    std::vector<BandOutput> fillPage(Position &pos, int pageIndex, bool build) const;
    BandOutput buildBand(const Instance &inst, double top, int pageIndex, int pageFirst, int pageEnd) const;
    ItemOutput buildItem(const ReportItem &item, const Instance &inst, int pageIndex, int pageFirst, int pageEnd) const;
    void formatValue(ItemOutput &out, const ReportItem &item, const Cell &cell, const ColumnDef &def) const;
    static QString spreadsheetFormatOf(const ReportItem &item, const ColumnDef &def);
    void formatTotal(ItemOutput &out, const ReportItem &item, const Total &total, const ColumnDef &def) const;
    Total sum(int column, int first, int end) const;
    std::shared_ptr<const ChartOutput> chart(const ReportItem &item, int first, int end) const;
    int columnOf(const ReportItem &item) const;

    ReportLayout m_layout;
    const ReportData &m_data;
    CellFormat m_format;
    QDateTime m_preparedAt;
    int m_groupColumn = -1;
    std::unordered_map<const ReportItem *, int> m_itemColumns; // column of each Field and Total item
    std::vector<Position> m_pageStarts;
    std::vector<std::pair<int, Total>> m_grandTotals; // column, total over every row
    std::vector<ChartBar> m_allStockNets;              // net per stock over every row, for charts
};

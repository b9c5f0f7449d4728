#pragma once

#include "store/errors.h"
#include "store/schema.h"

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <vector>

// A file that is not a usable report layout. The message names the file and the fault.
class LayoutError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The file's format tag and the newest version this build reads and writes. Version 2 added
// chart items; a layout without one is still written as version 1, which older builds read.
inline constexpr char LayoutFormatTag[] = "velmor-report-layout";
inline constexpr int LayoutFormatVersion = 2;

// The band kinds that report designers share. Their order here is the order in which a
// designer lists them; the renderer places them as described in report-layout.md.
enum class BandType {
    ReportTitle,  // once, at the top of the first page
    PageHeader,   // at the top of every page
    ColumnHeader, // below the page header on every page
    GroupHeader,  // before the first row of each group
    Detail,       // once for every row
    GroupFooter,  // after the last row of each group
    Summary,      // once, after the last row
    PageFooter,   // at the bottom of every page
};

enum class ItemKind {
    Text,       // fixed text
    Field,      // a column of the current row
    PageNumber, // 1-based number of the page
    PageCount,  // number of pages of the report
    Date,       // the day the report was prepared
    Total,      // sum of a column over the rows the band stands for
    Chart,      // bars of the net result per stock over the rows the band stands for
};

enum class ItemFrame { None, Box, Top, Bottom };

// All lengths are millimetres; x and y count from the band's top left corner inside the margins.
struct ReportItem
{
    ItemKind kind = ItemKind::Text;
    // Fixed text for Text items; for the others an optional template where "%1" stands for the
    // value ("Sayfa %1"); a chart's title.
    QString text;
    QString field; // column name for Field and Total
    double x = 0;
    double y = 0;
    double width = 30;
    double height = 5;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8; // points
    bool bold = false;
    bool italic = false;
    // Empty: the column's own display; else one of the four number patterns (for a chart, of its
    // scale).
    QString pattern;
    ItemFrame frame = ItemFrame::None;

    QFont font() const;
    bool operator==(const ReportItem &) const = default;
};

struct ReportBand
{
    BandType type = BandType::Detail;
    double height = 5;
    QString groupField; // GroupHeader and GroupFooter: a new group starts where this column changes
    std::vector<ReportItem> items;

    bool operator==(const ReportBand &) const = default;
};

struct ReportLayout
{
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<ReportBand> bands; // at most one of each type

    // A layout with no bands prints empty pages: the state of a report before any layout is loaded.
    bool isEmpty() const { return bands.empty(); }
    QSizeF paperSize() const; // millimetres, oriented
    double contentWidth() const { return paperSize().width() - marginLeft - marginRight; }
    double contentHeight() const { return paperSize().height() - marginTop - marginBottom; }
    const ReportBand *band(BandType type) const;
    ReportBand *band(BandType type);

    bool operator==(const ReportLayout &) const = default;
};

// Reading and writing layouts. `table` is the data set the layout reports on; every field name
// must be one of its columns.
ReportLayout parseLayout(const QByteArray &json, const TableDef &table, const QString &fileName);
QByteArray serializeLayout(const ReportLayout &layout);
// Throws LayoutError naming the file when it cannot be read or is not a valid layout.
ReportLayout loadLayout(const QString &path, const TableDef &table);
// Writes a temporary file beside the target, syncs it and renames it over the target, so a crash
// leaves either the old or the new layout. Throws VelmorError naming the file on failure.
void saveLayout(const ReportLayout &layout, const QString &path);

// The layout delivered with the program (resources/Analiz.frf, built in).
ReportLayout defaultAnalysisLayout();
// The delivered layout speaks the windows' language: a layout equal to it (built in, the installed
// copy, or a copy the user has not changed) comes back with its title and texts in that language.
// Any other layout is the user's own and comes back as it is.
ReportLayout inProgramLanguage(const ReportLayout &layout);

// Names used in the file and in the designer.
QString bandTypeKey(BandType type);
QString bandTypeTitle(BandType type);
QString itemKindKey(ItemKind kind);
QString itemKindTitle(ItemKind kind);
inline constexpr BandType AllBandTypes[] = {
    BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::GroupHeader,
    BandType::Detail, BandType::GroupFooter, BandType::Summary, BandType::PageFooter,
};
inline constexpr ItemKind AllItemKinds[] = {
    ItemKind::Text, ItemKind::Field, ItemKind::PageNumber, ItemKind::PageCount, ItemKind::Date, ItemKind::Total,
    ItemKind::Chart,
};
// The number patterns an item may ask for; the empty pattern is the column's own display.
const QStringList &itemPatterns();
// Page sizes a layout may name.
const std::vector<std::pair<QString, QPageSize::PageSizeId>> &layoutPageSizes();

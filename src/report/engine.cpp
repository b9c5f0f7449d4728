/*
 * Turns a report layout and its data rows into placed bands, and paints them. next() walks the
 * bands in report order as a small state machine kept in a Position, returning each band with the
 * row range it covers. prepare() must run before page(): it computes grand totals and the all-rows
 * chart bars, then paginates without building output and stores each page's starting Position,
 * which page() replays to build that page. paintBands and paintChart draw built bands, scaling
 * millimetres by dots per mm. flowPieces and forEachFlowBand give a page-less, chart-less sequence
 * of the same bands, which flowColumns maps onto columns.
 */
#include "report/engine.h"

#include "books/chartdata.h"

#include "report/textruns.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// Kinds that format with number patterns and export as numbers; Date is not one of them, so
// formatValue gives dates their own branch.
bool isNumberKind(ColumnKind k)
{
    return k == ColumnKind::Money || k == ColumnKind::Lots || k == ColumnKind::Rate || k == ColumnKind::Integer
        || k == ColumnKind::AutoIncrement;
}

// A number pattern in spreadsheet notation: everything after the digits is quoted text.
QString spreadsheetPattern(const QString &pattern)
{
    // digitsEnd ends up one past the last digit-pattern character; for "#,##0.00 kg" it is 8, so
    // the result is #,##0.00" kg", and a pattern with no suffix comes back as it is.
    qsizetype digitsEnd = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (pattern[i] == u'#' || pattern[i] == u'0' || pattern[i] == u',' || pattern[i] == u'.')
            digitsEnd = i + 1;
    const QString suffix = pattern.mid(digitsEnd);
    return suffix.isEmpty() ? pattern : pattern.left(digitsEnd) + u'"' + suffix + u'"';
}

QString applyTemplate(const QString &templ, const QString &value)
{
    // Every %1 in the template is replaced by the value, and a template without %1 acts as a
    // prefix: "Page " and "3" give "Page 3", while an empty template gives the value alone.
    return templ.contains(QLatin1StringView("%1")) ? QString(templ).replace(QLatin1StringView("%1"), value) : templ + value;
}

} // namespace

// Sums net_tutar per hisse_adi over the half-open range [first, end). A null amount is passed on
// as a zero Money, and the bars follow the order in which NetPerStock::sums returns them.
std::vector<ChartBar> netPerStock(const ReportData &data, int first, int end)
{
    const int stock = data.table().indexOf("hisse_adi");
    const int net = data.table().indexOf("net_tutar");
    NetPerStock sums;
    for (int r = first; r < end; ++r) {
        const Cell c = data.cell(r, net);
        sums.add(data.text(r, stock), c.null ? Money() : Money::fromCount(c.i));
    }
    std::vector<ChartBar> bars;
    for (const StockNet &s : sums.sums())
        bars.push_back({s.stock, s.net});
    return bars;
}

ReportEngine::ReportEngine(const ReportLayout &layout, const ReportData &data, CellFormat format, QDateTime preparedAt)
    : m_layout(layout), m_data(data), m_format(std::move(format)), m_preparedAt(std::move(preparedAt))
{
    // The group header's groupField wins when both group bands exist; with neither band
    // m_groupColumn stays at its initial value, and next() only groups when it is at least 0.
    const ReportBand *gh = m_layout.band(BandType::GroupHeader);
    const ReportBand *gf = m_layout.band(BandType::GroupFooter);
    const ReportBand *group = gh ? gh : gf;
    if (group)
        m_groupColumn = m_data.table().indexOf(group->groupField);
    // Each field item's column is looked up once and keyed by that item's address in m_layout's
    // bands, so formatting a cell needs no name search.
    for (const ReportBand &b : m_layout.bands)
        for (const ReportItem &i : b.items)
            if (!i.field.isEmpty())
                m_itemColumns.emplace(&i, m_data.table().indexOf(i.field));
}

int ReportEngine::columnOf(const ReportItem &item) const
{
    // An item that is not one of m_layout's own objects has no cached entry and falls back to a
    // lookup by name.
    const auto it = m_itemColumns.find(&item);
    return it != m_itemColumns.end() ? it->second : m_data.table().indexOf(item.field);
}

bool ReportEngine::groupBreak(int row) const
{
    // Row 0 and any row at or past the end count as breaks: the first row opens a group, and the
    // end closes the last group.
    if (row == 0 || row >= m_data.rowCount())
        return true;
    // Text columns compare by their displayed text; every other kind compares the raw cells.
    if (m_data.table().column(m_groupColumn).kind == ColumnKind::Text)
        return m_data.text(row, m_groupColumn) != m_data.text(row - 1, m_groupColumn);
    return !(m_data.cell(row, m_groupColumn) == m_data.cell(row - 1, m_groupColumn));
}

int ReportEngine::groupEnd(int first) const
{
    // The returned end is exclusive. For group values A, A, B starting at row 0 it stops at 2,
    // because row 2 breaks.
    int end = first + 1;
    while (end < m_data.rowCount() && !groupBreak(end))
        ++end;
    return end;
}

// Each call returns at most one instance and loops past steps whose band is missing. The order is
// Title once, then per row Footer (closing the previous group at a break), Header (opening a group
// at a break) and Detail. Once the rows run out, a last Footer pass is followed by Summary and
// then Done, which keeps returning nullopt.
std::optional<ReportEngine::Instance> ReportEngine::next(Position &pos) const
{
    const int n = m_data.rowCount();
    for (;;) {
        switch (pos.step) {
        case Step::Title:
            pos.step = Step::Footer;
            if (const ReportBand *b = m_layout.band(BandType::ReportTitle))
                return Instance{b, 0, n};
            break;
        case Step::Footer:
            pos.step = Step::Header;
            // pos.row > 0 keeps a footer from appearing before any row. After the last detail,
            // pos.row equals the row count and groupBreak treats that as a break, so the final
            // group closes here.
            if (m_groupColumn >= 0 && pos.row > 0 && groupBreak(pos.row))
                if (const ReportBand *b = m_layout.band(BandType::GroupFooter))
                    return Instance{b, pos.groupStart, pos.row};
            break;
        case Step::Header:
            if (pos.row >= n) {
                pos.step = Step::Summary;
                break;
            }
            pos.step = Step::Detail;
            if (m_groupColumn >= 0 && groupBreak(pos.row)) {
                // groupStart is recorded even when there is no header band, so a layout with only
                // a group footer still totals the right rows.
                pos.groupStart = pos.row;
                if (const ReportBand *b = m_layout.band(BandType::GroupHeader))
                    return Instance{b, pos.row, groupEnd(pos.row)};
            }
            break;
        case Step::Detail: {
            pos.step = Step::Footer;
            // The row advances even when the layout has no detail band, so the walk still reaches
            // Summary and Done.
            const int row = pos.row++;
            if (const ReportBand *b = m_layout.band(BandType::Detail))
                return Instance{b, row, row + 1};
            break;
        }
        case Step::Summary:
            pos.step = Step::Done;
            if (const ReportBand *b = m_layout.band(BandType::Summary))
                return Instance{b, 0, n};
            break;
        case Step::Done:
            return std::nullopt;
        }
    }
}

void ReportEngine::prepare(const ReportProgress &progress)
{
    m_pageStarts.clear();
    m_grandTotals.clear();
    std::vector<int> totalColumns;
    // Each distinct column that any Total item sums gets one grand total over all rows; duplicates
    // are skipped, so the scan happens once per column.
    for (const ReportBand &b : m_layout.bands)
        for (const ReportItem &i : b.items)
            if (i.kind == ItemKind::Total) {
                const int c = m_data.table().indexOf(i.field);
                if (std::find(totalColumns.begin(), totalColumns.end(), c) == totalColumns.end())
                    totalColumns.push_back(c);
            }
    for (int c : totalColumns)
        m_grandTotals.emplace_back(c, sum(c, 0, m_data.rowCount()));
    m_allStockNets.clear();
    // All-rows bars are computed at the first chart item found, and again at later ones only if
    // the result came out empty.
    for (const ReportBand &b : m_layout.bands)
        for (const ReportItem &i : b.items)
            if (i.kind == ItemKind::Chart && m_allStockNets.empty())
                m_allStockNets = netPerStock(m_data, 0, m_data.rowCount());

    Position pos;
    for (;;) {
        // A page's starting position is stored before the page is filled, so pageCount() - 1 is
        // the index of the page being laid out, and page() can later replay from this position.
        m_pageStarts.push_back(pos);
        fillPage(pos, pageCount() - 1, false);
        if (pos.step == Step::Done)
            break;
        // Progress is reported once every 64 pages. A false reply throws ReportCancelled, leaving
        // m_pageStarts holding only the pages laid out so far.
        if (progress && pageCount() % 64 == 0 && !progress(pos.row, m_data.rowCount()))
            throw ReportCancelled();
    }
}

ReportEngine::Total ReportEngine::sum(int column, int first, int end) const
{
    Total t;
    // Rate columns add the double field; all other kinds add the integer field through Money
    // counts, so integer totals follow Money's addition. An empty range returns a default Total.
    const bool real = m_data.table().column(column).kind == ColumnKind::Rate;
    for (int r = first; r < end; ++r) {
        const Cell c = m_data.cell(r, column);
        if (real)
            t.real += c.d;
        else
            t.integer = (Money::fromCount(t.integer) + Money::fromCount(c.i)).count();
    }
    return t;
}

// Lays out one page starting at pos and leaves pos where the next page begins. With build false
// only pos moves, which is how prepare paginates; with build true every placed band is built. For
// example, marginTop 10, contentHeight 277 and a 15-high page footer give bottom = 272.
std::vector<BandOutput> ReportEngine::fillPage(Position &pos, int pageIndex, bool build) const
{
    std::vector<BandOutput> out;
    double y = m_layout.marginTop;
    const ReportBand *pageFooter = m_layout.band(BandType::PageFooter);
    const double bottom = m_layout.marginTop + m_layout.contentHeight() - (pageFooter ? pageFooter->height : 0);

    struct Placed
    {
        Instance inst;
        double top;
    };
    std::vector<Placed> placed;
    auto place = [&](const Instance &inst) {
        placed.push_back({inst, y});
        y += inst.band->height;
    };

    // The title comes before the page header on the first page.
    if (pos.step == Step::Title) {
        // The title is placed only if next() really yields one. Otherwise the step jumps to
        // Footer, and the flow starts from the first row without it.
        Position peek = pos;
        if (auto inst = next(peek); inst && inst->band->type == BandType::ReportTitle) {
            place(*inst);
            pos = peek;
        } else {
            pos.step = Step::Footer;
        }
    }
    // The page and column headers repeat on every page, and their totals use the grand totals
    // because they cover all rows.
    if (const ReportBand *b = m_layout.band(BandType::PageHeader))
        place({b, 0, m_data.rowCount()});
    if (const ReportBand *b = m_layout.band(BandType::ColumnHeader))
        place({b, 0, m_data.rowCount()});

    // The first band of a page is always placed, even if it is taller than the space left, so an
    // oversized band cannot stall pagination in an endless loop of empty pages.
    int flowCount = 0;
    // pageFirst..pageEnd are the detail rows on this page, used by the page footer's totals and
    // charts. pageEnd moves only on detail bands, so a page without details has an empty range.
    int pageFirst = pos.row;
    int pageEnd = pos.row;
    for (;;) {
        Position peek = pos;
        const auto inst = next(peek);
        if (!inst) {
            pos = peek;
            break;
        }
        // The 1e-9 allows for rounding, so a band that exactly fills the remaining space still
        // fits.
        if (y + inst->band->height > bottom + 1e-9 && flowCount > 0)
            break;
        place(*inst);
        pos = peek;
        ++flowCount;
        if (inst->band->type == BandType::Detail)
            pageEnd = inst->end;
        if (y >= bottom)
            break;
    }
    // A report whose rows end exactly at a page break still closes on this page when nothing
    // but a group footer or the end is left and has no band to show.
    if (pos.step != Step::Done) {
        Position peek = pos;
        if (!next(peek))
            pos = peek;
    }
    // The page footer is put at bottom, the space reserved for it, however far the flow got; it is
    // pushed after the peek above, so it is never counted in flowCount.
    if (pageFooter)
        placed.push_back({{pageFooter, pageFirst, pageEnd}, bottom});

    if (build) {
        out.reserve(placed.size());
        for (const Placed &p : placed)
            out.push_back(buildBand(p.inst, p.top, pageIndex, pageFirst, pageEnd));
    }
    return out;
}

std::vector<BandOutput> ReportEngine::page(int index) const
{
    // An out-of-range index gives no bands. Otherwise fillPage is replayed from a copy of the
    // stored start, so repeated calls build the same page.
    if (index < 0 || index >= pageCount())
        return {};
    Position pos = m_pageStarts[size_t(index)];
    return fillPage(pos, index, true);
}

BandOutput ReportEngine::buildBand(const Instance &inst, double top, int pageIndex, int pageFirst, int pageEnd) const
{
    BandOutput out;
    out.band = inst.band;
    out.top = top;
    out.items.reserve(inst.band->items.size());
    for (const ReportItem &item : inst.band->items) {
        ItemOutput o = buildItem(item, inst, pageIndex, pageFirst, pageEnd);
        // Rectangles are in layout millimetres, offset by the left margin and the band's top;
        // paintBands scales them by dots per mm.
        o.rect = QRectF(m_layout.marginLeft + item.x, top + item.y, item.width, item.height);
        out.items.push_back(std::move(o));
    }
    return out;
}

ItemOutput ReportEngine::buildItem(const ReportItem &item, const Instance &inst, int pageIndex, int pageFirst, int pageEnd) const
{
    ItemOutput out;
    out.item = &item;
    switch (item.kind) {
    case ItemKind::Text:
        out.text = item.text;
        break;
    case ItemKind::Field: {
        const int c = columnOf(item);
        // A field shows the first row of its band's range, so a group header shows its group's
        // first row. An empty range leaves the value blank, but the template below still applies.
        if (inst.first < inst.end)
            formatValue(out, item, m_data.cell(inst.first, c), m_data.table().column(c));
        if (!item.text.isEmpty())
            out.text = applyTemplate(item.text, out.text);
        break;
    }
    case ItemKind::PageNumber:
        out.text = applyTemplate(item.text, QString::number(pageIndex + 1));
        break;
    case ItemKind::PageCount:
        out.text = applyTemplate(item.text, QString::number(pageCount()));
        break;
    case ItemKind::Date:
        out.text = applyTemplate(item.text, formatMaskedDate(m_preparedAt.date(), m_format.separators));
        break;
    case ItemKind::Total: {
        const int c = columnOf(item);
        Total total;
        const BandType t = inst.band->type;
        // Group bands total their group's rows, and the page footer totals its page's detail rows.
        // Every other band, the detail band included, takes the grand total from prepare, and a
        // column without one keeps a default Total.
        if (t == BandType::GroupHeader || t == BandType::GroupFooter)
            total = sum(c, inst.first, inst.end);
        else if (t == BandType::PageFooter)
            total = sum(c, pageFirst, pageEnd);
        else
            for (const auto &[column, value] : m_grandTotals)
                if (column == c)
                    total = value;
        formatTotal(out, item, total, m_data.table().column(c));
        if (!item.text.isEmpty())
            out.text = applyTemplate(item.text, out.text);
        break;
    }
    case ItemKind::Chart: {
        // Over the same rows as a total in the same band.
        const BandType t = inst.band->type;
        // Unlike a total, a chart in a detail band covers only that band's one row.
        if (t == BandType::GroupHeader || t == BandType::GroupFooter || t == BandType::Detail)
            out.chart = chart(item, inst.first, inst.end);
        else if (t == BandType::PageFooter)
            out.chart = chart(item, pageFirst, pageEnd);
        else
            out.chart = chart(item, 0, m_data.rowCount());
        break;
    }
    }
    return out;
}

std::shared_ptr<const ChartOutput> ReportEngine::chart(const ReportItem &item, int first, int end) const
{
    auto out = std::make_shared<ChartOutput>();
    const bool all = first == 0 && end == m_data.rowCount();
    // Only the all-rows range can reuse the bars from prepare; any other range is summed again.
    // top and bottom widen from ChartOutput's initial values to the largest and smallest bar.
    out->bars = all && !m_allStockNets.empty() ? m_allStockNets : netPerStock(m_data, first, end);
    for (const ChartBar &b : out->bars) {
        out->top = std::max(out->top, b.value);
        out->bottom = std::min(out->bottom, b.value);
    }
    // With no pattern, the scale texts use #,##0.00.
    const QString pattern = item.pattern.isEmpty() ? QStringLiteral("#,##0.00") : item.pattern;
    out->topText = formatMoney(out->top, pattern, m_format.separators);
    out->bottomText = formatMoney(out->bottom, pattern, m_format.separators);
    return out;
}

void ReportEngine::formatValue(ItemOutput &out, const ReportItem &item, const Cell &cell, const ColumnDef &def) const
{
    // A null cell leaves the text empty and the value type as initialised, so export gets no
    // number or date for it.
    if (cell.null)
        return;
    const bool number = isNumberKind(def.kind);
    // Number kinds with a pattern are formatted through it: Money from its count, Rate as a
    // double, and the integer kinds as long double. Everything else goes through displayText.
    if (number && !item.pattern.isEmpty()) {
        if (def.kind == ColumnKind::Money)
            out.text = formatMoney(Money::fromCount(cell.i), item.pattern, m_format.separators);
        else if (def.kind == ColumnKind::Rate)
            out.text = formatFloat(cell.d, item.pattern, m_format.separators);
        else
            out.text = formatFloat(static_cast<long double>(cell.i), item.pattern, m_format.separators);
    } else {
        out.text = displayText(def, cell, m_format);
    }
    // Numbers and dates also carry their raw value and a spreadsheet format, so export can write
    // typed cells; other kinds stay text only.
    if (number) {
        out.valueType = ItemOutput::Value::Number;
        out.number = def.kind == ColumnKind::Money ? Money::fromCount(cell.i).toDouble()
            : def.kind == ColumnKind::Rate         ? cell.d
                                                   : double(cell.i);
        out.spreadsheetFormat = spreadsheetFormatOf(item, def);
    } else if (def.kind == ColumnKind::Date) {
        out.valueType = ItemOutput::Value::Date;
        // Dates are stored as an integer, which storedate::date turns back into a QDate.
        out.date = storedate::date(cell.i);
        out.spreadsheetFormat = spreadsheetFormatOf(item, def);
    }
}

QString ReportEngine::spreadsheetFormatOf(const ReportItem &item, const ColumnDef &def)
{
    // The order of preference is the item's pattern, then Money's display format, then General for
    // Money and Rate, and 0 for the integer kinds.
    if (isNumberKind(def.kind)) {
        if (!item.pattern.isEmpty())
            return spreadsheetPattern(item.pattern);
        if (def.kind == ColumnKind::Money && def.displayFormat)
            return spreadsheetPattern(QString::fromLatin1(def.displayFormat));
        if (def.kind == ColumnKind::Money || def.kind == ColumnKind::Rate)
            return QStringLiteral("General");
        return QStringLiteral("0");
    }
    if (def.kind == ColumnKind::Date)
        return QStringLiteral("dd/mm/yyyy");
    return {};
}

QString ReportEngine::spreadsheetFormatOf(const ReportItem &item) const
{
    // Only Field and Total items are bound to a column; every other kind gets no format.
    if (item.kind != ItemKind::Field && item.kind != ItemKind::Total)
        return {};
    return spreadsheetFormatOf(item, m_data.table().column(columnOf(item)));
}

void ReportEngine::formatTotal(ItemOutput &out, const ReportItem &item, const Total &total, const ColumnDef &def) const
{
    // The total is wrapped in a non-null cell with both fields set, so it formats like a value of
    // its column, and the column kind picks which field is read.
    Cell c;
    c.null = false;
    c.i = total.integer;
    c.d = total.real;
    formatValue(out, item, c, def);
}

FittedText fitItemText(const ItemOutput &item, const QFont &font, double boxWidth, QPaintDevice *device)
{
    // If the text fits it is returned unchanged. Otherwise text values are elided, falling back to
    // a lone ellipsis if nothing else fits, while numbers and dates are shrunk and, failing that,
    // replaced by marks.
    FittedText out;
    out.text = item.text;
    out.font = font;
    const QFontMetricsF fm(font, device);
    out.width = fm.horizontalAdvance(item.text);
    if (out.width <= boxWidth)
        return out;
    if (item.valueType == ItemOutput::Value::Text) {
        out.fit = FittedText::Fit::Elided;
        out.text = fm.elidedText(item.text, Qt::ElideRight, std::max(0.0, boxWidth));
        if (out.text.isEmpty())
            out.text = QStringLiteral("\u2026");
        out.width = fm.horizontalAdvance(out.text);
        return out;
    }
    // A number or a date: smaller, as long as it stays readable. Widths do not follow the size
    // exactly (hinting, rounding to the device), so the size found is checked and lowered a
    // little until the text fits.
    const double smallest = std::min(font.pointSizeF(), MinimumReadablePoints);
    // The first guess scales by the width ratio: 10 pt text 120 wide in a 100-wide box tries 8.33
    // pt, then sizes 3% smaller. The smallest size is tried last, and an initial guess already
    // below the smallest size goes straight to the marks.
    double size = font.pointSizeF() * boxWidth / out.width;
    for (int attempt = 0; attempt < 12 && size >= smallest; ++attempt) {
        QFont smaller = font;
        smaller.setPointSizeF(size);
        const double width = QFontMetricsF(smaller, device).horizontalAdvance(item.text);
        if (width <= boxWidth) {
            out.fit = FittedText::Fit::Shrunk;
            out.font = smaller;
            out.width = width;
            return out;
        }
        // The last try is the smallest size itself.
        size = size > smallest ? std::max(smallest, size * 0.97) : 0;
    }
    // Past that a row of marks fills the box, as a spreadsheet shows a number too wide for its cell.
    out.fit = FittedText::Fit::Marked;
    const double mark = fm.horizontalAdvance(u'#');
    // There is always at least one mark, measured in the original font. For example, a box 30 wide
    // with 6-wide marks gets 5.
    const int marks = mark > 0 ? std::max(1, int(boxWidth / mark)) : 1;
    out.text = QString(marks, u'#');
    out.width = fm.horizontalAdvance(out.text);
    return out;
}

void ReportEngine::paintBands(QPainter &painter, const std::vector<BandOutput> &bands, double dotsPerMm)
{
    painter.save();
    QPen pen(Qt::black);
    // The frame pen is 0.2 mm but never thinner than one device unit; at 11.8 dots per mm it is
    // about 2.36.
    pen.setWidthF(std::max(1.0, 0.2 * dotsPerMm));
    painter.setPen(pen);
    // Text keeps half a millimetre clear of each side of its box.
    const double pad = 0.5 * dotsPerMm;
    // Items of one band share few fonts; their texts are laid out through the device's text run
    // cache, which shapes each distinct text once at most. Texts that need no clip are gathered
    // into one glyph run per font and drawn after the frames, which they never overlap in a way
    // that shows (frames are unfilled): a PDF then holds one text object per font and page
    // instead of one per value.
    TextRuns &runs = TextRuns::forDevice(painter.device());
    struct Batch
    {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches;
    // A linear search over the batches, one per distinct raw font.
    auto batchFor = [&batches](const QRawFont &font) -> Batch & {
        for (Batch &b : batches)
            if (b.font == font)
                return b;
        batches.push_back({font, {}, {}});
        return batches.back();
    };

    struct FontUse
    {
        QFont font;
        QFontMetricsF metrics;
        TextRuns::Font *runs;
    };
    // Fonts and metrics are cached per item, since one item appears in many band instances.
    // current tracks the painter's font so that an unchanged font is not set again.
    std::unordered_map<const ReportItem *, FontUse> fonts;
    const QFont *current = nullptr;
    for (const BandOutput &band : bands) {
        for (const ItemOutput &o : band.items) {
            const QRectF r(o.rect.x() * dotsPerMm, o.rect.y() * dotsPerMm, o.rect.width() * dotsPerMm,
                           o.rect.height() * dotsPerMm);
            switch (o.item->frame) {
            case ItemFrame::None: break;
            case ItemFrame::Box: painter.drawRect(r); break;
            case ItemFrame::Top: painter.drawLine(r.topLeft(), r.topRight()); break;
            case ItemFrame::Bottom: painter.drawLine(r.bottomLeft(), r.bottomRight()); break;
            }
            if (o.chart) {
                paintChart(painter, r, *o.item, *o.chart, dotsPerMm);
                // After a chart or a fitted text, current is cleared, so the next plain text sets
                // its font again.
                current = nullptr;
                continue;
            }
            if (o.text.isEmpty())
                continue;
            auto it = fonts.find(o.item);
            if (it == fonts.end()) {
                const QFont font = o.item->font();
                it = fonts.emplace(o.item, FontUse{font, QFontMetricsF(font, painter.device()), runs.font(font)}).first;
            }
            const QFontMetricsF &fm = it->second.metrics;
            const TextRun &run = runs.layout(it->second.runs, o.text);
            // Plain runs are drawn at once with drawText and need the painter's font; the pointer
            // check and the value check both skip setFont when the right font is already set.
            if (run.plain && current != &it->second.font && !(current && *current == it->second.font)) {
                painter.setFont(it->second.font);
                current = &it->second.font;
            }
            const QRectF box = r.adjusted(pad, 0, -pad, 0);
            // Plain text is measured with the item's metrics, while shaped runs carry their own
            // width.
            const double width = run.plain ? fm.horizontalAdvance(o.text) : run.width;
            double x = box.left();
            if (o.item->alignment & Qt::AlignRight)
                x = box.right() - width;
            else if (o.item->alignment & Qt::AlignHCenter)
                x = box.left() + (box.width() - width) / 2;
            // The baseline centres the ascent-to-descent box vertically: a height of 20, ascent 9
            // and descent 3 put it 13 below the box top.
            const double y = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
            if (width > box.width()) {
                // Too long for its box: never cut at the box, which would leave a plausible but
                // wrong figure; the text is fitted instead and drawn on its own.
                const FittedText fitted = fitItemText(o, it->second.font, box.width(), painter.device());
                const QFontMetricsF fitMetrics(fitted.font, painter.device());
                double fx = box.left();
                if (o.item->alignment & Qt::AlignRight)
                    fx = box.right() - fitted.width;
                else if (o.item->alignment & Qt::AlignHCenter)
                    fx = box.left() + (box.width() - fitted.width) / 2;
                const double fy = box.top() + (box.height() + fitMetrics.ascent() - fitMetrics.descent()) / 2;
                painter.save();
                painter.setFont(fitted.font);
                painter.drawText(QPointF(fx, fy), fitted.text);
                painter.restore();
                current = nullptr;
                continue;
            }
            // Shaped glyphs are shifted to the item's origin and appended to their font's batch,
            // so they appear only when the batches are drawn after all frames.
            if (run.plain) {
                painter.drawText(QPointF(x, y), o.text);
            } else {
                Batch &batch = batchFor(run.glyphs.rawFont());
                batch.indexes += run.glyphs.glyphIndexes();
                for (const QPointF &p : run.glyphs.positions())
                    batch.positions.push_back(QPointF(x + p.x(), y + p.y()));
            }
        }
    }
    // Each batch is drawn as one glyph run at the origin, because its positions are already
    // absolute.
    for (const Batch &batch : batches) {
        QGlyphRun run;
        run.setRawFont(batch.font);
        run.setGlyphIndexes(batch.indexes);
        run.setPositions(batch.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.restore();
}

void ReportEngine::paintChart(QPainter &painter, const QRectF &rect, const ReportItem &item, const ChartOutput &chart,
                             double dotsPerMm)
{
    // Bars above zero take the first colour; zero and negative bars take the second.
    static const QColor profit(0x2e, 0x7d, 0x32);
    static const QColor loss(0xc6, 0x28, 0x28);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const QFont font = item.font();
    painter.setFont(font);
    const QFontMetricsF fm(font, painter.device());
    const double pad = dotsPerMm;
    QRectF area = rect.adjusted(pad, pad, -pad, -pad);
    if (!item.text.isEmpty()) {
        painter.drawText(QRectF(area.left(), area.top(), area.width(), fm.height()), Qt::AlignHCenter | Qt::AlignVCenter,
                         item.text);
        area.setTop(area.top() + fm.height() + pad);
    }
    // With no bars, only the optional title and a message are drawn.
    if (chart.bars.empty()) {
        painter.drawText(area, Qt::AlignCenter, QCoreApplication::translate("ReportChart", "Gösterilecek satır yok"));
        painter.restore();
        return;
    }
    // The scale's texts stand left of the bars, the stock codes below them.
    const double scaleWidth = std::max(fm.horizontalAdvance(chart.topText), fm.horizontalAdvance(chart.bottomText));
    const QRectF plot(area.left() + scaleWidth + pad, area.top() + fm.height() / 2, area.width() - scaleWidth - pad,
                      area.height() - fm.height() * 1.5 - pad);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    const double top = chart.top.toDouble();
    const double bottom = chart.bottom.toDouble();
    // A flat chart, where top is not above bottom, gets a span of 1 so that yOf never divides by
    // zero.
    const double span = top > bottom ? top - bottom : 1;
    // This maps values to device y. With top 100, bottom -50, plot top 0 and plot height 150,
    // yOf(0) is 100 and yOf(-50) is 150.
    auto yOf = [&](double v) { return plot.top() + (top - v) / span * plot.height(); };
    const double zero = yOf(0);
    painter.drawText(QRectF(area.left(), yOf(top) - fm.height() / 2, scaleWidth, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, chart.topText);
    // The bottom scale text is drawn only when some value is negative; otherwise zero is the
    // floor.
    if (bottom < 0)
        painter.drawText(QRectF(area.left(), yOf(bottom) - fm.height() / 2, scaleWidth, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, chart.bottomText);

    const int n = int(chart.bars.size());
    const double slot = plot.width() / n;
    double labelWidth = 0;
    for (const ChartBar &b : chart.bars)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(b.label));
    // Every k-th code when all of them would run into each other.
    const int every = std::max(1, int(std::ceil((labelWidth + pad) / slot)));
    for (int i = 0; i < n; ++i) {
        const ChartBar &b = chart.bars[size_t(i)];
        const double v = b.value.toDouble();
        const double x = plot.left() + i * slot;
        // Each bar takes the middle 70% of its slot and runs from the zero line to its value,
        // upwards or downwards.
        const QRectF bar(x + slot * 0.15, std::min(yOf(v), zero), slot * 0.7, std::abs(yOf(v) - zero));
        painter.fillRect(bar, b.value > Money() ? profit : loss);
        if (i % every == 0) {
            // Each shown label is centred on its bar, may span every slot's width, and is elided
            // if it is still too long.
            const QRectF label(x + slot / 2 - slot * every / 2, plot.bottom() + pad / 2, slot * every, fm.height());
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(b.label, Qt::ElideRight, label.width()));
        }
    }
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    painter.restore();
}

void ReportEngine::paintPage(QPainter &painter, int index, double dotsPerMm) const
{
    paintBands(painter, page(index), dotsPerMm);
}

namespace {

BandOutput withoutCharts(BandOutput band)
{
    // Flow bands are handed on without their chart items.
    std::erase_if(band.items, [](const ItemOutput &o) { return o.item->kind == ItemKind::Chart; });
    return band;
}

} // namespace

std::optional<ReportEngine::Instance> ReportEngine::nextFlow(Position &pos, bool &headerDone) const
{
    // The column header is emitted once, after the title or first when there is no title, without
    // advancing pos; page headers and footers never appear in the flow.
    if (!headerDone) {
        Position peek = pos;
        const auto inst = next(peek);
        if (!inst || inst->band->type != BandType::ReportTitle) {
            headerDone = true;
            if (const ReportBand *columnHeader = m_layout.band(BandType::ColumnHeader))
                return Instance{columnHeader, 0, m_data.rowCount()};
        }
    }
    return next(pos);
}

std::vector<ReportEngine::FlowPiece> ReportEngine::flowPieces(int bandsPerPiece) const
{
    // The flow is split into pieces of at most bandsPerPiece bands, and each piece records the
    // walk state at its start, so forEachFlowBand can rebuild any piece on its own. For example,
    // 250 bands at 100 per piece make pieces starting at bands 0, 100 and 200. A bandsPerPiece of
    // zero or less gives no pieces.
    std::vector<FlowPiece> pieces;
    Position pos;
    bool headerDone = false;
    int bands = 0;
    for (;;) {
        const Position start = pos;
        const bool startHeaderDone = headerDone;
        int count = 0;
        while (count < bandsPerPiece && nextFlow(pos, headerDone))
            ++count;
        if (count == 0)
            break;
        FlowPiece piece;
        piece.m_firstBand = bands;
        piece.m_bandCount = count;
        piece.m_row = start.row;
        piece.m_groupStart = start.groupStart;
        piece.m_step = int(start.step);
        piece.m_headerDone = startHeaderDone;
        pieces.push_back(piece);
        bands += count;
    }
    return pieces;
}

void ReportEngine::forEachFlowBand(const FlowPiece &piece, const std::function<void(const BandOutput &)> &visit) const
{
    // This restores the saved walk state. Bands are built at top 0, with page index 0 and all rows
    // as the page range, so page numbers read 1.
    Position pos{Step(piece.m_step), piece.m_row, piece.m_groupStart};
    bool headerDone = piece.m_headerDone;
    const int n = m_data.rowCount();
    for (int b = 0; b < piece.m_bandCount; ++b) {
        const auto inst = nextFlow(pos, headerDone);
        if (!inst)
            break;
        visit(withoutCharts(buildBand(*inst, 0, 0, 0, n)));
    }
}

std::vector<double> ReportEngine::flowColumns() const
{
    std::vector<double> xs;
    // Collects the absolute left edges of non-chart items outside the page header and footer, then
    // sorts them and keeps only edges more than 1 beyond the last kept one: 10, 10.5, 11.8 and 40
    // give 10, 11.8 and 40.
    for (const ReportBand &b : m_layout.bands) {
        if (b.type == BandType::PageHeader || b.type == BandType::PageFooter)
            continue;
        for (const ReportItem &i : b.items)
            if (i.kind != ItemKind::Chart)
                xs.push_back(m_layout.marginLeft + i.x);
    }
    std::sort(xs.begin(), xs.end());
    std::vector<double> columns;
    for (double x : xs)
        if (columns.empty() || x - columns.back() > 1.0)
            columns.push_back(x);
    return columns;
}

int ReportEngine::flowColumnOf(const std::vector<double> &columns, double x)
{
    // Returns the rightmost column whose edge lies at or left of x, within 1e-9. An x left of
    // every column, or an empty list, gives 0.
    int best = 0;
    for (int i = 0; i < int(columns.size()); ++i)
        if (columns[size_t(i)] <= x + 1e-9)
            best = i;
    return best;
}

/*
 * Builds the year summary's report from a YearSummary: a column table, the rows that fill it, and
 * a landscape layout whose fields name those columns. Each row carries in its satir column a
 * marker of its kind (hisse, sahip_toplam, toplam, baslik, bedelsiz or bolunme), and that column
 * has no place in the layout. The SummaryColumn enum must list the columns in the order of the
 * columns array, because both the rows and the layout index the table by it.
 */
#include "report/yearsummaryreport.h"

#include "store/tablecursor.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

using K = ColumnKind;

constexpr const char *amount = "#,##0.00";

// Titles are marked for translation in the YearSummary context and translated only when the layout
// is built; satir has no title because it is never printed.
constexpr ColumnDef columns[] = {
    {"satir", K::Text, 20},
    {"hisse_sahibi", K::Text, 120, QT_TRANSLATE_NOOP("YearSummary", "Hisse Sahibi")},
    {"hisse_adi", K::Text, 75, QT_TRANSLATE_NOOP("YearSummary", "Hisse")},
    {"satis_adedi", K::Integer, 0, QT_TRANSLATE_NOOP("YearSummary", "Satış")},
    {"satilan_lot", K::Lots, 0, QT_TRANSLATE_NOOP("YearSummary", "Satılan Lot")},
    {"satis_tutari", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Satış Tutarı"), false, amount},
    {"maliyet", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Maliyet"), false, amount},
    {"sonuc", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Sonuç"), false, amount},
    {"stopaj", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Stopaj"), false, amount},
    {"net", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Net"), false, amount},
    {"temettu_brut", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Temettü Brüt"), false, amount},
    {"temettu_stopaj", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Temettü Stopajı"), false, amount},
    {"temettu_net", K::Money, 0, QT_TRANSLATE_NOOP("YearSummary", "Temettü Net"), false, amount},
    {"aciklama", K::Text, 250, QT_TRANSLATE_NOOP("YearSummary", "Açıklama")},
};

const TableDef table{"ozet", columns, -1, nullptr, TableId::Ozet, "ozet"};

// Positions in columns; Amount through DividendNet are the eight money columns, in the same order
// as the amounts array in figureRow.
enum SummaryColumn { Satir, Owner, Stock, Sales, Lots, Amount, Cost, Result, Tax, Net, Gross, DividendTax, DividendNet, Note, ColumnCount };

// An empty text becomes a null cell, so an empty owner or stock is stored as null rather than as
// an empty string.
Cell text(const QString &s)
{
    Cell c;
    c.null = s.isEmpty();
    c.s = s;
    return c;
}

// Numbers are never null, so a zero figure is stored as 0.
Cell number(qint64 i)
{
    Cell c;
    c.null = false;
    c.i = i;
    return c;
}

// Lots go through toInt and each money amount goes in as its count(). The amounts land on Amount+0
// to Amount+7 in the order saleAmount, cost, result, saleTax, saleNet, dividendGross, dividendTax,
// dividendNet.
std::vector<Cell> figureRow(const char *kind, const QString &owner, const QString &stock, const SummaryFigures &f)
{
    std::vector<Cell> row(ColumnCount);
    row[Satir] = text(QLatin1StringView(kind));
    row[Owner] = text(owner);
    row[Stock] = text(stock);
    row[Sales] = number(f.sales);
    row[Lots] = number(f.lotsSold.toInt());
    const Money amounts[] = {f.saleAmount, f.cost, f.result, f.saleTax, f.saleNet, f.dividendGross, f.dividendTax, f.dividendNet};
    for (int i = 0; i < 8; ++i)
        row[size_t(Amount + i)] = number(amounts[i].count());
    return row;
}

// Every item starts at y 0.5 with height 4.5, filling a 5-high detail band, and is centred
// vertically; callers change y or height where a band is taller. For a Field item the string is
// the column name, otherwise it is the item's text.
ReportItem item(ItemKind kind, const QString &textOrField, double x, double width, Qt::Alignment alignment, double size = 7,
                bool bold = false)
{
    ReportItem i;
    i.kind = kind;
    if (kind == ItemKind::Field)
        i.field = textOrField;
    else
        i.text = textOrField;
    i.x = x;
    i.y = 0.5;
    i.width = width;
    i.height = 4.5;
    i.alignment = alignment | Qt::AlignVCenter;
    i.fontSize = size;
    i.bold = bold;
    return i;
}

} // namespace

const TableDef &yearSummaryTable()
{
    return table;
}

std::unique_ptr<SnapshotReportData> yearSummaryReportData(const YearSummary &s)
{
    auto data = std::make_unique<SnapshotReportData>(table);
    // Owners come in s.owners order. Under each come that owner's rows in s.rows order, then the
    // owner's total with "Toplam: owner" in the owner column and no stock. An owner with no rows
    // still gets a total line, and rows whose owner is not in s.owners are left out. The grand
    // total follows all owners.
    for (const SummaryOwner &o : s.owners) {
        for (const SummaryRow &r : s.rows)
            if (r.owner == o.owner)
                data->appendRow(figureRow("hisse", r.owner, r.stock, r.figures));
        data->appendRow(figureRow("sahip_toplam", QCoreApplication::translate("YearSummary", "Toplam: %1").arg(o.owner), QString(), o.figures));
    }
    data->appendRow(figureRow("toplam", QCoreApplication::translate("YearSummary", "GENEL TOPLAM"), QString(), s.total));
    // The heading line is added only when there are bonus issues or splits to list.
    if (!s.lotEvents.empty()) {
        std::vector<Cell> heading(ColumnCount);
        heading[Satir] = text(QStringLiteral("baslik"));
        heading[Owner] = text(QCoreApplication::translate("YearSummary", "Bedelsiz ve bölünmeler:"));
        data->appendRow(heading);
    }
    const QLocale locale = programLocale(QLocale());
    for (const SummaryLotEvent &l : s.lotEvents) {
        std::vector<Cell> row(ColumnCount);
        row[Satir] = text(l.kind == CapitalEventKind::Bonus ? QStringLiteral("bedelsiz") : QStringLiteral("bolunme"));
        row[Owner] = text(l.owner);
        row[Stock] = text(l.stock);
        // The note gives the date, kind name, terms and the lots before and after, ending for
        // example in "100 lot → 150 lot". The clause on the fraction left out is added only when
        // the fraction is not zero.
        QString note = QCoreApplication::translate("YearSummary", "%1 %2 %3: %4 lot → %5 lot")
                           .arg(formatDate(l.date, locale), capitalEventKindName(l.kind), l.terms, formatLots(l.lotsBefore.toInt()),
                                formatLots(l.lotsAfter.toInt()));
        if (!l.fraction.isZero())
            note += QCoreApplication::translate("YearSummary", " (%1 lot tam olmadığı için verilmedi)").arg(formatMoneyPlain(l.fraction, NumberSeparators::fromLocale(locale)));
        row[Note] = text(note);
        data->appendRow(row);
    }
    return data;
}

ReportLayout yearSummaryLayout(const YearSummary &s, const QString &ownerFilter)
{
    ReportLayout layout;
    layout.title = QCoreApplication::translate("YearSummary", "Yıllık Özet");
    layout.orientation = QPageLayout::Landscape;
    const double width = layout.contentWidth();

    ReportBand title;
    title.type = BandType::ReportTitle;
    title.height = 14;
    QString heading = QCoreApplication::translate("YearSummary", "Yıllık Özet %1").arg(s.year);
    if (!ownerFilter.isEmpty())
        heading += QCoreApplication::translate("YearSummary", " (hisse sahibi: %1)").arg(ownerFilter);
    // The heading is the only 14-point bold item and spans the full content width.
    ReportItem titleItem = item(ItemKind::Text, heading, 0, width, Qt::AlignHCenter, 14, true);
    titleItem.height = 9;
    title.items.push_back(titleItem);
    // Right-aligned in the last 50 units, placed just below the 9-high heading within the 14-high
    // band.
    ReportItem date = item(ItemKind::Date, QCoreApplication::translate("YearSummary", "Tarih: %1"), width - 50, 50, Qt::AlignRight);
    date.y = 9;
    title.items.push_back(date);
    layout.bands.push_back(title);

    // Owner, stock, sales, lots, then eight amounts wide enough for -999.999.999,99.
    struct Place
    {
        SummaryColumn column;
        double x, width;
        Qt::Alignment alignment;
    };
    // The first four columns have fixed places that end at x 81. The rest of the content width is
    // split evenly over the eight amounts, so a width of 277 gives each amount 24.5, starting at x
    // 81.
    std::vector<Place> places{{Owner, 0, 40, Qt::AlignLeft}, {Stock, 40, 16, Qt::AlignLeft}, {Sales, 56, 9, Qt::AlignRight},
                              {Lots, 65, 16, Qt::AlignRight}};
    double x = 81;
    const double amountWidth = (width - x) / 8;
    for (int c = Amount; c <= DividendNet; ++c, x += amountWidth)
        places.push_back({SummaryColumn(c), x, amountWidth, Qt::AlignRight});

    ReportBand header;
    header.type = BandType::ColumnHeader;
    header.height = 6;
    ReportBand detail;
    detail.type = BandType::Detail;
    detail.height = 5;
    for (const Place &p : places) {
        const ColumnDef &def = table.column(p.column);
        // Translated in the same YearSummary context the titles were marked in, so that the marked
        // titles find their translations.
        ReportItem h = item(ItemKind::Text, QCoreApplication::translate("YearSummary", def.title), p.x, p.width, p.alignment, 7, true);
        h.frame = ItemFrame::Bottom;
        header.items.push_back(h);
        detail.items.push_back(item(ItemKind::Field, QLatin1StringView(def.name), p.x, p.width, p.alignment));
    }
    // The bonus issues' and splits' lines, over the empty amounts of their rows.
    detail.items.push_back(item(ItemKind::Field, QLatin1StringView(table.column(Note).name), 57.5, width - 57.5, Qt::AlignLeft));
    layout.bands.push_back(header);
    layout.bands.push_back(detail);

    ReportBand footer;
    footer.type = BandType::PageFooter;
    footer.height = 6;
    footer.items.push_back(item(ItemKind::PageNumber, QCoreApplication::translate("YearSummary", "Sayfa %1"), width - 40, 40, Qt::AlignRight));
    layout.bands.push_back(footer);
    return layout;
}

// The layout file format is described in docs/report-layout.md; keep the two in step.
#include "report/layout.h"

#include "base/safefile.h"
#include "values/numberformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace {

// The one chart a chart item draws so far; the file names it so that others can follow.
constexpr char NetPerStockChart[] = "netPerStock";

// A layout is a few kilobytes; anything far larger is not one, and is not read whole into memory.
constexpr qint64 MaxLayoutBytes = 4 * 1024 * 1024;

struct AlignName
{
    const char *name;
    Qt::Alignment value;
};
// Read by Reader::readItem to turn "align" into a flag, and by writeItem to turn the flag back
// into a key. Only these three exact flag values have a key. An alignment that matches none of
// them is written without "align" and reads back as left.
constexpr AlignName alignNames[] = {
    {"left", Qt::AlignLeft},
    {"center", Qt::AlignHCenter},
    {"right", Qt::AlignRight},
};

// One row of the frame table: the file key and the ItemFrame it stands for.
struct FrameName
{
    const char *name;
    ItemFrame value;
};
// Shared by readItem and writeItem, like alignNames. writeItem skips the "none" row, so the key is
// left out and the reader's default "none" restores ItemFrame::None.
constexpr FrameName frameNames[] = {
    {"none", ItemFrame::None},
    {"box", ItemFrame::Box},
    {"top", ItemFrame::Top},
    {"bottom", ItemFrame::Bottom},
};

// Every value other than Landscape writes "portrait", which is the only other orientation key
// readPage accepts.
QString orientationKey(QPageLayout::Orientation o)
{
    return o == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// Reads one layout object and says, in Turkish, where it goes wrong.
class Reader
{
public:
    // Holds a reference to table, so the TableDef must outlive the Reader; parseLayout ensures
    // this by using a temporary Reader. fileName appears only in error texts.
    Reader(const TableDef &table, QString fileName) : m_table(table), m_fileName(std::move(fileName)) {}

    // Checks run in a fixed order and the first failure throws: empty file, JSON syntax, format
    // tag, version, page, each band in file order, then the group pairing. The page is read before
    // the bands because band and item sizes are bounded by the content size that readPage records.
    ReportLayout read(const QByteArray &json)
    {
        // A file holding only whitespace counts as empty and gets its own message instead of a
        // parser offset.
        if (json.trimmed().isEmpty())
            fail(QCoreApplication::translate("ReportLayout", "dosya boş. Düzeni \"Düzenle\" ile yeniden kaydedin ya da "
                                                             "programla gelen Analiz.frf dosyasını yerine koyun"));
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
        if (err.error != QJsonParseError::NoError || !doc.isObject()) {
            // Whatever the JSON parser says about a file that is not a layout at all helps no one.
            if (!json.trimmed().startsWith('{'))
                fail(QCoreApplication::translate("ReportLayout", "dosya bir rapor düzeni değil, başka türden bir dosya. "
                                                                 "Velmor'un kaydettiği bir .frf dosyası seçin"));
            // The parser's offset is 0-based, hence the +1: a fault at offset 41 is reported as
            // after character 42.
            fail(QCoreApplication::translate("ReportLayout", "dosya bozuk, %1. karakterden sonrası okunamıyor. "
                                                             "Düzeni \"Düzenle\" ile yeniden kaydedin ya da programla gelen "
                                                             "Analiz.frf dosyasını yerine koyun")
                     .arg(err.offset + 1));
        }
        const QJsonObject root = doc.object();
        // A missing or non-string "format" reads as an empty string and fails here just like a
        // wrong tag.
        if (root.value(u"format").toString() != QLatin1StringView(LayoutFormatTag))
            fail(QCoreApplication::translate("ReportLayout", "\"format\" değeri \"%1\" olmalı").arg(QLatin1StringView(LayoutFormatTag)));
        const QJsonValue version = root.value(u"version");
        // The version must be a whole JSON number of at least 1: 2.5 fails the floor test, 0 and
        // -1 fail the lower bound, and a string fails isDouble. After that, anything above
        // LayoutFormatVersion, such as 3 against 2, is rejected as too new.
        if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) || version.toInt() < 1)
            fail(QCoreApplication::translate("ReportLayout", "\"version\" pozitif bir tam sayı olmalı"));
        if (version.toInt() > LayoutFormatVersion)
            fail(QCoreApplication::translate("ReportLayout", "sürüm %1 bu programın okuyabileceğinden yeni (en çok %2)").arg(version.toInt()).arg(LayoutFormatVersion));

        ReportLayout layout;
        // A missing title gives an empty one; a title that is present but not a string fails.
        layout.title = string(root, u"title", QString());
        readPage(root.value(u"page"), layout);

        // A missing "bands" key yields a layout with no bands, which ReportLayout::isEmpty
        // reports; a value that is not an array fails.
        const QJsonValue bands = root.value(u"bands");
        if (!bands.isUndefined() && !bands.isArray())
            fail(QCoreApplication::translate("ReportLayout", "\"bands\" bir dizi olmalı"));
        const QJsonArray list = bands.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Set before readBand so that a fault found before the band's type is known is placed
            // by position. readBand replaces it with the type name once the type is read.
            m_where = QCoreApplication::translate("ReportLayout", "%1. bant").arg(i + 1);
            ReportBand band = readBand(list.at(i));
            // layout.band returns the first band of a type, so a second band of the same type is
            // caught here. This enforces the at-most-one-per-type rule for every layout read.
            if (layout.band(band.type))
                fail(QCoreApplication::translate("ReportLayout", "\"%1\" bandı birden fazla kez var").arg(bandTypeKey(band.type)));
            layout.bands.push_back(std::move(band));
        }
        const ReportBand *gh = layout.band(BandType::GroupHeader);
        const ReportBand *gf = layout.band(BandType::GroupFooter);
        // When both group bands exist they must name the same column, compared without case;
        // either may appear alone. readBand has already stored each as the table's spelling of the
        // column.
        if (gh && gf && gh->groupField.compare(gf->groupField, Qt::CaseInsensitive) != 0) {
            // Cleared so the message does not name the last band read, since the fault concerns
            // the pair.
            m_where.clear();
            fail(QCoreApplication::translate("ReportLayout", "grup başlığı ile grup altlığı aynı alana göre gruplamalı"));
        }
        return layout;
    }

private:
    // Every validation error ends here. The message is built from the file name, the current place
    // in m_where followed by ": " when there is one, and the fault. It is thrown as LayoutError
    // and never returns.
    [[noreturn]] void fail(const QString &fault) const
    {
        const QString place = m_where.isEmpty() ? QString() : m_where + QStringLiteral(": ");
        throw LayoutError(QCoreApplication::translate("ReportLayout", "\"%1\" geçerli bir rapor düzeni değil: %2%3.").arg(m_fileName, place, fault));
    }

    // what names the value in the error text; callers quote it themselves when it is a file key.
    QJsonObject object(const QJsonValue &v, const QString &what) const
    {
        if (!v.isObject())
            fail(QCoreApplication::translate("ReportLayout", "%1 bir JSON nesnesi olmalı").arg(what));
        return v.toObject();
    }

    // A missing key gives fallback. A present value of any other JSON type, including null, fails
    // rather than falling back.
    QString string(const QJsonObject &o, QStringView key, const QString &fallback) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" bir metin olmalı").arg(key));
        return v.toString();
    }

    // A missing key gives fallback, which is not range-checked. A present value must be a finite
    // number within [min, max], both ends included. For example, a band height of 0.4 fails
    // against min 0.5, while 0.5 passes.
    double number(const QJsonObject &o, QStringView key, double fallback, double min, double max) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" bir sayı olmalı").arg(key));
        const double d = v.toDouble();
        if (d < min || d > max)
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" %2 ile %3 arasında olmalı (%4 verilmiş)").arg(key).arg(min).arg(max).arg(d));
        return d;
    }

    // A missing key means false; a present non-boolean such as 1 or "true" fails.
    bool boolean(const QJsonObject &o, QStringView key) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" true ya da false olmalı").arg(key));
        return v.toBool();
    }

    // A layout without "page" keeps ReportLayout's defaults (A4, landscape, 10 mm margins) and
    // leaves m_contentWidth and m_contentHeight at their initial 1000. Inside a present page
    // object, a missing orientation means portrait and a missing size means A4.
    void readPage(const QJsonValue &v, ReportLayout &layout)
    {
        if (v.isUndefined())
            return;
        m_where = QStringLiteral("sayfa");
        const QJsonObject page = object(v, QStringLiteral("\"page\""));
        const QString size = string(page, u"size", QStringLiteral("A4"));
        bool found = false;
        // Size names match without case, so "a4" and "A4" both select A4; the writer always uses
        // the table's spelling.
        for (const auto &[name, id] : layoutPageSizes())
            if (name.compare(size, Qt::CaseInsensitive) == 0) {
                layout.pageSize = id;
                found = true;
            }
        if (!found)
            fail(QCoreApplication::translate("ReportLayout", "bilinmeyen kâğıt boyutu \"%1\"").arg(size));
        const QString orientation = string(page, u"orientation", QStringLiteral("portrait"));
        if (orientation == u"portrait")
            layout.orientation = QPageLayout::Portrait;
        else if (orientation == u"landscape")
            layout.orientation = QPageLayout::Landscape;
        else
            fail(QCoreApplication::translate("ReportLayout", "\"orientation\" \"portrait\" ya da \"landscape\" olmalı"));
        // The margins object is optional as a whole. Inside it, each side defaults to 10 mm and
        // must lie within 0 to 100 mm.
        const QJsonValue mv = page.value(u"margins");
        if (!mv.isUndefined()) {
            const QJsonObject m = object(mv, QStringLiteral("\"margins\""));
            layout.marginLeft = number(m, u"left", 10, 0, 100);
            layout.marginTop = number(m, u"top", 10, 0, 100);
            layout.marginRight = number(m, u"right", 10, 0, 100);
            layout.marginBottom = number(m, u"bottom", 10, 0, 100);
        }
        // At least 10 mm must remain in each direction. For example, A5 portrait is 148 mm wide,
        // so left and right margins of 70 mm leave 8 mm and fail. A4 landscape with 10 mm margins
        // leaves 277 by 190 mm.
        if (layout.contentWidth() < 10 || layout.contentHeight() < 10)
            fail(QCoreApplication::translate("ReportLayout", "kenar boşlukları sayfaya sığmıyor"));
        // Recorded for readBand and readItem, which use them as upper bounds for band heights and
        // for item positions and sizes.
        m_contentWidth = layout.contentWidth();
        m_contentHeight = layout.contentHeight();
        m_where.clear();
    }

    // Returns the column index of name in m_table. An empty name, a name the table does not know
    // and a hidden column all fail, so every field a layout names is a visible column. key is the
    // file key quoted in the message.
    int column(const QString &name, QStringView key) const
    {
        if (name.isEmpty())
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" bir alan adı olmalı").arg(key));
        const int c = m_table.indexOf(name);
        if (c < 0 || m_table.column(c).hidden)
            fail(QCoreApplication::translate("ReportLayout", "\"%1\" alanı \"%2\" tablosunda yok").arg(name, QLatin1StringView(m_table.name)));
        return c;
    }

    // The type is looked up first, so every later fault is reported under the band's type name.
    ReportBand readBand(const QJsonValue &v)
    {
        const QJsonObject o = object(v, QStringLiteral("bant"));
        ReportBand band;
        // A missing type becomes the empty string, which matches no key and fails as an unknown
        // band type.
        const QString type = string(o, u"type", QString());
        bool known = false;
        for (BandType t : AllBandTypes)
            if (bandTypeKey(t) == type) {
                band.type = t;
                known = true;
            }
        if (!known)
            fail(QCoreApplication::translate("ReportLayout", "bilinmeyen bant türü \"%1\"").arg(type));
        m_where = QCoreApplication::translate("ReportLayout", "\"%1\" bandı").arg(type);
        // Band height defaults to 5 mm and may range from 0.5 mm up to the content height.
        band.height = number(o, u"height", 5, 0.5, m_contentHeight);
        if (band.type == BandType::GroupHeader || band.type == BandType::GroupFooter) {
            band.groupField = string(o, u"groupField", QString());
            // The stored name is the table's own spelling of the column, not the file's text, so
            // later comparisons see a single spelling.
            band.groupField = QLatin1StringView(m_table.column(column(band.groupField, u"groupField")).name);
        }
        const QJsonValue items = o.value(u"items");
        if (!items.isUndefined() && !items.isArray())
            fail(QCoreApplication::translate("ReportLayout", "\"items\" bir dizi olmalı"));
        // Kept so each item's place can be built from the band's place plus its position. It is
        // restored after the loop so that a duplicate-band fault raised afterwards by read names
        // the band, not its last item.
        const QString bandPlace = m_where;
        const QJsonArray list = items.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            m_where = QCoreApplication::translate("ReportLayout", "%1, %2. öğe").arg(bandPlace).arg(i + 1);
            // Items are read after the band's height is set, because an item's y range and default
            // height depend on it.
            band.items.push_back(readItem(list.at(i), band));
        }
        m_where = bandPlace;
        return band;
    }

    // Validates one item against its band and the table; the kind decides which further keys are
    // checked.
    ReportItem readItem(const QJsonValue &v, const ReportBand &band)
    {
        const QJsonObject o = object(v, QCoreApplication::translate("ReportLayout", "öğe"));
        ReportItem item;
        const QString kind = string(o, u"kind", QString());
        bool known = false;
        for (ItemKind k : AllItemKinds)
            if (itemKindKey(k) == kind) {
                item.kind = k;
                known = true;
            }
        if (!known)
            fail(QCoreApplication::translate("ReportLayout", "bilinmeyen öğe türü \"%1\"").arg(kind));
        item.text = string(o, u"text", QString());
        if (item.kind == ItemKind::Chart) {
            // Only one chart name is known. A chart item may leave the key out; any other name
            // fails, and the message names the known one.
            const QString chart = string(o, u"chart", QLatin1StringView(NetPerStockChart));
            if (chart != QLatin1StringView(NetPerStockChart))
                fail(QCoreApplication::translate("ReportLayout", "bilinmeyen grafik \"%1\" (bilinen: \"%2\")")
                         .arg(chart, QLatin1StringView(NetPerStockChart)));
        }
        // Field and Total items must name a visible column, and the item stores the table's
        // spelling of it.
        if (item.kind == ItemKind::Field || item.kind == ItemKind::Total) {
            const int c = column(string(o, u"field", QString()), u"field");
            item.field = QLatin1StringView(m_table.column(c).name);
            const ColumnKind ck = m_table.column(c).kind;
            // Only these four column kinds count as numeric. A Total over any other kind fails. A
            // Total inside the Detail band also fails, since that band stands for a single row.
            const bool numeric = ck == ColumnKind::Money || ck == ColumnKind::Lots || ck == ColumnKind::Rate
                || ck == ColumnKind::Integer;
            if (item.kind == ItemKind::Total && !numeric)
                fail(QCoreApplication::translate("ReportLayout", "\"%1\" sayısal bir alan değil, toplamı alınamaz").arg(item.field));
            if (item.kind == ItemKind::Total && band.type == BandType::Detail)
                fail(QCoreApplication::translate("ReportLayout", "toplam, satır bandında kullanılamaz"));
        }
        // x lies between 0 and the content width, and y between 0 and the band's height. Width
        // defaults to 30 mm and must be at least 0.5 mm.
        item.x = number(o, u"x", 0, 0, m_contentWidth);
        item.y = number(o, u"y", 0, 0, band.height);
        item.width = number(o, u"width", 30, 0.5, m_contentWidth);
        // The default height follows the band: a 3 mm band gives items a default of 3 mm, while a
        // 12 mm band gives 5 mm.
        item.height = number(o, u"height", std::min(5.0, band.height), 0.5, m_contentHeight);
        const QString align = string(o, u"align", QStringLiteral("left"));
        known = false;
        for (const AlignName &a : alignNames)
            if (align == QLatin1StringView(a.name)) {
                item.alignment = a.value;
                known = true;
            }
        if (!known)
            fail(QCoreApplication::translate("ReportLayout", "\"align\" \"left\", \"center\" ya da \"right\" olmalı"));
        // Without a font object the item keeps ReportItem's defaults. With one, family and size
        // fall back to those defaults, and bold and italic fall back to false.
        const QJsonValue fv = o.value(u"font");
        if (!fv.isUndefined()) {
            const QJsonObject f = object(fv, QStringLiteral("\"font\""));
            item.fontFamily = string(f, u"family", item.fontFamily);
            // Font size is in points, from 2 to 72.
            item.fontSize = number(f, u"size", item.fontSize, 2, 72);
            item.bold = boolean(f, u"bold");
            item.italic = boolean(f, u"italic");
        }
        item.pattern = string(o, u"pattern", QString());
        // The pattern must be one of itemPatterns(), compared exactly; the empty default is in
        // that list and means the column's own display.
        if (!itemPatterns().contains(item.pattern))
            fail(QCoreApplication::translate("ReportLayout", "bilinmeyen sayı biçimi \"%1\"").arg(item.pattern));
        const QString frame = string(o, u"frame", QStringLiteral("none"));
        known = false;
        for (const FrameName &f : frameNames)
            if (frame == QLatin1StringView(f.name)) {
                item.frame = f.value;
                known = true;
            }
        if (!known)
            fail(QCoreApplication::translate("ReportLayout", "\"frame\" \"none\", \"box\", \"top\" ya da \"bottom\" olmalı"));
        return item;
    }

    const TableDef &m_table;
    QString m_fileName;
    QString m_where;
    double m_contentWidth = 1000;
    double m_contentHeight = 1000;
};

// Writes one item in the shape readItem expects. Keys that hold their reading default are left out
// (empty text, field and pattern, no frame, non-bold and non-italic), and the reader's defaults
// restore them. A chart item always names the one known chart.
QJsonObject writeItem(const ReportItem &item)
{
    QJsonObject o;
    o.insert(u"kind", itemKindKey(item.kind));
    if (!item.text.isEmpty())
        o.insert(u"text", item.text);
    if (!item.field.isEmpty())
        o.insert(u"field", item.field);
    if (item.kind == ItemKind::Chart)
        o.insert(u"chart", QLatin1StringView(NetPerStockChart));
    o.insert(u"x", item.x);
    o.insert(u"y", item.y);
    o.insert(u"width", item.width);
    o.insert(u"height", item.height);
    for (const AlignName &a : alignNames)
        if (item.alignment == a.value)
            o.insert(u"align", QLatin1StringView(a.name));
    // The font object is always written with family and size, so reading never falls back to
    // defaults for them.
    QJsonObject font;
    font.insert(u"family", item.fontFamily);
    font.insert(u"size", item.fontSize);
    if (item.bold)
        font.insert(u"bold", true);
    if (item.italic)
        font.insert(u"italic", true);
    o.insert(u"font", font);
    if (!item.pattern.isEmpty())
        o.insert(u"pattern", item.pattern);
    for (const FrameName &f : frameNames)
        if (item.frame == f.value && f.value != ItemFrame::None)
            o.insert(u"frame", QLatin1StringView(f.name));
    return o;
}

} // namespace

// The size is set in points as a fractional value, so 7.5 stays 7.5.
QFont ReportItem::font() const
{
    QFont f(fontFamily);
    f.setPointSizeF(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// QPageSize gives portrait dimensions and landscape swaps them, so A4 becomes 297 by 210 mm
// instead of 210 by 297.
QSizeF ReportLayout::paperSize() const
{
    const QSizeF s = QPageSize::size(pageSize, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// Returns the first band of the type, or nullptr; layouts produced by the reader hold at most one
// of each type.
const ReportBand *ReportLayout::band(BandType type) const
{
    for (const ReportBand &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

// Non-const twin of the lookup above, for callers that edit the band in place.
ReportBand *ReportLayout::band(BandType type)
{
    for (ReportBand &b : bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

// These keys are what the file stores and what readBand matches exactly, so changing one stops
// existing layout files from loading. A value outside the enum gives an empty key.
QString bandTypeKey(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return QStringLiteral("reportTitle");
    case BandType::PageHeader: return QStringLiteral("pageHeader");
    case BandType::ColumnHeader: return QStringLiteral("columnHeader");
    case BandType::GroupHeader: return QStringLiteral("groupHeader");
    case BandType::Detail: return QStringLiteral("detail");
    case BandType::GroupFooter: return QStringLiteral("groupFooter");
    case BandType::Summary: return QStringLiteral("summary");
    case BandType::PageFooter: return QStringLiteral("pageFooter");
    }
    return QString();
}

// Translatable names shown in the designer; unlike the keys, they are never written to a file.
QString bandTypeTitle(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return QCoreApplication::translate("ReportLayout", "Rapor başlığı");
    case BandType::PageHeader: return QCoreApplication::translate("ReportLayout", "Sayfa başlığı");
    case BandType::ColumnHeader: return QCoreApplication::translate("ReportLayout", "Sütun başlığı");
    case BandType::GroupHeader: return QCoreApplication::translate("ReportLayout", "Grup başlığı");
    case BandType::Detail: return QCoreApplication::translate("ReportLayout", "Satır");
    case BandType::GroupFooter: return QCoreApplication::translate("ReportLayout", "Grup altlığı");
    case BandType::Summary: return QCoreApplication::translate("ReportLayout", "Özet");
    case BandType::PageFooter: return QCoreApplication::translate("ReportLayout", "Sayfa altlığı");
    }
    return QString();
}

// File keys of item kinds, matched exactly by readItem; renaming one breaks existing files, just
// as with band keys.
QString itemKindKey(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Text: return QStringLiteral("text");
    case ItemKind::Field: return QStringLiteral("field");
    case ItemKind::PageNumber: return QStringLiteral("pageNumber");
    case ItemKind::PageCount: return QStringLiteral("pageCount");
    case ItemKind::Date: return QStringLiteral("date");
    case ItemKind::Total: return QStringLiteral("total");
    case ItemKind::Chart: return QStringLiteral("chart");
    }
    return QString();
}

// Translatable names of item kinds, shown in the designer and never stored.
QString itemKindTitle(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Text: return QCoreApplication::translate("ReportLayout", "Metin");
    case ItemKind::Field: return QCoreApplication::translate("ReportLayout", "Alan");
    case ItemKind::PageNumber: return QCoreApplication::translate("ReportLayout", "Sayfa numarası");
    case ItemKind::PageCount: return QCoreApplication::translate("ReportLayout", "Sayfa sayısı");
    case ItemKind::Date: return QCoreApplication::translate("ReportLayout", "Tarih");
    case ItemKind::Total: return QCoreApplication::translate("ReportLayout", "Toplam");
    case ItemKind::Chart: return QCoreApplication::translate("ReportLayout", "Grafik (hisse bazında net sonuç)");
    }
    return QString();
}

// Built once on first call and then shared. readItem checks "pattern" against it by exact
// comparison; the leading empty string stands for the column's own display.
const QStringList &itemPatterns()
{
    static const QStringList patterns = {
        QString(),
        Patterns::Amount.toString(),
        Patterns::BalanceTL.toString(),
        Patterns::BalanceYTL.toString(),
        Patterns::TotalTL.toString(),
    };
    return patterns;
}

// The only paper sizes a file may name. readPage matches these names without case. serializeLayout
// writes the name of the matching entry, and for a size missing from this list writes no size,
// which reads back as A4.
const std::vector<std::pair<QString, QPageSize::PageSizeId>> &layoutPageSizes()
{
    static const std::vector<std::pair<QString, QPageSize::PageSizeId>> sizes = {
        {QStringLiteral("A3"), QPageSize::A3},
        {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5},
        {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal},
    };
    return sizes;
}

// fileName is used only in error messages; loadLayout passes just the file's name, not its full
// path.
ReportLayout parseLayout(const QByteArray &json, const TableDef &table, const QString &fileName)
{
    return Reader(table, fileName).read(json);
}

// Writes the title, a full page object and every band and item, so orientation and all four
// margins are always explicit in the file.
QByteArray serializeLayout(const ReportLayout &layout)
{
    QJsonObject root;
    root.insert(u"format", QLatin1StringView(LayoutFormatTag));
    // The lowest version that holds the layout, so that older builds still read what they can.
    bool charts = false;
    for (const ReportBand &band : layout.bands)
        for (const ReportItem &item : band.items)
            charts = charts || item.kind == ItemKind::Chart;
    // For example, a layout with no chart item is written as version 1. Adding one chart anywhere
    // makes it version 2, which a build reading at most version 1 rejects as too new.
    root.insert(u"version", charts ? 2 : 1);
    root.insert(u"title", layout.title);
    QJsonObject page;
    for (const auto &[name, id] : layoutPageSizes())
        if (id == layout.pageSize)
            page.insert(u"size", name);
    page.insert(u"orientation", orientationKey(layout.orientation));
    QJsonObject margins;
    margins.insert(u"left", layout.marginLeft);
    margins.insert(u"top", layout.marginTop);
    margins.insert(u"right", layout.marginRight);
    margins.insert(u"bottom", layout.marginBottom);
    page.insert(u"margins", margins);
    root.insert(u"page", page);
    QJsonArray bands;
    for (const ReportBand &band : layout.bands) {
        QJsonObject b;
        b.insert(u"type", bandTypeKey(band.type));
        b.insert(u"height", band.height);
        // Only group bands carry a group column, so the key is left out for other bands.
        if (!band.groupField.isEmpty())
            b.insert(u"groupField", band.groupField);
        QJsonArray items;
        for (const ReportItem &item : band.items)
            items.append(writeItem(item));
        b.insert(u"items", items);
        bands.append(b);
    }
    root.insert(u"bands", bands);
    // Indented JSON, so the saved file stays readable in a text editor.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Turns every read failure into a LayoutError naming just the file name. The folder test comes
// first, so a folder gets its own message rather than whatever opening it would report.
ReportLayout loadLayout(const QString &path, const TableDef &table)
{
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(path).isDir())
        throw LayoutError(QCoreApplication::translate("ReportLayout", "\"%1\" bir klasör, rapor düzeni değil. Bir .frf dosyası seçin.")
                              .arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QCoreApplication::translate("ReportLayout", "\"%1\" rapor düzeni okunamadı: %2.").arg(name, file.errorString()));
    // The size is checked before reading, so a file over MaxLayoutBytes (4 MiB) is never loaded
    // into memory.
    if (file.size() > MaxLayoutBytes)
        throw LayoutError(QCoreApplication::translate("ReportLayout", "\"%1\" geçerli bir rapor düzeni değil: dosya çok büyük.").arg(name));
    const QByteArray data = file.readAll();
    // Checking error() after readAll keeps data from a failed read from being parsed as the
    // layout.
    if (file.error() != QFileDevice::NoError)
        throw LayoutError(QCoreApplication::translate("ReportLayout", "\"%1\" rapor düzeni okunamadı: %2.").arg(name, file.errorString()));
    return parseLayout(data, table, name);
}

// The serialized layout goes through SafeFile and reaches path only at commit(); if writing throws
// first, commit is never reached.
void saveLayout(const ReportLayout &layout, const QString &path)
{
    SafeFile out(path);
    out.write(serializeLayout(layout));
    out.commit();
}

ReportLayout defaultAnalysisLayout()
{
    // Registers the built-in report_layouts resource so the path below resolves. The built-in file
    // is then parsed and checked against schema::analiz() like any user file, on every call.
    Q_INIT_RESOURCE(report_layouts);
    return loadLayout(QStringLiteral(":/report/Analiz.frf"), schema::analiz());
}

namespace {

// The texts of the delivered layout, for the translation; the layout itself holds them in Turkish.
[[maybe_unused]] const char *const deliveredLayoutTexts[] = {
    QT_TRANSLATE_NOOP("AnalysisLayout", "Analiz"),         QT_TRANSLATE_NOOP("AnalysisLayout", "Tarih: %1"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Alış İşlemleri"), QT_TRANSLATE_NOOP("AnalysisLayout", "Satış İşlemleri"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Hisse Sahibi"),   QT_TRANSLATE_NOOP("AnalysisLayout", "Hisse Adı"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Alış Tarihi"),    QT_TRANSLATE_NOOP("AnalysisLayout", "Lot Fiyatı"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Lot Adeti"),      QT_TRANSLATE_NOOP("AnalysisLayout", "Kom.suz Alış"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Kom.lu Alış"),    QT_TRANSLATE_NOOP("AnalysisLayout", "Satış Tarihi"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Komisyon"),       QT_TRANSLATE_NOOP("AnalysisLayout", "Kom.suz Satış"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Kom.lu Satış"),   QT_TRANSLATE_NOOP("AnalysisLayout", "Stpj%"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Stpj Tutar"),     QT_TRANSLATE_NOOP("AnalysisLayout", "Net Tutar"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Toplam"),         QT_TRANSLATE_NOOP("AnalysisLayout", "Velmor – Analiz raporu"),
    QT_TRANSLATE_NOOP("AnalysisLayout", "Sayfa %1"),
};

// Looks the text up in the "AnalysisLayout" context, using its UTF-8 bytes as the key; a text with
// no translation comes back unchanged. Empty texts skip the lookup.
QString translatedLayoutText(const QString &text)
{
    return text.isEmpty() ? text : QCoreApplication::translate("AnalysisLayout", text.toUtf8().constData());
}

} // namespace

// The comparison covers every field of the layout, so a single changed margin or item position
// makes it the user's own, and it is returned untranslated. Each call reloads the built-in layout
// to compare against.
ReportLayout inProgramLanguage(const ReportLayout &layout)
{
    if (layout != defaultAnalysisLayout())
        return layout;
    // Only the title and item texts are translated; field names, patterns and band keys stay as
    // they are, so the result still matches the table.
    ReportLayout translated = layout;
    translated.title = translatedLayoutText(translated.title);
    for (ReportBand &band : translated.bands)
        for (ReportItem &item : band.items)
            item.text = translatedLayoutText(item.text);
    return translated;
}

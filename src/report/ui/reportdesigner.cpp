/*
 * A dialog that edits its own copy of a report layout: a tree of page, bands and items, a property
 * form for the selected node, and a first-page preview. The selection is two indexes, m_band and
 * m_item, where -1 means none. Each tree node stores the same pair. Form edits go through
 * readProperties into m_layout and redraw the preview. m_loading keeps the widgets' own signals
 * from writing back while showProperties or rebuildTree fill them. Structural edits change
 * m_layout, then call select to rebuild the tree and the form.
 */
#include "report/ui/reportdesigner.h"

#include "report/engine.h"
#include "widgets/commands.h"
#include "widgets/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The live preview lays out the first rows only, so that typing stays quick on a long analysis.
constexpr int PreviewRows = 500;

// Passes every call through to the wrapped data but reports at most rows rows, clamped once here.
// With rows 500, 12000 rows give 500 and 40 rows give 40. It keeps a reference, so data must
// outlive it.
class FirstRows final : public ReportData
{
public:
    FirstRows(const ReportData &data, int rows) : m_data(data), m_rows(qMin(rows, data.rowCount())) {}
    const TableDef &table() const override { return m_data.table(); }
    int rowCount() const override { return m_rows; }
    Cell cell(int row, int column) const override { return m_data.cell(row, column); }
    const QString &text(int row, int column) const override { return m_data.text(row, column); }

private:
    const ReportData &m_data;
    int m_rows;
};

// Ranges from 0 to max in half-millimetre steps with one decimal. Callers raise the minimum where
// zero makes no sense.
QDoubleSpinBox *millimetres(QWidget *parent, double max)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(0, max);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// Index-aligned with the entries that buildForms adds to m_align and m_frame. Combo index i stands
// for entry i in both showProperties and readProperties.
const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
const ItemFrame frames[] = {ItemFrame::None, ItemFrame::Box, ItemFrame::Top, ItemFrame::Bottom};

// The tree label: the kind's title, followed by the field name for Field and Total items or by the
// text for other kinds.
QString itemLabel(const ReportItem &item)
{
    QString detail = item.kind == ItemKind::Field || item.kind == ItemKind::Total ? item.field : item.text;
    return QStringLiteral("%1: %2").arg(itemKindTitle(item.kind), detail);
}

} // namespace

ReportDesigner::ReportDesigner(ReportLayout layout, QString path, const ReportData &data, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout)), m_path(std::move(path)), m_data(data)
{
    setWindowTitle(tr("Rapor Tasarımı - %1").arg(m_path));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    // The node's data gives the band and item indexes. m_loading skips the signal fired by
    // rebuildTree's own clear and setCurrentItem.
    connectCommand(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (m_loading || !current)
            return;
        m_band = current->data(0, Qt::UserRole).toInt();
        m_item = current->data(0, Qt::UserRole + 1).toInt();
        showProperties();
    });

    auto *addBandButton = new QPushButton(tr("Bant ekle"), this);
    auto *bandMenu = new QMenu(addBandButton);
    for (BandType t : AllBandTypes)
        bandMenu->addAction(bandTypeTitle(t), this, [this, t] { addBand(t); });
    addBandButton->setMenu(bandMenu);
    auto *addItemButton = new QPushButton(tr("Öğe ekle"), this);
    auto *itemMenu = new QMenu(addItemButton);
    for (ItemKind k : AllItemKinds)
        itemMenu->addAction(itemKindTitle(k), this, [this, k] { addItem(k); });
    addItemButton->setMenu(itemMenu);
    auto *removeButton = new QPushButton(tr("Sil"), this);
    connectCommand(removeButton, &QPushButton::clicked, this, &ReportDesigner::removeSelected);
    auto *upButton = new QPushButton(tr("Yukarı"), this);
    connectCommand(upButton, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    auto *downButton = new QPushButton(tr("Aşağı"), this);
    connectCommand(downButton, &QPushButton::clicked, this, [this] { moveSelected(1); });

    auto *left = new QWidget(this);
    auto *leftBox = new QVBoxLayout(left);
    leftBox->addWidget(m_tree, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addBandButton, addItemButton, removeButton, upButton, downButton})
        buttons->addWidget(b);
    leftBox->addLayout(buttons);
    m_forms = new QStackedWidget(this);
    // The forms are built before the scroll area is sized, because its minimum width comes from
    // the filled forms.
    buildForms();
    // The properties scroll where the screen is lower than the item's form is tall.
    auto *formsScroll = new QScrollArea(this);
    formsScroll->setWidget(m_forms);
    formsScroll->setWidgetResizable(true);
    formsScroll->setFrameShape(QFrame::NoFrame);
    formsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widest form plus a vertical scroll bar, so no form is clipped sideways when the bar
    // appears. Horizontal scrolling is turned off.
    formsScroll->setMinimumWidth(m_forms->minimumSizeHint().width()
                                 + formsScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, formsScroll));
    leftBox->addWidget(formsScroll, 1);
    // The tree gets two shares of the height and the properties one.
    leftBox->setStretch(0, 2);

    m_preview = new QLabel(this);
    m_preview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    m_previewNote = new QLabel(this);
    auto *right = new QWidget(this);
    auto *rightBox = new QVBoxLayout(right);
    rightBox->addWidget(new QLabel(tr("Önizleme (ilk sayfa)"), right));
    rightBox->addWidget(scroll, 1);
    rightBox->addWidget(m_previewNote);

    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);

    auto *box = new QDialogButtonBox(this);
    box->addButton(tr("Kaydet"), QDialogButtonBox::AcceptRole);
    box->addButton(tr("İptal"), QDialogButtonBox::RejectRole);
    connectCommand(box, &QDialogButtonBox::accepted, this, &ReportDesigner::save);
    connectCommand(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *main = new QVBoxLayout(this);
    main->addWidget(split, 1);
    main->addWidget(box);

    // The page node is selected first, and the preview is drawn once before the dialog shows.
    rebuildTree();
    select(-1, -1);
    updatePreview();

    // Its design size, within the screen it opens on.
    QSize size(1200, 760);
    // Uses the parent's screen when there is one, else the primary. The 16 and 48 pixels leave
    // room for the window frame. With 1366x728 available, the dialog opens at 1200x680.
    if (const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 48));
    resize(size);
}

// Three pages in a fixed order, which showProperties picks by index: 0 the page, 1 a band, 2 an
// item.
void ReportDesigner::buildForms()
{
    auto *page = new QWidget(m_forms);
    auto *pageForm = new QFormLayout(page);
    m_title = new QLineEdit(page);
    pageForm->addRow(tr("Rapor adı:"), m_title);
    m_pageSize = new QComboBox(page);
    for (const auto &[name, id] : layoutPageSizes())
        m_pageSize->addItem(name, int(id));
    pageForm->addRow(tr("Kâğıt:"), m_pageSize);
    m_orientation = new QComboBox(page);
    m_orientation->addItem(tr("Dikey"), int(QPageLayout::Portrait));
    m_orientation->addItem(tr("Yatay"), int(QPageLayout::Landscape));
    pageForm->addRow(tr("Yön:"), m_orientation);
    const QString marginNames[] = {tr("Sol boşluk:"), tr("Üst boşluk:"), tr("Sağ boşluk:"),
                                   tr("Alt boşluk:")};
    // The margin boxes go in the order left, top, right, bottom, the same order used by
    // showProperties and readProperties.
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = millimetres(page, 100);
        pageForm->addRow(marginNames[i], m_margins[i]);
    }
    m_forms->addWidget(page);

    auto *band = new QWidget(m_forms);
    auto *bandForm = new QFormLayout(band);
    m_bandHeight = millimetres(band, 400);
    m_bandHeight->setMinimum(0.5);
    bandForm->addRow(tr("Yükseklik:"), m_bandHeight);
    m_groupField = new QComboBox(band);
    bandForm->addRow(tr("Gruplanan alan:"), m_groupField);
    m_forms->addWidget(band);

    auto *item = new QWidget(m_forms);
    auto *itemForm = new QFormLayout(item);
    m_kind = new QComboBox(item);
    for (ItemKind k : AllItemKinds)
        m_kind->addItem(itemKindTitle(k), int(k));
    itemForm->addRow(tr("Tür:"), m_kind);
    m_text = new QLineEdit(item);
    m_text->setToolTip(tr("Sabit metin; diğer türlerde %1 değerin yerini tutar (\"Sayfa %1\")."));
    itemForm->addRow(tr("Metin:"), m_text);
    m_field = new QComboBox(item);
    itemForm->addRow(tr("Alan:"), m_field);
    const QString geometryNames[] = {tr("Sol:"), tr("Üst:"), tr("Genişlik:"),
                                     tr("Yükseklik:")};
    for (int i = 0; i < 4; ++i) {
        m_geometry[i] = millimetres(item, 400);
        itemForm->addRow(geometryNames[i], m_geometry[i]);
    }
    // Width and height keep at least 0.5 mm, while position may be 0.
    m_geometry[2]->setMinimum(0.5);
    m_geometry[3]->setMinimum(0.5);
    m_align = new QComboBox(item);
    m_align->addItems({tr("Sola"), tr("Ortaya"), tr("Sağa")});
    itemForm->addRow(tr("Hizalama:"), m_align);
    m_font = new QFontComboBox(item);
    itemForm->addRow(tr("Yazı tipi:"), m_font);
    m_fontSize = new QDoubleSpinBox(item);
    m_fontSize->setRange(2, 72);
    m_fontSize->setSuffix(QStringLiteral(" pt"));
    itemForm->addRow(tr("Boyut:"), m_fontSize);
    m_bold = new QCheckBox(tr("Kalın"), item);
    m_italic = new QCheckBox(tr("Eğik"), item);
    auto *styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    itemForm->addRow(QString(), styles);
    m_pattern = new QComboBox(item);
    for (const QString &p : itemPatterns())
        m_pattern->addItem(p.isEmpty() ? tr("(alanın kendi biçimi)") : p, p);
    itemForm->addRow(tr("Sayı biçimi:"), m_pattern);
    m_frame = new QComboBox(item);
    m_frame->addItems({tr("Yok"), tr("Kutu"), tr("Üst çizgi"), tr("Alt çizgi")});
    itemForm->addRow(tr("Çerçeve:"), m_frame);
    m_forms->addWidget(item);

    // An empty first entry for the group field, so a field missing from the columns falls back
    // through qMax to index 0, meaning no field.
    m_groupField->addItem(QString());
    const TableDef &table = m_data.table();
    for (int c = 0; c < table.columnCount(); ++c)
        if (!table.column(c).hidden) {
            const QString name = QLatin1StringView(table.column(c).name);
            m_field->addItem(name, name);
            m_groupField->addItem(name, name);
        }

    // Every property field writes back as soon as it changes.
    auto apply = [this] {
        // While showProperties is filling the widgets, each setter fires its signal. Without this
        // guard, half-loaded values would be written back into the layout.
        if (!m_loading)
            readProperties();
    };
    for (QComboBox *c : {m_pageSize, m_orientation, m_groupField, m_kind, m_field, m_align, m_pattern, m_frame})
        connectCommand(c, &QComboBox::currentIndexChanged, this, apply);
    // textEdited fires only for user edits, not for setText in showProperties.
    for (QLineEdit *e : {m_title, m_text})
        connectCommand(e, &QLineEdit::textEdited, this, apply);
    for (QDoubleSpinBox *s : {m_margins[0], m_margins[1], m_margins[2], m_margins[3], m_bandHeight, m_geometry[0],
                              m_geometry[1], m_geometry[2], m_geometry[3], m_fontSize})
        connectCommand(s, &QDoubleSpinBox::valueChanged, this, apply);
    connectCommand(m_font, &QFontComboBox::currentFontChanged, this, apply);
    for (QCheckBox *b : {m_bold, m_italic})
        connectCommand(b, &QCheckBox::toggled, this, apply);
}

void ReportDesigner::rebuildTree()
{
    // Held through clear and setCurrentItem. Without it, the currentItemChanged handler would
    // overwrite m_band and m_item in the middle of the rebuild.
    m_loading = true;
    m_tree->clear();
    auto *page = new QTreeWidgetItem(m_tree, {tr("Sayfa")});
    page->setData(0, Qt::UserRole, -1);
    page->setData(0, Qt::UserRole + 1, -1);
    QTreeWidgetItem *current = page;
    for (int b = 0; b < int(m_layout.bands.size()); ++b) {
        const ReportBand &band = m_layout.bands[size_t(b)];
        auto *node = new QTreeWidgetItem(page, {bandTypeTitle(band.type)});
        node->setData(0, Qt::UserRole, b);
        node->setData(0, Qt::UserRole + 1, -1);
        // The band node becomes current only when no item in it is selected. Otherwise the item's
        // leaf does.
        if (b == m_band && m_item < 0)
            current = node;
        for (int i = 0; i < int(band.items.size()); ++i) {
            auto *leaf = new QTreeWidgetItem(node, {itemLabel(band.items[size_t(i)])});
            leaf->setData(0, Qt::UserRole, b);
            leaf->setData(0, Qt::UserRole + 1, i);
            if (b == m_band && i == m_item)
                current = leaf;
        }
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(current);
    m_loading = false;
}

void ReportDesigner::select(int band, int item)
{
    // Out-of-range indexes become -1. select(2, 5) on a band with 3 items selects the band itself,
    // and an item index without a valid band is dropped.
    m_band = band >= 0 && band < int(m_layout.bands.size()) ? band : -1;
    m_item = m_band >= 0 && item >= 0 && item < int(m_layout.bands[size_t(m_band)].items.size()) ? item : -1;
    rebuildTree();
    showProperties();
}

ReportBand *ReportDesigner::currentBand()
{
    // Points into m_layout.bands, so any insert or erase invalidates it. Callers fetch it again
    // after each change.
    return m_band >= 0 ? &m_layout.bands[size_t(m_band)] : nullptr;
}

ReportItem *ReportDesigner::currentItem()
{
    ReportBand *band = currentBand();
    return band && m_item >= 0 ? &band->items[size_t(m_item)] : nullptr;
}

void ReportDesigner::showProperties()
{
    m_loading = true;
    // The most specific selection decides the form: an item first, then a band, otherwise the
    // page.
    if (ReportItem *item = currentItem()) {
        m_forms->setCurrentIndex(2);
        m_kind->setCurrentIndex(m_kind->findData(int(item->kind)));
        m_text->setText(item->text);
        m_field->setCurrentIndex(qMax(0, m_field->findData(item->field)));
        m_field->setEnabled(item->kind == ItemKind::Field || item->kind == ItemKind::Total);
        const double geometry[] = {item->x, item->y, item->width, item->height};
        for (int i = 0; i < 4; ++i)
            m_geometry[i]->setValue(geometry[i]);
        // An alignment not in the table leaves the combo on its previous index. The same holds for
        // frames below.
        for (int i = 0; i < 3; ++i)
            if (item->alignment == alignments[i])
                m_align->setCurrentIndex(i);
        m_font->setCurrentFont(QFont(item->fontFamily));
        m_fontSize->setValue(item->fontSize);
        m_bold->setChecked(item->bold);
        m_italic->setChecked(item->italic);
        m_pattern->setCurrentIndex(qMax(0, m_pattern->findData(item->pattern)));
        for (int i = 0; i < 4; ++i)
            if (item->frame == frames[i])
                m_frame->setCurrentIndex(i);
    } else if (ReportBand *band = currentBand()) {
        m_forms->setCurrentIndex(1);
        m_bandHeight->setValue(band->height);
        const bool grouped = band->type == BandType::GroupHeader || band->type == BandType::GroupFooter;
        // Only group bands have a group field. For others the combo is shown but disabled.
        m_groupField->setEnabled(grouped);
        m_groupField->setCurrentIndex(qMax(0, m_groupField->findData(band->groupField)));
    } else {
        m_forms->setCurrentIndex(0);
        m_title->setText(m_layout.title);
        m_pageSize->setCurrentIndex(qMax(0, m_pageSize->findData(int(m_layout.pageSize))));
        m_orientation->setCurrentIndex(m_orientation->findData(int(m_layout.orientation)));
        const double margins[] = {m_layout.marginLeft, m_layout.marginTop, m_layout.marginRight, m_layout.marginBottom};
        for (int i = 0; i < 4; ++i)
            m_margins[i]->setValue(margins[i]);
    }
    m_loading = false;
}

void ReportDesigner::readProperties()
{
    // Writes every field of the visible form into the selected node at once, not just the one that
    // changed.
    if (ReportItem *item = currentItem()) {
        item->kind = ItemKind(m_kind->currentData().toInt());
        item->text = m_text->text();
        const bool hasField = item->kind == ItemKind::Field || item->kind == ItemKind::Total;
        // Kinds without a field have it cleared. The combo's enabled state follows the kind as the
        // user changes it.
        item->field = hasField ? m_field->currentData().toString() : QString();
        m_field->setEnabled(hasField);
        item->x = m_geometry[0]->value();
        item->y = m_geometry[1]->value();
        item->width = m_geometry[2]->value();
        item->height = m_geometry[3]->value();
        // qMax turns an index of -1 into 0, so the table is never read out of range.
        item->alignment = alignments[qMax(0, m_align->currentIndex())];
        item->fontFamily = m_font->currentFont().family();
        item->fontSize = m_fontSize->value();
        item->bold = m_bold->isChecked();
        item->italic = m_italic->isChecked();
        item->pattern = m_pattern->currentData().toString();
        item->frame = frames[qMax(0, m_frame->currentIndex())];
        // Only the current node's label is updated, without rebuilding the tree.
        if (QTreeWidgetItem *node = m_tree->currentItem())
            node->setText(0, itemLabel(*item));
    } else if (ReportBand *band = currentBand()) {
        band->height = m_bandHeight->value();
        if (band->type == BandType::GroupHeader || band->type == BandType::GroupFooter)
            band->groupField = m_groupField->currentData().toString();
    } else {
        m_layout.title = m_title->text();
        m_layout.pageSize = QPageSize::PageSizeId(m_pageSize->currentData().toInt());
        m_layout.orientation = QPageLayout::Orientation(m_orientation->currentData().toInt());
        m_layout.marginLeft = m_margins[0]->value();
        m_layout.marginTop = m_margins[1]->value();
        m_layout.marginRight = m_margins[2]->value();
        m_layout.marginBottom = m_margins[3]->value();
    }
    updatePreview();
}

void ReportDesigner::changed()
{
    rebuildTree();
    showProperties();
    updatePreview();
}

void ReportDesigner::addBand(BandType type)
{
    // A layout holds at most one band of each type.
    if (m_layout.band(type)) {
        Messages::notice(tr("Raporda zaten bir \"%1\" bandı var.").arg(bandTypeTitle(type)), this);
        return;
    }
    ReportBand band;
    band.type = type;
    band.height = type == BandType::Detail ? 5 : 8;
    if (type == BandType::GroupHeader || type == BandType::GroupFooter) {
        const ReportBand *other = m_layout.band(type == BandType::GroupHeader ? BandType::GroupFooter : BandType::GroupHeader);
        // A new group header or footer takes the field of its partner band if there is one,
        // otherwise a fixed column name.
        band.groupField = other ? other->groupField : QStringLiteral("hisse_sahibi");
    }
    // Bands stay in the order in which they print.
    auto at = m_layout.bands.begin();
    // Inserts before the first band whose type value is larger. The list stays sorted by type
    // value, and a new band lands between its neighbours.
    while (at != m_layout.bands.end() && int(at->type) < int(type))
        ++at;
    const int index = int(at - m_layout.bands.begin());
    m_layout.bands.insert(at, std::move(band));
    select(index, -1);
    updatePreview();
}

void ReportDesigner::addItem(ItemKind kind)
{
    // Any item selection implies a band, so this only rejects the page node.
    if (m_band < 0) {
        Messages::notice(tr("Önce öğenin ekleneceği bandı seçin."), this);
        return;
    }
    ReportBand &band = m_layout.bands[size_t(m_band)];
    ReportItem item;
    item.kind = kind;
    if (kind == ItemKind::Text)
        item.text = tr("Metin");
    if (kind == ItemKind::Field)
        item.field = QStringLiteral("hisse_adi");
    if (kind == ItemKind::Total) {
        item.field = QStringLiteral("net_tutar");
        item.alignment = Qt::AlignRight;
    }
    if (kind == ItemKind::Chart) {
        item.text = tr("Hisse Bazında Net Sonuç");
        // A chart is at most 150 mm wide, or narrower if the content width is smaller, and starts
        // as tall as its band.
        item.width = qMin(150.0, m_layout.contentWidth());
        item.height = band.height;
    }
    // A new item never starts taller than its band.
    item.height = qMin(item.height, band.height);
    band.items.push_back(item);
    select(m_band, int(band.items.size()) - 1);
    updatePreview();
}

void ReportDesigner::removeSelected()
{
    if (ReportBand *band = currentBand()) {
        if (m_item >= 0) {
            band->items.erase(band->items.begin() + m_item);
            // The same index now holds the next item, or qMin picks the new last one. Removing the
            // only item gives -1, which selects the band.
            select(m_band, qMin(m_item, int(band->items.size()) - 1));
        } else {
            // Removing a band drops the selection back to the page.
            m_layout.bands.erase(m_layout.bands.begin() + m_band);
            select(-1, -1);
        }
        updatePreview();
    }
}

void ReportDesigner::moveSelected(int delta)
{
    ReportBand *band = currentBand();
    if (!band || m_item < 0)
        return; // bands keep their printing order; items move within their band
    // At either end of the band the move does nothing. Otherwise the two neighbours swap, and the
    // selection follows the moved item.
    const int to = m_item + delta;
    if (to < 0 || to >= int(band->items.size()))
        return;
    std::swap(band->items[size_t(m_item)], band->items[size_t(to)]);
    select(m_band, to);
    updatePreview();
}

void ReportDesigner::updatePreview()
{
    // The preview engine sees at most PreviewRows rows of the data.
    const FirstRows rows(m_data, PreviewRows);
    try {
        // Through the file format, so the preview refuses what saving would refuse.
        const ReportLayout checked = parseLayout(serializeLayout(m_layout), m_data.table(), m_path);
        ReportEngine engine(checked, rows, CellFormat::fromLocale(QLocale()), QDateTime::currentDateTime());
        engine.prepare();
        // For A4 (210x297 mm) this gives a 525x743 pixel image. The 2500 dots per metre make the
        // painter measure text at the same scale.
        const double dotsPerMm = 2.5;
        const QSizeF paper = engine.paperSize();
        QImage image(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        image.fill(Qt::white);
        const std::vector<BandOutput> bands = engine.page(0);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The selected item is outlined so the user sees what the fields edit.
        for (const BandOutput &b : bands)
            if (m_band >= 0 && b.band->type == m_layout.bands[size_t(m_band)].type)
                for (int i = 0; i < int(b.items.size()); ++i)
                    if (i == m_item || m_item < 0) {
                        const QRectF r = b.items[size_t(i)].rect;
                        p.fillRect(QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm),
                                   QColor(200, 220, 255));
                    }
        ReportEngine::paintBands(p, bands, dotsPerMm);
        p.end();
        m_preview->setPixmap(QPixmap::fromImage(image));
        // The texts of the first page's items, collected in band order.
        m_previewTexts.clear();
        for (const BandOutput &b : bands)
            for (const ItemOutput &o : b.items)
                m_previewTexts << o.text;
        m_previewNote->setText(m_data.rowCount() > PreviewRows
                                   ? tr("Önizleme ilk %1 satırla yapılır (toplam %2 satır).").arg(PreviewRows).arg(m_data.rowCount())
                                   : tr("%1 satır.").arg(m_data.rowCount()));
    } catch (const VelmorError &e) {
        // A layout that does not parse leaves the last good image in place and shows the error
        // under it.
        m_previewNote->setText(e.message());
    }
}

bool ReportDesigner::save()
{
    try {
        // The same round trip as the preview, so nothing is written that the preview would have
        // refused. On failure the dialog stays open with the message.
        parseLayout(serializeLayout(m_layout), m_data.table(), m_path);
        saveLayout(m_layout, m_path);
    } catch (const VelmorError &e) {
        Messages::error(e.message(), this);
        return false;
    }
    accept();
    return true;
}

/*
 * Shows a prepared report one page at a time and lets the user zoom, page through, find text,
 * print, export, and save or open prepared reports. build() creates and prepares a ReportEngine
 * from a layout and rows behind a cancellable progress dialog. Zoom, paging and find all end in
 * refresh(), which has PageView render the current page into an image at the current dots per
 * millimetre. Find keeps its text, page and item index between calls, so each new find moves on to
 * the next match. Printing, export and prepared-report files all work from the same engine, and
 * opening a prepared report rebuilds it over that file's own rows.
 */
#include "report/ui/reportpreview.h"

#include "report/preparedreport.h"
#include "report/ui/reportwindows.h"
#include "widgets/commands.h"
#include "widgets/messages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The current page as a picture, with the find highlights over it.
class PageView final : public QWidget
{
public:
    explicit PageView(QWidget *parent) : QWidget(parent) {}

    // Renders the whole page into an image whose size is the paper size in millimetres times
    // dotsPerMm. It counts every item on the page whose text holds the highlight, not only the
    // current find match.
    void show(const ReportEngine &engine, int page, double dotsPerMm, const QString &highlight)
    {
        const QSizeF paper = engine.paperSize();
        // For example, 210 x 297 mm paper at 4 dots/mm gives an 840 x 1188 pixel image; qMax keeps
        // a tiny zoom from making an empty image.
        const QSize pixels(qMax(1, qRound(paper.width() * dotsPerMm)), qMax(1, qRound(paper.height() * dotsPerMm)));
        m_image = QImage(pixels, QImage::Format_RGB32);
        // Gives the image a resolution that matches the zoom, so what QPainter sizes in points
        // scales the same way as the millimetre geometry.
        m_image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        m_image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        m_image.fill(Qt::white);
        const std::vector<BandOutput> bands = engine.page(page);
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        m_highlights = 0;
        // An empty highlight paints no marks and leaves the count at zero; matching is a
        // case-insensitive substring test on each item's text.
        if (!highlight.isEmpty())
            for (const BandOutput &b : bands)
                for (const ItemOutput &o : b.items)
                    if (o.text.contains(highlight, Qt::CaseInsensitive)) {
                        const QRectF r(o.rect.x() * dotsPerMm, o.rect.y() * dotsPerMm, o.rect.width() * dotsPerMm,
                                       o.rect.height() * dotsPerMm);
                        // Drawn before the bands so the item text stays on top of the yellow.
                        p.fillRect(r, QColor(255, 230, 0));
                        ++m_highlights;
                    }
        ReportEngine::paintBands(p, bands, dotsPerMm);
        p.end();
        // The widget is the image plus Border on every side, so the scroll area's ranges cover the
        // dark frame that paintEvent draws around the page.
        setFixedSize(pixels + QSize(2 * Border, 2 * Border));
        update();
    }
    int highlights() const { return m_highlights; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().dark());
        p.drawImage(Border, Border, m_image);
    }

private:
    static constexpr int Border = 8;
    QImage m_image;
    int m_highlights = 0;
};

// Builds the tool bar and the scroll area before build(), because build() fills the page box and
// count label and renders through m_view.
ReportPreview::ReportPreview(const ReportLayout &layout, const ReportData &data, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(layout.title.isEmpty() ? tr("Önizleme") : tr("Önizleme - %1").arg(layout.title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 720);

    auto *bar = new QToolBar(this);
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->addItem(tr("Sayfa genişliği"));
    m_zoomBox->addItem(tr("Tüm sayfa"));
    // Only the percent entries carry data; the first two are told apart by their index in the
    // handler below.
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%%1").arg(percent), percent);
    m_zoomBox->setToolTip(tr("Yakınlaştırma"));
    bar->addWidget(m_zoomBox);
    // Reacts to activated, which fires for the user's choices only, so the programme never sets
    // the zoom through this handler.
    connectCommand(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            setZoom(Zoom::PageWidth);
        else if (index == 1)
            setZoom(Zoom::WholePage);
        else
            setZoom(Zoom::Percent, m_zoomBox->itemData(index).toInt());
    });
    bar->addSeparator();
    bar->addAction(QStringLiteral("|<"), this, [this] { goToPage(0); })->setToolTip(tr("İlk sayfa"));
    bar->addAction(QStringLiteral("<"), this, [this] { goToPage(m_page - 1); })->setToolTip(tr("Önceki sayfa"));
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setToolTip(tr("Sayfa"));
    bar->addWidget(m_pageBox);
    // The box counts pages from 1 and the window from 0.
    connectCommand(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) { goToPage(value - 1); });
    m_pageCountLabel = new QLabel(bar);
    bar->addWidget(m_pageCountLabel);
    bar->addAction(QStringLiteral(">"), this, [this] { goToPage(m_page + 1); })->setToolTip(tr("Sonraki sayfa"));
    bar->addAction(QStringLiteral(">|"), this, [this] { goToPage(pageCount() - 1); })->setToolTip(tr("Son sayfa"));
    bar->addSeparator();
    m_findEdit = new QLineEdit(bar);
    m_findEdit->setPlaceholderText(tr("Aranacak metin"));
    // Room for the hint it shows while empty.
    m_findEdit->setMinimumWidth(m_findEdit->fontMetrics().horizontalAdvance(m_findEdit->placeholderText()) + 16);
    // The box is at most 180 wide, unless the hint needs more room.
    m_findEdit->setMaximumWidth(std::max(180, m_findEdit->minimumWidth()));
    bar->addWidget(m_findEdit);
    connectCommand(m_findEdit, &QLineEdit::returnPressed, this, &ReportPreview::findAsked);
    bar->addAction(tr("Bul"), this, &ReportPreview::findAsked);
    bar->addSeparator();
    // Every command has its key; Esc closes the window as "Kapat" does.
    const auto command = [&](const QString &text, QKeySequence key, auto slot, const QString &tip = {}) {
        QAction *action = bar->addAction(text, this, slot);
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(tip.isEmpty() ? text : tip, key.toString(QKeySequence::NativeText)));
        return action;
    };
    command(tr("Yazdır"), QKeySequence::Print, &ReportPreview::printReport);
    command(tr("Aç"), QKeySequence::Open, &ReportPreview::openAsked, tr("Hazır rapor aç"));
    command(tr("Kaydet"), QKeySequence::Save, &ReportPreview::saveAsked, tr("Hazır raporu kaydet"));
    command(tr("Dışa aktar"), QKeySequence(Qt::CTRL | Qt::Key_E), &ReportPreview::exportAsked);
    command(tr("Yardım"), QKeySequence::HelpContents, &ReportPreview::showHelp);
    bar->addAction(tr("Kapat"), this, &QDialog::reject);
    // The tool bar's buttons are reached with Tab as every other control is; the page shown is
    // scrolled with the arrow keys once the focus is on it.
    for (QToolButton *button : bar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::TabFocus);
    // Collects the keys of the bar's actions that have one; the Find key below sits on the window
    // and not on the bar, so it is not in this list.
    for (QAction *action : bar->actions())
        if (!action->shortcut().isEmpty())
            m_commandKeys << action->shortcut();
    // An edit keeps some command keys for itself (Ctrl+E is "end of line" there); in this window
    // the commands win.
    m_findEdit->installEventFilter(this);
    m_pageBox->installEventFilter(this);
    // Ctrl+F (or the platform's find key) puts the focus in the find box with its text selected,
    // ready to be overwritten.
    auto *findKey = new QAction(this);
    findKey->setShortcut(QKeySequence::Find);
    connectCommand(findKey, &QAction::triggered, this, [this] {
        m_findEdit->setFocus(Qt::ShortcutFocusReason);
        m_findEdit->selectAll();
    });
    addAction(findKey);

    m_scroll = new QScrollArea(this);
    // StrongFocus lets the page take focus by click or Tab, so the arrow keys scroll it.
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(bar);
    layoutBox->addWidget(m_scroll, 1);

    build(layout, data, QDateTime::currentDateTime());
}

ReportPreview::~ReportPreview() = default;

// Answering ShortcutOverride by ignoring the event and returning true keeps the focused edit from
// taking a key that exactly matches a window command. Qt then delivers that key to the command's
// action.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &command : std::as_const(m_commandKeys)) {
            if (command.matches(pressed) == QKeySequence::ExactMatch) {
                // Not taken by the edit: the window's command gets the key.
                event->ignore();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The fitted zooms follow the room the window gives the page, from its first showing on.
void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Fitted zooms depend on the window's size and are rendered again; a percent zoom does not, so
    // it is left as it is. The m_engine check covers resize events that arrive before build().
    if (m_engine && m_zoom != Zoom::Percent)
        refresh();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Activating the layout first gives the scroll area its final size, so the fitted zoom is
    // worked out from the real room.
    if (layout())
        layout()->activate();
    if (m_engine && m_zoom != Zoom::Percent)
        refresh();
}

// The shared_ptr keeps the dialog alive while any copy of the callback exists. Progress is scaled
// to 0..1000, e.g. 3 of 8 gives 375, and a total of 0 shows 0. processEvents keeps the Cancel
// button working, and the callback returns false once it is pressed.
ReportProgress ReportPreview::progressFor(const QString &label)
{
    auto dialog = std::make_shared<QProgressDialog>(label, tr("İptal"), 0, 1000, this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(500);
    return [dialog](qint64 done, qint64 total) {
        dialog->setValue(total > 0 ? int(done * 1000 / total) : 0);
        QApplication::processEvents();
        return !dialog->wasCanceled();
    };
}

// The new engine is prepared before it replaces m_engine, so the old engine stays in place until
// the new one is ready. After that, the page and find position are reset.
void ReportPreview::build(const ReportLayout &layout, const ReportData &data, QDateTime preparedAt)
{
    auto engine = std::make_unique<ReportEngine>(layout, data, CellFormat::fromLocale(QLocale()), std::move(preparedAt));
    engine->prepare(progressFor(tr("Rapor hazırlanıyor...")));
    m_engine = std::move(engine);
    m_data = &data;
    m_page = 0;
    m_findPage = -1;
    m_findItem = -1;
    // With signals blocked, changing the range and value does not call goToPage through
    // valueChanged.
    m_pageBox->blockSignals(true);
    m_pageBox->setRange(1, pageCount());
    m_pageBox->setValue(1);
    m_pageBox->blockSignals(false);
    m_pageCountLabel->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    refresh();
}

int ReportPreview::pageCount() const
{
    return m_engine->pageCount();
}

double ReportPreview::dotsPerMm() const
{
    const QSizeF paper = m_engine->paperSize();
    // The room without scroll bars; a page fitted to the width that is taller than the room
    // brings the vertical bar, so it leaves that bar's width free and no horizontal bar follows.
    const QSize area = m_scroll->contentsRect().size() - QSize(24, 24);
    // Example: an 824 x 624 contents rect leaves 800 x 600; an A4 page gives 800/210 ≈ 3.81
    // dots/mm, and 297 x 3.81 ≈ 1131 > 600. With a 16-pixel scroll bar, the width fit is then
    // 784/210 ≈ 3.73. The 24 pixels kept free cover PageView's 8-pixel border on each side.
    double widthFit = qMax(1, area.width()) / paper.width();
    if (paper.height() * widthFit > area.height())
        widthFit = qMax(1, area.width() - m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll))
                   / paper.width();
    switch (m_zoom) {
    case Zoom::PageWidth: return widthFit;
    // Whole page takes the smaller of the two fits; for the same A4 example that is min(3.81,
    // 600/297 ≈ 2.02) = 2.02.
    case Zoom::WholePage: return qMin(qMax(1, area.width()) / paper.width(), qMax(1, area.height()) / paper.height());
    // Percent zoom is based on the screen's logical DPI: at 96 DPI and 100 %, 96 / 25.4 ≈ 3.78
    // dots/mm, so 100 % is the paper's real size.
    case Zoom::Percent: return logicalDpiX() / 25.4 * m_percent / 100.0;
    }
    // Not reached, because every Zoom value returns in the switch.
    return widthFit;
}

void ReportPreview::refresh()
{
    m_view->show(*m_engine, m_page, dotsPerMm(), m_findText);
}

void ReportPreview::goToPage(int page)
{
    // Out-of-range requests are clamped, e.g. "<" on the first page or ">" on the last, and asking
    // for the shown page does nothing.
    page = qBound(0, page, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    m_pageBox->blockSignals(true);
    m_pageBox->setValue(page + 1);
    m_pageBox->blockSignals(false);
    refresh();
    // A new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(Zoom zoom, int percent)
{
    m_zoom = zoom;
    m_percent = percent;
    refresh();
}

int ReportPreview::highlightCount() const
{
    return m_view->highlights();
}

bool ReportPreview::findNext(const QString &text)
{
    // New search text starts from the page being shown, before its first item.
    if (text != m_findText) {
        m_findText = text;
        m_findPage = m_page;
        m_findItem = -1;
    }
    // Empty text clears the highlights and finds nothing.
    if (text.isEmpty()) {
        refresh();
        return false;
    }
    // From the match after the current one, over every page once and back round to it.
    int page = m_findPage < 0 ? m_page : m_findPage;
    int after = m_findItem;
    // pageCount()+1 steps visit the starting page twice: first after the current match, then from
    // its first item. With 3 pages, a search from page 1 after item 4 checks page 1 items 5 on,
    // then pages 2 and 0, then all of page 1.
    for (int step = 0; step <= pageCount(); ++step) {
        // Items are numbered across all bands of the page in order, and m_findItem stores that
        // number.
        int index = 0;
        for (const BandOutput &b : m_engine->page(page))
            for (const ItemOutput &o : b.items) {
                if (index > after && o.text.contains(text, Qt::CaseInsensitive)) {
                    m_findPage = page;
                    m_findItem = index;
                    if (page != m_page)
                        goToPage(page);
                    else
                        refresh();
                    return true;
                }
                ++index;
            }
        // After the last page the search wraps round to the first.
        page = (page + 1) % pageCount();
        after = -1;
    }
    // When nothing matches, the find position stays where it was and the page is shown again with
    // the current highlights.
    refresh();
    return false;
}

void ReportPreview::findAsked()
{
    // The "not found" notice is only shown for non-empty text; an empty box just clears the
    // highlights.
    if (!findNext(m_findEdit->text()) && !m_findEdit->text().isEmpty())
        Messages::notice(tr("\"%1\" bulunamadı.").arg(m_findEdit->text()), this);
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_engine->layout().title);
    // With a full page and zero margins, the engine's millimetre positions are measured from the
    // paper's edge, as they are in the preview.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_engine->layout().pageSize), m_engine->layout().orientation, QMarginsF()));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int first = 0;
    int last = pageCount() - 1;
    // The chosen range is clamped to the report, e.g. 2..99 on a 5-page report prints pages 2..5;
    // a from-page of 0 becomes the first page.
    if (printer.printRange() == QPrinter::PageRange) {
        first = qMax(1, printer.fromPage()) - 1;
        last = qMin(pageCount(), printer.toPage()) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_page;
    }
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer)) {
        Messages::error(tr("Yazdırılamadı: \"%1\" yazıcısı bulunamadı ya da kullanılamıyor.").arg(printer.printerName()), this);
        return;
    }
    // Printer dots per millimetre, e.g. 1200 DPI gives about 47.2.
    const double dots = printer.resolution() / 25.4;
    const ReportProgress progress = progressFor(tr("Yazdırılıyor..."));
    for (int p = first; p <= last; ++p) {
        // Every page after the first needs a new sheet first; if that fails, the job stops with an
        // error.
        if (p > first && !printer.newPage()) {
            painter.end();
            Messages::error(tr("Yazdırma yarıda kaldı: yazıcı yeni sayfaya geçemedi."), this);
            return;
        }
        m_engine->paintPage(painter, p, dots);
        // Cancelling in the progress dialog aborts the printer job rather than finishing it.
        if (!progress(p - first + 1, last - first + 1)) {
            printer.abort();
            break;
        }
    }
    painter.end();
}

bool ReportPreview::exportTo(ExportFormat format, const QString &path)
{
    try {
        exportReport(*m_engine, format, path, progressFor(tr("Dışa aktarılıyor...")));
        return true;
    } catch (const ReportCancelled &) {
        return false;
    } catch (const VelmorError &e) {
        Messages::error(e.message(), this);
        return false;
    }
}

// Example: "rapor.csv" keeps CSV whatever filter was chosen, and "rapor" with the PDF filter
// becomes PDF with that format's suffix added. A name ending in "." gets the suffix without a
// second dot. The filter's position in exportFilters() picks the entry in exportFormats(), and a
// filter past the end of that list gives no format.
ExportTarget exportTargetFor(const QString &path, const QString &chosenFilter)
{
    if (const std::optional<ExportFormat> named = exportFormatFromKey(QFileInfo(path).suffix()))
        return {named, path};
    const QStringList filters = exportFilters();
    const qsizetype chosen = filters.indexOf(chosenFilter);
    if (chosen < 0 || chosen >= qsizetype(exportFormats().size()))
        return {std::nullopt, path};
    const ExportFormatInfo &info = exportFormats()[size_t(chosen)];
    QString named = path;
    if (!named.endsWith(u'.'))
        named += u'.';
    return {info.format, named + QLatin1StringView(info.suffix)};
}

void ReportPreview::exportAsked()
{
    const QStringList filters = exportFilters();
    QString chosenFilter;
    const QString answer = ReportDialogs::askFile(this, ReportDialogs::Mode::Save, tr("Dışa aktar"), filters,
                                                  m_engine->layout().title, &chosenFilter);
    if (answer.isEmpty())
        return;
    const auto [format, path] = exportTargetFor(answer, chosenFilter);
    if (!format) {
        Messages::error(tr("\"%1\" için dışa aktarma biçimi bilinmiyor; dosya adı .pdf, .xlsx, .jpg, .html ya da .csv ile bitmeli.")
                            .arg(QFileInfo(path).fileName()),
                        this);
        return;
    }
    exportTo(*format, path);
}

bool ReportPreview::savePrepared(const QString &path)
{
    try {
        // Stores the layout, the rows and the preparation time, so the report can be opened later
        // without the database.
        savePreparedReport(m_engine->layout(), *m_data, m_engine->preparedAt(), path);
        return true;
    } catch (const VelmorError &e) {
        Messages::error(e.message(), this);
        return false;
    }
}

bool ReportPreview::openPrepared(const QString &path)
{
    try {
        // If loading fails, the current engine, rows and snapshot are kept unchanged.
        PreparedReport report = loadPreparedReport(path, m_data->table());
        // The new engine reads the new rows; the old ones go only after it is built.
        std::unique_ptr<SnapshotReportData> rows = std::move(report.data);
        build(report.layout, *rows, report.preparedAt);
        // The previous snapshot is freed only here, after the old engine that might read it has
        // been replaced.
        m_snapshot = std::move(rows);
        return true;
    } catch (const VelmorError &e) {
        Messages::error(e.message(), this);
        return false;
    }
}

void ReportPreview::saveAsked()
{
    const QString path = ReportDialogs::askFile(this, ReportDialogs::Mode::Save, tr("Hazır raporu kaydet"),
                                                {tr("Hazır rapor (*.%1)").arg(QLatin1StringView(PreparedReportSuffix))},
                                                m_engine->layout().title);
    if (!path.isEmpty())
        savePrepared(QFileInfo(path).suffix().isEmpty() ? path + u'.' + QLatin1StringView(PreparedReportSuffix) : path);
}

void ReportPreview::openAsked()
{
    const QString path = ReportDialogs::askFile(this, ReportDialogs::Mode::Open, tr("Hazır rapor aç"),
                                                {tr("Hazır rapor (*.%1)").arg(QLatin1StringView(PreparedReportSuffix))});
    if (!path.isEmpty())
        openPrepared(path);
}

void ReportPreview::showHelp()
{
    Messages::notice(tr(
                         "Önizleme\n\n"
                         "Yakınlaştırma: sayfa genişliği, tüm sayfa ya da yüzde.\n"
                         "|<  <  >  >|: ilk, önceki, sonraki, son sayfa; kutuya sayfa numarası da yazılabilir.\n"
                         "Bul: yazılan metni sayfalarda arar, bulunanları sarı ile gösterir; tekrar basınca sonrakine geçer.\n"
                         "Yazdır: yazıcıyı ve sayfaları seçip raporu yazdırır.\n"
                         "Aç / Kaydet: hazırlanmış raporu veritabanından bağımsız bir dosya olarak açar ya da saklar.\n"
                         "Dışa aktar: PDF, Excel, JPEG (her sayfa bir resim), HTML ya da CSV (; ile ayrılmış) dosyası yazar."),
                     this);
}

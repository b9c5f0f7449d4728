/*
 * The analysis window: a tool bar whose buttons pop up the analysis menu and print the analysis
 * table (with a drop-down that opens the report layout editor), a tab widget with the grid page
 * and the charts page, and a status bar of figures. The grid page stacks a header band over the
 * grid; the band's two outlined boxes follow the grid's columns as they are resized or scrolled.
 * The analysis dialog hands each finished run to showRunResult, which writes the status panels and
 * marks the charts out of date. Charts are rebuilt lazily: cursor signals only mark them stale,
 * and they are summed again once the charts page is visible. Double-click or Enter on a row opens
 * the sale form on the sale with that row's id.
 */
#include "analyses/analysisview.h"

#include "analyses/analysischarts.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/chartdata.h"
#include "dbcontrols/dbgrid.h"
#include "widgets/commands.h"
#include "widgets/wholefigures.h"
#include "widgets/windowframe.h"
#include "report/ui/reportwindows.h"
#include "sales/saleform.h"

#include "store/columns.h"
#include "values/numberformat.h"
#include "store/portfolio.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Grid columns under the two boxes of the header band.
constexpr int FirstPurchaseColumn = 2;
// The purchase box spans grid columns 2 to 6, from the purchase date to the purchase total with
// commission; column 7 is the "|" divider and lies outside both boxes.
constexpr int LastPurchaseColumn = 6;
// The sale box starts at the sale date; it has no last column, since its right end is set by
// SaleBoxRightMargin.
constexpr int FirstSaleColumn = 8;
// The sale box ends this far from the band's right edge, whatever the window's width.
constexpr int SaleBoxRightMargin = 34;

// An unfilled rectangle in one colour; only the outline is painted, so whatever lies under it
// shows through.
class OutlineBox final : public QWidget
{
public:
    OutlineBox(QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_colour);
        // Shrunk by one pixel on the right and bottom so that the one-pixel pen draws those two
        // edges inside the widget rather than just past it.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour;
};

// Lines between the columns, none between the rows.
class ColumnLinesDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the cell as usual, then a vertical line on its right edge; the grid's own lines are
    // switched off, so these are the only lines it shows.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Saved and restored so the pen change does not carry over to the next cell painted with
        // the same painter.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// The font the fixed column widths were measured for; the view sets it on itself before building
// the grid.
QFont sansSerif()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

QFont boldSansSerif()
{
    QFont font = sansSerif();
    font.setBold(true);
    return font;
}

// Example: with an average character width of 6, the owner column is 15 * 6 + 4 = 94 pixels; if
// "00/00/0000" advances 60 pixels, each date column is max(58, 68) = 68 wide.
std::vector<DBGridColumn> gridColumns(const QFontMetrics &metrics)
{
    // The owner column is as wide as fifteen characters of the grid's font; a date column at
    // least as wide as a whole date, where the font is wider than the one the widths were made for.
    const int ownerWidth = 15 * metrics.averageCharWidth() + 4;
    const int dateWidth = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 8;
    // Column 7 is the divider with no field behind it; it is 6 wide, and the view lowers the
    // header's minimum section size so that width holds.
    return {
        {cols::analiz.hisse_sahibi, QCoreApplication::translate("AnalysisView", "Hisse Sahibi"), ownerWidth},
        {cols::analiz.hisse_adi, QCoreApplication::translate("AnalysisView", "Hisse Adı"), 72},
        {cols::analiz.a_tar, QCoreApplication::translate("AnalysisView", "Alış Tarihi"), std::max(58, dateWidth)},
        {cols::analiz.a_deger_fiyat, QCoreApplication::translate("AnalysisView", "Lot Fiyatı"), 47},
        {cols::analiz.a_lot_adet, QCoreApplication::translate("AnalysisView", "Lot Adeti"), 52},
        {cols::analiz.a_komsuz_tutar, QCoreApplication::translate("AnalysisView", "Kom.suz Alış"), 74},
        {cols::analiz.a_komlu_tutar, QCoreApplication::translate("AnalysisView", "Kom.lu Alış"), 67},
        {Column{}, QStringLiteral("|"), 6},
        {cols::analiz.s_tar, QCoreApplication::translate("AnalysisView", "Satış Tarihi"), std::max(57, dateWidth)},
        {cols::analiz.s_deger_fiyat, QCoreApplication::translate("AnalysisView", "Lot Fiyatı"), 50},
        {cols::analiz.s_komadi, QCoreApplication::translate("AnalysisView", "Komisyon"), 60},
        {cols::analiz.s_lot_adet, QCoreApplication::translate("AnalysisView", "Lot Adeti"), 51},
        {cols::analiz.s_komsuz_tutar, QCoreApplication::translate("AnalysisView", "Kom.suz Satış"), 69},
        {cols::analiz.s_komlu_tutar, QCoreApplication::translate("AnalysisView", "Kom.lu Satış"), 67},
        {cols::analiz.stopaj, QCoreApplication::translate("AnalysisView", "Stpj%"), 29},
        {cols::analiz.stopaj_tutar, QCoreApplication::translate("AnalysisView", "Stpj Tutar"), 58},
        {cols::analiz.net_tutar, QCoreApplication::translate("AnalysisView", "Net Tutar"), 61},
    };
}

} // namespace

// Eight panels in a fixed order: captions at 0, 3 and 5, the current row at 1, the row count at 2,
// the tax total at 4, the net total at 6, and an empty panel at 7. showRunResult writes panels by
// these indices.
AnalysisStatusBar::AnalysisStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setFont(boldSansSerif());
    struct Panel
    {
        int width;
        Qt::Alignment alignment;
        bool lowered;
        QString text;
    };
    // The "1" in panels 1 and 2 stands until the first run overwrites them.
    const Panel panels[PanelCount] = {
        {50, Qt::AlignRight, false, tr("Kayıt:")},
        {50, Qt::AlignRight, true, QStringLiteral("1")},
        {50, Qt::AlignLeft, true, QStringLiteral("1")},
        {100, Qt::AlignRight, false, tr("Stopaj Toplam:")},
        {200, Qt::AlignRight, true, QString()},
        {100, Qt::AlignRight, false, tr("Net Toplam:")},
        {200, Qt::AlignRight, true, QString()},
        {50, Qt::AlignLeft, false, QString()},
    };
    for (int i = 0; i < PanelCount; ++i) {
        // The panel's width, or more while its text needs more.
        auto *label = new FigureLabel(panels[i].text, panels[i].width, this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setAlignment(panels[i].alignment | Qt::AlignVCenter);
        label->setFrameStyle(panels[i].lowered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        label->setContentsMargins(2, 0, 2, 0);
        addWidget(label);
        m_panels[i] = label;
    }
}

// The panel index is not checked; it must lie from 0 to PanelCount - 1.
QString AnalysisStatusBar::panelText(int panel) const
{
    return m_panels[panel]->text();
}

void AnalysisStatusBar::setPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

// The band is 34 pixels high and holds two outlined boxes with their captions centred on the top
// edge, placed over the grid's purchase and sale columns.
AnalysisHeaderBand::AnalysisHeaderBand(DBGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("HeaderBand"));
    setFixedHeight(34);
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    const auto box = [&](const char *shapeName, const char *labelName, const QString &caption, QColor colour,
                         QWidget *&shape, QLabel *&label) {
        shape = new OutlineBox(colour, this);
        shape->setObjectName(QLatin1StringView(shapeName));
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1StringView(labelName));
        label->setFont(captionFont);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, colour);
        label->setPalette(colours);
        // The caption hides the part of the box's edge it stands on.
        label->setAutoFillBackground(true);
        label->adjustSize();
        // Raised so the caption's filled background covers the box edge beneath it.
        label->raise();
    };
    box("Shape1", "Label1", tr("Alış İşlemleri"), Qt::blue, m_purchaseBox, m_purchaseCaption);
    box("Shape2", "Label2", tr("Satış İşlemleri"), Qt::red, m_saleBox, m_saleCaption);

    QHeaderView *header = grid.horizontalHeader();
    // The boxes are placed again whenever a column width, the header's geometry or the horizontal
    // scroll position changes, so they stay over the same columns.
    connectCommand(header, &QHeaderView::sectionResized, this, &AnalysisHeaderBand::placeBoxes);
    connectCommand(header, &QHeaderView::geometriesChanged, this, &AnalysisHeaderBand::placeBoxes);
    connectCommand(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &AnalysisHeaderBand::placeBoxes);
}

// Column positions come from the header's viewport and are carried through global coordinates into
// the band's own, as the two are separate widgets; a column scrolled off to the left gives a
// negative x.
void AnalysisHeaderBand::placeBoxes()
{
    const QHeaderView *header = m_grid.horizontalHeader();
    const auto columnX = [&](int column) {
        const QPoint onScreen = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0));
        return mapFromGlobal(onScreen).x();
    };
    constexpr int boxTop = 12;
    constexpr int boxHeight = 16;
    const int purchaseLeft = columnX(FirstPurchaseColumn);
    const int purchaseRight = columnX(LastPurchaseColumn) + header->sectionSize(LastPurchaseColumn);
    const int saleLeft = columnX(FirstSaleColumn);
    // Example: in a band 1000 wide the sale box ends at 966; if the sale columns start at 980, it
    // ends at 1000 so the box stays 20 pixels wide.
    const int saleRight = std::max(saleLeft + 20, width() - SaleBoxRightMargin);
    m_purchaseBox->setGeometry(purchaseLeft, boxTop, purchaseRight - purchaseLeft, boxHeight);
    m_saleBox->setGeometry(saleLeft, boxTop, saleRight - saleLeft, boxHeight);
    // Centred across its box and halfway over its top edge: a caption 20 pixels high stands at y =
    // 12 - 10 = 2.
    for (auto [shape, label] : {std::pair{m_purchaseBox, m_purchaseCaption}, std::pair{m_saleBox, m_saleCaption}})
        label->move(shape->geometry().center().x() - label->width() / 2, boxTop - label->height() / 2);
}

void AnalysisHeaderBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The sale box's right end depends on the band's width, so a resize needs a new placement even
    // when no column moves.
    placeBoxes();
}

// The cursor for the analysis table is opened before the grid is built on its source.
AnalysisView::AnalysisView(Books &books, AnalysisReport &report, SaleForm &saleForm, QMenu *analysisMenu, QWidget *parent)
    : QDialog(parent), m_portfolio(books.portfolio()), m_report(report), m_saleForm(saleForm), m_analysisMenu(analysisMenu)
{
    setObjectName(QStringLiteral("AnalizForm1"));
    setWindowTitle(tr("Analiz "));
    // A window of its own that can be maximised, not a fixed dialog box.
    setWindowFlags(Qt::Window);
    // The column widths are made for this font.
    setFont(sansSerif());
    // Creating the window opens the cursors it owns.
    m_portfolio.AnalizDB1().open();

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMinimumHeight(30);
    toolBar->setStyleSheet(QStringLiteral("QToolBar#ToolBar1 { border: 1px solid palette(mid); }"));
    const QFont captions = boldSansSerif();

    m_newAnalysisButton = newToolButton(toolBar, tr("Yeni &Analiz"),
                                 {.name = QStringLiteral("SpeedButton1"), .font = captions, .autoRaise = true,
                                  .designSize = QSize(89, 21)});
    toolBar->addWidget(m_newAnalysisButton);
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));

    m_printMenu = new QMenu(this);
    m_printMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_editLayoutAction = m_printMenu->addAction(tr("&Düzenle"));
    m_editLayoutAction->setObjectName(QStringLiteral("Dzenle1"));
    // The layout editor is reached from the keyboard too, by its letter with Alt, without
    // opening the menu first.
    m_editLayoutAction->setShortcut(QKeySequence::mnemonic(m_editLayoutAction->text()));
    m_editLayoutAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_editLayoutAction);

    m_printButton = new QToolButton(toolBar);
    m_printButton->setObjectName(QStringLiteral("ToolButton2"));
    m_printButton->setText(tr("      &Yazdır    "));
    m_printButton->setFont(captions);
    m_printButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_printButton->setAutoRaise(true);
    m_printButton->setMenu(m_printMenu);
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    // 83 pixels for the caption, and room for the arrow beside it.
    fitButton(m_printButton, QSize(83 + 13, 21));
    toolBar->addWidget(m_printButton);
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    // Tabs below and no frame: the grid page keeps the look of a view without pages.
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->setDocumentMode(true);
    m_gridPage = new QWidget(m_pages);
    m_gridPage->setObjectName(QStringLiteral("GridPage"));

    // The widths are measured with the window's font, which must already be set to sansSerif
    // above.
    m_grid = new DBGrid(m_portfolio.AnalizSource1(), gridColumns(fontMetrics()), m_gridPage);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setIndicator(true);
    m_grid->setShowGrid(false);
    m_grid->setItemDelegate(new ColumnLinesDelegate(m_grid));
    QHeaderView *titles = m_grid->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // The divider column is narrower than a header allows by default.
    titles->setMinimumSectionSize(4);
    // Only possible after the minimum section size is lowered to 4; with the default minimum the
    // divider would be widened.
    m_grid->setColumnWidth(7, 6);

    // Built after the grid, as it follows the grid's header and scroll bar.
    m_headerBand = new AnalysisHeaderBand(*m_grid, m_gridPage);
    auto *gridLayout = new QVBoxLayout(m_gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(m_headerBand);
    gridLayout->addWidget(m_grid, 1);
    m_pages->addTab(m_gridPage, tr("Tablo"));
    m_charts = new AnalysisCharts(m_pages);
    m_charts->setObjectName(QStringLiteral("Charts"));
    m_pages->addTab(m_charts, tr("Grafikler"));

    m_statusBar = new AnalysisStatusBar(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_statusBar);

    TableCursor &analiz = m_portfolio.AnalizDB1();
    // A reset, inserted row or removed row of the analysis table marks the charts out of date;
    // they are not redrawn here.
    connectCommand(&analiz, &TableCursor::layoutReset, this, &AnalysisView::chartsOutOfDate);
    connectCommand(&analiz, &TableCursor::rowsInserted, this, &AnalysisView::chartsOutOfDate);
    connectCommand(&analiz, &TableCursor::rowsRemoved, this, &AnalysisView::chartsOutOfDate);
    // Switching to the charts page draws them if they are out of date.
    connectCommand(m_pages, &QTabWidget::currentChanged, this, &AnalysisView::updateChartsIfSeen);

    connectCommand(m_newAnalysisButton, &QToolButton::clicked, this, &AnalysisView::newAnalysis);
    connectCommand(m_printButton, &QToolButton::clicked, this, &AnalysisView::print);
    connectCommand(m_editLayoutAction, &QAction::triggered, this, &AnalysisView::editLayout);
    connectCommand(m_grid, &DBGrid::doubleClickedRecord, this, &AnalysisView::openSale);
    connectCommand(m_grid, &DBGrid::enterPressed, this, &AnalysisView::openSale);

    // The starting size; showView maximises the window the first time it shows it.
    resize(1036, 688);
}

void AnalysisView::newAnalysis()
{
    // The menu opens just inside the window's top-left corner, near the tool bar.
    m_analysisMenu->popup(frameGeometry().topLeft() + QPoint(5, 50));
}

void AnalysisView::openSale()
{
    TableCursor &analiz = m_portfolio.AnalizDB1();
    // recNo() of 0 is treated as having no current row, like an empty table.
    if (analiz.isEmpty() || analiz.recNo() == 0)
        return;
    TableCursor &satis = m_portfolio.SatisDB1();
    Cell id;
    id.null = false;
    // The analysis row's id, marked not null, is the value locate looks for in the sales table's
    // id column.
    id.i = analiz.field(cols::analiz.id).asInteger();
    // Sale ids are unique: the first sale that carries the row's id is the only one.
    if (!satis.locate(cols::satis.id.index, id))
        return;
    // The form is opened after locate has moved the sales cursor, so it shows that sale; if no
    // sale has the id, nothing opens.
    m_saleForm.exec();
    // As after a walk over every sale, the sales table is left past its last row.
    satis.last();
    satis.next();
    // The form belongs to the main window, which the system brings up when it closes; the user
    // came from the view and goes on here.
    raise();
    activateWindow();
}

void AnalysisView::print()
{
    showReportPreview(m_report, m_portfolio.AnalizDB1(), this);
}

void AnalysisView::editLayout()
{
    runReportDesigner(m_report, m_portfolio.AnalizDB1(), this);
}

void AnalysisView::showRunResult(const AnalysisResult &result)
{
    // Money figures use the thousands and decimal separators of the current locale.
    const NumberSeparators separators = NumberSeparators::fromLocale(QLocale());
    // Panel 1 takes the run's current row and panel 2 the row count of the analysis table as the
    // run left it.
    m_statusBar->setPanelText(1, QString::number(result.currentRow));
    m_statusBar->setPanelText(2, QString::number(m_portfolio.AnalizDB1().recordCount()));
    m_statusBar->setPanelText(4, formatMoney(result.taxTotal, Patterns::TotalTL, separators));
    m_statusBar->setPanelText(6, formatMoney(result.netTotal, Patterns::TotalTL, separators));
    // The charts sum every row: only when their page is seen (at once if it is now).
    m_chartsStale = true;
    updateChartsIfSeen();
}

void AnalysisView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Charts marked out of date while the window was hidden are drawn when it appears, if their
    // page is the current one.
    runCommand(this, [this] { updateChartsIfSeen(); });
}

// Every change signal marks the charts stale, but only the first of a burst schedules a redraw.
void AnalysisView::chartsOutOfDate()
{
    m_chartsStale = true;
    // A change comes in several signals (a row is appended, then its fields set, then posted):
    // one redraw after they are all in.
    if (m_chartUpdatePending)
        return;
    m_chartUpdatePending = true;
    // A zero-delay timer fires once control is back in the event loop, after the rest of the
    // burst. The flag is cleared first so a change arriving after that point schedules another
    // redraw.
    QTimer::singleShot(0, this, [this] {
        m_chartUpdatePending = false;
        runCommand(this, [this] { updateChartsIfSeen(); });
    });
}

void AnalysisView::updateChartsIfSeen()
{
    // All three conditions must hold; otherwise the charts stay marked stale and the next page
    // switch or show draws them.
    if (m_chartsStale && isVisible() && m_pages->currentWidget() == m_charts)
        updateCharts();
}

void AnalysisView::updateCharts()
{
    m_charts->showData(analysisChartData(m_portfolio.AnalizDB1()));
    // Cleared only after the new data is handed to the charts.
    m_chartsStale = false;
}

// The first call centres the window on the visible main window, or else on the primary screen's
// free area, and then maximises it, so that leaving the maximised state returns it centred at its
// starting size. Each later call only restores a minimised window and brings it forward.
void AnalysisView::showView()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        QRect around;
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        if (main && main->isVisible())
            around = main->frameGeometry();
        else if (const QScreen *s = QGuiApplication::primaryScreen())
            around = s->availableGeometry();
        if (around.isValid())
            move(around.center() - rect().center());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // Only the minimised bit is cleared, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

/*
 * Builds the analysis window: a tool bar, a page with a grid over the portfolio's analysis cursor,
 * a header band whose two outlined boxes follow the grid's purchase and sale columns, a charts
 * page, and a status bar of caption and value panels. Signals from the cursor only mark the charts
 * stale. The charts are recomputed from every row once the window is visible and their tab is
 * current, which keeps runs that change many rows cheap. Double-clicking or pressing Enter on a
 * row moves the sales cursor to the sale with the same id and opens the sale form. showRunResult
 * fills the status bar after a run, and showView centres and maximises the window the first time
 * it is shown.
 */
#include "analyses/analiz.h"

#include "analyses/analysischarts.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/chartdata.h"
#include "dbcontrols/dbgrid.h"
#include "widgets/windowframe.h"
#include "report/ui/reportwindows.h"
#include "sales/satisform.h"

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
// These are positions in gridColumns' list: 2 to 6 run from the purchase date to the commission
// purchase amount, 7 is the "|" divider, and 8 is the sale date. Reordering the list moves the
// boxes.
constexpr int LastPurchaseColumn = 6;
constexpr int FirstSaleColumn = 8;
// The sale box ends this far from the band's right edge, whatever the window's width.
constexpr int SaleBoxRightMargin = 34;

// A transparent widget that only strokes its outline in a single colour.
class OutlineBox final : public QWidget
{
public:
    OutlineBox(QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}

protected:
    // The rect shrinks by one at the right and bottom so those edges fall inside the widget rather
    // than just outside it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_colour);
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

    // Paints the cell normally, then a vertical line on its right edge in the palette's Mid
    // colour. save and restore keep the pen change from leaking into the next cell. Together with
    // setShowGrid(false) in the form, this gives lines between columns only.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// An 8-point face, the one the column widths in gridColumns were sized for.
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

// Builds one entry per grid column, in display order: field, translated title and width. For
// example, with an average character width of 5, the owner column is 15·5 + 4 = 79 px. std::max
// keeps each date column's design width unless the rendered "00/00/0000" plus 8 px is wider.
std::vector<DBGridColumn> gridColumns(const QFontMetrics &metrics)
{
    // The owner column is as wide as fifteen characters of the grid's font; a date column at
    // least as wide as a whole date, where the font is wider than the one the widths were made for.
    const int ownerWidth = 15 * metrics.averageCharWidth() + 4;
    const int dateWidth = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 8;
    // The divider entry has an empty Column and only a "|" title. The constructor sets its 6 px
    // width again after lowering the header's minimum section size.
    return {
        {cols::analiz.hisse_sahibi, QCoreApplication::translate("TAnalizForm1", "Hisse Sahibi"), ownerWidth},
        {cols::analiz.hisse_adi, QCoreApplication::translate("TAnalizForm1", "Hisse Adı"), 72},
        {cols::analiz.a_tar, QCoreApplication::translate("TAnalizForm1", "Alış Tarihi"), std::max(58, dateWidth)},
        {cols::analiz.a_deger_fiyat, QCoreApplication::translate("TAnalizForm1", "Lot Fiyatı"), 47},
        {cols::analiz.a_lot_adet, QCoreApplication::translate("TAnalizForm1", "Lot Adeti"), 52},
        {cols::analiz.a_komsuz_tutar, QCoreApplication::translate("TAnalizForm1", "Kom.suz Alış"), 74},
        {cols::analiz.a_komlu_tutar, QCoreApplication::translate("TAnalizForm1", "Kom.lu Alış"), 67},
        {Column{}, QStringLiteral("|"), 6},
        {cols::analiz.s_tar, QCoreApplication::translate("TAnalizForm1", "Satış Tarihi"), std::max(57, dateWidth)},
        {cols::analiz.s_deger_fiyat, QCoreApplication::translate("TAnalizForm1", "Lot Fiyatı"), 50},
        {cols::analiz.s_komadi, QCoreApplication::translate("TAnalizForm1", "Komisyon"), 60},
        {cols::analiz.s_lot_adet, QCoreApplication::translate("TAnalizForm1", "Lot Adeti"), 51},
        {cols::analiz.s_komsuz_tutar, QCoreApplication::translate("TAnalizForm1", "Kom.suz Satış"), 69},
        {cols::analiz.s_komlu_tutar, QCoreApplication::translate("TAnalizForm1", "Kom.lu Satış"), 67},
        {cols::analiz.stopaj, QCoreApplication::translate("TAnalizForm1", "Stpj%"), 29},
        {cols::analiz.stopaj_tutar, QCoreApplication::translate("TAnalizForm1", "Stpj Tutar"), 58},
        {cols::analiz.net_tutar, QCoreApplication::translate("TAnalizForm1", "Net Tutar"), 61},
    };
}

} // namespace

// Creates one label per panel, in order, and stores each in m_panels under the same index, which
// panelText and setPanelText use.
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
    // Panels 0, 3 and 5 are captions. Panels 1, 2, 4 and 6 are sunken value panels that
    // showRunResult writes. Panel 7 is an empty, unframed filler.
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
        auto *label = new QLabel(panels[i].text, this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        // The panel's width, or more while its text needs more.
        label->setMinimumWidth(panels[i].width);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        label->setAlignment(panels[i].alignment | Qt::AlignVCenter);
        label->setFrameStyle(panels[i].lowered ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        label->setContentsMargins(2, 0, 2, 0);
        addWidget(label);
        // panelText and setPanelText do not check the index: callers must pass a number from 0 to
        // PanelCount − 1.
        m_panels[i] = label;
    }
}

QString AnalysisStatusBar::panelText(int panel) const
{
    return m_panels[panel]->text();
}

void AnalysisStatusBar::setPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

// A fixed 34 px band above the grid holds two boxes, blue for purchases and red for sales. Each
// box is an outline widget plus a caption in the same colour and a bold 12-point font.
AnalysisHeaderBand::AnalysisHeaderBand(DBGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("HeaderBand"));
    setFixedHeight(34);
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    // The lambda assigns through references, so it fills the members Shape1/Label1 and
    // Shape2/Label2 directly.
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
        // adjustSize fits the label to its caption, so placeBoxes can centre it by its width.
        // raise keeps the caption above its box.
        label->adjustSize();
        label->raise();
    };
    box("Shape1", "Label1", tr("Alış İşlemleri"), Qt::blue, Shape1, Label1);
    box("Shape2", "Label2", tr("Satış İşlemleri"), Qt::red, Shape2, Label2);

    // The boxes track the grid's columns: they are placed again when a column is resized, when the
    // header's geometry changes, or when the grid scrolls sideways.
    QHeaderView *header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &AnalysisHeaderBand::placeBoxes);
    connect(header, &QHeaderView::geometriesChanged, this, &AnalysisHeaderBand::placeBoxes);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &AnalysisHeaderBand::placeBoxes);
}

// Column positions are taken in the header viewport and mapped through global coordinates into the
// band, since the header is not a child of the band. The purchase box runs from the left of column
// 2 to the right of column 6. The sale box starts at column 8 and ends SaleBoxRightMargin short of
// the band's right edge, but is never less than 20 wide.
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
    // Example: in a band 1000 wide, a sale column at x 600 gives a box from 600 to 966. A sale
    // column at x 990 gives 990 to 1010, because max(1010, 966) wins.
    const int saleRight = std::max(saleLeft + 20, width() - SaleBoxRightMargin);
    Shape1->setGeometry(purchaseLeft, boxTop, purchaseRight - purchaseLeft, boxHeight);
    Shape2->setGeometry(saleLeft, boxTop, saleRight - saleLeft, boxHeight);
    // Each caption is centred horizontally on its box and vertically on the box's top edge (y 12),
    // so it sits on the line and hides part of it.
    for (auto [shape, label] : {std::pair{Shape1, Label1}, std::pair{Shape2, Label2}})
        label->move(shape->geometry().center().x() - label->width() / 2, boxTop - label->height() / 2);
}

// The sale box's right end follows the band's width, so every resize must place the boxes again.
void AnalysisHeaderBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBoxes();
}

// The construction order matters. The analysis cursor is opened before the grid is built over its
// source, and the header band needs the finished grid to hook up its header and scroll bar.
TAnalizForm1::TAnalizForm1(Books &books, AnalysisReport &report, TSatisForm1 &saleForm, QMenu *analysisMenu, QWidget *parent)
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

    SpeedButton1 = newToolButton(toolBar, tr("Yeni &Analiz"),
                                 {.name = QStringLiteral("SpeedButton1"), .font = captions, .autoRaise = true,
                                  .designSize = QSize(89, 21)});
    toolBar->addWidget(SpeedButton1);
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton1"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Dzenle1 = PopupMenu1->addAction(tr("&Düzenle"));
    Dzenle1->setObjectName(QStringLiteral("Dzenle1"));
    // The layout editor is reached from the keyboard too, by its letter with Alt, without
    // opening the menu first.
    Dzenle1->setShortcut(QKeySequence::mnemonic(Dzenle1->text()));
    Dzenle1->setShortcutContext(Qt::WindowShortcut);
    addAction(Dzenle1);

    ToolButton2 = new QToolButton(toolBar);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(tr("      &Yazdır    "));
    ToolButton2->setFont(captions);
    ToolButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolButton2->setAutoRaise(true);
    // With MenuButtonPopup, clicking the main part emits clicked, which opens the print preview.
    // The arrow part opens PopupMenu1, which holds the layout editor.
    ToolButton2->setMenu(PopupMenu1);
    ToolButton2->setPopupMode(QToolButton::MenuButtonPopup);
    // 83 pixels for the caption, and room for the arrow beside it.
    fitButton(ToolButton2, QSize(83 + 13, 21));
    toolBar->addWidget(ToolButton2);
    toolBar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // Tabs below and no frame: the grid page keeps the look of a view without pages.
    Pages->setTabPosition(QTabWidget::South);
    Pages->setDocumentMode(true);
    GridPage = new QWidget(Pages);
    GridPage->setObjectName(QStringLiteral("GridPage"));

    // Column widths come from this window's own font metrics, which are available because setFont
    // was called above.
    DBGrid1 = new DBGrid(m_portfolio.AnalizSource1(), gridColumns(fontMetrics()), GridPage);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setIndicator(true);
    DBGrid1->setShowGrid(false);
    DBGrid1->setItemDelegate(new ColumnLinesDelegate(DBGrid1));
    QHeaderView *titles = DBGrid1->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // The divider column is narrower than a header allows by default.
    titles->setMinimumSectionSize(4);
    // Column 7 is the "|" divider from gridColumns.
    DBGrid1->setColumnWidth(7, 6);

    // The band sits above the grid inside the grid page, so it is shown only while the grid tab is
    // current.
    HeaderBand = new AnalysisHeaderBand(*DBGrid1, GridPage);
    auto *gridLayout = new QVBoxLayout(GridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    gridLayout->addWidget(HeaderBand);
    gridLayout->addWidget(DBGrid1, 1);
    Pages->addTab(GridPage, tr("Tablo"));
    Charts = new AnalysisCharts(Pages);
    Pages->addTab(Charts, tr("Grafikler"));

    StatusBar1 = new AnalysisStatusBar(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(Pages, 1);
    layout->addWidget(StatusBar1);

    // Resetting, inserting or removing rows in the analysis cursor only marks the charts stale.
    // Changing tabs is what may draw them.
    TableCursor &analiz = m_portfolio.AnalizDB1();
    connect(&analiz, &TableCursor::layoutReset, this, &TAnalizForm1::chartsOutOfDate);
    connect(&analiz, &TableCursor::rowsInserted, this, &TAnalizForm1::chartsOutOfDate);
    connect(&analiz, &TableCursor::rowsRemoved, this, &TAnalizForm1::chartsOutOfDate);
    connect(Pages, &QTabWidget::currentChanged, this, &TAnalizForm1::updateChartsIfSeen);

    // A double-click and Enter in the grid lead to the same handler.
    connect(SpeedButton1, &QToolButton::clicked, this, &TAnalizForm1::SpeedButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TAnalizForm1::ToolButton2Click);
    connect(Dzenle1, &QAction::triggered, this, &TAnalizForm1::Dzenle1Click);
    connect(DBGrid1, &DBGrid::doubleClickedRecord, this, &TAnalizForm1::DBGrid1DblClick);
    connect(DBGrid1, &DBGrid::enterPressed, this, &TAnalizForm1::DBGrid1DblClick);

    resize(1036, 688);
}

// Pops up the analysis menu passed in by the owner, 5 px right and 50 px down from the window
// frame's top-left corner.
void TAnalizForm1::SpeedButton1Click()
{
    m_analysisMenu->popup(frameGeometry().topLeft() + QPoint(5, 50));
}

// Opens the sale behind the current analysis row. Nothing happens when the table is empty or
// recNo() is 0, meaning no current record.
void TAnalizForm1::DBGrid1DblClick()
{
    TableCursor &analiz = m_portfolio.AnalizDB1();
    if (analiz.isEmpty() || analiz.recNo() == 0)
        return;
    TableCursor &satis = m_portfolio.SatisDB1();
    // A non-null integer cell carrying the row's id, which locate compares against the sales id
    // column.
    Cell id;
    id.null = false;
    id.i = analiz.field(cols::analiz.id).asInteger();
    // Sale ids are unique: the first sale that carries the row's id is the only one.
    if (!satis.locate(cols::satis.id.index, id))
        return;
    // exec blocks until the sale form closes. That form works on the sales cursor's current row,
    // which locate has just set.
    m_saleForm.exec();
    // As after a walk over every sale, the sales table is left past its last row.
    satis.last();
    satis.next();
    // The form belongs to the main window, which the system brings up when it closes; the user
    // came from the view and goes on here.
    raise();
    activateWindow();
}

void TAnalizForm1::ToolButton2Click()
{
    showReportPreview(m_report, m_portfolio.AnalizDB1(), this);
}

void TAnalizForm1::Dzenle1Click()
{
    runReportDesigner(m_report, m_portfolio.AnalizDB1(), this);
}

// Panel 1 gets the run's current row and panel 2 the cursor's record count. Panels 4 and 6 get the
// tax and net totals in the TotalTL pattern, with the separators of the default locale.
void TAnalizForm1::showRunResult(const AnalysisResult &result)
{
    const NumberSeparators separators = NumberSeparators::fromLocale(QLocale());
    StatusBar1->setPanelText(1, QString::number(result.currentRow));
    StatusBar1->setPanelText(2, QString::number(m_portfolio.AnalizDB1().recordCount()));
    StatusBar1->setPanelText(4, formatMoney(result.taxTotal, Patterns::TotalTL, separators));
    StatusBar1->setPanelText(6, formatMoney(result.netTotal, Patterns::TotalTL, separators));
    // The charts sum every row: only when their page is seen (at once if it is now).
    m_chartsStale = true;
    updateChartsIfSeen();
}

// The charts may have gone stale while the window was hidden, so showing the window draws them if
// their tab is current.
void TAnalizForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    updateChartsIfSeen();
}

void TAnalizForm1::chartsOutOfDate()
{
    m_chartsStale = true;
    // A change comes in several signals (a row is appended, then its fields set, then posted):
    // one redraw after they are all in.
    if (m_chartUpdatePending)
        return;
    m_chartUpdatePending = true;
    // A zero-delay single shot runs once control returns to the event loop, after the signals of
    // the same change. The pending flag is cleared first, so a change made during the update
    // schedules a new one.
    QTimer::singleShot(0, this, [this] {
        m_chartUpdatePending = false;
        updateChartsIfSeen();
    });
}

// If any condition fails, m_chartsStale stays set, and a later tab switch, show or run draws the
// charts.
void TAnalizForm1::updateChartsIfSeen()
{
    if (m_chartsStale && isVisible() && Pages->currentWidget() == Charts)
        updateCharts();
}

// The chart data is recomputed from every row of the analysis cursor. The stale flag is cleared
// only after showData returns.
void TAnalizForm1::updateCharts()
{
    Charts->showData(analysisChartData(m_portfolio.AnalizDB1()));
    m_chartsStale = false;
}

// The first call centres the window on the main window if that is visible, otherwise on the
// primary screen's available area, then maximises it. Centring first means the normal geometry,
// used when the window is un-maximised, is centred. Every call un-minimises, shows, raises and
// activates the window.
void TAnalizForm1::showView()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        QRect around;
        const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
        if (main && main->isVisible())
            around = main->frameGeometry();
        else if (const QScreen *s = QGuiApplication::primaryScreen())
            around = s->availableGeometry();
        // around stays an invalid default QRect when there is no primary screen, and the window
        // then keeps its position.
        if (around.isValid())
            move(around.center() - rect().center());
        // Maximising is added to the state, not assigned, so any other state flags are kept.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // Only the minimised bit is cleared, so a maximised window stays maximised when it is brought
    // back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

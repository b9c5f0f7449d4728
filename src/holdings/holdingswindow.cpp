/*
 * Non-modal portfolio window: an owner filter and a date above two tabs, the holdings grid with
 * its totals and notes, and the charts. showHoldings is the single refresh path: it asks
 * holdingsOverview for the rows and the year's points, moves the rows into the model, fits the
 * columns, then fills the totals and the charts from what the model now holds. Showing the window,
 * the Show button, Enter in the filter and a change in the prices window each refresh; Enter or a
 * double click on a row opens its open purchases.
 */
#include "holdings/holdingswindow.h"

#include "books/books.h"
#include "books/holdings.h"
#include "books/prices.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/holdingscharts.h"
#include "holdings/holdingsmodel.h"
#include "holdings/openpurchases.h"
#include "holdings/priceswindow.h"
#include "store/portfolio.h"
#include "widgets/commands.h"
#include "widgets/wholefigures.h"
#include "widgets/windowframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Return or keypad Enter with no modifier other than the keypad flag; Shift+Enter or
    // Ctrl+Enter does not count.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

HoldingsWindow::HoldingsWindow(Books &books, ClosingPricesWindow &prices, QWidget *parent)
    : QDialog(parent), m_books(books), m_prices(prices)
{
    setObjectName(QStringLiteral("HoldingsWindow"));
    setWindowTitle(tr("Portföy"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);

    auto *filter = new QHBoxLayout;
    m_ownerEdit = new QLineEdit(this);
    m_ownerEdit->setObjectName(QStringLiteral("OwnerEdit"));
    m_ownerEdit->setFixedWidth(185);
    m_dateBox = new DateTimePicker(this);
    m_dateBox->setObjectName(QStringLiteral("DateBox"));
    // The check box is hidden and checked, so the picker always holds a date.
    m_dateBox->checkBox()->hide();
    m_dateBox->setChecked(true);
    m_dateBox->setDate(QDate::currentDate());
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        // The buddy lets the label's mnemonic move focus to the field.
        label->setBuddy(buddy);
        return label;
    };
    m_showButton = newToolButton(this, tr("&Göster"),
                               {.name = QStringLiteral("ShowButton"), .icon = style()->standardIcon(QStyle::SP_BrowserReload),
                                .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    m_pricesButton = newToolButton(this, tr("&Fiyatlar..."),
                                 {.name = QStringLiteral("PricesButton"),
                                  .icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    filter->addWidget(caption(tr("Hisse &Sahibi:"), m_ownerEdit));
    filter->addWidget(m_ownerEdit);
    filter->addSpacing(12);
    filter->addWidget(caption(tr("&Tarih:"), m_dateBox->dateEdit()));
    filter->addWidget(m_dateBox);
    filter->addSpacing(12);
    filter->addWidget(m_showButton);
    filter->addStretch(1);
    filter->addWidget(m_pricesButton);

    m_model = new HoldingsModel(this);
    m_model->setObjectName(QStringLiteral("Model"));
    m_grid = newReadOnlyGrid(this, QStringLiteral("Grid"), m_model);

    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("TablePage"));
    auto *totals = new QGridLayout;
    totals->setHorizontalSpacing(6);
    // Returns the caption as well as the value, so a pair whose caption showTotals hides can keep
    // both.
    const auto total = [&](const char *name, const QString &text, int row, int column) {
        auto *title = new QLabel(text, table);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // The width of the widest total expected, "-999.999.999,99 TL", plus 16 pixels of frame
        // and margin.
        auto *value = new FigureLabel(QString(), fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 TL")) + 16, table);
        value->setObjectName(QLatin1StringView(name));
        value->setFont(bold);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setContentsMargins(4, 1, 4, 1);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        totals->addWidget(title, row, column, Qt::AlignRight);
        totals->addWidget(value, row, column + 1);
        return std::pair{title, value};
    };
    m_costTotal = total("CostTotal", tr("Toplam maliyet:"), 0, 0).second;
    m_valueTotal = total("ValueTotal", tr("Piyasa değeri:"), 0, 2).second;
    m_resultTotal = total("ResultTotal", tr("Gerçekleşmemiş sonuç:"), 0, 4).second;
    // The caption is kept too, because showTotals hides this pair when every row has a price.
    std::tie(m_pricedCostCaption, m_pricedCostTotal) = total("PricedCostTotal", tr("Fiyatı olanların maliyeti:"), 1, 0);
    m_pricedCostCaption->setObjectName(QStringLiteral("PricedCostCaption"));
    m_resultPercentTotal = total("ResultPercentTotal", tr("Sonuç %:"), 1, 4).second;
    // The empty column after the last pair takes the spare width, so the pairs stay packed to the
    // left.
    totals->setColumnStretch(6, 1);
    m_note = new QLabel(table);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);

    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 4);
    tableLayout->addWidget(m_grid, 1);
    tableLayout->addLayout(totals);
    tableLayout->addWidget(m_note);

    // Created without a parent; addTab reparents it to the tab widget.
    m_charts = new HoldingsCharts;
    m_charts->setObjectName(QStringLiteral("Charts"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("Pages"));
    m_pages->addTab(table, tr("Tablo"));
    m_pages->addTab(m_charts, tr("Grafik"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(filter);
    layout->addWidget(m_pages, 1);

    setTabOrder(m_ownerEdit, m_dateBox->dateEdit());
    setTabOrder(m_dateBox->dateEdit(), m_grid);

    // Enter in the filter shows the holdings; on a row, its open purchases.
    for (QWidget *w : {static_cast<QWidget *>(m_ownerEdit), static_cast<QWidget *>(m_dateBox->dateEdit()),
                       static_cast<QWidget *>(m_grid), m_grid->viewport()})
        w->installEventFilter(this);
    connectCommand(m_showButton, &QToolButton::clicked, this, &HoldingsWindow::showHoldings);
    connectCommand(m_pricesButton, &QToolButton::clicked, this, &HoldingsWindow::showPrices);
    // A hidden window is not refreshed here; showing it refreshes it anyway.
    connectCommand(&m_prices, &ClosingPricesWindow::pricesChanged, this, [this] {
        if (isVisible())
            showHoldings();
    });

    resize(fittedSize(this, QSize(1000, 560)));
}

void HoldingsWindow::showOn(QDate day)
{
    m_dateBox->setDate(day);
    // Refreshed here only when already visible; otherwise show() brings a showEvent that refreshes
    // once.
    if (isVisible())
        showHoldings();
    show();
    raise();
    activateWindow();
}

void HoldingsWindow::showEvent(QShowEvent *event)
{
    // Only a show the program asks for refreshes; a spontaneous one, such as the system restoring
    // the window, keeps the rows shown.
    if (!event->spontaneous())
        runCommand(this, [this] { showHoldings(); });
    QDialog::showEvent(event);
}

bool HoldingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on a row, wherever the first click of it went.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = m_grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A double click on empty space is left to the grid.
        if (!at.isValid())
            return false;
        // The clicked cell becomes current, since showOpenPurchases reads the current row.
        m_grid->setCurrentIndex(at);
        runCommand(this, [this] { showOpenPurchases(); });
        return true;
    }
    if (isEnter(event)) {
        runCommand(this, [&] {
            if (watched == m_grid)
                showOpenPurchases();
            else
                showHoldings();
        });
        // Enter is consumed, so the dialog does not also act on it as its own Enter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HoldingsWindow::showHoldings()
{
    HoldingsOverview overview = holdingsOverview(m_books, m_ownerEdit->text(), m_dateBox->date());
    // The rows are moved into the model, so the charts below read them back from the model rather
    // than from the overview.
    m_model->setHoldings(std::move(overview.holdings));
    fitColumnsToTexts(m_grid);
    showTotals();
    m_charts->showData(m_model->holdings(), overview.year);
}

void HoldingsWindow::showTotals()
{
    const Holdings &h = m_model->holdings();
    const HoldingsTotals &t = h.totals;
    m_costTotal->setText(HoldingsModel::totalText(t.cost));
    m_pricedCostTotal->setText(HoldingsModel::totalText(t.pricedCost));
    // True when at least one row has a price. With 3 rows all without a price it is false and the
    // value, result and percentage totals are left blank.
    const bool priced = int(h.rows.size()) > t.withoutPrice;
    m_valueTotal->setText(priced ? HoldingsModel::totalText(t.value) : QString());
    m_resultTotal->setText(priced ? HoldingsModel::totalText(t.result) : QString());
    // The percentage also stays blank when the priced cost is zero.
    m_resultPercentTotal->setText(priced && !t.pricedCost.isZero() ? HoldingsModel::percentText(t.resultPercent) : QString());
    // The result is of the priced rows only; their cost is shown beside it where it differs.
    m_pricedCostCaption->setVisible(t.withoutPrice > 0);
    m_pricedCostTotal->setVisible(t.withoutPrice > 0);

    QStringList notes;
    if (h.rows.empty())
        notes << tr("Bu tarihte elde tutulan hisse yok.");
    if (!hasPriceTable(m_books))
        notes << tr("Bu veritabanında kapanış fiyatları tablosu yok; fiyat girmek için \"Fiyatlar\" düğmesine basınız.");
    if (t.withoutPrice > 0)
        notes << tr("%1 satırın fiyatı yok; değer toplamlarına katılmadı.").arg(t.withoutPrice);
    if (t.stale > 0)
        notes << tr("%1 satırın fiyatı %2 günden eski (turuncu tarihler).").arg(t.stale).arg(stalePriceDays);
    m_note->setText(notes.join(u'\n'));
    m_note->setVisible(!notes.isEmpty());
}

void HoldingsWindow::showPrices()
{
    // Modal; a change made there comes back through pricesChanged and refreshes this window.
    m_prices.exec();
}

void HoldingsWindow::showOpenPurchases()
{
    const QModelIndex current = m_grid->currentIndex();
    // With no current row there is nothing to open.
    if (!current.isValid())
        return;
    // The dialog gets the purchases table and the selected row's holding.
    OpenPurchasesDialog dialog(m_books.portfolio().AlisDB1(), m_model->holding(current.row()), this);
    dialog.exec();
}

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
#include "widgets/windowframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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
    OwnerEdit = new QLineEdit(this);
    OwnerEdit->setObjectName(QStringLiteral("OwnerEdit"));
    OwnerEdit->setFixedWidth(185);
    DateBox = new DateTimePicker(this);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->checkBox()->hide();
    DateBox->setChecked(true);
    DateBox->setDate(QDate::currentDate());
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    ShowButton = newToolButton(this, tr("&Göster"),
                               {.name = QStringLiteral("ShowButton"), .icon = style()->standardIcon(QStyle::SP_BrowserReload),
                                .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    PricesButton = newToolButton(this, tr("&Fiyatlar..."),
                                 {.name = QStringLiteral("PricesButton"),
                                  .icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    filter->addWidget(caption(tr("Hisse &Sahibi:"), OwnerEdit));
    filter->addWidget(OwnerEdit);
    filter->addSpacing(12);
    filter->addWidget(caption(tr("&Tarih:"), DateBox->dateEdit()));
    filter->addWidget(DateBox);
    filter->addSpacing(12);
    filter->addWidget(ShowButton);
    filter->addStretch(1);
    filter->addWidget(PricesButton);

    Model = new HoldingsModel(this);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();

    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("TablePage"));
    auto *totals = new QGridLayout;
    totals->setHorizontalSpacing(6);
    const auto total = [&](const char *name, const QString &text, int row, int column) {
        auto *title = new QLabel(text, table);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto *value = new QLabel(table);
        value->setObjectName(QLatin1StringView(name));
        value->setFont(bold);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 TL")) + 16);
        value->setContentsMargins(4, 1, 4, 1);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        totals->addWidget(title, row, column, Qt::AlignRight);
        totals->addWidget(value, row, column + 1);
        return std::pair{title, value};
    };
    CostTotal = total("CostTotal", tr("Toplam maliyet:"), 0, 0).second;
    ValueTotal = total("ValueTotal", tr("Piyasa değeri:"), 0, 2).second;
    ResultTotal = total("ResultTotal", tr("Gerçekleşmemiş sonuç:"), 0, 4).second;
    std::tie(PricedCostCaption, PricedCostTotal) = total("PricedCostTotal", tr("Fiyatı olanların maliyeti:"), 1, 0);
    ResultPercentTotal = total("ResultPercentTotal", tr("Sonuç %:"), 1, 4).second;
    totals->setColumnStretch(6, 1);
    Note = new QLabel(table);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setWordWrap(true);

    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 4);
    tableLayout->addWidget(Grid, 1);
    tableLayout->addLayout(totals);
    tableLayout->addWidget(Note);

    Charts = new HoldingsCharts;
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addTab(table, tr("Tablo"));
    Pages->addTab(Charts, tr("Grafik"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(filter);
    layout->addWidget(Pages, 1);

    setTabOrder(OwnerEdit, DateBox->dateEdit());
    setTabOrder(DateBox->dateEdit(), Grid);

    // Enter in the filter shows the holdings; on a row, its open purchases.
    for (QWidget *w : {static_cast<QWidget *>(OwnerEdit), static_cast<QWidget *>(DateBox->dateEdit()),
                       static_cast<QWidget *>(Grid), Grid->viewport()})
        w->installEventFilter(this);
    connect(ShowButton, &QToolButton::clicked, this, &HoldingsWindow::ShowButtonClick);
    connect(PricesButton, &QToolButton::clicked, this, &HoldingsWindow::PricesButtonClick);
    connect(&m_prices, &ClosingPricesWindow::pricesChanged, this, [this] {
        if (isVisible())
            ShowButtonClick();
    });

    resize(fittedSize(this, QSize(1000, 560)));
}

void HoldingsWindow::showOn(QDate day)
{
    DateBox->setDate(day);
    if (isVisible())
        ShowButtonClick();
    show();
    raise();
    activateWindow();
}

void HoldingsWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        ShowButtonClick();
    QDialog::showEvent(event);
}

bool HoldingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on a row, wherever the first click of it went.
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex at = Grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (!at.isValid())
            return false;
        Grid->setCurrentIndex(at);
        showOpenPurchases();
        return true;
    }
    if (isEnter(event)) {
        if (watched == Grid)
            showOpenPurchases();
        else
            ShowButtonClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HoldingsWindow::ShowButtonClick()
{
    HoldingsOverview overview = holdingsOverview(m_books, OwnerEdit->text(), DateBox->date());
    Model->setHoldings(std::move(overview.holdings));
    fitColumnsToTexts(Grid);
    showTotals();
    Charts->showData(Model->holdings(), overview.year);
}

void HoldingsWindow::showTotals()
{
    const Holdings &h = Model->holdings();
    const HoldingsTotals &t = h.totals;
    CostTotal->setText(HoldingsModel::totalText(t.cost));
    PricedCostTotal->setText(HoldingsModel::totalText(t.pricedCost));
    const bool priced = int(h.rows.size()) > t.withoutPrice;
    ValueTotal->setText(priced ? HoldingsModel::totalText(t.value) : QString());
    ResultTotal->setText(priced ? HoldingsModel::totalText(t.result) : QString());
    ResultPercentTotal->setText(priced && !t.pricedCost.isZero() ? HoldingsModel::percentText(t.resultPercent) : QString());
    // The result is of the priced rows only; their cost is shown beside it where it differs.
    PricedCostCaption->setVisible(t.withoutPrice > 0);
    PricedCostTotal->setVisible(t.withoutPrice > 0);

    QStringList notes;
    if (h.rows.empty())
        notes << tr("Bu tarihte elde tutulan hisse yok.");
    if (!hasPriceTable(m_books))
        notes << tr("Bu veritabanında kapanış fiyatları tablosu yok; fiyat girmek için \"Fiyatlar\" düğmesine basınız.");
    if (t.withoutPrice > 0)
        notes << tr("%1 satırın fiyatı yok; değer toplamlarına katılmadı.").arg(t.withoutPrice);
    if (t.stale > 0)
        notes << tr("%1 satırın fiyatı %2 günden eski (turuncu tarihler).").arg(t.stale).arg(stalePriceDays);
    Note->setText(notes.join(u'\n'));
    Note->setVisible(!notes.isEmpty());
}

void HoldingsWindow::PricesButtonClick()
{
    m_prices.exec();
}

void HoldingsWindow::showOpenPurchases()
{
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return;
    OpenPurchasesDialog dialog(m_books.portfolio().AlisDB1(), Model->holding(current.row()), this);
    dialog.exec();
}

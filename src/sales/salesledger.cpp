/*
 * Lists every sale in a grid bound to SatisSource1. SatisDB1 is opened in the constructor, and the
 * grid and the entry form share its current row. Ekle calls the holding-picker callback. İncele, a
 * double click or Enter in the grid each run the shared entry form modally on that row. Sil, and
 * Ctrl+Delete in the grid, each ask a question and then remove the sale through deleteSale.
 * Handlers are connected through connectCommand or wrapped in runCommand.
 */
#include "sales/salesledger.h"

#include "books/books.h"
#include "books/sale.h"
#include "dbcontrols/dbgrid.h"
#include "sales/holdingpicker.h"
#include "sales/saleform.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Each button is added to the bar at the end, so the order of the calls in the constructor is the
// order on the bar.
QToolButton *addToolButton(QToolBar *bar, const QString &name, const QString &caption)
{
    QFont bold = bar->font();
    bold.setBold(true);
    // These take the focus, as the ledger's buttons always have.
    auto *button = newToolButton(bar, caption,
                                 {.name = name, .style = Qt::ToolButtonTextOnly, .font = bold,
                                  .designSize = QSize(77, 21), .takesFocus = true});
    bar->addWidget(button);
    return button;
}

} // namespace

SalesLedger::SalesLedger(Books &books, SaleForm &entryForm, std::function<void()> pickHolding, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio()), m_entryForm(entryForm), m_pickHolding(std::move(pickHolding))
{
    setObjectName(QStringLiteral("SatisIslem1"));
    setWindowTitle(tr("Satış İşlemleri"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(738, 528);

    // The table is opened here in the constructor, so it is open from the ledger's first showing.
    m_portfolio.SatisDB1().open();

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    m_addButton = addToolButton(bar, QStringLiteral("ToolButton1"), tr("      &Ekle     "));
    bar->addSeparator();
    m_inspectButton = addToolButton(bar, QStringLiteral("ToolButton3"), tr("İ&ncele"));
    bar->addSeparator();
    m_deleteButton = addToolButton(bar, QStringLiteral("ToolButton5"), tr("&Sil"));
    bar->addSeparator();
    m_closeButton = addToolButton(bar, QStringLiteral("ToolButton8"), tr("&Kapat"));

    m_grid = new DBGrid(m_portfolio.SatisSource1(),
                         {
                             {cols::satis.hisse_sahibi, tr("Hisse Sahibi"), 91},
                             {cols::satis.hisse_adi, tr("Hisse Adı"), 0},
                             {cols::satis.s_tar, tr("Satış Tarihi"), 59},
                             {cols::satis.s_deger_fiyat, tr("Lot Fiyatı"), 80},
                             {cols::satis.s_komadi, tr("Komisyon"), 100},
                             {cols::satis.s_lot_adet, tr("Lot Adet"), 59},
                             {cols::satis.s_komsuz_tutar, tr("Kom.suz Tutar"), 88},
                             {cols::satis.s_komlu_tutar, tr("Tutar"), 82},
                         },
                         this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->installEventFilter(this);

    m_statusBar = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {bar, m_grid, m_statusBar}, m_grid);

    connectCommand(m_addButton, &QToolButton::clicked, this, &SalesLedger::add);
    connectCommand(m_inspectButton, &QToolButton::clicked, this, &SalesLedger::inspect);
    connectCommand(m_deleteButton, &QToolButton::clicked, this, &SalesLedger::deleteCurrent);
    connectCommand(m_closeButton, &QToolButton::clicked, this, &SalesLedger::closeLedger);
    // A double click or Enter on a record does the same as İncele.
    connectCommand(m_grid, &DBGrid::doubleClickedRecord, this, &SalesLedger::inspect);
    connectCommand(m_grid, &DBGrid::enterPressed, this, &SalesLedger::inspect);
    // The size is set again once the bar, the grid and the status bar are stacked, fitted from the
    // same 738 by 528 design size.
    resize(fittedSize(this, QSize(738, 528)));
}

void SalesLedger::add()
{
    // With an empty callback, Ekle does nothing.
    if (m_pickHolding)
        m_pickHolding();
}

void SalesLedger::inspect()
{
    // exec blocks until the form closes. The form works on the current row, so the record the user
    // picked in the grid is the one shown.
    m_entryForm.exec();
}

// Deleting a sale gives nothing back: the balance, the purchase and the stock stay as they are.
void SalesLedger::deleteCurrent()
{
    if (!Messages::ask(Messages::warningTitle(), tr("İşlemi silmek istediğinize eminminisiniz?"), this))
        return;
    deleteSale(m_books);
}

void SalesLedger::closeLedger()
{
    close();
}

void SalesLedger::gridKeyDelete()
{
    TableCursor &satis = m_portfolio.SatisDB1();
    // On an empty table there is nothing to delete, so no question is asked.
    if (satis.isEmpty())
        return;
    if (Messages::ask(Messages::warningTitle(), tr("Kayıt silinsin mi?"), this))
        deleteSale(m_books);
}

bool SalesLedger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl+Delete is taken here. Returning true keeps the grid from acting on it as well,
        // and every other key goes on to the grid.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            runCommand(this, [this] { gridKeyDelete(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

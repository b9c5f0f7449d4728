/*
 * Builds the modal picker of unsold purchases: a toolbar with one choose button, above a read-only
 * grid on the portfolio's purchase source, above a status bar. Each show, and each activation of
 * the visible dialog, runs activated through runCommand, asking the portfolio to show only unsold
 * purchases. done runs closed, which unfilters the purchase cursor, and it closes the dialog only
 * when runCommand returns true. Choosing starts a sale row from the purchase under the cursor,
 * runs the sale entry form modally, then unfilters the cursor and accepts.
 */
#include "sales/holdingpicker.h"

#include "books/books.h"
#include "books/sale.h"
#include "dbcontrols/dbgrid.h"
#include "sales/saleform.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

HoldingPicker::HoldingPicker(Books &books, SaleForm &entryForm, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio()), m_entryForm(entryForm)
{
    setObjectName(QStringLiteral("HisseSec1"));
    setWindowTitle(tr("HisseSec1"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    m_chooseButton = newToolButton(bar, tr("&Seç"),
                                 {.name = QStringLiteral("SpeedButton1"), .icon = QIcon(QStringLiteral(":/pictures/satis.png")),
                                  .iconSize = QSize(16, 16), .style = Qt::ToolButtonTextBesideIcon});
    bar->addWidget(m_chooseButton);

    // Read-only: deleting a purchase here would bypass the balance correction of the purchase
    // ledger's own deletion.
    m_grid = new DBGrid(m_portfolio.AlisSource1(),
                         {
                             {cols::alis.hisse_sahibi, tr("Hisse Sahibi"), 97},
                             {cols::alis.hisse_adi, tr("Hisse Adı"), 83},
                             {cols::alis.a_lot_adet, tr("Lot Adeti"), 55},
                             {cols::alis.a_deger_fiyat, tr("Lot Fiyatı"), 77},
                         },
                         this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);

    m_statusBar = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {bar, m_grid, m_statusBar}, m_grid);
    // The dialog is fixed at the fitted size of its 349 by 407 layout.
    setFixedSize(fittedSize(this, QSize(349, 407)));

    // Each of the three triggers runs choose through connectCommand.
    connectCommand(m_chooseButton, &QToolButton::clicked, this, &HoldingPicker::choose);
    connectCommand(m_grid, &DBGrid::doubleClickedRecord, this, &HoldingPicker::choose);
    connectCommand(m_grid, &DBGrid::enterPressed, this, &HoldingPicker::choose);
}

// Shown modally it becomes active at once; the filter is in place before the grid is first painted.
void HoldingPicker::showEvent(QShowEvent *event)
{
    runCommand(this, [this] { activated(); });
    QDialog::showEvent(event);
}

void HoldingPicker::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only an activation of the visible picker reapplies the filter; deactivations, and events
    // while hidden, leave it alone.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        runCommand(this, [this] { activated(); });
}

void HoldingPicker::activated()
{
    m_portfolio.showUnsoldPurchasesOnly();
}

void HoldingPicker::done(int result)
{
    // When runCommand returns false, the base done is not called and the dialog does not close.
    if (runCommand(this, [this] { closed(); }))
        QDialog::done(result);
}

void HoldingPicker::closed()
{
    m_portfolio.AlisDB1().setFiltered(false);
}

void HoldingPicker::choose()
{
    // False means the filtered purchase cursor has no record; nothing was appended, and the picker
    // stays open after the notice.
    if (!startSaleFromPurchase(m_books, QDate::currentDate())) {
        Messages::notice(tr("Satılacak Hisse Yok."), this);
        return;
    }
    // The picker stays behind the entry form until that form has booked or dropped the sale.
    m_entryForm.exec();
    // The filter is off before accept, and accept's done runs closed again.
    m_portfolio.AlisDB1().setFiltered(false);
    accept();
}

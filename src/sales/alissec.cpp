/*
 * Builds and runs the modal picker of unsold purchases: a toolbar with one button, above a
 * read-only grid on the portfolio's purchase source, above a status bar. Each show, and each
 * activation of the visible dialog, filters the purchase cursor to rows whose a_satis is false.
 * Every close goes through done, which clears that filter. Choosing a row by button, double click
 * or Enter starts a sale row from the purchase under the cursor, runs the sale entry form modally,
 * then unfilters the cursor and accepts the picker. When there is nothing to sell, a notice is
 * shown and the picker stays open.
 */
#include "sales/alissec.h"

#include "books/books.h"
#include "books/sale.h"
#include "dbcontrols/dbgrid.h"
#include "sales/satisform.h"
#include "widgets/windowframe.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QEvent>
#include <QToolBar>
#include <QToolButton>

THisseSec1::THisseSec1(Books &books, TSatisForm1 &entryForm, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio()), m_entryForm(entryForm)
{
    setObjectName(QStringLiteral("HisseSec1"));
    setWindowTitle(tr("HisseSec1"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    SpeedButton1 = newToolButton(bar, tr("&Seç"),
                                 {.name = QStringLiteral("SpeedButton1"), .icon = QIcon(QStringLiteral(":/pictures/satis.png")),
                                  .iconSize = QSize(16, 16), .style = Qt::ToolButtonTextBesideIcon});
    bar->addWidget(SpeedButton1);

    // Read-only: deleting a purchase here would bypass the balance correction of the purchase
    // ledger's own deletion.
    DBGrid1 = new DBGrid(m_portfolio.AlisSource1(),
                         {
                             {cols::alis.hisse_sahibi, tr("Hisse Sahibi"), 97},
                             {cols::alis.hisse_adi, tr("Hisse Adı"), 83},
                             {cols::alis.a_lot_adet, tr("Lot Adeti"), 55},
                             {cols::alis.a_deger_fiyat, tr("Lot Fiyatı"), 77},
                         },
                         this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);

    StatusBar1 = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {bar, DBGrid1, StatusBar1}, DBGrid1);
    // The dialog is fixed at the fitted size of its 349 by 407 layout, so it cannot be resized.
    setFixedSize(fittedSize(this, QSize(349, 407)));

    // A click on Seç, a double click on a record and Enter in the grid all run the same choice.
    connect(SpeedButton1, &QToolButton::clicked, this, &THisseSec1::SpeedButton1Click);
    connect(DBGrid1, &DBGrid::doubleClickedRecord, this, &THisseSec1::SpeedButton1Click);
    connect(DBGrid1, &DBGrid::enterPressed, this, &THisseSec1::SpeedButton1Click);
}

// Shown modally it becomes active at once; the filter is in place before the grid is first painted.
void THisseSec1::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void THisseSec1::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only an activation of the visible picker reapplies the filter; deactivations, and events
    // while hidden, leave it as it is.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        FormActivate();
}

void THisseSec1::FormActivate()
{
    TableCursor &alis = m_portfolio.AlisDB1();
    alis.setFilter(QStringLiteral("[a_satis]=False"));
    alis.setFiltered(true);
}

void THisseSec1::done(int result)
{
    // FormClose runs before the base done hides the dialog, so the cursor is unfiltered however
    // the picker closes: accept, reject, Escape or the close button.
    FormClose();
    QDialog::done(result);
}

void THisseSec1::FormClose()
{
    m_portfolio.AlisDB1().setFiltered(false);
}

void THisseSec1::SpeedButton1Click()
{
    // False means the filtered purchase cursor has no record; nothing was appended, and the picker
    // stays open after the notice.
    if (!startSaleFromPurchase(m_books, QDate::currentDate())) {
        Messages::notice(tr("Satılacak Hisse Yok."), this);
        return;
    }
    // The picker stays behind the entry form until that form has booked or dropped the sale.
    m_entryForm.exec();
    // The filter is already off when accept reaches done, which turns it off again.
    m_portfolio.AlisDB1().setFiltered(false);
    accept();
}

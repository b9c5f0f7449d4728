/*
 * A modeless stock list over HisseDB1: Yeni Ekle, Sil and Tamam sit in a toolbar above an editable
 * grid on HisseSrc1 and a status bar with a size grip. The constructor opens HisseDB1, builds the
 * three as speed buttons that take no focus, and sends their clicks through connectCommand.
 * Deleting goes through the books, which check the current stock first. Adding and finishing act
 * on the cursor directly, and finishing hides the window rather than closing it, so the same
 * window can be shown again.
 */
#include "definitions/stockswindow.h"

#include "books/books.h"
#include "books/definitions.h"
#include "dbcontrols/dbgrid.h"
#include "store/columns.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton *speedButton(const QString &caption, QStyle::StandardPixmap picture, int width, QWidget *parent)
{
    // A speed button never takes the focus: a grid being typed into keeps it.
    return newToolButton(parent, caption,
                         {.icon = parent->style()->standardIcon(picture), .style = Qt::ToolButtonTextBesideIcon,
                          .autoRaise = true, .designSize = QSize(width, 22)});
}

} // namespace

StocksWindow::StocksWindow(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("Hisseler1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.HisseDB1().open();
    setWindowTitle(tr("Hisseler1"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);
    resize(446, 371);
    // The design size and position are set here; the size is replaced at the end by fittedSize
    // once the layout exists.
    move(282, 199);

    auto *bar = new QToolBar(this);
    bar->setMinimumHeight(29);
    m_addButton = speedButton(tr("&Yeni Ekle"), QStyle::SP_FileDialogNewFolder, 81, this);
    m_addButton->setObjectName(QStringLiteral("SpeedButton1"));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    m_addButton->setFont(bold);
    fitButton(m_addButton, QSize(81, 22));
    m_deleteButton = speedButton(tr("&Sil"), QStyle::SP_TrashIcon, 56, this);
    m_deleteButton->setObjectName(QStringLiteral("SpeedButton3"));
    m_okButton = speedButton(tr("&Tamam"), QStyle::SP_DialogOkButton, 72, this);
    m_okButton->setObjectName(QStringLiteral("SpeedButton2"));
    bar->addWidget(m_addButton);
    // Fixed-width blank widgets space out the buttons: 8 pixels after Yeni Ekle and 200 before
    // Tamam.
    auto *gap1 = new QWidget(bar);
    gap1->setFixedWidth(8);
    bar->addWidget(gap1);
    bar->addWidget(m_deleteButton);
    auto *gap2 = new QWidget(bar);
    gap2->setFixedWidth(200);
    bar->addWidget(gap2);
    bar->addWidget(m_okButton);

    m_grid = new DBGrid(m_portfolio.HisseSrc1(),
                         {{cols::hisse.hisse, tr("Hisse Adı"), 63},
                          {cols::hisse.hisse_aciklama, tr("Açıklama"), 156},
                          {cols::hisse.lot_adet, tr("Lot"), 0},
                          {cols::hisse.alis_fiyat, tr("A. Fiyat"), 0},
                          {cols::hisse.satis_fiyat, tr("S. Fiyat"), 61}},
                         this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setReadOnly(false);
    m_grid->setRowSelect(false);

    // Only the grid is given stretch, so the toolbar and the status bar keep their height when the
    // window is resized.
    stackEdgeToEdge(this, {bar, m_grid, newStatusBar(this, QString(), true)}, m_grid);

    connectCommand(m_addButton, &QToolButton::clicked, this, &StocksWindow::add);
    connectCommand(m_deleteButton, &QToolButton::clicked, this, &StocksWindow::deleteCurrent);
    connectCommand(m_okButton, &QToolButton::clicked, this, &StocksWindow::finish);
    resize(fittedSize(this, QSize(446, 371)));
}

void StocksWindow::add()
{
    TableCursor &hisse = m_portfolio.HisseDB1();
    // The new row is appended after the cursor has been moved to its last row; the grid is not
    // given the focus afterwards.
    hisse.last();
    hisse.append();
}

// A stock of which unsold purchases are held is refused before the question: its lots could no
// longer be sold.
void StocksWindow::deleteCurrent()
{
    // The check returns nothing, so a refusal ends the method here: the question is never asked
    // and deleteCurrentStock never runs.
    checkCurrentStockCanBeDeleted(m_books);
    if (!Messages::ask(Messages::warningTitle(), tr("Hisse Silinecek Eminmisiniz?"), this))
        return;
    // Deletion goes through the books, not through HisseDB1.remove, and happens only once the user
    // has agreed.
    deleteCurrentStock(m_books);
}

void StocksWindow::finish()
{
    TableCursor &hisse = m_portfolio.HisseDB1();
    // edit comes before post so that post runs on a cursor put into editing even when nothing was
    // typed.
    hisse.edit();
    hisse.post();
    // hide rather than close: the modeless window and its open cursor are kept for the next time
    // it is shown.
    hide();
}

/*
 * A modeless stock list over HisseDB1. The constructor opens that cursor and builds a toolbar of
 * three speed buttons with fixed gaps, set above an editable grid on HisseSrc1 and a status bar
 * that has a size grip. Each click handler works directly on HisseDB1's current row. Tamam posts
 * the row and hides the window, which keeps it alive so it can be shown again on the same cursor.
 */
#include "definitions/hisseform.h"

#include "books/books.h"
#include "dbcontrols/dbgrid.h"
#include "books/books.h"
#include "store/columns.h"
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

THisseler1::THisseler1(Books &books, QWidget *parent)
    : QDialog(parent), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("Hisseler1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.HisseDB1().open();
    setWindowTitle(tr("Hisseler1"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);
    // The design size and position are set here; once the layout exists, the size is replaced at
    // the end with the result of fittedSize.
    resize(446, 371);
    move(282, 199);

    auto *bar = new QToolBar(this);
    bar->setMinimumHeight(29);
    SpeedButton1 = speedButton(tr("&Yeni Ekle"), QStyle::SP_FileDialogNewFolder, 81, this);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    fitButton(SpeedButton1, QSize(81, 22));
    SpeedButton3 = speedButton(tr("&Sil"), QStyle::SP_TrashIcon, 56, this);
    SpeedButton2 = speedButton(tr("&Tamam"), QStyle::SP_DialogOkButton, 72, this);
    bar->addWidget(SpeedButton1);
    // Fixed-width blank widgets space out the buttons: 8 pixels between Yeni Ekle and Sil, and 200
    // before Tamam.
    auto *gap1 = new QWidget(bar);
    gap1->setFixedWidth(8);
    bar->addWidget(gap1);
    bar->addWidget(SpeedButton3);
    auto *gap2 = new QWidget(bar);
    gap2->setFixedWidth(200);
    bar->addWidget(gap2);
    bar->addWidget(SpeedButton2);

    DBGrid1 = new DBGrid(m_portfolio.HisseSrc1(),
                         {{cols::hisse.hisse, tr("Hisse Adı"), 63},
                          {cols::hisse.hisse_aciklama, tr("Açıklama"), 156},
                          {cols::hisse.lot_adet, tr("Lot"), 0},
                          {cols::hisse.alis_fiyat, tr("A. Fiyat"), 0},
                          {cols::hisse.satis_fiyat, tr("S. Fiyat"), 61}},
                         this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(false);
    DBGrid1->setRowSelect(false);

    // Only the grid gets stretch, so the toolbar and the status bar keep their own heights when
    // the window is resized.
    stackEdgeToEdge(this, {bar, DBGrid1, newStatusBar(this, QString(), true)}, DBGrid1);

    connect(SpeedButton1, &QToolButton::clicked, this, &THisseler1::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &THisseler1::SpeedButton3Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &THisseler1::SpeedButton2Click);
    resize(fittedSize(this, QSize(446, 371)));
}

void THisseler1::SpeedButton1Click()
{
    TableCursor &hisse = m_portfolio.HisseDB1();
    // The new row is appended after the cursor has been moved to its last row.
    hisse.last();
    hisse.append();
}

void THisseler1::SpeedButton3Click()
{
    // If the user declines, the row is left untouched; remove acts on HisseDB1's current row.
    if (!Messages::ask(Messages::warningTitle(), tr("Hisse Silinecek Eminmisiniz?"), this))
        return;
    m_portfolio.HisseDB1().remove();
}

void THisseler1::SpeedButton2Click()
{
    TableCursor &hisse = m_portfolio.HisseDB1();
    // edit comes before post, so post runs on a cursor that has been put into editing even when
    // nothing was typed.
    hisse.edit();
    hisse.post();
    // hide rather than accept or close: the modeless window stays alive, with its cursor open, for
    // the next time it is shown.
    hide();
}

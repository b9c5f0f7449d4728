/*
 * Shows the purchases not marked sold in a read-only grid over AlisDB1, with buttons to append,
 * inspect, delete and close, and a status bar holding the two totals. The constructor opens the
 * cursor and builds the toolbar, the grid and the status panels. The first show sizes and centres
 * the window, then FormActivate re-filters the cursor and writes the totals into panels 4 and 5.
 * Append and inspect both open the shared entry form on the cursor's current row and refresh the
 * totals once it closes; delete refreshes them too.
 */
#include "purchases/alisislem.h"

#include "books/books.h"
#include "books/purchase.h"
#include "dbcontrols/dbgrid.h"
#include "widgets/windowframe.h"
#include "purchases/alisform.h"

#include "store/columns.h"
#include "values/numberformat.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

// Builds one status-bar label and appends it to row's layout, which must already exist; bevel
// picks a sunken panel frame or none, and row owns the label.
QLabel *statusPanel(const QString &text, int width, bool bevel, Qt::Alignment alignment, QWidget *row)
{
    auto *panel = new QLabel(text, row);
    // The panel's width, or more while its text needs more.
    panel->setMinimumWidth(width);
    // The Minimum policy lets the layout widen the label beyond its minimum width but never shrink
    // it below that width.
    panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
    panel->setFrameShadow(QFrame::Sunken);
    row->layout()->addWidget(panel);
    return panel;
}

} // namespace

TAlisIslem1::TAlisIslem1(Books &books, TAlisForm1 &entryForm, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio()), m_entryForm(entryForm)
{
    setObjectName(QStringLiteral("AlisIslem1"));
    setWindowTitle(tr("Alış İşlemleri"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Starting size only; the end of the constructor replaces it with what fittedSize gives for
    // the same design size.
    resize(737, 527);

    // The cursor is opened before the grid is bound to its source, so the grid has rows to show
    // from the start.
    m_portfolio.AlisDB1().open();

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    auto button = [&](const char *name, const QString &caption) {
        return newToolButton(ToolBar1, caption,
                             {.name = QLatin1StringView(name), .style = Qt::ToolButtonTextOnly, .font = bold,
                              .designSize = QSize(75, 21)});
    };
    ToolButton1 = button("ToolButton1", tr("&Ekle"));
    ToolButton3 = button("ToolButton3", tr("      İ&ncele     "));
    ToolButton8 = button("ToolButton8", tr("&Sil"));
    ToolButton7 = button("ToolButton7", tr("&Kapat"));
    ToolBar1->addWidget(ToolButton1);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(ToolButton3);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(ToolButton8);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(ToolButton7);

    // Each entry gives the column, its caption and its design width in pixels; the last two are
    // the calculated amount columns.
    DBGrid1 = new DBGrid(m_portfolio.AlisSource1(),
                         {{cols::alis.hisse_sahibi, tr("Hisse Sahibi"), 87},
                          {cols::alis.hisse_adi, tr("Hisse Adı"), 77},
                          {cols::alis.a_tar, tr("Alış Tarihi"), 60},
                          {cols::alis.a_deger_fiyat, tr("Lot Fiyatı"), 81},
                          {cols::alis.a_komaciklama, tr("Komisyon"), 93},
                          {cols::alis.a_lot_adet, tr("Lot Adeti"), 60},
                          {cols::alis.a_komsuz_tutar, tr("Kom.suz Tutar"), 92},
                          {cols::alis.a_komlu_tutar, tr("Tutar"), 94}},
                         this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid only selects whole rows; a row is changed through the entry form.
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setIndicator(true);

    StatusBar1 = newStatusBar(this, QStringLiteral("StatusBar1"));
    // The panels sit edge to edge at their own widths, as one row inside the bar.
    auto *panels = new QWidget(StatusBar1);
    auto *panelRow = new QHBoxLayout(panels);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(0);
    const Qt::Alignment right = Qt::AlignRight;
    // Panels 1 and 2 start at "0" and panels 4 and 5 at "00" until FormActivate writes the totals;
    // the last panel has no text.
    StatusPanels = {statusPanel(tr("Kayıt:"), 50, false, right, panels),
                    statusPanel(QStringLiteral("0"), 50, true, right, panels),
                    statusPanel(QStringLiteral("0"), 50, true, Qt::AlignLeft, panels),
                    statusPanel(tr("Toplam:"), 320, false, right, panels),
                    statusPanel(QStringLiteral("00"), 100, true, right, panels),
                    statusPanel(QStringLiteral("00"), 100, true, right, panels),
                    statusPanel(QString(), 50, false, Qt::AlignLeft, panels)};
    // The stretch takes the width left over, keeping the panels packed at the left.
    panelRow->addStretch(1);
    StatusBar1->addWidget(panels, 1);

    // DBGrid1 is the widget that takes the spare height.
    stackEdgeToEdge(this, {ToolBar1, DBGrid1, StatusBar1}, DBGrid1);

    connect(ToolButton1, &QToolButton::clicked, this, &TAlisIslem1::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TAlisIslem1::ToolButton3Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TAlisIslem1::ToolButton8Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TAlisIslem1::ToolButton7Click);
    // Double-click and Enter on a row open the form just as the inspect button does.
    connect(DBGrid1, &DBGrid::doubleClickedRecord, this, &TAlisIslem1::ToolButton3Click);
    connect(DBGrid1, &DBGrid::enterPressed, this, &TAlisIslem1::ToolButton3Click);
    resize(fittedSize(this, QSize(737, 527)));
}

void TAlisIslem1::showEvent(QShowEvent *event)
{
    // m_placed limits sizing and centring to the first show, so a later show keeps the position
    // the user chose.
    if (!m_placed) {
        m_placed = true;
        growToContents(this);
        // Without a primary screen the window stays where Qt placed it.
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
    // Coming up is the first activation.
    FormActivate();
}

void TAlisIslem1::FormActivate()
{
    // Re-filters to unsold purchases and sums both amount columns over them; panel 4 gets the
    // total without commission and panel 5 the total with it.
    const Amounts totals = renewPurchaseFilterAndTotals(m_books);
    const NumberSeparators seps = NumberSeparators::fromLocale(QLocale());
    StatusPanels[4]->setText(formatMoney(totals.withoutCommission, Patterns::Amount, seps));
    StatusPanels[5]->setText(formatMoney(totals.withCommission, Patterns::Amount, seps));
}

void TAlisIslem1::showEntryForm()
{
    m_entryForm.execOver(this);
    // Closing the modal form makes this window active again.
    FormActivate();
}

void TAlisIslem1::ToolButton1Click()
{
    // A row dated today is appended on the shared cursor before the form opens, so the form shows
    // it as the row to fill.
    appendPurchase(m_books, QDate::currentDate());
    showEntryForm();
}

void TAlisIslem1::ToolButton3Click()
{
    // The form shows whichever row the grid has current.
    showEntryForm();
}

void TAlisIslem1::ToolButton8Click()
{
    // Only a confirmed answer deletes; any other answer leaves the row and the balance untouched.
    if (!Messages::ask(Messages::warningTitle(), tr("Kayıt Silinecek Eminmisiniz?"), this))
        return;
    deletePurchase(m_books);
    // The totals must not go on counting the deleted purchase; the following row stays current.
    TableCursor &alis = m_portfolio.AlisDB1();
    // The record number is read after the delete and before FormActivate walks the cursor to its
    // end, so it can be restored; a number that is not positive leaves the cursor where the walk
    // ended.
    const int row = alis.recNo();
    FormActivate();
    if (row > 0)
        alis.moveTo(row);
}

void TAlisIslem1::ToolButton7Click()
{
    close();
}

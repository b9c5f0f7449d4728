/*
 * Shows the purchases not marked sold in a read-only grid over AlisDB1, with buttons to append,
 * inspect, delete and close, and two totals in the status bar. The constructor opens the cursor,
 * builds toolbar, grid and FigureLabel panels, and connects every button and grid signal through
 * connectCommand. The first show sizes and centres the window; each show runs activated, which
 * re-filters the cursor and writes the totals into panels 4 and 5. Append and inspect share the
 * entry form, opened on the cursor's current row, and refresh the totals once it closes; a
 * confirmed delete refreshes them too.
 */
#include "purchases/purchaseledger.h"

#include "books/books.h"
#include "books/purchase.h"
#include "dbcontrols/dbgrid.h"
#include "widgets/commands.h"
#include "widgets/wholefigures.h"
#include "widgets/windowframe.h"
#include "purchases/purchaseform.h"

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

// Creates one FigureLabel at the given design width and adds it to row's layout, which must
// already exist; bevel picks a sunken panel frame or none.
QLabel *statusPanel(const QString &text, int width, bool bevel, Qt::Alignment alignment, QWidget *row)
{
    // The panel's width, or more while its text needs more: a larger total widens the window.
    auto *panel = new FigureLabel(text, width, row);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameShape(bevel ? QFrame::Panel : QFrame::NoFrame);
    panel->setFrameShadow(QFrame::Sunken);
    row->layout()->addWidget(panel);
    return panel;
}

} // namespace

PurchaseLedger::PurchaseLedger(Books &books, PurchaseForm &entryForm, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio()), m_entryForm(entryForm)
{
    setObjectName(QStringLiteral("AlisIslem1"));
    setWindowTitle(tr("Alış İşlemleri"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Starting size only; the end of the constructor replaces it with what fittedSize gives.
    resize(737, 527);

    // Opened before the grid binds to its source, so the grid has rows from the start.
    m_portfolio.AlisDB1().open();

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    auto button = [&](const char *name, const QString &caption) {
        return newToolButton(m_toolBar, caption,
                             {.name = QLatin1StringView(name), .style = Qt::ToolButtonTextOnly, .font = bold,
                              .designSize = QSize(75, 21)});
    };
    m_addButton = button("ToolButton1", tr("&Ekle"));
    m_inspectButton = button("ToolButton3", tr("      İ&ncele     "));
    m_deleteButton = button("ToolButton8", tr("&Sil"));
    m_closeButton = button("ToolButton7", tr("&Kapat"));
    m_toolBar->addWidget(m_addButton);
    m_toolBar->addSeparator();
    m_toolBar->addWidget(m_inspectButton);
    m_toolBar->addSeparator();
    m_toolBar->addWidget(m_deleteButton);
    m_toolBar->addSeparator();
    m_toolBar->addWidget(m_closeButton);

    // Each entry gives the column, its caption and its design width in pixels; the last two
    // columns are calculated amounts.
    m_grid = new DBGrid(m_portfolio.AlisSource1(),
                         {{cols::alis.hisse_sahibi, tr("Hisse Sahibi"), 87},
                          {cols::alis.hisse_adi, tr("Hisse Adı"), 77},
                          {cols::alis.a_tar, tr("Alış Tarihi"), 60},
                          {cols::alis.a_deger_fiyat, tr("Lot Fiyatı"), 81},
                          {cols::alis.a_komaciklama, tr("Komisyon"), 93},
                          {cols::alis.a_lot_adet, tr("Lot Adeti"), 60},
                          {cols::alis.a_komsuz_tutar, tr("Kom.suz Tutar"), 92},
                          {cols::alis.a_komlu_tutar, tr("Tutar"), 94}},
                         this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid only selects whole rows; a row is changed only through the entry form.
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    m_grid->setIndicator(true);

    m_statusBar = newStatusBar(this, QStringLiteral("StatusBar1"));
    // The panels sit edge to edge at their own widths, as one row inside the bar.
    auto *panels = new QWidget(m_statusBar);
    auto *panelRow = new QHBoxLayout(panels);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(0);
    const Qt::Alignment right = Qt::AlignRight;
    // Panels 1 and 2 start at "0" and panels 4 and 5 at "00" until activated writes the totals;
    // the last panel stays empty.
    m_statusPanels = {statusPanel(tr("Kayıt:"), 50, false, right, panels),
                    statusPanel(QStringLiteral("0"), 50, true, right, panels),
                    statusPanel(QStringLiteral("0"), 50, true, Qt::AlignLeft, panels),
                    statusPanel(tr("Toplam:"), 320, false, right, panels),
                    statusPanel(QStringLiteral("00"), 100, true, right, panels),
                    statusPanel(QStringLiteral("00"), 100, true, right, panels),
                    statusPanel(QString(), 50, false, Qt::AlignLeft, panels)};
    // The stretch takes the leftover width, keeping the panels packed at the left.
    panelRow->addStretch(1);
    m_statusBar->addWidget(panels, 1);

    // The grid takes the spare height between the toolbar and the status bar.
    stackEdgeToEdge(this, {m_toolBar, m_grid, m_statusBar}, m_grid);

    connectCommand(m_addButton, &QToolButton::clicked, this, &PurchaseLedger::add);
    connectCommand(m_inspectButton, &QToolButton::clicked, this, &PurchaseLedger::inspect);
    connectCommand(m_deleteButton, &QToolButton::clicked, this, &PurchaseLedger::deleteCurrent);
    connectCommand(m_closeButton, &QToolButton::clicked, this, &PurchaseLedger::closeLedger);
    // Double-click and Enter on a row open the same inspection as the button.
    connectCommand(m_grid, &DBGrid::doubleClickedRecord, this, &PurchaseLedger::inspect);
    connectCommand(m_grid, &DBGrid::enterPressed, this, &PurchaseLedger::inspect);
    resize(fittedSize(this, QSize(737, 527)));
}

void PurchaseLedger::showEvent(QShowEvent *event)
{
    // m_placed limits sizing and centring to the first show, so later shows keep the position the
    // user chose.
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
    runCommand(this, [this] { activated(); });
}

void PurchaseLedger::activated()
{
    // Re-filters to unsold purchases and sums both amount columns; panel 4 gets the total without
    // commission, panel 5 the total with it.
    const Amounts totals = renewPurchaseFilterAndTotals(m_books);
    const NumberSeparators seps = NumberSeparators::fromLocale(QLocale());
    m_statusPanels[4]->setText(formatMoney(totals.withoutCommission, Patterns::Amount, seps));
    m_statusPanels[5]->setText(formatMoney(totals.withCommission, Patterns::Amount, seps));
}

void PurchaseLedger::showEntryForm()
{
    // Blocks until the entry form closes, whether it saved or cancelled.
    m_entryForm.execOver(this);
    // Closing the modal form makes this window active again.
    activated();
}

void PurchaseLedger::add()
{
    // A row dated today is appended on the shared cursor first, so the form opens on it as the row
    // to fill.
    appendPurchase(m_books, QDate::currentDate());
    showEntryForm();
}

void PurchaseLedger::inspect()
{
    // The form opens on whichever row the grid has current.
    showEntryForm();
}

void PurchaseLedger::deleteCurrent()
{
    // Only a confirmed answer deletes; any other answer leaves the row and the balance unchanged.
    if (!Messages::ask(Messages::warningTitle(), tr("Kayıt Silinecek Eminmisiniz?"), this))
        return;
    deletePurchase(m_books);
    // The totals must not go on counting the deleted purchase; the following row stays current.
    TableCursor &alis = m_portfolio.AlisDB1();
    // Read after the delete and before activated walks the cursor to its end, so the position can
    // be restored; a number that is not positive leaves the cursor where the walk ended.
    const int row = alis.recNo();
    activated();
    if (row > 0)
        alis.moveTo(row);
}

void PurchaseLedger::closeLedger()
{
    close();
}

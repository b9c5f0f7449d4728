/*
 * Shows every sale in a grid bound to SatisSource1. SatisDB1 is opened in the constructor, and the
 * grid and the entry form share its current row. ToolButton1 calls the holding-picker callback.
 * ToolButton3, a double click or Enter in the grid each run the entry form modally on that row.
 * ToolButton5, and Ctrl+Delete in the grid, each ask a question and then remove the current row
 * from SatisDB1 directly. All handlers are plain connections.
 */
#include "sales/satisislem.h"

#include "books/books.h"
#include "dbcontrols/dbgrid.h"
#include "sales/alissec.h"
#include "sales/satisform.h"
#include "widgets/windowframe.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Each button is added at the end of the bar, so the constructor's call order is the order on the
// bar.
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

TSatisIslem1::TSatisIslem1(Books &books, TSatisForm1 &entryForm, std::function<void()> pickHolding, QWidget *parent)
    : QDialog(parent), m_portfolio(books.portfolio()), m_entryForm(entryForm), m_pickHolding(std::move(pickHolding))
{
    setObjectName(QStringLiteral("SatisIslem1"));
    setWindowTitle(tr("Satış İşlemleri"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(738, 528);

    // Opened in the constructor, so the table is open from the first showing.
    m_portfolio.SatisDB1().open();

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    ToolButton1 = addToolButton(bar, QStringLiteral("ToolButton1"), tr("      &Ekle     "));
    bar->addSeparator();
    ToolButton3 = addToolButton(bar, QStringLiteral("ToolButton3"), tr("İ&ncele"));
    bar->addSeparator();
    ToolButton5 = addToolButton(bar, QStringLiteral("ToolButton5"), tr("&Sil"));
    bar->addSeparator();
    ToolButton8 = addToolButton(bar, QStringLiteral("ToolButton8"), tr("&Kapat"));

    DBGrid1 = new DBGrid(m_portfolio.SatisSource1(),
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
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);

    StatusBar1 = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {bar, DBGrid1, StatusBar1}, DBGrid1);

    connect(ToolButton1, &QToolButton::clicked, this, &TSatisIslem1::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TSatisIslem1::ToolButton3Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TSatisIslem1::ToolButton5Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TSatisIslem1::ToolButton8Click);
    // A double click or Enter on a record does the same as ToolButton3.
    connect(DBGrid1, &DBGrid::doubleClickedRecord, this, &TSatisIslem1::ToolButton3Click);
    connect(DBGrid1, &DBGrid::enterPressed, this, &TSatisIslem1::ToolButton3Click);
    // The size is set again after the stacking, fitted from the same 738 by 528 design size.
    resize(fittedSize(this, QSize(738, 528)));
}

void TSatisIslem1::ToolButton1Click()
{
    // With an empty callback, ToolButton1 does nothing.
    if (m_pickHolding)
        m_pickHolding();
}

void TSatisIslem1::ToolButton3Click()
{
    // exec blocks until the form closes; the form works on the grid's current row.
    m_entryForm.exec();
}

// Deleting a sale gives nothing back: the balance, the purchase and the stock stay as they are.
void TSatisIslem1::ToolButton5Click()
{
    if (!Messages::ask(Messages::warningTitle(), tr("İşlemi silmek istediğinize eminminisiniz?"), this))
        return;
    // Removes whichever row is current in SatisDB1, which is the one the grid shows as selected.
    m_portfolio.SatisDB1().remove();
}

void TSatisIslem1::ToolButton8Click()
{
    close();
}

void TSatisIslem1::DBGrid1KeyDelete()
{
    TableCursor &satis = m_portfolio.SatisDB1();
    // With no rows there is nothing to remove, so no question is asked.
    if (satis.isEmpty())
        return;
    if (Messages::ask(Messages::warningTitle(), tr("Kayıt silinsin mi?"), this))
        satis.remove();
}

bool TSatisIslem1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Ctrl+Delete is handled here. Returning true keeps the grid from also acting on it,
        // and every other key passes on to the grid.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            DBGrid1KeyDelete();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

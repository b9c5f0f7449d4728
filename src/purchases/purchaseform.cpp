#include "purchases/purchaseform.h"

#include "books/books.h"
#include "books/ledger.h"
#include "dbcontrols/dbcheckbox.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dblookupcombobox.h"
#include "dbcontrols/dbtext.h"
#include "store/columns.h"
#include "widgets/commands.h"
#include "widgets/enterastab.h"
#include "widgets/wholefigures.h"
#include "widgets/windowframe.h"
#include "values/numberformat.h"
#include "store/portfolio.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

PurchaseForm::PurchaseForm(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("AlisForm1"));
    setWindowTitle(tr("Hisse Alış İşlemi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(416, 371);

    m_pages = new QTabWidget(this);

    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_purchasePage = new QWidget;
    m_purchasePage->setObjectName(QStringLiteral("TabSheet1"));
    m_pages->addTab(m_purchasePage, tr("Hisse Alış "));

    DataSource &alis = m_portfolio.AlisSource1();
    auto edit = [&](const char *name, const Column &field) {
        auto *e = new DBEdit(alis, field, m_purchasePage);
        e->setObjectName(QLatin1StringView(name));
        return e;
    };
    m_ownerEdit = edit("DBEdit1", cols::alis.hisse_sahibi);
    m_stockBox = new DBLookupComboBox(alis, cols::alis.hisse_adi, m_portfolio.HisseSrc1(),
                                             cols::hisse.hisse, m_purchasePage);
    m_stockBox->setObjectName(QStringLiteral("DBLookupComboBox1"));
    m_dateEdit = edit("DBEdit2", cols::alis.a_tar);
    m_priceEdit = edit("DBEdit3", cols::alis.a_deger_fiyat);
    m_commissionBox = new DBLookupComboBox(alis, cols::alis.a_komaciklama, m_portfolio.KomSource1(),
                                             cols::kom.adi, m_purchasePage);
    m_commissionBox->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_lotsEdit = edit("DBEdit5", cols::alis.a_lot_adet);
    m_amountEdit = edit("DBEdit6", cols::alis.a_komsuz_tutar);
    m_amountWithCommissionEdit = edit("DBEdit7", cols::alis.a_komlu_tutar);
    for (DBEdit *amount : {m_amountEdit, m_amountWithCommissionEdit})
        setReadOnlyLook(amount);
    m_soldBox = new DBCheckBox(alis, cols::alis.a_satis, tr("Satıldı:"), m_purchasePage);
    m_soldBox->setObjectName(QStringLiteral("DBCheckBox1"));
    // The caption stands left of the box.
    m_soldBox->setLayoutDirection(Qt::RightToLeft);

    m_accountText = new DBText(m_portfolio.TanimSource1(), cols::tanim.hesap_durumu, m_purchasePage);
    m_accountText->setObjectName(QStringLiteral("DBText1"));
    m_accountText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountText->setToolTip(tr("Hesap Durumu"));
    m_affordableLotsLabel = new FigureLabel(QStringLiteral("0"), 0, m_purchasePage);
    m_affordableLotsLabel->setObjectName(QStringLiteral("Label9"));
    m_affordableLotsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_balanceLabel = new FigureLabel(tr("0 TL"), 0, m_purchasePage);
    m_balanceLabel->setObjectName(QStringLiteral("Label13"));
    m_balanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout(m_purchasePage);
    auto row = [&](int r, const QString &caption, QWidget *control) { addLabelledRow(grid, r, caption, control); };
    row(0, tr("Hisse Sahibi:"), m_ownerEdit);
    row(1, tr("Hisse Adı:"), m_stockBox);
    row(2, tr("Alış Tarihi:"), m_dateEdit);
    row(3, tr("Alış Lot Fiyatı:"), m_priceEdit);
    row(4, tr("Alış Komisyon:"), m_commissionBox);
    row(5, tr("Alınan Lot Adeti:"), m_lotsEdit);
    auto *line = new QFrame(m_purchasePage);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 6, 0, 1, 4);
    row(7, tr("Komisyonsuz Tutar:"), m_amountEdit);
    row(8, tr("Komisyonlu Tutar:"), m_amountWithCommissionEdit);
    grid->addWidget(m_soldBox, 9, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Hesap:"), m_purchasePage), 1, 2, Qt::AlignRight);
    grid->addWidget(m_accountText, 1, 3);
    grid->addWidget(new QLabel(tr("Lot:"), m_purchasePage), 2, 2, Qt::AlignRight);
    grid->addWidget(m_affordableLotsLabel, 2, 3);
    grid->addWidget(new QLabel(tr("Bakiye:"), m_purchasePage), 3, 2, Qt::AlignRight);
    grid->addWidget(m_balanceLabel, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    // The balance panel has room for a balance in the hundreds of millions, and grows with a
    // longer figure rather than cutting it.
    const int figureWidth = fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 YTL")) + 4;
    for (FigureLabel *figure : {static_cast<FigureLabel *>(m_accountText), m_affordableLotsLabel, m_balanceLabel})
        figure->setDesignWidth(figureWidth);

    setTabOrder(m_ownerEdit, m_stockBox);
    setTabOrder(m_stockBox, m_dateEdit);
    setTabOrder(m_dateEdit, m_priceEdit);
    setTabOrder(m_priceEdit, m_commissionBox);
    setTabOrder(m_commissionBox, m_lotsEdit);
    setTabOrder(m_lotsEdit, m_amountEdit);
    setTabOrder(m_amountEdit, m_amountWithCommissionEdit);
    setTabOrder(m_amountWithCommissionEdit, m_soldBox);

    auto *buttonBar = new QFrame(this);
    buttonBar->setObjectName(QStringLiteral("ButtonBar"));
    buttonBar->setAutoFillBackground(true);
    QPalette barColour = buttonBar->palette();
    barColour.setColor(QPalette::Window, QColor(66, 125, 170));
    buttonBar->setPalette(barColour);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    auto speedButton = [&](const char *name, const QString &caption) {
        // A speed button never takes the focus, so the focused control's text is still there to save.
        return newToolButton(buttonBar, caption,
                             {.name = QLatin1StringView(name), .font = bold, .designSize = QSize(75, 0)});
    };
    m_saveButton = speedButton("SpeedButton1", tr("&Kaydet"));
    m_cancelButton = speedButton("SpeedButton2", tr("&Vazgeç"));
    auto *buttons = new QHBoxLayout(buttonBar);
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    stackEdgeToEdge(this, {m_pages, buttonBar, newStatusBar(this)}, m_pages);

    m_enterWalk = {m_ownerEdit, m_stockBox, m_dateEdit, m_priceEdit, m_commissionBox, m_lotsEdit, m_amountEdit};
    for (QWidget *control : m_enterWalk)
        control->installEventFilter(this);
    m_commissionPopup = m_commissionBox->view()->parentWidget();
    m_commissionPopup->installEventFilter(this);

    connectCommand(m_saveButton, &QToolButton::clicked, this, &PurchaseForm::save);
    connectCommand(m_cancelButton, &QToolButton::clicked, this, &PurchaseForm::cancel);
    connectCommand(m_priceEdit, &DBEdit::keyDown, this, [this](int &, Qt::KeyboardModifiers) { priceKeyDown(); });
    resize(fittedSize(this, QSize(416, 371)));
}

int PurchaseForm::execOver(QWidget *opener)
{
    if (opener) {
        QRect frame = frameGeometry();
        frame.moveCenter(opener->frameGeometry().center());
        move(frame.topLeft());
    }
    return exec();
}

void PurchaseForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runCommand(this, [this] { prepareForShow(); });
}

void PurchaseForm::prepareForShow()
{
    m_atShow = capturePurchaseAtShow(m_books);
    // The figures of the purchase shown, not those the form showed last: the lots the balance
    // buys at its price (none without a price) and the balance after it.
    m_affordableLotsLabel->clear();
    renewBalanceLabels(Patterns::BalanceTL);
    m_ownerEdit->setFocus(Qt::OtherFocusReason);
}

void PurchaseForm::done(int result)
{
    // A row that cannot be given up keeps the form open, with the reason in the error box.
    if (runCommand(this, [this] { dropUnsaved(); }))
        QDialog::done(result);
}

void PurchaseForm::dropUnsaved()
{
    // After a save there is nothing left to cancel.
    m_portfolio.AlisDB1().cancel();
}

void PurchaseForm::save()
{
    // Writes what the controls hold, checks it, and books purchase, stock and balance together;
    // on any error nothing is written and the form stays open with what was typed.
    savePurchase(m_books, m_atShow);
    accept();
}

void PurchaseForm::cancel()
{
    close();
}

void PurchaseForm::commissionChosen()
{
    // A key coming up after the form has closed belongs to no purchase.
    if (isVisible())
        copyPurchaseCommissionRate(m_books);
}

void PurchaseForm::commissionKeyUp()
{
    commissionChosen();
}

void PurchaseForm::renewBalanceLabels(QStringView pattern)
{
    const Money price = m_portfolio.AlisDB1().field(cols::alis.a_deger_fiyat).asMoney();
    if (const std::optional<qint64> lots = lotsBalanceBuys(balance(m_books), price))
        m_affordableLotsLabel->setText(formatLots(*lots));
    m_balanceLabel->setText(formatMoney(balanceAfterPurchase(m_books), pattern, NumberSeparators::fromLocale(QLocale())));
}

void PurchaseForm::enterPressed(QWidget *control)
{
    // Leaving the control writes its text into its column, so the labels see the new amounts. The
    // worked-out amounts are passed over: nothing can be typed there.
    focusNextTypeable(control);
    renewBalanceLabels(Patterns::BalanceTL);
}

void PurchaseForm::priceKeyDown()
{
    // Runs before the key changes the text: a price being typed counts once it is in its column.
    renewBalanceLabels(Patterns::BalanceYTL);
}

bool PurchaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_commissionPopup) {
        // The list has closed; the choice it closed on is written just after, so the rate follows
        // that.
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] {
                // A list closed by the form closing has nothing to copy into a cancelled row.
                if (isVisible())
                    runCommand(this, [this] { commissionChosen(); });
            });
        return false;
    }
    if (event->type() == QEvent::KeyRelease && watched == m_commissionBox) {
        runCommand(this, [this] { commissionKeyUp(); });
        return false;
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        auto *control = static_cast<QWidget *>(watched);
        if (!m_enterWalk.contains(control))
            return false;
        runCommand(this, [&] {
            // A key going down in the price field comes before the key's own handling.
            if (control == m_priceEdit)
                priceKeyDown();
            enterPressed(control);
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

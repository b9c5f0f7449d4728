#include "purchases/alisform.h"

#include "books/books.h"
#include "books/ledger.h"
#include "dbcontrols/dbcheckbox.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dblookupcombobox.h"
#include "dbcontrols/dbtext.h"
#include "store/columns.h"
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

TAlisForm1::TAlisForm1(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("AlisForm1"));
    setWindowTitle(tr("Hisse Alış İşlemi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(416, 371);

    PageControl1 = new QTabWidget(this);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, tr("Hisse Alış "));

    DataSource &alis = m_portfolio.AlisSource1();
    auto edit = [&](const char *name, const Column &field) {
        auto *e = new DBEdit(alis, field, TabSheet1);
        e->setObjectName(QLatin1StringView(name));
        return e;
    };
    DBEdit1 = edit("DBEdit1", cols::alis.hisse_sahibi);
    DBLookupComboBox1 = new DBLookupComboBox(alis, cols::alis.hisse_adi, m_portfolio.HisseSrc1(),
                                             cols::hisse.hisse, TabSheet1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBEdit2 = edit("DBEdit2", cols::alis.a_tar);
    DBEdit3 = edit("DBEdit3", cols::alis.a_deger_fiyat);
    DBLookupComboBox2 = new DBLookupComboBox(alis, cols::alis.a_komaciklama, m_portfolio.KomSource1(),
                                             cols::kom.adi, TabSheet1);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBEdit5 = edit("DBEdit5", cols::alis.a_lot_adet);
    DBEdit6 = edit("DBEdit6", cols::alis.a_komsuz_tutar);
    DBEdit7 = edit("DBEdit7", cols::alis.a_komlu_tutar);
    for (DBEdit *amount : {DBEdit6, DBEdit7})
        setReadOnlyLook(amount);
    DBCheckBox1 = new DBCheckBox(alis, cols::alis.a_satis, tr("Satıldı:"), TabSheet1);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    // The caption stands left of the box.
    DBCheckBox1->setLayoutDirection(Qt::RightToLeft);

    DBText1 = new DBText(m_portfolio.TanimSource1(), cols::tanim.hesap_durumu, TabSheet1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBText1->setToolTip(tr("Hesap Durumu"));
    Label9 = new QLabel(QStringLiteral("0"), TabSheet1);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label13 = new QLabel(tr("0 TL"), TabSheet1);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout(TabSheet1);
    auto row = [&](int r, const QString &caption, QWidget *control) { addLabelledRow(grid, r, caption, control); };
    row(0, tr("Hisse Sahibi:"), DBEdit1);
    row(1, tr("Hisse Adı:"), DBLookupComboBox1);
    row(2, tr("Alış Tarihi:"), DBEdit2);
    row(3, tr("Alış Lot Fiyatı:"), DBEdit3);
    row(4, tr("Alış Komisyon:"), DBLookupComboBox2);
    row(5, tr("Alınan Lot Adeti:"), DBEdit5);
    auto *line = new QFrame(TabSheet1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 6, 0, 1, 4);
    row(7, tr("Komisyonsuz Tutar:"), DBEdit6);
    row(8, tr("Komisyonlu Tutar:"), DBEdit7);
    grid->addWidget(DBCheckBox1, 9, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Hesap:"), TabSheet1), 1, 2, Qt::AlignRight);
    grid->addWidget(DBText1, 1, 3);
    grid->addWidget(new QLabel(tr("Lot:"), TabSheet1), 2, 2, Qt::AlignRight);
    grid->addWidget(Label9, 2, 3);
    grid->addWidget(new QLabel(tr("Bakiye:"), TabSheet1), 3, 2, Qt::AlignRight);
    grid->addWidget(Label13, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    // The balance panel keeps its width whatever the figures it shows: room for a balance in the
    // hundreds of millions, and a longer one is cut rather than widening the form.
    const int figureWidth = fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 YTL")) + 4;
    for (QWidget *figure : {static_cast<QWidget *>(DBText1), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label13)}) {
        figure->setMinimumWidth(figureWidth);
        figure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    setTabOrder(DBEdit1, DBLookupComboBox1);
    setTabOrder(DBLookupComboBox1, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, DBLookupComboBox2);
    setTabOrder(DBLookupComboBox2, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit7);
    setTabOrder(DBEdit7, DBCheckBox1);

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
    SpeedButton1 = speedButton("SpeedButton1", tr("&Kaydet"));
    SpeedButton2 = speedButton("SpeedButton2", tr("&Vazgeç"));
    auto *buttons = new QHBoxLayout(buttonBar);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);

    stackEdgeToEdge(this, {PageControl1, buttonBar, newStatusBar(this)}, PageControl1);

    m_enterWalk = {DBEdit1, DBLookupComboBox1, DBEdit2, DBEdit3, DBLookupComboBox2, DBEdit5, DBEdit6};
    for (QWidget *control : m_enterWalk)
        control->installEventFilter(this);
    m_commissionPopup = DBLookupComboBox2->view()->parentWidget();
    m_commissionPopup->installEventFilter(this);

    connect(SpeedButton1, &QToolButton::clicked, this, &TAlisForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TAlisForm1::SpeedButton2Click);
    connect(DBEdit3, &DBEdit::keyDown, this, [this](int &, Qt::KeyboardModifiers) { DBEdit3KeyDown(); });
    resize(fittedSize(this, QSize(416, 371)));
}

int TAlisForm1::execOver(QWidget *opener)
{
    if (opener) {
        QRect frame = frameGeometry();
        frame.moveCenter(opener->frameGeometry().center());
        move(frame.topLeft());
    }
    return exec();
}

void TAlisForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAlisForm1::FormShow()
{
    m_atShow = capturePurchaseAtShow(m_books);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TAlisForm1::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TAlisForm1::FormClose()
{
    // After a save there is nothing left to cancel.
    m_portfolio.AlisDB1().cancel();
}

void TAlisForm1::SpeedButton1Click()
{
    // Writes what the controls hold, checks it, and books purchase, stock and balance together;
    // on any error nothing is written and the form stays open with what was typed.
    savePurchase(m_books, m_atShow);
    accept();
}

void TAlisForm1::SpeedButton2Click()
{
    close();
}

void TAlisForm1::DBLookupComboBox2CloseUp()
{
    // A key coming up after the form has closed belongs to no purchase.
    if (isVisible())
        copyPurchaseCommissionRate(m_books);
}

void TAlisForm1::DBLookupComboBox2KeyUp()
{
    DBLookupComboBox2CloseUp();
}

void TAlisForm1::renewBalanceLabels(QStringView pattern)
{
    const Money price = m_portfolio.AlisDB1().field(cols::alis.a_deger_fiyat).asMoney();
    if (const std::optional<qint64> lots = lotsBalanceBuys(balance(m_books), price))
        Label9->setText(formatLots(*lots));
    Label13->setText(formatMoney(balanceAfterPurchase(m_books), pattern, NumberSeparators::fromLocale(QLocale())));
}

void TAlisForm1::DBEdit1KeyPress(QWidget *control)
{
    // Leaving the control writes its text into its column, so the labels see the new amounts.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &tab);
    renewBalanceLabels(Patterns::BalanceTL);
}

void TAlisForm1::DBEdit3KeyDown()
{
    // Runs before the key changes the text: a price being typed counts once it is in its column.
    renewBalanceLabels(Patterns::BalanceYTL);
}

bool TAlisForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_commissionPopup) {
        // The list has closed; the choice it closed on is written just after, so the rate follows
        // that.
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] {
                // A list closed by the form closing has nothing to copy into a cancelled row.
                if (isVisible())
                    DBLookupComboBox2CloseUp();
            });
        return false;
    }
    if (event->type() == QEvent::KeyRelease && watched == DBLookupComboBox2) {
        DBLookupComboBox2KeyUp();
        return false;
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        auto *control = static_cast<QWidget *>(watched);
        if (!m_enterWalk.contains(control))
            return false;
        // A key going down in the price field comes before the key's own handling.
        if (control == DBEdit3)
            DBEdit3KeyDown();
        DBEdit1KeyPress(control);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

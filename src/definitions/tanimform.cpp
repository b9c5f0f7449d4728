#include "definitions/tanimform.h"

#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "dbcontrols/messages.h"
#include "store/portfolio.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TTanimForm1::TTanimForm1(Portfolio &portfolio, Windows &windows, QWidget *parent)
    : QDialog(parent), m_portfolio(portfolio), m_windows(windows)
{
    setObjectName(QStringLiteral("TanimForm1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.TanimDB1().open();
    m_portfolio.KomDB1().open();
    setWindowTitle(tr("Genel Tanımlar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(336, 264);

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(8, 8, 321, 201);
    QFont bold = PageControl1->font();
    bold.setBold(true);
    PageControl1->setFont(bold);

    TabSheet1 = new QWidget;
    auto label = [&](const QString &text, int x, int y) {
        auto *l = new QLabel(text, TabSheet1);
        l->move(x, y);
        return l;
    };
    auto edit = [&](const QString &field, int x, int y, int w) {
        auto *e = new DBEdit(portfolio.TanimSource1(), field, TabSheet1);
        e->setGeometry(x, y, w, 19);
        e->setFrame(false);
        QFont normal = e->font();
        normal.setBold(false);
        e->setFont(normal);
        return e;
    };
    label(tr("Hisse Sahip Bilgileri:"), 16, 24);
    DBEdit3 = edit(QStringLiteral("user"), 136, 23, 113);
    label(tr("Hesap Durumu:"), 44, 59);
    DBEdit1 = edit(QStringLiteral("hesap_durumu"), 136, 56, 113);
    label(tr("Stopaj Değeri %:"), 38, 91);
    DBEdit4 = edit(QStringLiteral("stopaj"), 136, 88, 41);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    PageControl1->addTab(TabSheet1, tr("Parametreler"));

    TabSheet2 = new QWidget;
    auto *bar = new QToolBar(TabSheet2);
    ToolButton1 = new QToolButton(bar);
    ToolButton1->setText(tr("  Yeni Ekle  "));
    ToolButton1->setFixedSize(78, 21);
    ToolButton3 = new QToolButton(bar);
    ToolButton3->setText(tr("Sil"));
    ToolButton3->setFixedSize(78, 21);
    for (QToolButton *b : {ToolButton1, ToolButton3})
        b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(ToolButton1);
    bar->addSeparator();
    bar->addWidget(ToolButton3);
    DBGrid1 = new DBGrid(portfolio.KomSource1(),
                         {{QStringLiteral("adi"), tr("Açıklama"), 130},
                          {QStringLiteral("komdeger"), tr("Komisyon"), 0}},
                         TabSheet2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(false);
    DBGrid1->setRowSelect(false);
    auto *page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet2, tr("Komisyonlar"));

    SpeedButton1 = new QPushButton(tr("Tamam"), this);
    SpeedButton1->setGeometry(248, 216, 81, 24);
    SpeedButton1->setFont(bold);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, 244, 336, 20);

    connect(SpeedButton1, &QPushButton::clicked, this, &TTanimForm1::SpeedButton1Click);
    connect(ToolButton1, &QToolButton::clicked, this, &TTanimForm1::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TTanimForm1::ToolButton3Click);
}

void TTanimForm1::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TTanimForm1::FormShow()
{
    PageControl1->setCurrentWidget(TabSheet1);
}

void TTanimForm1::SpeedButton1Click()
{
    // The focused edit's text goes in with the row (the cursor asks its controls before posting).
    TableCursor &tanim = m_portfolio.TanimDB1();
    tanim.edit();
    tanim.post();
    TableCursor &kom = m_portfolio.KomDB1();
    kom.edit();
    kom.post();
    accept();
}

void TTanimForm1::ToolButton1Click()
{
    TableCursor &kom = m_portfolio.KomDB1();
    kom.last();
    kom.append();
    DBGrid1->setFocus();
}

void TTanimForm1::ToolButton3Click()
{
    if (!Messages::ask(Messages::warningTitle(), tr("Kayıt silinecek?"), this))
        return;
    m_portfolio.KomDB1().remove();
}

/*
 * A modal dialog with two tabs over TanimDB1 and KomDB1: data-bound edits for the general
 * parameters, and an editable grid of commission kinds. The constructor opens both cursors before
 * binding controls to them, lays the tabs out above a right-aligned Tamam button and a status bar,
 * and fixes the dialog's size. Each show returns to the Parametreler tab. Tamam posts both cursors
 * and accepts the dialog, while the commission toolbar appends a row at the end or, after asking,
 * deletes the current row.
 */
#include "definitions/tanimform.h"

#include "books/books.h"
#include "dbcontrols/dbedit.h"
#include "books/books.h"
#include "dbcontrols/dbgrid.h"
#include "books/books.h"
#include "store/columns.h"
#include "widgets/windowframe.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TTanimForm1::TTanimForm1(Books &books, QWidget *parent)
    : QDialog(parent), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("TanimForm1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.TanimDB1().open();
    m_portfolio.KomDB1().open();
    setWindowTitle(tr("Genel Tanımlar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PageControl1 = new QTabWidget(this);
    // The tab widget's font, made bold, is reused for Tamam; each edit turns bold off again, so
    // the tabs and captions are bold and the typed values are not.
    QFont bold = PageControl1->font();
    bold.setBold(true);
    PageControl1->setFont(bold);

    // The labels stand right-aligned left of their edits, as wide as the longest of them needs.
    TabSheet1 = new QWidget;
    auto *fields = new QGridLayout(TabSheet1);
    fields->setContentsMargins(16, 20, 16, 12);
    fields->setVerticalSpacing(14);
    int row = 0;
    // Each call puts a caption and a bound edit on the next grid row. row is captured by
    // reference, so calls follow the on-screen order and row ends on the first free row.
    auto edit = [&](const QString &caption, const Column &field, int w) {
        auto *e = new DBEdit(m_portfolio.TanimSource1(), field, TabSheet1);
        e->setFrame(false);
        QFont normal = e->font();
        normal.setBold(false);
        e->setFont(normal);
        e->setMinimumWidth(w);
        auto *l = new QLabel(caption, TabSheet1);
        l->setBuddy(e);
        fields->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(e, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
        return e;
    };
    DBEdit3 = edit(tr("Hisse Sahip Bilgileri:"), cols::tanim.user, 113);
    DBEdit1 = edit(tr("Hesap Durumu:"), cols::tanim.hesap_durumu, 113);
    DBEdit4 = edit(tr("Stopaj Değeri %:"), cols::tanim.stopaj, 41);
    // The empty third column and the row below the last field take up the spare space, which keeps
    // the fields at the top left.
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(row, 1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    PageControl1->addTab(TabSheet1, tr("Parametreler"));

    TabSheet2 = new QWidget;
    auto *bar = new QToolBar(TabSheet2);
    ToolButton1 = newToolButton(bar, tr("  &Yeni Ekle  "), {.designSize = QSize(78, 21)});
    ToolButton3 = newToolButton(bar, tr("&Sil"), {.designSize = QSize(78, 21)});
    bar->addWidget(ToolButton1);
    bar->addSeparator();
    bar->addWidget(ToolButton3);
    DBGrid1 = new DBGrid(m_portfolio.KomSource1(),
                         {{cols::kom.adi, tr("Açıklama"), 130},
                          {cols::kom.komdeger, tr("Komisyon"), 0}},
                         TabSheet2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(false);
    DBGrid1->setRowSelect(false);
    // The toolbar and the grid fill the page with no margins, and only the grid stretches.
    auto *page = new QVBoxLayout(TabSheet2);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet2, tr("Komisyonlar"));

    SpeedButton1 = new QPushButton(tr("&Tamam"), this);
    SpeedButton1->setFont(bold);
    SpeedButton1->setAutoDefault(false);
    // With no focus and no auto-default, a click on Tamam leaves the focus in the edit or grid,
    // and Enter does not press it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    fitButton(SpeedButton1, QSize(81, 24));

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);

    // 8 pixels around the page control, the button under its right edge, the status line at the foot.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 7, 4);
    body->setSpacing(7);
    body->addWidget(PageControl1, 1);
    body->addWidget(SpeedButton1, 0, Qt::AlignRight);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    // The dialog cannot be resized: its size is fixed at fittedSize of the 336 by 264 design size.
    setFixedSize(fittedSize(this, QSize(336, 264)));

    connect(SpeedButton1, &QPushButton::clicked, this, &TTanimForm1::SpeedButton1Click);
    connect(ToolButton1, &QToolButton::clicked, this, &TTanimForm1::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TTanimForm1::ToolButton3Click);
}

void TTanimForm1::showEvent(QShowEvent *event)
{
    // FormShow runs before the base class shows the dialog, so the first tab is already current
    // when the dialog appears.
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
    // Each cursor gets edit before post, so post acts on an editing cursor even when nothing
    // changed; TanimDB1 is posted before KomDB1, and accept runs only after both.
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
    // The new row is appended after moving to the last row, and the grid is then focused so the
    // new commission can be typed in straight away.
    DBGrid1->setFocus();
}

void TTanimForm1::ToolButton3Click()
{
    // If the user declines, the row is kept; otherwise remove acts on KomDB1's current row.
    if (!Messages::ask(Messages::warningTitle(), tr("Kayıt silinecek?"), this))
        return;
    m_portfolio.KomDB1().remove();
}

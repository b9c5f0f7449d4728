/*
 * A modal dialog with two tabs. The first holds the general parameters, in data-bound edits on
 * TanimSource1, plus an unbound edit for the dividend withholding; the second shows the commission
 * kinds in an editable grid on KomSource1. The constructor opens TanimDB1 and KomDB1 before any
 * control is bound to them. Each show returns to the first tab and reloads the dividend rate from
 * the books. Tamam checks that rate, saves the general definitions, and stores the rate only when
 * it has changed. Button clicks and the show preparation run through connectCommand and
 * runCommand.
 */
#include "definitions/parameterswindow.h"

#include "books/books.h"
#include "books/definitions.h"
#include "books/events.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dbgrid.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "values/numberformat.h"
#include "widgets/commands.h"
#include "widgets/messages.h"
#include "widgets/windowframe.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

ParametersWindow::ParametersWindow(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("TanimForm1"));
    // Creating the window opens the cursors it owns.
    m_portfolio.TanimDB1().open();
    m_portfolio.KomDB1().open();
    setWindowTitle(tr("Genel Tanımlar"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_pages = new QTabWidget(this);

    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget's font, made bold, is also used for the OK button; each edit turns bold off
    // again, so the tabs and captions are bold and the typed values are not.
    QFont bold = m_pages->font();
    bold.setBold(true);
    m_pages->setFont(bold);

    // The labels stand right-aligned left of their edits, as wide as the longest of them needs.
    m_parametersPage = new QWidget;
    m_parametersPage->setObjectName(QStringLiteral("TabSheet1"));
    auto *fields = new QGridLayout(m_parametersPage);
    fields->setContentsMargins(16, 20, 16, 12);
    fields->setVerticalSpacing(14);
    int row = 0;
    // Each call puts a caption and a bound edit on the next grid row. row is captured by
    // reference, so calls must follow the on-screen order, and row ends on the first free row.
    auto edit = [&](const QString &caption, const Column &field, int w) {
        auto *e = new DBEdit(m_portfolio.TanimSource1(), field, m_parametersPage);
        e->setFrame(false);
        QFont normal = e->font();
        normal.setBold(false);
        e->setFont(normal);
        e->setMinimumWidth(w);
        auto *l = new QLabel(caption, m_parametersPage);
        l->setBuddy(e);
        fields->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(e, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        ++row;
        return e;
    };
    m_userEdit = edit(tr("Hisse Sahip Bilgileri:"), cols::tanim.user, 113);
    m_balanceEdit = edit(tr("Hesap Durumu:"), cols::tanim.hesap_durumu, 113);
    m_taxRateEdit = edit(tr("Stopaj Değeri %:"), cols::tanim.stopaj, 41);
    // The dividend rate uses a plain line edit, not a DBEdit: its value is not a TanimDB1 field
    // but is read from and written to the books in prepareForShow and saveAndClose.
    m_dividendRateEdit = new QLineEdit(m_parametersPage);
    m_dividendRateEdit->setObjectName(QStringLiteral("DividendRateEdit"));
    m_dividendRateEdit->setFrame(false);
    {
        QFont normal = m_dividendRateEdit->font();
        normal.setBold(false);
        m_dividendRateEdit->setFont(normal);
    }
    m_dividendRateEdit->setMinimumWidth(41);
    // Unlike the DBEdits, which set only a minimum width, this edit is also capped at 60 pixels.
    m_dividendRateEdit->setMaximumWidth(60);
    auto *dividendCaption = new QLabel(tr("Temettü Stopajı %:"), m_parametersPage);
    dividendCaption->setBuddy(m_dividendRateEdit);
    fields->addWidget(dividendCaption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(m_dividendRateEdit, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    ++row;
    // The empty third column and the row below the last field take up the spare space, which keeps
    // the fields packed at the top left.
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(row, 1);
    m_userEdit->setObjectName(QStringLiteral("DBEdit3"));
    m_balanceEdit->setObjectName(QStringLiteral("DBEdit1"));
    m_taxRateEdit->setObjectName(QStringLiteral("DBEdit4"));
    m_pages->addTab(m_parametersPage, tr("Parametreler"));

    m_commissionsPage = new QWidget;
    m_commissionsPage->setObjectName(QStringLiteral("TabSheet2"));
    auto *bar = new QToolBar(m_commissionsPage);
    m_addCommissionButton = newToolButton(bar, tr("  &Yeni Ekle  "), {.designSize = QSize(78, 21)});
    m_addCommissionButton->setObjectName(QStringLiteral("ToolButton1"));
    m_deleteCommissionButton = newToolButton(bar, tr("&Sil"), {.designSize = QSize(78, 21)});
    m_deleteCommissionButton->setObjectName(QStringLiteral("ToolButton3"));
    bar->addWidget(m_addCommissionButton);
    bar->addSeparator();
    bar->addWidget(m_deleteCommissionButton);
    m_commissionGrid = new DBGrid(m_portfolio.KomSource1(),
                         {{cols::kom.adi, tr("Açıklama"), 130},
                          {cols::kom.komdeger, tr("Komisyon"), 0}},
                         m_commissionsPage);
    m_commissionGrid->setObjectName(QStringLiteral("DBGrid1"));
    m_commissionGrid->setReadOnly(false);
    m_commissionGrid->setRowSelect(false);
    // The toolbar and the grid fill the page with no margins, and only the grid grows.
    auto *page = new QVBoxLayout(m_commissionsPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(m_commissionGrid, 1);
    m_pages->addTab(m_commissionsPage, tr("Komisyonlar"));

    m_okButton = new QPushButton(tr("&Tamam"), this);

    m_okButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_okButton->setFont(bold);
    m_okButton->setAutoDefault(false);
    // With no focus and no auto-default, a click leaves the focus in the edit or grid being typed
    // into, and Enter does not press the button.
    m_okButton->setFocusPolicy(Qt::NoFocus);
    fitButton(m_okButton, QSize(81, 24));

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);

    // 8 pixels around the page control, the button under its right edge, the status line at the foot.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 7, 4);
    body->setSpacing(7);
    body->addWidget(m_pages, 1);
    body->addWidget(m_okButton, 0, Qt::AlignRight);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    // The dialog cannot be resized: its size is fixed at fittedSize of the 336 by 264 design size.
    setFixedSize(fittedSize(this, QSize(336, 264)));

    connectCommand(m_okButton, &QPushButton::clicked, this, &ParametersWindow::saveAndClose);
    connectCommand(m_addCommissionButton, &QToolButton::clicked, this, &ParametersWindow::addCommission);
    connectCommand(m_deleteCommissionButton, &QToolButton::clicked, this, &ParametersWindow::deleteCommission);
}

void ParametersWindow::showEvent(QShowEvent *event)
{
    // prepareForShow runs before the base class shows the dialog, so the first tab and the
    // dividend rate are already set when the dialog appears.
    runCommand(this, [this] { prepareForShow(); });
    QDialog::showEvent(event);
}

void ParametersWindow::prepareForShow()
{
    m_pages->setCurrentWidget(m_parametersPage);
    const std::optional<Money> rate = defaultDividendWithholding(m_books);
    // With no stored default the edit is empty; a stored default is formatted with
    // programSeparators.
    m_dividendRateEdit->setText(rate ? formatMoneyPlain(*rate, programSeparators()) : QString());
    // Without the capital event tables the edit stays visible but disabled, and saveAndClose then
    // ignores its text.
    m_dividendRateEdit->setEnabled(hasCapitalEventTables(m_books));
}

void ParametersWindow::saveAndClose()
{
    // The default dividend withholding is read and checked first: one that cannot be read or is
    // out of range keeps the window open with nothing stored.
    const QString dividendRate = m_dividendRateEdit->text().trimmed();
    std::optional<Money> rate;
    // A disabled edit or empty text leaves rate empty, so nothing is written for it and any stored
    // default is kept.
    if (m_dividendRateEdit->isEnabled() && !dividendRate.isEmpty()) {
        rate = parseEventAmount(dividendRate, tr("Temettü stopajı"));
        checkDividendWithholding(*rate);
    }
    saveGeneralDefinitionsForm(m_books);
    // Comparing the optionals means the rate is written only when one was given and it differs
    // from the stored value, including when no value was stored yet: nothing stored and 10 given
    // writes 10.
    if (rate && defaultDividendWithholding(m_books) != rate)
        setDefaultDividendWithholding(m_books, *rate);
    // accept closes the modal dialog with an accepted result, and is reached only after both saves
    // have returned.
    accept();
}

void ParametersWindow::addCommission()
{
    TableCursor &kom = m_portfolio.KomDB1();
    kom.last();
    // The grid gets the focus after the append, so the new commission row can be typed into at
    // once.
    kom.append();
    m_commissionGrid->setFocus();
}

void ParametersWindow::deleteCommission()
{
    if (!Messages::ask(Messages::warningTitle(), tr("Kayıt silinecek?"), this))
        return;
    // This runs only after the user agrees, and removes KomDB1's current row.
    m_portfolio.KomDB1().remove();
}

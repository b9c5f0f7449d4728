/*
 * Edits one sale row of SatisDB1 through controls bound to SatisSource1, and keeps the tax and
 * net-gain labels in step with the typed price and lots. FormShow takes a snapshot with
 * captureSaleAtShow on each show, and SpeedButton1Click passes that snapshot to bookSale with the
 * typed lots and rate. Handlers are connected with plain connect, and the event filter calls them
 * directly. done runs FormClose before closing, so accept, reject and the close button all cancel
 * a pending edit first.
 */
#include "sales/satisform.h"

#include "books/books.h"
#include "books/ledger.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dblookupcombobox.h"
#include "definitions/tanimform.h"
#include "widgets/enterastab.h"
#include "widgets/windowframe.h"
#include "store/columns.h"
#include "store/portfolio.h"
#include "widgets/messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The strip under the page that holds the two buttons (colour value 11173186).
const QColor StripColour(0x42, 0x7D, 0xAA);

// Builds the bold, dark red, right-aligned labels for the tax and the net gain; they show the
// underscore placeholder until a figure is set.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(QStringLiteral("_______"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    label->setPalette(palette);
    return label;
}

// Strip buttons are text-only and keep their frame rather than auto-raising.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption)
{
    return newToolButton(parent, caption,
                         {.name = name, .style = Qt::ToolButtonTextOnly, .autoRaise = false, .designSize = QSize(90, 25)});
}

} // namespace

TSatisForm1::TSatisForm1(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("SatisForm1"));
    setWindowTitle(tr("Hisse Satış İşlemi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // All the data controls share this source, so they all show the current row of SatisDB1.
    DataSource &sale = m_portfolio.SatisSource1();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tab skips the single tab and moves straight through the fields.
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(page, tr("Hisse Satış"));

    DBEdit1 = new DBEdit(sale, cols::satis.hisse_sahibi, page);
    // Both lookup boxes write a name into the sale row and list the names from HisseSrc1 and
    // KomSource1.
    DBLookupComboBox1 = new DBLookupComboBox(sale, cols::satis.hisse_adi, m_portfolio.HisseSrc1(),
                                             cols::hisse.hisse, page);
    DBEdit2 = new DBEdit(sale, cols::satis.s_tar, page);
    DBEdit3 = new DBEdit(sale, cols::satis.s_deger_fiyat, page);
    DBLookupComboBox2 = new DBLookupComboBox(sale, cols::satis.s_komadi, m_portfolio.KomSource1(),
                                             cols::kom.adi, page);
    DBEdit5 = new DBEdit(sale, cols::satis.s_lot_adet, page);
    DBEdit4 = new DBEdit(sale, cols::satis.stopaj, page);
    DBEdit6 = new DBEdit(sale, cols::satis.s_komsuz_tutar, page);
    DBEdit7 = new DBEdit(sale, cols::satis.s_komlu_tutar, page);
    // The amount edits only get a read-only look; they show the row's values like the other bound
    // controls.
    setReadOnlyLook(DBEdit6);
    setReadOnlyLook(DBEdit7);
    Label13 = valueLabel(page, QStringLiteral("Label13"));
    Label11 = valueLabel(page, QStringLiteral("Label11"));

    auto *grid = new QGridLayout(page);
    const std::pair<QString, QWidget *> rows[] = {
        {tr("Hisse Sahibi:"), DBEdit1},
        {tr("Hisse Adı:"), DBLookupComboBox1},
        {tr("SatışTarihi:"), DBEdit2},
        {tr("Satış Lot Fiyatı:"), DBEdit3},
        {tr("Satış Komisyon:"), DBLookupComboBox2},
        {tr("Satılan Lot Adeti:"), DBEdit5},
        {tr(" % Stopaj:"), DBEdit4},
        {tr("Komisyonsuz Tutar:"), DBEdit6},
        {tr("Komisyonlu Tutar:"), DBEdit7},
        {tr("Stopaj:"), Label13},
        {tr("Net Kar:"), Label11},
    };
    const QString names[] = {QStringLiteral("DBEdit1"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBEdit2"),
                             QStringLiteral("DBEdit3"), QStringLiteral("DBLookupComboBox2"), QStringLiteral("DBEdit5"),
                             QStringLiteral("DBEdit4"), QStringLiteral("DBEdit6"), QStringLiteral("DBEdit7")};
    // There are eleven rows but nine names. Rows 0 to 8 take the names in order; at rows 9 and 10
    // the check 9 < 9 fails, so the two labels keep Label13 and Label11 from valueLabel.
    int row = 0;
    for (const auto &[caption, control] : rows) {
        addLabelledRow(grid, row, caption, control);
        if (row < int(std::size(names)))
            control->setObjectName(names[row]);
        ++row;
    }
    // A caption over an empty column at the right of the page.
    auto *purchases = new QLabel(tr("Alışlar"), page);
    purchases->setObjectName(QStringLiteral("Label12"));
    QFont bold = purchases->font();
    bold.setBold(true);
    purchases->setFont(bold);
    grid->addWidget(purchases, 0, 2, Qt::AlignLeft | Qt::AlignTop);
    // Column 1 takes the spare width, and column 2 stays at least 80 wide for the Alışlar caption.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 80);

    // The tab chain covers the nine editable controls in page order and skips the two labels.
    QWidget *order[] = {DBEdit1, DBLookupComboBox1, DBEdit2, DBEdit3, DBLookupComboBox2, DBEdit5, DBEdit4, DBEdit6, DBEdit7};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, StripColour);
    strip->setPalette(stripPalette);
    SpeedButton1 = speedButton(strip, QStringLiteral("SpeedButton1"), tr("&Kaydet"));
    SpeedButton2 = speedButton(strip, QStringLiteral("SpeedButton2"), tr("&Vazgeç"));
    auto *buttons = new QHBoxLayout(strip);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);

    StatusBar1 = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {PageControl1, strip, StatusBar1}, PageControl1);
    setFixedSize(fittedSize(this, QSize(438, 343)));

    m_enterAsTab = new EnterAsTab(this);
    // Key releases in the rate edit go to DBEdit4KeyUp, and those in the commission box go to
    // DBLookupComboBox2CloseUp, so a kind chosen with the keys is copied too.
    DBEdit4->installEventFilter(this);
    DBLookupComboBox2->installEventFilter(this);

    // textEdited fires only on the user's typing, so a change of row does not recompute.
    connect(DBEdit3, &QLineEdit::textEdited, this, &TSatisForm1::DBEdit3Change);
    connect(DBEdit5, &QLineEdit::textEdited, this, &TSatisForm1::DBEdit5Change);
    // activated covers a choice from the list; keyboard changes arrive through eventFilter.
    connect(DBLookupComboBox2, &QComboBox::activated, this, &TSatisForm1::DBLookupComboBox2CloseUp);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSatisForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TSatisForm1::SpeedButton2Click);
}

// The figures come from the callers, either recomputeSaleAsTyped or saleLabels.
void TSatisForm1::showLabels(const SaleLabels &labels)
{
    Label13->setText(labels.tax);
    Label11->setText(labels.net);
}

// Runs inside the edit's own key handling: an error (lots that are not a whole number) reaches
// the error box once the edit has finished with the key, and the labels keep their texts.
void TSatisForm1::DBEdit3Change()
{
    try {
        showLabels(recomputeSaleAsTyped(m_books, DBEdit5->text(), DBEdit3->text()));
    } catch (...) {
        raiseLater(std::current_exception());
    }
}

void TSatisForm1::DBEdit5Change()
{
    // The lots take the same path as the price, since both figures come from the same two texts.
    DBEdit3Change();
}

// The rate of the kind the box shows goes into the sale; the amounts follow through the
// calculated fields, the labels at the next change of the price or the lots.
void TSatisForm1::DBLookupComboBox2CloseUp()
{
    copySaleCommissionRate(m_books, DBLookupComboBox2->value());
}

// Enter and Tab move the focus when pressed, so their release reaches the rate box when the user
// has just come into it.
void TSatisForm1::DBEdit4KeyUp(int key)
{
    // Keys other than Enter and Tab end here without a question.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return;
    const QString rate = DBEdit4->text();
    // Asks only when the typed rate differs from the fixed rate, and stores it as the fixed rate
    // only on a yes.
    if (rateDiffersFromFixed(m_books, rate) && askNewFixedRate())
        storeFixedRate(m_books, rate);
}

bool TSatisForm1::askNewFixedRate()
{
    return Messages::ask(Messages::importantTitle(),
                         tr("Girilen stopaj değeri sabit stopajdan farklı\nYeni stopaj değeri kayıt edilsinmi?"),
                         this);
}

void TSatisForm1::SpeedButton1Click()
{
    const SaleOutcome outcome =
        bookSale(m_books, m_atShow, DBEdit5->text(), DBEdit4->text(), [this] { return askNewFixedRate(); });
    // Refreshed before the outcome is checked, so the labels are current even when the sale is
    // refused.
    showLabels(saleLabels(m_books));
    // With too few lots the form stays open; any other outcome accepts, and done then runs
    // FormClose.
    if (outcome == SaleOutcome::NotEnoughLots) {
        Messages::notice(tr("Yeterli lotunuz yok."), this);
        return;
    }
    accept();
}

void TSatisForm1::SpeedButton2Click()
{
    // reject also reaches done, so an edit in progress is cancelled.
    reject();
}

void TSatisForm1::showEvent(QShowEvent *event)
{
    // The base handler runs first, then the snapshot and the focus.
    QDialog::showEvent(event);
    FormShow();
}

void TSatisForm1::FormShow()
{
    // Taken again at each show, so the booking compares against the row as it stood when this
    // showing began.
    m_atShow = captureSaleAtShow(m_books);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TSatisForm1::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TSatisForm1::FormClose()
{
    TableCursor &satis = m_portfolio.SatisDB1();
    // Only a row in edit is cancelled; a browsed row is left untouched, so closing after a save
    // changes nothing.
    if (satis.isEditing())
        satis.cancel();
}

bool TSatisForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Skipping auto-repeat releases runs each handler once per key, on the final release.
        if (!key->isAutoRepeat()) {
            if (watched == DBEdit4)
                DBEdit4KeyUp(key->key());
            else if (watched == DBLookupComboBox2)
                DBLookupComboBox2CloseUp();
        }
    }
    // The base class decides the result, so the key still reaches the watched control.
    return QDialog::eventFilter(watched, event);
}

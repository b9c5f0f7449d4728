/*
 * Edits one sale row of SatisDB1 through controls that are all bound to SatisSource1, and refills
 * the tax and net-gain labels from the books as the price or the lots are typed. Each show takes a
 * snapshot of the sale with captureSaleAtShow, and save passes that snapshot to bookSale together
 * with the typed lots and rate. Handlers are connected through connectCommand or wrapped in
 * runCommand. done closes the dialog only when dropping the unsaved row succeeds, so accept,
 * reject and the window's close button all pass through the same cancel of a pending edit.
 */
#include "sales/saleform.h"

#include "books/books.h"
#include "books/ledger.h"
#include "dbcontrols/dbedit.h"
#include "dbcontrols/dblookupcombobox.h"
#include "definitions/parameterswindow.h"
#include "widgets/commands.h"
#include "widgets/wholefigures.h"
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

// Makes the bold, dark red, right-aligned figure labels for the tax and the net gain. They start
// on the underscore placeholder, which prepareForShow puts back for a sale that has no price.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new FigureLabel(QStringLiteral("_______"), 0, parent);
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

// The two strip buttons are text-only and keep their frame rather than auto-raising.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption)
{
    return newToolButton(parent, caption,
                         {.name = name, .style = Qt::ToolButtonTextOnly, .autoRaise = false, .designSize = QSize(90, 25)});
}

} // namespace

SaleForm::SaleForm(Books &books, QWidget *parent)
    : QDialog(parent), m_books(books), m_portfolio(books.portfolio())
{
    setObjectName(QStringLiteral("SatisForm1"));
    setWindowTitle(tr("Hisse Satış İşlemi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Every data control below is bound to this one source, so all of them follow the same current
    // row of SatisDB1.
    DataSource &sale = m_portfolio.SatisSource1();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Keeps Tab from stopping on the single tab, so it moves straight through the fields.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    m_pages->addTab(page, tr("Hisse Satış"));

    m_ownerEdit = new DBEdit(sale, cols::satis.hisse_sahibi, page);
    // The stock and commission boxes store a name in the sale row and offer the names listed by
    // HisseSrc1 and KomSource1.
    m_stockBox = new DBLookupComboBox(sale, cols::satis.hisse_adi, m_portfolio.HisseSrc1(),
                                             cols::hisse.hisse, page);
    m_dateEdit = new DBEdit(sale, cols::satis.s_tar, page);
    m_priceEdit = new DBEdit(sale, cols::satis.s_deger_fiyat, page);
    m_commissionBox = new DBLookupComboBox(sale, cols::satis.s_komadi, m_portfolio.KomSource1(),
                                             cols::kom.adi, page);
    m_lotsEdit = new DBEdit(sale, cols::satis.s_lot_adet, page);
    m_taxRateEdit = new DBEdit(sale, cols::satis.stopaj, page);
    m_amountEdit = new DBEdit(sale, cols::satis.s_komsuz_tutar, page);
    m_amountWithCommissionEdit = new DBEdit(sale, cols::satis.s_komlu_tutar, page);
    // The two amount edits only get a read-only look here; like every other bound control, they
    // show the values of the sale row.
    setReadOnlyLook(m_amountEdit);
    setReadOnlyLook(m_amountWithCommissionEdit);
    m_taxLabel = valueLabel(page, QStringLiteral("Label13"));
    m_netGainLabel = valueLabel(page, QStringLiteral("Label11"));

    auto *grid = new QGridLayout(page);
    const std::pair<QString, QWidget *> rows[] = {
        {tr("Hisse Sahibi:"), m_ownerEdit},
        {tr("Hisse Adı:"), m_stockBox},
        {tr("SatışTarihi:"), m_dateEdit},
        {tr("Satış Lot Fiyatı:"), m_priceEdit},
        {tr("Satış Komisyon:"), m_commissionBox},
        {tr("Satılan Lot Adeti:"), m_lotsEdit},
        {tr(" % Stopaj:"), m_taxRateEdit},
        {tr("Komisyonsuz Tutar:"), m_amountEdit},
        {tr("Komisyonlu Tutar:"), m_amountWithCommissionEdit},
        {tr("Stopaj:"), m_taxLabel},
        {tr("Net Kar:"), m_netGainLabel},
    };
    const QString names[] = {QStringLiteral("DBEdit1"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBEdit2"),
                             QStringLiteral("DBEdit3"), QStringLiteral("DBLookupComboBox2"), QStringLiteral("DBEdit5"),
                             QStringLiteral("DBEdit4"), QStringLiteral("DBEdit6"), QStringLiteral("DBEdit7")};
    // There are eleven rows but only nine names. Rows 0 to 8 take the names in order. At row 9
    // (the tax label) and row 10 (the net-gain label) the check 9 < 9 fails, so these keep the
    // names Label13 and Label11 given by valueLabel.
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
    // Column 1 holds the controls and takes all the spare width; column 2 stays at least 80 wide
    // for the Alışlar caption.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 80);

    // Chains the tab order over the nine editable controls in page order and leaves out the two
    // labels.
    QWidget *order[] = {m_ownerEdit, m_stockBox, m_dateEdit, m_priceEdit, m_commissionBox, m_lotsEdit, m_taxRateEdit, m_amountEdit, m_amountWithCommissionEdit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, StripColour);
    strip->setPalette(stripPalette);
    m_saveButton = speedButton(strip, QStringLiteral("SpeedButton1"), tr("&Kaydet"));
    m_cancelButton = speedButton(strip, QStringLiteral("SpeedButton2"), tr("&Vazgeç"));
    auto *buttons = new QHBoxLayout(strip);
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(1);

    m_statusBar = newStatusBar(this, QStringLiteral("StatusBar1"));

    stackEdgeToEdge(this, {m_pages, strip, m_statusBar}, m_pages);
    setFixedSize(fittedSize(this, QSize(438, 343)));

    m_enterAsTab = new EnterAsTab(this);
    // Both filters react to key releases only: the rate edit for the Enter or Tab release handled
    // in taxRateKeyUp, and the commission box so that a kind chosen with the keyboard is copied
    // just as a choice from the list is.
    m_taxRateEdit->installEventFilter(this);
    m_commissionBox->installEventFilter(this);

    // textEdited fires only on the user's typing, not when the text is set from the bound row, so
    // moving to another row does not start a recompute.
    connectCommand(m_priceEdit, &QLineEdit::textEdited, this, &SaleForm::priceChanged);
    connectCommand(m_lotsEdit, &QLineEdit::textEdited, this, &SaleForm::lotsChanged);
    // activated comes from a choice in the list; key changes on the box reach commissionChosen
    // through eventFilter instead.
    connectCommand(m_commissionBox, &QComboBox::activated, this, &SaleForm::commissionChosen);
    connectCommand(m_saveButton, &QToolButton::clicked, this, &SaleForm::save);
    connectCommand(m_cancelButton, &QToolButton::clicked, this, &SaleForm::cancel);
}

// Only sets the two texts. The figures come from the callers: recomputeSaleAsTyped while typing,
// or saleLabels for the row as it stands.
void SaleForm::showLabels(const SaleLabels &labels)
{
    m_taxLabel->setText(labels.tax);
    m_netGainLabel->setText(labels.net);
}

// Runs inside the edit's own key handling: an error (lots that are not a whole number) reaches
// the error box once the edit has finished with the key, and the labels keep their texts.
void SaleForm::priceChanged()
{
    try {
        showLabels(recomputeSaleAsTyped(m_books, m_lotsEdit->text(), m_priceEdit->text()));
    } catch (...) {
        showCommandErrorLater(std::current_exception(), this);
    }
}

// The lots run the same recompute as the price, because both figures are worked out from the same
// pair of texts.
void SaleForm::lotsChanged()
{
    priceChanged();
}

// The rate of the kind the box shows goes into the sale; the amounts follow through the
// calculated fields, the labels at the next change of the price or the lots.
void SaleForm::commissionChosen()
{
    // Also runs on every non-repeated key release in the box, so a kind reached with the arrow
    // keys is copied as well.
    copySaleCommissionRate(m_books, m_commissionBox->value());
}

// Enter and Tab move the focus when pressed, so their release reaches the rate box when the user
// has just come into it.
void SaleForm::taxRateKeyUp(int key)
{
    // Any other key leaves the rate alone and asks nothing.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return;
    const QString rate = m_taxRateEdit->text();
    // The question comes only when the typed rate differs from the fixed rate, and the fixed rate
    // is stored only on a yes.
    if (rateDiffersFromFixed(m_books, rate) && askNewFixedRate())
        storeFixedRate(m_books, rate);
}

bool SaleForm::askNewFixedRate()
{
    return Messages::ask(Messages::importantTitle(),
                         tr("Girilen stopaj değeri sabit stopajdan farklı\nYeni stopaj değeri kayıt edilsinmi?"),
                         this);
}

void SaleForm::save()
{
    // bookSale gets the snapshot taken at show, the typed lots and rate, and a callback for the
    // fixed-rate question, so the same question can also come up during booking.
    const SaleOutcome outcome =
        bookSale(m_books, m_atShow, m_lotsEdit->text(), m_taxRateEdit->text(), [this] { return askNewFixedRate(); });
    // The labels are refreshed before the outcome is checked, so they are current even when the
    // sale is refused.
    showLabels(saleLabels(m_books));
    // With too few lots the form stays open so the lots can be changed. Any other outcome accepts,
    // and done then drops whatever the row still holds unsaved.
    if (outcome == SaleOutcome::NotEnoughLots) {
        Messages::notice(tr("Yeterli lotunuz yok."), this);
        return;
    }
    accept();
}

void SaleForm::cancel()
{
    // reject also ends in done, so an edit in progress is cancelled.
    reject();
}

void SaleForm::showEvent(QShowEvent *event)
{
    // The base handler runs first, so the window is already showing when the focus is set.
    QDialog::showEvent(event);
    runCommand(this, [this] { prepareForShow(); });
}

void SaleForm::prepareForShow()
{
    // The snapshot is taken again on every show, so save works against the row as it stood when
    // this showing began.
    m_atShow = captureSaleAtShow(m_books);
    // The figures of the sale shown, not those of the sale the form showed last; a sale without
    // a price yet has none.
    if (m_portfolio.SatisDB1().field(cols::satis.s_deger_fiyat).isNull())
        showLabels({QStringLiteral("_______"), QStringLiteral("_______")});
    else
        showLabels(saleLabels(m_books));
    // The focus starts on the owner edit at every show.
    m_ownerEdit->setFocus(Qt::OtherFocusReason);
}

void SaleForm::done(int result)
{
    // A row that cannot be given up keeps the form open, with the reason in the error box.
    if (runCommand(this, [this] { dropUnsaved(); }))
        QDialog::done(result);
}

void SaleForm::dropUnsaved()
{
    TableCursor &satis = m_portfolio.SatisDB1();
    // Only a row that is in edit is cancelled. A row that is only being browsed is left as it is,
    // so closing after a save has nothing to undo.
    if (satis.isEditing())
        satis.cancel();
}

bool SaleForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat releases are skipped, so holding a key down runs the handler once, on the
        // final release.
        if (!key->isAutoRepeat()) {
            if (watched == m_taxRateEdit)
                runCommand(this, [&] { taxRateKeyUp(key->key()); });
            else if (watched == m_commissionBox)
                runCommand(this, [this] { commissionChosen(); });
        }
    }
    // The handler's result is not returned; the base class decides, so the key still reaches the
    // watched control.
    return QDialog::eventFilter(watched, event);
}

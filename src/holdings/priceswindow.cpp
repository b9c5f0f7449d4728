/*
 * Implements the closing-price window and the list model behind it. The window fills its editable
 * stock box with the codes from the stock cursor. It lists the stored prices of the typed stock,
 * or of all stocks, through PriceListModel. It saves, deletes and imports prices through the
 * books' price functions, and emits pricesChanged after each change. Choosing a row in the list
 * copies that row into the entry fields, so saving again overwrites the stored price. exec runs
 * only after offerPriceTable agrees, and it then reloads the stock box and the list.
 */
#include "holdings/priceswindow.h"

#include "books/books.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/pricetable.h"
#include "values/celltext.h"
#include "store/columns.h"
#include "values/numberformat.h"
#include "store/portfolio.h"
#include "widgets/commands.h"
#include "widgets/messages.h"
#include "widgets/windowframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

// A closing price keeps the four decimals it may have; two are always shown.
constexpr QStringView PricePattern = u"#,##0.00##";

// The separators come from the default QLocale on every call, so a locale change shows up at the
// next format.
NumberSeparators userSeparators()
{
    return NumberSeparators::fromLocale(QLocale());
}

} // namespace

PriceListModel::PriceListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PriceListModel::setPrices(std::vector<ClosingPrice> prices)
{
    // The whole list is replaced, so a reset is used. Views lose their current row, and no
    // currentRowChanged copies a stale price.
    beginResetModel();
    m_prices = std::move(prices);
    endResetModel();
}

int PriceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_prices.size());
}

int PriceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PriceListModel::data(const QModelIndex &index, int role) const
{
    // The column is not checked here: an unknown column falls out of the switch and returns an
    // empty QVariant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ClosingPrice &p = m_prices[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Stock:
            return p.stock;
        case Date:
            return formatDate(p.date, QLocale());
        case Price:
            // With PricePattern, 1234.5 shows with a group separator and two decimals, and
            // 1234.5678 shows with all four decimals.
            return formatMoney(p.price, PricePattern, userSeparators());
        }
    } else if (role == Qt::TextAlignmentRole && index.column() == Price) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant PriceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Stock:
        return tr("Hisse Adı");
    case Date:
        return tr("Tarih");
    case Price:
        return tr("Kapanış Fiyatı");
    }
    return {};
}

ClosingPricesWindow::ClosingPricesWindow(Books &books, QWidget *parent) : QDialog(parent), m_books(books)
{
    setObjectName(QStringLiteral("ClosingPricesWindow"));
    setWindowTitle(tr("Kapanış Fiyatları"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *entry = new QFrame(this);
    entry->setObjectName(QStringLiteral("Entry"));
    entry->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_stockBox = new QComboBox(entry);
    m_stockBox->setObjectName(QStringLiteral("StockBox"));
    // A code may be typed as well as chosen; one not in the stock list is refused on saving.
    m_stockBox->setEditable(true);
    // Typed codes are never added to the list. Unknown codes are left for storeTypedPrice to
    // refuse.
    m_stockBox->setInsertPolicy(QComboBox::NoInsert);
    m_stockBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_stockBox->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_stockBox->setMinimumContentsLength(10);
    m_dateBox = new DateTimePicker(entry);
    m_dateBox->setObjectName(QStringLiteral("DateBox"));
    // The checkbox is hidden and checked, so a date is always given.
    m_dateBox->checkBox()->hide();
    m_dateBox->setChecked(true);
    m_dateBox->setDate(QDate::currentDate());
    m_priceEdit = new QLineEdit(entry);
    m_priceEdit->setObjectName(QStringLiteral("PriceEdit"));
    m_priceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Enter on the focused button saves (the walk ends there).
    m_saveButton = new QPushButton(tr("&Kaydet"), entry);
    m_saveButton->setObjectName(QStringLiteral("SaveButton"));
    m_saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The event filter is not installed on the button, so Enter reaches it and autoDefault turns
    // that Enter into a click.
    m_saveButton->setAutoDefault(true);

    auto *form = new QGridLayout(entry);
    addLabelledRow(form, 0, tr("&Hisse Adı:"), m_stockBox);
    addLabelledRow(form, 1, tr("&Tarih:"), m_dateBox);
    addLabelledRow(form, 2, tr("Kapanış &Fiyatı:"), m_priceEdit);
    form->addWidget(m_saveButton, 2, 2);
    // Only the empty fourth column stretches, so the fields keep their own widths.
    form->setColumnStretch(3, 1);

    const auto toolButton = [this](const char *name, const QString &caption, QStyle::StandardPixmap picture) {
        return newToolButton(this, caption,
                             {.name = QLatin1StringView(name), .icon = style()->standardIcon(picture),
                              .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    };
    m_deleteButton = toolButton("DeleteButton", tr("&Sil"), QStyle::SP_TrashIcon);
    m_importButton = toolButton("ImportButton", tr("Fiyatları &İçe Aktar..."), QStyle::SP_DialogOpenButton);
    m_allStocksBox = new QCheckBox(tr("Tüm hisse&ler"), this);
    m_allStocksBox->setObjectName(QStringLiteral("AllStocksBox"));
    auto *listBar = new QHBoxLayout;
    listBar->addWidget(m_deleteButton);
    listBar->addWidget(m_importButton);
    listBar->addStretch(1);
    listBar->addWidget(m_allStocksBox);

    m_model = new PriceListModel(this);
    m_priceList = new QTableView(this);
    m_priceList->setObjectName(QStringLiteral("PriceList"));
    m_priceList->setModel(m_model);
    m_priceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_priceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_priceList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_priceList->verticalHeader()->hide();
    m_priceList->horizontalHeader()->setStretchLastSection(true);
    m_priceList->setAlternatingRowColors(true);

    m_statusBar = newStatusBar(this, QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    // No bottom margin, so the status bar sits at the window's edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(entry);
    layout->addLayout(listBar);
    layout->addWidget(m_priceList, 1);
    layout->addWidget(m_statusBar);

    // focusNextChild in eventFilter follows this order: stock, date, price, then the save button.
    setTabOrder(m_stockBox, m_dateBox->dateEdit());
    setTabOrder(m_dateBox->dateEdit(), m_priceEdit);
    setTabOrder(m_priceEdit, m_saveButton);
    setTabOrder(m_saveButton, m_allStocksBox);
    setTabOrder(m_allStocksBox, m_priceList);
    // Enter walks the fields as Tab does (a date box would take a Tab for its next part).
    for (QWidget *field : {static_cast<QWidget *>(m_stockBox), static_cast<QWidget *>(m_stockBox->lineEdit()),
                           static_cast<QWidget *>(m_dateBox->dateEdit()), static_cast<QWidget *>(m_priceEdit)})
        field->installEventFilter(this);

    connectCommand(m_saveButton, &QPushButton::clicked, this, &ClosingPricesWindow::saveTypedPrice);
    connectCommand(m_deleteButton, &QToolButton::clicked, this, &ClosingPricesWindow::deleteChosenPrice);
    connectCommand(m_importButton, &QToolButton::clicked, this, [this] { importCommand(this); });
    connectCommand(m_allStocksBox, &QCheckBox::toggled, this, &ClosingPricesWindow::showPrices);
    // In all-stocks mode the list does not depend on the stock box, so typing there does not
    // reload it.
    connectCommand(m_stockBox, &QComboBox::currentTextChanged, this, [this] {
        if (!m_allStocksBox->isChecked())
            showPrices();
    });
    // After a reset no row is current, so this signal fires only when the user picks a row.
    connectCommand(m_priceList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClosingPricesWindow::takeChosenPrice);

    resize(fittedSize(this, QSize(420, 440)));
}

bool ClosingPricesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a plain Enter, or the keypad Enter, is taken. With any other modifier the key
        // reaches the field. Returning true keeps the field from seeing the key.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ClosingPricesWindow::exec()
{
    // When offerPriceTable returns false, the window is not shown and exec returns Rejected.
    if (!offerPriceTable(m_books, parentWidget()))
        return Rejected;
    // Each opening starts again from today, an empty price, a clear status bar and freshly read
    // lists.
    m_dateBox->setDate(QDate::currentDate());
    m_priceEdit->clear();
    m_statusBar->clearMessage();
    refresh();
    m_stockBox->setFocus();
    return QDialog::exec();
}

void ClosingPricesWindow::refresh()
{
    fillStocks();
    showPrices();
}

// The codes of the stock list as the stock window shows them; what was typed stays.
void ClosingPricesWindow::fillStocks()
{
    // The text is saved first because clear() would wipe it.
    const QString typed = m_stockBox->currentText();
    TableCursor &hisse = m_books.portfolio().HisseDB1();
    const int code = hisse.fieldIndex(cols::hisse.hisse);
    QStringList codes;
    for (int row = 0; row < hisse.storedRowCount(); ++row)
        codes << hisse.storedText(row, code);
    // Empty codes and duplicates are dropped, and the rest is sorted without regard to case.
    codes.removeAll(QString());
    codes.removeDuplicates();
    codes.sort(Qt::CaseInsensitive);
    // The blocker lasts to the end of the function, so clear, addItems and setEditText never reach
    // showPrices. refresh calls showPrices once afterwards.
    const QSignalBlocker quiet(m_stockBox);
    m_stockBox->clear();
    m_stockBox->addItems(codes);
    // No item is selected, and only the saved text is put back.
    m_stockBox->setCurrentIndex(-1);
    m_stockBox->setEditText(typed);
}

void ClosingPricesWindow::showPrices()
{
    const QString stock = m_stockBox->currentText().trimmed();
    // With no stock typed and all-stocks off, the list is empty. With all-stocks on, an empty name
    // is passed.
    if (!m_allStocksBox->isChecked() && stock.isEmpty())
        m_model->setPrices({});
    else
        m_model->setPrices(storedPrices(m_books, m_allStocksBox->isChecked() ? QString() : stock));
    fitColumnsToTexts(m_priceList);
}

void ClosingPricesWindow::takeChosenPrice()
{
    const QModelIndex current = m_priceList->currentIndex();
    if (!current.isValid())
        return;
    const ClosingPrice chosen = m_model->price(current.row());
    // Signals are blocked because showPrices would reset the model and lose the row just chosen.
    if (m_stockBox->currentText() != chosen.stock) {
        const QSignalBlocker quiet(m_stockBox);
        m_stockBox->setEditText(chosen.stock);
    }
    m_dateBox->setDate(chosen.date);
    m_priceEdit->setText(formatMoneyPlain(chosen.price, userSeparators()));
}

void ClosingPricesWindow::saveTypedPrice()
{
    // The day as typed where the box could not show it (31.02.2026 shows as 28.02.2026).
    const QString nonexistent = m_dateBox->nonexistentDay();
    // Only raw texts are passed on. storeTypedPrice parses and checks them, and it throws
    // PriceEntryError on bad input.
    const TypedPrice typed{m_stockBox->currentText(), nonexistent.isEmpty() ? formatDate(m_dateBox->date(), QLocale()) : nonexistent,
                           m_priceEdit->text()};
    ClosingPrice price;
    StoredCount stored;
    try {
        std::tie(price, stored) = storeTypedPrice(m_books, typed);
    } catch (const PriceEntryError &e) {
        // A missing value only brings a notice, while any other error is shown as an error. Either
        // way, focus goes to the field that was at fault.
        if (e.isMissing())
            Messages::notice(e.message(), this);
        else
            Messages::error(e.message(), this);
        switch (e.field()) {
        case PriceEntryError::Field::Stock: m_stockBox->setFocus(); break;
        case PriceEntryError::Field::Day: m_dateBox->dateEdit()->setFocus(); break;
        case PriceEntryError::Field::Price: m_priceEdit->setFocus(); break;
        }
        return;
    }
    const QString day = formatDate(price.date, QLocale());
    // Example: with added 0 and replaced 1, the message says the price was changed. With both
    // counts at 0, it says the same price was already stored.
    if (stored.added > 0)
        m_statusBar->showMessage(tr("%1, %2: fiyat eklendi.").arg(price.stock, day));
    else if (stored.replaced > 0)
        m_statusBar->showMessage(tr("%1, %2: fiyat değiştirildi.").arg(price.stock, day));
    else
        m_statusBar->showMessage(tr("%1, %2: bu fiyat zaten kayıtlı.").arg(price.stock, day));
    // The stock that storeTypedPrice returns may differ from the typed text, so the box is set to
    // it with signals blocked. The showPrices call below then reloads the list once.
    if (m_stockBox->currentText() != price.stock) {
        const QSignalBlocker quiet(m_stockBox);
        m_stockBox->setEditText(price.stock);
    }
    m_priceEdit->clear();
    showPrices();
    // The price is emitted only after the list is reloaded.
    emit pricesChanged();
    // The next price is most often another stock's of the same day.
    m_stockBox->setFocus();
    m_stockBox->lineEdit()->selectAll();
}

void ClosingPricesWindow::deleteChosenPrice()
{
    const QModelIndex current = m_priceList->currentIndex();
    if (!current.isValid()) {
        Messages::notice(tr("Silinecek fiyatı listeden seçiniz."), this);
        return;
    }
    const ClosingPrice chosen = m_model->price(current.row());
    const QString day = formatDate(chosen.date, QLocale());
    // If the user declines, nothing is deleted.
    if (!Messages::ask(Messages::warningTitle(),
                       tr("%1 hissesinin %2 tarihli kapanış fiyatı silinecek. Emin misiniz?").arg(chosen.stock, day), this))
        return;
    deletePrice(m_books, chosen.stock, chosen.date);
    m_statusBar->showMessage(tr("%1, %2: fiyat silindi.").arg(chosen.stock, day));
    m_priceEdit->clear();
    showPrices();
    emit pricesChanged();
}

void ClosingPricesWindow::importCommand(QWidget *parent)
{
    // Asked first; the table comes with the prices of a file that is read whole.
    if (!askForPriceTable(m_books, parent))
        return;
    // Qt's own dialog speaks the program's language; the desktop's would speak the system's.
    const QString path = QFileDialog::getOpenFileName(parent, tr("Fiyatları İçe Aktar"), QDir::currentPath(),
                                                      tr("CSV dosyaları (*.csv);;Tüm dosyalar (*)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        importFile(path, parent, true);
}

void ClosingPricesWindow::importFile(const QString &path, QWidget *parent, bool addTable)
{
    // importPriceFileTelling tells the user how the import went, so a false return just stops
    // here. Without a parent, the window itself is used.
    if (!importPriceFileTelling(m_books, path, parent ? parent : this, addTable))
        return;
    // A hidden window is not refreshed, because exec refreshes it when it opens. pricesChanged is
    // still emitted so other views can update.
    if (isVisible())
        refresh();
    emit pricesChanged();
}

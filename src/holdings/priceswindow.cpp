#include "holdings/priceswindow.h"

#include "books/books.h"
#include "dbcontrols/datetimepicker.h"
#include "holdings/pricetable.h"
#include "values/celltext.h"
#include "store/columns.h"
#include "values/numberformat.h"
#include "store/portfolio.h"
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

namespace {

// A closing price keeps the four decimals it may have; two are always shown.
constexpr QStringView PricePattern = u"#,##0.00##";

NumberSeparators userSeparators()
{
    return NumberSeparators::fromLocale(QLocale());
}

} // namespace

PriceListModel::PriceListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PriceListModel::setPrices(std::vector<ClosingPrice> prices)
{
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
    StockBox = new QComboBox(entry);
    StockBox->setObjectName(QStringLiteral("StockBox"));
    // A code may be typed as well as chosen; one not in the stock list is refused on saving.
    StockBox->setEditable(true);
    StockBox->setInsertPolicy(QComboBox::NoInsert);
    StockBox->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    StockBox->completer()->setCompletionMode(QCompleter::InlineCompletion);
    StockBox->setMinimumContentsLength(10);
    DateBox = new DateTimePicker(entry);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->checkBox()->hide();
    DateBox->setChecked(true);
    DateBox->setDate(QDate::currentDate());
    PriceEdit = new QLineEdit(entry);
    PriceEdit->setObjectName(QStringLiteral("PriceEdit"));
    PriceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Enter on the focused button saves (the walk ends there).
    SaveButton = new QPushButton(tr("&Kaydet"), entry);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SaveButton->setAutoDefault(true);

    auto *form = new QGridLayout(entry);
    addLabelledRow(form, 0, tr("&Hisse Adı:"), StockBox);
    addLabelledRow(form, 1, tr("&Tarih:"), DateBox);
    addLabelledRow(form, 2, tr("Kapanış &Fiyatı:"), PriceEdit);
    form->addWidget(SaveButton, 2, 2);
    form->setColumnStretch(3, 1);

    const auto toolButton = [this](const char *name, const QString &caption, QStyle::StandardPixmap picture) {
        return newToolButton(this, caption,
                             {.name = QLatin1StringView(name), .icon = style()->standardIcon(picture),
                              .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    };
    DeleteButton = toolButton("DeleteButton", tr("&Sil"), QStyle::SP_TrashIcon);
    ImportButton = toolButton("ImportButton", tr("Fiyatları &İçe Aktar..."), QStyle::SP_DialogOpenButton);
    AllStocksBox = new QCheckBox(tr("Tüm hisse&ler"), this);
    AllStocksBox->setObjectName(QStringLiteral("AllStocksBox"));
    auto *listBar = new QHBoxLayout;
    listBar->addWidget(DeleteButton);
    listBar->addWidget(ImportButton);
    listBar->addStretch(1);
    listBar->addWidget(AllStocksBox);

    m_model = new PriceListModel(this);
    PriceList = new QTableView(this);
    PriceList->setObjectName(QStringLiteral("PriceList"));
    PriceList->setModel(m_model);
    PriceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PriceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PriceList->setSelectionMode(QAbstractItemView::SingleSelection);
    PriceList->verticalHeader()->hide();
    PriceList->horizontalHeader()->setStretchLastSection(true);
    PriceList->setAlternatingRowColors(true);

    StatusBar1 = newStatusBar(this, QStringLiteral("StatusBar1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(entry);
    layout->addLayout(listBar);
    layout->addWidget(PriceList, 1);
    layout->addWidget(StatusBar1);

    setTabOrder(StockBox, DateBox->dateEdit());
    setTabOrder(DateBox->dateEdit(), PriceEdit);
    setTabOrder(PriceEdit, SaveButton);
    setTabOrder(SaveButton, AllStocksBox);
    setTabOrder(AllStocksBox, PriceList);
    // Enter walks the fields as Tab does (a date box would take a Tab for its next part).
    for (QWidget *field : {static_cast<QWidget *>(StockBox), static_cast<QWidget *>(StockBox->lineEdit()),
                           static_cast<QWidget *>(DateBox->dateEdit()), static_cast<QWidget *>(PriceEdit)})
        field->installEventFilter(this);

    connect(SaveButton, &QPushButton::clicked, this, &ClosingPricesWindow::SaveButtonClick);
    connect(DeleteButton, &QToolButton::clicked, this, &ClosingPricesWindow::DeleteButtonClick);
    connect(ImportButton, &QToolButton::clicked, this, [this] { importCommand(this); });
    connect(AllStocksBox, &QCheckBox::toggled, this, &ClosingPricesWindow::showPrices);
    connect(StockBox, &QComboBox::currentTextChanged, this, [this] {
        if (!AllStocksBox->isChecked())
            showPrices();
    });
    connect(PriceList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClosingPricesWindow::takeChosenPrice);

    resize(fittedSize(this, QSize(420, 440)));
}

bool ClosingPricesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int ClosingPricesWindow::exec()
{
    if (!offerPriceTable(m_books, parentWidget()))
        return Rejected;
    DateBox->setDate(QDate::currentDate());
    PriceEdit->clear();
    StatusBar1->clearMessage();
    refresh();
    StockBox->setFocus();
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
    const QString typed = StockBox->currentText();
    TableCursor &hisse = m_books.portfolio().HisseDB1();
    const int code = hisse.fieldIndex(cols::hisse.hisse);
    QStringList codes;
    for (int row = 0; row < hisse.storedRowCount(); ++row)
        codes << hisse.storedText(row, code);
    codes.removeAll(QString());
    codes.removeDuplicates();
    codes.sort(Qt::CaseInsensitive);
    const QSignalBlocker quiet(StockBox);
    StockBox->clear();
    StockBox->addItems(codes);
    StockBox->setCurrentIndex(-1);
    StockBox->setEditText(typed);
}

void ClosingPricesWindow::showPrices()
{
    const QString stock = StockBox->currentText().trimmed();
    if (!AllStocksBox->isChecked() && stock.isEmpty())
        m_model->setPrices({});
    else
        m_model->setPrices(storedPrices(m_books, AllStocksBox->isChecked() ? QString() : stock));
    fitColumnsToTexts(PriceList);
}

void ClosingPricesWindow::takeChosenPrice()
{
    const QModelIndex current = PriceList->currentIndex();
    if (!current.isValid())
        return;
    const ClosingPrice chosen = m_model->price(current.row());
    if (StockBox->currentText() != chosen.stock) {
        const QSignalBlocker quiet(StockBox);
        StockBox->setEditText(chosen.stock);
    }
    DateBox->setDate(chosen.date);
    PriceEdit->setText(formatMoneyPlain(chosen.price, userSeparators()));
}

void ClosingPricesWindow::SaveButtonClick()
{
    QString stock = StockBox->currentText().trimmed();
    // A code typed in another case is the stock list's.
    if (const int listed = StockBox->findText(stock, Qt::MatchFixedString); listed >= 0)
        stock = StockBox->itemText(listed);
    if (stock.isEmpty()) {
        Messages::notice(tr("Hisse adını seçiniz."), this);
        StockBox->setFocus();
        return;
    }
    const QString priceText = PriceEdit->text().trimmed();
    if (priceText.isEmpty()) {
        Messages::notice(tr("Kapanış fiyatını yazınız."), this);
        PriceEdit->setFocus();
        return;
    }
    if (DateBox->date() > QDate::currentDate()) {
        Messages::notice(tr("Bugünden sonraki bir güne kapanış fiyatı girilemez."), this);
        DateBox->dateEdit()->setFocus();
        return;
    }
    const ClosingPrice price{stock, DateBox->date(), parseMoney(priceText, userSeparators())};
    const StoredCount stored = storePrices(m_books, {price});
    const QString day = formatDate(price.date, QLocale());
    if (stored.added > 0)
        StatusBar1->showMessage(tr("%1, %2: fiyat eklendi.").arg(price.stock, day));
    else if (stored.replaced > 0)
        StatusBar1->showMessage(tr("%1, %2: fiyat değiştirildi.").arg(price.stock, day));
    else
        StatusBar1->showMessage(tr("%1, %2: bu fiyat zaten kayıtlı.").arg(price.stock, day));
    if (StockBox->currentText() != price.stock) {
        const QSignalBlocker quiet(StockBox);
        StockBox->setEditText(price.stock);
    }
    PriceEdit->clear();
    showPrices();
    emit pricesChanged();
    // The next price is most often another stock's of the same day.
    StockBox->setFocus();
    StockBox->lineEdit()->selectAll();
}

void ClosingPricesWindow::DeleteButtonClick()
{
    const QModelIndex current = PriceList->currentIndex();
    if (!current.isValid()) {
        Messages::notice(tr("Silinecek fiyatı listeden seçiniz."), this);
        return;
    }
    const ClosingPrice chosen = m_model->price(current.row());
    const QString day = formatDate(chosen.date, QLocale());
    if (!Messages::ask(Messages::warningTitle(),
                       tr("%1 hissesinin %2 tarihli kapanış fiyatı silinecek. Emin misiniz?").arg(chosen.stock, day), this))
        return;
    deletePrice(m_books, chosen.stock, chosen.date);
    StatusBar1->showMessage(tr("%1, %2: fiyat silindi.").arg(chosen.stock, day));
    PriceEdit->clear();
    showPrices();
    emit pricesChanged();
}

void ClosingPricesWindow::importCommand(QWidget *parent)
{
    if (!offerPriceTable(m_books, parent))
        return;
    const QString path = QFileDialog::getOpenFileName(parent, tr("Fiyatları İçe Aktar"), QDir::currentPath(),
                                                      tr("CSV dosyaları (*.csv);;Tüm dosyalar (*)"));
    if (!path.isEmpty())
        importFile(path, parent);
}

void ClosingPricesWindow::importFile(const QString &path, QWidget *parent)
{
    if (!importPriceFileTelling(m_books, path, parent ? parent : this))
        return;
    if (isVisible())
        refresh();
    emit pricesChanged();
}

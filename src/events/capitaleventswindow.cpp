#include "events/capitaleventswindow.h"

#include "books/books.h"
#include "dbcontrols/datetimepicker.h"
#include "events/eventtables.h"
#include "values/numberformat.h"
#include "widgets/commands.h"
#include "widgets/enterastab.h"
#include "widgets/messages.h"
#include "widgets/windowframe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLocale shownLocale()
{
    return programLocale(QLocale());
}

NumberSeparators separators()
{
    return NumberSeparators::fromLocale(shownLocale());
}

QString amountText(Money m)
{
    return formatMoney(m, u"#,##0.00", separators());
}

QString totalText(Money m)
{
    return formatMoney(m, Patterns::BalanceTL, separators());
}

// A lot price with the decimals it has beyond the kuruş.
QString priceText(Money m)
{
    return formatMoney(m, m.count() % 100 == 0 ? QStringView(u"#,##0.00") : QStringView(u"#,##0.0000"), separators());
}

QString lotsText(Money m)
{
    return formatLots(m.toInt());
}

QString fractionText(Money m)
{
    return m.isZero() ? QString() : formatMoneyPlain(m, separators());
}

QString dayText(QDate d)
{
    return formatDate(d, shownLocale());
}

QStandardItem *cell(const QString &text, bool number = false, bool bold = false)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

// As wide as the texts and the headings need, the heading as the header draws it.
void fitColumns(QTableView *grid)
{
    fitColumnsToTexts(grid);
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)));
}

QTableView *newGrid(QWidget *parent, const char *name, QStandardItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1StringView(name));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() * 4);
    return grid;
}

} // namespace

CapitalEventsWindow::CapitalEventsWindow(Books &books, QWidget *parent) : QDialog(parent), m_books(books)
{
    setObjectName(QStringLiteral("CapitalEventsWindow"));
    setWindowTitle(tr("Sermaye Hareketleri"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);

    StockBox = new QComboBox(this);
    StockBox->setObjectName(QStringLiteral("StockBox"));
    StockBox->setMinimumContentsLength(10);
    UndoButton = newToolButton(this, tr("&Geri Al..."),
                               {.name = QStringLiteral("UndoButton"), .icon = style()->standardIcon(QStyle::SP_ArrowBack),
                                .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    auto *top = new QHBoxLayout;
    auto *stockCaption = new QLabel(tr("&Hisse:"), this);
    stockCaption->setBuddy(StockBox);
    top->addWidget(stockCaption);
    top->addWidget(StockBox);
    top->addStretch(1);
    top->addWidget(UndoButton);

    m_events = new QStandardItemModel(this);
    m_events->setHorizontalHeaderLabels({tr("No"), tr("Tarih"), tr("Hareket"), tr("Oran / Tutar"), tr("Lot Önce"), tr("Lot Sonra"),
                                         tr("Kesir"), tr("Brüt"), tr("Stopaj"), tr("Net")});
    EventsGrid = newGrid(this, "EventsGrid", m_events);
    m_details = new QStandardItemModel(this);
    DetailsGrid = newGrid(this, "DetailsGrid", m_details);
    DetailsCaption = new QLabel(this);
    DetailsCaption->setObjectName(QStringLiteral("DetailsCaption"));
    QFont bold = DetailsCaption->font();
    bold.setBold(true);
    DetailsCaption->setFont(bold);
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("Note"));
    Note->setWordWrap(true);
    Note->setMinimumHeight(Note->fontMetrics().lineSpacing() * 4);
    Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *entry = new QGroupBox(tr("Yeni hareket"), this);
    entry->setObjectName(QStringLiteral("EntryGroup"));
    KindBox = new QComboBox(entry);
    KindBox->setObjectName(QStringLiteral("KindBox"));
    KindBox->addItem(tr("Bedelsiz sermaye artırımı"));
    KindBox->addItem(tr("Bölünme / birleşme"));
    KindBox->addItem(tr("Nakit temettü"));
    int kindWidth = 0;
    for (int i = 0; i < KindBox->count(); ++i)
        kindWidth = std::max(kindWidth, KindBox->fontMetrics().horizontalAdvance(KindBox->itemText(i)));
    KindBox->setMinimumWidth(kindWidth + 48); // the text, the frame and the arrow
    DateBox = new DateTimePicker(entry);
    DateBox->setObjectName(QStringLiteral("DateBox"));
    DateBox->checkBox()->hide();
    DateBox->setChecked(true);
    DateBox->setDate(QDate::currentDate());
    ValueEdit = new QLineEdit(entry);
    ValueEdit->setObjectName(QStringLiteral("ValueEdit"));
    WithholdingEdit = new QLineEdit(entry);
    WithholdingEdit->setObjectName(QStringLiteral("WithholdingEdit"));
    for (QLineEdit *e : {ValueEdit, WithholdingEdit})
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,9999")) + 12);
    PreviewButton = newToolButton(entry, tr("Ö&nizle"),
                                  {.name = QStringLiteral("PreviewButton"), .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   .style = Qt::ToolButtonTextBesideIcon});
    SaveButton = newToolButton(entry, tr("&Kaydet..."),
                               {.name = QStringLiteral("SaveButton"), .icon = style()->standardIcon(QStyle::SP_DialogSaveButton),
                                .style = Qt::ToolButtonTextBesideIcon});
    auto *form = new QGridLayout(entry);
    addLabelledRow(form, 0, tr("&Tür:"), KindBox);
    addLabelledRow(form, 1, tr("T&arih:"), DateBox);
    m_valueCaption = addLabelledRow(form, 2, QString(), ValueEdit);
    m_withholdingCaption = addLabelledRow(form, 3, tr("&Stopaj %:"), WithholdingEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PreviewButton);
    buttons->addWidget(SaveButton);
    buttons->addStretch(1);
    form->addLayout(buttons, 4, 1);
    form->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(EventsGrid, 2);
    layout->addWidget(DetailsCaption);
    layout->addWidget(DetailsGrid, 2);
    layout->addWidget(Note);
    layout->addWidget(entry);

    setTabOrder(StockBox, EventsGrid);
    setTabOrder(EventsGrid, DetailsGrid);
    setTabOrder(DetailsGrid, KindBox);
    setTabOrder(KindBox, DateBox->dateEdit());
    setTabOrder(DateBox->dateEdit(), ValueEdit);
    setTabOrder(ValueEdit, WithholdingEdit);
    setTabOrder(WithholdingEdit, PreviewButton);
    setTabOrder(PreviewButton, SaveButton);
    setTabOrder(SaveButton, UndoButton);
    new EnterAsTab(entry);

    connectCommand(StockBox, &QComboBox::currentIndexChanged, this, &CapitalEventsWindow::showEvents);
    connectCommand(KindBox, &QComboBox::currentIndexChanged, this, &CapitalEventsWindow::kindChanged);
    connectCommand(EventsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CapitalEventsWindow::showChosenEvent);
    connectCommand(PreviewButton, &QToolButton::clicked, this, &CapitalEventsWindow::preview);
    connectCommand(SaveButton, &QToolButton::clicked, this, &CapitalEventsWindow::save);
    connectCommand(UndoButton, &QToolButton::clicked, this, &CapitalEventsWindow::undo);
    kindChanged();
    resize(fittedSize(this, QSize(920, 720)));
}

void CapitalEventsWindow::open(const QString &stock)
{
    if (prepare(stock))
        exec();
}

bool CapitalEventsWindow::prepare(const QString &stock)
{
    if (!offerCapitalEventTables(m_books, parentWidget()))
        return false;
    const QString keep = stock.isEmpty() ? StockBox->currentText() : stock;
    {
        const QSignalBlocker quiet(StockBox);
        StockBox->clear();
        StockBox->addItems(stockCodes(m_books));
        const int at = StockBox->findText(keep);
        StockBox->setCurrentIndex(at >= 0 ? at : 0);
    }
    kindChanged();
    showEvents();
    return true;
}

CapitalEventKind CapitalEventsWindow::kind() const
{
    switch (KindBox->currentIndex()) {
    case 1: return CapitalEventKind::Split;
    case 2: return CapitalEventKind::Dividend;
    default: return CapitalEventKind::Bonus;
    }
}

void CapitalEventsWindow::kindChanged()
{
    const CapitalEventKind k = kind();
    m_valueCaption->setText(k == CapitalEventKind::Bonus ? tr("&Oran %:") : k == CapitalEventKind::Split ? tr("&Oran (yeni:eski):") : tr("Lot &başına:"));
    const bool dividend = k == CapitalEventKind::Dividend;
    m_withholdingCaption->setEnabled(dividend);
    WithholdingEdit->setEnabled(dividend);
    if (dividend && WithholdingEdit->text().isEmpty()) {
        if (const std::optional<Money> rate = defaultDividendWithholding(m_books))
            WithholdingEdit->setText(formatMoneyPlain(*rate, separators()));
    }
    ValueEdit->setPlaceholderText(k == CapitalEventKind::Bonus ? tr("100") : k == CapitalEventKind::Split ? tr("2:1 ya da 1:10") : tr("1,25"));
}

void CapitalEventsWindow::showEvents()
{
    const QString stock = StockBox->currentText();
    m_shown = stock.isEmpty() ? std::vector<CapitalEvent>{} : capitalEvents(m_books, stock);
    m_events->removeRows(0, m_events->rowCount());
    for (const CapitalEvent &e : m_shown) {
        const bool dividend = e.kind == CapitalEventKind::Dividend;
        m_events->appendRow({cell(QString::number(e.id), true), cell(dayText(e.date)), cell(capitalEventKindName(e.kind)),
                             cell(capitalEventTerms(e)), cell(lotsText(e.lotsBefore), true),
                             cell(dividend ? QString() : lotsText(e.lotsAfter), true), cell(fractionText(e.fraction), true),
                             cell(dividend ? amountText(e.gross) : QString(), true), cell(dividend ? amountText(e.tax) : QString(), true),
                             cell(dividend ? amountText(e.net) : QString(), true)});
    }
    fitColumns(EventsGrid);
    UndoButton->setEnabled(!m_shown.empty());
    if (!m_shown.empty()) {
        EventsGrid->setCurrentIndex(m_events->index(int(m_shown.size()) - 1, 0));
        showChosenEvent();
    } else {
        m_details->clear();
        DetailsCaption->setText(tr("Bu hissenin kayıtlı sermaye hareketi yok."));
        Note->clear();
    }
}

void CapitalEventsWindow::showChosenEvent()
{
    const int row = EventsGrid->currentIndex().row();
    if (row < 0 || size_t(row) >= m_shown.size())
        return;
    showDetails(m_shown[size_t(row)], false);
}

void CapitalEventsWindow::showDetails(const CapitalEvent &e, bool preview)
{
    const QString what = QStringLiteral("%1 %2, %3 %4").arg(dayText(e.date), e.stock, capitalEventKindName(e.kind), capitalEventTerms(e));
    DetailsCaption->setText(preview ? tr("Önizleme (henüz kaydedilmedi): %1").arg(what) : tr("no %1: %2").arg(e.id).arg(what));
    m_details->clear();
    QStringList notes;
    if (e.kind == CapitalEventKind::Dividend) {
        m_details->setHorizontalHeaderLabels({tr("Hisse Sahibi"), tr("Lot"), tr("Brüt"), tr("Stopaj"), tr("Net")});
        for (const OwnerDividend &d : e.owners)
            m_details->appendRow({cell(d.owner), cell(lotsText(d.lots), true), cell(amountText(d.gross), true), cell(amountText(d.tax), true),
                                  cell(amountText(d.net), true)});
        m_details->appendRow({cell(tr("TOPLAM"), false, true), cell(lotsText(e.lotsBefore), true, true), cell(amountText(e.gross), true, true),
                              cell(amountText(e.tax), true, true), cell(amountText(e.net), true, true)});
        notes << (preview ? tr("Net %1 hesap durumuna eklenecek.") : tr("Net %1 hesap durumuna eklendi.")).arg(totalText(e.net));
    } else {
        m_details->setHorizontalHeaderLabels({tr("Hisse Sahibi"), tr("Alış No"), tr("Alış Tarihi"), tr("Lot Önce"), tr("Fiyat Önce"),
                                              tr("Lot Sonra"), tr("Fiyat Sonra"), tr("Kesir")});
        bool added = false;
        for (const PurchaseChange &c : e.purchases) {
            added = added || c.added;
            const QString number = c.added ? (c.purchaseId ? tr("%1 (eklenen)").arg(c.purchaseId) : tr("yeni")) : QString::number(c.purchaseId);
            m_details->appendRow({cell(c.owner), cell(number, true), cell(dayText(c.bought)), cell(c.added ? QString() : lotsText(c.lotsBefore), true),
                                  cell(c.added ? QString() : priceText(c.priceBefore), true), cell(lotsText(c.lotsAfter), true),
                                  cell(priceText(c.priceAfter), true), cell(fractionText(c.fraction), true)});
        }
        m_details->appendRow({cell(tr("TOPLAM"), false, true), cell(QString()), cell(QString()), cell(lotsText(e.lotsBefore), true, true),
                              cell(QString()), cell(lotsText(e.lotsAfter), true, true), cell(QString()),
                              cell(fractionText(e.fraction), true, true)});
        notes << tr("Her alışın maliyeti (komisyonlu ve komisyonsuz) aynı kalır.");
        if (!e.fraction.isZero())
            notes << tr("%1 lot tam olmadığı için verilmez (alış başına Kesir sütununda).").arg(fractionText(e.fraction));
        if (added)
            notes << tr("Maliyeti kuruşu kuruşuna korumak için bazı alışlar, fiyatları son basamakta ayrılan iki kayda bölünür.");
    }
    fitColumns(DetailsGrid);
    Note->setText(notes.join(u'\n'));
}

CapitalEvent CapitalEventsWindow::previewTyped()
{
    const QString stock = StockBox->currentText();
    const QDate day = DateBox->date();
    switch (kind()) {
    case CapitalEventKind::Bonus:
        return previewBonus(m_books, {stock, day, parseEventAmount(ValueEdit->text(), tr("Bedelsiz oranı"))});
    case CapitalEventKind::Split: {
        const auto [n, m] = parseSplitRatio(ValueEdit->text());
        return previewSplit(m_books, {stock, day, n, m});
    }
    case CapitalEventKind::Dividend: {
        CashDividend d{stock, day, parseEventAmount(ValueEdit->text(), tr("Lot başına temettü")), std::nullopt};
        if (!WithholdingEdit->text().trimmed().isEmpty())
            d.withholding = parseEventAmount(WithholdingEdit->text(), tr("Stopaj oranı"));
        return previewDividend(m_books, d);
    }
    }
    return {};
}

CapitalEvent CapitalEventsWindow::recordTyped()
{
    const CapitalEvent p = previewTyped();
    switch (p.kind) {
    case CapitalEventKind::Bonus: return recordBonus(m_books, {p.stock, p.date, p.percent});
    case CapitalEventKind::Split: return recordSplit(m_books, {p.stock, p.date, p.newLots, p.oldLots});
    case CapitalEventKind::Dividend: return recordDividend(m_books, {p.stock, p.date, p.perLot, p.withholding});
    }
    return p;
}

QString CapitalEventsWindow::eventSummary(const CapitalEvent &e) const
{
    QString text = QStringLiteral("%1 %2: %3 %4").arg(dayText(e.date), e.stock, capitalEventKindName(e.kind), capitalEventTerms(e));
    if (e.kind == CapitalEventKind::Dividend) {
        text += u'\n' + tr("%1 lot için brüt %2, stopaj %3; net %4 hesap durumuna eklenecek.")
                            .arg(lotsText(e.lotsBefore), totalText(e.gross), totalText(e.tax), totalText(e.net));
    } else {
        text += u'\n' + tr("%n alışın lotları: %1 lot yerine %2 lot.", nullptr, int(e.purchases.size())).arg(lotsText(e.lotsBefore), lotsText(e.lotsAfter));
        if (!e.fraction.isZero())
            text += u'\n' + tr("%1 lot tam olmadığı için verilmez.").arg(fractionText(e.fraction));
    }
    return text;
}

void CapitalEventsWindow::preview()
{
    showDetails(previewTyped(), true);
}

void CapitalEventsWindow::save()
{
    const CapitalEvent p = previewTyped();
    showDetails(p, true);
    if (!Messages::ask(windowTitle(), eventSummary(p) + QStringLiteral("\n\n") + tr("Kaydedilsin mi?"), this))
        return;
    const CapitalEvent stored = recordTyped();
    ValueEdit->clear();
    emit booksChanged();
    showEvents();
    for (int row = 0; row < m_events->rowCount(); ++row)
        if (m_events->item(row, 0)->text() == QString::number(stored.id))
            EventsGrid->setCurrentIndex(m_events->index(row, 0));
    showChosenEvent();
    Note->setText(tr("Kaydedildi (no %1).").arg(stored.id) + u'\n' + Note->text());
}

void CapitalEventsWindow::undo()
{
    const int row = EventsGrid->currentIndex().row();
    if (row < 0 || size_t(row) >= m_shown.size()) {
        Messages::notice(tr("Geri alınacak hareketi listeden seçin."), this);
        return;
    }
    const CapitalEvent &e = m_shown[size_t(row)];
    if (const std::optional<QString> why = undoRefusal(m_books, e.id)) {
        Messages::error(*why, this);
        return;
    }
    const QString what = QStringLiteral("%1 %2: %3 %4").arg(dayText(e.date), e.stock, capitalEventKindName(e.kind), capitalEventTerms(e));
    const QString effect = e.kind == CapitalEventKind::Dividend
        ? tr("Net %1 hesap durumundan düşülür.").arg(totalText(e.net))
        : tr("Alışların lotları ve fiyatları hareketten önceki haline döner.");
    if (!Messages::ask(Messages::warningTitle(), tr("no %1 (%2) geri alınsın mı?").arg(e.id).arg(what) + u'\n' + effect, this))
        return;
    undoCapitalEvent(m_books, e.id);
    emit booksChanged();
    showEvents();
}

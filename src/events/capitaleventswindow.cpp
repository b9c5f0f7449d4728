/*
 * Drives the capital events dialog: the stock box fills the upper grid with that stock's stored
 * events, the current row's purchases or owner dividends fill the lower grid, and notes go below
 * it. prepare must run before the grids mean anything, since it offers the tables, refills the
 * stock list and reads the events. Preview and save both go through previewTyped, which parses the
 * typed text and asks the books what would change; save stores only after a question, and undo
 * first asks undoRefusal. m_shown keeps the events in the order of the upper grid's rows, so a row
 * number indexes it directly.
 */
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
    // Dates in both grids and in the questions use this locale, the default one passed through
    // programLocale.
    return programLocale(QLocale());
}

QString amountText(Money m)
{
    return formatMoney(m, u"#,##0.00", programSeparators());
}

QString totalText(Money m)
{
    return formatMoney(m, Patterns::BalanceTL, programSeparators());
}

QString priceText(Money m)
{
    return formatLotPrice(m, programSeparators());
}

QString lotsText(Money m)
{
    // Lots are shown as the whole number Money::toInt gives; the part of a lot that is not given
    // has its own Kesir column.
    return formatLots(m.toInt());
}

QString fractionText(Money m)
{
    // A zero fraction gives an empty cell, so events and purchases without a fraction leave Kesir
    // blank instead of showing a zero.
    return m.isZero() ? QString() : formatMoneyPlain(m, programSeparators());
}

QString dayText(QDate d)
{
    return formatDate(d, shownLocale());
}

// The event in one line, as the questions name it.
QString eventLine(const CapitalEvent &e)
{
    // Used both in the save summary and in the undo question, so the two name an event the same
    // way: date, stock, kind name, then its terms.
    return QStringLiteral("%1 %2: %3 %4").arg(dayText(e.date), e.stock, capitalEventKindName(e.kind), capitalEventTerms(e));
}

QStandardItem *cell(const QString &text, bool number = false, bool bold = false)
{
    // Every cell is read-only; numbers are right-aligned, and bold marks the TOPLAM rows.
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

// Room for a few rows however small the window is made.
QTableView *newGrid(QWidget *parent, const QString &name, QStandardItemModel *model)
{
    QTableView *grid = newReadOnlyGrid(parent, name, model);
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

    // Its current text is the stock that showEvents, previewTyped and the save use.
    m_stockBox = new QComboBox(this);
    m_stockBox->setObjectName(QStringLiteral("StockBox"));
    m_stockBox->setMinimumContentsLength(10);
    m_undoButton = newToolButton(this, tr("&Geri Al..."),
                               {.name = QStringLiteral("UndoButton"), .icon = style()->standardIcon(QStyle::SP_ArrowBack),
                                .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    auto *top = new QHBoxLayout;
    auto *stockCaption = new QLabel(tr("&Hisse:"), this);
    stockCaption->setBuddy(m_stockBox);
    top->addWidget(stockCaption);
    top->addWidget(m_stockBox);
    top->addStretch(1);
    top->addWidget(m_undoButton);

    m_events = new QStandardItemModel(this);
    m_events->setHorizontalHeaderLabels({tr("No"), tr("Tarih"), tr("Hareket"), tr("Oran / Tutar"), tr("Lot Önce"), tr("Lot Sonra"),
                                         tr("Kesir"), tr("Brüt"), tr("Stopaj"), tr("Net")});
    m_eventsGrid = newGrid(this, QStringLiteral("EventsGrid"), m_events);
    m_details = new QStandardItemModel(this);
    m_detailsGrid = newGrid(this, QStringLiteral("DetailsGrid"), m_details);
    m_detailsCaption = new QLabel(this);
    m_detailsCaption->setObjectName(QStringLiteral("DetailsCaption"));
    QFont bold = m_detailsCaption->font();
    bold.setBold(true);
    m_detailsCaption->setFont(bold);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    m_note->setMinimumHeight(m_note->fontMetrics().lineSpacing() * 4);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *entry = new QGroupBox(tr("Yeni hareket"), this);
    entry->setObjectName(QStringLiteral("EntryGroup"));
    m_kindBox = new QComboBox(entry);
    m_kindBox->setObjectName(QStringLiteral("KindBox"));
    m_kindBox->addItem(tr("Bedelsiz sermaye artırımı"));
    m_kindBox->addItem(tr("Bölünme / birleşme"));
    m_kindBox->addItem(tr("Nakit temettü"));
    int kindWidth = 0;
    for (int i = 0; i < m_kindBox->count(); ++i)
        kindWidth = std::max(kindWidth, m_kindBox->fontMetrics().horizontalAdvance(m_kindBox->itemText(i)));
    // Wide enough for the longest of the three kind names measured above.
    m_kindBox->setMinimumWidth(kindWidth + 48); // the text, the frame and the arrow
    m_dateBox = new DateTimePicker(entry);
    m_dateBox->setObjectName(QStringLiteral("DateBox"));
    // The check box is hidden and left on, so the user cannot leave the date unset from this
    // window; today is the starting date.
    m_dateBox->checkBox()->hide();
    m_dateBox->setChecked(true);
    m_dateBox->setDate(QDate::currentDate());
    m_valueEdit = new QLineEdit(entry);
    m_valueEdit->setObjectName(QStringLiteral("ValueEdit"));
    m_withholdingEdit = new QLineEdit(entry);
    m_withholdingEdit->setObjectName(QStringLiteral("WithholdingEdit"));
    for (QLineEdit *e : {m_valueEdit, m_withholdingEdit})
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,9999")) + 12);
    m_previewButton = newToolButton(entry, tr("Ö&nizle"),
                                  {.name = QStringLiteral("PreviewButton"), .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   .style = Qt::ToolButtonTextBesideIcon});
    m_saveButton = newToolButton(entry, tr("&Kaydet..."),
                               {.name = QStringLiteral("SaveButton"), .icon = style()->standardIcon(QStyle::SP_DialogSaveButton),
                                .style = Qt::ToolButtonTextBesideIcon});
    auto *form = new QGridLayout(entry);
    addLabelledRow(form, 0, tr("&Tür:"), m_kindBox);
    addLabelledRow(form, 1, tr("T&arih:"), m_dateBox);
    // The value row's caption starts empty; kindChanged writes it for each kind, which is why the
    // label is kept.
    m_valueCaption = addLabelledRow(form, 2, QString(), m_valueEdit);
    // Kept so kindChanged can enable it only for a dividend.
    m_withholdingCaption = addLabelledRow(form, 3, tr("&Stopaj %:"), m_withholdingEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch(1);
    form->addLayout(buttons, 4, 1);
    // Column 2 takes the extra width, so the labels and fields keep their own widths on the left.
    form->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(m_eventsGrid, 2);
    layout->addWidget(m_detailsCaption);
    layout->addWidget(m_detailsGrid, 2);
    layout->addWidget(m_note);
    layout->addWidget(entry);

    setTabOrder(m_stockBox, m_eventsGrid);
    setTabOrder(m_eventsGrid, m_detailsGrid);
    setTabOrder(m_detailsGrid, m_kindBox);
    setTabOrder(m_kindBox, m_dateBox->dateEdit());
    setTabOrder(m_dateBox->dateEdit(), m_valueEdit);
    setTabOrder(m_valueEdit, m_withholdingEdit);
    setTabOrder(m_withholdingEdit, m_previewButton);
    setTabOrder(m_previewButton, m_saveButton);
    setTabOrder(m_saveButton, m_undoButton);
    new EnterAsTab(entry);

    // The stock and kind boxes, the row change and the three buttons each reach their handler
    // through connectCommand.
    connectCommand(m_stockBox, &QComboBox::currentIndexChanged, this, &CapitalEventsWindow::showEvents);
    connectCommand(m_kindBox, &QComboBox::currentIndexChanged, this, &CapitalEventsWindow::kindChanged);
    connectCommand(m_eventsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CapitalEventsWindow::showChosenEvent);
    connectCommand(m_previewButton, &QToolButton::clicked, this, &CapitalEventsWindow::preview);
    connectCommand(m_saveButton, &QToolButton::clicked, this, &CapitalEventsWindow::save);
    connectCommand(m_undoButton, &QToolButton::clicked, this, &CapitalEventsWindow::undo);
    // Fills the empty value caption and placeholder before the window is first shown.
    kindChanged();
    resize(fittedSize(this, QSize(920, 720)));
}

void CapitalEventsWindow::open(const QString &stock)
{
    // A declined table offer returns without showing anything.
    if (prepare(stock))
        exec();
}

bool CapitalEventsWindow::prepare(const QString &stock)
{
    if (!offerCapitalEventTables(m_books, parentWidget()))
        return false;
    // With no stock given, the stock already chosen is kept, so reopening stays on the previous
    // choice.
    const QString keep = stock.isEmpty() ? m_stockBox->currentText() : stock;
    {
        // Signals are blocked while the list is rebuilt, so clear, addItems and setCurrentIndex do
        // not each run showEvents; it runs once below.
        const QSignalBlocker quiet(m_stockBox);
        m_stockBox->clear();
        m_stockBox->addItems(stockCodes(m_books));
        const int at = m_stockBox->findText(keep);
        // A stock no longer in the list falls back to the first; an empty list leaves the text
        // empty and showEvents shows no events.
        m_stockBox->setCurrentIndex(at >= 0 ? at : 0);
    }
    // Run again after the tables are offered, so an empty stopaj field gets the default the books
    // give now.
    kindChanged();
    showEvents();
    return true;
}

CapitalEventKind CapitalEventsWindow::kind() const
{
    // The indexes follow the order of the addItem calls in the constructor; any other index,
    // including -1, reads as a bonus issue.
    switch (m_kindBox->currentIndex()) {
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
    m_withholdingEdit->setEnabled(dividend);
    // The default rate is written only into an empty field, so a typed rate survives switching
    // kinds; with no default the field stays empty and previewTyped sends no rate.
    if (dividend && m_withholdingEdit->text().isEmpty()) {
        if (const std::optional<Money> rate = defaultDividendWithholding(m_books))
            m_withholdingEdit->setText(formatMoneyPlain(*rate, programSeparators()));
    }
    m_valueEdit->setPlaceholderText(k == CapitalEventKind::Bonus ? tr("100") : k == CapitalEventKind::Split ? tr("2:1 ya da 1:10") : tr("1,25"));
}

void CapitalEventsWindow::showEvents()
{
    const QString stock = m_stockBox->currentText();
    // With no stock, capitalEvents is not called and the list is empty.
    m_shown = stock.isEmpty() ? std::vector<CapitalEvent>{} : capitalEvents(m_books, stock);
    m_events->removeRows(0, m_events->rowCount());
    // Rows are appended in the order of m_shown, so row r always shows m_shown[r].
    for (const CapitalEvent &e : m_shown) {
        const bool dividend = e.kind == CapitalEventKind::Dividend;
        // A dividend leaves Lot Sonra empty and fills Brüt, Stopaj and Net; other kinds leave
        // those three money columns empty.
        m_events->appendRow({cell(QString::number(e.id), true), cell(dayText(e.date)), cell(capitalEventKindName(e.kind)),
                             cell(capitalEventTerms(e)), cell(lotsText(e.lotsBefore), true),
                             cell(dividend ? QString() : lotsText(e.lotsAfter), true), cell(fractionText(e.fraction), true),
                             cell(dividend ? amountText(e.gross) : QString(), true), cell(dividend ? amountText(e.tax) : QString(), true),
                             cell(dividend ? amountText(e.net) : QString(), true)});
    }
    fitColumns(m_eventsGrid);
    // Undo is possible only when there is an event to choose.
    m_undoButton->setEnabled(!m_shown.empty());
    if (!m_shown.empty()) {
        // The newest, last row is made current; showChosenEvent is also called directly so the
        // details follow even when no row change is signalled.
        m_eventsGrid->setCurrentIndex(m_events->index(int(m_shown.size()) - 1, 0));
        showChosenEvent();
    } else {
        // clear removes the headings as well as the rows, leaving the lower grid blank.
        m_details->clear();
        m_detailsCaption->setText(tr("Bu hissenin kayıtlı sermaye hareketi yok."));
        m_note->clear();
    }
}

void CapitalEventsWindow::showChosenEvent()
{
    const int row = m_eventsGrid->currentIndex().row();
    // No current row gives -1; that or a row past m_shown leaves the lower grid as it is.
    if (row < 0 || size_t(row) >= m_shown.size())
        return;
    showDetails(m_shown[size_t(row)], false);
}

void CapitalEventsWindow::showDetails(const CapitalEvent &e, bool preview)
{
    const QString what = QStringLiteral("%1 %2, %3 %4").arg(dayText(e.date), e.stock, capitalEventKindName(e.kind), capitalEventTerms(e));
    // A preview is marked as not yet saved; a stored event is named by its number.
    m_detailsCaption->setText(preview ? tr("Önizleme (henüz kaydedilmedi): %1").arg(what) : tr("no %1: %2").arg(e.id).arg(what));
    // The headings are rebuilt each time because dividends and the lot events have different
    // columns.
    m_details->clear();
    QStringList notes;
    if (e.kind == CapitalEventKind::Dividend) {
        m_details->setHorizontalHeaderLabels({tr("Hisse Sahibi"), tr("Lot"), tr("Brüt"), tr("Stopaj"), tr("Net")});
        for (const OwnerDividend &d : e.owners)
            m_details->appendRow({cell(d.owner), cell(lotsText(d.lots), true), cell(amountText(d.gross), true), cell(amountText(d.tax), true),
                                  cell(amountText(d.net), true)});
        // The TOPLAM row shows the event's own totals, not a sum of the rows above.
        m_details->appendRow({cell(tr("TOPLAM"), false, true), cell(lotsText(e.lotsBefore), true, true), cell(amountText(e.gross), true, true),
                              cell(amountText(e.tax), true, true), cell(amountText(e.net), true, true)});
        notes << (preview ? tr("Net %1 hesap durumuna eklenecek.") : tr("Net %1 hesap durumuna eklendi.")).arg(totalText(e.net));
    } else {
        m_details->setHorizontalHeaderLabels({tr("Hisse Sahibi"), tr("Alış No"), tr("Alış Tarihi"), tr("Lot Önce"), tr("Fiyat Önce"),
                                              tr("Lot Sonra"), tr("Fiyat Sonra"), tr("Kesir")});
        bool added = false;
        for (const PurchaseChange &c : e.purchases) {
            // Records whether any purchase row is a newly added record, for the note at the end.
            added = added || c.added;
            // An added record shows its id with "(eklenen)", or "yeni" when it has no id yet, as
            // in a preview.
            const QString number = c.added ? (c.purchaseId ? tr("%1 (eklenen)").arg(c.purchaseId) : tr("yeni")) : QString::number(c.purchaseId);
            // An added record had no lots or price before the event, so those cells stay empty.
            m_details->appendRow({cell(c.owner), cell(number, true), cell(dayText(c.bought)), cell(c.added ? QString() : lotsText(c.lotsBefore), true),
                                  cell(c.added ? QString() : priceText(c.priceBefore), true), cell(lotsText(c.lotsAfter), true),
                                  cell(priceText(c.priceAfter), true), cell(fractionText(c.fraction), true)});
        }
        m_details->appendRow({cell(tr("TOPLAM"), false, true), cell(QString()), cell(QString()), cell(lotsText(e.lotsBefore), true, true),
                              cell(QString()), cell(lotsText(e.lotsAfter), true, true), cell(QString()),
                              cell(fractionText(e.fraction), true, true)});
        notes << tr("Her alışın maliyeti (komisyonlu ve komisyonsuz) aynı kalır.");
        // Only a non-zero fraction gets its note.
        if (!e.fraction.isZero())
            notes << tr("%1 lot tam olmadığı için verilmez (alış başına Kesir sütununda).").arg(fractionText(e.fraction));
        if (added)
            notes << tr("Maliyeti kuruşu kuruşuna korumak için bazı alışlar, fiyatları son basamakta ayrılan iki kayda bölünür.");
    }
    fitColumns(m_detailsGrid);
    m_note->setText(notes.join(u'\n'));
}

CapitalEvent CapitalEventsWindow::previewTyped()
{
    const QString stock = m_stockBox->currentText();
    const QDate day = m_dateBox->date();
    // Each kind reads the value field differently: a bonus as a percent, a split as two counts,
    // new before old as in "2:1" or "1:10", and a dividend as an amount per lot.
    switch (kind()) {
    case CapitalEventKind::Bonus:
        return previewBonus(m_books, {stock, day, parseEventAmount(m_valueEdit->text(), tr("Bedelsiz oranı"))});
    case CapitalEventKind::Split: {
        const auto [n, m] = parseSplitRatio(m_valueEdit->text());
        return previewSplit(m_books, {stock, day, n, m});
    }
    case CapitalEventKind::Dividend: {
        CashDividend d{stock, day, parseEventAmount(m_valueEdit->text(), tr("Lot başına temettü")), std::nullopt};
        // A blank stopaj field sends no rate to previewDividend.
        if (!m_withholdingEdit->text().trimmed().isEmpty())
            d.withholding = parseEventAmount(m_withholdingEdit->text(), tr("Stopaj oranı"));
        return previewDividend(m_books, d);
    }
    }
    // Reached only for a kind outside the three above.
    return {};
}

CapitalEvent CapitalEventsWindow::recordTyped()
{
    // The text is parsed again through previewTyped, and the fields of that preview are what gets
    // recorded.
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
    QString text = eventLine(e);
    if (e.kind == CapitalEventKind::Dividend) {
        text += u'\n' + tr("%1 lot için brüt %2, stopaj %3; net %4 hesap durumuna eklenecek.")
                            .arg(lotsText(e.lotsBefore), totalText(e.gross), totalText(e.tax), totalText(e.net));
    } else {
        // The %n form picks the wording for the number of purchases.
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
    // The preview fills the lower grid before the question, so the user sees what will change;
    // declining leaves the preview shown and stores nothing.
    const CapitalEvent p = previewTyped();
    showDetails(p, true);
    if (!Messages::ask(windowTitle(), eventSummary(p) + QStringLiteral("\n\n") + tr("Kaydedilsin mi?"), this))
        return;
    const CapitalEvent stored = recordTyped();
    // Only the value is cleared; the kind, date and stopaj rate stay for the next entry.
    m_valueEdit->clear();
    emit booksChanged();
    showEvents();
    // The refreshed rows are searched for the stored number; if it is not found, the last row
    // chosen by showEvents stays current.
    for (int row = 0; row < m_events->rowCount(); ++row)
        if (m_events->item(row, 0)->text() == QString::number(stored.id))
            m_eventsGrid->setCurrentIndex(m_events->index(row, 0));
    // Called directly as well, in case the current row did not change.
    showChosenEvent();
    // The saved number goes in front of the notes showChosenEvent has just written.
    m_note->setText(tr("Kaydedildi (no %1).").arg(stored.id) + u'\n' + m_note->text());
}

void CapitalEventsWindow::undo()
{
    const int row = m_eventsGrid->currentIndex().row();
    // Without a chosen row the user is told to pick one and nothing changes.
    if (row < 0 || size_t(row) >= m_shown.size()) {
        Messages::notice(tr("Geri alınacak hareketi listeden seçin."), this);
        return;
    }
    const CapitalEvent &e = m_shown[size_t(row)];
    // A reason from undoRefusal is shown as an error and stops the undo.
    if (const std::optional<QString> why = undoRefusal(m_books, e.id)) {
        Messages::error(*why, this);
        return;
    }
    // The question says what undoing does: a dividend takes the net back out of the balance, the
    // others restore each purchase's lots and prices.
    const QString effect = e.kind == CapitalEventKind::Dividend
        ? tr("Net %1 hesap durumundan düşülür.").arg(totalText(e.net))
        : tr("Alışların lotları ve fiyatları hareketten önceki haline döner.");
    if (!Messages::ask(Messages::warningTitle(), tr("no %1 (%2) geri alınsın mı?").arg(e.id).arg(eventLine(e)) + u'\n' + effect, this))
        return;
    undoCapitalEvent(m_books, e.id);
    emit booksChanged();
    // Reloading rebuilds the grid without the undone event and chooses the newest remaining one.
    showEvents();
}

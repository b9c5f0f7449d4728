/*
 * Builds a year summary dialog: the year and the owner filter text go to yearSummary, whose result
 * is turned into report data. The grid shows that data's rows, and the preview gets the same data,
 * so the screen and the print come from one computation. showSummary sets m_summary, m_data and
 * m_shownFilter together, and previewReport runs it first when no data is there yet.
 */
#include "events/yearsummarywindow.h"

#include "books/books.h"
#include "report/ui/reportpreview.h"
#include "report/yearsummaryreport.h"
#include "store/columntext.h"
#include "widgets/commands.h"
#include "widgets/windowframe.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

YearSummaryWindow::YearSummaryWindow(Books &books, QWidget *parent) : QDialog(parent), m_books(books)
{
    setObjectName(QStringLiteral("YearSummaryWindow"));
    setWindowTitle(tr("Yıllık Özet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);

    m_yearBox = new QSpinBox(this);
    m_yearBox->setObjectName(QStringLiteral("YearBox"));
    m_yearBox->setRange(1900, 9999);
    m_yearBox->setValue(QDate::currentDate().year());
    m_ownerEdit = new QLineEdit(this);
    m_ownerEdit->setObjectName(QStringLiteral("OwnerEdit"));
    // A fixed width so the filter row does not move when the window is resized.
    m_ownerEdit->setFixedWidth(185);
    m_showButton = newToolButton(this, tr("&Göster"),
                               {.name = QStringLiteral("ShowButton"), .icon = style()->standardIcon(QStyle::SP_BrowserReload),
                                .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    m_previewButton = newToolButton(this, tr("Ö&nizle / Yazdır..."),
                                  {.name = QStringLiteral("PreviewButton"), .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   .style = Qt::ToolButtonTextBesideIcon, .autoRaise = true});
    // Each label gets its field as buddy, so its & shortcut moves focus there.
    const auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto *filter = new QHBoxLayout;
    filter->addWidget(caption(tr("&Yıl:"), m_yearBox));
    filter->addWidget(m_yearBox);
    filter->addSpacing(12);
    filter->addWidget(caption(tr("Hisse &Sahibi:"), m_ownerEdit));
    filter->addWidget(m_ownerEdit);
    filter->addSpacing(12);
    filter->addWidget(m_showButton);
    filter->addStretch(1);
    filter->addWidget(m_previewButton);

    m_model = new QStandardItemModel(this);
    m_grid = newReadOnlyGrid(this, QStringLiteral("Grid"), m_model);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);

    setTabOrder(m_yearBox, m_ownerEdit);
    setTabOrder(m_ownerEdit, m_showButton);
    setTabOrder(m_showButton, m_previewButton);
    setTabOrder(m_previewButton, m_grid);
    // Enter in the year or the filter shows the summary.
    m_yearBox->installEventFilter(this);
    m_ownerEdit->installEventFilter(this);
    connectCommand(m_showButton, &QToolButton::clicked, this, &YearSummaryWindow::showSummary);
    connectCommand(m_previewButton, &QToolButton::clicked, this, &YearSummaryWindow::previewReport);
    resize(fittedSize(this, QSize(1100, 520)));
}

YearSummaryWindow::~YearSummaryWindow() = default;

void YearSummaryWindow::open(int year)
{
    // The summary is computed before the window is shown, so it opens filled.
    m_yearBox->setValue(year);
    showSummary();
    exec();
}

bool YearSummaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Only Return or Enter with no modifier but the keypad one counts; returning true keeps
        // the key from going further.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            runCommand(this, [this] { showSummary(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void YearSummaryWindow::showSummary()
{
    // Takes a year typed but not yet committed, so the value read below is the shown one.
    m_yearBox->interpretText();
    // The filter is kept so a later preview uses the same text as the grid, even if the edit has
    // changed since.
    m_shownFilter = m_ownerEdit->text();
    m_summary = yearSummary(m_books, m_yearBox->value(), m_shownFilter);
    m_data = yearSummaryReportData(m_summary);

    // The grid shows the report's own rows and texts, the row kind aside; a bonus issue's or
    // split's line stands over the amounts its row does not have.
    const TableDef &table = yearSummaryTable();
    const CellFormat format = CellFormat::fromLocale(programLocale(QLocale()));
    // These two columns are hidden from the grid, but each row's kind and note are still read from
    // them.
    const int kindColumn = table.indexOf(u"satir");
    const int noteColumn = table.indexOf(u"aciklama");
    m_model->clear();
    // Spans of an earlier summary would otherwise stay on the new rows.
    m_grid->clearSpans();
    QStringList headings;
    std::vector<int> shown;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (c == kindColumn || c == noteColumn)
            continue;
        shown.push_back(c);
        headings << QCoreApplication::translate("YearSummary", table.column(c).title);
    }
    m_model->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < m_data->rowCount(); ++r) {
        const QString kind = m_data->text(r, kindColumn);
        // Owner totals, totals and headings are bold.
        const bool total = kind == QLatin1StringView("sahip_toplam") || kind == QLatin1StringView("toplam") || kind == QLatin1StringView("baslik");
        const QString note = m_data->text(r, noteColumn);
        QList<QStandardItem *> items;
        for (const int c : shown) {
            const ColumnDef &def = table.column(c);
            auto *item = new QStandardItem(displayText(def, m_data->cell(r, c), format));
            item->setEditable(false);
            if (def.kind != ColumnKind::Text)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (total) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            items << item;
        }
        if (!note.isEmpty()) {
            // A note replaces the third shown column's text, left-aligned, and the span below
            // stretches it to the last column.
            items[2]->setText(note);
            items[2]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        m_model->appendRow(items);
        // The span covers the columns from the third to the last; a heading row without a note
        // spans the whole width.
        if (!note.isEmpty())
            m_grid->setSpan(r, 2, 1, int(shown.size()) - 2);
        else if (kind == QLatin1StringView("baslik"))
            m_grid->setSpan(r, 0, 1, int(shown.size()));
    }
    // The lines of the bonus issues and splits span their columns: they set no width.
    const auto lines = m_summary.lotEvents.size();
    // The count leaves those lines out, and one more row when there are any: 20 rows with 3 such
    // lines give 20 − 3 − 1 = 16; with none, all 20.
    fitColumnsToTexts(m_grid, m_data->rowCount() - int(lines) - (lines ? 1 : 0));
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), m_grid->horizontalHeader()->sectionSizeHint(c)));
}

void YearSummaryWindow::previewReport()
{
    // A preview before any summary was shown computes one first.
    if (!m_data)
        showSummary();
    // The printed layout takes the filter the grid was built with, not the edit's current text.
    ReportPreview preview(yearSummaryLayout(m_summary, m_shownFilter), *m_data, this);
    preview.setObjectName(QStringLiteral("YearSummaryPreview"));
    preview.exec();
}

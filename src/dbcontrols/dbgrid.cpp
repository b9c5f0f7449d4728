/*
 * Shows a cursor's rows in a table view through a CursorTableModel and keeps the view's current
 * row and the cursor's in step both ways. Cursor signals run followCursor, which resyncs the model
 * and moves the view under m_following. currentChanged moves the cursor when the user picks
 * another row. Editing keys go to the cursor (edit, append, cancel, remove), and the cursor's
 * writer commits an open cell editor before the cursor posts or moves. Column widths start from
 * the column list or a default per kind and only ever grow, through fitColumns, which a
 * zero-interval timer runs once per burst of changes.
 */
#include "dbcontrols/dbgrid.h"

#include "dbcontrols/fieldtext.h"
#include "store/datasource.h"
#include "store/tablecursor.h"
#include "widgets/commands.h"
#include "widgets/messages.h"
#include "widgets/wholefigures.h"
#include "widgets/windowframe.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Cell editors held to the same rules as a DBEdit: the length of a text column, the characters of
// a number column.
class CellDelegate final : public FigureDelegate
{
public:
    CellDelegate(CursorTableModel &model, QObject *parent) : FigureDelegate(parent), m_model(model) {}

    // Only line-edit editors of real fields get the limits; other editors, and spacer columns
    // (whose field index is negative), come back untouched.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = FigureDelegate::createEditor(parent, option, index);
        auto *line = qobject_cast<QLineEdit *>(editor);
        const int field = m_model.fieldIndex(index.column());
        if (!line || field < 0)
            return editor;
        const ColumnDef &column = m_model.cursor().fieldDefinition(field);
        if (column.kind == ColumnKind::Text)
            line->setMaxLength(column.size);
        else if (QValidator *validator = createCharacterValidator(column.kind, line))
            line->setValidator(validator);
        if (isNumericKind(column.kind))
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return editor;
    }

private:
    CursorTableModel &m_model;
};

} // namespace

DBGrid::DBGrid(DataSource &source, std::vector<DBGridColumn> columns, QWidget *parent)
    : QTableView(parent), m_source(source), m_model(new CursorTableModel(source, std::move(columns), this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(*m_model, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);

    // Fixed row heights keep a million rows as cheap as a hundred.
    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // The header is one W plus 8 pixels wide whatever the row count, so it never widens as rows
    // are added.
    rows->setFixedWidth(fontMetrics().horizontalAdvance(u'W') + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int width = m_model->columns()[size_t(c)].width;
        // A width of zero or less in the column list takes the kind's default.
        setColumnWidth(c, width > 0 ? width : defaultWidth(c));
    }
    fitColumns();

    // A booking, a new run or a scroll can bring a longer figure into sight: the columns widen
    // to it once the change is through (one fit for a burst of changes).
    m_fitLater = new QTimer(this);
    m_fitLater->setSingleShot(true);
    // Single shot with interval 0: every start within one pass of the event loop leads to one
    // fitColumns.
    m_fitLater->setInterval(0);
    connect(m_fitLater, &QTimer::timeout, this, &DBGrid::fitColumns);
    const auto fitLater = [this] {
        // Hidden grids wait; showEvent fits them when they appear.
        if (isVisible())
            m_fitLater->start();
    };
    connect(m_model, &QAbstractItemModel::dataChanged, this, fitLater);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, fitLater);
    connect(m_model, &QAbstractItemModel::modelReset, this, fitLater);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, fitLater);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, fitLater);

    // The model is connected first, so it has caught up by the time the grid follows.
    TableCursor &cur = source.cursor();
    connect(&cur, &TableCursor::currentChanged, this, &DBGrid::followCursor);
    connect(&cur, &TableCursor::stateChanged, this, &DBGrid::followCursor);
    connect(&cur, &TableCursor::layoutReset, this, &DBGrid::followCursor);
    connect(&cur, &TableCursor::rowsInserted, this, &DBGrid::followCursor);
    connect(&cur, &TableCursor::rowsRemoved, this, &DBGrid::followCursor);
    // The cursor runs commitOpenEditor when it gathers its controls' input before posting or
    // moving.
    cur.addControlWriter(this, [this] { commitOpenEditor(); });
    followCursor();
}

void DBGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // A cell that cannot go into its field stops the post with its error.
        m_model->setKeepsErrors(true);
        commitData(editor);
        m_model->setKeepsErrors(false);
        if (const std::exception_ptr error = m_model->takeError())
            std::rethrow_exception(error);
    }
}

TableCursor &DBGrid::cursor() const
{
    return m_source.cursor();
}

int DBGrid::defaultWidth(int column) const
{
    const int field = m_model->fieldIndex(column);
    const int digit = fontMetrics().horizontalAdvance(u'0');
    // A negative field index is a spacer column, which gets ten digit widths.
    if (field < 0)
        return 10 * digit;
    const ColumnDef &def = cursor().fieldDefinition(field);
    switch (def.kind) {
    // Long text columns start at a width that leaves room for the columns after them.
    case ColumnKind::Text: return qBound(6, def.size, 12) * digit + 8;
    case ColumnKind::Date: return 11 * digit + 8;
    case ColumnKind::Flag: return 6 * digit;
    default: return 12 * digit + 8;
    }
}

int DBGrid::neededWidth(int column) const
{
    const int field = m_model->fieldIndex(column);
    // A spacer column shows no texts: only its title counts.
    int needed = neededColumnWidth(this, column, field < 0 ? 0 : 25, true);
    if (field >= 0 && cursor().fieldDefinition(field).kind == ColumnKind::Date)
        needed = std::max(needed, fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 10);
    return needed;
}

void DBGrid::fitColumns()
{
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // The cap is a third of the available width: 640 pixels on a 1920-pixel available width, and
    // 500 without any screen.
    const int widest = shownOn ? shownOn->availableGeometry().width() / 3 : 500;
    bool widened = false;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int needed = std::min(neededWidth(c), widest);
        // Only narrower columns change, so a column widened by hand keeps its width.
        if (columnWidth(c) < needed) {
            setColumnWidth(c, needed);
            widened = true;
        }
    }
    updateGeometry();
    // A window already open makes room for the wider columns, as far as the screen allows.
    if (widened && isVisible() && !window()->isMaximized() && !window()->isFullScreen())
        growToContents(window());
}

QSize DBGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    // Frames on both sides, the indicator when shown, a scroll bar's extent and 8 pixels of slack,
    // plus each visible column.
    int width = 2 * frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0)
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 8;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    hint.setWidth(width);
    return hint;
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    // Typing or the platform's edit key opens a cell; edit() then puts the cursor into editing.
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

void DBGrid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    followCursor();
}

void DBGrid::setIndicator(bool on)
{
    verticalHeader()->setVisible(on);
}

void DBGrid::followCursor()
{
    // m_following makes currentChanged ignore the moves made here, so following the cursor never
    // moves the cursor in turn.
    QScopedValueRollback following(m_following, true);
    m_model->resync();
    const int row = cursor().currentDisplayRow();
    // A negative row, or one the model does not have, clears the selection instead.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // Keeps the user's column; a hidden one steps right to the next shown column, stopping at the
    // last column even if it is hidden.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex index = m_model->index(row, column);
    if (index != currentIndex() || !selectionModel()->isRowSelected(row, QModelIndex())) {
        const auto flags = selectionBehavior() == QAbstractItemView::SelectRows
            ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
            : QItemSelectionModel::ClearAndSelect;
        selectionModel()->setCurrentIndex(index, flags);
    }
    scrollTo(index);
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Ignored while the grid follows the cursor, while the model changes its rows, or when the
    // cursor already stands on this row.
    if (m_following || m_model->isChangingRows() || !current.isValid() || current.row() == cursor().currentDisplayRow())
        return;
    TableCursor &c = cursor();
    try {
        // A click on the new row's place while inserting: nothing to move to.
        if (c.state() == TableCursor::State::Insert && current.row() >= c.recordCount())
            return;
        // The cursor counts rows from 1 and the view from 0, so view row 4 is cursor row 5.
        c.moveTo(current.row() + 1);
    } catch (...) {
        // The row could not be stored: the grid goes back to it, and the error to the error box
        // once the view has finished its own move.
        QTimer::singleShot(0, this, &DBGrid::followCursor);
        showCommandErrorLater(std::current_exception(), window());
    }
}

bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Starting to type into a cell puts the cursor into editing, before the editor takes the key.
    const bool starts = state() != QAbstractItemView::EditingState && index.isValid()
        && (m_model->flags(index) & Qt::ItemIsEditable) && (trigger & editTriggers())
        && (trigger != QAbstractItemView::AnyKeyPressed
            || (event && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()));
    if (starts && cursor().state() == TableCursor::State::Browse)
        cursor().edit();
    return QTableView::edit(index, trigger, event);
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    TableCursor &c = cursor();
    // Plain Enter outside an editor, in a read-only grid with rows, is the row's action; with no
    // rows the key goes on.
    if (isReadOnly() && state() != QAbstractItemView::EditingState
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (!c.isEmpty()) {
            emit enterPressed();
            return;
        }
    }
    // The data-grid keys below apply only to an editable grid with no cell being typed into.
    if (isReadOnly() || state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool inserting = c.state() == TableCursor::State::Insert;
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Down:
        if (!plain)
            break;
        if (inserting && !c.isModified())
            return;
        // Down while inserting, on an empty cursor or on the last row moves next and appends when
        // that passes the end; elsewhere the view moves down itself.
        if (inserting || c.isEmpty() || c.currentDisplayRow() == c.displayRowCount() - 1) {
            c.next();
            if (c.eof())
                c.append();
            return;
        }
        break;
    case Qt::Key_Up:
        // Up on an untouched new row drops it instead of moving off it.
        if (plain && inserting && !c.isModified()) {
            c.cancel();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (plain) {
            c.append();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (c.isEditing()) {
            c.cancel();
            return;
        }
        break;
    case Qt::Key_Delete:
        // Ctrl+Delete is consumed even when there is nothing to delete or the user answers no.
        if (event->modifiers() & Qt::ControlModifier) {
            if (!c.isEmpty() && Messages::ask(Messages::warningTitle(), tr("Kayıt silinsin mi?"), this))
                c.remove();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The signal is sent only for a double click on a cell, not on empty space past the rows.
    if (indexAt(event->position().toPoint()).isValid())
        emit doubleClickedRecord();
}

void DBGrid::showEvent(QShowEvent *event)
{
    // The cursor may have been opened after the grid was bound to it.
    followCursor();
    fitColumns();
    QTableView::showEvent(event);
}

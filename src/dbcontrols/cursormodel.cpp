/*
 * Adapts a TableCursor, reached through a DataSource, to Qt's item-model interface for grids and
 * lookup lists. The constructor connects the cursor's row, layout, current, state and field
 * signals. Inserts and removes become begin/end row calls only while the model's row count still
 * matches the cursor's; otherwise the model resyncs or resets. Reads check both m_rows, the count
 * the views know, and the cursor's own count. Edits go through setData on the cursor's current
 * row, putting the cursor into edit state first, and value errors are kept or deferred rather than
 * thrown through the view.
 */
#include "dbcontrols/cursormodel.h"

#include "store/datasource.h"
#include "store/errors.h"
#include "store/tablecursor.h"
#include "widgets/commands.h"
#include "widgets/messages.h"


CursorTableModel::CursorTableModel(DataSource &source, std::vector<DBGridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns)),
      m_fieldIndex(m_columns.size(), -1), m_format(CellFormat::current())
{
    TableCursor &c = source.cursor();
    // The row count is taken now; a cursor that changes later without signalling is caught up
    // through resync.
    m_rows = cursorRows();
    connect(&c, &TableCursor::rowsAboutToBeInserted, this, &CursorTableModel::onAboutToInsert);
    connect(&c, &TableCursor::rowsInserted, this, &CursorTableModel::onInserted);
    connect(&c, &TableCursor::rowsAboutToBeRemoved, this, &CursorTableModel::onAboutToRemove);
    connect(&c, &TableCursor::rowsRemoved, this, &CursorTableModel::onRemoved);
    connect(&c, &TableCursor::layoutReset, this, &CursorTableModel::reset);
    connect(&c, &TableCursor::currentChanged, this, &CursorTableModel::refreshCurrent);
    connect(&c, &TableCursor::stateChanged, this, &CursorTableModel::refreshCurrent);
    connect(&c, &TableCursor::fieldChanged, this, &CursorTableModel::refreshCurrent);
}

TableCursor &CursorTableModel::cursor() const
{
    return m_source.cursor();
}

int CursorTableModel::cursorRows() const
{
    const TableCursor &c = cursor();
    // m_showsNewRow decides which cursor count the model follows: displayRowCount, or recordCount.
    return m_showsNewRow ? c.displayRowCount() : c.recordCount();
}

int CursorTableModel::fieldIndex(int column) const
{
    // Cached per column, with -1 meaning not yet found. The lookup is retried on each call until
    // the cursor knows the field, while a column whose field has no name stays -1 and shows
    // nothing.
    int &index = m_fieldIndex[size_t(column)];
    const ::Column &field = m_columns[size_t(column)].field;
    if (index < 0 && field.name)
        index = cursor().fieldIndex(field);
    return index;
}

void CursorTableModel::setShowsNewRow(bool shows)
{
    m_showsNewRow = shows;
    reset();
}

void CursorTableModel::reset()
{
    beginResetModel();
    m_rows = cursorRows();
    // A reset also rereads the cell format and forgets the last current row, since no old row
    // index holds afterwards.
    m_format = CellFormat::current();
    m_lastCurrent = -1;
    endResetModel();
}

void CursorTableModel::resync()
{
    // A changed count needs a full reset; with the same count, only the current-row markers are
    // repainted.
    if (m_rows != cursorRows())
        reset();
    else
        refreshCurrent();
}

void CursorTableModel::refreshCurrent()
{
    // While rows are being inserted or removed, the views sit between the begin and end calls, so
    // repainting waits for the end signal.
    if (m_inserting || m_removing)
        return;
    if (m_rows != cursorRows()) {
        reset();
        return;
    }
    const int current = cursor().currentDisplayRow();
    const int last = columnCount() - 1;
    // Repaints both the previously current row and the new one, skipping indices outside
    // 0..m_rows-1 and models with no columns.
    for (int row : {m_lastCurrent, current})
        if (row >= 0 && row < m_rows && last >= 0)
            emit dataChanged(index(row, 0), index(row, last));
    // The whole vertical header is refreshed, because the indicator moves between rows.
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    m_lastCurrent = current;
}

void CursorTableModel::onAboutToInsert(int row)
{
    // Only the new row of an append arrives this way; lookup lists do not show it.
    if (!m_showsNewRow || m_rows != cursorRows() || row > m_rows)
        return;
    // The counts agree and the row is at most one past the end, so the views can be told of
    // exactly one new row.
    m_inserting = true;
    beginInsertRows(QModelIndex(), row, row);
}

void CursorTableModel::onInserted()
{
    // No begin was issued (the counts disagreed or the new row is hidden), so the model catches up
    // instead of ending an insertion it never started.
    if (!m_inserting) {
        resync();
        return;
    }
    m_rows = cursorRows();
    m_inserting = false;
    endInsertRows();
}

void CursorTableModel::onAboutToRemove(int row)
{
    // A removal is announced only when the counts agree and the row exists; otherwise onRemoved
    // falls back to resync.
    if (m_rows != cursorRows() || row >= m_rows)
        return;
    m_removing = true;
    beginRemoveRows(QModelIndex(), row, row);
}

void CursorTableModel::onRemoved()
{
    if (!m_removing) {
        resync();
        return;
    }
    m_removing = false;
    m_rows = cursorRows();
    // The last current row may be gone or shifted, so it is not repainted on the next refresh.
    m_lastCurrent = -1;
    endRemoveRows();
}

int CursorTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int CursorTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CursorTableModel::data(const QModelIndex &index, int role) const
{
    const TableCursor &c = cursor();
    // The cursor may be ahead of the views (a loop with its controls disabled).
    if (!index.isValid() || index.row() >= m_rows || index.row() >= c.displayRowCount())
        return QVariant();
    // A column without a known field answers nothing for every role.
    const int field = fieldIndex(index.column());
    if (field < 0)
        return QVariant();
    const ColumnDef &column = c.fieldDefinition(field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::CheckStateRole:
    case Qt::ToolTipRole:
        break;
    case Qt::TextAlignmentRole:
        // Numeric kinds are right-aligned and all others left-aligned, both centred vertically.
        return QVariant::fromValue(Qt::Alignment(isNumericKind(column.kind) ? Qt::AlignRight | Qt::AlignVCenter
                                                                            : Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
    // Only the roles that need the value read the cell, so alignment requests never compute it.
    Cell cell;
    try {
        cell = c.cellAt(index.row(), field);
    } catch (const VelmorError &e) {
        // A calculation that fails for one row: the row says so instead of a value.
        if (role == Qt::ToolTipRole)
            return e.message();
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("#")) : QVariant();
    }
    // A flag column shows only its check box, never text.
    if (column.kind == ColumnKind::Flag) {
        if (role == Qt::CheckStateRole)
            return cell.i ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    }
    if (role == Qt::CheckStateRole || role == Qt::ToolTipRole)
        return QVariant();
    return role == Qt::EditRole ? editText(column, cell, m_format) : displayText(column, cell, m_format);
}

QVariant CursorTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(m_columns.size()))
            return QVariant();
        const DBGridColumn &col = m_columns[size_t(section)];
        if (!col.title.isEmpty())
            return col.title;
        const int field = fieldIndex(section);
        return field >= 0 ? columnCaption(cursor().fieldDefinition(field)) : QString::fromLatin1(col.field.name);
    }
    // The row indicator: where the cursor stands and what it is doing there.
    const TableCursor &c = cursor();
    if (section != c.currentDisplayRow())
        return QString();
    switch (c.state()) {
    case TableCursor::State::Browse: return QStringLiteral("▶");
    case TableCursor::State::Edit: return QStringLiteral("I");
    case TableCursor::State::Insert: return QStringLiteral("*");
    }
    return QString();
}

Qt::ItemFlags CursorTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_readOnly)
        return f;
    const int field = fieldIndex(index.column());
    // Fields beyond the stored ones, and auto-increment fields, stay read-only.
    if (field < 0 || field >= cursor().storedFieldCount()
        || cursor().fieldDefinition(field).kind == ColumnKind::AutoIncrement)
        return f;
    if (cursor().fieldDefinition(field).kind == ColumnKind::Flag)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool CursorTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || m_readOnly || (role != Qt::EditRole && role != Qt::CheckStateRole))
        return false;
    const int fieldNo = fieldIndex(index.column());
    if (fieldNo < 0)
        return false;
    TableCursor &c = cursor();
    // The view edits the row the cursor stands on; it called for the move when the row became current.
    if (index.row() != c.currentDisplayRow())
        return false;
    const ColumnDef &column = c.fieldDefinition(fieldNo);
    if (role == Qt::EditRole && value.toString() == editText(column, c.cellAt(index.row(), fieldNo), m_format))
        return true; // an editor closed without a change leaves the row as it is
    try {
        // A first change on a browsed row puts the cursor into edit state before the field is set.
        if (c.state() == TableCursor::State::Browse)
            c.edit();
        Field field = c.field(fieldNo);
        if (role == Qt::CheckStateRole) {
            field.setBoolean(value.toInt() == Qt::Checked);
        } else {
            try {
                field.setString(value.toString());
            } catch (const ValueError &e) {
                // The value error is thrown again with the column caption in front, so the message
                // names the field.
                throw ValueError(QStringLiteral("%1: %2").arg(columnCaption(column), e.message()));
            }
        }
    } catch (const VelmorError &) {
        // The view is in the middle of committing its editor; the error box opens once it is done.
        if (m_keepsErrors)
            m_error = std::current_exception();
        else
            showCommandErrorLater(std::current_exception());
        // Returning false tells the view that the value was not taken.
        return false;
    }
    return true;
}

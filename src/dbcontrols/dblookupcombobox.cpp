/*
 * Shows one column of a list cursor in a combo box and binds the choice to a field of another
 * cursor, matching by text. When the bound row changes, the list cursor is moved to the matching
 * row and the combo selects it; choosing an entry writes its text into the field. List changes
 * only reselect. m_busy stops the signals that these writes and moves cause from running refresh
 * again.
 */
#include "dbcontrols/dblookupcombobox.h"

#include "dbcontrols/cursormodel.h"
#include "store/datasource.h"
#include "store/errors.h"
#include "widgets/commands.h"

#include <QScopedValueRollback>

DBLookupComboBox::DBLookupComboBox(DataSource &source, const ::Column &field, DataSource &list,
                                   const ::Column &listField, QWidget *parent)
    : QComboBox(parent), m_link(source, field), m_list(list),
      m_model(new CursorTableModel(list, {DBGridColumn{listField, QString(), 0}}, this))
{
    m_model->setShowsNewRow(false);
    setModel(m_model);
    setModelColumn(0);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    connectCommand(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
    connect(&m_link, &FieldDataLink::recordChanged, this, &DBLookupComboBox::boundRowChanged);
    // A changed list keeps the bound value on show; only the bound row moves the list cursor.
    TableCursor &listCursor = list.cursor();
    connect(&listCursor, &TableCursor::layoutReset, this, &DBLookupComboBox::refresh);
    connect(&listCursor, &TableCursor::rowsInserted, this, &DBLookupComboBox::refresh);
    connect(&listCursor, &TableCursor::rowsRemoved, this, &DBLookupComboBox::refresh);
    connect(&listCursor, &TableCursor::stateChanged, this, &DBLookupComboBox::refresh);
    boundRowChanged();
}

int DBLookupComboBox::listField() const
{
    return m_model->fieldIndex(0);
}

QString DBLookupComboBox::value() const
{
    return m_link.value().s;
}

void DBLookupComboBox::refresh()
{
    if (m_busy)
        return;
    QScopedValueRollback busy(m_busy, true);
    m_model->resync();
    const QString bound = value();
    int found = -1;
    const int column = listField();
    // An empty bound value, or a list without the field, selects nothing.
    if (column >= 0 && !bound.isEmpty()) {
        const TableCursor &list = m_list.cursor();
        const int rows = m_model->rowCount();
        // A linear search; the first row whose text equals the bound value wins.
        for (int row = 0; row < rows && found < 0; ++row)
            if (list.cellAt(row, column).s == bound)
                found = row;
    }
    // A value missing from the list still shows, as placeholder text over the empty selection.
    setPlaceholderText(found < 0 ? bound : QString());
    if (currentIndex() != found)
        setCurrentIndex(found);
    // Disabled only when the field is known and may not be modified.
    setEnabled(m_link.definition() == nullptr || m_link.canModify());
}

void DBLookupComboBox::locateInList(const QString &bound)
{
    const int column = listField();
    if (column < 0 || bound.isEmpty())
        return;
    Cell key;
    key.null = false;
    key.s = bound;
    m_list.cursor().locate(column, key);
}

void DBLookupComboBox::boundRowChanged()
{
    if (m_busy)
        return;
    {
        QScopedValueRollback busy(m_busy, true);
        locateInList(value());
    }
    refresh();
}

void DBLookupComboBox::choose(int index)
{
    const int column = listField();
    // Nothing is written without a chosen row or a list field.
    if (index < 0 || column < 0)
        return;
    // The combo's rows are the model's rows, so the index is used directly as the list cursor's
    // row.
    const QString chosen = m_list.cursor().cellAt(index, column).s;
    try {
        QScopedValueRollback busy(m_busy, true);
        m_link.edit();
        m_link.requireField().setString(chosen);
        locateInList(chosen);
    } catch (...) {
        // On a failed write the combo goes back to the field's value before the error goes on.
        refresh();
        throw;
    }
    refresh();
}

void DBLookupComboBox::showEvent(QShowEvent *event)
{
    // The cursors may have been opened after the list was bound to them.
    boundRowChanged();
    QComboBox::showEvent(event);
}

/*
 * Binds a control to one column of a data source's cursor. The column's index is looked up once,
 * when the link is made, and field, definition, value and canModify all read through that index on
 * each call. The cursor's row, state and layout signals are forwarded as recordChanged, while a
 * field change is forwarded only when it names this link's index. value turns the field into a
 * Cell according to the column's kind.
 */
#include "dbcontrols/fielddatalink.h"

#include "store/database.h"
#include "store/datasource.h"
#include "store/errors.h"

FieldDataLink::FieldDataLink(DataSource &source, const ::Column &column, QObject *parent)
    : QObject(parent), m_source(source), m_column(column), m_index(source.cursor().fieldIndex(column))
{
    TableCursor &c = source.cursor();
    connect(&c, &TableCursor::currentChanged, this, &FieldDataLink::recordChanged);
    connect(&c, &TableCursor::stateChanged, this, &FieldDataLink::recordChanged);
    connect(&c, &TableCursor::layoutReset, this, &FieldDataLink::recordChanged);
    // Changes to other columns are dropped, so a control does not redraw for edits to fields it
    // does not show.
    connect(&c, &TableCursor::fieldChanged, this, [this](int index) {
        if (index == m_index)
            emit recordChanged();
    });
}

TableCursor &FieldDataLink::cursor() const
{
    return m_source.cursor();
}

Field FieldDataLink::field() const
{
    const int index = m_index;
    return index >= 0 ? cursor().field(index) : Field();
}

Field FieldDataLink::requireField() const
{
    const Field f = field();
    if (!f.isValid())
        throw ValueError(tr("\"%1\" içinde \"%2\" alanı yok.").arg(cursor().name(), fieldName()));
    return f;
}

const ColumnDef *FieldDataLink::definition() const
{
    const int index = m_index;
    return index >= 0 ? &cursor().fieldDefinition(index) : nullptr;
}

Cell FieldDataLink::value() const
{
    Cell cell;
    const Field f = field();
    // An unknown field and a null value both return the default Cell, which is left null.
    if (!f.isValid() || f.isNull())
        return cell;
    cell.null = false;
    switch (f.kind()) {
    case ColumnKind::Text:
        cell.s = f.asString();
        break;
    case ColumnKind::Money:
        cell.i = f.asMoney().count();
        break;
    case ColumnKind::Rate:
        cell.d = f.asFloat();
        break;
    case ColumnKind::Flag:
        cell.i = f.asBoolean() ? 1 : 0;
        break;
    case ColumnKind::Date: {
        const QDateTime t = f.asDateTime();
        // A date is stored as the date plus whole seconds since midnight, with milliseconds
        // truncated: 10:15:30.750 gives 36930 seconds.
        cell.i = storedate::fromDate(t.date(), t.time().msecsSinceStartOfDay() / 1000);
        break;
    }
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        cell.i = f.asInteger();
        break;
    }
    return cell;
}

bool FieldDataLink::canModify() const
{
    const Field f = field();
    // Calculated fields and AutoIncrement columns are refused, as is an unknown field.
    return f.isValid() && !f.isCalculated() && f.kind() != ColumnKind::AutoIncrement;
}

void FieldDataLink::edit()
{
    TableCursor &c = cursor();
    // Only a browsing cursor is switched into editing; a cursor in any other state is left as it
    // is, along with its buffer.
    if (c.state() == TableCursor::State::Browse)
        c.edit();
}


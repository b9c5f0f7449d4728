#pragma once

#include "store/columns.h"
#include "store/tablecursor.h"

#include <QObject>
#include <QString>

class DataSource;

// What a single-field control holds on to: its data source, the field, and the cursor's signals
// reduced to the one a control needs (recordChanged; what it holds goes back through the cursor's
// control writers). The field is the one the cursor has when the link is made
// (the books add the calculated amounts before any window is made); a column the cursor does not
// have leaves the control empty, and a handle of another table is refused at once.
class FieldDataLink final : public QObject
{
    Q_OBJECT

public:
    FieldDataLink(DataSource &source, const ::Column &column, QObject *parent = nullptr);

    DataSource &dataSource() const { return m_source; }
    TableCursor &cursor() const;
    QString fieldName() const { return QLatin1StringView(m_column.name); }

    // Invalid when the cursor has no such column.
    Field field() const;
    // The field, or a ValueError naming what is missing.
    Field requireField() const;
    // The value of the current row (the edit buffer while editing); null when there is none.
    Cell value() const;
    // Null while the field is unknown.
    const ColumnDef *definition() const;
    // Whether the user may change the field through a control: a stored column the database
    // does not number.
    bool canModify() const;
    // Puts a browsing cursor into editing, for a change the user starts in a control.
    void edit();

signals:
    // The control shows the field again: another row, another state, or the field's value changed.
    void recordChanged();

private:
    DataSource &m_source;
    ::Column m_column;
    int m_index = -1;
};

#pragma once

#include "store/columns.h"
#include "store/tablecursor.h"

#include <QObject>
#include <QString>

class DataSource;

// What a single-field control holds on to: its data source, the field's name, and the cursor's
// signals reduced to the two a control needs. The field is looked up by name each time until the
// cursor knows it, because a window may bind to a calculated field that the cursor's owner adds
// later during start-up.
class FieldDataLink final : public QObject
{
    Q_OBJECT

public:
    FieldDataLink(DataSource &source, const ::Column &column, QObject *parent = nullptr);

    DataSource &dataSource() const { return m_source; }
    TableCursor &cursor() const;
    QString fieldName() const { return QLatin1StringView(m_column.name); }

    // Invalid while the cursor does not know the name yet.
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
    // The control writes what it holds into the field: the cursor is about to post or move.
    void updateData();

private:
    int resolve() const;

    DataSource &m_source;
    ::Column m_column;
    mutable int m_index = -1;
};

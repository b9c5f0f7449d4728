#pragma once

#include <QObject>
#include <QString>

class TableCursor;

// What bound controls attach to: one per cursor, named after it (AlisSource1 for AlisDB1).
// The cursor's signals are the data source's; controls reach them through cursor().
class DataSource final : public QObject
{
    Q_OBJECT

public:
    DataSource(TableCursor &cursor, const QString &name, QObject *parent = nullptr)
        : QObject(parent), m_cursor(cursor)
    {
        setObjectName(name);
    }

    TableCursor &cursor() const { return m_cursor; }

private:
    TableCursor &m_cursor;
};

#pragma once

#include "dbcontrols/fielddatalink.h"

#include <QComboBox>

class CursorTableModel;
class DataSource;

// A list bound to a field of one cursor that offers the values of a field of a second cursor, the
// list cursor, in that cursor's order. Choosing a value (mouse or keyboard) writes it into the
// bound field and moves the list cursor to the first row, in its order, that holds the value;
// whenever the bound row changes, the list cursor is moved the same way to the value the bound
// field holds. A bound value that the list does not hold is shown greyed.
class DBLookupComboBox final : public QComboBox
{
    Q_OBJECT

public:
    DBLookupComboBox(DataSource &source, const ::Column &field, DataSource &list, const ::Column &listField,
                     QWidget *parent = nullptr);

    FieldDataLink &dataLink() { return m_link; }
    Field field() const { return m_link.field(); }
    // The bound field's value as the list shows it.
    QString value() const;

    // Shows the bound value again without moving the list cursor.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(int index);
    void boundRowChanged();
    void locateInList(const QString &value);
    int listField() const;

    FieldDataLink m_link;
    DataSource &m_list;
    CursorTableModel *m_model;
    bool m_busy = false;
};

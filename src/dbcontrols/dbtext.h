#pragma once

#include "dbcontrols/fielddatalink.h"

#include <QLabel>

class DataSource;

// A label showing one field of the current row in its display form.
class DBText final : public QLabel
{
    Q_OBJECT

public:
    DBText(DataSource &source, const ::Column &field, QWidget *parent = nullptr);

    FieldDataLink &dataLink() { return m_link; }
    Field field() const { return m_link.field(); }
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    FieldDataLink m_link;
};

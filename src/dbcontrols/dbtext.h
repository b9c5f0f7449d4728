#pragma once

#include "dbcontrols/fielddatalink.h"

#include "widgets/wholefigures.h"

class DataSource;

// A label showing one field of the current row in its display form, whole (a FigureLabel).
class DBText final : public FigureLabel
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

#pragma once

#include "dbcontrols/fielddatalink.h"

#include <QCheckBox>

class DataSource;

// A check box bound to a flag field of the current row. Ticking it puts the cursor into editing
// and writes the field at once.
class DBCheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    DBCheckBox(DataSource &source, const ::Column &field, const QString &caption, QWidget *parent = nullptr);

    FieldDataLink &dataLink() { return m_link; }
    Field field() const { return m_link.field(); }
    void refresh();

protected:
    void nextCheckState() override;
    void showEvent(QShowEvent *event) override;

private:
    FieldDataLink m_link;
    bool m_busy = false;
};

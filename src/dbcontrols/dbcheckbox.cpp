/*
 * Keeps a check box in step with a flag field: record changes redraw it, and a click writes the
 * flipped state into the field.
 */
#include "dbcontrols/dbcheckbox.h"

#include <QScopedValueRollback>

DBCheckBox::DBCheckBox(DataSource &source, const ::Column &field, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), m_link(source, field)
{
    connect(&m_link, &FieldDataLink::recordChanged, this, &DBCheckBox::refresh);
    refresh();
}

void DBCheckBox::refresh()
{
    if (m_busy)
        return;
    setChecked(m_link.value().i != 0);
    if (m_link.definition() && !m_link.canModify())
        setEnabled(false);
}

void DBCheckBox::nextCheckState()
{
    const bool checked = !isChecked();
    {
        // m_busy mutes the echoed record change; refresh then reads back what the field actually
        // stored.
        QScopedValueRollback busy(m_busy, true);
        m_link.edit();
        m_link.requireField().setBoolean(checked);
    }
    refresh();
}

void DBCheckBox::showEvent(QShowEvent *event)
{
    refresh();
    QCheckBox::showEvent(event);
}

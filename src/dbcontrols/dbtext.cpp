/*
 * Keeps a label in step with one field: the link's recordChanged and every show rerun refresh,
 * which formats the current value by its column definition, or empties the label when the column
 * is unknown.
 */
#include "dbcontrols/dbtext.h"

#include "dbcontrols/fieldtext.h"

DBText::DBText(DataSource &source, const ::Column &field, QWidget *parent)
    : FigureLabel(QString(), 0, parent), m_link(source, field)
{
    connect(&m_link, &FieldDataLink::recordChanged, this, &DBText::refresh);
    refresh();
}

void DBText::refresh()
{
    const ColumnDef *column = m_link.definition();
    setText(column ? displayText(*column, m_link.value(), CellFormat::current()) : QString());
}

void DBText::showEvent(QShowEvent *event)
{
    refresh();
    FigureLabel::showEvent(event);
}

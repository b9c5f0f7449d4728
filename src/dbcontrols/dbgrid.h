#pragma once

#include "dbcontrols/cursormodel.h"

#include <QTableView>

class DataSource;
class QTimer;
class TableCursor;

// A grid over the rows a cursor lets through, with the current row marked in the indicator
// column. The grid's current row and the cursor's follow each other: clicking or moving to a row
// moves the cursor (storing the row being edited, as any move does), and a cursor moved by code
// moves the grid.
//
// A grid is read-only with whole-row selection until setReadOnly(false). An editable grid edits
// the current row's cells (typing or F2 starts, leaving the cell writes the field) and adds rows
// as a data grid does: Down on the last row or Insert appends one, Down on a new row that holds
// nothing does nothing, Up or Esc drops it, Esc drops the changes of a row being edited, and
// Ctrl+Delete deletes the current row after asking.
class DBGrid final : public QTableView
{
    Q_OBJECT

public:
    DBGrid(DataSource &source, std::vector<DBGridColumn> columns, QWidget *parent = nullptr);

    DataSource &dataSource() const { return m_source; }
    TableCursor &cursor() const;
    CursorTableModel &gridModel() const { return *m_model; }

    // Widens every column that is narrower than its title or than the text of its first rows and
    // of the rows in sight in the grid's font, never beyond a third of the screen; a column is
    // never narrowed. Grids do this when they are shown, and again after the rows change or
    // scroll while they are seen; an open window then grows to show the wider columns. A figure still wider than its column (one made narrower by
    // hand) is drawn smaller, never cut.
    void fitColumns();
    // Room for every column side by side, the indicator and a scroll bar.
    QSize sizeHint() const override;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    // Whole rows are selected; on by default, and usual only for read-only grids.
    void setRowSelect(bool on);
    void setIndicator(bool on);

signals:
    // A row was double-clicked; the cursor stands on it.
    void doubleClickedRecord();
    // Enter was pressed in a read-only grid that has rows; the cursor stands on the current one.
    // Windows take it as a double click: the row's default action.
    void enterPressed();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followCursor();
    // A cell being typed into goes into its field before the row is stored or left.
    void commitOpenEditor();
    int defaultWidth(int column) const;
    int neededWidth(int column) const;

    DataSource &m_source;
    CursorTableModel *m_model;
    // Set while the grid moves its own current index to the cursor's row.
    bool m_following = false;
    QTimer *m_fitLater = nullptr;
};

#pragma once

#include "dbcontrols/fieldtext.h"
#include "store/schema.h"

#include <QAbstractTableModel>
#include <exception>
#include <utility>
#include <vector>

class DataSource;
class TableCursor;

// One column of a grid: the field it shows (none: an empty column between others), its title
// (empty: the field's own title, else its name) and its width in pixels (0: a width that suits
// the field's kind).
struct DBGridColumn
{
    ::Column field;
    QString title;
    int width = 0;
};

// The rows a cursor lets through as an item model, in the cursor's order. It keeps nothing of its
// own: every value is read from the cursor when a view asks for it, and views ask only for the
// rows they show, so a million rows cost nothing until they are scrolled to. The cursor's signals
// become the model's (about to insert / inserted -> beginInsertRows / endInsertRows, and so on).
class CursorTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    CursorTableModel(DataSource &source, std::vector<DBGridColumn> columns, QObject *parent = nullptr);

    TableCursor &cursor() const;
    const std::vector<DBGridColumn> &columns() const { return m_columns; }
    // Index of the cursor field behind a model column; -1 while the cursor does not know it.
    int fieldIndex(int column) const;

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // While set, a value that cannot go into its field is kept for takeError() (a post asking for
    // the open cell must stop with it); otherwise it reaches the error box from the event loop.
    // Either way it never unwinds through the view that is committing the cell.
    void setKeepsErrors(bool keeps) { m_keepsErrors = keeps; }
    std::exception_ptr takeError() { return std::exchange(m_error, nullptr); }
    bool isReadOnly() const { return m_readOnly; }
    // Whether the row being inserted is a row of the model (grids show it; lookup lists do not).
    void setShowsNewRow(bool shows);
    // Catches up with a cursor that changed while the model was not told (opened after the model
    // was made, or changed while its controls were disabled).
    void resync();
    // Between the begin and the end of a row insertion or removal, when views move their current
    // index on their own.
    bool isChangingRows() const { return m_inserting || m_removing; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    int cursorRows() const;
    void reset();
    void refreshCurrent();
    void onAboutToInsert(int row);
    void onInserted();
    void onAboutToRemove(int row);
    void onRemoved();

    DataSource &m_source;
    std::vector<DBGridColumn> m_columns;
    mutable std::vector<int> m_fieldIndex;
    bool m_readOnly = true;
    bool m_keepsErrors = false;
    std::exception_ptr m_error;
    bool m_showsNewRow = true;
    // The row count the views know; the cursor's may run ahead of it between signals.
    int m_rows = 0;
    int m_lastCurrent = -1;
    bool m_inserting = false;
    bool m_removing = false;
    CellFormat m_format;
};

#pragma once

#include "store/filter.h"
#include "values/money.h"
#include "store/schema.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class Database;
class RowStream;
class Statement;
class TableCursor;

// One value of a row outside the compact column store: the edit buffer, journal entries,
// calculated values. Which member counts depends on the column's kind.
struct Cell
{
    bool null = true;
    qint64 i = 0;  // Integer, AutoIncrement, Money (count), Lots, Date (storedate), Flag (0/1)
    double d = 0;  // Rate
    QString s;     // Text

    bool operator==(const Cell &o) const { return null == o.null && i == o.i && d == o.d && s == o.s; }
};

// A column of the current row (or, inside a calculation handler, of the row being calculated),
// read and written in the program's terms. Named after the cursor and the column in the windows
// (AlisDB1a_lot_adet). Cheap to copy.
class Field final
{
public:
    Field() = default;
    Field(TableCursor *cursor, int index) : m_cursor(cursor), m_index(index) {}

    bool isValid() const { return m_cursor != nullptr; }
    int index() const { return m_index; }
    TableCursor *cursor() const { return m_cursor; }
    QString name() const;
    ColumnKind kind() const;
    bool isCalculated() const;
    // Characters a text column holds; 0 for other kinds.
    int size() const;
    const ColumnDef &definition() const;

    bool isNull() const;
    // A column that holds nothing reads as zero, false or empty.
    QString asString() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    double asFloat() const;
    Money asMoney() const;

    // Each throws ValueError for a value the column cannot hold (too long, not whole,
    // out of range) and leaves the column as it was; writing while the cursor browses is an error.
    void setString(const QString &value) const;
    void setInteger(qint64 value) const;
    void setBoolean(bool value) const;
    void setDate(QDate value) const;
    void setDateTime(const QDateTime &value) const;
    void setFloat(double value) const;
    void setMoney(Money value) const;
    void clear() const;
    // Copies the value of a field of the same kind (of any cursor) without converting it.
    void assign(const Field &source) const;

private:
    void setStoredDate(QDate date, int secondsOfDay) const;

    TableCursor *m_cursor = nullptr;
    int m_index = -1;
};

// The one shared, static view of a table: every row is read at open; afterwards the cursor
// reflects what is written through itself. It has a current row, a state, an edit buffer, a
// filter and calculated fields, and it tells bound controls about every change through signals.
// Writes are parameterised statements; updates and deletes name the row key and the values they
// expect to find, so a row changed elsewhere gives ConflictError instead of a lost update.
class TableCursor final : public QObject
{
    Q_OBJECT

public:
    enum class State { Browse, Insert, Edit };

    TableCursor(Database &db, const TableDef &table, QString name, QObject *parent = nullptr);
    ~TableCursor() override;

    const TableDef &table() const { return m_table; }
    const QString &name() const { return m_name; }
    Database &database() const { return m_db; }

    // Reads every row. Called once.
    void open();
    // Opens without reading the stored rows, for a program that only replaces the whole table
    // (removeAll(), then new rows) and never shows what it held before: the cursor starts empty.
    void openWithoutRows();
    bool isOpen() const { return m_open; }

    // Navigation over the rows the filter lets through. A move first stores a modified row being
    // edited or inserted and drops an untouched new row.
    void first();
    void last();
    void next();
    void prior();
    // 1-based row number among the rows the filter lets through.
    void moveTo(int recNo);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    // 1-based; 0 when there is no current row.
    int recNo() const;
    // Moves to the first row (in the cursor's order, under the filter) whose column holds the value.
    bool locate(int column, const Cell &value);
    bool locate(QAnyStringView column, const QString &text);
    bool locate(const ::Column &column, const QString &text) { return locate(QLatin1StringView(field(column).definition().name), text); }

    void append();
    void edit();
    void post();
    void cancel();
    // Bound controls write what they hold into the buffer; the row is not stored.
    void flushControls();
    // What a bound control holds goes into the buffer through its writer, before every post and
    // every move away from a row being edited, and with flushControls(). Writers run in the order
    // they were added and stop the post by throwing (a typed value that does not fit its column).
    // They are plain calls, not signals: the error travels back to whoever posts without passing
    // through Qt. A writer lasts as long as its owner.
    void addControlWriter(const QObject *owner, std::function<void()> writer);
    // Deletes the current row at once; the following row becomes current. While inserting it
    // only drops the new row.
    void remove();
    // Deletes every row of the table in one statement.
    void removeAll();
    State state() const { return m_state; }
    bool isEditing() const { return m_state != State::Browse; }
    bool isModified() const { return m_modified; }

    void setFilter(const QString &text);
    // The rows whose yes/no column holds the value, the column named through its handle.
    void setFilter(const ::Column &flag, bool value);
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    Field field(QAnyStringView name);
    // A column through its generated handle (store/columns.h): the handle must belong to this
    // cursor's table, and a calculated column must have been added.
    Field field(const ::Column &column);
    Field field(int index) { return Field(this, index); }
    int fieldIndex(QAnyStringView name) const;
    // Index of a column through its handle; -1 for a calculated column not added yet. A handle of
    // another table is refused (ValueError).
    int fieldIndex(const ::Column &column) const;
    int storedFieldCount() const { return m_table.columnCount(); }
    int fieldCount() const { return storedFieldCount() + int(m_calcDefs.size()); }
    const ColumnDef &fieldDefinition(int index) const;

    // Calculated fields follow the stored ones. The handler reads stored fields through Field
    // and sets the calculated ones; it is called for each row read and whenever a stored field
    // of the row being edited changes. Calculated values are never stored.
    void addCalculatedField(const ColumnDef &definition);
    void setCalculationHandler(std::function<void()> handler);

    // Value of a column in a row the filter lets through (0-based), for grids. The row being
    // inserted is the one after the last.
    Cell cellAt(int visibleRow, int column) const;
    int displayRowCount() const { return recordCount() + (m_state == State::Insert ? 1 : 0); }
    // 0-based display row of the current row (the new row while inserting); -1 when none.
    int currentDisplayRow() const;

    // Copies columns of the source's current row (or the row it is editing) into the row being
    // inserted or edited, pairs of (column here, column there), with the checks Field::assign
    // makes: for loops that copy many rows.
    // With emptyAsZero an empty source value arrives as zero (numbers; for dates the day the
    // platform's date count starts from, 30 December 1899) or as empty text, never as empty.
    void assignFrom(const TableCursor &source, std::span<const std::pair<int, int>> columns, bool emptyAsZero = false);

    // Between these two, new rows posted are kept at once but written to the database a batch
    // at a time (a row stream where the engine has one, else multi-row statements), with keys
    // handed out in advance: for loops that
    // append many rows in one transaction (an analysis run). Rows stay in order of posting.
    // endBulkAppend() writes what is still pending; a failed write throws like post() and the
    // transaction's rollback takes the rows out again. A cursor kept in order of a column or
    // filtered writes each row at once as usual.
    // expectedRows, when known, is room made at once for that many more rows (an upper bound
    // costs little: memory not written to is never touched).
    void beginBulkAppend(int expectedRows = 0);
    void endBulkAppend();
    bool isBulkAppending() const { return m_bulk; }
    // The store row the database refused in the last bulk write, or -1.
    int failedBulkRow() const { return m_failedRow; }

    // Bound controls stop following while a loop walks the rows.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // Reading a stored row by its store index (filter-independent), used by filters and exports.
    int storedRowCount() const { return m_rowCount; }
    qint64 storedInt(int row, int column) const;
    double storedReal(int row, int column) const;
    bool storedFlag(int row, int column) const;
    const QString &storedText(int row, int column) const;
    bool storedNull(int row, int column) const;
    Cell storedCell(int row, int column) const;

    // Undo journal for a transaction scope: while active, every change of the rows is recorded;
    // rollback puts rows, current row, state, buffer and filter back exactly as at begin.
    void beginJournal();
    void commitJournal();
    void rollbackJournal();

signals:
    void currentChanged();                  // another row is current, or its values were reloaded
    void stateChanged();
    void fieldChanged(int index);           // a field of the buffer (stored or calculated) changed
    void rowsAboutToBeInserted(int displayRow);
    void rowsInserted(int displayRow);
    void rowsAboutToBeRemoved(int displayRow);
    void rowsRemoved(int displayRow);
    void layoutReset();                     // filter, reload, restore: everything may have changed

private:
    friend class Field;
    struct Column;
    struct JournalEntry;
    struct Snapshot;

    // Cell access of the row a Field reads: calculation row, buffer or current row.
    Cell readField(int index) const;
    void writeField(int index, Cell value);
    void checkWritable(int index) const;
    void validate(int index, const Cell &value) const;

    void checkBrowseMode();
    void setCurrent(int pos, bool notify = true);
    int currentStoreRow() const;
    int storeRow(int visiblePos) const;
    int visiblePosOf(int storeRow) const;
    void rebuildVisible();
    bool rowMatches(int storeRow) const;
    void insertStored(int pos, const std::vector<Cell> &cells);
    void eraseStored(int pos);
    void setStored(int row, const std::vector<Cell> &cells);
    std::vector<Cell> rowCells(int row) const;
    int orderedPosition(const std::vector<Cell> &cells, int ignoreRow) const;
    void readRow(Statement &st, int column, int storeRow);
    // The message for a stored value that readRow refuses: file, table, row key, column, value.
    QString unreadableValue(Statement &st, int column) const;
    void recalculateBuffer();
    const std::vector<Cell> &calculatedFor(int storeRow) const;
    void reloadRow(qint64 key);
    void bindCell(Statement &st, int param, int column, const Cell &cell) const;
    // Binds a row as it was read, key first, then every other stored column, from parameter p
    // on: an update or delete names the values it expects to find.
    void bindRowAsRead(Statement &st, int &p, const std::vector<Cell> &row) const;
    QString where(int firstParam, const std::vector<int> &columns) const;
    void notifyReset();
    void setState(State s);
    // The three ways post() stores a row.
    void keepBulkRow(std::vector<Cell> cells);
    void insertRow(std::vector<Cell> cells);
    void updateRow(const std::vector<Cell> &cells);
    // Statements are prepared once and kept: saves repeat the same few. Updates are told apart
    // by the set of columns they change.
    Statement &statement(const QString &sql);
    Statement &insertStatement();
    Statement &updateStatement(const std::vector<int> &changed);
    Statement &deleteStatement();
    Statement &bulkInsertStatement(int rows);
    void writePendingRows();
    void bindPendingRow(Statement &st, int firstParam, int row, qint64 key) const;
    void streamPendingRow(RowStream &stream, int row, qint64 key) const;

    Database &m_db;
    const TableDef &m_table;
    QString m_name;
    bool m_open = false;

    int m_rowCount = 0;
    std::vector<std::unique_ptr<Column>> m_columns;

    QString m_filterText;
    FilterExpression m_filter;
    bool m_filtered = false;
    std::vector<int> m_visible; // store rows the filter lets through, ascending; used while filtered

    int m_pos = -1; // current position among the visible rows
    bool m_eof = true;
    bool m_bof = true;

    State m_state = State::Browse;
    bool m_modified = false;
    struct ControlWriter
    {
        const QObject *owner;
        std::function<void()> write;
    };
    std::vector<ControlWriter> m_controlWriters;
    std::vector<Cell> m_buffer;   // stored and calculated fields of the row being inserted or edited
    std::vector<Cell> m_original; // stored fields as read, for the optimistic check
    int m_editRow = -1;           // store row being edited

    std::vector<ColumnDef> m_calcDefs;
    std::vector<std::string> m_calcNames;
    std::function<void()> m_calcHandler;
    // The row a running calculation handler reads: a store row, or -2 for the buffer.
    mutable int m_calcRow = -1;
    mutable std::vector<Cell> m_calcValues;
    mutable int m_calcCacheRow = -1;
    mutable std::vector<Cell> m_calcCache;

    int m_disabled = 0;
    bool m_changedWhileDisabled = false;

    // Rows a multi-row INSERT carries; a stream (PostgreSQL's COPY) takes more at once, since
    // each batch costs the server a few round trips of its own.
    static constexpr int BulkBatchRows = 500;
    static constexpr int StreamBatchRows = 10000;
    bool m_bulk = false;
    std::vector<int> m_pending; // store rows posted in bulk and not yet written
    int m_failedRow = -1;

    std::unique_ptr<Snapshot> m_journal;
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
    Statement *m_insert = nullptr;
    Statement *m_delete = nullptr;
    Statement *m_bulkInsert = nullptr;
    std::unordered_map<quint64, Statement *> m_updates;
};

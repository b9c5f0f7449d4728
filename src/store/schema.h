#pragma once

#include <QString>
#include <QAnyStringView>
#include <QStringList>
#include <span>

enum class Engine { Sqlite, Postgres };

// How a column is stored and how the program reads and writes it.
enum class ColumnKind {
    AutoIncrement, // numbered by the database, never written by the program
    Integer,       // 32-bit integer
    Text,          // Unicode text with a length limit
    Date,          // date-time; the program stores calendar days, imports may carry a time of day
    Money,         // fixed point, four decimals
    Lots,          // whole lot count
    Rate,          // double-precision float
    Flag,          // yes/no
};

struct ColumnDef
{
    const char *name;
    ColumnKind kind;
    int size = 0;                       // characters, for Text
    const char *title = nullptr;        // column title shown to the user, where there is one
    bool currency = false;              // Money shown in the regional currency format
    const char *displayFormat = nullptr; // number pattern used for display
    const char *editMask = nullptr;     // date edit mask used for display
    bool hidden = false;                // a row key of our own that no window shows
};

// The six tables of the books and the closing prices beside them, as typed column handles name them.
// Ozet: the year's summary as its report reads it; no table of the database.
enum class TableId { Tanim, Kom, Hisse, Alis, Satis, Analiz, Fiyat, Sermaye, SermayeAlis, SermayeTemettu, SermayeTanim, Ozet };

struct TableDef
{
    const char *name;
    std::span<const ColumnDef> columns;
    int keyColumn; // index of the auto-increment column that identifies a row
    const char *orderBy = nullptr; // column the cursor keeps its rows ordered by; else stored order
    TableId id = TableId::Tanim;
    const char *handle = nullptr; // name of the table's column handles in code (cols::alis)
    // Columns worked out from the stored ones while a row is read or edited and never stored;
    // a cursor has them once the bookkeeping adds them (after the stored ones, in this order).
    std::span<const ColumnDef> calculated = {};

    int indexOf(QAnyStringView column) const;
    const ColumnDef &column(int i) const { return columns[static_cast<size_t>(i)]; }
    int columnCount() const { return static_cast<int>(columns.size()); }
};

// A column of one table, as generated into store/columns.h (cols::alis.hisse_adi): code outside the
// store names columns through these, so that a misspelt column does not compile. The index counts
// the stored columns first, then the calculated ones.
struct Column
{
    TableId table;
    int index;
    const char *name;
};

namespace schema {

const TableDef &tanimlar();
const TableDef &komisyon();
const TableDef &hisse();
const TableDef &aIslem();
const TableDef &sIslem();
const TableDef &analiz();

// The closing prices the user keeps beside the books (stock code, day, price; one per stock and
// day). Not one of the six: a database made before it works without it.
const TableDef &fiyat();

// The capital events (bonus issues, splits, dividends) and what each changed, with their one
// definition row. Not among the six either: added to an older database only when the user agrees.
const TableDef &sermaye();
const TableDef &sermayeAlis();
const TableDef &sermayeTemettu();
const TableDef &sermayeTanim();
std::span<const TableDef *const> capitalEventTables();

// The six tables in the order their cursors open.
std::span<const TableDef *const> allTables();
const TableDef *findTable(QStringView name);

// CREATE TABLE statements for a new database on the given engine: the six tables, the prices and
// the capital events.
QStringList createStatements(Engine engine);
// The statements that add the price table (and its one-price-per-stock-and-day index).
QStringList createPriceTableStatements(Engine engine);
// The statements that add the capital event tables (and their one-event-of-a-kind-a-day index).
QStringList createCapitalEventTableStatements(Engine engine);

// The database type of a column on the given engine.
QString sqlType(const ColumnDef &column, Engine engine, bool isKey);

} // namespace schema

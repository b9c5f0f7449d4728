#pragma once

#include "store/schema.h"
#include "values/storeddate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// One prepared statement. Placeholders are written '?' and bound by position from 0.
// A statement runs on the first next() (queries) or on execute() (changes).
class Statement
{
public:
    virtual ~Statement() = default;

    virtual void bindNull(int i) = 0;
    virtual void bindInt(int i, qint64 value) = 0;
    virtual void bindReal(int i, double value) = 0;
    virtual void bindText(int i, const QString &value) = 0;
    // UTF-8 bytes that stay where they are, unchanged, until the statement has run.
    virtual void bindUtf8(int i, std::string_view value) = 0;
    virtual void bindFlag(int i, bool value) = 0;
    // A fixed-point value given as its count of 10^-decimals.
    virtual void bindFixed(int i, qint64 count, int decimals) = 0;
    virtual void bindDateTime(int i, qint64 value) = 0;

    // Runs a statement that changes rows; returns how many it changed.
    virtual qint64 execute() = 0;
    // Steps to the next result row; false when there is none.
    virtual bool next() = 0;
    // Ready to bind and run again.
    virtual void reset() = 0;

    virtual bool isNull(int i) = 0;
    virtual qint64 intValue(int i) = 0;
    virtual double realValue(int i) = 0;
    virtual bool flagValue(int i) = 0;
    // UTF-8 bytes, valid until the next step.
    virtual std::string_view utf8Value(int i) = 0;
    QString textValue(int i) { const auto v = utf8Value(i); return QString::fromUtf8(v.data(), qsizetype(v.size())); }
    virtual qint64 fixedValue(int i, int decimals) = 0;
    // A date-time column read from its text form (both engines send it as text).
    qint64 dateTimeValue(int i);

    // Reading a value that is not NULL by its column's rule, as the table cursors do. Each gives
    // false, and leaves out alone, when the stored value does not fit the column: of another
    // storage type (a REAL or text where a whole count belongs, a number where text belongs), a
    // fraction where a whole number belongs, a number that is not finite, text that is no date.
    // Nothing is converted, so the caller can refuse the value and name its row.
    virtual bool readInteger(int i, qint64 &out) = 0;
    // Money (decimals 4, the count of ten-thousandths) or a whole lot count (decimals 0).
    virtual bool readFixed(int i, int decimals, qint64 &out) = 0;
    virtual bool readReal(int i, double &out) = 0;
    virtual bool readFlag(int i, bool &out) = 0;
    virtual bool readText(int i, std::string_view &out) = 0;
    bool readDateTime(int i, qint64 &out);
    // The engine's name of the value's type ("REAL", "double precision"), for messages. Ask
    // before reading the value as text: SQLite converts it in place.
    virtual QString valueTypeName(int i) = 0;
};

// New rows of one table sent to the database as a single stream (PostgreSQL's COPY), far cheaper
// than statements when there are thousands of them. Values are given column after column in
// the order the stream was opened with, then endRow(). Nothing else may use the connection until
// finish(); a stream dropped without finish() is abandoned and none of its rows are kept.
class RowStream
{
public:
    virtual ~RowStream() = default;

    virtual void putNull() = 0;
    virtual void putInt(qint64 value) = 0;
    virtual void putReal(double value) = 0;
    virtual void putUtf8(std::string_view value) = 0;
    virtual void putFlag(bool value) = 0;
    // A fixed-point value given as its count of 10^-decimals.
    virtual void putFixed(qint64 count, int decimals) = 0;
    virtual void putDateTime(qint64 value) = 0;
    virtual void endRow() = 0;
    // Sends what is left and waits for the database's answer: DataError when it refused a row
    // or the connection failed; none of the rows are kept then.
    virtual void finish() = 0;
};

// A connection to the portfolio database: a SQLite file or a PostgreSQL server.
class Database
{
public:
    virtual ~Database() = default;

    // How long a statement waits for a lock another connection holds before it gives up with
    // the message that the database is locked, in milliseconds.
    static constexpr int LockWaitMs = 5000;

    // Opens an existing database named by the setting: a SQLite file name (relative names are
    // resolved in the current directory) or a postgresql://user@host:port/dbname URL.
    // Never creates anything; a missing file is a DataError naming it.
    static std::unique_ptr<Database> open(const QString &setting);
    // Creates a new, empty SQLite file; refuses one that exists.
    static std::unique_ptr<Database> createSqlite(const QString &path);

    virtual Engine engine() const = 0;
    // The file name or server address, for messages (never a password).
    virtual QString displayName() const = 0;

    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;
    virtual void exec(const QString &sql) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Inside a transaction: keeps every other connection from writing the table until it ends,
    // so that a statement run after it sees and replaces all that others have committed. Waits
    // LockWaitMs for writers that are at it, then gives up with the busy message. SQLite's write
    // transaction holds the whole file already.
    virtual void lockTableForRewrite(const QString &table) { Q_UNUSED(table); }

    // The column names of a table, or nullopt when the table does not exist.
    std::optional<QStringList> columnsOf(const QString &table);
    // Makes the next value an auto-increment key hands out larger than every stored key.
    virtual void resetKeySequence(const TableDef &table) = 0;
    // Whether an insert's new key can be read after it with lastInsertKey(); where not, the
    // insert has to return it (RETURNING).
    virtual bool hasLastInsertKey() const { return false; }
    virtual qint64 lastInsertKey() const { return 0; }
    // Hands out count new keys of the table's auto-increment column for rows inserted with their
    // keys given, inside the running transaction. Keys handed out are never handed out again.
    virtual std::vector<qint64> reserveKeys(const TableDef &table, int count) = 0;
    // A stream of new rows into every stored column of the table, key included, where the engine
    // has one; null where statements are the fast way (SQLite, in process).
    virtual std::unique_ptr<RowStream> streamRows(const TableDef &table) { Q_UNUSED(table); return nullptr; }

    // Creates the six tables.
    void createSchema();

protected:
    // The engine's query for a table's column names in order, the table's name its one parameter.
    virtual QString columnsQuery() const = 0;
};

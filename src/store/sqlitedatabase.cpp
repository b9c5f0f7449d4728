// The SQLite engine: a portfolio database in a file, opened in process.
#include "base/databasesetting.h"
#include "base/platform.h"
#include "store/databaseengines.h"
#include "store/errors.h"
#include "values/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace {

// The open handle of a SQLite database. It is replaced when the file had to be opened again
// (see SqliteDatabase::checkFile); statements prepared on an older handle prepare themselves
// again before their next use.
struct SqliteConnection
{
    sqlite3 *db = nullptr;
    unsigned generation = 0;
    QString path; // for messages
    // When this transaction (or statement outside one) first found the file locked; -1 when it
    // has not yet.
    qint64 busySince = -1;
    QElapsedTimer clock;
};

// A damaged file is named, with what to do about it; nothing of it can be trusted any more.
QString sqliteCorruptMessage(const QString &path, const QString &text)
{
    return QCoreApplication::translate("Database", "Veritabanı dosyası bozuk: %1 (%2)\n"
                                                   "Kayıtlar bu dosyadan okunamıyor ya da yazılamıyor. Velmor'u kapatın ve dosyayı "
                                                   "yanındaki backups klasöründen sağlam bir kopyayla değiştirin; Velmor açılıyorsa "
                                                   "Yardım > \"Yedekten Geri Yükle\" de bir kopyayı geri yükler.")
        .arg(QDir::toNativeSeparators(path), text);
}

// Waits for a lock another connection holds, for Database::LockWaitMs in all per transaction.
// SQLite's own busy timeout counts afresh at every lock it asks for, and a long write asks for
// one each time its page cache spills into the file: behind a long reader it would wait that
// long again at every spill. Here the wait is counted from the first lock refused in the
// transaction; past the limit every lock asked for is refused at once, the spill is left to the
// commit and the commit ends the transaction with the busy message.
int waitForLock(void *arg, int count)
{
    auto *conn = static_cast<SqliteConnection *>(arg);
    const qint64 now = conn->clock.elapsed();
    // A new lock outside a transaction starts a wait of its own.
    if (count == 0 && sqlite3_get_autocommit(conn->db))
        conn->busySince = -1;
    if (conn->busySince < 0)
        conn->busySince = now;
    const qint64 left = conn->busySince + Database::LockWaitMs - now;
    if (left <= 0)
        return 0;
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = count < int(std::size(steps)) ? steps[count] : 100;
    sqlite3_sleep(int(std::min<qint64>(step, left)));
    return 1;
}

void installLockWait(SqliteConnection &conn)
{
    if (!conn.clock.isValid())
        conn.clock.start();
    conn.busySince = -1;
    sqlite3_busy_handler(conn.db, waitForLock, &conn);
}

// extended: the extended code of the same failure, which tells a folder that cannot be written
// (no room for the journal) from a file that cannot.
QString sqliteMessage(int rc, int extended, const QString &text)
{
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return dbengine::busyMessage(text);
    if (rc == SQLITE_READONLY && extended == SQLITE_READONLY_DIRECTORY)
        return QCoreApplication::translate("Database", "Veritabanına yazılamıyor: dosyanın klasörüne yazılamıyor (klasör salt okunur ya da yazma izni yok); kayıt yapılmadı. (%1)").arg(text);
    if (rc == SQLITE_READONLY)
        return QCoreApplication::translate("Database", "Veritabanına yazılamıyor: dosya salt okunur. (%1)").arg(text);
    if (rc == SQLITE_FULL)
        return QCoreApplication::translate("Database", "Veritabanına yazılamıyor: disk dolu. (%1)").arg(text);
    if (rc == SQLITE_IOERR)
        return QCoreApplication::translate("Database", "Veritabanına yazılamıyor: disk hatası; kayıt yapılmadı. (%1)").arg(text);
    return QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(text);
}

class SqliteStatement final : public Statement
{
public:
    SqliteStatement(std::shared_ptr<SqliteConnection> conn, sqlite3_stmt *stmt, QString sql)
        : m_conn(std::move(conn)), m_db(m_conn->db), m_generation(m_conn->generation), m_stmt(stmt), m_sql(std::move(sql)) {}
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    void bindNull(int i) override { refresh(); check(sqlite3_bind_null(m_stmt, i + 1)); }
    void bindInt(int i, qint64 v) override { refresh(); check(sqlite3_bind_int64(m_stmt, i + 1, v)); }
    void bindReal(int i, double v) override { refresh(); check(sqlite3_bind_double(m_stmt, i + 1, v)); }
    void bindText(int i, const QString &v) override
    {
        refresh();
        const QByteArray utf8 = v.toUtf8();
        check(sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }
    void bindUtf8(int i, std::string_view v) override
    {
        refresh();
        // A null pointer would bind NULL; an empty text is a value.
        check(sqlite3_bind_text(m_stmt, i + 1, v.data() ? v.data() : "", int(v.size()), SQLITE_STATIC));
    }
    void bindFlag(int i, bool v) override { bindInt(i, v ? 1 : 0); }
    void bindFixed(int i, qint64 count, int) override { bindInt(i, count); }
    void bindDateTime(int i, qint64 v) override
    {
        refresh();
        // Formatted into the statement's own room for the parameter: SQLite need not copy it.
        if (m_dateTexts.empty())
            m_dateTexts.resize(size_t(sqlite3_bind_parameter_count(m_stmt)) * DateTextRoom);
        char *buf = m_dateTexts.data() + size_t(i) * DateTextRoom;
        const int n = storedate::format(v, buf);
        check(sqlite3_bind_text(m_stmt, i + 1, buf, n, SQLITE_STATIC));
    }

    qint64 execute() override
    {
        refresh();
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(rc);
        const qint64 changed = sqlite3_changes64(m_db);
        sqlite3_reset(m_stmt);
        return changed;
    }

    bool next() override
    {
        refresh();
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(rc);
    }

    // Every caller binds each parameter before running, so bindings need no clearing.
    void reset() override
    {
        refresh();
        sqlite3_reset(m_stmt);
    }

    bool isNull(int i) override { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }
    qint64 intValue(int i) override { return sqlite3_column_int64(m_stmt, i); }
    double realValue(int i) override { return sqlite3_column_double(m_stmt, i); }
    bool flagValue(int i) override { return sqlite3_column_int64(m_stmt, i) != 0; }
    std::string_view utf8Value(int i) override
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string_view();
    }
    qint64 fixedValue(int i, int decimals) override
    {
        // Stored as the exact count; a value typed into the file by another tool as text or
        // real is taken by its decimal text, never through a float.
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_stmt, i);
        case SQLITE_NULL:
            return 0;
        default: {
            const qint64 whole = dbengine::parseFixed(utf8Value(i), 4);
            return decimals == 4 ? whole : whole / Money::Scale;
        }
        }
    }

    // Amounts and lots are whole counts (INTEGER), rates REAL (an INTEGER is a whole rate, as
    // SQLite's own REAL columns take it), texts and dates TEXT.
    bool readInteger(int i, qint64 &out) override
    {
        if (sqlite3_column_type(m_stmt, i) != SQLITE_INTEGER)
            return false;
        out = sqlite3_column_int64(m_stmt, i);
        return true;
    }
    bool readFixed(int i, int, qint64 &out) override { return readInteger(i, out); }
    bool readReal(int i, double &out) override
    {
        const int type = sqlite3_column_type(m_stmt, i);
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
            return false;
        const double v = sqlite3_column_double(m_stmt, i);
        if (!std::isfinite(v))
            return false;
        out = v;
        return true;
    }
    bool readFlag(int i, bool &out) override
    {
        qint64 v = 0;
        if (!readInteger(i, v) || (v != 0 && v != 1))
            return false;
        out = v != 0;
        return true;
    }
    bool readText(int i, std::string_view &out) override
    {
        if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
            return false;
        out = utf8Value(i);
        return true;
    }
    QString valueTypeName(int i) override
    {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER: return QStringLiteral("INTEGER");
        case SQLITE_FLOAT: return QStringLiteral("REAL");
        case SQLITE_TEXT: return QStringLiteral("TEXT");
        case SQLITE_BLOB: return QStringLiteral("BLOB");
        default: return QStringLiteral("NULL");
        }
    }

private:
    // A statement is bound and run only after the transaction that uses it has begun, so it is
    // never between its bindings when the handle is replaced.
    void refresh()
    {
        if (m_generation == m_conn->generation)
            return;
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_db = m_conn->db;
        m_generation = m_conn->generation;
        const QByteArray utf8 = m_sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(rc);
    }
    [[noreturn]] void fail(int rc)
    {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(m_stmt);
        if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB)
            throw DataError(sqliteCorruptMessage(m_conn->path, text));
        throw DataError(sqliteMessage(rc, sqlite3_extended_errcode(m_db), text));
    }

    std::shared_ptr<SqliteConnection> m_conn;
    sqlite3 *m_db;
    unsigned m_generation;
    sqlite3_stmt *m_stmt;
    QString m_sql;
    static constexpr size_t DateTextRoom = 32;
    std::vector<char> m_dateTexts;
};

class SqliteDatabase final : public Database
{
public:
    SqliteDatabase(sqlite3 *db, QString path) : m_conn(std::make_shared<SqliteConnection>()), m_db(db), m_path(std::move(path))
    {
        m_conn->db = db;
        m_conn->path = m_path;
        installLockWait(*m_conn);
    }
    ~SqliteDatabase() override { sqlite3_close_v2(m_db); }

    static sqlite3 *openHandle(const QString &path, int flags)
    {
        // The allocator's statistics take a global lock on every allocation; nothing reads them.
        static const int unused = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        Q_UNUSED(unused);
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(platform::sqliteFileName(path).constData(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(db);
            throw DataError(QCoreApplication::translate("Database", "Veritabanı açılamadı: %1 (%2)").arg(QDir::toNativeSeparators(path), text));
        }
        sqlite3_extended_result_codes(db, 0);
        // Another program holding the file gets this long to finish before a save gives up.
        sqlite3_busy_timeout(db, Database::LockWaitMs);
        return db;
    }

    static std::unique_ptr<Database> open(const QString &path, bool create)
    {
        const QFileInfo info(path);
        if (create && info.exists())
            throw DataError(QCoreApplication::translate("Database", "Dosya zaten var, üzerine yazılmadı: %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        // One thread uses each connection, so SQLite need not lock around every call.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE : 0);
        sqlite3 *db = openHandle(info.absoluteFilePath(), flags);
        auto result = std::make_unique<SqliteDatabase>(db, info.absoluteFilePath());
        // Reading the schema proves that the file is a database at all.
        result->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return result;
    }

    Engine engine() const override { return Engine::Sqlite; }
    QString displayName() const override { return DatabaseSetting::withoutPassword(QDir::toNativeSeparators(m_path)); }

    std::unique_ptr<Statement> prepare(const QString &sql) override
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
        return std::make_unique<SqliteStatement>(m_conn, stmt, sql);
    }

    void exec(const QString &sql) override
    {
        char *err = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString text = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_free(err);
            const int code = sqlite3_errcode(m_db);
            if (code == SQLITE_NOTADB)
                throw DataError(QCoreApplication::translate("Database", "%1 bir veritabanı dosyası değil.").arg(displayName()));
            if (code == SQLITE_CORRUPT)
                throw DataError(sqliteCorruptMessage(m_path, text));
            throw DataError(sqliteMessage(code, sqlite3_extended_errcode(m_db), text));
        }
    }

    // IMMEDIATE takes the write lock at once, so a busy database fails before any step runs.
    void begin() override
    {
        checkFile();
        m_conn->busySince = -1;
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    void commit() override { exec(QStringLiteral("COMMIT")); }
    void rollback() override
    {
        if (!sqlite3_get_autocommit(m_db))
            exec(QStringLiteral("ROLLBACK"));
    }
    bool inTransaction() const override { return !sqlite3_get_autocommit(m_db); }
    // RETURNING costs SQLite a temporary table per row; the connection knows the key anyway.
    bool hasLastInsertKey() const override { return true; }
    qint64 lastInsertKey() const override { return sqlite3_last_insert_rowid(m_db); }

    QString columnsQuery() const override { return QStringLiteral("SELECT name FROM pragma_table_info(?)"); }

    void resetKeySequence(const TableDef &) override
    {
        // AUTOINCREMENT keys continue above the largest key ever stored by themselves.
    }

    std::vector<qint64> reserveKeys(const TableDef &table, int count) override
    {
        // The write transaction holds the file, so nobody else inserts in between; a given key
        // above the sequence moves the sequence up to it.
        std::unique_ptr<Statement> &st = m_lastKeyQueries[&table];
        if (!st) {
            const QString key = QLatin1StringView(table.column(table.keyColumn).name);
            st = prepare(QStringLiteral("SELECT max(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = ?), 0), "
                                        "COALESCE((SELECT max(\"%1\") FROM \"%2\"), 0))")
                             .arg(key, QLatin1StringView(table.name)));
        }
        st->reset();
        st->bindText(0, QLatin1StringView(table.name));
        const qint64 last = st->next() ? st->intValue(0) : 0;
        st->reset();
        std::vector<qint64> keys(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            keys[size_t(i)] = last + 1 + i;
        return keys;
    }

    sqlite3 *handle() const { return m_db; }

private:
    // Before a save: the file under the name must still be the one open, and writable. A file
    // deleted or replaced under the running program would take the save into a file nobody
    // sees, and one that was read-only when opened stays so for the handle; in each case the
    // name is opened again once it is there and writable, so a save after the fault succeeds.
    void checkFile()
    {
        int moved = 0;
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
        const bool readOnly = sqlite3_db_readonly(m_db, "main") == 1;
        if (!moved && !readOnly)
            return;
        const QString name = QDir::toNativeSeparators(m_path);
        if (!QFileInfo::exists(m_path)) {
            m_moveReported = true;
            throw DataError(QCoreApplication::translate("Database", "Veritabanı dosyası program açıkken silinmiş ya da taşınmış: %1\n"
                                           "Kayıt yapılmadı. Dosya yerine konunca tekrar kaydedin.").arg(name));
        }
        sqlite3 *fresh = openHandle(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        if (sqlite3_db_readonly(fresh, "main") == 1) {
            sqlite3_close_v2(fresh);
            throw DataError(QCoreApplication::translate("Database", "Veritabanına yazılamıyor: dosya salt okunur (%1). Kayıt yapılmadı.").arg(name));
        }
        if (sqlite3_exec(fresh, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString text = QString::fromUtf8(sqlite3_errmsg(fresh));
            sqlite3_close_v2(fresh);
            throw DataError(QCoreApplication::translate("Database", "%1 bir veritabanı dosyası değil. Kayıt yapılmadı. (%2)").arg(name, text));
        }
        // Statements of the old handle are finalized as they prepare again; the old handle goes
        // with the last of them.
        sqlite3_close_v2(m_db);
        m_db = fresh;
        m_conn->db = fresh;
        installLockWait(*m_conn);
        ++m_conn->generation;
        const bool tell = moved && !m_moveReported;
        m_moveReported = false;
        if (tell)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı dosyası program açıkken başka bir dosyayla değiştirilmiş: %1\n"
                                           "Kayıt yapılmadı. Dosya yeniden açıldı; kaydı tekrar deneyin.").arg(name));
    }

    std::shared_ptr<SqliteConnection> m_conn;
    sqlite3 *m_db;
    QString m_path;
    bool m_moveReported = false;
    std::unordered_map<const TableDef *, std::unique_ptr<Statement>> m_lastKeyQueries;
};

} // namespace

std::unique_ptr<Database> dbengine::openSqlite(const QString &path, bool create)
{
    return SqliteDatabase::open(path, create);
}

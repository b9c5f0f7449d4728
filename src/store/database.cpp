#include "store/database.h"

#include "store/errors.h"
#include "store/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Dates

namespace storedate {

qint64 fromDate(QDate date, int secondsOfDay)
{
    return date.toJulianDay() * 86400 + secondsOfDay;
}

QDate date(qint64 value)
{
    qint64 day = value / 86400;
    if (value % 86400 < 0)
        --day;
    return QDate::fromJulianDay(day);
}

int secondsOfDay(qint64 value)
{
    const qint64 r = value % 86400;
    return int(r < 0 ? r + 86400 : r);
}

int format(qint64 value, char *buf)
{
    int y, m, d;
    date(value).getDate(&y, &m, &d);
    const int s = secondsOfDay(value);
    auto put = [&](int pos, int v, int digits) {
        for (int k = digits - 1; k >= 0; --k, v /= 10)
            buf[pos + k] = char('0' + v % 10);
    };
    if (y < 0 || y > 9999)
        return std::snprintf(buf, 32, "%04d-%02d-%02d", y, m, d);
    put(0, y, 4);
    buf[4] = '-';
    put(5, m, 2);
    buf[7] = '-';
    put(8, d, 2);
    if (s == 0)
        return 10;
    buf[10] = ' ';
    put(11, s / 3600, 2);
    buf[13] = ':';
    put(14, s / 60 % 60, 2);
    buf[16] = ':';
    put(17, s % 60, 2);
    return 19;
}

QString toText(qint64 value)
{
    char buf[32];
    const int n = format(value, buf);
    return QString::fromLatin1(buf, n);
}

std::optional<qint64> fromText(std::string_view t)
{
    // Hand-parsed: a million sales carry two dates each, and this runs at every open.
    auto num = [&](size_t pos, size_t len, int &out) {
        if (pos + len > t.size())
            return false;
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + (t[i] - '0');
        }
        out = v;
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d))
        return std::nullopt;
    if (t.size() > 10) {
        if ((t[10] != ' ' && t[10] != 'T') || t.size() < 19 || t[13] != ':' || t[16] != ':'
            || !num(11, 2, hh) || !num(14, 2, mm) || !num(17, 2, ss) || hh > 23 || mm > 59 || ss > 59)
            return std::nullopt;
        // Fractions of a second are not kept by any column.
        if (t.size() > 19 && t[19] != '.')
            return std::nullopt;
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return fromDate(date, hh * 3600 + mm * 60 + ss);
}

} // namespace storedate

namespace {

QString dateError(std::string_view text)
{
    return QCoreApplication::translate("Database", "Veritabanındaki tarih okunamadı: \"%1\"").arg(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace

qint64 Statement::dateTimeValue(int i)
{
    const auto text = utf8Value(i);
    const auto v = storedate::fromText(text);
    if (!v)
        throw DataError(dateError(text));
    return *v;
}

bool Statement::readDateTime(int i, qint64 &out)
{
    std::string_view text;
    if (!readText(i, text))
        return false;
    const auto v = storedate::fromText(text);
    if (!v)
        return false;
    out = *v;
    return true;
}

namespace {

// Parses decimal text into a count of 10^-decimals, exactly. Extra trailing zeros are allowed.
qint64 parseFixed(std::string_view text, int decimals)
{
    const QString qtext = QString::fromLatin1(text.data(), qsizetype(text.size()));
    if (decimals == 4)
        return Money::fromDecimalString(qtext).count();
    const Money m = Money::fromDecimalString(qtext);
    qint64 scale = 1;
    for (int i = decimals; i < 4; ++i)
        scale *= 10;
    if (m.count() % scale != 0)
        throw DataError(QCoreApplication::translate("Database", "Veritabanındaki \"%1\" değeri tam sayı olmalıydı.").arg(qtext));
    return m.count() / scale;
}

// The decimal text of a count of 10^-decimals (decimals 0 to 18) into buf, at least 48 bytes;
// returns its length.
int formatFixed(qint64 count, int decimals, char *buf)
{
    const bool negative = count < 0;
    quint64 mag = negative ? quint64(0) - quint64(count) : quint64(count);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag);
    while (n <= decimals)
        digits[n++] = '0';
    int len = 0;
    if (negative)
        buf[len++] = '-';
    for (int i = n - 1; i >= decimals; --i)
        buf[len++] = digits[i];
    if (decimals > 0) {
        buf[len++] = '.';
        for (int i = decimals - 1; i >= 0; --i)
            buf[len++] = digits[i];
    }
    return len;
}

QByteArray fixedText(qint64 count, int decimals)
{
    char buf[48];
    return QByteArray(buf, formatFixed(count, decimals, buf));
}

// ---------------------------------------------------------------------------------------------
// SQLite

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

QString sqliteMessage(int rc, const QString &text)
{
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return QCoreApplication::translate("Database", "Veritabanı başka bir program tarafından kilitlenmiş; işlem yapılamadı. (%1)").arg(text);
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
            const qint64 whole = parseFixed(utf8Value(i), 4);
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
        throw DataError(sqliteMessage(rc, text));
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
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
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
        if (!create && !info.exists()) {
            QString message = QCoreApplication::translate("Database", "Veritabanı dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
            // Books kept in the older Jet file can be brought over with one command.
            const QString jet = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".mdb"));
            if (QFileInfo::exists(jet))
                message += QCoreApplication::translate("Database", "\n\nBu klasörde %1 var. Kayıtlarınızı aktarmak için şu komutu çalıştırın:\n"
                                          "Velmor import-mdb %1%2")
                               .arg(QFileInfo(jet).fileName(),
                                    info.fileName() == QLatin1StringView("Master.db") ? QString()
                                                                                     : QStringLiteral(" --database ") + info.fileName());
            throw DataError(message);
        }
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
    QString displayName() const override { return QDir::toNativeSeparators(m_path); }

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
            throw DataError(sqliteMessage(code, text));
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

    std::optional<QStringList> columnsOf(const QString &table) override
    {
        auto st = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        st->bindText(0, table);
        QStringList names;
        while (st->next())
            names << st->textValue(0);
        if (names.isEmpty())
            return std::nullopt;
        return names;
    }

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

// ---------------------------------------------------------------------------------------------
// PostgreSQL

QString pgError(PGconn *conn, const PGresult *res = nullptr)
{
    const char *msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
    return QString::fromUtf8(msg).trimmed();
}

// The message of a failed statement. A lock not granted within the wait, and a transaction the
// server ended because another one holds what it needs, are told as SQLite's busy file is.
QString pgFailure(PGconn *conn, const PGresult *res)
{
    const QString text = pgError(conn, res);
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    if (state && (qstrcmp(state, "55P03") == 0 || qstrcmp(state, "40P01") == 0 || qstrcmp(state, "40001") == 0))
        return sqliteMessage(SQLITE_BUSY, text);
    return QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(text);
}

// '?' placeholders become $1, $2, ... outside quoted text.
QByteArray toPgPlaceholders(const QString &sql, int &count)
{
    QString out;
    out.reserve(sql.size() + 16);
    bool inSingle = false, inDouble = false;
    count = 0;
    for (QChar c : sql) {
        if (c == u'\'' && !inDouble)
            inSingle = !inSingle;
        else if (c == u'"' && !inSingle)
            inDouble = !inDouble;
        if (c == u'?' && !inSingle && !inDouble)
            out += u'$' + QString::number(++count);
        else
            out += c;
    }
    return out.toUtf8();
}

// Type numbers of PostgreSQL's built-in types (pg_type.oid), fixed since its first releases.
constexpr Oid PgBool = 16, PgInt8 = 20, PgInt2 = 21, PgInt4 = 23, PgFloat4 = 700, PgFloat8 = 701, PgNumeric = 1700;
constexpr std::pair<Oid, const char *> pgTypeNames[] = {
    {16, "boolean"}, {20, "bigint"}, {21, "smallint"}, {23, "integer"}, {25, "text"}, {700, "real"},
    {701, "double precision"}, {1042, "character"}, {1043, "character varying"}, {1082, "date"},
    {1114, "timestamp"}, {1184, "timestamp with time zone"}, {1700, "numeric"},
};

bool wholeText(std::string_view t, qint64 &out)
{
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

class PgStatement final : public Statement
{
public:
    PgStatement(PGconn *conn, QByteArray name, int params, QString sql)
        : m_conn(conn), m_name(std::move(name)), m_values(size_t(params)), m_null(size_t(params), true), m_sql(std::move(sql)) {}
    ~PgStatement() override
    {
        finish();
        // A statement of a connection that is still open is freed on the server too.
        if (PQstatus(m_conn) == CONNECTION_OK) {
            PGresult *r = PQexec(m_conn, ("DEALLOCATE " + m_name).constData());
            PQclear(r);
        }
    }

    void bindNull(int i) override { m_null.at(size_t(i)) = true; }
    void bindInt(int i, qint64 v) override { set(i, QByteArray::number(v)); }
    void bindReal(int i, double v) override
    {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        set(i, QByteArray(buf, int(r.ptr - buf)));
    }
    void bindText(int i, const QString &v) override { set(i, v.toUtf8()); }
    void bindUtf8(int i, std::string_view v) override { set(i, QByteArray(v.data(), qsizetype(v.size()))); }
    void bindFlag(int i, bool v) override { set(i, v ? "true" : "false"); }
    void bindFixed(int i, qint64 count, int decimals) override { set(i, fixedText(count, decimals)); }
    void bindDateTime(int i, qint64 v) override
    {
        const QString t = storedate::toText(v);
        set(i, (storedate::secondsOfDay(v) == 0 ? t + QStringLiteral(" 00:00:00") : t).toLatin1());
    }

    qint64 execute() override
    {
        finish();
        std::vector<const char *> values(m_values.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = m_null[i] ? nullptr : m_values[i].constData();
        PGresult *res = PQexecPrepared(m_conn, m_name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString err = pgFailure(m_conn, res);
            PQclear(res);
            throw DataError(err);
        }
        const qint64 changed = QByteArray(PQcmdTuples(res)).toLongLong();
        PQclear(res);
        return changed;
    }

    bool next() override
    {
        if (!m_running) {
            finish();
            std::vector<const char *> values(m_values.size());
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = m_null[i] ? nullptr : m_values[i].constData();
            if (!PQsendQueryPrepared(m_conn, m_name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0))
                throw DataError(QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(pgError(m_conn)));
            // Rows arrive one at a time, so a million of them are never held twice.
            PQsetSingleRowMode(m_conn);
            m_running = true;
        }
        if (m_row) {
            PQclear(m_row);
            m_row = nullptr;
        }
        for (;;) {
            PGresult *res = PQgetResult(m_conn);
            if (!res) {
                m_running = false;
                if (!m_error.isEmpty())
                    throw DataError(std::exchange(m_error, QString()));
                return false;
            }
            const auto status = PQresultStatus(res);
            if (status == PGRES_SINGLE_TUPLE) {
                m_row = res;
                return true;
            }
            if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && m_error.isEmpty())
                m_error = pgFailure(m_conn, res);
            PQclear(res);
        }
    }

    void reset() override
    {
        finish();
        std::fill(m_null.begin(), m_null.end(), true);
    }

    bool isNull(int i) override { return PQgetisnull(m_row, 0, i); }
    qint64 intValue(int i) override
    {
        const auto t = utf8Value(i);
        qint64 v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    }
    double realValue(int i) override
    {
        const auto t = utf8Value(i);
        if (t == "NaN" || t == "Infinity" || t == "-Infinity")
            return QString::fromLatin1(t.data(), qsizetype(t.size())).toDouble();
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    }
    bool flagValue(int i) override { const auto t = utf8Value(i); return !t.empty() && t[0] == 't'; }
    std::string_view utf8Value(int i) override
    {
        return std::string_view(PQgetvalue(m_row, 0, i), size_t(PQgetlength(m_row, 0, i)));
    }
    qint64 fixedValue(int i, int decimals) override { return isNull(i) ? 0 : parseFixed(utf8Value(i), decimals); }

    // The column's type decides, since every value arrives as text: amounts are numeric, lots
    // numeric or integer, rates floats, flags boolean.
    bool readInteger(int i, qint64 &out) override
    {
        const Oid type = PQftype(m_row, i);
        if (type != PgInt8 && type != PgInt4 && type != PgInt2)
            return false;
        return wholeText(utf8Value(i), out);
    }
    bool readFixed(int i, int decimals, qint64 &out) override
    {
        const Oid type = PQftype(m_row, i);
        if (decimals == 0 && (type == PgInt8 || type == PgInt4 || type == PgInt2))
            return wholeText(utf8Value(i), out);
        if (type != PgNumeric)
            return false;
        try {
            out = parseFixed(utf8Value(i), decimals);
            return true;
        } catch (const VelmorError &) {
            return false;
        }
    }
    bool readReal(int i, double &out) override
    {
        const Oid type = PQftype(m_row, i);
        if (type != PgFloat8 && type != PgFloat4)
            return false;
        const auto t = utf8Value(i);
        double v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
            return false;
        out = v;
        return true;
    }
    bool readFlag(int i, bool &out) override
    {
        if (PQftype(m_row, i) != PgBool)
            return false;
        out = flagValue(i);
        return true;
    }
    bool readText(int i, std::string_view &out) override
    {
        // Dates arrive as text in their ISO form too; their rule is the form of the text.
        out = utf8Value(i);
        return true;
    }
    QString valueTypeName(int i) override
    {
        const Oid type = PQftype(m_row, i);
        const auto it = std::find_if(std::begin(pgTypeNames), std::end(pgTypeNames), [&](const auto &n) { return n.first == type; });
        return it != std::end(pgTypeNames) ? QLatin1StringView(it->second) : QStringLiteral("oid %1").arg(type);
    }

private:
    void set(int i, QByteArray v)
    {
        m_values.at(size_t(i)) = std::move(v);
        m_null.at(size_t(i)) = false;
    }
    // Drains a query that was not read to its end, so the connection is free again.
    void finish()
    {
        if (m_row) {
            PQclear(m_row);
            m_row = nullptr;
        }
        if (m_running) {
            while (PGresult *r = PQgetResult(m_conn))
                PQclear(r);
            m_running = false;
        }
        m_error.clear();
    }

    PGconn *m_conn;
    QByteArray m_name;
    std::vector<QByteArray> m_values;
    std::vector<bool> m_null;
    QString m_sql;
    PGresult *m_row = nullptr;
    bool m_running = false;
    QString m_error;
};

// COPY ... FROM STDIN in its text form: values separated by a tab, rows ended by a newline, \N
// for NULL, a backslash before a tab, newline, carriage return or backslash inside a text.
// Rows are gathered into a buffer and handed to libpq a buffer at a time.
class PgRowStream final : public RowStream
{
public:
    explicit PgRowStream(PGconn *conn) : m_conn(conn) { m_buffer.reserve(BufferBytes + 4096); }
    ~PgRowStream() override
    {
        if (!m_open)
            return;
        // The server refuses the whole COPY, so the transaction keeps none of its rows.
        if (PQputCopyEnd(m_conn, "abandoned") == 1)
            while (PGresult *r = PQgetResult(m_conn))
                PQclear(r);
    }

    void putNull() override
    {
        separate();
        m_buffer.append("\\N", 2);
    }
    void putInt(qint64 v) override
    {
        separate();
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_buffer.append(buf, size_t(r.ptr - buf));
    }
    void putReal(double v) override
    {
        separate();
        // The shortest text that reads back as the same double, as a bound parameter is written.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        m_buffer.append(buf, size_t(r.ptr - buf));
    }
    void putUtf8(std::string_view v) override
    {
        separate();
        for (const char c : v) {
            switch (c) {
            case '\\': m_buffer.append("\\\\", 2); break;
            case '\t': m_buffer.append("\\t", 2); break;
            case '\n': m_buffer.append("\\n", 2); break;
            case '\r': m_buffer.append("\\r", 2); break;
            default: m_buffer.push_back(c); break;
            }
        }
    }
    void putFlag(bool v) override
    {
        separate();
        m_buffer.push_back(v ? 't' : 'f');
    }
    void putFixed(qint64 count, int decimals) override
    {
        separate();
        char buf[48];
        m_buffer.append(buf, size_t(formatFixed(count, decimals, buf)));
    }
    void putDateTime(qint64 v) override
    {
        separate();
        char buf[32];
        m_buffer.append(buf, size_t(storedate::format(v, buf)));
    }
    void endRow() override
    {
        m_buffer.push_back('\n');
        m_rowStarted = false;
        if (m_buffer.size() >= BufferBytes)
            send();
    }

    void finish() override
    {
        send();
        m_open = false;
        if (PQputCopyEnd(m_conn, nullptr) != 1)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(pgError(m_conn)));
        QString error;
        while (PGresult *res = PQgetResult(m_conn)) {
            if (PQresultStatus(res) != PGRES_COMMAND_OK && error.isEmpty())
                error = pgFailure(m_conn, res);
            PQclear(res);
        }
        if (!error.isEmpty())
            throw DataError(error);
    }

private:
    static constexpr size_t BufferBytes = size_t(1) << 16;

    void separate()
    {
        if (m_rowStarted)
            m_buffer.push_back('\t');
        m_rowStarted = true;
    }
    void send()
    {
        if (m_buffer.empty())
            return;
        if (PQputCopyData(m_conn, m_buffer.data(), int(m_buffer.size())) != 1)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(pgError(m_conn)));
        m_buffer.clear();
    }

    PGconn *m_conn;
    std::string m_buffer;
    bool m_rowStarted = false;
    bool m_open = true;
};

// Connection settings an address may carry in its query: how to reach the server safely, never
// which server, which database or which password.
const QStringList &allowedUrlParameters()
{
    static const QStringList names = {QStringLiteral("sslmode"),          QStringLiteral("sslrootcert"), QStringLiteral("sslcert"),
                                      QStringLiteral("sslkey"),           QStringLiteral("sslcrl"),      QStringLiteral("connect_timeout"),
                                      QStringLiteral("application_name"), QStringLiteral("options")};
    return names;
}

class PgDatabase final : public Database
{
public:
    PgDatabase(PGconn *conn, QString name) : m_conn(conn), m_name(std::move(name)) {}
    ~PgDatabase() override
    {
        // Statements kept here free themselves on the server while the connection is open.
        m_keyQueries.clear();
        PQfinish(m_conn);
    }

    static std::unique_ptr<Database> open(const QString &url)
    {
        const QUrl parsed(url, QUrl::StrictMode);
        if (!parsed.isValid() || parsed.host().isEmpty() || parsed.path().size() < 2)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı adresi geçersiz; beklenen biçim: postgresql://kullanici@sunucu:port/veritabani"));
        if (!parsed.password().isEmpty())
            throw DataError(QCoreApplication::translate("Database", "Veritabanı adresinde parola olamaz; parolayı ~/.pgpass dosyasına yazın."));
        const QString display = QStringLiteral("%1@%2:%3%4").arg(parsed.userName(), parsed.host()).arg(parsed.port(5432)).arg(parsed.path());
        // libpq is given the address's parts one by one, never the address itself: nothing in
        // the query can name another server or database, or carry a password.
        std::vector<QByteArray> keys, values;
        auto add = [&](const char *key, const QString &value) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        };
        add("host", parsed.host());
        add("port", QString::number(parsed.port(5432)));
        add("dbname", parsed.path(QUrl::FullyDecoded).mid(1));
        if (!parsed.userName().isEmpty())
            add("user", parsed.userName(QUrl::FullyDecoded));
        for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
            if (!allowedUrlParameters().contains(key))
                throw DataError(QCoreApplication::translate("Database", "Veritabanı adresinde \"%1\" parametresi kullanılamaz (%2). "
                                                                        "Kullanılabilenler: %3. Parola ~/.pgpass dosyasından okunur.")
                                    .arg(key, display, allowedUrlParameters().join(QStringLiteral(", "))));
            add(key.toUtf8().constData(), value);
        }
        std::vector<const char *> keyPtrs, valuePtrs;
        for (size_t i = 0; i < keys.size(); ++i) {
            keyPtrs.push_back(keys[i].constData());
            valuePtrs.push_back(values[i].constData());
        }
        keyPtrs.push_back(nullptr);
        valuePtrs.push_back(nullptr);
        PGconn *conn = PQconnectdbParams(keyPtrs.data(), valuePtrs.data(), 0);
        if (PQstatus(conn) != CONNECTION_OK) {
            const QString err = pgError(conn);
            PQfinish(conn);
            throw DataError(QCoreApplication::translate("Database", "Veritabanına bağlanılamadı (%1): %2").arg(display, err));
        }
        auto db = std::make_unique<PgDatabase>(conn, display);
        // A lock another session holds is waited for as long as SQLite waits for a busy file.
        db->exec(QStringLiteral("SET client_encoding = 'UTF8'; SET datestyle = 'ISO, YMD'; SET extra_float_digits = 3; "
                                "SET client_min_messages = warning; SET lock_timeout = %1")
                     .arg(Database::LockWaitMs));
        return db;
    }

    Engine engine() const override { return Engine::Postgres; }
    QString displayName() const override { return m_name; }

    std::unique_ptr<Statement> prepare(const QString &sql) override
    {
        int params = 0;
        const QByteArray text = toPgPlaceholders(sql, params);
        const QByteArray name = "velmor_" + QByteArray::number(++m_statements);
        PGresult *res = PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr);
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            const QString err = pgFailure(m_conn, res);
            PQclear(res);
            throw DataError(err);
        }
        PQclear(res);
        return std::make_unique<PgStatement>(m_conn, name, params, sql);
    }

    void exec(const QString &sql) override
    {
        PGresult *res = PQexec(m_conn, sql.toUtf8().constData());
        const auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString err = pgFailure(m_conn, res);
            PQclear(res);
            throw DataError(err);
        }
        PQclear(res);
    }

    void begin() override { exec(QStringLiteral("BEGIN")); }
    void commit() override { exec(QStringLiteral("COMMIT")); }
    void rollback() override
    {
        if (inTransaction())
            exec(QStringLiteral("ROLLBACK"));
    }
    bool inTransaction() const override { return PQtransactionStatus(m_conn) != PQTRANS_IDLE; }
    // EXCLUSIVE blocks every other writer and this lock taken elsewhere, never a reader.
    void lockTableForRewrite(const QString &table) override
    {
        exec(QStringLiteral("LOCK TABLE \"%1\" IN EXCLUSIVE MODE").arg(table));
    }

    std::optional<QStringList> columnsOf(const QString &table) override
    {
        auto st = prepare(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                         "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"));
        st->bindText(0, table);
        QStringList names;
        while (st->next())
            names << st->textValue(0);
        if (names.isEmpty())
            return std::nullopt;
        return names;
    }

    void resetKeySequence(const TableDef &table) override
    {
        const QString t = QLatin1StringView(table.name);
        const QString key = QLatin1StringView(table.column(table.keyColumn).name);
        auto st = prepare(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT max(\"%1\") FROM \"%2\"), 0) + 1, false)")
                              .arg(key, t));
        st->bindText(0, QLatin1Char('"') + t + QLatin1Char('"'));
        st->bindText(1, key);
        while (st->next()) {
        }
    }

    std::vector<qint64> reserveKeys(const TableDef &table, int count) override
    {
        std::vector<qint64> keys;
        if (count <= 0)
            return keys;
        // The sequence is named once, in the statement's text: looked up by name for every key,
        // it would cost more than handing the key out. The keys come back as one text.
        std::unique_ptr<Statement> &st = m_keyQueries[&table];
        if (!st) {
            auto name = prepare(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"));
            name->bindText(0, QLatin1Char('"') + QLatin1StringView(table.name) + QLatin1Char('"'));
            name->bindText(1, QLatin1StringView(table.column(table.keyColumn).name));
            if (!name->next() || name->isNull(0))
                throw DataError(QCoreApplication::translate("Database", "Kayıt numarası alınamadı: %1").arg(QLatin1StringView(table.name)));
            const QString sequence = name->textValue(0).replace(u'\'', QStringLiteral("''"));
            while (name->next()) {
            }
            st = prepare(QStringLiteral("SELECT string_agg(CAST(nextval(CAST('%1' AS regclass)) AS text), ',') "
                                        "FROM generate_series(1, CAST(? AS integer))")
                             .arg(sequence));
        }
        st->reset();
        st->bindInt(0, count);
        keys.reserve(size_t(count));
        if (st->next()) {
            const std::string_view text = st->utf8Value(0);
            const char *p = text.data();
            const char *end = p + text.size();
            while (p < end) {
                qint64 key = 0;
                const auto r = std::from_chars(p, end, key);
                if (r.ec != std::errc())
                    break;
                keys.push_back(key);
                p = r.ptr + 1;
            }
        }
        st->reset();
        // Handed out in the order asked for; the rows keep their order by key.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::unique_ptr<RowStream> streamRows(const TableDef &table) override
    {
        QStringList names;
        for (const ColumnDef &c : table.columns)
            names << QLatin1Char('"') + QLatin1StringView(c.name) + QLatin1Char('"');
        const QByteArray sql = QStringLiteral("COPY \"%1\" (%2) FROM STDIN").arg(QLatin1StringView(table.name), names.join(u',')).toUtf8();
        PGresult *res = PQexec(m_conn, sql.constData());
        if (PQresultStatus(res) != PGRES_COPY_IN) {
            const QString err = pgFailure(m_conn, res);
            PQclear(res);
            throw DataError(err);
        }
        PQclear(res);
        return std::make_unique<PgRowStream>(m_conn);
    }

private:
    PGconn *m_conn;
    QString m_name;
    int m_statements = 0;
    std::unordered_map<const TableDef *, std::unique_ptr<Statement>> m_keyQueries;
};

} // namespace

bool Database::isPostgresUrl(const QString &setting)
{
    return setting.startsWith(QLatin1StringView("postgresql://")) || setting.startsWith(QLatin1StringView("postgres://"));
}

std::unique_ptr<Database> Database::open(const QString &setting)
{
    if (isPostgresUrl(setting))
        return PgDatabase::open(setting);
    return SqliteDatabase::open(setting, false);
}

std::unique_ptr<Database> Database::createSqlite(const QString &path)
{
    return SqliteDatabase::open(path, true);
}

void Database::createSchema()
{
    for (const QString &sql : schema::createStatements(engine()))
        exec(sql);
}

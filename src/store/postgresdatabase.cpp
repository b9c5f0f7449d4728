// The PostgreSQL engine: a portfolio database on a server, reached through libpq.
#include "store/databaseengines.h"

#include "base/databasesetting.h"
#include "store/errors.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <libpq-fe.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The decimal text of a count of 10^-decimals (decimals 0 to 18) into buf, at least 48 bytes;
// returns its length.
int formatFixed(qint64 count, int decimals, char *buf)
{
    // The negation is done in unsigned arithmetic, so the most negative qint64 still yields its
    // magnitude. Digits are collected lowest first and then padded with zeros until there is at
    // least one digit before the point. Count -12345 with 2 decimals gives "-123.45"; count 5 with
    // 3 decimals pads to 0005 and gives "0.005".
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

QString pgError(PGconn *conn, const PGresult *res = nullptr)
{
    // With a result, the message is that statement's; without one, it is the connection's latest.
    const char *msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
    return QString::fromUtf8(msg).trimmed();
}

// The message of a failed statement. A lock not granted within the wait, and a transaction the
// server ended because another one holds what it needs, are told as SQLite's busy file is.
QString pgFailure(PGconn *conn, const PGresult *res)
{
    const QString text = pgError(conn, res);
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    // Only these three SQLSTATE values get the busy wording. A result with no SQLSTATE, or a
    // failure with no result at all, gets the generic database-error text.
    if (state && (qstrcmp(state, "55P03") == 0 || qstrcmp(state, "40P01") == 0 || qstrcmp(state, "40001") == 0))
        return dbengine::busyMessage(text);
    return QCoreApplication::translate("Database", "Veritabanı hatası: %1").arg(text);
}

// '?' placeholders become $1, $2, ... outside quoted text.
QByteArray toPgPlaceholders(const QString &sql, int &count)
{
    // The quote state flips on every quote character, so a doubled '' flips it twice and leaves it
    // as it was. Example: a = ? AND b = '?' becomes a = $1 AND b = '?', and count comes back as 1.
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
// Used only to name a column's type in valueTypeName; a type not listed is shown by its oid.
constexpr std::pair<Oid, const char *> pgTypeNames[] = {
    {16, "boolean"}, {20, "bigint"}, {21, "smallint"}, {23, "integer"}, {25, "text"}, {700, "real"},
    {701, "double precision"}, {1042, "character"}, {1043, "character varying"}, {1082, "date"},
    {1114, "timestamp"}, {1184, "timestamp with time zone"}, {1700, "numeric"},
};

// True only when the whole text is one integer in range: "12" passes, while "12.0" and "" fail.
bool wholeText(std::string_view t, qint64 &out)
{
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

class PgStatement final : public Statement
{
public:
    // Every parameter starts out NULL and stays NULL until it is bound.
    PgStatement(PGconn *conn, QByteArray name, int params, QString sql)
        : m_conn(conn), m_name(std::move(name)), m_values(size_t(params)), m_null(size_t(params), true), m_sql(std::move(sql)) {}
    ~PgStatement() override
    {
        // finish drains any unread rows first, because libpq sends no new command while a query's
        // results are still pending.
        finish();
        // A statement of a connection that is still open is freed on the server too.
        if (PQstatus(m_conn) == CONNECTION_OK) {
            PGresult *r = PQexec(m_conn, ("DEALLOCATE " + m_name).constData());
            PQclear(r);
        }
    }

    void bindNull(int i) override { m_null.at(size_t(i)) = true; }
    void bindInt(int i, qint64 v) override { set(i, QByteArray::number(v)); }
    // to_chars with no precision writes the shortest text that reads back as the same double.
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
    // When the value has no time of day, midnight is written out after the date text; otherwise
    // storedate::toText's text is sent as it is.
    void bindDateTime(int i, qint64 v) override
    {
        const QString t = storedate::toText(v);
        set(i, (storedate::secondsOfDay(v) == 0 ? t + QStringLiteral(" 00:00:00") : t).toLatin1());
    }

    // finish first ends any row-by-row read still open on this statement. NULL parameters go as
    // null pointers, and every value goes as text, which the server converts to the prepared
    // parameter's type. The result is the affected-row count from PQcmdTuples, which is 0 when the
    // command reports none.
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

    // The first call sends the query and switches the connection to single-row mode. Every call
    // frees the previous row and waits for the next result. A failure is remembered and thrown
    // only once PQgetResult returns null, so the connection is drained before the error leaves.
    // The final zero-row TUPLES_OK result is simply cleared.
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

    // Leaves the statement as it was after construction: no read in progress and every parameter
    // NULL again.
    void reset() override
    {
        finish();
        std::fill(m_null.begin(), m_null.end(), true);
    }

    // The value readers all read row 0 of m_row, so they are valid only after next has returned
    // true.
    bool isNull(int i) override { return PQgetisnull(m_row, 0, i); }
    // Text that does not parse as an integer yields 0.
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
    // PostgreSQL sends booleans in text form as t or f.
    bool flagValue(int i) override { const auto t = utf8Value(i); return !t.empty() && t[0] == 't'; }
    std::string_view utf8Value(int i) override
    {
        return std::string_view(PQgetvalue(m_row, 0, i), size_t(PQgetlength(m_row, 0, i)));
    }
    // A NULL reads as 0.
    qint64 fixedValue(int i, int decimals) override { return isNull(i) ? 0 : dbengine::parseFixed(utf8Value(i), decimals); }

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
        // An integer column is accepted only when no decimals are asked for. When parseFixed
        // throws a VelmorError on a numeric, the value is reported as unreadable instead.
        if (decimals == 0 && (type == PgInt8 || type == PgInt4 || type == PgInt2))
            return wholeText(utf8Value(i), out);
        if (type != PgNumeric)
            return false;
        try {
            out = dbengine::parseFixed(utf8Value(i), decimals);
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
        // Text that parses only in part, and non-finite values such as NaN, are both refused.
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
        // at() throws std::out_of_range for an index beyond the statement's parameter count.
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
        // A remembered error is dropped along with the rows, so the next run starts clean.
        m_error.clear();
    }

    PGconn *m_conn;
    QByteArray m_name;
    // m_values and m_null are indexed by parameter from 0, with one slot for each $n placeholder.
    std::vector<QByteArray> m_values;
    std::vector<bool> m_null;
    QString m_sql;
    // m_row is the current single-row result, owned and freed here. m_running is true from sending
    // a query until its last result has been read.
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
    // Reserves room for the flush threshold plus some overshoot, since the buffer is sent only
    // after a row crosses it.
    explicit PgRowStream(PGconn *conn) : m_conn(conn) { m_buffer.reserve(BufferBytes + 4096); }
    ~PgRowStream() override
    {
        // Only a stream whose finish was never reached gets past this test.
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
        // \N is COPY's NULL marker.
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
        // Only the backslash and the three control characters are escaped; every other byte,
        // multi-byte UTF-8 included, passes through unchanged. Example: a, tab, b becomes a\tb.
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
        // The size is checked only at a row's end, so the buffer can exceed BufferBytes by up to
        // one row before it is sent.
        if (m_buffer.size() >= BufferBytes)
            send();
    }

    void finish() override
    {
        // m_open is cleared before the COPY is ended, so a throw below does not make the
        // destructor end it a second time. All results are drained, and the first failure is
        // thrown only afterwards.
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
        // Puts a tab before every value except the first of a row.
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
        // PQfinish comes after the cached statements are gone, because their destructors still use
        // the connection. Statements returned by prepare hold the same PGconn, so they must be
        // destroyed before the database.
        PQfinish(m_conn);
    }

    static std::unique_ptr<Database> open(const QString &url)
    {
        const QUrl parsed(url, QUrl::StrictMode);
        // The address must parse strictly, name a host, and have at least one character of
        // database name after the slash.
        if (!parsed.isValid() || parsed.host().isEmpty() || parsed.path().size() < 2)
            throw DataError(QCoreApplication::translate("Database", "Veritabanı adresi geçersiz; beklenen biçim: postgresql://kullanici@sunucu:port/veritabani"));
        if (!parsed.password().isEmpty())
            throw DataError(QCoreApplication::translate("Database", "Veritabanı adresinde parola olamaz; parolayı %1 dosyasına yazın.")
                                .arg(DatabaseSetting::passwordFile()));
        // display is the address without its query. It appears in later messages and as
        // displayName, and the port defaults to 5432 when none is given.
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
        // mid(1) drops the path's leading slash, so /portfoy names the database portfoy.
        add("dbname", parsed.path(QUrl::FullyDecoded).mid(1));
        if (!parsed.userName().isEmpty())
            add("user", parsed.userName(QUrl::FullyDecoded));
        for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
            // Every query item must be on the allowed list. One that is not fails the whole open,
            // and the message lists the allowed names.
            if (!allowedUrlParameters().contains(key))
                throw DataError(QCoreApplication::translate("Database", "Veritabanı adresinde \"%1\" parametresi kullanılamaz (%2). "
                                                                        "Kullanılabilenler: %3. Parola %4 dosyasından okunur.")
                                    .arg(key, display, allowedUrlParameters().join(QStringLiteral(", ")), DatabaseSetting::passwordFile()));
            add(key.toUtf8().constData(), value);
        }
        std::vector<const char *> keyPtrs, valuePtrs;
        for (size_t i = 0; i < keys.size(); ++i) {
            keyPtrs.push_back(keys[i].constData());
            valuePtrs.push_back(values[i].constData());
        }
        // libpq reads both arrays up to a null entry. The final argument 0 keeps a dbname value
        // from being read as a connection string of its own.
        keyPtrs.push_back(nullptr);
        valuePtrs.push_back(nullptr);
        PGconn *conn = PQconnectdbParams(keyPtrs.data(), valuePtrs.data(), 0);
        // PQconnectdbParams returns a connection object even when connecting fails, so it is
        // finished here before the error is thrown.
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
        // Each prepared statement gets a name that is unique on this connection, taken from a
        // running counter. Parameter types are left to the server to infer from the SQL.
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
        // The text is sent as it is and may hold several statements, as open's settings do. A
        // failure throws DataError with the mapped message.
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
        // With no transaction open, nothing is sent.
        if (inTransaction())
            exec(QStringLiteral("ROLLBACK"));
    }
    // Every status other than idle counts as in a transaction, including a transaction that has
    // already failed.
    bool inTransaction() const override { return PQtransactionStatus(m_conn) != PQTRANS_IDLE; }
    // EXCLUSIVE blocks every other writer and this lock taken elsewhere, never a reader.
    void lockTableForRewrite(const QString &table) override
    {
        exec(QStringLiteral("LOCK TABLE \"%1\" IN EXCLUSIVE MODE").arg(table));
    }

    QString columnsQuery() const override
    {
        return QStringLiteral("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position");
    }

    // Sets the table's sequence so that its next nextval returns the greatest key plus one, or 1
    // for an empty table; the false argument marks the set value as not yet handed out. The table
    // name is passed quoted, so pg_get_serial_sequence keeps its case. The empty loop reads the
    // result to its end.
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
        // Built once for each TableDef address and kept until the database closes.
        if (!st) {
            auto name = prepare(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"));
            name->bindText(0, QLatin1Char('"') + QLatin1StringView(table.name) + QLatin1Char('"'));
            name->bindText(1, QLatin1StringView(table.column(table.keyColumn).name));
            if (!name->next() || name->isNull(0))
                throw DataError(QCoreApplication::translate("Database", "Kayıt numarası alınamadı: %1").arg(QLatin1StringView(table.name)));
            // Single quotes are doubled because the sequence name goes into the SQL text as a
            // literal.
            const QString sequence = name->textValue(0).replace(u'\'', QStringLiteral("''"));
            // Reads the lookup to its end so the connection is free for the next prepare.
            while (name->next()) {
            }
            st = prepare(QStringLiteral("SELECT string_agg(CAST(nextval(CAST('%1' AS regclass)) AS text), ',') "
                                        "FROM generate_series(1, CAST(? AS integer))")
                             .arg(sequence));
        }
        st->reset();
        st->bindInt(0, count);
        keys.reserve(size_t(count));
        // The keys arrive as one comma-separated text; count 3 might give "41,42,43". Each number
        // is read, and the pointer then skips the comma after it. Reading stops at the first text
        // that is not a number.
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
        // reset drains the query so the cached statement can be run again.
        st->reset();
        // Handed out in the order asked for; the rows keep their order by key.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Names every column of the table in its declared order, so each row put through the stream
    // must supply one value per column, in that order, before endRow. The connection stays in COPY
    // mode until the stream's finish or destructor ends it.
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

std::unique_ptr<Database> dbengine::openPostgres(const QString &url)
{
    return PgDatabase::open(url);
}

// Every statement a table cursor runs: reading the rows at open, inserting, updating and deleting
// one row, and writing the rows of a bulk append a batch at a time.
#include "store/database.h"
#include "store/errors.h"
#include "store/tablecolumn.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

// Prepared statements are cached by their SQL text, so each distinct text is prepared once through
// the database and reused afterwards; every caller gets the statement reset, with nothing left
// over from its previous run.
Statement &TableCursor::statement(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, m_db.prepare(sql)).first;
    it->second->reset();
    return *it->second;
}

namespace {

QString quoted(const char *name)
{
    return QLatin1Char('"') + QLatin1StringView(name) + QLatin1Char('"');
}

} // namespace

// Built on the first call and then reused. The key column is left out, so the database assigns it:
// a table with key id and columns name and price gives INSERT INTO "t" ("name","price") VALUES
// (?,?). Where the database cannot report the last inserted key, RETURNING makes the statement
// yield that key as a row.
Statement &TableCursor::insertStatement()
{
    if (!m_insert) {
        QStringList names, marks;
        for (int c = 0; c < storedFieldCount(); ++c) {
            if (c == m_table.keyColumn)
                continue;
            names << quoted(m_table.column(c).name);
            marks << QStringLiteral("?");
        }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(m_table.name), names.join(u','), marks.join(u','));
        if (!m_db.hasLastInsertKey())
            sql += QStringLiteral(" RETURNING ") + quoted(m_table.column(m_table.keyColumn).name);
        m_insert = &statement(sql);
    }
    m_insert->reset();
    return *m_insert;
}

Statement &TableCursor::updateStatement(const std::vector<int> &changed)
{
    // Each changed column sets its own bit, so every set of changed columns has its own cached
    // statement: changed columns 1 and 3 give mask 10. The parameters are the SET values in the
    // order of changed, followed by the WHERE parameters.
    quint64 mask = 0;
    for (int c : changed)
        mask |= quint64(1) << c;
    // A reference into the map, so assigning st fills the cache entry itself.
    Statement *&st = m_updates[mask];
    if (!st) {
        QStringList sets;
        for (int c : changed)
            sets << QStringLiteral("%1 = ?").arg(quoted(m_table.column(c).name));
        // The whole row as read must still be there, not only the changed columns: a purchase's
        // lots and its sold flag belong together, and another program may have changed either.
        std::vector<int> all;
        for (int c = 0; c < storedFieldCount(); ++c)
            all.push_back(c);
        st = &statement(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(m_table.name), sets.join(u','), where(0, all)));
    }
    st->reset();
    return *st;
}

Statement &TableCursor::deleteStatement()
{
    if (!m_delete) {
        std::vector<int> all;
        for (int c = 0; c < storedFieldCount(); ++c)
            all.push_back(c);
        // Like the update, the delete matches the whole row as it was read, with the parameter
        // order that where() sets.
        m_delete = &statement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table.name), where(0, all)));
    }
    m_delete->reset();
    return *m_delete;
}

void TableCursor::open()
{
    // A second open keeps the rows already read.
    if (m_open)
        return;
    QStringList names;
    for (const ColumnDef &c : m_table.columns)
        names << QLatin1Char('"') + QLatin1StringView(c.name) + QLatin1Char('"');
    const QString tableName = QLatin1Char('"') + QLatin1StringView(m_table.name) + QLatin1Char('"');

    // Knowing the row count first lets every column array be allocated once, at its final size.
    {
        auto count = m_db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(tableName));
        // If the count query yields no row, nothing is reserved and the columns simply grow as
        // rows are read.
        if (count->next())
            for (auto &col : m_columns)
                col->reserve(size_t(count->intValue(0)));
    }
    const QString key = QLatin1Char('"') + QLatin1StringView(m_table.column(m_table.keyColumn).name) + QLatin1Char('"');
    auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(names.join(u','), tableName, key));
    try {
        // Rows arrive in key order, and each is appended column by column at index m_rowCount.
        while (st->next()) {
            for (int c = 0; c < m_table.columnCount(); ++c)
                readRow(*st, c, m_rowCount);
            ++m_rowCount;
        }
    } catch (...) {
        // A refused value leaves the cursor closed and empty, as before the attempt.
        for (size_t c = 0; c < m_columns.size(); ++c)
            m_columns[c] = std::make_unique<Column>(m_table.column(int(c)).kind);
        m_rowCount = 0;
        throw;
    }
    if (m_table.orderBy) {
        // Stable: rows with the same code keep their stored order.
        const int oc = m_table.indexOf(QLatin1StringView(m_table.orderBy));
        // perm holds row indexes that are sorted by the orderBy column's text, ignoring case. With
        // codes "b", "A", "a" in rows 0, 1, 2, perm becomes 1, 2, 0.
        std::vector<int> perm(static_cast<size_t>(m_rowCount));
        for (int i = 0; i < m_rowCount; ++i)
            perm[size_t(i)] = i;
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
            return QString::compare(storedText(a, oc), storedText(b, oc), Qt::CaseInsensitive) < 0;
        });
        std::vector<std::unique_ptr<Column>> sorted;
        for (const ColumnDef &c : m_table.columns) {
            auto col = std::make_unique<Column>(c.kind);
            col->reserve(size_t(m_rowCount));
            sorted.push_back(std::move(col));
        }
        for (int c = 0; c < m_table.columnCount(); ++c)
            for (int r : perm)
                sorted[size_t(c)]->insert(int(sorted[size_t(c)]->nulls.size()), m_columns[size_t(c)]->get(r));
        m_columns = std::move(sorted);
    }
    m_open = true;
    rebuildVisible();
    // The first row becomes current, or none when the table is empty.
    setCurrent(recordCount() > 0 ? 0 : -1, false);
    m_bof = true;
    notifyReset();
}

// Gives the same end state as opening an empty table, without running any query.
void TableCursor::openWithoutRows()
{
    if (m_open)
        return;
    m_open = true;
    rebuildVisible();
    setCurrent(-1, false);
    m_bof = true;
    notifyReset();
}

// Appends one value of column c to the column's arrays. A null or refused value still appends a
// zero placeholder and its null flag, so every array of the column keeps the same length before
// the DataError is thrown.
void TableCursor::readRow(Statement &st, int c, int row)
{
    Column &col = *m_columns[size_t(c)];
    const bool null = st.isNull(c);
    bool ok = true;
    // One rule per kind of column; a value that does not fit is refused, never converted.
    switch (col.kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer: {
        qint64 v = 0;
        ok = null || st.readInteger(c, v);
        col.ints.push_back(v);
        break;
    }
    case ColumnKind::Money:
    case ColumnKind::Lots: {
        qint64 v = 0;
        // Money is read as fixed point with 4 decimals into an integer, and Lots with none; by the
        // rule text below, 31,10 is held as 311000.
        ok = null || st.readFixed(c, col.kind == ColumnKind::Money ? 4 : 0, v);
        col.ints.push_back(v);
        break;
    }
    case ColumnKind::Date: {
        qint64 v = 0;
        ok = null || st.readDateTime(c, v);
        col.ints.push_back(v);
        break;
    }
    case ColumnKind::Rate: {
        double v = 0;
        ok = null || st.readReal(c, v);
        col.reals.push_back(v);
        break;
    }
    case ColumnKind::Flag: {
        bool v = false;
        ok = null || st.readFlag(c, v);
        col.flags.push_back(quint8(v));
        break;
    }
    case ColumnKind::Text: {
        std::string_view v;
        ok = null || st.readText(c, v);
        // Text is kept as an index returned by intern; the bind and stream code below looks that
        // index up in utf8s. A null or refused value stores index 0.
        col.texts.push_back(ok && !null ? col.intern(v) : 0);
        break;
    }
    }
    col.nulls.push_back(null);
    if (!ok)
        throw DataError(unreadableValue(st, c));
    Q_UNUSED(row);
}

// Builds the refusal message. It names the database, the table, the row by its key column and key
// value, the column, the value cut to 40 characters plus "…", and the value's type name. It adds
// one rule: a shared rule for dates, the expected PostgreSQL type on that engine, or otherwise a
// rule chosen by the column's kind.
QString TableCursor::unreadableValue(Statement &st, int c) const
{
    const ColumnDef &def = m_table.column(c);
    const bool pg = m_db.engine() == Engine::Postgres;
    // The type first: SQLite turns a value into text in place when it is read as text.
    const QString type = st.valueTypeName(c);
    QString value = st.textValue(c);
    if (value.size() > 40)
        value = value.left(40) + QStringLiteral("…");
    const QString key = st.textValue(m_table.keyColumn);
    QString rule;
    if (def.kind == ColumnKind::Date)
        rule = QCoreApplication::translate("TableCursor", "Tarihler metin olarak, geçerli bir gün ve YYYY-AA-GG ya da YYYY-AA-GG SS:DD:SS biçiminde saklanır.");
    else if (pg)
        rule = QCoreApplication::translate("TableCursor", "Bu sütunun PostgreSQL türü %1 olmalı.").arg(schema::sqlType(def, Engine::Postgres, false));
    else {
        switch (def.kind) {
        case ColumnKind::Money:
            rule = QCoreApplication::translate("TableCursor", "Tutarlar TL'nin 1/10000'i cinsinden tam sayı (INTEGER) olarak saklanır: 31,10 TL 311000 olarak yazılır.");
            break;
        case ColumnKind::Lots:
            rule = QCoreApplication::translate("TableCursor", "Lot adetleri tam sayı (INTEGER) olarak saklanır; kesirli lot olamaz.");
            break;
        case ColumnKind::Rate:
            rule = QCoreApplication::translate("TableCursor", "Oranlar sayı (REAL) olarak saklanır.");
            break;
        case ColumnKind::Flag:
            rule = QCoreApplication::translate("TableCursor", "Bu sütun 0 (hayır) ya da 1 (evet) tutar.");
            break;
        case ColumnKind::Text:
            rule = QCoreApplication::translate("TableCursor", "Bu sütun metin (TEXT) tutar.");
            break;
        default:
            rule = QCoreApplication::translate("TableCursor", "Bu sütun tam sayı (INTEGER) tutar.");
            break;
        }
    }
    return QCoreApplication::translate("TableCursor", "Veritabanındaki bir değer okunamadı (%1): \"%2\" tablosu, %3 = %4 olan satır, \"%5\" sütunu: %6 (%7).\n"
                                                      "%8\nDeğeri başka bir programla düzeltin ya da satırı silin; Velmor böyle bir değeri dönüştürmez.")
        .arg(m_db.displayName(), QLatin1StringView(m_table.name), QLatin1StringView(m_table.column(m_table.keyColumn).name), key,
             QLatin1StringView(def.name), value, type, rule);
}

// The key column is compared with "=" and every other listed column with IS on SQLite or IS NOT
// DISTINCT FROM on PostgreSQL; both treat two NULLs as equal, so rows holding NULLs still match.
// Parameters run key first, then the listed columns in order. For columns id (the key), name and
// price this gives "id" = ? AND "name" IS ? AND "price" IS ?.
QString TableCursor::where(int firstParam, const std::vector<int> &columns) const
{
    const bool pg = m_db.engine() == Engine::Postgres;
    QString w = QStringLiteral("\"%1\" = ?").arg(QLatin1StringView(m_table.column(m_table.keyColumn).name));
    Q_UNUSED(firstParam);
    for (int c : columns) {
        if (c == m_table.keyColumn)
            continue;
        w += QStringLiteral(" AND \"%1\" %2 ?").arg(QLatin1StringView(m_table.column(c).name),
                                                   pg ? QStringLiteral("IS NOT DISTINCT FROM") : QStringLiteral("IS"));
    }
    return w;
}

void TableCursor::bindCell(Statement &st, int param, int column, const Cell &cell) const
{
    // A null cell binds NULL whatever the column's kind.
    if (cell.null) {
        st.bindNull(param);
        return;
    }
    switch (m_table.column(column).kind) {
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
        st.bindInt(param, cell.i);
        break;
    case ColumnKind::Money:
        st.bindFixed(param, cell.i, 4);
        break;
    case ColumnKind::Lots:
        st.bindFixed(param, cell.i, 0);
        break;
    case ColumnKind::Date:
        st.bindDateTime(param, cell.i);
        break;
    case ColumnKind::Rate:
        st.bindReal(param, cell.d);
        break;
    case ColumnKind::Flag:
        st.bindFlag(param, cell.i != 0);
        break;
    case ColumnKind::Text:
        st.bindText(param, cell.s);
        break;
    }
}

// Builds a multi-row insert that lists every stored field, key included, with one parenthesised
// group per row: 3 fields and 2 rows give VALUES (?,?,?),(?,?,?). Only the full batch size is kept
// in m_bulkInsert; any other size goes through the cache by its SQL text.
Statement &TableCursor::bulkInsertStatement(int rows)
{
    if (rows == BulkBatchRows && m_bulkInsert) {
        m_bulkInsert->reset();
        return *m_bulkInsert;
    }
    QStringList names;
    for (int c = 0; c < storedFieldCount(); ++c)
        names << quoted(m_table.column(c).name);
    const QString one = QLatin1Char('(') + QStringLiteral("?,").repeated(storedFieldCount() - 1) + QStringLiteral("?)");
    QStringList values;
    for (int r = 0; r < rows; ++r)
        values << one;
    Statement &st = statement(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(quoted(m_table.name), names.join(u','), values.join(u',')));
    if (rows == BulkBatchRows)
        m_bulkInsert = &st;
    return st;
}

// Binds one pending row's stored fields from firstParam onwards, and the key column gets the
// reserved key. With 3 stored fields, batch row 2 fills parameters 6, 7 and 8.
void TableCursor::bindPendingRow(Statement &st, int firstParam, int row, qint64 key) const
{
    int param = firstParam;
    for (int c = 0; c < storedFieldCount(); ++c, ++param) {
        const Column &col = *m_columns[size_t(c)];
        if (c == m_table.keyColumn)
            st.bindInt(param, key);
        else if (col.nulls[size_t(row)])
            st.bindNull(param);
        else if (col.kind == ColumnKind::Text)
            // Straight from the column's own bytes: the column outlives the statement's run.
            st.bindUtf8(param, col.utf8s[col.texts[size_t(row)]]);
        else
            bindCell(st, param, c, col.get(row));
    }
}

// Writes the same values in the same field order as bindPendingRow, with one put per stored field
// followed by endRow.
void TableCursor::streamPendingRow(RowStream &stream, int row, qint64 key) const
{
    for (int c = 0; c < storedFieldCount(); ++c) {
        const Column &col = *m_columns[size_t(c)];
        const auto r = size_t(row);
        if (c == m_table.keyColumn) {
            stream.putInt(key);
            continue;
        }
        if (col.nulls[r]) {
            stream.putNull();
            continue;
        }
        switch (col.kind) {
        case ColumnKind::AutoIncrement:
        case ColumnKind::Integer: stream.putInt(col.ints[r]); break;
        case ColumnKind::Money: stream.putFixed(col.ints[r], 4); break;
        case ColumnKind::Lots: stream.putFixed(col.ints[r], 0); break;
        case ColumnKind::Date: stream.putDateTime(col.ints[r]); break;
        case ColumnKind::Rate: stream.putReal(col.reals[r]); break;
        case ColumnKind::Flag: stream.putFlag(col.flags[r] != 0); break;
        case ColumnKind::Text: stream.putUtf8(col.utf8s[col.texts[r]]); break;
        }
    }
    stream.endRow();
}

// Writes every pending row in one go. Keys for all of them are reserved first, and the rows go out
// through the engine's row stream when it gives one, otherwise through one multi-row insert. Only
// after the database has accepted the rows are the keys written into the key column and m_pending
// cleared.
void TableCursor::writePendingRows()
{
    if (m_pending.empty())
        return;
    m_failedRow = -1;
    const int rows = int(m_pending.size());
    const std::vector<qint64> keys = m_db.reserveKeys(m_table, rows);
    if (int(keys.size()) != rows)
        throw DataError(QCoreApplication::translate("TableCursor", "Kayıt numarası alınamadı: %1").arg(QLatin1StringView(m_table.name)));
    // A refused statement ends a PostgreSQL transaction unless a savepoint takes it back; SQLite
    // takes back the statement by itself.
    const bool savepoint = m_db.engine() == Engine::Postgres;
    if (savepoint)
        m_db.exec(QStringLiteral("SAVEPOINT velmor_rows"));
    try {
        if (std::unique_ptr<RowStream> stream = m_db.streamRows(m_table)) {
            for (int r = 0; r < rows; ++r)
                streamPendingRow(*stream, m_pending[size_t(r)], keys[size_t(r)]);
            stream->finish();
        } else {
            Statement &st = bulkInsertStatement(rows);
            const int stored = storedFieldCount();
            for (int r = 0; r < rows; ++r)
                bindPendingRow(st, r * stored, m_pending[size_t(r)], keys[size_t(r)]);
            // execute must report exactly one affected row for each pending row.
            if (st.execute() != rows)
                throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
        }
    } catch (const DataError &) {
        // Whoever posted the rows wants to know which one was refused: the batch is tried again
        // row by row, as long as the transaction is still there to take it.
        if (savepoint)
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT velmor_rows"));
        // Without a transaction the rows cannot be tried again, so the first error goes on.
        if (!m_db.inTransaction())
            throw;
        Statement &one = bulkInsertStatement(1);
        // If every row is accepted on its own, the batch counts as written and control continues
        // as on success; otherwise m_failedRow names the refused row.
        for (int r = 0; r < rows; ++r) {
            one.reset();
            bindPendingRow(one, 0, m_pending[size_t(r)], keys[size_t(r)]);
            try {
                one.execute();
            } catch (const DataError &) {
                m_failedRow = m_pending[size_t(r)];
                throw;
            }
        }
    }
    if (savepoint)
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT velmor_rows"));
    // The key values are set only now, once the database holds the rows, and their null flags are
    // cleared.
    Column &keyColumn = *m_columns[size_t(m_table.keyColumn)];
    for (int r = 0; r < rows; ++r) {
        const auto row = size_t(m_pending[size_t(r)]);
        keyColumn.ints[row] = keys[size_t(r)];
        keyColumn.nulls[row] = false;
    }
    m_pending.clear();
    // The keys of cached rows may have changed.
    m_calcCacheRow = -1;
}

// Reads the row with this key again and overwrites its values in memory. It returns without change
// when the database or the cursor no longer has that row; the cursor's row is found by scanning
// the key column.
void TableCursor::reloadRow(qint64 key)
{
    QStringList names;
    for (const ColumnDef &c : m_table.columns)
        names << QLatin1Char('"') + QLatin1StringView(c.name) + QLatin1Char('"');
    auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"%3\" = ?")
                               .arg(names.join(u','), QLatin1StringView(m_table.name), QLatin1StringView(m_table.column(m_table.keyColumn).name)));
    st->bindInt(0, key);
    if (!st->next())
        return; // gone: the row stays as read; every further write of it reports the conflict
    int row = -1;
    const Column &keyCol = *m_columns[size_t(m_table.keyColumn)];
    for (int r = 0; r < m_rowCount && row < 0; ++r)
        if (keyCol.ints[size_t(r)] == key)
            row = r;
    if (row < 0)
        return;
    // Read into a scratch column set, then copy: the fresh values are not part of any undo.
    TableCursor scratch(m_db, m_table, QString());
    // readRow throws DataError on a refused value, and because the copy comes after, this cursor
    // is then left unchanged.
    for (int c = 0; c < m_table.columnCount(); ++c)
        scratch.readRow(*st, c, 0);
    for (int c = 0; c < m_table.columnCount(); ++c)
        m_columns[size_t(c)]->set(row, scratch.m_columns[size_t(c)]->get(0));
    // A row being edited gets its original values from this read, so later comparisons use what
    // the database now holds.
    if (m_state == State::Edit && m_editRow == row)
        m_original = rowCells(row);
    m_calcCacheRow = -1;
}

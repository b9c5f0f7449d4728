#include "store/tablecursor.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/numberformat.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

struct StringViewHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool usesInts(ColumnKind k)
{
    return k == ColumnKind::AutoIncrement || k == ColumnKind::Integer || k == ColumnKind::Money
        || k == ColumnKind::Lots || k == ColumnKind::Date;
}

QString columnLabel(const ColumnDef &c)
{
    QString label = c.title ? QCoreApplication::translate("Schema", c.title) : QString::fromUtf8(c.name);
    return label.remove(u':').trimmed();
}

const QString emptyString;

} // namespace

// Rows are held column by column in typed arrays: eight bytes a number, four bytes a text (an
// index into the column's pool of distinct values), one byte a flag, one bit for NULL. Owners,
// stock codes and commission kinds repeat, so a million sales stay small.
struct TableCursor::Column
{
    ColumnKind kind;
    std::vector<qint64> ints;
    std::vector<double> reals;
    std::vector<quint8> flags;
    std::vector<quint32> texts;
    std::vector<bool> nulls;

    std::vector<QString> strings{QString()};
    std::unordered_map<std::string, quint32, StringViewHash, std::equal_to<>> lookup{{std::string(), 0u}};
    // The UTF-8 bytes of each string, kept by the lookup's keys (which never move), for writing.
    std::vector<std::string_view> utf8s{std::string_view()};

    explicit Column(ColumnKind k) : kind(k) {}

    quint32 intern(std::string_view utf8)
    {
        const auto it = lookup.find(utf8);
        if (it != lookup.end())
            return it->second;
        const auto index = quint32(strings.size());
        strings.push_back(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        const auto added = lookup.emplace(std::string(utf8), index).first;
        utf8s.push_back(added->first);
        return index;
    }
    // Texts copied from another cursor arrive as the same shared string again and again: its
    // data address finds the index without a conversion to UTF-8. The column keeps a copy of
    // each such string, so no address in the map can come back for another text.
    std::unordered_map<const QChar *, quint32> byData;
    std::vector<QString> pinned;

    quint32 intern(const QString &s)
    {
        if (s.isEmpty())
            return 0;
        if (const auto it = byData.find(s.constData()); it != byData.end())
            return it->second;
        const QByteArray utf8 = s.toUtf8();
        const quint32 index = intern(std::string_view(utf8.constData(), size_t(utf8.size())));
        byData.emplace(s.constData(), index);
        pinned.push_back(s);
        return index;
    }

    void reserve(size_t n)
    {
        nulls.reserve(n);
        if (usesInts(kind)) ints.reserve(n);
        else if (kind == ColumnKind::Rate) reals.reserve(n);
        else if (kind == ColumnKind::Flag) flags.reserve(n);
        else texts.reserve(n);
    }

    Cell get(int row) const
    {
        Cell c;
        c.null = nulls[size_t(row)];
        if (usesInts(kind)) c.i = ints[size_t(row)];
        else if (kind == ColumnKind::Rate) c.d = reals[size_t(row)];
        else if (kind == ColumnKind::Flag) c.i = flags[size_t(row)];
        else c.s = strings[texts[size_t(row)]];
        return c;
    }

    void set(int row, const Cell &c)
    {
        nulls[size_t(row)] = c.null;
        if (usesInts(kind)) ints[size_t(row)] = c.null ? 0 : c.i;
        else if (kind == ColumnKind::Rate) reals[size_t(row)] = c.null ? 0 : c.d;
        else if (kind == ColumnKind::Flag) flags[size_t(row)] = quint8(!c.null && c.i != 0);
        else texts[size_t(row)] = c.null ? 0 : intern(c.s);
    }

    void insert(int row, const Cell &c)
    {
        if (size_t(row) == nulls.size()) {
            append(c);
            return;
        }
        nulls.insert(nulls.begin() + row, c.null);
        if (usesInts(kind)) ints.insert(ints.begin() + row, c.null ? 0 : c.i);
        else if (kind == ColumnKind::Rate) reals.insert(reals.begin() + row, c.null ? 0 : c.d);
        else if (kind == ColumnKind::Flag) flags.insert(flags.begin() + row, quint8(!c.null && c.i != 0));
        else texts.insert(texts.begin() + row, c.null ? 0 : intern(c.s));
    }

    void append(const Cell &c)
    {
        nulls.push_back(c.null);
        if (usesInts(kind)) ints.push_back(c.null ? 0 : c.i);
        else if (kind == ColumnKind::Rate) reals.push_back(c.null ? 0 : c.d);
        else if (kind == ColumnKind::Flag) flags.push_back(quint8(!c.null && c.i != 0));
        else texts.push_back(c.null ? 0 : intern(c.s));
    }

    void erase(int row, int count = 1)
    {
        nulls.erase(nulls.begin() + row, nulls.begin() + row + count);
        if (usesInts(kind)) ints.erase(ints.begin() + row, ints.begin() + row + count);
        else if (kind == ColumnKind::Rate) reals.erase(reals.begin() + row, reals.begin() + row + count);
        else if (kind == ColumnKind::Flag) flags.erase(flags.begin() + row, flags.begin() + row + count);
        else texts.erase(texts.begin() + row, texts.begin() + row + count);
    }
};

struct TableCursor::JournalEntry
{
    enum Type { Inserted, Updated, Deleted, Cleared } type;
    int row = -1;
    std::vector<Cell> cells;
    std::vector<std::unique_ptr<Column>> columns;
    int rowCount = 0; // Inserted: rows from row on; Cleared: rows the table had
};

struct TableCursor::Snapshot
{
    std::vector<JournalEntry> entries;
    State state;
    bool modified;
    std::vector<Cell> buffer;
    std::vector<Cell> original;
    int editRow;
    int pos;
    bool eof, bof;
    QString filterText;
    bool filtered;
};

// ---------------------------------------------------------------------------------------------

TableCursor::TableCursor(Database &db, const TableDef &table, QString name, QObject *parent)
    : QObject(parent), m_db(db), m_table(table), m_name(std::move(name))
{
    setObjectName(m_name);
    for (const ColumnDef &c : table.columns)
        m_columns.push_back(std::make_unique<Column>(c.kind));
}

TableCursor::~TableCursor() = default;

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
    quint64 mask = 0;
    for (int c : changed)
        mask |= quint64(1) << c;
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
        m_delete = &statement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table.name), where(0, all)));
    }
    m_delete->reset();
    return *m_delete;
}

void TableCursor::open()
{
    if (m_open)
        return;
    QStringList names;
    for (const ColumnDef &c : m_table.columns)
        names << QLatin1Char('"') + QLatin1StringView(c.name) + QLatin1Char('"');
    const QString tableName = QLatin1Char('"') + QLatin1StringView(m_table.name) + QLatin1Char('"');

    // Knowing the row count first lets every column array be allocated once, at its final size.
    {
        auto count = m_db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(tableName));
        if (count->next())
            for (auto &col : m_columns)
                col->reserve(size_t(count->intValue(0)));
    }
    const QString key = QLatin1Char('"') + QLatin1StringView(m_table.column(m_table.keyColumn).name) + QLatin1Char('"');
    auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(names.join(u','), tableName, key));
    try {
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
    setCurrent(recordCount() > 0 ? 0 : -1, false);
    m_bof = true;
    notifyReset();
}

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
        col.texts.push_back(ok && !null ? col.intern(v) : 0);
        break;
    }
    }
    col.nulls.push_back(null);
    if (!ok)
        throw DataError(unreadableValue(st, c));
    Q_UNUSED(row);
}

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

// ---------------------------------------------------------------------------------------------
// Stored rows

qint64 TableCursor::storedInt(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    return c.kind == ColumnKind::Flag ? c.flags[size_t(row)] : c.ints[size_t(row)];
}

double TableCursor::storedReal(int row, int column) const
{
    return m_columns[size_t(column)]->reals[size_t(row)];
}

bool TableCursor::storedFlag(int row, int column) const
{
    return m_columns[size_t(column)]->flags[size_t(row)] != 0;
}

const QString &TableCursor::storedText(int row, int column) const
{
    const Column &c = *m_columns[size_t(column)];
    return c.strings[c.texts[size_t(row)]];
}

bool TableCursor::storedNull(int row, int column) const
{
    return m_columns[size_t(column)]->nulls[size_t(row)];
}

Cell TableCursor::storedCell(int row, int column) const
{
    return m_columns[size_t(column)]->get(row);
}

std::vector<Cell> TableCursor::rowCells(int row) const
{
    std::vector<Cell> cells;
    cells.reserve(m_columns.size());
    for (const auto &c : m_columns)
        cells.push_back(c->get(row));
    return cells;
}

void TableCursor::insertStored(int pos, const std::vector<Cell> &cells)
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->insert(pos, cells[c]);
    ++m_rowCount;
    m_calcCacheRow = -1;
    if (m_journal) {
        // Rows appended one after another make one entry: a run of a million appends would
        // otherwise keep a million entries.
        auto &entries = m_journal->entries;
        if (!entries.empty() && entries.back().type == JournalEntry::Inserted && entries.back().row + entries.back().rowCount == pos)
            ++entries.back().rowCount;
        else
            entries.push_back({JournalEntry::Inserted, pos, {}, {}, 1});
    }
}

void TableCursor::eraseStored(int pos)
{
    if (m_journal)
        m_journal->entries.push_back({JournalEntry::Deleted, pos, rowCells(pos), {}, 0});
    for (auto &c : m_columns)
        c->erase(pos);
    --m_rowCount;
    m_calcCacheRow = -1;
}

void TableCursor::setStored(int row, const std::vector<Cell> &cells)
{
    if (m_journal)
        m_journal->entries.push_back({JournalEntry::Updated, row, rowCells(row), {}, 0});
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c]->set(row, cells[c]);
    m_calcCacheRow = -1;
}

int TableCursor::orderedPosition(const std::vector<Cell> &cells, int ignoreRow) const
{
    if (!m_table.orderBy)
        return m_rowCount - (ignoreRow >= 0 ? 1 : 0);
    const int oc = m_table.indexOf(QLatin1StringView(m_table.orderBy));
    const QString &value = cells[size_t(oc)].s;
    // After every row that sorts before or equal to it: a new code goes after its equals.
    int lo = 0, hi = m_rowCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(storedText(mid, oc), value, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (ignoreRow >= 0 && ignoreRow < lo)
        --lo;
    return lo;
}

// ---------------------------------------------------------------------------------------------
// Filter and position

bool TableCursor::rowMatches(int storeRow) const
{
    return !m_filtered || m_filter.matches(*this, storeRow);
}

void TableCursor::rebuildVisible()
{
    m_visible.clear();
    if (!m_filtered || m_filter.isEmpty())
        return;
    for (int r = 0; r < m_rowCount; ++r)
        if (m_filter.matches(*this, r))
            m_visible.push_back(r);
}

int TableCursor::recordCount() const
{
    return m_filtered && !m_filter.isEmpty() ? int(m_visible.size()) : m_rowCount;
}

int TableCursor::storeRow(int pos) const
{
    if (pos < 0)
        return -1;
    return m_filtered && !m_filter.isEmpty() ? m_visible[size_t(pos)] : pos;
}

int TableCursor::visiblePosOf(int row) const
{
    if (!(m_filtered && !m_filter.isEmpty()))
        return row < m_rowCount ? row : -1;
    const auto it = std::lower_bound(m_visible.begin(), m_visible.end(), row);
    return it != m_visible.end() && *it == row ? int(it - m_visible.begin()) : -1;
}

int TableCursor::currentStoreRow() const
{
    return m_pos >= 0 && m_pos < recordCount() ? storeRow(m_pos) : -1;
}

int TableCursor::recNo() const
{
    if (m_state == State::Insert)
        return 0;
    return m_pos >= 0 && m_pos < recordCount() ? m_pos + 1 : 0;
}

int TableCursor::currentDisplayRow() const
{
    if (m_state == State::Insert)
        return recordCount();
    return m_pos >= 0 && m_pos < recordCount() ? m_pos : -1;
}

void TableCursor::setCurrent(int pos, bool notify)
{
    const int count = recordCount();
    if (count == 0)
        pos = -1;
    else
        pos = std::clamp(pos, 0, count - 1);
    m_pos = pos;
    m_eof = m_bof = false;
    if (count == 0)
        m_eof = m_bof = true;
    if (notify) {
        if (m_disabled)
            m_changedWhileDisabled = true;
        else
            emit currentChanged();
    }
}

void TableCursor::setFilter(const QString &text)
{
    FilterExpression parsed = FilterExpression::parse(text, m_table);
    checkBrowseMode();
    const int row = currentStoreRow();
    m_filterText = text;
    m_filter = std::move(parsed);
    rebuildVisible();
    const int pos = row >= 0 ? visiblePosOf(row) : -1;
    setCurrent(pos >= 0 ? pos : 0, false);
    notifyReset();
}

void TableCursor::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    checkBrowseMode();
    const int row = currentStoreRow();
    m_filtered = on;
    rebuildVisible();
    const int pos = row >= 0 ? visiblePosOf(row) : -1;
    setCurrent(pos >= 0 ? pos : 0, false);
    notifyReset();
}

void TableCursor::notifyReset()
{
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    emit layoutReset();
    emit currentChanged();
}

void TableCursor::checkBrowseMode()
{
    if (m_state == State::Browse)
        return;
    emit beforePost();
    if (m_modified)
        post();
    else
        cancel();
}

void TableCursor::first()
{
    checkBrowseMode();
    setCurrent(0);
    m_bof = true;
}

void TableCursor::last()
{
    checkBrowseMode();
    setCurrent(recordCount() - 1);
    m_eof = true;
}

void TableCursor::next()
{
    checkBrowseMode();
    if (m_pos + 1 >= recordCount()) {
        m_eof = true;
        return;
    }
    setCurrent(m_pos + 1);
}

void TableCursor::prior()
{
    checkBrowseMode();
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    setCurrent(m_pos - 1);
}

void TableCursor::moveTo(int recNo)
{
    checkBrowseMode();
    setCurrent(recNo - 1);
}

bool TableCursor::locate(int column, const Cell &value)
{
    checkBrowseMode();
    const Column &col = *m_columns[size_t(column)];
    quint32 textIndex = 0;
    if (col.kind == ColumnKind::Text) {
        const auto it = std::find(col.strings.begin(), col.strings.end(), value.s);
        if (it == col.strings.end())
            return false;
        textIndex = quint32(it - col.strings.begin());
    }
    const int count = recordCount();
    for (int pos = 0; pos < count; ++pos) {
        const int row = storeRow(pos);
        bool hit;
        if (col.kind == ColumnKind::Text)
            hit = col.texts[size_t(row)] == textIndex;
        else
            hit = col.get(row) == value;
        if (hit) {
            setCurrent(pos);
            return true;
        }
    }
    return false;
}

bool TableCursor::locate(QAnyStringView column, const QString &text)
{
    const int c = fieldIndex(column);
    if (c < 0 || c >= storedFieldCount())
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tablosunda \"%2\" alanı yok.").arg(QLatin1StringView(m_table.name), column.toString()));
    Cell v;
    v.null = false;
    v.s = text;
    if (m_table.column(c).kind != ColumnKind::Text)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanı metin değil.").arg(column.toString()));
    return locate(c, v);
}

// ---------------------------------------------------------------------------------------------
// Editing

void TableCursor::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    if (!m_disabled)
        emit stateChanged();
}

void TableCursor::append()
{
    checkBrowseMode();
    const int displayRow = recordCount();
    if (!m_disabled)
        emit rowsAboutToBeInserted(displayRow);
    m_buffer.assign(size_t(fieldCount()), Cell());
    m_original.clear();
    m_editRow = -1;
    m_modified = false;
    m_state = State::Insert;
    recalculateBuffer();
    if (!m_disabled) {
        emit rowsInserted(displayRow);
        emit stateChanged();
        emit currentChanged();
    } else {
        m_changedWhileDisabled = true;
    }
}

void TableCursor::edit()
{
    if (m_state != State::Browse)
        return;
    const int row = currentStoreRow();
    if (row < 0) {
        // Editing an empty table starts its first row.
        append();
        return;
    }
    // A row still waiting for its batch has no key to name it by.
    writePendingRows();
    m_original = rowCells(row);
    m_buffer = m_original;
    m_buffer.resize(size_t(fieldCount()));
    m_editRow = row;
    m_modified = false;
    recalculateBuffer();
    setState(State::Edit);
}

void TableCursor::cancel()
{
    if (m_state == State::Browse)
        return;
    const bool inserting = m_state == State::Insert;
    const int displayRow = recordCount();
    if (inserting && !m_disabled)
        emit rowsAboutToBeRemoved(displayRow);
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    if (inserting)
        emit rowsRemoved(displayRow);
    emit stateChanged();
    emit currentChanged();
}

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

void TableCursor::post()
{
    if (m_state == State::Browse)
        return;
    emit beforePost();
    if (m_state == State::Browse) // a bound control's flush may have stored the row already
        return;
    const int stored = storedFieldCount();
    const bool bulk = m_state == State::Insert && m_bulk && !m_table.orderBy && !(m_filtered && !m_filter.isEmpty());
    std::vector<Cell> cells;
    if (bulk) {
        // Nothing can fail before the row is kept: the buffer's cells move, texts and all.
        cells.assign(std::make_move_iterator(m_buffer.begin()), std::make_move_iterator(m_buffer.begin() + stored));
    } else {
        // A failed write leaves the buffer as the user typed it.
        cells.assign(m_buffer.begin(), m_buffer.begin() + stored);
    }

    if (bulk) {
        // The key comes with the batch's write; the row is kept now, at the end.
        insertStored(m_rowCount, cells);
        m_pending.push_back(m_rowCount - 1);
        m_state = State::Browse;
        m_modified = false;
        m_buffer.clear();
        setCurrent(m_rowCount - 1, false);
        if (m_disabled) {
            m_changedWhileDisabled = true;
        } else {
            emit stateChanged();
            emit currentChanged();
        }
        if (int(m_pending.size()) >= (m_db.engine() == Engine::Postgres ? StreamBatchRows : BulkBatchRows))
            writePendingRows();
        return;
    }

    if (m_state == State::Insert) {
        Statement &st = insertStatement();
        int param = 0;
        for (int c = 0; c < stored; ++c)
            if (c != m_table.keyColumn)
                bindCell(st, param++, c, cells[size_t(c)]);
        cells[size_t(m_table.keyColumn)].null = false;
        if (m_db.hasLastInsertKey()) {
            if (st.execute() != 1)
                throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
            cells[size_t(m_table.keyColumn)].i = m_db.lastInsertKey();
        } else {
            if (!st.next())
                throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
            cells[size_t(m_table.keyColumn)].i = st.intValue(0);
        }
        st.reset();

        const int newDisplay = recordCount();
        const int pos = orderedPosition(cells, -1);
        if (m_filtered && !m_filter.isEmpty())
            for (int &v : m_visible)
                if (v >= pos)
                    ++v;
        insertStored(pos, cells);
        int vis = -1;
        if (m_filtered && !m_filter.isEmpty()) {
            if (m_filter.matches(*this, pos)) {
                const auto it = std::lower_bound(m_visible.begin(), m_visible.end(), pos);
                vis = int(it - m_visible.begin());
                m_visible.insert(it, pos);
            }
        } else {
            vis = pos;
        }
        m_state = State::Browse;
        m_modified = false;
        m_buffer.clear();
        if (vis >= 0)
            m_pos = vis;
        setCurrent(m_pos, false);
        if (m_disabled) {
            m_changedWhileDisabled = true;
        } else if (vis == newDisplay) {
            emit stateChanged();
            emit currentChanged();
        } else {
            emit stateChanged();
            notifyReset();
        }
        return;
    }

    // Editing: write only what changed, and only if the row still holds what was read.
    std::vector<int> changed;
    for (int c = 0; c < stored; ++c)
        if (c != m_table.keyColumn && !(cells[size_t(c)] == m_original[size_t(c)]))
            changed.push_back(c);
    if (!changed.empty()) {
        Statement &st = updateStatement(changed);
        int p = 0;
        for (int c : changed)
            bindCell(st, p++, c, cells[size_t(c)]);
        bindCell(st, p++, m_table.keyColumn, m_original[size_t(m_table.keyColumn)]);
        for (int c = 0; c < stored; ++c)
            if (c != m_table.keyColumn)
                bindCell(st, p++, c, m_original[size_t(c)]);
        if (st.execute() == 0) {
            reloadRow(m_original[size_t(m_table.keyColumn)].i);
            throw ConflictError(QCoreApplication::translate("TableCursor", "Kayıt kaydedilemedi: \"%1\" tablosundaki bu kayıt siz düzenlerken başka bir yerde "
                                               "değiştirilmiş ya da silinmiş. Kayıt yeniden okundu; değişikliği tekrar yapın.")
                                    .arg(QLatin1StringView(m_table.name)));
        }
    }
    const int row = m_editRow;
    bool moved = false;
    if (!changed.empty()) {
        const int oc = m_table.orderBy ? m_table.indexOf(QLatin1StringView(m_table.orderBy)) : -1;
        const bool reorder = oc >= 0 && std::find(changed.begin(), changed.end(), oc) != changed.end();
        if (reorder) {
            eraseStored(row);
            const int pos = orderedPosition(cells, -1);
            insertStored(pos, cells);
            rebuildVisible();
            const int vis = visiblePosOf(pos);
            m_pos = vis >= 0 ? vis : m_pos;
            moved = true;
        } else {
            setStored(row, cells);
            if (m_filtered && !m_filter.isEmpty() && !m_filter.matches(*this, row)) {
                rebuildVisible();
                moved = true;
            }
        }
    }
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    setCurrent(m_pos, false);
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    emit stateChanged();
    if (moved)
        notifyReset();
    else
        emit currentChanged();
}

void TableCursor::beginBulkAppend(int expectedRows)
{
    m_bulk = true;
    if (expectedRows > 0)
        for (auto &c : m_columns)
            c->reserve(size_t(m_rowCount) + size_t(expectedRows));
}

void TableCursor::endBulkAppend()
{
    if (!m_bulk)
        return;
    writePendingRows();
    m_bulk = false;
}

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
            if (st.execute() != rows)
                throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
        }
    } catch (const DataError &) {
        // Whoever posted the rows wants to know which one was refused: the batch is tried again
        // row by row, as long as the transaction is still there to take it.
        if (savepoint)
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT velmor_rows"));
        if (!m_db.inTransaction())
            throw;
        Statement &one = bulkInsertStatement(1);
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
    Column &keyColumn = *m_columns[size_t(m_table.keyColumn)];
    for (int r = 0; r < rows; ++r) {
        const auto row = size_t(m_pending[size_t(r)]);
        keyColumn.ints[row] = keys[size_t(r)];
        keyColumn.nulls[row] = false;
    }
    m_pending.clear();
    m_calcCacheRow = -1;
}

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
    for (int c = 0; c < m_table.columnCount(); ++c)
        scratch.readRow(*st, c, 0);
    for (int c = 0; c < m_table.columnCount(); ++c)
        m_columns[size_t(c)]->set(row, scratch.m_columns[size_t(c)]->get(0));
    if (m_state == State::Edit && m_editRow == row)
        m_original = rowCells(row);
    m_calcCacheRow = -1;
}

void TableCursor::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    writePendingRows();
    const int row = currentStoreRow();
    if (row < 0)
        throw DataError(QCoreApplication::translate("TableCursor", "Silinecek kayıt yok: \"%1\" boş.").arg(QLatin1StringView(m_table.name)));
    const std::vector<Cell> cells = rowCells(row);
    Statement &st = deleteStatement();
    int p = 0;
    bindCell(st, p++, m_table.keyColumn, cells[size_t(m_table.keyColumn)]);
    for (int c = 0; c < storedFieldCount(); ++c)
        if (c != m_table.keyColumn)
            bindCell(st, p++, c, cells[size_t(c)]);
    if (st.execute() == 0) {
        reloadRow(cells[size_t(m_table.keyColumn)].i);
        throw ConflictError(QCoreApplication::translate("TableCursor", "Kayıt silinemedi: \"%1\" tablosundaki bu kayıt başka bir yerde değiştirilmiş ya da "
                                           "silinmiş. Kayıt yeniden okundu.")
                                .arg(QLatin1StringView(m_table.name)));
    }
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    const int pos = m_pos;
    if (!m_disabled)
        emit rowsAboutToBeRemoved(pos);
    eraseStored(row);
    if (m_filtered && !m_filter.isEmpty()) {
        m_visible.erase(m_visible.begin() + pos);
        for (int &v : m_visible)
            if (v > row)
                --v;
    }
    setCurrent(pos, false);
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    emit rowsRemoved(pos);
    emit stateChanged();
    emit currentChanged();
}

void TableCursor::removeAll()
{
    if (m_state == State::Insert)
        cancel();
    m_db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1StringView(m_table.name)));
    m_pending.clear();
    std::vector<std::unique_ptr<Column>> fresh;
    for (const ColumnDef &c : m_table.columns)
        fresh.push_back(std::make_unique<Column>(c.kind));
    std::swap(fresh, m_columns);
    if (m_journal)
        m_journal->entries.push_back({JournalEntry::Cleared, -1, {}, std::move(fresh), m_rowCount});
    m_rowCount = 0;
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    m_calcCacheRow = -1;
    rebuildVisible();
    setCurrent(-1, false);
    notifyReset();
}

// ---------------------------------------------------------------------------------------------
// Fields

int TableCursor::fieldIndex(QAnyStringView name) const
{
    const int stored = m_table.indexOf(name);
    if (stored >= 0)
        return stored;
    for (size_t i = 0; i < m_calcNames.size(); ++i)
        if (QAnyStringView::compare(name, QLatin1StringView(m_calcNames[i].c_str()), Qt::CaseInsensitive) == 0)
            return storedFieldCount() + int(i);
    return -1;
}

Field TableCursor::field(QAnyStringView name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" içinde \"%2\" alanı yok.").arg(m_name, name.toString()));
    return Field(this, i);
}

const ColumnDef &TableCursor::fieldDefinition(int index) const
{
    return index < storedFieldCount() ? m_table.column(index) : m_calcDefs[size_t(index - storedFieldCount())];
}

void TableCursor::addCalculatedField(const ColumnDef &definition)
{
    m_calcNames.emplace_back(definition.name);
    m_calcDefs.push_back(definition);
    m_calcDefs.back().name = m_calcNames.back().c_str();
    // Names of earlier definitions may have moved with the vector.
    for (size_t i = 0; i < m_calcDefs.size(); ++i)
        m_calcDefs[i].name = m_calcNames[i].c_str();
    m_calcCacheRow = -1;
}

void TableCursor::setCalculationHandler(std::function<void()> handler)
{
    m_calcHandler = std::move(handler);
    m_calcCacheRow = -1;
    if (m_state != State::Browse)
        recalculateBuffer();
}

const std::vector<Cell> &TableCursor::calculatedFor(int storeRow) const
{
    if (m_calcCacheRow == storeRow)
        return m_calcCache;
    m_calcValues.assign(m_calcDefs.size(), Cell());
    if (m_calcHandler && !m_calcDefs.empty()) {
        const int saved = m_calcRow;
        m_calcRow = storeRow;
        try {
            m_calcHandler();
        } catch (...) {
            m_calcRow = saved;
            throw;
        }
        m_calcRow = saved;
    }
    m_calcCache = m_calcValues;
    m_calcCacheRow = storeRow;
    return m_calcCache;
}

void TableCursor::recalculateBuffer()
{
    if (m_calcDefs.empty() || m_buffer.empty())
        return;
    m_calcCacheRow = -1;
    const std::vector<Cell> before(m_buffer.begin() + storedFieldCount(), m_buffer.end());
    const std::vector<Cell> &values = calculatedFor(-2);
    std::copy(values.begin(), values.end(), m_buffer.begin() + storedFieldCount());
    m_calcCacheRow = -1;
    if (m_disabled)
        return;
    for (size_t i = 0; i < values.size(); ++i)
        if (!(values[i] == before[i]))
            emit fieldChanged(storedFieldCount() + int(i));
}

Cell TableCursor::readField(int index) const
{
    const int stored = storedFieldCount();
    if (m_calcRow != -1) {
        // Inside a calculation handler: the row being calculated.
        if (index >= stored)
            return m_calcValues[size_t(index - stored)];
        return m_calcRow == -2 ? m_buffer[size_t(index)] : m_columns[size_t(index)]->get(m_calcRow);
    }
    if (m_state != State::Browse)
        return m_buffer[size_t(index)];
    const int row = currentStoreRow();
    if (row < 0)
        return Cell();
    if (index >= stored)
        return calculatedFor(row)[size_t(index - stored)];
    return m_columns[size_t(index)]->get(row);
}

Cell TableCursor::cellAt(int visibleRow, int column) const
{
    if (m_state == State::Insert && visibleRow == recordCount())
        return m_buffer[size_t(column)];
    if (m_state == State::Edit && visibleRow == m_pos)
        return m_buffer[size_t(column)];
    const int row = storeRow(visibleRow);
    if (row < 0 || row >= m_rowCount)
        return Cell();
    if (column >= storedFieldCount())
        return calculatedFor(row)[size_t(column - storedFieldCount())];
    return m_columns[size_t(column)]->get(row);
}

void TableCursor::checkWritable(int index) const
{
    if (m_calcRow != -1) {
        if (index < storedFieldCount())
            throw ValueError(QCoreApplication::translate("TableCursor", "Hesaplanan alanların işleyicisi kayıtlı alan yazamaz: %1").arg(m_name));
        return;
    }
    if (index >= storedFieldCount())
        throw ValueError(QCoreApplication::translate("TableCursor", "Hesaplanan alan değiştirilemez: %1").arg(QLatin1StringView(fieldDefinition(index).name)));
    if (m_state == State::Browse)
        throw ValueError(QCoreApplication::translate("TableCursor", "Kayıt düzenleme ya da ekleme durumunda değil: %1").arg(m_name));
    if (m_table.column(index).kind == ColumnKind::AutoIncrement)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanını veritabanı numaralar; değiştirilemez.").arg(QLatin1StringView(m_table.column(index).name)));
}

void TableCursor::validate(int index, const Cell &value) const
{
    const ColumnDef &def = fieldDefinition(index);
    if (value.null)
        return;
    if (def.kind == ColumnKind::Text && value.s.size() > def.size)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" en fazla %2 karakter olabilir; yazılan metin %3 karakter.")
                             .arg(columnLabel(def)).arg(def.size).arg(value.s.size()));
    if (def.kind == ColumnKind::Integer && (value.i > INT32_MAX || value.i < INT32_MIN))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için değer aralık dışında: %2").arg(columnLabel(def)).arg(value.i));
    if (def.kind == ColumnKind::Lots && (value.i > 999999999999999999LL || value.i < -999999999999999999LL))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için lot adedi aralık dışında.").arg(columnLabel(def)));
    if (def.kind == ColumnKind::Rate && !std::isfinite(value.d))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" için oran geçerli bir sayı değil.").arg(columnLabel(def)));
}

void TableCursor::writeField(int index, Cell value)
{
    checkWritable(index);
    validate(index, value);
    if (m_calcRow != -1) {
        m_calcValues[size_t(index - storedFieldCount())] = std::move(value);
        return;
    }
    if (m_buffer[size_t(index)] == value) {
        m_modified = true;
        return;
    }
    m_buffer[size_t(index)] = std::move(value);
    m_modified = true;
    if (!m_disabled)
        emit fieldChanged(index);
    recalculateBuffer();
}

// ---------------------------------------------------------------------------------------------
// Journal

void TableCursor::beginJournal()
{
    auto s = std::make_unique<Snapshot>();
    s->state = m_state;
    s->modified = m_modified;
    s->buffer = m_buffer;
    s->original = m_original;
    s->editRow = m_editRow;
    s->pos = m_pos;
    s->eof = m_eof;
    s->bof = m_bof;
    s->filterText = m_filterText;
    s->filtered = m_filtered;
    m_journal = std::move(s);
}

void TableCursor::commitJournal()
{
    m_journal.reset();
}

void TableCursor::rollbackJournal()
{
    if (!m_journal)
        return;
    std::unique_ptr<Snapshot> s = std::move(m_journal);
    m_pending.clear();
    m_bulk = false;
    for (auto it = s->entries.rbegin(); it != s->entries.rend(); ++it) {
        switch (it->type) {
        case JournalEntry::Inserted:
            for (auto &c : m_columns)
                c->erase(it->row, it->rowCount);
            m_rowCount -= it->rowCount;
            break;
        case JournalEntry::Deleted:
            for (size_t c = 0; c < m_columns.size(); ++c)
                m_columns[c]->insert(it->row, it->cells[c]);
            ++m_rowCount;
            break;
        case JournalEntry::Updated:
            for (size_t c = 0; c < m_columns.size(); ++c)
                m_columns[c]->set(it->row, it->cells[c]);
            break;
        case JournalEntry::Cleared:
            m_columns = std::move(it->columns);
            m_rowCount = it->rowCount;
            break;
        }
    }
    m_state = s->state;
    m_modified = s->modified;
    m_buffer = std::move(s->buffer);
    m_original = std::move(s->original);
    m_editRow = s->editRow;
    if (s->filterText != m_filterText) {
        m_filterText = s->filterText;
        m_filter = FilterExpression::parse(m_filterText, m_table);
    }
    m_filtered = s->filtered;
    m_calcCacheRow = -1;
    rebuildVisible();
    setCurrent(s->pos, false);
    m_eof = s->eof;
    m_bof = s->bof;
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    emit layoutReset();
    emit stateChanged();
    emit currentChanged();
    for (int i = 0; i < int(m_buffer.size()); ++i)
        emit fieldChanged(i);
}

void TableCursor::disableControls()
{
    ++m_disabled;
}

void TableCursor::enableControls()
{
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        emit layoutReset();
        emit stateChanged();
        emit currentChanged();
    }
}

// ---------------------------------------------------------------------------------------------
// Field

QString Field::name() const { return QLatin1StringView(definition().name); }
ColumnKind Field::kind() const { return definition().kind; }
bool Field::isCalculated() const { return m_index >= m_cursor->storedFieldCount(); }
int Field::size() const { return definition().kind == ColumnKind::Text ? definition().size : 0; }
const ColumnDef &Field::definition() const { return m_cursor->fieldDefinition(m_index); }

bool Field::isNull() const { return m_cursor->readField(m_index).null; }

QString Field::asString() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return QString();
    switch (kind()) {
    case ColumnKind::Text:
        return c.s;
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::Lots:
        return QString::number(c.i);
    case ColumnKind::Flag:
        return c.i ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnKind::Money:
        return formatMoneyPlain(Money::fromCount(c.i), NumberSeparators::fromLocale(QLocale()));
    case ColumnKind::Rate:
        return formatRate(c.d, NumberSeparators::fromLocale(QLocale()));
    case ColumnKind::Date:
        return storedate::secondsOfDay(c.i) ? QLocale().toString(asDateTime(), QLocale::ShortFormat)
                                            : formatDate(storedate::date(c.i), QLocale());
    }
    return QString();
}

qint64 Field::asInteger() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return 0;
    switch (kind()) {
    case ColumnKind::Money: return Money::fromCount(c.i).toInt();
    case ColumnKind::Rate: return qint64(c.d);
    case ColumnKind::Text: {
        bool ok = false;
        const qint64 v = c.s.trimmed().toLongLong(&ok);
        if (!ok)
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" geçerli bir tam sayı değil.").arg(c.s));
        return v;
    }
    default: return c.i;
    }
}

bool Field::asBoolean() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return false;
    return kind() == ColumnKind::Rate ? c.d != 0 : kind() == ColumnKind::Text ? !c.s.isEmpty() : c.i != 0;
}

QDate Field::asDate() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null || kind() != ColumnKind::Date)
        return QDate();
    return storedate::date(c.i);
}

QDateTime Field::asDateTime() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null || kind() != ColumnKind::Date)
        return QDateTime();
    return QDateTime(storedate::date(c.i), QTime(0, 0).addSecs(storedate::secondsOfDay(c.i)));
}

double Field::asFloat() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return 0;
    switch (kind()) {
    case ColumnKind::Rate: return c.d;
    case ColumnKind::Money: return Money::fromCount(c.i).toDouble();
    case ColumnKind::Text: return c.s.toDouble();
    default: return double(c.i);
    }
}

Money Field::asMoney() const
{
    const Cell c = m_cursor->readField(m_index);
    if (c.null)
        return Money();
    switch (kind()) {
    case ColumnKind::Money: return Money::fromCount(c.i);
    case ColumnKind::Rate: return Money::fromDouble(c.d);
    case ColumnKind::Text: return Money::fromDecimalString(c.s);
    case ColumnKind::Date: return Money();
    default: return Money::fromInt(c.i);
    }
}

void Field::setString(const QString &value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Text:
        c.s = value;
        break;
    case ColumnKind::Flag: {
        const QString t = value.trimmed();
        if (t.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0 || t == QLatin1StringView("1"))
            c.i = 1;
        else if (t.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0 || t == QLatin1StringView("0"))
            c.i = 0;
        else
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" evet/hayır değeri değil.").arg(value));
        break;
    }
    default: {
        // Text typed by the user, in the user's regional separators.
        if (value.trimmed().isEmpty()) {
            clear();
            return;
        }
        const QLocale locale;
        const NumberSeparators seps = NumberSeparators::fromLocale(locale);
        switch (kind()) {
        case ColumnKind::Money: c.i = parseMoney(value, seps).count(); break;
        case ColumnKind::Lots: c.i = parseLots(value, seps); break;
        case ColumnKind::Rate: c.d = parseRate(value, seps); break;
        case ColumnKind::Date: c.i = storedate::fromDate(parseDate(value, locale)); break;
        default: {
            bool ok = false;
            c.i = value.trimmed().toLongLong(&ok);
            if (!ok)
                throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" geçerli bir tam sayı değil.").arg(value));
        }
        }
    }
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setInteger(qint64 value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Money: c.i = Money::fromInt(value).count(); break;
    case ColumnKind::Rate: c.d = double(value); break;
    case ColumnKind::Text: c.s = QString::number(value); break;
    case ColumnKind::Flag: c.i = value != 0; break;
    case ColumnKind::Date: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" bir tarih alanı.").arg(name()));
    default: c.i = value; break;
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setBoolean(bool value) const
{
    if (kind() != ColumnKind::Flag)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" evet/hayır alanı değil.").arg(name()));
    Cell c;
    c.null = false;
    c.i = value ? 1 : 0;
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setDate(QDate value) const
{
    setStoredDate(value, 0);
}

void Field::setDateTime(const QDateTime &value) const
{
    setStoredDate(value.date(), value.isValid() ? value.time().msecsSinceStartOfDay() / 1000 : 0);
}

void Field::setStoredDate(QDate date, int secondsOfDay) const
{
    if (kind() != ColumnKind::Date)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" bir tarih alanı değil.").arg(name()));
    if (!date.isValid()) {
        clear();
        return;
    }
    Cell c;
    c.null = false;
    c.i = storedate::fromDate(date, secondsOfDay);
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setFloat(double value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Rate: c.d = value; break;
    case ColumnKind::Money: c.i = Money::fromDouble(value).count(); break;
    case ColumnKind::Lots:
    case ColumnKind::Integer:
        if (value != std::trunc(value) || !std::isfinite(value))
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tam sayı olmalıdır.").arg(name()));
        c.i = qint64(value);
        break;
    default: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanına sayı yazılamaz.").arg(name()));
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::setMoney(Money value) const
{
    Cell c;
    c.null = false;
    switch (kind()) {
    case ColumnKind::Money: c.i = value.count(); break;
    case ColumnKind::Rate: c.d = value.toDouble(); break;
    case ColumnKind::Lots:
    case ColumnKind::Integer:
        if (!value.isWhole())
            throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tam sayı olmalıdır: %2").arg(columnLabel(definition()), value.toDecimalString()));
        c.i = value.toInt();
        break;
    default: throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanına tutar yazılamaz.").arg(name()));
    }
    m_cursor->writeField(m_index, std::move(c));
}

void Field::clear() const
{
    m_cursor->writeField(m_index, Cell());
}

namespace {

void checkCopyable(const ColumnDef &from, const ColumnDef &to)
{
    auto integral = [](ColumnKind k) { return k == ColumnKind::Integer || k == ColumnKind::AutoIncrement; };
    if (from.kind != to.kind && !(integral(from.kind) && integral(to.kind)))
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanı \"%2\" alanına kopyalanamaz.")
                             .arg(QLatin1StringView(from.name), QLatin1StringView(to.name)));
}

} // namespace

void Field::assign(const Field &source) const
{
    checkCopyable(source.definition(), definition());
    m_cursor->writeField(m_index, source.m_cursor->readField(source.m_index));
}

void TableCursor::assignFrom(const TableCursor &source, std::span<const std::pair<int, int>> columns, bool emptyAsZero)
{
    const int stored = storedFieldCount();
    const int sourceRow = source.m_state == State::Browse ? source.currentStoreRow() : -1;
    for (const auto &pair : columns) {
        const int to = pair.first;
        const int from = pair.second;
        checkWritable(to);
        checkCopyable(source.fieldDefinition(from), fieldDefinition(to));
        const bool isDate = fieldDefinition(to).kind == ColumnKind::Date;
        const auto zeroIfEmpty = [emptyAsZero, isDate](Cell &value) {
            if (!emptyAsZero || !value.null)
                return;
            value = Cell();
            value.null = false;
            if (isDate)
                value.i = storedate::fromDate(QDate(1899, 12, 30));
        };
        if (from >= source.storedFieldCount()) {
            Cell value = source.readField(from);
            zeroIfEmpty(value);
            writeField(to, std::move(value));
            continue;
        }
        Cell value = source.m_state != State::Browse ? source.m_buffer[size_t(from)]
                     : sourceRow >= 0                ? source.m_columns[size_t(from)]->get(sourceRow)
                                                     : Cell();
        zeroIfEmpty(value);
        validate(to, value);
        m_buffer[size_t(to)] = std::move(value);
        if (!m_disabled && to < stored)
            emit fieldChanged(to);
    }
    m_modified = true;
    recalculateBuffer();
}


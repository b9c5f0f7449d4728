// The table cursor itself: making it, its current row and filter, moving over the rows, and
// bound controls following it. Its other parts: tablecolumn (storage), tablestatements,
// tableediting, calculatedfields, field and tablejournal.
#include "store/tablecursor.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/tablecolumn.h"
#include "store/tablejournal.h"

#include <QCoreApplication>
#include <algorithm>

// Makes one empty storage column for each stored column of the table, in the definition's order,
// so column index c means the same column in both. Calculated fields get no storage here, and
// there are no rows until the cursor is opened.
TableCursor::TableCursor(Database &db, const TableDef &table, QString name, QObject *parent)
    : QObject(parent), m_db(db), m_table(table), m_name(std::move(name))
{
    setObjectName(m_name);
    for (const ColumnDef &c : table.columns)
        m_columns.push_back(std::make_unique<Column>(c.kind));
}

TableCursor::~TableCursor() = default;

void TableCursor::addControlWriter(const QObject *owner, std::function<void()> writer)
{
    m_controlWriters.push_back({owner, std::move(writer)});
    // Removes every writer this owner added, not only this one. The connection has the cursor as
    // its context, so it goes away when the cursor is destroyed.
    connect(owner, &QObject::destroyed, this, [this, owner] {
        std::erase_if(m_controlWriters, [owner](const ControlWriter &w) { return w.owner == owner; });
    });
}

void TableCursor::flushControls()
{
    // By index: a writer may add another (a control made while the cursor posts).
    for (size_t i = 0; i < m_controlWriters.size(); ++i)
        m_controlWriters[i].write();
}

// ---------------------------------------------------------------------------------------------
// Filter and position

bool TableCursor::rowMatches(int storeRow) const
{
    // Without filtering, every store row matches.
    return !m_filtered || m_filter.matches(*this, storeRow);
}

void TableCursor::rebuildVisible()
{
    m_visible.clear();
    // m_visible stays empty unless a non-empty filter is active. Every mapping method tests the
    // same condition and otherwise treats a position as the store row itself.
    if (!m_filtered || m_filter.isEmpty())
        return;
    // Store rows are pushed in ascending order, which the binary search in visiblePosOf relies on.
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
    // The upper bound is not checked: pos must be below recordCount().
    return m_filtered && !m_filter.isEmpty() ? m_visible[size_t(pos)] : pos;
}

int TableCursor::visiblePosOf(int row) const
{
    if (!(m_filtered && !m_filter.isEmpty()))
        return row < m_rowCount ? row : -1;
    // Binary search over the ascending list. With m_visible {2,5,9}, row 5 gives position 1, while
    // row 6 finds 9 and gives -1.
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
    // The new row is shown after the last visible one. With 4 visible rows it is display row 4.
    if (m_state == State::Insert)
        return recordCount();
    return m_pos >= 0 && m_pos < recordCount() ? m_pos : -1;
}

void TableCursor::setCurrent(int pos, bool notify)
{
    // Clamps into range. With 3 rows, 7 becomes 2 and -1 becomes 0. With no rows the position is
    // -1 and both eof and bof are true. Callers such as first() and last() set their flag after
    // this call because it clears both.
    const int count = recordCount();
    if (count == 0)
        pos = -1;
    else
        pos = std::clamp(pos, 0, count - 1);
    m_pos = pos;
    m_eof = m_bof = false;
    if (count == 0)
        m_eof = m_bof = true;
    // Callers that send their own signals pass false.
    if (notify) {
        if (m_disabled)
            m_changedWhileDisabled = true;
        else
            emit currentChanged();
    }
}

void TableCursor::setFilter(const QString &text)
{
    // Parsing comes before any change, so a text that throws while parsing leaves the edit, filter
    // and position as they were.
    FilterExpression parsed = FilterExpression::parse(text, m_table);
    checkBrowseMode();
    // The current row is kept if it passes the new filter; otherwise the first visible row becomes
    // current.
    const int row = currentStoreRow();
    m_filterText = text;
    m_filter = std::move(parsed);
    rebuildVisible();
    const int pos = row >= 0 ? visiblePosOf(row) : -1;
    setCurrent(pos >= 0 ? pos : 0, false);
    // Sends layoutReset and currentChanged, so setCurrent above stays silent.
    notifyReset();
}

void TableCursor::setFilter(const ::Column &flag, bool value)
{
    const int index = fieldIndex(flag);
    if (index < 0 || fieldDefinition(index).kind != ColumnKind::Flag)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" bir evet/hayır sütunu değil.").arg(QLatin1StringView(flag.name)));
    // Goes through the text form, for example "flagname=true", so both overloads share one parser.
    setFilter(QStringLiteral("%1=%2").arg(QLatin1StringView(flag.name), value ? QStringLiteral("true") : QStringLiteral("false")));
}

void TableCursor::setFiltered(bool on)
{
    // No change means no post, no cancel and no signals.
    if (on == m_filtered)
        return;
    checkBrowseMode();
    const int row = currentStoreRow();
    // m_filterText and m_filter are kept while filtering is off, so turning it on again applies
    // the same expression.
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
    // Control writers run first so that what they hold reaches the buffer before m_modified
    // chooses between post() and cancel(). A throwing writer or post stops the move.
    flushControls();
    if (m_modified)
        post();
    else
        cancel();
}

// On an empty table setCurrent(0) gives position -1.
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
    // At the last row the position stays, eof is set and no signal is sent.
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
    // Clamped by setCurrent: moveTo(0) goes to the first row, and moveTo(100) with 10 rows goes to
    // the 10th.
    setCurrent(recNo - 1);
}

bool TableCursor::locate(int column, const Cell &value)
{
    checkBrowseMode();
    const Column &col = *m_columns[size_t(column)];
    quint32 textIndex = 0;
    // Text cells hold indices into the column's strings. One lookup turns each row test into an
    // integer compare, and a value not among the strings cannot be in any row.
    if (col.kind == ColumnKind::Text) {
        const auto it = std::find(col.strings.begin(), col.strings.end(), value.s);
        if (it == col.strings.end())
            return false;
        textIndex = quint32(it - col.strings.begin());
    }
    const int count = recordCount();
    // Walks visible positions in order, so the first match under the filter wins. With no match
    // the position stays.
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
    // Only stored columns can be located; calculated ones are refused.
    if (c < 0 || c >= storedFieldCount())
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" tablosunda \"%2\" alanı yok.").arg(QLatin1StringView(m_table.name), column.toString()));
    Cell v;
    v.null = false;
    v.s = text;
    if (m_table.column(c).kind != ColumnKind::Text)
        throw ValueError(QCoreApplication::translate("TableCursor", "\"%1\" alanı metin değil.").arg(column.toString()));
    return locate(c, v);
}

void TableCursor::disableControls()
{
    // Calls nest; controls follow again only when every disable has been matched.
    ++m_disabled;
}

void TableCursor::enableControls()
{
    // An enable without a disable is ignored. After two disables, one enable still sends nothing.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    // One reset, state and current signal stand in for every signal held back meanwhile.
    if (m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        emit layoutReset();
        emit stateChanged();
        emit currentChanged();
    }
}

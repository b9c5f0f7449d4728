// Rows as the cursor stores them: reading a stored cell, and inserting, erasing and replacing
// whole rows (recorded in the journal while a transaction scope is open).
#include "store/tablecolumn.h"
#include "store/tablejournal.h"

#include <QString>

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

// Calculated fields: declared after the stored ones, set by a handler for the row being read or
// edited, never stored.
#include "store/tablecolumn.h"

void TableCursor::addCalculatedField(const ColumnDef &definition)
{
    // m_calcNames keeps each name's storage, so the copied definition's name can point at text the
    // cursor owns rather than at the caller's.
    m_calcNames.emplace_back(definition.name);
    m_calcDefs.push_back(definition);
    m_calcDefs.back().name = m_calcNames.back().c_str();
    // Names of earlier definitions may have moved with the vector.
    for (size_t i = 0; i < m_calcDefs.size(); ++i)
        m_calcDefs[i].name = m_calcNames[i].c_str();
    // The number of calculated values has changed, so any cached row is stale.
    m_calcCacheRow = -1;
}

void TableCursor::setCalculationHandler(std::function<void()> handler)
{
    m_calcHandler = std::move(handler);
    m_calcCacheRow = -1;
    // Outside Browse the buffer carries calculated values that a new handler must replace at once.
    // In Browse they are only computed when a row is read.
    if (m_state != State::Browse)
        recalculateBuffer();
}

const std::vector<Cell> &TableCursor::calculatedFor(int storeRow) const
{
    // The cache holds one row, keyed by store row; −1 means nothing is cached.
    if (m_calcCacheRow == storeRow)
        return m_calcCache;
    m_calcValues.assign(m_calcDefs.size(), Cell());
    if (m_calcHandler && !m_calcDefs.empty()) {
        // The handler learns its row from m_calcRow. Restoring the saved value on return and on
        // exception keeps an outer calculation's row intact.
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
    // −2 stands for the edit buffer, distinct from −1 (no cache) and from store rows, which start
    // at 0.
    const std::vector<Cell> &values = calculatedFor(-2);
    std::copy(values.begin(), values.end(), m_buffer.begin() + storedFieldCount());
    // Resetting again stops the buffer's values from being served to a later lookup.
    m_calcCacheRow = -1;
    // A disabled cursor still gets its buffer updated but emits no fieldChanged.
    if (m_disabled)
        return;
    for (size_t i = 0; i < values.size(); ++i)
        if (!(values[i] == before[i]))
            emit fieldChanged(storedFieldCount() + int(i));
}

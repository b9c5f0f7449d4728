// Editing a table cursor's rows: the insert and edit states, posting a row (at once or into a
// bulk append's batch), deleting one row or all of them.
#include "store/database.h"
#include "store/errors.h"
#include "store/tablecolumn.h"
#include "store/tablejournal.h"

#include <QCoreApplication>
#include <algorithm>

void TableCursor::setState(State s)
{
    // Sends only on a real change and never while controls are disabled.
    if (m_state == s)
        return;
    m_state = s;
    if (!m_disabled)
        emit stateChanged();
}

void TableCursor::append()
{
    checkBrowseMode();
    // The new row is shown after the last visible row, the same place currentDisplayRow and
    // displayRowCount give it.
    const int displayRow = recordCount();
    if (!m_disabled)
        emit rowsAboutToBeInserted(displayRow);
    // Holds stored and calculated fields, all null.
    m_buffer.assign(size_t(fieldCount()), Cell());
    // With no original row there is nothing to compare, so insertRow binds every stored column
    // except the key.
    m_original.clear();
    m_editRow = -1;
    m_modified = false;
    // Set directly rather than through setState so that stateChanged follows rowsInserted.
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
    // Has no effect while inserting or already editing; the buffer stays as it is.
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
    // The row as read. updateRow compares the buffer against it to find changed columns and binds
    // it as the values it expects to find.
    m_original = rowCells(row);
    m_buffer = m_original;
    // Adds null cells for the calculated fields, which recalculateBuffer then fills.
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
    // While inserting, this is the display row the new row occupies.
    const int displayRow = recordCount();
    if (inserting && !m_disabled)
        emit rowsAboutToBeRemoved(displayRow);
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    // While disabled, nothing is sent now; enableControls sends one reset later.
    if (m_disabled) {
        m_changedWhileDisabled = true;
        return;
    }
    if (inserting)
        emit rowsRemoved(displayRow);
    emit stateChanged();
    emit currentChanged();
}

void TableCursor::post()
{
    if (m_state == State::Browse)
        return;
    // A writer that throws stops the post before anything is stored.
    flushControls();
    if (m_state == State::Browse) // a bound control's flush may have stored the row already
        return;
    const int stored = storedFieldCount();
    // Only an appended row in a cursor with no order column and no active filter belongs at the
    // end and is visible, so only that case can wait for a batch.
    if (m_state == State::Insert && m_bulk && !m_table.orderBy && !(m_filtered && !m_filter.isEmpty())) {
        // Nothing can fail before the row is kept: the buffer's cells move, texts and all.
        keepBulkRow(std::vector<Cell>(std::make_move_iterator(m_buffer.begin()), std::make_move_iterator(m_buffer.begin() + stored)));
        return;
    }
    // A failed write leaves the buffer as the user typed it.
    std::vector<Cell> cells(m_buffer.begin(), m_buffer.begin() + stored);
    if (m_state == State::Insert)
        insertRow(std::move(cells));
    else
        updateRow(cells);
}

// A new row of a bulk append: kept now, at the end; its key comes with its batch's write.
void TableCursor::keepBulkRow(std::vector<Cell> cells)
{
    // Kept at the end of the store; the store index recorded is that last row. Its key cell stays
    // as the buffer had it until its batch is written.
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
    // PostgreSQL writes after 10000 pending rows and other engines after 500, so the 500th posted
    // row triggers a write there.
    if (int(m_pending.size()) >= (m_db.engine() == Engine::Postgres ? StreamBatchRows : BulkBatchRows))
        writePendingRows();
}

// A new row written at once; the database hands out its key.
void TableCursor::insertRow(std::vector<Cell> cells)
{
    const int stored = storedFieldCount();
    Statement &st = insertStatement();
    int param = 0;
    // The key column is left out; the database hands it out.
    for (int c = 0; c < stored; ++c)
        if (c != m_table.keyColumn)
            bindCell(st, param++, c, cells[size_t(c)]);
    cells[size_t(m_table.keyColumn)].null = false;
    // Depending on the engine, the key is either asked for after executing or read from the first
    // column of the row the statement returns.
    if (m_db.hasLastInsertKey()) {
        if (st.execute() != 1)
            throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
        cells[size_t(m_table.keyColumn)].i = m_db.lastInsertKey();
    } else {
        if (!st.next())
            throw DataError(QCoreApplication::translate("TableCursor", "Kayıt eklenemedi: %1").arg(QLatin1StringView(m_table.name)));
        cells[size_t(m_table.keyColumn)].i = st.intValue(0);
    }
    // Resets the kept statement so it can run again.
    st.reset();

    // The display row the new row had while it was being inserted.
    const int newDisplay = recordCount();
    const int pos = orderedPosition(cells, -1);
    // Before inserting, visible entries at or after the new store index shift up so they still
    // name the same rows. With {2,5} and pos 4 this gives {2,6}.
    if (m_filtered && !m_filter.isEmpty())
        for (int &v : m_visible)
            if (v >= pos)
                ++v;
    insertStored(pos, cells);
    int vis = -1;
    if (m_filtered && !m_filter.isEmpty()) {
        // The new row joins the visible list only if it passes the filter, at its ascending place.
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
    // A new row outside the filter leaves every visible position unchanged, so m_pos still names
    // the row that was current before.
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
}

// The row being edited: only what changed is written, and only if the row still holds what was
// read.
void TableCursor::updateRow(const std::vector<Cell> &cells)
{
    const int stored = storedFieldCount();
    std::vector<int> changed;
    for (int c = 0; c < stored; ++c)
        if (c != m_table.keyColumn && !(cells[size_t(c)] == m_original[size_t(c)]))
            changed.push_back(c);
    // With nothing changed, no statement runs and the cursor just returns to browsing.
    if (!changed.empty()) {
        Statement &st = updateStatement(changed);
        int p = 0;
        for (int c : changed)
            bindCell(st, p++, c, cells[size_t(c)]);
        // The whole row as read follows the new values, so the update affects a row only if it
        // still holds them.
        bindRowAsRead(st, p, m_original);
        // Zero rows affected means the row was changed or deleted elsewhere. The row is reloaded
        // and the error thrown before the state resets, so the cursor stays in Edit with the
        // buffer as typed.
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
        // Changing the order column moves the row. Store indices shift, so the visible list is
        // rebuilt; if the row leaves the filter, m_pos keeps its old value.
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
            // In place, the visible list changes only when the edited row no longer passes the
            // filter.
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
    // Clamps m_pos. If the last of 5 visible rows leaves the filter, m_pos 4 becomes 3.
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
    // Room is made in every column so appends within the batch avoid reallocating.
    if (expectedRows > 0)
        for (auto &c : m_columns)
            c->reserve(size_t(m_rowCount) + size_t(expectedRows));
}

void TableCursor::endBulkAppend()
{
    if (!m_bulk)
        return;
    // If this write throws, m_bulk stays set.
    writePendingRows();
    m_bulk = false;
}

void TableCursor::bindRowAsRead(Statement &st, int &p, const std::vector<Cell> &row) const
{
    // Key first, then every other stored column in order. p ends past the last parameter bound.
    bindCell(st, p++, m_table.keyColumn, row[size_t(m_table.keyColumn)]);
    for (int c = 0; c < storedFieldCount(); ++c)
        if (c != m_table.keyColumn)
            bindCell(st, p++, c, row[size_t(c)]);
}

void TableCursor::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // Pending rows are written first, so the row to delete has its key.
    writePendingRows();
    const int row = currentStoreRow();
    if (row < 0)
        throw DataError(QCoreApplication::translate("TableCursor", "Silinecek kayıt yok: \"%1\" boş.").arg(QLatin1StringView(m_table.name)));
    const std::vector<Cell> cells = rowCells(row);
    Statement &st = deleteStatement();
    int p = 0;
    bindRowAsRead(st, p, cells);
    // Zero rows means the row was changed or deleted elsewhere. It is reloaded and stays in the
    // cursor.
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
    // The removed row's visible position is where the following row moves up to. Removing the last
    // of 5 rows at 4 leaves setCurrent to clamp it to 3.
    const int pos = m_pos;
    if (!m_disabled)
        emit rowsAboutToBeRemoved(pos);
    eraseStored(row);
    if (m_filtered && !m_filter.isEmpty()) {
        // Drops the removed entry and shifts later store indices down, keeping the list ascending.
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
    // One unconditional delete, with no check of what the rows held.
    m_db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1StringView(m_table.name)));
    // Rows kept but not yet written are dropped with the rest.
    m_pending.clear();
    std::vector<std::unique_ptr<Column>> fresh;
    for (const ColumnDef &c : m_table.columns)
        fresh.push_back(std::make_unique<Column>(c.kind));
    // The old columns holding every row go to the journal when one is active, so a rollback can
    // put them back; otherwise they are freed with fresh.
    std::swap(fresh, m_columns);
    if (m_journal)
        m_journal->entries.push_back({JournalEntry::Cleared, -1, {}, std::move(fresh), m_rowCount});
    m_rowCount = 0;
    m_state = State::Browse;
    m_modified = false;
    m_buffer.clear();
    m_original.clear();
    m_editRow = -1;
    // Cached calculated values referred to rows that are gone.
    m_calcCacheRow = -1;
    rebuildVisible();
    // With no rows, the position becomes -1 and eof and bof are both set.
    setCurrent(-1, false);
    notifyReset();
}

// The undo journal: while a transaction scope is open every change of the rows is recorded, so
// that a rollback puts the cursor back exactly as it was.
#include "store/tablejournal.h"

// Stores the cursor's current state in a new Snapshot with no entries and holds it in m_journal; a
// second call replaces any open snapshot and drops the entries it had.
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
    // The snapshot is moved out first, so m_journal is empty while the entries are undone and a
    // repeated rollback returns at once.
    std::unique_ptr<Snapshot> s = std::move(m_journal);
    m_pending.clear();
    m_bulk = false;
    // Entries are undone newest first, so each finds the rows as they were just after it was
    // recorded; an insert at row 3 followed by a delete of row 5 puts row 5 back before erasing
    // the inserted rows at 3.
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
    // Rebuilding the visible rows before setCurrent lets the saved position apply to the restored
    // rows; eof and bof are set after it so the saved flags are what remain.
    m_calcCacheRow = -1;
    rebuildVisible();
    setCurrent(s->pos, false);
    m_eof = s->eof;
    m_bof = s->bof;
    // While the cursor is disabled no signal is sent; the flag records that a change happened.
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

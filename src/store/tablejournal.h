#pragma once

// The undo journal of a table cursor's transaction scope, shared by the files that make up
// TableCursor; not for use outside the store.

#include "store/tablecolumn.h"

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

#pragma once

#include <initializer_list>
#include <vector>

class Database;
class TableCursor;

// One multi-step save. Opens a database transaction and records every change of the given
// cursors; commit() makes both final. If the scope ends without commit (a step threw), the
// database is rolled back and every cursor is put back exactly as it was at the start: rows,
// current row, state, edit buffer, filter. Scopes nest: an inner scope joins the outer one, and
// only the outermost commits or rolls back.
class TransactionScope final
{
public:
    TransactionScope(Database &db, std::vector<TableCursor *> cursors);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    void commit();

private:
    Database &m_db;
    std::vector<TableCursor *> m_cursors;
    bool m_outermost;
    bool m_done = false;
};

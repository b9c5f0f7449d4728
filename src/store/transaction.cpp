#include "store/transaction.h"

#include "store/database.h"
#include "store/tablecursor.h"

#include <QtDebug>
#include <exception>

TransactionScope::TransactionScope(Database &db, std::vector<TableCursor *> cursors)
    : m_db(db), m_cursors(std::move(cursors)), m_outermost(!db.inTransaction())
{
    if (!m_outermost)
        return;
    m_db.begin();
    for (TableCursor *c : m_cursors)
        c->beginJournal();
}

TransactionScope::~TransactionScope()
{
    if (m_done || !m_outermost)
        return;
    try {
        m_db.rollback();
    } catch (const std::exception &e) {
        // The error that ended the scope is the one the user must see; a failed rollback leaves
        // nothing committed either, and the engine drops the transaction with the connection.
        qWarning("rollback failed: %s", e.what());
    }
    for (TableCursor *c : m_cursors)
        c->rollbackJournal();
}

void TransactionScope::commit()
{
    if (m_done)
        return;
    if (m_outermost) {
        m_db.commit();
        for (TableCursor *c : m_cursors)
            c->commitJournal();
    }
    m_done = true;
}

#pragma once

#include "report/layout.h"
#include "store/database.h"
#include "store/tablecursor.h"
#include "testdatabase.h"

#include <QStringList>
#include <memory>

// An analysis table on a fresh SQLite database, filled with generated rows.
class AnalysisFixture final
{
public:
    AnalysisFixture();

    // Appends rows numbered from the current count + 1. Owners cycle through owners (when
    // given), so the rows come in runs for grouping; the amounts follow from the row number.
    void addRows(int count, const QStringList &owners = {});
    void addRow(int id, const QString &owner, const QString &stock, const char *net);
    TableCursor &analiz() { return *m_analiz; }
    QString dir() const { return m_databases.dir(); }

private:
    TestDatabases m_databases;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<TableCursor> m_analiz;
};

// The layout delivered with the program, read from the source tree.
ReportLayout deliveredLayout();
// A small layout with every band kind (grouped by owner), for pagination checks.
ReportLayout bandLayout(bool withGroups);

#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

struct JetImportCount
{
    QString table;
    qint64 rows = 0;
};

// Called while a table is copied: done rows of total (the count the file gives for the table).
// It is called with done = 0 when a table starts and done = total when it ends.
using JetImportProgress = std::function<void(const QString &table, qint64 done, qint64 total)>;

// Copies the six tables of a Jet 4.0 file (an existing Master.mdb) into a new portfolio database
// named by databaseSetting: a SQLite file that must not exist yet, or a PostgreSQL URL whose
// schema must not hold any of the six tables yet. Tables and columns are found by name (further
// columns are ignored), every value is converted exactly and every id is kept, so sales still
// point at their purchases; the new database's counters continue above the largest id.
//
// Everything happens in one transaction: a file, table, column or value that cannot be imported
// throws DataError naming it, and nothing is left behind (a SQLite file is built under a
// temporary name and renamed at the end). Returns the rows copied per table, in the order the
// tables are copied.
std::vector<JetImportCount> importJetFile(const QString &mdbPath, const QString &databaseSetting,
                                          const JetImportProgress &progress = {});

// The read-through importJetFile starts with, run in a process apart so that a damaged file that
// sends the Jet reader astray cannot take the importing program down: 0 when the file was read
// through, 1 when the import's own checks refused it (the message in refusal, which the import
// then gives as its own without reading the file again), 2 otherwise. On POSIX systems a forked
// child runs it; on Windows, a Velmor run as "Velmor import-mdb --read-through FILE", which
// writes the refusal to its standard output. What the Jet library writes to the standard error
// meanwhile is the child's and is not shown.
int readJetFileThrough(const QString &mdbPath, QString *refusal = nullptr);

// The Velmor that runs the read-through on Windows: by default the program running when it is
// Velmor, else the Velmor.exe beside it (test programs name the one they were built with).
void setReadThroughProgram(const QString &program);

#pragma once

#include <QByteArray>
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

// importJetFile first reads the file through, every row converted as the copy does and nothing
// kept, in a Velmor run of its own ("Velmor import-mdb --read-through FILE"), so that a damaged
// file that sends the Jet reader astray cannot take the importing program down. The child's
// standard error (the Jet library's English complaints) goes to the null device; it answers on
// its standard output. A refusal by the import's own checks is given as the import's; a child
// that crashes, cannot be started, is stopped or answers anything else is a refusal too.

// The child's side: reads the file through and gives the answer to write, whole, to the
// standard output, and the code to exit with.
struct ReadThroughAnswer
{
    QByteArray output;
    int exitCode = 2;
};
ReadThroughAnswer answerReadThrough(const QString &mdbPath);

// The Velmor that runs the read-through: by default the program running when it is Velmor, else
// the Velmor beside it (test programs, the fuzzer and the benchmark name the one to run).
void setReadThroughProgram(const QString &program);

#pragma once

#include "updateerror.h"

#include <QString>

// The copy of Velmor's database taken before the updater swaps the program. The database is the
// one Velmor's settings file (Velmor.ini beside the program files, key [velmor] database) names,
// else Master.db; the copy is one of the database copies Velmor makes too (base/databasecopies.h),
// so Velmor's "Yedekten Geri Yükle" lists it with its own.
namespace DatabaseBackup {

// The SQLite file the settings file names; empty when it names a PostgreSQL server.
QString databaseFile(const QString &velmorIniPath = QStringLiteral("Velmor.ini"));

// Copies the database. Returns the copy's path, or an empty string when there is nothing to copy
// (a PostgreSQL database, or no file yet). Throws UpdateError when the copy fails.
QString beforeSwap(const QString &velmorIniPath = QStringLiteral("Velmor.ini"));

} // namespace DatabaseBackup

#pragma once

#include "base/databasecopies.h"

#include <QString>

// Velmor's side of the database copies (see base/databasecopies.h): failures are DataErrors with
// Velmor's texts, and a copy can be put back.
namespace Backups {

using DatabaseCopies::Entry;
using DatabaseCopies::folderFor;
using DatabaseCopies::KeepCount;
using DatabaseCopies::list;
using DatabaseCopies::prune;

// Copies the database into a new file of its backups folder (created when missing), then removes
// the oldest copies beyond keep (none when keep is 0). Returns the new file's path. Throws
// DataError naming the step that failed; no half-written copy is left under a backup's name.
QString create(const QString &databasePath, int keep = KeepCount);

// Puts the books of a copy back into the database. The current state is copied into a new backup
// first; the copy is checked (SQLite's quick check and the portfolio's tables) before anything is
// written; its pages are then written into the database file in one transaction, through the
// file's own journal, so the database is either wholly the old or wholly the restored one, even
// when the program is stopped half-way. Connections open on the file read the restored books
// afterwards; the caller must not keep rows read before. Returns the path of the backup of the
// state that was replaced. Throws DataError.
QString restore(const QString &databasePath, const QString &backupPath, int keep = KeepCount);

// The copy taken before a start-up opens the database named by the setting: for a SQLite file
// that exists, a new backup (its path is returned); for a PostgreSQL address or a missing file,
// nothing (an empty string).
QString beforeOpening(const QString &databaseSetting, int keep = KeepCount);

} // namespace Backups

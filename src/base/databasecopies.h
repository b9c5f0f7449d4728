#pragma once

#include "base/error.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct sqlite3;

// Copies of a SQLite portfolio database, kept in the folder "backups" beside it and made with
// SQLite's online backup API, so a copy is consistent even while another program writes. A copy
// of "Master.db" is named "Master_000012_2026-12-15_07-30-00+0300.db": a number one above the
// newest copy's, then the local time it was taken with its offset from UTC. Copies are ordered
// by that number, never by the time, so a clock set back, a new time zone or the autumn hour
// cannot make a new copy look older than the others. Copies named by the time alone
// ("Master_2026-12-15_07-30-00.db", "_2" within one second), as earlier versions made them, are
// still listed, restored and rotated, older than every numbered copy. Velmor and Guncelle both
// make their copies here, one program at a time, so each counts and lists the other's. No user
// texts: each program words the failures in its own terms.
namespace DatabaseCopies {

// How many copies each database keeps; the oldest beyond it are removed after a new one is made.
inline constexpr int KeepCount = 10;

struct Entry
{
    QString path;
    QDateTime taken;
    qint64 size = 0;
};

// A step of making or writing a copy that failed; path is the folder or file it concerns and
// reason the engine's or system's words.
class CopyError final : public VelmorError
{
public:
    // Folder: the backups folder cannot be made; Write: it cannot be written into (path is the
    // folder, reason the system's words); Open, Copy: the database; Save: the finished copy
    // cannot be put under its name.
    enum class Step { Folder, Write, Open, Copy, Save };
    CopyError(Step step, QString path, QString reason);
    Step step() const noexcept { return m_step; }
    const QString &path() const noexcept { return m_path; }
    const QString &reason() const noexcept { return m_reason; }

private:
    Step m_step;
    QString m_path;
    QString m_reason;
};

// One SQLite connection of our own, apart from any store's: a copy runs between two of them.
// A program writing the file gets a few seconds to finish before the connection gives up.
class Connection final
{
public:
    enum class Access { ReadOnly, ReadWrite, Create };
    Connection(const QString &path, Access access); // throws CopyError (Open)
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString lastError() const;

private:
    sqlite3 *m_db = nullptr;
};

// Copies every page of from's database into to's in one step: the source is read under one read
// lock (a consistent state) and the destination written in one transaction. A lock held by
// another program is waited for a while. Throws CopyError (Copy, with no path).
void copyPages(const Connection &from, const Connection &to);

QString folderFor(const QString &databasePath);

// The copies of the database, newest first.
QList<Entry> list(const QString &databasePath);

// Removes the oldest copies beyond keep; never the copy named by spare (the one just made).
void prune(const QString &databasePath, int keep = KeepCount, const QString &spare = QString());

// Copies the database into a new file of its backups folder (created when missing), then removes
// the oldest copies beyond keep (none when keep is 0); the new copy is the newest and is never
// among them. Returns the new file's path. The copy is written under a name no listing takes for
// a copy ("….part") and renamed when whole, so no half-written copy is ever left under a copy's
// name; what copies killed half-way left behind is removed first. Throws CopyError (the Copy
// step with the database's path).
QString create(const QString &databasePath, int keep = KeepCount);

} // namespace DatabaseCopies

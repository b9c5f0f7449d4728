#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>

struct sqlite3;

// Copies of a SQLite portfolio database, kept in the folder "backups" beside it and made with
// SQLite's online backup API, so a copy is consistent even while another program writes. A copy
// of "Master.db" is named "Master_2026-12-15_07-30-00.db" after the local time it was taken ("_2",
// "_3", ... follow when several fall within one second). Velmor and Guncelle both make their
// copies here, so each counts and lists the other's. No user texts: each program words the
// failures in its own terms.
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
class CopyError final : public std::exception
{
public:
    enum class Step { Folder, Open, Copy, Save };
    CopyError(Step step, QString path, QString reason);
    Step step() const noexcept { return m_step; }
    const QString &path() const noexcept { return m_path; }
    const QString &reason() const noexcept { return m_reason; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    Step m_step;
    QString m_path;
    QString m_reason;
    QByteArray m_utf8;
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

// Removes the oldest copies beyond keep.
void prune(const QString &databasePath, int keep = KeepCount);

// Copies the database into a new file of its backups folder (created when missing), then removes
// the oldest copies beyond keep (none when keep is 0). Returns the new file's path. The copy is
// written under a name no listing takes for a copy and renamed when whole, so no half-written
// copy is ever left under a copy's name. Throws CopyError (the Copy step with the database's path).
QString create(const QString &databasePath, int keep = KeepCount);

} // namespace DatabaseCopies

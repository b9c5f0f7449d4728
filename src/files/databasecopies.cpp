/*
 * Makes, lists and prunes dated copies of a SQLite database in a "backups" folder beside it.
 * findCopies recognises a copy by a name pattern built from the database's base name and suffix,
 * and sorts the copies newest first; list, prune and create all go through it, so they agree on
 * what counts as a copy and on its age. create picks a free name, runs copyPages between two
 * Connections into a ".part" file, renames that file when it is whole, and only then prunes. Each
 * failure leaves as a CopyError naming the step.
 */
#include "files/databasecopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace DatabaseCopies {

namespace {

// Used both to write a stamp and to read it back; it has no fractions of a second, so copies taken
// within one second share a stamp and are told apart by their sequence number.
const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

// With "Master.db" and sequence 1 this gives "Master_<stamp>.db"; with sequence 3,
// "Master_<stamp>_3.db". Sequence 1 carries no number, which findCopies reads back as 1.
// completeBaseName keeps everything before the last dot, so "a.b.db" keeps "a.b".
QString stampedName(const QFileInfo &database, const QString &stamp, int sequence)
{
    QString name = database.completeBaseName() + u'_' + stamp;
    if (sequence > 1)
        name += u'_' + QString::number(sequence);
    if (!database.suffix().isEmpty())
        name += u'.' + database.suffix();
    return name;
}

// The sequence is kept beside the entry only to order copies of one second and to pick the next
// free number.
struct Found
{
    Entry entry;
    int sequence = 1;
};

// Newest first; copies taken within one second by their number.
QList<Found> findCopies(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    // Empty for a database without a suffix, so its copies must have none either.
    const QString suffix = database.suffix().isEmpty() ? QString() : u'.' + database.suffix();
    // Both parts are escaped, so a dot in the name matches only a dot. The pattern is anchored at
    // both ends, so "<copy>.part" files never match and an unfinished copy is never listed,
    // counted or pruned.
    const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:_(\\d+))?%2$")
            .arg(QRegularExpression::escape(database.completeBaseName()), QRegularExpression::escape(suffix)));
    QList<Found> found;
    const QDir folder(folderFor(databasePath));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const auto match = pattern.match(file.fileName());
        if (!match.hasMatch())
            continue;
        // A name whose digits form no real date or time is skipped rather than sorted.
        const QDateTime taken = QDateTime::fromString(match.captured(1), StampFormat);
        if (!taken.isValid())
            continue;
        const int sequence = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        found.append({{file.absoluteFilePath(), taken, file.size()}, sequence});
    }
    // Newest stamp first; within one stamp the higher number is newer, so "_3" comes before "_2"
    // and before the unnumbered copy.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.entry.taken != b.entry.taken ? a.entry.taken > b.entry.taken : a.sequence > b.sequence;
    });
    return found;
}

} // namespace

// The UTF-8 text is built once and held by the exception, so the pointer what() returns stays
// valid as long as the exception does. With an empty path it is the reason alone.
CopyError::CopyError(Step step, QString path, QString reason)
    : m_step(step), m_path(std::move(path)), m_reason(std::move(reason)),
      m_utf8((m_path.isEmpty() ? m_reason : m_path + QStringLiteral(": ") + m_reason).toUtf8())
{
}

Connection::Connection(const QString &path, Access access)
{
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
        : access == Access::ReadWrite            ? SQLITE_OPEN_READWRITE
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle carrying the engine's message; without one
        // only the result code's text is left. The handle is closed before throwing, since no
        // destructor runs for a constructor that throws.
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(m_db);
        throw CopyError(CopyError::Step::Open, path, reason);
    }
    // Up to 5000 ms of waiting on a locked file before an operation reports busy.
    sqlite3_busy_timeout(m_db, 5000);
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

QString Connection::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void copyPages(const Connection &from, const Connection &to)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw CopyError(CopyError::Step::Copy, QString(), to.lastError());
    // -1 asks for all remaining pages in one step, so the whole copy is taken from one state of
    // the source.
    int rc = sqlite3_backup_step(backup, -1);
    // Like a save, a copy waits a while for a lock another program holds.
    for (int attempt = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 50; ++attempt) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    // Finish runs on every path, so the backup object is released before any throw.
    const int finished = sqlite3_backup_finish(backup);
    // A failed step is reported by its own result code; a failed finish by the destination
    // connection's message.
    if (rc != SQLITE_DONE)
        throw CopyError(CopyError::Step::Copy, QString(), QString::fromUtf8(sqlite3_errstr(rc)));
    if (finished != SQLITE_OK)
        throw CopyError(CopyError::Step::Copy, QString(), to.lastError());
}

QString folderFor(const QString &databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QList<Entry> list(const QString &databasePath)
{
    QList<Entry> entries;
    for (const Found &f : findCopies(databasePath))
        entries.append(f.entry);
    return entries;
}

// With keep 0 the loop starts at the first copy and removes every copy. A file that cannot be
// removed stays and is counted again by the next listing.
void prune(const QString &databasePath, int keep)
{
    const QList<Found> found = findCopies(databasePath);
    for (qsizetype i = keep; i < found.size(); ++i)
        QFile::remove(found[i].entry.path);
}

QString create(const QString &databasePath, int keep)
{
    const QFileInfo database(databasePath);
    const QDir folder(folderFor(databasePath));
    if (!folder.mkpath(QStringLiteral(".")))
        throw CopyError(CopyError::Step::Folder, folder.path(), QString());

    // Local time, read back at once so the comparison below uses the same one-second resolution as
    // findCopies.
    const QString stamp = QDateTime::currentDateTime().toString(StampFormat);
    // Numbers within one second only grow: a number freed by the rotation is not used again, or
    // the newest copy would sort as the oldest.
    int sequence = 1;
    const QDateTime taken = QDateTime::fromString(stamp, StampFormat);
    for (const Found &f : findCopies(databasePath))
        if (f.entry.taken == taken)
            sequence = std::max(sequence, f.sequence + 1);
    QString target = folder.filePath(stampedName(database, stamp, sequence));
    // A name is also taken while its ".part" file exists, such as a copy still being written.
    while (QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral(".part")))
        target = folder.filePath(stampedName(database, stamp, ++sequence));

    const QString partial = target + QStringLiteral(".part");
    try {
        // The inner scope closes the copy's connection before the rename, so the file renamed is
        // whole and no longer open.
        const Connection source(database.absoluteFilePath(), Connection::Access::ReadWrite);
        {
            const Connection copy(partial, Connection::Access::Create);
            try {
                copyPages(source, copy);
            } catch (const CopyError &e) {
                // The step's error carries no path; the database's path is added here.
                throw CopyError(CopyError::Step::Copy, database.absoluteFilePath(), e.reason());
            }
        }
        if (!QFile::rename(partial, target))
            throw CopyError(CopyError::Step::Save, target, QString());
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // Pruning runs only after the new copy is in place, so a failed copy never costs an old one.
    if (keep > 0)
        prune(databasePath, keep);
    return target;
}

} // namespace DatabaseCopies

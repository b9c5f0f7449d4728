#include "base/databasecopies.h"

#include "base/filelock.h"
#include "base/platform.h"
#include "base/safefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <sqlite3.h>

namespace DatabaseCopies {

namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// The numbers are written with at least this many digits, so that listing the folder by name
// shows the copies in the order they were made.
constexpr int NumberWidth = 6;
// How long a copy waits for a lock another program holds, as long as the store waits for one.
constexpr int LockWaitMs = 5000;

QString suffixOf(const QFileInfo &database)
{
    return database.suffix().isEmpty() ? QString() : u'.' + database.suffix();
}

// "+0300", "-0530": the local time's offset from UTC.
QString offsetText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    return (seconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString copyName(const QFileInfo &database, qint64 number, const QDateTime &taken)
{
    return database.completeBaseName() + u'_' + QStringLiteral("%1").arg(number, NumberWidth, 10, QLatin1Char('0')) + u'_'
        + taken.toString(StampFormat) + offsetText(taken.offsetFromUtc()) + suffixOf(database);
}

struct Found
{
    Entry entry;
    qint64 number = 0;  // numbered copies: their number; copies named by the time alone: 0
    int sequence = 1;   // copies named by the time alone: their number within one second
};

// The names a copy of this database can have: numbered, or (made by earlier versions) by the time
// alone. The same followed by ".part" and anything else is what a copy left that never finished.
struct Patterns
{
    explicit Patterns(const QFileInfo &database)
    {
        const QString base = QRegularExpression::escape(database.completeBaseName());
        const QString suffix = QRegularExpression::escape(suffixOf(database));
        const QString stamp = QStringLiteral("(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})");
        numbered.setPattern(QStringLiteral("^%1_(\\d{%2,18})_%3([+-])(\\d{2})(\\d{2})%4$").arg(base).arg(NumberWidth).arg(stamp, suffix));
        timed.setPattern(QStringLiteral("^%1_%2(?:_(\\d{1,9}))?%3$").arg(base, stamp, suffix));
    }
    QRegularExpression numbered;
    QRegularExpression timed;
};

// Newest first: numbered copies by their number, then those named by the time alone, by their
// time and their number within one second.
QList<Found> findCopies(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const Patterns patterns(database);
    QList<Found> found;
    const QDir folder(folderFor(databasePath));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const QString name = file.fileName();
        if (const auto match = patterns.numbered.match(name); match.hasMatch()) {
            const QDateTime local = QDateTime::fromString(match.captured(2), StampFormat);
            if (!local.isValid())
                continue;
            const int offset = (match.captured(4).toInt() * 60 + match.captured(5).toInt()) * 60 * (match.captured(3) == u'-' ? -1 : 1);
            // Shown in the time zone the program runs in now.
            const QDateTime taken = QDateTime(local.date(), local.time(), QTimeZone(offset)).toLocalTime();
            found.append({{file.absoluteFilePath(), taken, file.size()}, match.captured(1).toLongLong(), 1});
        } else if (const auto old = patterns.timed.match(name); old.hasMatch()) {
            const QDateTime taken = QDateTime::fromString(old.captured(1), StampFormat);
            if (!taken.isValid())
                continue;
            const int sequence = old.captured(2).isEmpty() ? 1 : old.captured(2).toInt();
            found.append({{file.absoluteFilePath(), taken, file.size()}, 0, sequence});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        if (a.number != b.number)
            return a.number > b.number;
        return a.entry.taken != b.entry.taken ? a.entry.taken > b.entry.taken : a.sequence > b.sequence;
    });
    return found;
}

// What copies stopped half-way (a killed program, a full disk) left: the unfinished copy and its
// journal. Only called while this program is the one making copies in the folder.
void removeLeftovers(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const Patterns patterns(database);
    const QDir folder(folderFor(databasePath));
    const QString part = QStringLiteral(".part");
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = file.fileName();
        const qsizetype at = name.lastIndexOf(part);
        if (at <= 0)
            continue;
        const QString rest = name.mid(at + part.size());
        if (!rest.isEmpty() && rest != QLatin1StringView("-journal") && rest != QLatin1StringView("-wal") && rest != QLatin1StringView("-shm"))
            continue;
        const QString copy = name.left(at);
        if (patterns.numbered.match(copy).hasMatch() || patterns.timed.match(copy).hasMatch())
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

CopyError::CopyError(Step step, QString path, QString reason)
    : VelmorError(path.isEmpty() ? reason : path + QStringLiteral(": ") + reason), m_step(step), m_path(std::move(path)),
      m_reason(std::move(reason))
{
}

Connection::Connection(const QString &path, Access access)
{
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY
        : access == Access::ReadWrite            ? SQLITE_OPEN_READWRITE
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(platform::sqliteFileName(path).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(m_db);
        throw CopyError(CopyError::Step::Open, path, reason);
    }
    sqlite3_busy_timeout(m_db, LockWaitMs);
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
    // Like a save, a copy waits a while for a lock another program holds, that long in all.
    QElapsedTimer waited;
    waited.start();
    int rc = sqlite3_backup_step(backup, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < LockWaitMs) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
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

void prune(const QString &databasePath, int keep, const QString &spare)
{
    const QList<Found> found = findCopies(databasePath);
    const QString spared = spare.isEmpty() ? QString() : QFileInfo(spare).absoluteFilePath();
    for (qsizetype i = keep; i < found.size(); ++i)
        if (found[i].entry.path != spared)
            QFile::remove(found[i].entry.path);
}

QString create(const QString &databasePath, int keep)
{
    const QFileInfo database(databasePath);
    const QDir folder(folderFor(databasePath));
    if (!folder.mkpath(QStringLiteral(".")))
        throw CopyError(CopyError::Step::Folder, folder.path(), QString());

    // One program at a time numbers a copy and writes it: Velmor and Guncelle may both start one.
    // The kernel lets go of the folder when a program holding it ends, however it ends.
    const FileLock turn(folder.path());
    removeLeftovers(databasePath);

    // One above the newest copy: the order copies were made in, whatever the clock says.
    qint64 number = 1;
    for (const Found &f : findCopies(databasePath))
        number = std::max(number, f.number + 1);
    const QDateTime now = QDateTime::currentDateTime();
    QString target = folder.filePath(copyName(database, number, now));
    while (QFileInfo::exists(target))
        target = folder.filePath(copyName(database, ++number, now));

    // The unfinished copy is made here first, so that a folder that cannot be written is told
    // as such, and not as a database that cannot be opened.
    const QString partial = target + QStringLiteral(".part");
    {
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw CopyError(CopyError::Step::Write, folder.path(), writeFailureReason(partial, lastFileError(file)).reason);
    }
    try {
        const Connection source(database.absoluteFilePath(), Connection::Access::ReadWrite);
        {
            const Connection copy(partial, Connection::Access::ReadWrite);
            try {
                copyPages(source, copy);
            } catch (const CopyError &e) {
                throw CopyError(CopyError::Step::Copy, database.absoluteFilePath(), e.reason());
            }
        }
        if (!QFile::rename(partial, target))
            throw CopyError(CopyError::Step::Save, target, QString());
        // The copy's new name lasts only once the folder is synced.
        syncFolderOf(target);
    } catch (...) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        throw;
    }
    if (keep > 0)
        prune(databasePath, keep, target);
    return target;
}

} // namespace DatabaseCopies

#include "store/backup.h"

#include "store/database.h"
#include "store/errors.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

namespace {

const QString StampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// One SQLite connection of our own, apart from the store's: a copy runs between two of them.
class Connection final
{
public:
    Connection(const QString &path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString reason = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(m_db);
            throw DataError(QCoreApplication::translate("Backups", "Veritabanı açılamadı: %1 (%2)").arg(native(path), reason));
        }
        // A program writing the file gets this long to finish before the copy gives up.
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3 *m_db = nullptr;
};

// Copies every page of from's database into to's in one step: the source is read under one read
// lock (a consistent state) and the destination written in one transaction.
void copyPages(const Connection &from, const Connection &to, const QString &what)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw DataError(QStringLiteral("%1: %2").arg(what, to.lastError()));
    int rc = sqlite3_backup_step(backup, -1);
    // A lock held by another program is waited for a while, like a save waits.
    for (int attempt = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && attempt < 50; ++attempt) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(backup, -1);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DataError(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errstr(rc))));
    if (finished != SQLITE_OK)
        throw DataError(QStringLiteral("%1: %2").arg(what, to.lastError()));
}

QString stampedName(const QFileInfo &database, const QString &stamp, int sequence)
{
    QString name = database.completeBaseName() + u'_' + stamp;
    if (sequence > 1)
        name += u'_' + QString::number(sequence);
    if (!database.suffix().isEmpty())
        name += u'.' + database.suffix();
    return name;
}

struct Found
{
    Backups::Entry entry;
    int sequence = 1;
};

QList<Found> findBackups(const QString &databasePath)
{
    const QFileInfo database(databasePath);
    const QString suffix = database.suffix().isEmpty() ? QString() : u'.' + database.suffix();
    const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2})(?:_(\\d+))?%2$")
            .arg(QRegularExpression::escape(database.completeBaseName()), QRegularExpression::escape(suffix)));
    QList<Found> found;
    const QDir folder(Backups::folderFor(databasePath));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files)) {
        const auto match = pattern.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QDateTime taken = QDateTime::fromString(match.captured(1), StampFormat);
        if (!taken.isValid())
            continue;
        const int sequence = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        found.append({{file.absoluteFilePath(), taken, file.size()}, sequence});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.entry.taken != b.entry.taken ? a.entry.taken > b.entry.taken : a.sequence > b.sequence;
    });
    return found;
}

} // namespace

namespace Backups {

QString folderFor(const QString &databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString create(const QString &databasePath, int keep)
{
    const QFileInfo database(databasePath);
    if (!database.isFile())
        throw DataError(QCoreApplication::translate("Backups", "Yedeği alınacak veritabanı bulunamadı: %1").arg(native(database.absoluteFilePath())));
    const QDir folder(folderFor(databasePath));
    if (!folder.mkpath(QStringLiteral(".")))
        throw DataError(QCoreApplication::translate("Backups", "Yedek klasörü oluşturulamadı: %1").arg(native(folder.path())));

    const QString stamp = QDateTime::currentDateTime().toString(StampFormat);
    // Numbers within one second only grow: a number freed by the rotation is not used again, or
    // the newest copy would sort as the oldest.
    int sequence = 1;
    const QDateTime taken = QDateTime::fromString(stamp, StampFormat);
    for (const Found &f : findBackups(databasePath))
        if (f.entry.taken == taken)
            sequence = std::max(sequence, f.sequence + 1);
    QString target = folder.filePath(stampedName(database, stamp, sequence));
    while (QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral(".part")))
        target = folder.filePath(stampedName(database, stamp, ++sequence));
    // The copy is written under a name no listing takes for a backup and renamed when complete.
    const QString partial = target + QStringLiteral(".part");
    try {
        const Connection source(database.absoluteFilePath(), SQLITE_OPEN_READWRITE);
        {
            const Connection copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            copyPages(source, copy, QCoreApplication::translate("Backups", "Veritabanının yedeği alınamadı (%1)").arg(native(database.absoluteFilePath())));
        }
        if (!QFile::rename(partial, target))
            throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası kaydedilemedi: %1").arg(native(target)));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (keep > 0)
        prune(databasePath, keep);
    return target;
}

QList<Entry> list(const QString &databasePath)
{
    QList<Entry> entries;
    for (const Found &f : findBackups(databasePath))
        entries.append(f.entry);
    return entries;
}

void prune(const QString &databasePath, int keep)
{
    const QList<Found> found = findBackups(databasePath);
    for (qsizetype i = keep; i < found.size(); ++i)
        QFile::remove(found[i].entry.path);
}

QString restore(const QString &databasePath, const QString &backupPath, int keep)
{
    const QFileInfo database(databasePath);
    if (!database.isFile())
        throw DataError(QCoreApplication::translate("Backups", "Veritabanı dosyası bulunamadı: %1").arg(native(database.absoluteFilePath())));
    if (!QFileInfo(backupPath).isFile())
        throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası bulunamadı: %1").arg(native(backupPath)));

    const Connection source(backupPath, SQLITE_OPEN_READONLY);
    {
        sqlite3_stmt *check = nullptr;
        QString verdict;
        if (sqlite3_prepare_v2(source.handle(), "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK
            && sqlite3_step(check) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
        else
            verdict = source.lastError();
        sqlite3_finalize(check);
        if (verdict != QLatin1StringView("ok"))
            throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası bozuk, geri yüklenmedi: %1 (%2)").arg(native(backupPath), verdict));
    }
    Portfolio::verifySchema(*Database::open(backupPath));

    const QString kept = create(databasePath, 0);
    {
        const Connection target(database.absoluteFilePath(), SQLITE_OPEN_READWRITE);
        copyPages(source, target, QCoreApplication::translate("Backups", "Yedek geri yüklenemedi; veritabanı değişmedi (%1)").arg(native(database.absoluteFilePath())));
    }
    if (keep > 0)
        prune(databasePath, keep);
    return kept;
}

QString beforeOpening(const QString &databaseSetting, int keep)
{
    if (Database::isPostgresUrl(databaseSetting))
        return {};
    const QFileInfo database(databaseSetting);
    if (!database.isFile())
        return {};
    return create(database.absoluteFilePath(), keep);
}

} // namespace Backups

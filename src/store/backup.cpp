/*
 * Wraps DatabaseCopies with Velmor's messages: throwDataError turns each CopyError into a
 * DataError chosen by the step that failed. create only checks that the database file exists
 * before copying. restore first checks the backup with SQLite's quick_check and the portfolio
 * schema. It then backs up the current file without pruning, writes the backup's pages into the
 * database, and only afterwards prunes while sparing that new copy. beforeOpening applies create
 * only to SQLite files that exist.
 */
#include "store/backup.h"

#include "base/databasesetting.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

using DatabaseCopies::Connection;
using DatabaseCopies::CopyError;

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A copy that failed, in Velmor's words; copying says what was being copied.
[[noreturn]] void throwDataError(const CopyError &e, const QString &copying)
{
    // Only the Copy step uses the caller's text, because only the caller knows whether a backup or
    // a restore was being copied.
    switch (e.step()) {
    case CopyError::Step::Folder:
        throw DataError(QCoreApplication::translate("Backups", "Yedek klasörü oluşturulamadı: %1").arg(native(e.path())));
    case CopyError::Step::Write:
        throw DataError(QCoreApplication::translate("Backups", "Yedek klasörüne yazılamıyor: %1 (%2)\n"
                                                               "Klasörün yazma iznini ve diskteki boş yeri denetleyin.")
                            .arg(native(e.path()), e.reason()));
    case CopyError::Step::Open:
        throw DataError(QCoreApplication::translate("Backups", "Veritabanı açılamadı: %1 (%2)").arg(native(e.path()), e.reason()));
    case CopyError::Step::Copy:
        throw DataError(QStringLiteral("%1: %2").arg(copying, e.reason()));
    case CopyError::Step::Save:
        throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası kaydedilemedi: %1").arg(native(e.path())));
    }
    // This is reached only for a step outside the listed cases, so every path throws, as
    // [[noreturn]] requires.
    throw DataError(e.reason());
}

} // namespace

namespace Backups {

QString create(const QString &databasePath, int keep)
{
    const QFileInfo database(databasePath);
    if (!database.isFile())
        throw DataError(QCoreApplication::translate("Backups", "Yedeği alınacak veritabanı bulunamadı: %1").arg(native(database.absoluteFilePath())));
    try {
        return DatabaseCopies::create(databasePath, keep);
    } catch (const CopyError &e) {
        // throwDataError never returns, so no value is needed after the catch.
        throwDataError(e, QCoreApplication::translate("Backups", "Veritabanının yedeği alınamadı (%1)").arg(native(database.absoluteFilePath())));
    }
}

QString restore(const QString &databasePath, const QString &backupPath, int keep)
{
    const QFileInfo database(databasePath);
    if (!database.isFile())
        throw DataError(QCoreApplication::translate("Backups", "Veritabanı dosyası bulunamadı: %1").arg(native(database.absoluteFilePath())));
    if (!QFileInfo(backupPath).isFile())
        throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası bulunamadı: %1").arg(native(backupPath)));

    const QString restoring = QCoreApplication::translate("Backups", "Yedek geri yüklenemedi; veritabanı değişmedi (%1)").arg(native(database.absoluteFilePath()));
    try {
        // The backup is opened read-only, so checking and copying cannot alter it.
        const Connection source(backupPath, Connection::Access::ReadOnly);
        {
            sqlite3_stmt *check = nullptr;
            QString verdict;
            // quick_check's first row reads "ok" for a sound file, or else names a problem. If the
            // prepare or step fails, the connection's last error becomes the verdict instead,
            // which also stops the restore.
            if (sqlite3_prepare_v2(source.handle(), "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK
                && sqlite3_step(check) == SQLITE_ROW)
                verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
            else
                verdict = source.lastError();
            // sqlite3_finalize accepts a null statement, so this is harmless when prepare failed.
            sqlite3_finalize(check);
            if (verdict != QLatin1StringView("ok"))
                throw DataError(QCoreApplication::translate("Backups", "Yedek dosyası bozuk, geri yüklenmedi: %1 (%2)").arg(native(backupPath), verdict));
        }
        // This rejects a file that is sound SQLite but lacks the portfolio's tables. It runs
        // before create, so a rejected backup leaves no new backup behind.
        Portfolio::verifySchema(*Database::open(backupPath));

        // A keep of 0 skips pruning here. The returned path is kept so the later prune can spare
        // the copy of the books being replaced.
        const QString kept = create(databasePath, 0);
        {
            // The inner braces end target's lifetime, and so its use of the file, before the old
            // backups are pruned.
            const Connection target(database.absoluteFilePath(), Connection::Access::ReadWrite);
            DatabaseCopies::copyPages(source, target);
        }
        // The copy of the books just replaced stays, whatever the others are named.
        if (keep > 0)
            prune(databasePath, keep, kept);
        return kept;
    } catch (const CopyError &e) {
        throwDataError(e, restoring);
    }
}

QString beforeOpening(const QString &databaseSetting, int keep)
{
    // Only the setting's parsed form is used, so a PostgreSQL address never reaches the file
    // checks.
    const DatabaseSetting setting(databaseSetting);
    if (setting.isPostgres())
        return {};
    // The file as it is opened: blanks around the setting do not count.
    const QFileInfo database(setting.filePath());
    // A missing file, such as a database about to be created, has nothing to copy and returns an
    // empty path.
    if (!database.isFile())
        return {};
    return create(database.absoluteFilePath(), keep);
}

} // namespace Backups

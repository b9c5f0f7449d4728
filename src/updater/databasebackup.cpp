/*
 * Copies the database file before the program is replaced, and turns every failure into an
 * UpdateError whose message says the program was left unchanged. databaseFile resolves the path
 * from the settings file. beforeSwap checks that the file exists, asks DatabaseCopies to make the
 * copy, and maps each failed step of the copy to its own message.
 */
#include "databasebackup.h"

#include "base/databasecopies.h"
#include "base/databasesetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace DatabaseBackup {

QString databaseFile(const QString &velmorIniPath)
{
    try {
        return DatabaseSetting::fromSettingsFile(velmorIniPath).filePath();
    } catch (const VelmorError &e) {
        // Which book to copy is not known: the program is not changed without its copy.
        throw UpdateError(QCoreApplication::translate("DatabaseBackup", "%1 Velmor'un veritabanı yedeklenemedi; program değiştirilmedi.").arg(e.message()));
    }
}

QString beforeSwap(const QString &velmorIniPath)
{
    const QString file = databaseFile(velmorIniPath);
    // An empty path or a missing file gives an empty result, with no copy and no error.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return {};
    using DatabaseCopies::CopyError;
    try {
        return DatabaseCopies::create(file);
    } catch (const CopyError &e) {
        switch (e.step()) {
        case CopyError::Step::Folder:
            throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Yedek klasörü oluşturulamadı; program değiştirilmedi: %1").arg(QDir::toNativeSeparators(e.path())));
        case CopyError::Step::Write:
            throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Yedek klasörüne yazılamıyor; program değiştirilmedi: %1 (%2)")
                                  .arg(QDir::toNativeSeparators(e.path()), e.reason()));
        case CopyError::Step::Save:
            throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Yedek dosyası kaydedilemedi; program değiştirilmedi: %1").arg(QDir::toNativeSeparators(e.path())));
        case CopyError::Step::Open:
        // Open and Copy failures fall through to the general message, which names the database
        // file and the reason.
        case CopyError::Step::Copy:
            break;
        }
        throw UpdateError(QCoreApplication::translate("DatabaseBackup", "Veritabanının yedeği alınamadı; program değiştirilmedi.\n%1: %2")
                              .arg(QDir::toNativeSeparators(file), e.reason()));
    }
}

} // namespace DatabaseBackup

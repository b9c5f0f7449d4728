#include "programfiles.h"

#include "base/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

std::filesystem::path fsPath(const QString &name)
{
    return std::filesystem::path(QDir::current().absoluteFilePath(name).toStdU16String());
}

QString reason(const std::error_code &error)
{
    return QString::fromLocal8Bit(error.message());
}

// Makes the file's contents durable before it can become the program.
void syncAndMakeExecutable(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite))
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 açılamadı: %2").arg(name, file.errorString()));
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 diske yazılamadı.").arg(name));
#endif
    file.close();
    reachedSaveStep("fresh synced");
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(name, executable))
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 çalıştırılabilir yapılamadı.").arg(name));
    reachedSaveStep("fresh made executable");
}

} // namespace

ProgramFiles ProgramFiles::forPlatform()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("Velmor.exe"), QStringLiteral("Velmor.new"), QStringLiteral("Velmor.old")};
#else
    return {QStringLiteral("Velmor"), QStringLiteral("Velmor.new"), QStringLiteral("Velmor.old")};
#endif
}

void swapInNewProgram(const ProgramFiles &files)
{
    syncAndMakeExecutable(files.fresh);

    std::error_code error;
    const auto program = fsPath(files.program);
    const auto fresh = fsPath(files.fresh);
    const auto backup = fsPath(files.backup);

    if (std::filesystem::exists(std::filesystem::symlink_status(backup))) {
        std::filesystem::remove(backup, error);
        if (error) {
            throw UpdateError(QCoreApplication::translate("ProgramFiles", "Eski yedek %1 silinemedi: %2. Kurulu program değiştirilmedi.")
                                  .arg(files.backup, reason(error)));
        }
        reachedSaveStep("old backup removed");
    }

    // The backup is a second name of the installed program, so the program keeps its own name
    // until the new file is renamed over it. A file system without hard links gets a copy.
    const bool installed = std::filesystem::exists(std::filesystem::symlink_status(program));
    if (installed) {
        std::filesystem::create_hard_link(program, backup, error);
        if (error) {
            error.clear();
            std::filesystem::copy_file(program, backup, error);
        }
        if (error) {
            std::error_code ignored;
            std::filesystem::remove(backup, ignored);
            throw UpdateError(QCoreApplication::translate("ProgramFiles",
                                                          "%1 yedeği %2 yapılamadı: %3. Kurulu program değiştirilmedi.")
                                  .arg(files.program, files.backup, reason(error)));
        }
        reachedSaveStep("backup made");
    }

    std::filesystem::rename(fresh, program, error);
    if (error) {
        const QString why = reason(error);
        if (installed) {
            // The program was never touched; the backup made for this swap goes again.
            std::error_code ignored;
            std::filesystem::remove(backup, ignored);
        }
        syncFolderOf(files.program);
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1, %2 adını alamadı: %3. Kurulu program yerinde bırakıldı.")
                              .arg(files.fresh, files.program, why));
    }
    reachedSaveStep("renamed");
    syncFolderOf(files.program);
    reachedSaveStep("folder synced");
}

#include "programfiles.h"

#include "base/platform.h"
#include "base/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path fsPath(const QString &name)
{
    return std::filesystem::path(QDir::current().absoluteFilePath(name).toStdU16String());
}

// Why a file step failed, from its error code (the system's own words are in its language).
QString reason(const QString &path, int error)
{
    return writeFailureReason(path, error).reason;
}

QString reason(const QString &path, const std::error_code &error)
{
    return reason(path, error.default_error_condition().value());
}

// Makes the file's contents durable before it can become the program.
void syncAndMakeExecutable(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite))
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 açılamadı: %2").arg(name, file.errorString()));
    file.close();
    if (platform::syncFile(name) != 0)
        throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 diske yazılamadı.").arg(name));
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

void swapInNewProgram(const ProgramFiles &files, const ProgramInUse &inUse)
{
    syncAndMakeExecutable(files.fresh);

    // Windows replaces no program file that is running: the swap waits until it is closed.
    while (platform::fileInUse(files.program)) {
        if (!inUse || !inUse())
            throw UpdateError(QCoreApplication::translate("ProgramFiles", "%1 açık olduğu için değiştirilemedi. Kurulu program değiştirilmedi; "
                                                          "indirilen dosya %2 olarak duruyor.")
                                  .arg(files.program, files.fresh));
    }

    std::error_code error;
    const auto program = fsPath(files.program);
    const auto backup = fsPath(files.backup);

    if (std::filesystem::exists(std::filesystem::symlink_status(backup))) {
        std::filesystem::remove(backup, error);
        if (error) {
            throw UpdateError(QCoreApplication::translate("ProgramFiles", "Eski yedek %1 silinemedi: %2. Kurulu program değiştirilmedi.")
                                  .arg(files.backup, reason(files.backup, error)));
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
                                  .arg(files.program, files.backup, reason(files.backup, error)));
        }
        reachedSaveStep("backup made");
    }

    if (const int failed = platform::replaceFile(files.fresh, files.program)) {
        const QString why = reason(files.program, failed);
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

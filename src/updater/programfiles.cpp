#include "programfiles.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
        throw UpdateError(QStringLiteral("%1 açılamadı: %2").arg(name, file.errorString()));
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        throw UpdateError(QStringLiteral("%1 diske yazılamadı.").arg(name));
#endif
    file.close();
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!QFile::setPermissions(name, executable))
        throw UpdateError(QStringLiteral("%1 çalıştırılabilir yapılamadı.").arg(name));
}

// The renames are entries of the current directory; sync it so they survive a power cut.
void syncCurrentDirectory()
{
#ifdef Q_OS_UNIX
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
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
            throw UpdateError(QStringLiteral("Eski yedek %1 silinemedi: %2. Kurulu program değiştirilmedi.")
                                  .arg(files.backup, reason(error)));
        }
    }

    const bool installed = std::filesystem::exists(std::filesystem::symlink_status(program));
    if (installed) {
        std::filesystem::rename(program, backup, error);
        if (error) {
            throw UpdateError(QStringLiteral("%1, %2 adını alamadı: %3. Kurulu program değiştirilmedi.")
                                  .arg(files.program, files.backup, reason(error)));
        }
    }

    std::filesystem::rename(fresh, program, error);
    if (error) {
        const QString why = reason(error);
        if (installed) {
            std::error_code undo;
            std::filesystem::rename(backup, program, undo);
            if (undo) {
                throw UpdateError(QStringLiteral("%1, %2 adını alamadı (%3) ve yedek %4 geri konamadı (%5). "
                                                 "Önceki program %4 adıyla duruyor.")
                                      .arg(files.fresh, files.program, why, files.backup, reason(undo)));
            }
        }
        syncCurrentDirectory();
        throw UpdateError(QStringLiteral("%1, %2 adını alamadı: %3. Kurulu program yerinde bırakıldı.")
                              .arg(files.fresh, files.program, why));
    }
    syncCurrentDirectory();
}

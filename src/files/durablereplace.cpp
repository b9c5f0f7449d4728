/*
 * Puts a finished temporary file in place of a target so a crash at any point leaves one whole
 * file under the target's name. On Unix the temporary first takes the target's permission bits (or
 * a new file's default from the umask) and is fsynced; on every platform it is then renamed over
 * the target, and on Unix the holding folder is fsynced. The optional hook hears each step as it
 * is reached.
 */
#include "files/durablereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void reached(ReplaceStepHook step, const char *name)
{
    if (step)
        step(name);
}

} // namespace

QString replaceDurably(const QString &temporary, const QString &target, ReplaceStepHook step)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(temporary).constData(), O_RDONLY);
    if (fd < 0)
        return QString::fromLocal8Bit(strerror(errno));
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
        mode = existing.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is put straight back. With a mask of 022
        // this gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // errno is saved before close, which could overwrite it.
        const int e = errno;
        ::close(fd);
        return QString::fromLocal8Bit(strerror(e));
    }
    ::close(fd);
#endif
    reached(step, "synced");
    std::error_code error;
    // Absolute paths as UTF-16 keep non-ASCII names intact; this rename replaces an existing
    // target.
    std::filesystem::rename(std::filesystem::path(QFileInfo(temporary).absoluteFilePath().toStdU16String()),
                            std::filesystem::path(QFileInfo(target).absoluteFilePath().toStdU16String()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    reached(step, "renamed");
    // A failed folder sync is not reported; the rename has already happened.
    syncFolderOf(target);
    reached(step, "folder synced");
    return {};
}

void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

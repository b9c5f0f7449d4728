/*
 * Answers the platform calls for POSIX systems with plain system calls on names encoded by
 * QFile::encodeName, returning the errno a failed call leaves. No state is kept between calls, and
 * the console calls never apply here.
 */
#include "base/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool isConsole(int)
{
    return false;
}

int writeConsole(int, QStringView)
{
    return EBADF;
}

bool processGone(qint64 pid)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 sends nothing and only checks the process; ESRCH alone means it is gone, so EPERM
    // (alive but not ours) gives false.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

int syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int e = errno;
    ::close(fd);
    return result == 0 ? 0 : e;
}

int takePermissionsOf(const QString &temporary, const QString &target)
{
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
        mode = existing.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is restored at once; a mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::chmod(QFile::encodeName(temporary).constData(), mode) == 0 ? 0 : errno;
}

int replaceFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool addSecondName(const QString &existing, const QString &name)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData()) == 0;
}

bool fileInUse(const QString &)
{
    return false;
}

bool othersMayRead(const QString &path)
{
    return QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

QByteArray narrowFileName(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray sqliteFileName(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace platform

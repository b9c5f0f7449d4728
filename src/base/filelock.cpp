/*
 * Holds an exclusive flock on a path while a FileLock lives. On Unix the lock goes with the
 * descriptor, which the destructor or process exit closes; elsewhere nothing is locked.
 */
#include "base/filelock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int lockCurrentFile(const QByteArray &path)
{
    for (;;) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        // An unopenable path gives -1: no lock, nothing to close.
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR) {
                ::close(fd);
                continue;
            }
            return fd; // a file system without locks: saves cannot take turns there
        }
        // If the path was replaced between open and flock, the lock guards a stale file; loop and
        // lock what the path names now.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
}

} // namespace

FileLock::FileLock(const QString &path) : m_fd(lockCurrentFile(QFile::encodeName(path))) {}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
#else
FileLock::FileLock(const QString &) {}
FileLock::~FileLock() = default;
#endif

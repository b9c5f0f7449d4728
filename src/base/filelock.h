#pragma once

#include <QString>

// An exclusive lock on the file now under a path, for saves that rename a new file over it. The
// kernel drops it when the process ends, however it ends, so a killed save leaves nothing
// behind. A lock won on a file that has since been replaced is given up and taken again on the
// new one. Where there is no file yet, or no file locking, the lock holds nothing. On Windows
// (filelock_win.cpp) the turn is a named mutex for the path instead, as an open file there
// could not be replaced.
class FileLock final
{
public:
    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

/*
 * Answers the platform calls with the wide-character Windows API on absolute native paths, turning
 * failures into errno values through errorCode so that writeFailureReason words them as on POSIX.
 * Console calls work on the process's standard handles, and narrowFileName copes with the ANSI
 * code page.
 */
#include "base/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <algorithm>
#include <cerrno>

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// The error codes writeFailureReason knows, from Windows' own; minus the code for the rest.
int errorCode(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return EIO;
    // Zero stays 0 for no error; an unlisted code such as 87 returns -87.
    default: return error == 0 ? 0 : -int(error);
    }
}

} // namespace

namespace platform {

namespace {

HANDLE standardHandle(int stream)
{
    // Any stream but 2 gets standard output.
    return GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

} // namespace

bool isConsole(int stream)
{
    const HANDLE h = standardHandle(stream);
    DWORD mode = 0;
    // GetConsoleMode fails on a pipe or file, so a redirected stream is no console.
    return h && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

int writeConsole(int stream, QStringView text)
{
    const HANDLE h = standardHandle(stream);
    // A progress line is redrawn with the terminal sequences of other systems ("\r\033[K"),
    // which a console of Windows 10 and later follows once asked to.
    DWORD mode = 0;
    // The mode is changed only when the flag is missing, and a refusal is ignored: the sequences
    // then show as they are.
    if (GetConsoleMode(h, &mode) && !(mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    const auto *p = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        // In pieces: older consoles refuse a long write whole.
        DWORD written = 0;
        // written counts UTF-16 units; none written is treated as failure so the loop cannot spin.
        // 20000 units go as 8192, 8192 and 3616.
        if (!WriteConsoleW(h, p, DWORD(std::min<qsizetype>(left, 8192)), &written, nullptr) || written == 0) {
            const int error = errorCode(GetLastError());
            // A failure with no error code still reports one.
            return error ? error : EIO;
        }
        p += written;
        left -= written;
    }
    return 0;
}

bool processGone(qint64 pid)
{
    // An id above MAXDWORD is no Windows process id and would be cut short by the DWORD cast.
    if (pid <= 0 || pid > qint64(MAXDWORD) || pid == QCoreApplication::applicationPid())
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process has this id
    // An ended process whose handle someone still holds is gone all the same.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

int syncFile(const QString &path)
{
    // FlushFileBuffers needs a handle that may write; every share mode is given so other holders
    // do not block it.
    HANDLE file = CreateFileW(nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return errorCode(GetLastError());
    const bool flushed = FlushFileBuffers(file);
    // Read before CloseHandle, which may change it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    return flushed ? 0 : errorCode(error);
}

int takePermissionsOf(const QString &, const QString &)
{
    return 0;
}

int replaceFile(const QString &from, const QString &to)
{
    if (!MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // Windows refuses to replace a folder as it refuses a file without the right to: the
        // folder is what the user is to be told of, as on other systems.
        if (error == ERROR_ACCESS_DENIED && QFileInfo(to).isDir())
            return EISDIR;
        return errorCode(error);
    }
    return 0;
}

void syncFolderOf(const QString &)
{
}

bool addSecondName(const QString &existing, const QString &name)
{
    // CreateHardLinkW takes the new name first and the existing file second.
    return CreateHardLinkW(nativePath(name).c_str(), nativePath(existing).c_str(), nullptr);
}

bool fileInUse(const QString &path)
{
    // Every share mode is allowed, so only an open refused by another holder's sharing or lock
    // counts as in use; a missing file gives false.
    HANDLE file = CreateFileW(nativePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool othersMayRead(const QString &path)
{
    const QString profile = QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE")));
    // Without a profile no folder is known to be private.
    if (profile.isEmpty())
        return true;
    // Resolves links; a missing file gives an empty path and so counts as readable by others. The
    // added '/' keeps a sibling such as a profile name with more letters from matching.
    const QString file = QDir::cleanPath(QFileInfo(path).canonicalFilePath());
    return !file.startsWith(profile + QLatin1Char('/'), Qt::CaseInsensitive);
}

QByteArray narrowFileName(const QString &path)
{
    const QByteArray narrow = path.toLocal8Bit();
    // The name survives the code page only if it converts back unchanged.
    if (QString::fromLocal8Bit(narrow) == path)
        return narrow;
    const std::wstring wide = nativePath(path);
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return narrow;
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), size);
    // Writing size or more means the buffer was too small for the name now there; the plain name
    // is used then.
    if (written == 0 || written >= size)
        return narrow;
    shortName.resize(written);
    return QString::fromStdWString(shortName).toLocal8Bit();
}

QByteArray sqliteFileName(const QString &path)
{
    return path.toUtf8();
}

} // namespace platform

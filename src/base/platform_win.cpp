#include "base/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

// The reasons writeFailureReason knows are given in its words; the rest as Windows says them.
QString systemText(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return QStringLiteral("No space left on device");
    case ERROR_ACCESS_DENIED: return QStringLiteral("Permission denied");
    case ERROR_WRITE_PROTECT: return QStringLiteral("Read-only file system");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return QStringLiteral("No such file or directory");
    case ERROR_CRC:
    case ERROR_IO_DEVICE: return QStringLiteral("Input/output error");
    default: break;
    }
    wchar_t *text = nullptr;
    const DWORD size = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = size > 0 ? QString::fromWCharArray(text, int(size)).trimmed() : QString();
    LocalFree(text);
    if (message.isEmpty())
        message = QStringLiteral("Windows error %1").arg(error);
    return message;
}

} // namespace

namespace platform {

bool processGone(qint64 pid)
{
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

QString syncFile(const QString &path)
{
    HANDLE file = CreateFileW(nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return systemText(GetLastError());
    const bool flushed = FlushFileBuffers(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    return flushed ? QString() : systemText(error);
}

QString takePermissionsOf(const QString &, const QString &)
{
    return {};
}

QString replaceFile(const QString &from, const QString &to)
{
    if (!MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return systemText(GetLastError());
    return {};
}

void syncFolderOf(const QString &)
{
}

bool addSecondName(const QString &existing, const QString &name)
{
    return CreateHardLinkW(nativePath(name).c_str(), nativePath(existing).c_str(), nullptr);
}

bool fileInUse(const QString &path)
{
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
    if (profile.isEmpty())
        return true;
    const QString file = QDir::cleanPath(QFileInfo(path).canonicalFilePath());
    return !file.startsWith(profile + QLatin1Char('/'), Qt::CaseInsensitive);
}

QByteArray narrowFileName(const QString &path)
{
    const QByteArray narrow = path.toLocal8Bit();
    if (QString::fromLocal8Bit(narrow) == path)
        return narrow;
    const std::wstring wide = nativePath(path);
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return narrow;
    std::wstring shortName(size, L'\0');
    const DWORD written = GetShortPathNameW(wide.c_str(), shortName.data(), size);
    if (written == 0 || written >= size)
        return narrow;
    shortName.resize(written);
    return QString::fromStdWString(shortName).toLocal8Bit();
}

} // namespace platform

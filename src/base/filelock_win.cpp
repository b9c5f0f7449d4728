#include "base/filelock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <windows.h>

// A file that is open cannot be replaced by a rename on Windows, so the turn is not a lock on
// the file itself but a named mutex for its path: Windows gives it up when the process ends,
// however it ends (the next waiter is told the holder was abandoned and takes it), and every
// program of this user that saves the same path waits for the same one. Names are compared as
// Windows compares them, without regard to case.
namespace {

HANDLE lockFor(const QString &path)
{
    const QString key = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).toLower();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    const std::wstring name = (QStringLiteral("Local\\Velmor-save-") + QString::fromLatin1(hash)).toStdWString();
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex)
        return nullptr; // no mutex to be had: saves cannot take turns
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

} // namespace

FileLock::FileLock(const QString &path) : m_handle(lockFor(path)) {}

FileLock::~FileLock()
{
    if (m_handle) {
        ReleaseMutex(static_cast<HANDLE>(m_handle));
        CloseHandle(static_cast<HANDLE>(m_handle));
    }
}

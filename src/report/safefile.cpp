#include "report/safefile.h"

#include "store/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The rename is durable only once the folder entry is on disk too.
void syncFolder(const QString &path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void throwWriteError(const QString &path, const QString &systemText)
{
    QString reason = systemText;
    const QString lower = systemText.toLower();
    if (lower.contains(u"no space"))
        reason = QStringLiteral("diskte yer kalmadı");
    else if (lower.contains(u"permission") || lower.contains(u"read-only"))
        reason = QStringLiteral("yazma izni yok");
    throw VelmorError(QStringLiteral("\"%1\" dosyası yazılamadı: %2. Hedef dosya değiştirilmedi.")
                          .arg(QDir::toNativeSeparators(path), reason));
}

void checkWritableFolder(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists() || !folder.isDir())
        throw VelmorError(QStringLiteral("\"%1\" dosyası yazılamadı: \"%2\" klasörü yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isWritable())
        throw VelmorError(QStringLiteral("\"%1\" dosyası yazılamadı: \"%2\" klasörüne yazma izni yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
}

SafeFile::SafeFile(const QString &path) : m_file(path), m_path(path)
{
    checkWritableFolder(path);
    m_file.setDirectWriteFallback(false);
    if (!m_file.open(QIODevice::WriteOnly))
        throwWriteError(path, m_file.errorString());
}

SafeFile::~SafeFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

void SafeFile::write(const QByteArray &data)
{
    if (m_file.write(data) != data.size())
        throwWriteError(m_path, m_file.errorString());
}

void SafeFile::commit()
{
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0)
        throwWriteError(m_path, m_file.errorString().isEmpty() ? QString::fromLocal8Bit(strerror(errno)) : m_file.errorString());
    if (!m_file.commit())
        throwWriteError(m_path, m_file.errorString());
    syncFolder(m_path);
}

SafeFileName::SafeFileName(const QString &path) : m_path(path)
{
    checkWritableFolder(path);
    const QFileInfo info(path);
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throwWriteError(path, reserve.errorString());
    m_temp = reserve.fileName();
}

SafeFileName::~SafeFileName()
{
    if (!m_committed)
        QFile::remove(m_temp);
}

void SafeFileName::commit()
{
    const QByteArray temp = QFile::encodeName(m_temp);
    const int fd = ::open(temp.constData(), O_RDONLY);
    // The temporary name was made private; the finished file gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (fd >= 0)
        ::fchmod(fd, 0666 & ~mask);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        throwWriteError(m_path, QString::fromLocal8Bit(strerror(e)));
    }
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        throwWriteError(m_path, QString::fromLocal8Bit(strerror(errno)));
    m_committed = true;
    syncFolder(m_path);
}

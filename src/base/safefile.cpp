#include "base/safefile.h"

#include "base/error.h"
#include "base/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

namespace {

SaveStepHook stepHook = nullptr;

QString temporaryPrefix(const QFileInfo &target)
{
    return QStringLiteral(".") + target.fileName() + QLatin1Char('.');
}

// Whether the process a temporary's name gives has gone.
bool orphaned(const QString &pidText)
{
    bool ok = false;
    const qint64 pid = pidText.toLongLong(&ok);
    return ok && platform::processGone(pid);
}

// Temporaries of earlier saves of this target whose process died before it could remove them
// (".NAME.PID.XXXXXX" and what a writer derived from that name). A live process's are left
// alone: it may be writing them now.
void removeOrphanedTemporaries(const QFileInfo &target)
{
    const QString prefix = temporaryPrefix(target);
    const QDir folder(target.absolutePath());
    const QStringList names = folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString rest = name.mid(prefix.size());
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot > 0 && orphaned(rest.left(dot)))
            QFile::remove(folder.filePath(name));
    }
}

} // namespace

void setSaveStepHook(SaveStepHook hook)
{
    stepHook = hook;
}

void reachedSaveStep(const char *step)
{
    if (stepHook)
        stepHook(step);
}

namespace {

// The folder a failed write went to has (next to) no room left: the reason for a write that
// failed with an unknown error or a short write, which leave no system text behind.
bool diskFull(const QString &path)
{
    QStorageInfo storage(QFileInfo(path).absolutePath());
    storage.refresh();
    return storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < 64 * 1024;
}

} // namespace

WriteFailure writeFailureReason(const QString &path, int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return {QCoreApplication::translate("SafeFile", "diskte yer kalmadı"), QCoreApplication::translate("SafeFile", "Diskte yer açıp yeniden deneyin.")};
    case EISDIR:
        return {QCoreApplication::translate("SafeFile", "bu adda bir klasör var"), QCoreApplication::translate("SafeFile", "Başka bir dosya adı seçin.")};
    case ENOTDIR:
        return {QCoreApplication::translate("SafeFile", "yolun bir parçası klasör değil, dosya"), QCoreApplication::translate("SafeFile", "Var olan bir klasör seçin.")};
    case EEXIST:
        return {QCoreApplication::translate("SafeFile", "bu adda dosya olmayan bir şey var"), QCoreApplication::translate("SafeFile", "Başka bir dosya adı seçin.")};
    case EROFS:
        return {QCoreApplication::translate("SafeFile", "disk salt okunur"), QCoreApplication::translate("SafeFile", "Yazılabilir bir klasör seçin.")};
    case EACCES:
    case EPERM:
        return {QCoreApplication::translate("SafeFile", "yazma izni yok"), QCoreApplication::translate("SafeFile", "Yazma izniniz olan bir klasör seçin.")};
    case ENOENT:
        return {QCoreApplication::translate("SafeFile", "klasör bu arada kaldırıldı"), QCoreApplication::translate("SafeFile", "Var olan bir klasör seçin.")};
    case EIO:
        return {QCoreApplication::translate("SafeFile", "disk okunup yazılamıyor (giriş/çıkış hatası)"), QCoreApplication::translate("SafeFile", "Diski denetleyin ya da başka bir diske yazın.")};
    case 0:
        if (diskFull(path))
            return {QCoreApplication::translate("SafeFile", "diskte yer kalmadı"), QCoreApplication::translate("SafeFile", "Diskte yer açıp yeniden deneyin.")};
        return {QCoreApplication::translate("SafeFile", "yazma sırasında bilinmeyen bir hata oldu"), QCoreApplication::translate("SafeFile", "Yeniden deneyin ya da başka bir klasör seçin.")};
    default:
        if (diskFull(path))
            return {QCoreApplication::translate("SafeFile", "diskte yer kalmadı"), QCoreApplication::translate("SafeFile", "Diskte yer açıp yeniden deneyin.")};
        return {QCoreApplication::translate("SafeFile", "sistem hatası %1").arg(error), QCoreApplication::translate("SafeFile", "Yeniden deneyin ya da başka bir klasör seçin.")};
    }
}

void throwWriteError(const QString &path, int error)
{
    const WriteFailure failure = writeFailureReason(path, error);
    throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: %2. Hedef dosya değiştirilmedi. %3")
                          .arg(QDir::toNativeSeparators(path), failure.reason, failure.advice));
}

int lastFileError(const QFileDevice &file)
{
    const int error = errno;
    return file.error() == QFileDevice::NoError ? 0 : file.error() == QFileDevice::ResourceError && error == 0 ? ENOSPC : error;
}

void checkWritableFolder(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.exists() && !folder.isDir())
        throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: \"%2\" bir klasör değil, dosya. Var olan bir klasör seçin.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
    if (!folder.exists())
        throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: \"%2\" klasörü yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isWritable())
        throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: \"%2\" klasörüne yazma izni yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
}

// A link to the file stays a link: the file it finally names is the one replaced.
namespace {

// A new, empty temporary beside target (".NAME.PID.XXXXXX"), once the folder is checked and the
// temporaries that dead processes left beside it are gone.
QString makeTemporaryBeside(const QString &target)
{
    checkWritableFolder(target);
    const QFileInfo info(target);
    removeOrphanedTemporaries(info);
    QTemporaryFile reserve(info.absolutePath() + QLatin1Char('/') + temporaryPrefix(info) + QString::number(QCoreApplication::applicationPid())
                           + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throwWriteError(target, lastFileError(reserve));
    reachedSaveStep("temporary made");
    return reserve.fileName();
}

} // namespace

SafeFileName::SafeFileName(const QString &path) : m_path(finalLinkTarget(path)), m_temp(makeTemporaryBeside(m_path))
{
}

SafeFileName::~SafeFileName()
{
    if (!m_committed)
        QFile::remove(m_temp);
}

void SafeFileName::commit()
{
    // The temporary name was made private; the finished file gets the permissions of the one it
    // replaces (a settings file that holds a password stays the owner's), else the usual ones.
    if (const int error = replaceDurably(m_temp, m_path))
        throwWriteError(m_path, error);
    m_committed = true;
}

namespace {

[[noreturn]] void throwNameTaken(const QString &path)
{
    throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: bu adda bir dosya var; ona dokunulmadı.")
                          .arg(QDir::toNativeSeparators(path)));
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

NewFile::NewFile(const QString &path, Temporary temporary) : m_path(QFileInfo(path).absoluteFilePath())
{
    if (nameTaken(m_path))
        throwNameTaken(m_path);
    m_temp = makeTemporaryBeside(m_path);
    if (temporary == Temporary::NameOnly)
        QFile::remove(m_temp);
}

NewFile::~NewFile()
{
    if (m_committed)
        return;
    const QFileInfo temp(m_temp);
    const QStringList derived = temp.dir().entryList({temp.fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : derived)
        QFile::remove(temp.dir().filePath(name));
}

void NewFile::commit()
{
    if (const int error = platform::syncFile(m_temp))
        throwWriteError(m_path, error);
    reachedSaveStep("synced");
    // QFile::rename never replaces what is there: a file made meanwhile under the name stays.
    if (nameTaken(m_path))
        throwNameTaken(m_path);
    QFile temp(m_temp);
    errno = 0;
    if (!temp.rename(m_path)) {
        if (nameTaken(m_path))
            throwNameTaken(m_path);
        throwWriteError(m_path, lastFileError(temp));
    }
    m_committed = true;
    reachedSaveStep("renamed");
    syncFolderOf(m_path);
    reachedSaveStep("folder synced");
}

SafeFile::SafeFile(const QString &path) : m_name(path), m_file(m_name.temporaryPath())
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwWriteError(m_name.path(), lastFileError(m_file));
}

SafeFile::~SafeFile()
{
    m_file.close();
}

void SafeFile::write(const QByteArray &data)
{
    errno = 0;
    if (m_file.write(data) != data.size())
        throwWriteError(m_name.path(), lastFileError(m_file));
    reachedSaveStep("written");
}

void SafeFile::commit()
{
    errno = 0;
    if (!m_file.flush())
        throwWriteError(m_name.path(), lastFileError(m_file));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throwWriteError(m_name.path(), lastFileError(m_file));
    m_name.commit();
}

void removeOrphanedTemporaries(const QString &folderPath, const QString &pattern)
{
    const QDir folder(folderPath);
    // ".NAME.PID.XXXXXX" for every NAME the pattern matches.
    const QRegularExpression name(QStringLiteral("^\\.(%1)\\.([0-9]+)\\.")
                                      .arg(QRegularExpression::wildcardToRegularExpression(
                                               pattern, QRegularExpression::UnanchoredWildcardConversion)));
    const QStringList names = folder.entryList({QStringLiteral(".") + pattern + QStringLiteral(".*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : names) {
        const QRegularExpressionMatch m = name.match(n);
        if (m.hasMatch() && orphaned(m.captured(2)))
            QFile::remove(folder.filePath(n));
    }
}

SafeFileGroup::~SafeFileGroup() = default;

QString SafeFileGroup::add(const QString &path)
{
    m_files.push_back(std::make_unique<SafeFileName>(path));
    return m_files.back()->temporaryPath();
}

void SafeFileGroup::commit(const QStringList &stale)
{
    // Everything that can be known to fail is checked before the first file changes: a target
    // that is not a plain file, a temporary that cannot be synced to disk.
    for (const auto &file : m_files) {
        const QFileInfo target(file->path());
        if (target.exists() && !target.isFile())
            throwWriteError(file->path(), target.isDir() ? EISDIR : EEXIST);
    }
    for (const auto &file : m_files) {
        if (const int error = platform::syncFile(file->temporaryPath()))
            throwWriteError(file->path(), error);
        reachedSaveStep("page synced");
    }
    // Each file replaced keeps a second name until all are, so that a failure can put it back.
    struct Replaced
    {
        SafeFileName *file;
        QString kept; // the earlier file, or empty when there was none
    };
    std::vector<Replaced> replaced;
    auto putBack = [&replaced] {
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            if (it->kept.isEmpty())
                QFile::remove(it->file->path());
            else
                platform::replaceFile(it->kept, it->file->path());
        }
    };
    for (const auto &file : m_files) {
        Replaced r{file.get(), {}};
        if (QFileInfo::exists(file->path())) {
            r.kept = file->temporaryPath() + QStringLiteral("-old");
            if (!platform::addSecondName(file->path(), r.kept))
                r.kept.clear(); // no second name on this file system: this one cannot be put back
        }
        try {
            file->commit();
        } catch (...) {
            if (!r.kept.isEmpty())
                QFile::remove(r.kept);
            putBack();
            throw;
        }
        replaced.push_back(std::move(r));
    }
    for (const Replaced &r : replaced)
        if (!r.kept.isEmpty())
            QFile::remove(r.kept);
    for (const QString &name : stale) {
        if (QFile::remove(name))
            reachedSaveStep("stale removed");
    }
    if (!stale.isEmpty())
        syncFolderOf(stale.first());
}

int replaceDurably(const QString &temporary, const QString &target)
{
    int error = platform::takePermissionsOf(temporary, target);
    if (error == 0)
        error = platform::syncFile(temporary);
    if (error != 0)
        return error;
    reachedSaveStep("synced");
    error = platform::replaceFile(temporary, target);
    if (error != 0)
        return error;
    reachedSaveStep("renamed");
    syncFolderOf(target);
    reachedSaveStep("folder synced");
    return 0;
}

QString finalLinkTarget(const QString &path)
{
    QString current = path;
    // As many links as the system itself follows in one path (Linux's limit).
    for (int step = 0; step < 40; ++step) {
        const QFileInfo info(current);
        // isSymLink() would take a shortcut for a link too.
        if (!info.isSymbolicLink())
            return current;
        // symLinkTarget gives the absolute path one link names.
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            return current;
        current = next;
    }
    return current;
}

void syncFolderOf(const QString &path)
{
    platform::syncFolderOf(path);
}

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


// A link to the file stays a link: the file it points to is the one replaced.
QString finalTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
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

WriteFailure writeFailureReason(const QString &path, const QString &systemText)
{
    const QString lower = systemText.toLower();
    auto says = [&lower](const char *text) { return lower.contains(QLatin1StringView(text)); };
    if (says("no space") || says("disk quota") || says("file too large") || diskFull(path))
        return {QCoreApplication::translate("SafeFile", "diskte yer kalmadı"), QCoreApplication::translate("SafeFile", "Diskte yer açıp yeniden deneyin.")};
    if (says("is a directory"))
        return {QCoreApplication::translate("SafeFile", "bu adda bir klasör var"), QCoreApplication::translate("SafeFile", "Başka bir dosya adı seçin.")};
    if (says("not a directory"))
        return {QCoreApplication::translate("SafeFile", "yolun bir parçası klasör değil, dosya"), QCoreApplication::translate("SafeFile", "Var olan bir klasör seçin.")};
    if (says("file exists"))
        return {QCoreApplication::translate("SafeFile", "bu adda dosya olmayan bir şey var"), QCoreApplication::translate("SafeFile", "Başka bir dosya adı seçin.")};
    if (says("read-only"))
        return {QCoreApplication::translate("SafeFile", "disk salt okunur"), QCoreApplication::translate("SafeFile", "Yazılabilir bir klasör seçin.")};
    if (says("permission") || says("not permitted") || says("access denied"))
        return {QCoreApplication::translate("SafeFile", "yazma izni yok"), QCoreApplication::translate("SafeFile", "Yazma izniniz olan bir klasör seçin.")};
    if (says("no such file"))
        return {QCoreApplication::translate("SafeFile", "klasör bu arada kaldırıldı"), QCoreApplication::translate("SafeFile", "Var olan bir klasör seçin.")};
    if (says("input/output"))
        return {QCoreApplication::translate("SafeFile", "disk okunup yazılamıyor (giriş/çıkış hatası)"), QCoreApplication::translate("SafeFile", "Diski denetleyin ya da başka bir diske yazın.")};
    if (systemText.trimmed().isEmpty() || says("unknown error") || says("bilinmeyen"))
        return {QCoreApplication::translate("SafeFile", "yazma sırasında bilinmeyen bir hata oldu"), QCoreApplication::translate("SafeFile", "Yeniden deneyin ya da başka bir klasör seçin.")};
    return {systemText, QCoreApplication::translate("SafeFile", "Yeniden deneyin ya da başka bir klasör seçin.")};
}

void throwWriteError(const QString &path, const QString &systemText)
{
    const WriteFailure failure = writeFailureReason(path, systemText);
    throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: %2. Hedef dosya değiştirilmedi. %3")
                          .arg(QDir::toNativeSeparators(path), failure.reason, failure.advice));
}

void throwWriteErrno(const QString &path, int error)
{
    throwWriteError(path, QString::fromLocal8Bit(std::strerror(error)));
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

SafeFileName::SafeFileName(const QString &path) : m_path(finalTarget(path))
{
    checkWritableFolder(m_path);
    const QFileInfo info(m_path);
    removeOrphanedTemporaries(info);
    QTemporaryFile reserve(info.absolutePath() + QLatin1Char('/') + temporaryPrefix(info) + QString::number(QCoreApplication::applicationPid())
                           + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throwWriteError(m_path, reserve.errorString());
    m_temp = reserve.fileName();
    reachedSaveStep("temporary made");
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
    const QString failure = replaceDurably(m_temp, m_path);
    if (!failure.isEmpty())
        throwWriteError(m_path, failure);
    m_committed = true;
}

SafeFile::SafeFile(const QString &path) : m_name(path), m_file(m_name.temporaryPath())
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwWriteError(m_name.path(), m_file.errorString());
}

SafeFile::~SafeFile()
{
    m_file.close();
}

void SafeFile::write(const QByteArray &data)
{
    if (m_file.write(data) != data.size())
        throwWriteError(m_name.path(), m_file.errorString());
    reachedSaveStep("written");
}

void SafeFile::commit()
{
    if (!m_file.flush())
        throwWriteError(m_name.path(), m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throwWriteError(m_name.path(), m_file.errorString());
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
            throwWriteErrno(file->path(), target.isDir() ? EISDIR : EEXIST);
    }
    for (const auto &file : m_files) {
        const QString failure = platform::syncFile(file->temporaryPath());
        if (!failure.isEmpty())
            throwWriteError(file->path(), failure);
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

QString replaceDurably(const QString &temporary, const QString &target)
{
    QString failure = platform::takePermissionsOf(temporary, target);
    if (failure.isEmpty())
        failure = platform::syncFile(temporary);
    if (!failure.isEmpty())
        return failure;
    reachedSaveStep("synced");
    failure = platform::replaceFile(temporary, target);
    if (!failure.isEmpty())
        return failure;
    reachedSaveStep("renamed");
    syncFolderOf(target);
    reachedSaveStep("folder synced");
    return {};
}

void syncFolderOf(const QString &path)
{
    platform::syncFolderOf(path);
}

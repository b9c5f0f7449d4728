/*
 * Gives each save a hidden temporary file in its target's folder, named after the saving process,
 * and puts it over the target only at commit. SafeFileName follows a symbolic link to the file it
 * names, checks the folder, removes temporaries left by dead processes and reserves the temporary.
 * SafeFile writes through a QFile on that temporary, then hands it back to SafeFileName for the
 * replace. saveIniValue copies the old INI into the temporary under a lock, lets QSettings change
 * one key there, then commits. Each step reports its name to one process-wide hook.
 */
#include "report/safefile.h"

#include "files/durablereplace.h"
#include "files/filelock.h"
#include "store/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// A plain global with no locking: set it before any save starts. While it is null, steps are not
// reported.
SaveStepHook stepHook = nullptr;

QString temporaryPrefix(const QFileInfo &target)
{
    // For a target "report.xlsx" this gives ".report.xlsx.", the start of every temporary name for
    // that target. The constructor and the cleanup both build on it, so they always agree.
    return QStringLiteral(".") + target.fileName() + QLatin1Char('.');
}

// Temporaries of earlier saves of this target whose process died before it could remove them
// (".NAME.PID.XXXXXX" and what a writer derived from that name). A live process's are left
// alone: it may be writing them now.
void removeOrphanedTemporaries(const QFileInfo &target)
{
    const QString prefix = temporaryPrefix(target);
    const QDir folder(target.absolutePath());
    // QDir::Hidden is needed because every temporary name starts with a dot, and such files are
    // not listed otherwise.
    const QStringList names = folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString rest = name.mid(prefix.size());
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        bool ok = false;
        // For ".a.xlsx.4711.Ab12Cd" the rest is "4711.Ab12Cd", dot is 4 and pid is 4711. dot <= 0
        // rejects a name with no dot or an empty number, and the process's own files are skipped.
        const qint64 pid = rest.left(dot).toLongLong(&ok);
        if (dot <= 0 || !ok || pid <= 0 || pid == qint64(::getpid()))
            continue;
        // Signal 0 only asks whether the process exists. Any answer but ESRCH leaves the file in
        // place, for example EPERM for another user's process, so a file is removed only when its
        // process is known to be gone.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QFile::remove(folder.filePath(name));
    }
}


// A link to the file stays a link: the file it points to is the one replaced.
QString finalTarget(const QString &path)
{
    const QFileInfo info(path);
    // With a link resolved here, the temporary is made in the folder of the file that is actually
    // replaced.
    return info.isSymLink() ? info.symLinkTarget() : path;
}

} // namespace

void setSaveStepHook(SaveStepHook hook)
{
    stepHook = hook;
}

// Called at the step boundaries in this file, and passed to replaceDurably so that it can report
// its own steps.
void reachedSaveStep(const char *step)
{
    if (stepHook)
        stepHook(step);
}

void throwWriteError(const QString &path, const QString &systemText)
{
    QString reason = systemText;
    const QString lower = systemText.toLower();
    // Matching is done on the lowercased system text: "No space left on device" gets the short
    // disk-full reason. Text that matches neither case is shown as the system gave it.
    if (lower.contains(u"no space"))
        reason = QCoreApplication::translate("SafeFile", "diskte yer kalmadı");
    else if (lower.contains(u"permission") || lower.contains(u"read-only"))
        reason = QCoreApplication::translate("SafeFile", "yazma izni yok");
    throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: %2. Hedef dosya değiştirilmedi.")
                          .arg(QDir::toNativeSeparators(path), reason));
}

void checkWritableFolder(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Checked before the temporary is made, so that a missing or read-only folder gives a message
    // naming the folder rather than the temporary's open error.
    if (!folder.exists() || !folder.isDir())
        throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: \"%2\" klasörü yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isWritable())
        throw VelmorError(QCoreApplication::translate("SafeFile", "\"%1\" dosyası yazılamadı: \"%2\" klasörüne yazma izni yok.")
                              .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder.filePath())));
}

// m_path is resolved first, so the folder check, the cleanup and the temporary all concern the
// file that will be replaced.
SafeFileName::SafeFileName(const QString &path) : m_path(finalTarget(path))
{
    checkWritableFolder(m_path);
    const QFileInfo info(m_path);
    removeOrphanedTemporaries(info);
    QTemporaryFile reserve(info.absolutePath() + QLatin1Char('/') + temporaryPrefix(info) + QString::number(::getpid())
                           + QStringLiteral(".XXXXXX"));
    // With auto-remove off, the file stays on disk when reserve goes out of scope. From then on,
    // this object's destructor removes it unless commit succeeds.
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throwWriteError(m_path, reserve.errorString());
    m_temp = reserve.fileName();
    reachedSaveStep("temporary made");
}

SafeFileName::~SafeFileName()
{
    // Covers every exit before a successful commit, including an exception from SafeFile's
    // constructor or from write.
    if (!m_committed)
        QFile::remove(m_temp);
}

void SafeFileName::commit()
{
    // The temporary name was made private; the finished file gets the permissions of the one it
    // replaces (a settings file that holds a password stays the owner's), else the usual ones.
    const QString failure = replaceDurably(m_temp, m_path, reachedSaveStep);
    if (!failure.isEmpty())
        throwWriteError(m_path, failure);
    // Set only after replaceDurably reports no failure. A failed commit throws first, and the
    // destructor then removes the temporary.
    m_committed = true;
}

// m_name is declared before m_file, so the temporary exists before m_file takes its path.
SafeFile::SafeFile(const QString &path) : m_name(path), m_file(m_name.temporaryPath())
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwWriteError(m_name.path(), m_file.errorString());
}

SafeFile::~SafeFile()
{
    // m_file is destroyed before m_name, so the handle is closed before an uncommitted temporary
    // is removed.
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
    // Flushed and then closed, with each step checked, so a write error still in the buffer
    // surfaces here and not after the rename.
    if (!m_file.flush())
        throwWriteError(m_name.path(), m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throwWriteError(m_name.path(), m_file.errorString());
    m_name.commit();
}

void saveIniValue(const QString &path, const QString &key, const QVariant &value)
{
    checkWritableFolder(path);
    // Held until the function returns, across the copy, the edit and the commit, so no other save
    // can replace the file between the read of the old text and the rename.
    const FileLock lock(path);
    SafeFileName out(path);
    {
        // The scope closes both files before QSettings opens the temporary.
        QFile old(path);
        QFile temp(out.temporaryPath());
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throwWriteError(path, temp.errorString());
        // With no old file, the temporary stays empty and QSettings starts a new INI.
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly))
                throwWriteError(path, old.errorString());
            const QByteArray text = old.readAll();
            if (temp.write(text) != text.size() || !temp.flush())
                throwWriteError(path, temp.errorString());
        }
    }
    reachedSaveStep("copied");
    {
        QSettings ini(out.temporaryPath(), QSettings::IniFormat);
        ini.setValue(key, value);
        ini.sync();
        // sync writes the file now, and status reports a failure that setValue alone would not
        // show.
        if (ini.status() != QSettings::NoError)
            throwWriteError(path, QCoreApplication::translate("SafeFile", "ayarlar yazılamadı"));
    }
    reachedSaveStep("written");
    out.commit();
}

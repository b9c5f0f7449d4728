#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <vector>

// Every save of both programs goes through here: a new file is written beside its target, synced
// and renamed over it, so that the target is at every moment the old file or the new one, whole.
// Every failure throws VelmorError with a Turkish text naming the file.

// For writers that insist on a file name of their own: a free temporary name in
// the target's folder, removed on destruction unless commit() synced it to disk and renamed it
// over the target. The target is at every moment either the old file or the new one, whole; a
// process killed midway leaves at most a hidden temporary (".NAME.PID.XXXXXX") that the next save
// of the same target removes once its process is gone. The finished file keeps the permissions
// of the file it replaces.
class SafeFileName final
{
public:
    explicit SafeFileName(const QString &path);
    ~SafeFileName();

    const QString &path() const { return m_path; }
    const QString &temporaryPath() const { return m_temp; }
    void commit();

private:
    QString m_path;
    QString m_temp;
    bool m_committed = false;
};

// A file that is to appear whole under a name that holds nothing yet (a new database, an imported
// one): built under a temporary name beside the target (".NAME.PID.XXXXXX", as a save's), then
// commit() syncs it, gives it the target's name without replacing anything found there, and
// syncs the folder. Destroyed without commit, the temporary goes, with the files a writer made
// beside it under names that begin with its own (SQLite's "-journal"); what a killed process
// left is removed by the next NewFile or save of the same target once its process is gone.
// Every failure throws VelmorError with a Turkish text naming the file.
class NewFile final
{
public:
    // Whether an empty file is left under the temporary name, or only the name is chosen, for a
    // writer that makes its file itself and refuses one that is there (SQLite).
    enum class Temporary { Empty, NameOnly };

    explicit NewFile(const QString &path, Temporary temporary = Temporary::Empty);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    const QString &path() const { return m_path; }
    const QString &temporaryPath() const { return m_temp; }
    // Throws when the target's name was taken meanwhile (what holds it is left alone).
    void commit();

private:
    QString m_path;
    QString m_temp;
    bool m_committed = false;
};

// Output that appears under its name only when it is complete: written to a SafeFileName's
// temporary file and renamed over the target on commit(). Destroyed without commit, or on any
// failure, the temporary file goes away and the target is untouched. Every failure throws
// VelmorError with a Turkish text naming the file.
class SafeFile final
{
public:
    explicit SafeFile(const QString &path);
    ~SafeFile();

    QIODevice &device() { return m_file; }
    void write(const QByteArray &data);
    void commit();

private:
    SafeFileName m_name;
    QFile m_file;
};

// Files that are to appear together (the pages of a JPEG export): each is written under its
// own SafeFileName's temporary name, and commit() puts them in place only once every one is
// written. Before the first rename every target is checked (a folder or other non-file under a
// page's name fails the whole set) and every temporary is synced; a rename that still fails puts
// back the files already replaced, so a failure leaves the earlier set as it was. After the
// renames the files of an earlier, longer set that this one does not replace are removed.
//
// The renames of one commit follow each other at once, but they are several: a process killed
// among them leaves each file whole, some of the old set and some of the new. The next commit of
// the same set finishes the job and removes what a killed one left behind.
class SafeFileGroup final
{
public:
    SafeFileGroup() = default;
    ~SafeFileGroup();
    SafeFileGroup(const SafeFileGroup &) = delete;
    SafeFileGroup &operator=(const SafeFileGroup &) = delete;

    // Adds a target; returns the temporary name to write it to.
    QString add(const QString &path);
    // stale: names of an earlier set to remove once the new one is in place.
    void commit(const QStringList &stale);

private:
    std::vector<std::unique_ptr<SafeFileName>> m_files;
};

// Removes the temporaries of saves of any target in folder whose name matches the wildcard
// pattern (e.g. "rapor_*.jpg") whose process is gone.
void removeOrphanedTemporaries(const QString &folder, const QString &pattern);

// Why a write failed and what to do, in Turkish, from the system's error code (an errno value;
// 0 where none is known, as after a short write, when a folder with no room left says the disk is
// full). The code, not the system's own text, decides: that text is in the system's language.
struct WriteFailure
{
    QString reason; // "diskte yer kalmadı"
    QString advice; // "Diskte yer açıp yeniden deneyin."
};
WriteFailure writeFailureReason(const QString &path, int error);
// "Cannot write FILE: reason." with writeFailureReason's reason and advice.
[[noreturn]] void throwWriteError(const QString &path, int error);
// The error code of a file operation that has just failed: errno as the failed call left it,
// read at once after it (0 when the file reports no system error).
int lastFileError(const QFileDevice &file);
// Throws when the folder of path does not exist or cannot be written into.
void checkWritableFolder(const QString &path);

// Puts the finished file temporary in place of target so that a crash at any moment leaves one of
// the two whole under target's name: temporary takes the permissions of the file it replaces
// (else those a new file gets), is synced to disk, renamed over target, and the folder is synced
// so the rename lasts. Returns 0, or the error code (errno) of the step that failed, in which
// case target is unchanged and temporary is left to the caller.
int replaceDurably(const QString &temporary, const QString &target);

// The file that path names once every symbolic link on the way is followed (a link to a link to
// a file gives the file, missing or not); path itself when it is no link. A Windows shortcut
// (.lnk) is a file of its own, as it is to every program that opens it, and is not followed. A
// chain that loops, or runs longer than the system would follow, ends at the last link reached.
QString finalLinkTarget(const QString &path);

// Syncs the folder that holds path: a rename or a new file in it is durable only then.
void syncFolderOf(const QString &path);

// Each save, and the updater's swap of the program file, calls the hook after each of its steps
// with the step's name: the temporary file made, data written, synced, renamed, the folder
// synced. The reliability tests stop the process there to show that no step boundary leaves a
// broken target; the programs set none.
using SaveStepHook = void (*)(const char *step);
void setSaveStepHook(SaveStepHook hook);
void reachedSaveStep(const char *step);

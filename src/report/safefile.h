#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>

// For writers that insist on a file name of their own (libxlsxwriter): a free temporary name in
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

// Sets one key of an INI file (QSettings' format) through a SafeFileName, so that a save cut
// short anywhere leaves the old file whole. Saves of the same file by several processes take
// turns (a lock on the file itself, which a killed process cannot leave behind), so none loses
// another's key.
void saveIniValue(const QString &path, const QString &key, const QVariant &value);

// "Cannot write FILE: reason." with a Turkish reason for the usual causes.
[[noreturn]] void throwWriteError(const QString &path, const QString &systemText);
// Throws when the folder of path does not exist or cannot be written into.
void checkWritableFolder(const QString &path);

// Each save calls the hook after each of its steps with the step's name: the temporary file made,
// data written, synced, renamed, the folder synced. The reliability tests stop the process there
// to show that no step boundary leaves a broken target; the program sets none.
using SaveStepHook = void (*)(const char *step);
void setSaveStepHook(SaveStepHook hook);
void reachedSaveStep(const char *step);

#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Output that appears under its name only when it is complete: it is written to a temporary file
// in the target's folder, synced to disk and renamed over the target on commit(). Destroyed
// without commit, or on any failure, the temporary file goes away and the target is untouched.
// Every failure throws VelmorError with a Turkish text naming the file.
class SafeFile final
{
public:
    explicit SafeFile(const QString &path);
    ~SafeFile();

    QIODevice &device() { return m_file; }
    void write(const QByteArray &data);
    void commit();

private:
    QSaveFile m_file;
    QString m_path;
};

// For writers that insist on a file name of their own (libxlsxwriter): a free temporary name in
// the target's folder, removed on destruction unless commit() renamed it over the target.
class SafeFileName final
{
public:
    explicit SafeFileName(const QString &path);
    ~SafeFileName();

    const QString &temporaryPath() const { return m_temp; }
    void commit();

private:
    QString m_path;
    QString m_temp;
    bool m_committed = false;
};

// "Cannot write FILE: reason." with a Turkish reason for the usual causes.
[[noreturn]] void throwWriteError(const QString &path, const QString &systemText);
// Throws when the folder of path does not exist or cannot be written into.
void checkWritableFolder(const QString &path);

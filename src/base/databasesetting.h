#pragma once

#include <QString>

// The database a program works on, as Velmor's settings file ([velmor] database), the --database
// option or a command's argument names it: a PostgreSQL server (a postgresql:// or postgres://
// URL) or a SQLite file, "Master.db" in the current folder when nothing is named. Velmor and
// Guncelle both read it here.
class DatabaseSetting final
{
public:
    // The key of Velmor's settings file that holds the setting.
    static QString settingsKey();
    // The SQLite file used when no database is named.
    static QString defaultFile();

    // setting as written; empty names the default file.
    explicit DatabaseSetting(const QString &setting = QString());
    // The database Velmor's settings file at iniPath names, as written there (commas and all),
    // its blanks trimmed; the default file when the file or the key is missing or empty. Throws
    // VelmorError when the file is there but cannot be read: the book it names is not known.
    static DatabaseSetting fromSettingsFile(const QString &iniPath);

    // The URL or the file as it is to be opened.
    const QString &text() const { return m_text; }
    bool isPostgres() const;
    // The SQLite file's absolute path; empty for a PostgreSQL server.
    QString filePath() const;

private:
    QString m_text;
};

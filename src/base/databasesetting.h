#pragma once

#include <QString>

// The database a program works on, as Velmor's settings file ([velmor] database), the --database
// option or a command's argument names it: a PostgreSQL server (a postgresql:// or postgres://
// URL) or a SQLite file, "Master.db" in the current folder when nothing is named. Velmor and
// Guncelle both read it here. Blanks around the setting do not count, and the scheme is
// recognised as URLs are, in any case and however many slashes follow it ("POSTGRESQL:/..."
// is a server address that does not parse, never a file name).
class DatabaseSetting final
{
public:
    // The key of Velmor's settings file that holds the setting.
    static QString settingsKey();
    // The SQLite file used when no database is named.
    static QString defaultFile();
    // Where PostgreSQL passwords are read from (libpq's file), as messages name it:
    // ~/.pgpass, on Windows %APPDATA%\postgresql\pgpass.conf.
    static QString passwordFile();

    // setting as written, its surrounding blanks left out; empty names the default file.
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

    // Text that may hold an address, as a message shows it: every "user:password@" of a URL
    // written "user:***@", whatever the scheme.
    static QString withoutPassword(const QString &text);

private:
    QString m_text;
};

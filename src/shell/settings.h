#pragma once

#include <QString>
#include <QUrl>

// Velmor's own settings, in the INI file "Velmor.ini" in the current directory (the folder that
// holds the database), like the updater's Guncelle.ini:
//
//     [velmor]
//     database=Master.db                  ; a SQLite file or a postgresql:// URL
//     web=https://www.kelvano.com.tr      ; the maker's web site, opened by Yardım > Kelvano
//     language=en                         ; en or tr; unset: the system's language, else Turkish
//
// Values are read as written (base/inifile.h): a comma is part of a value. A missing file or key
// gives the default. A save changes the one value in its line and replaces
// the file whole (see saveIniValue): cut short at any moment, it leaves the old settings or the
// new ones, never half a file, and the user's comments stay.
class VelmorSettings final
{
public:
    explicit VelmorSettings(const QString &path = defaultPath());

    static QString defaultPath();

    // The database when none is given with --database.
    QString database() const;
    void setDatabase(const QString &setting);

    // The maker's web site; only http and https addresses are opened.
    QUrl webAddress() const;
    void setWebAddress(const QUrl &address);

    // The language of the texts as written: "en", "tr" or empty (the system's language decides).
    QString language() const;
    void setLanguage(const QString &language);

private:
    QString text(const QString &key) const;

    QString m_path;
};

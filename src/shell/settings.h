#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>

// Velmor's own settings, in the INI file "Velmor.ini" in the current directory (the folder that
// holds the database), like the updater's Guncelle.ini:
//
//     [velmor]
//     database=Master.db                  ; a SQLite file or a postgresql:// URL
//     web=https://www.kelvano.com.tr      ; the maker's web site, opened by Yardım > Kelvano
//
// A missing file or key gives the default.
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

private:
    mutable QSettings m_settings;
};

#pragma once

#include "updateerror.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

// The updater's settings, from Guncelle.ini in the current directory:
//
//   [server]
//   host=ftp.example.com
//   port=21
//   user=velmor
//   password=...            ; only when nobody but the owner can read the file
//   file=Velmor             ; the program file in downloads/updates on the server, a plain
//                           ; file name (default: the local name, Velmor.exe on Windows)
//   [publisher]
//   key=RW...               ; the base64 line of the publisher's minisign.pub
//   [installed]
//   version=1.0.0.8         ; written by the updater after each update
//
// Nothing is built in: a missing host or key is an error.
struct UpdaterSettings
{
    static QString defaultPath();

    QString path;
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
    QString remoteFile;
    QString publisherKey;
    QVersionNumber installedVersion;

    // Throws UpdateError naming the file when it is missing, unreadable or incomplete, or
    // when it holds a password while others may read it (platform::othersMayRead).
    static UpdaterSettings load(const QString &path = defaultPath());

    // Records the version now installed: the one value in the file changes, every other byte
    // stays as the user wrote it; the file keeps its permissions and is replaced whole.
    static void recordInstalledVersion(const QString &path, const QVersionNumber &version);
};

#pragma once

#include <QByteArray>
#include <QString>

// One value of an INI file (QSettings' format) changed in its own line: the file is otherwise the
// user's, comments, order, quotes and line ends all. Velmor's settings and the updater's record of
// the installed version are both saved this way.

// The ini text with key in section set to value: the value of every such line is replaced in
// place (a quoted one stays quoted, a comment after it stays); where there is none the line is
// added at the top of the section, and the section at the end of the text when it is missing.
// Every other byte, line ends included, stays. The value is written as QSettings writes it
// (quoted where it holds a comma, semicolon or equals sign or begins or ends with a blank;
// backslashes, quotes and control characters escaped), so QSettings reads back the same text.
QByteArray withIniValue(const QByteArray &text, const QByteArray &section, const QByteArray &key, const QString &value);

// Sets key ("section/name") of the INI file at path to value through withIniValue, replacing the
// file durably (see SafeFileName): a save cut short anywhere leaves the old file whole, and the
// file keeps its permissions (one holding a password stays the owner's). A missing file is
// made. Saves of the same file by several processes take turns (a lock on the file itself,
// which a killed process cannot leave behind), so none loses another's key. Throws VelmorError.
void saveIniValue(const QString &path, const QString &key, const QString &value);

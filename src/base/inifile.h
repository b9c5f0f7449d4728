#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The settings files of both programs (Velmor.ini, Guncelle.ini): INI text as QSettings writes it,
// read and changed here by one set of rules.
//
//     [velmor]
//     database=Defter, 2025/Master.db      ; a comment
//     web="https://example.com/a;b "       ; quoted: the ';' and the blank are the value's
//
// A value is what stands after "=", without the blanks around it and without a comment after it
// (from the first ';' outside quotes). Quotes keep blanks and ';' in the value; inside and outside
// them \\, \" and \xhh are escapes (any other backslash stays as written, so that a Windows path
// reads as it is typed: "C:\Users\tolga" holds no tab), and a leading "@@" stands for "@". A comma is part of the value: "Defter, 2025/Master.db"
// reads as written, not as a list. Lines starting with ';' or '#' are comments; a key before any
// section is in "General". Where a key is written twice, the last line counts.
class IniValues final
{
public:
    IniValues() = default;
    // The values of the file at path; a missing file has none. Throws VelmorError naming the
    // file when it is there but cannot be read.
    static IniValues read(const QString &path);
    static IniValues parse(const QByteArray &text);

    // key is "section/name".
    bool contains(const QString &key) const { return m_values.contains(key); }
    // The value as written; empty when the key is missing.
    QString value(const QString &key) const { return m_values.value(key); }

private:
    QHash<QString, QString> m_values;
};

// One value of a settings file changed in its own line: the file is otherwise the user's,
// comments, order, quotes and line ends all. Velmor's settings and the updater's record of the
// installed version are both saved this way.

// The ini text with key in section set to value: the value of every such line is replaced in
// place (a quoted one stays quoted, a comment after it stays); where there is none the line is
// added at the top of the section, and the section at the end of the text when it is missing.
// Every other byte, line ends included, stays. The value is written as QSettings writes it
// (quoted where it holds a comma, semicolon or equals sign or begins or ends with a blank;
// backslashes and quotes escaped, control characters as \xhh), so IniValues (and QSettings) read
// back the same text.
QByteArray withIniValue(const QByteArray &text, const QByteArray &section, const QByteArray &key, const QString &value);

// Sets key ("section/name") of the INI file at path to value through withIniValue, replacing the
// file durably (see SafeFileName): a save cut short anywhere leaves the old file whole, and the
// file keeps its permissions (one holding a password stays the owner's). A link is followed to
// the file it finally names, which is the one changed. A missing file is made; a write-protected
// one is refused, as a write-protected book is. Saves of the same file by several processes take turns (a lock on the file itself,
// which a killed process cannot leave behind), so none loses another's key. Throws VelmorError.
void saveIniValue(const QString &path, const QString &key, const QString &value);

// The one INI reader and value edit both programs keep their settings with: values read as
// written, one value changes in its line, the rest of the file stays as the user wrote it, and the
// reader (and QSettings) read back exactly the value saved, whatever characters it holds.
#include "base/databasesetting.h"
#include "base/error.h"
#include "base/inifile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// A symbolic link at link naming target. Windows makes one only for a user with the right to
// (Developer Mode or an administrator), and Wine's call makes none while saying it did: whether
// the link is there afterwards is what counts.
bool makeSymbolicLink(const QString &target, const QString &link)
{
#ifdef Q_OS_WIN
    // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE, which older headers lack.
    const DWORD unprivileged = 0x2;
    // Both paths are handed over with native separators as the UTF-16 text QString already holds.
    // The call's own return value is not looked at, because the check on the next line is what
    // decides the result.
    CreateSymbolicLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(link).utf16()),
                        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(target).utf16()), unprivileged);
    return QFileInfo(link).isSymbolicLink();
#else
    // On other platforms QFile::link makes a symbolic link, and its bool result is returned as it
    // is.
    return QFile::link(target, link);
#endif
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies the rows for the slot of
// the same name, which reads them back with QFETCH and QTEST. The moc include at the end of the
// file is needed for Q_OBJECT.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void savedValue_data();
    void savedValue();
    void valueAsWritten_data();
    void valueAsWritten();
    void databaseWithACommaIsTheOneNamed();
    void linkChainChangesTheFinalFile();
    void shortcutIsNotFollowed();
    void writeProtectedFileIsRefused();
    void readOnlyFolderIsNamed();
    void unreadableSettingsAreRefused();
};

// Each row gives the file before the save, the key, the value to save, and the exact bytes
// expected afterwards. The rows cover three things: keeping comments, line endings and quotes;
// adding a missing key or section; and escaping or quoting characters that a reader would
// otherwise take as a comment, separator or escape.
void TestIniFile::savedValue_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QString database = QStringLiteral("velmor/database");
    // Only the old value text between '=' and its trailing blanks is replaced, so "Master.db"
    // becomes "Yeni.db". The "   ; SQLite" after it and every other line, comments included, stay
    // byte for byte.
    QTest::newRow("comments and order")
        << QByteArray("; Velmor\n[velmor]\nweb=https://example.com\n; the books\ndatabase=Master.db   ; SQLite\nlanguage=tr\n")
        << database << QStringLiteral("Yeni.db")
        << QByteArray("; Velmor\n[velmor]\nweb=https://example.com\n; the books\ndatabase=Yeni.db   ; SQLite\nlanguage=tr\n");
    // CRLF line endings are kept on every line, not only on the changed one.
    QTest::newRow("CRLF") << QByteArray("[velmor]\r\ndatabase=Master.db\r\nlanguage=en\r\n") << database
                          << QStringLiteral("Yeni.db") << QByteArray("[velmor]\r\ndatabase=Yeni.db\r\nlanguage=en\r\n");
    // A value that was quoted in the file is written quoted again, and the blanks around '=' are
    // kept.
    QTest::newRow("quoted stays quoted") << QByteArray("[velmor]\ndatabase = \"Master.db\"\n") << database
                                         << QStringLiteral("Yeni.db") << QByteArray("[velmor]\ndatabase = \"Yeni.db\"\n");
    QTest::newRow("quoted, value with a comma") << QByteArray("[velmor]\ndatabase = \"Master.db\"\n") << database
                                                << QStringLiteral("a,b.db") << QByteArray("[velmor]\ndatabase = \"a,b.db\"\n");
    // A missing key is inserted as the first line of its existing section, right after the header,
    // so it lands before web=.
    QTest::newRow("key missing") << QByteArray("[velmor]\nweb=https://example.com\n") << QStringLiteral("velmor/language")
                                 << QStringLiteral("en") << QByteArray("[velmor]\nlanguage=en\nweb=https://example.com\n");
    // The old file has no final newline. One is added, then a blank line, then a new [velmor]
    // section at the end of the file.
    QTest::newRow("section missing") << QByteArray("; mine\n[other]\nx=1") << database << QStringLiteral("Yeni.db")
                                     << QByteArray("; mine\n[other]\nx=1\n\n[velmor]\ndatabase=Yeni.db\n");
    // With no file at all, the result holds only the section header and the key.
    QTest::newRow("no file") << QByteArray() << database << QStringLiteral("Master.db")
                             << QByteArray("[velmor]\ndatabase=Master.db\n");
    QTest::newRow("comma") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("a,b.db")
                           << QByteArray("[velmor]\ndatabase=\"a,b.db\"\n");
    // An unquoted ';' or '#' would start a comment, so the value is quoted.
    QTest::newRow("semicolon and hash") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                        << QStringLiteral("Kitap;2#.db") << QByteArray("[velmor]\ndatabase=\"Kitap;2#.db\"\n");
    QTest::newRow("backslashes and quotes") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                            << QStringLiteral("C:\\Kayıt\\\"eski\".db")
                                            << QByteArray("[velmor]\ndatabase=C:\\\\Kay\xc4\xb1t\\\\\\\"eski\\\".db\n");
    QTest::newRow("Turkish letters in a URL")
        << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("postgresql://velmor@sunucu/Portföy?x=1")
        << QByteArray("[velmor]\ndatabase=\"postgresql://velmor@sunucu/Portf\xc3\xb6y?x=1\"\n");
    // Blanks at either end would be trimmed from an unquoted value, so quotes keep " Master.db "
    // whole.
    QTest::newRow("blanks around") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral(" Master.db ")
                                   << QByteArray("[velmor]\ndatabase=\" Master.db \"\n");
    // A leading @ is doubled (@ev.db is written @@ev.db), because QSettings gives values that
    // start with @ a special meaning. The "at sign" row of valueAsWritten reads @@ back as @.
    QTest::newRow("at sign first") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("@ev.db")
                                   << QByteArray("[velmor]\ndatabase=@@ev.db\n");
    // Control characters become \x escapes of their hex code: tab \x9, newline \xa, code 1 \x1. A
    // hex digit right after an escape is escaped as well, so that it is not read as part of that
    // escape: b becomes \x62, c becomes \x63 and 2 becomes \x32. The '.' after them stays as it
    // is.
    QTest::newRow("control characters") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                        << QStringLiteral("a\tb\nc\x01" "2.db")
                                        << QByteArray("[velmor]\ndatabase=a\\x9\\x62\\xa\\x63\\x1\\x32.db\n");
    // An empty value leaves nothing between '=' and the kept " ; SQLite". The null QString
    // compares equal to the empty string read back.
    QTest::newRow("empty") << QByteArray("[velmor]\ndatabase=Master.db ; SQLite\n") << database << QString()
                           << QByteArray("[velmor]\ndatabase= ; SQLite\n");
    // The end of the old quoted value is found past its escaped quote and past the ';' inside the
    // quotes. Only the " ; old" after the closing quote survives, and the new value stays quoted.
    QTest::newRow("quoted with an escaped quote") << QByteArray("[velmor]\ndatabase=\"a \\\" b;c\" ; old\n") << database
                                                  << QStringLiteral("Yeni.db") << QByteArray("[velmor]\ndatabase=\"Yeni.db\" ; old\n");
}

// Unless the row's before is null, the file is first written with owner-only permissions. After
// one save, the test checks the exact bytes, that both IniValues::read and QSettings return the
// saved value, that the permissions survive, and that no extra file is left in the folder.
void TestIniFile::savedValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmor.ini"));
    // Owner-only bits differ from the default mode, so the check after the save shows whether the
    // rewritten file kept the permissions the old one had.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!before.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
        QVERIFY(file.setPermissions(ownerOnly));
    }

    saveIniValue(path, key, value);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTEST(file.readAll(), "after");
    QCOMPARE(IniValues::read(path).value(key), value);
    // QSettings reading the same file shows the quoting and escaping stay compatible with it. On
    // Unix the later permission check masks ReadUser and WriteUser, because for the owner Qt
    // reports those alongside the owner bits.
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(key).toString(), value);
#ifndef Q_OS_WIN
    // Windows keeps no owner-only bits for a file (its folder's access rights apply).
    if (!before.isNull())
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
#endif
    // QDir::Hidden is included so that a leftover dot-named temporary file would also fail the
    // comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Velmor.ini")});
}

// Each row is file text and the velmor/database value the reader must return. A null QString means
// the key is not found.
void TestIniFile::valueAsWritten_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("value"); // of velmor/database

    QTest::newRow("plain") << QByteArray("[velmor]\ndatabase=Master.db\n") << QStringLiteral("Master.db");
    // Unlike QSettings, the reader keeps an unquoted comma as part of the one value.
    QTest::newRow("comma, unquoted") << QByteArray("[velmor]\ndatabase=Defter, 2025/Master.db\n") << QStringLiteral("Defter, 2025/Master.db");
    // The blanks around the key and the value, the ';' comment and the CRLF are all dropped from
    // what is returned.
    QTest::newRow("comment and blanks") << QByteArray("[velmor]\r\n  database =  Kitap 2.db   ; mine\r\n") << QStringLiteral("Kitap 2.db");
    // Inside quotes, ';', ',' and the blanks at the ends belong to the value.
    QTest::newRow("quoted") << QByteArray("[velmor]\ndatabase=\" a;b, c \" ; mine\n") << QStringLiteral(" a;b, c ");
    // A \" inside quotes neither ends them nor stays as a backslash.
    QTest::newRow("escaped quote inside quotes") << QByteArray("[velmor]\ndatabase=\"a\\\";b\"\n") << QStringLiteral("a\";b");
    QTest::newRow("escapes") << QByteArray("[velmor]\ndatabase=C:\\\\K\\\"x\\x1\\x32\n") << QStringLiteral("C:\\K\"x\x01" "2");
    // A backslash before a letter that starts no known escape is kept, together with the letter.
    QTest::newRow("unknown escape stays") << QByteArray("[velmor]\ndatabase=C:\\Kitap\\Defter.db\n") << QStringLiteral("C:\\Kitap\\Defter.db");
    // A Windows path as it is typed: \t, \n, \a, \b, \f, \r and \v are no escapes here.
    QTest::newRow("Windows path typed in")
        << QByteArray("[velmor]\ndatabase=C:\\Users\\tolga\\nur\\ahmet\\burak\\fatih\\rabia\\volkan\\Master.db\n")
        << QStringLiteral("C:\\Users\\tolga\\nur\\ahmet\\burak\\fatih\\rabia\\volkan\\Master.db");
    QTest::newRow("network path, leading backslashes doubled")
        << QByteArray("[velmor]\ndatabase=\\\\\\\\sunucu\\defter\\Master.db\n") << QStringLiteral("\\\\sunucu\\defter\\Master.db");
    QTest::newRow("Windows path with Turkish letters")
        << QByteArray("[velmor]\ndatabase=C:\\Users\\\xC3\x87" "a\xC4\x9Fr\xC4\xB1 \xC3\x96zt\xC3\xBCrk\\Belgeler\\Master.db\n")
        << QStringLiteral("C:\\Users\\Çağrı Öztürk\\Belgeler\\Master.db");
    // @@ at the start reads back as a single @, matching what the save writes.
    QTest::newRow("at sign") << QByteArray("[velmor]\ndatabase=@@ev.db\n") << QStringLiteral("@ev.db");
    // A UTF-8 byte order mark before the first section header is skipped, and the value is decoded
    // as UTF-8.
    QTest::newRow("Turkish letters, BOM") << QByteArray("\xEF\xBB\xBF[velmor]\ndatabase=Portf\xC3\xB6y.db\n") << QStringLiteral("Portföy.db");
    // When a key appears twice in one section, the later line wins.
    QTest::newRow("last line counts") << QByteArray("[velmor]\ndatabase=a.db\ndatabase=b.db\n") << QStringLiteral("b.db");
    // The same key under another section does not count.
    QTest::newRow("other section") << QByteArray("[other]\ndatabase=a.db\n[velmor]\nweb=x\n") << QString();
    // Lines starting with ';' or '#' are comments, so neither key is found.
    QTest::newRow("commented out") << QByteArray("[velmor]\n;database=a.db\n#database=b.db\n") << QString();
}

void TestIniFile::valueAsWritten()
{
    QFETCH(QByteArray, text);
    // parse works on the bytes in memory, so these rows need no file.
    QTEST(IniValues::parse(text).value(QStringLiteral("velmor/database")), "value");
}

// A comma in the database path names that file, not "./Master.db".
void TestIniFile::databaseWithACommaIsTheOneNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmor.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[velmor]\ndatabase=Defter, 2025/Master.db\n");
    file.close();
    // text() returns the value exactly as written, comma included.
    QCOMPARE(DatabaseSetting::fromSettingsFile(path).text(), QStringLiteral("Defter, 2025/Master.db"));
    // The resolved file path keeps the whole relative path, so nothing after the comma is dropped.
    QVERIFY(DatabaseSetting::fromSettingsFile(path).filePath().endsWith(QStringLiteral("/Defter, 2025/Master.db")));
    // When the settings file does not exist, the default name is used.
    QCOMPARE(DatabaseSetting::fromSettingsFile(dir.filePath(QStringLiteral("yok.ini"))).text(), QStringLiteral("Master.db"));
}

// Velmor.ini -> middle.ini -> real.ini: real.ini gets the value, both links stay links.
void TestIniFile::linkChainChangesTheFinalFile()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString middle = dir.filePath(QStringLiteral("middle.ini"));
    const QString link = dir.filePath(QStringLiteral("Velmor.ini"));
    QFile file(real);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[velmor]\ndatabase=Master.db\n");
    file.close();
    // Making the first link doubles as the check for whether links work here at all. The second
    // link is then required to succeed.
    if (!makeSymbolicLink(real, middle))
        QSKIP("no symbolic link can be made here (on Windows only with the right to, under Wine not at all)");
    QVERIFY(makeSymbolicLink(middle, link));

    saveIniValue(link, QStringLiteral("velmor/database"), QStringLiteral("Yeni.db"));

    // Both checks fail if the save replaced a link with a regular file instead of writing through
    // to real.ini.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(middle).isSymLink());
    QCOMPARE(IniValues::read(real).value(QStringLiteral("velmor/database")), QStringLiteral("Yeni.db"));
    QCOMPARE(IniValues::read(link).value(QStringLiteral("velmor/database")), QStringLiteral("Yeni.db"));
}

// A Windows shortcut is a file of its own, not a link: the settings saved into one go into it,
// and the file it points to stays as it was.
void TestIniFile::shortcutIsNotFollowed()
{
#ifndef Q_OS_WIN
    QSKIP("shortcuts (.lnk files) are Windows'");
#else
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString shortcut = dir.filePath(QStringLiteral("Velmor.lnk"));
    const QByteArray before("[velmor]\ndatabase=Master.db\n");
    QFile file(real);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    // QFile::link makes a shortcut on Windows.
    QVERIFY(QFile::link(real, shortcut));
    // This makes sure a .lnk file really was made, so that the test checks a shortcut and not some
    // other kind of file.
    QVERIFY(QFileInfo(shortcut).isShortcut());

    saveIniValue(shortcut, QStringLiteral("velmor/database"), QStringLiteral("Yeni.db"));

    // file still names real.ini (it was closed after writing), so reading it shows the target's
    // bytes were left alone.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Reading the shortcut's own path gives the new value, so the save wrote into the .lnk file
    // itself.
    QCOMPARE(IniValues::read(shortcut).value(QStringLiteral("velmor/database")), QStringLiteral("Yeni.db"));
#endif
}

void TestIniFile::writeProtectedFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmor.ini"));
    const QByteArray before("[velmor]\ndatabase=Master.db\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    // Read bits only, so neither the owner nor anyone else may write the file.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Reaching QFAIL means the save returned normally, which this test counts as a failure.
    try {
        saveIniValue(path, QStringLiteral("velmor/database"), QStringLiteral("Yeni.db"));
        QFAIL("a write-protected settings file was rewritten");
    } catch (const VelmorError &e) {
        // The message must contain the expected Turkish wording for a protected file, and it is
        // printed when the check fails.
        QVERIFY2(e.message().contains(QStringLiteral("yazmaya karşı korumalı")), qPrintable(e.message()));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused save left both the file's bytes and the folder's contents as they were, with no
    // temporary file behind.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Velmor.ini")});
}

// A folder that cannot be written into is named as such, not as a read-only file or disk.
void TestIniFile::readOnlyFolderIsNamed()
{
#ifdef Q_OS_WIN
    QSKIP("a folder's permission bits do not stop writes on Windows");
#else
    // Root ignores the folder's permission bits, so the refusal could not happen.
    if (::geteuid() == 0)
        QSKIP("root writes into read-only folders");
#endif
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ayarlar"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/Velmor.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[velmor]\n");
    file.close();
    // The owner may list and enter the folder but not create files in it. The existing file itself
    // stays writable, so the error has to be about the folder.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString message;
    try {
        saveIniValue(path, QStringLiteral("velmor/language"), QStringLiteral("en"));
    } catch (const VelmorError &e) {
        message = e.message();
    }
    // Write permission is given back before any check, because a failing QVERIFY returns at once
    // and QTemporaryDir must still be able to remove the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(message.contains(QStringLiteral("klasörüne yazma izni yok")), qPrintable(message));
    // The message must not use the wording for a read-only file or disk.
    QVERIFY2(!message.contains(QStringLiteral("salt okunur")), qPrintable(message));
}

// The database a settings file names is not guessed when the file cannot be read.
void TestIniFile::unreadableSettingsAreRefused()
{
    QTemporaryDir dir;
    // A folder named Velmor.ini exists but cannot be read as a file. fromSettingsFile must then
    // throw instead of falling back to the default database.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Velmor.ini")));
    QVERIFY_THROWS_EXCEPTION(VelmorError, DatabaseSetting::fromSettingsFile(dir.filePath(QStringLiteral("Velmor.ini"))));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

// The one INI value edit both programs save their settings with: one value changes in its line,
// the rest of the file stays as the user wrote it, and QSettings (which reads the settings) reads
// back exactly the value saved, whatever characters it holds.
#include "base/inifile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void savedValue_data();
    void savedValue();
};

void TestIniFile::savedValue_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QString database = QStringLiteral("velmor/database");
    QTest::newRow("comments and order")
        << QByteArray("; Velmor\n[velmor]\nweb=https://example.com\n; the books\ndatabase=Master.db   ; SQLite\nlanguage=tr\n")
        << database << QStringLiteral("Yeni.db")
        << QByteArray("; Velmor\n[velmor]\nweb=https://example.com\n; the books\ndatabase=Yeni.db   ; SQLite\nlanguage=tr\n");
    QTest::newRow("CRLF") << QByteArray("[velmor]\r\ndatabase=Master.db\r\nlanguage=en\r\n") << database
                          << QStringLiteral("Yeni.db") << QByteArray("[velmor]\r\ndatabase=Yeni.db\r\nlanguage=en\r\n");
    QTest::newRow("quoted stays quoted") << QByteArray("[velmor]\ndatabase = \"Master.db\"\n") << database
                                         << QStringLiteral("Yeni.db") << QByteArray("[velmor]\ndatabase = \"Yeni.db\"\n");
    QTest::newRow("quoted, value with a comma") << QByteArray("[velmor]\ndatabase = \"Master.db\"\n") << database
                                                << QStringLiteral("a,b.db") << QByteArray("[velmor]\ndatabase = \"a,b.db\"\n");
    QTest::newRow("key missing") << QByteArray("[velmor]\nweb=https://example.com\n") << QStringLiteral("velmor/language")
                                 << QStringLiteral("en") << QByteArray("[velmor]\nlanguage=en\nweb=https://example.com\n");
    QTest::newRow("section missing") << QByteArray("; mine\n[other]\nx=1") << database << QStringLiteral("Yeni.db")
                                     << QByteArray("; mine\n[other]\nx=1\n\n[velmor]\ndatabase=Yeni.db\n");
    QTest::newRow("no file") << QByteArray() << database << QStringLiteral("Master.db")
                             << QByteArray("[velmor]\ndatabase=Master.db\n");
    QTest::newRow("comma") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("a,b.db")
                           << QByteArray("[velmor]\ndatabase=\"a,b.db\"\n");
    QTest::newRow("semicolon and hash") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                        << QStringLiteral("Kitap;2#.db") << QByteArray("[velmor]\ndatabase=\"Kitap;2#.db\"\n");
    QTest::newRow("backslashes and quotes") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                            << QStringLiteral("C:\\Kayıt\\\"eski\".db")
                                            << QByteArray("[velmor]\ndatabase=C:\\\\Kay\xc4\xb1t\\\\\\\"eski\\\".db\n");
    QTest::newRow("Turkish letters in a URL")
        << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("postgresql://velmor@sunucu/Portföy?x=1")
        << QByteArray("[velmor]\ndatabase=\"postgresql://velmor@sunucu/Portf\xc3\xb6y?x=1\"\n");
    QTest::newRow("blanks around") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral(" Master.db ")
                                   << QByteArray("[velmor]\ndatabase=\" Master.db \"\n");
    QTest::newRow("at sign first") << QByteArray("[velmor]\ndatabase=Master.db\n") << database << QStringLiteral("@ev.db")
                                   << QByteArray("[velmor]\ndatabase=@@ev.db\n");
    QTest::newRow("control characters") << QByteArray("[velmor]\ndatabase=Master.db\n") << database
                                        << QStringLiteral("a\tb\nc\x01" "2.db")
                                        << QByteArray("[velmor]\ndatabase=a\\tb\\nc\\x1\\x32.db\n");
    QTest::newRow("empty") << QByteArray("[velmor]\ndatabase=Master.db ; SQLite\n") << database << QString()
                           << QByteArray("[velmor]\ndatabase= ; SQLite\n");
}

void TestIniFile::savedValue()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmor.ini"));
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
    QCOMPARE(QSettings(path, QSettings::IniFormat).value(key).toString(), value);
#ifndef Q_OS_WIN
    // Windows keeps no owner-only bits for a file (its folder's access rights apply).
    if (!before.isNull())
        QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
#endif
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Velmor.ini")});
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"

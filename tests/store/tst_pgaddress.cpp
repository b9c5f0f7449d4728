// The PostgreSQL address: its query may say how to reach the server, never which server, which
// database or which password; the password comes from ~/.pgpass alone.
#include "base/databasesetting.h"
#include "base/inifile.h"
#include "store/database.h"
#include "store/errors.h"
#include "testdatabase.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPgAddress : public QObject
{
    Q_OBJECT

private slots:
    void refusedParameters_data();
    void refusedParameters();
    void allowedParameters();
    void passwordNeverShown_data();
    void passwordNeverShown();
    void windowsPathIsAFile_data();
    void windowsPathIsAFile();
    void settingNamesAFileInATurkishFolder_data();
    void settingNamesAFileInATurkishFolder();
};

void TestPgAddress::refusedParameters_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("named");
    QTest::newRow("password") << "password=secret" << "password";
    QTest::newRow("another host and port") << "host=127.0.0.2&port=1" << "host";
    QTest::newRow("another port") << "sslmode=disable&port=1" << "port";
    QTest::newRow("another database") << "dbname=postgres" << "dbname";
    QTest::newRow("another user") << "user=postgres" << "user";
    QTest::newRow("host address") << "hostaddr=127.0.0.2" << "hostaddr";
    QTest::newRow("password file") << "passfile=/tmp/pgpass" << "passfile";
    QTest::newRow("service") << "service=other" << "service";
    QTest::newRow("encoded name") << "pass%77ord=secret" << "password";
}

void TestPgAddress::refusedParameters()
{
    QFETCH(QString, query);
    QFETCH(QString, named);
    // Refused before any connection is tried: on the test server when there is one, where the
    // address alone would be let in.
    const QString server = TestDatabases::postgresAvailable() ? testenv::postgresUrl() : QStringLiteral("postgresql://velmor@127.0.0.1:5432/velmor");
    const QString url = server + (server.contains(u'?') ? u'&' : u'?') + query;
    try {
        Database::open(url);
        QFAIL("the address was taken");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("\"%1\" parametresi kullanılamaz").arg(named)), qPrintable(e.message()));
        QVERIFY2(e.message().contains(DatabaseSetting::passwordFile()), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("secret")), qPrintable(e.message()));
    }
}

void TestPgAddress::allowedParameters()
{
    if (!TestDatabases::postgresAvailable())
        QSKIP("VELMOR_TEST_PG is not set");
    const QString server = testenv::postgresUrl();
    auto db = Database::open(server + (server.contains(u'?') ? u'&' : u'?')
                             + QStringLiteral("sslmode=disable&connect_timeout=5&application_name=velmor%20test&options=-cwork_mem%3D8MB"));
    auto st = db->prepare(QStringLiteral("SELECT current_setting('application_name'), current_setting('work_mem'), current_setting('lock_timeout')"));
    QVERIFY(st->next());
    QCOMPARE(st->textValue(0), QStringLiteral("velmor test"));
    QCOMPARE(st->textValue(1), QStringLiteral("8MB"));
    QCOMPARE(st->textValue(2), QStringLiteral("5s"));
}

void TestPgAddress::passwordNeverShown_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("saying");
    // The scheme in any case and with blanks around is an address, refused for its password.
    QTest::newRow("scheme in capitals") << "POSTGRESQL://velmor:secret@127.0.0.1:1/velmor" << "parola olamaz";
    QTest::newRow("leading blank") << " postgresql://velmor:secret@127.0.0.1:1/velmor " << "parola olamaz";
    QTest::newRow("short scheme, mixed case") << "Postgres://velmor:secret@127.0.0.1:1/velmor" << "parola olamaz";
    // One slash: an address that does not parse, never a file name.
    QTest::newRow("one slash") << "postgresql:/velmor:secret@127.0.0.1:1/velmor" << "adresi geçersiz";
    // A misspelt scheme is a file name; the message shows it without the password.
    QTest::newRow("misspelt scheme") << "postgresq://velmor:secret@127.0.0.1:1/velmor" << "velmor:***@127.0.0.1";
}

void TestPgAddress::passwordNeverShown()
{
    QFETCH(QString, setting);
    QFETCH(QString, saying);
    try {
        Database::open(setting);
        QFAIL("the setting was taken");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(saying), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("secret")), qPrintable(e.message()));
    }
}

// A drive letter's colon makes no address of a Windows path; on Windows it names the file.
void TestPgAddress::windowsPathIsAFile_data()
{
    QTest::addColumn<QString>("setting");
    QTest::newRow("drive and backslashes") << QStringLiteral("C:\\Users\\Çağrı Öztürk\\Master.db");
    QTest::newRow("drive, lower case, slashes") << QStringLiteral("c:/Defter/Master.db");
    QTest::newRow("drive named P") << QStringLiteral("P:\\postgres\\Master.db");
}

void TestPgAddress::windowsPathIsAFile()
{
    QFETCH(QString, setting);
    const DatabaseSetting database(setting);
    QVERIFY(!database.isPostgres());
    QCOMPARE(DatabaseSetting::withoutPassword(setting), setting);
#ifdef Q_OS_WIN
    // The drive letter in capitals, as Windows names it.
    QCOMPARE(database.filePath().toLower(), QDir::fromNativeSeparators(setting).toLower());
#endif
}

// The books in a folder with Turkish letters and blanks in its name, named by Velmor.ini with
// the whole path (a drive letter on Windows), written by hand or saved by the program, open.
void TestPgAddress::settingNamesAFileInATurkishFolder_data()
{
    QTest::addColumn<bool>("byHand");
    QTest::newRow("written by hand") << true;
    QTest::newRow("saved by the program") << false;
}

void TestPgAddress::settingNamesAFileInATurkishFolder()
{
    QFETCH(bool, byHand);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Çağrı Öztürk"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/Master.db");
    {
        auto db = Database::createSqlite(file);
        db->exec(QStringLiteral("CREATE TABLE defter (ad TEXT)"));
        db->exec(QStringLiteral("INSERT INTO defter VALUES ('Şükrü')"));
    }
    const QString ini = dir.filePath(QStringLiteral("Velmor.ini"));
    const QString native = QDir::toNativeSeparators(file);
    if (byHand) {
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[velmor]\r\ndatabase=" + native.toUtf8() + "\r\n");
    } else {
        saveIniValue(ini, DatabaseSetting::settingsKey(), native);
    }

    const DatabaseSetting setting = DatabaseSetting::fromSettingsFile(ini);
    QCOMPARE(setting.text(), native);
    QVERIFY(!setting.isPostgres());
    QCOMPARE(setting.filePath(), file);
    auto db = Database::open(setting.text());
    auto st = db->prepare(QStringLiteral("SELECT ad FROM defter"));
    QVERIFY(st->next());
    QCOMPARE(st->textValue(0), QStringLiteral("Şükrü"));
}

QTEST_GUILESS_MAIN(TestPgAddress)
#include "tst_pgaddress.moc"

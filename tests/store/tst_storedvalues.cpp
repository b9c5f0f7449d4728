// Values as other programs leave them in the database: each column is read by its one rule, and a
// value that does not fit it is refused with its table, row and column, never converted. New
// SQLite files refuse such writes themselves; older files without those rules still open. Also
// the messages for a damaged file and a PostgreSQL column named in capitals, and a new database
// that fails half-way leaving nothing.
#include "base/platform.h"
#include "cli/cli.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/newdatabase.h"
#include "store/portfolio.h"
#include "store/tablecursor.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sqlite3.h>
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

// Another program's connection: SQL straight through the sqlite3 C API. Returns SQLite's result
// code and keeps its message.
struct OtherProgram
{
    explicit OtherProgram(const QString &path)
    {
        if (sqlite3_open_v2(platform::sqliteFileName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
    }
    ~OtherProgram() { sqlite3_close(db); }
    int exec(const QString &sql)
    {
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        message = QString::fromUtf8(sqlite3_errmsg(db));
        return rc;
    }
    sqlite3 *db = nullptr;
    QString message;
};

// The tables as a database made before they were STRICT: the same columns and declared types,
// no type rules of the engine's own.
void createLooseTables(OtherProgram &other)
{
    for (const TableDef *t : schema::allTables()) {
        QStringList cols;
        for (int i = 0; i < t->columnCount(); ++i)
            cols << QStringLiteral("\"%1\" %2").arg(QLatin1StringView(t->column(i).name),
                                                    schema::sqlType(t->column(i), Engine::Sqlite, i == t->keyColumn));
        QCOMPARE(other.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(QLatin1StringView(t->name), cols.join(u','))), SQLITE_OK);
    }
}

// One sound row in each table, written as Velmor writes them.
const char *soundRows =
    "INSERT INTO tanimlar (id, stopaj, kur, user, pass, hesap_durumu) VALUES (1, 100000, 0, 'Ali', '', 1000000);"
    "INSERT INTO komisyon (id, adi, komdeger) VALUES (1, 'Standart', 0.002);"
    "INSERT INTO hisse (id, hisse, hisse_aciklama, lot_adet, alis_fiyat, satis_fiyat) VALUES (1, 'GARAN', 'Garanti', 10, 245000, 0);"
    "INSERT INTO a_islem (id, hisse_sahibi, hisse_adi, a_tar, a_deger_fiyat, a_lot_adet, a_satis, a_komaciklama, a_komisyon) "
    "VALUES (1, 'Ali', 'GARAN', '2025-02-28', 245000, 10, 0, 'Standart', 0.002);"
    "INSERT INTO s_islem (id, hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, "
    "a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, a_satis, stopaj, a_id) "
    "VALUES (1, 'Ali', 'GARAN', '2025-02-28', '2025-03-03 10:15:00', 245000, 311000, 'Standart', 'Standart', 0.002, 0.002, 10, 4, "
    "980000, 981960, 0, 10, 1);"
    "INSERT INTO analiz (row_key, id, hisse_sahibi, a_tar, s_tar, s_deger_fiyat, stopaj, a_satis) "
    "VALUES (1, 1, 'Ali', '2025-02-28', '2025-03-03', 311000, 10, 0);";

QString openError(const QString &setting)
{
    try {
        Portfolio p(setting);
        p.open();
    } catch (const VelmorError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestStoredValues : public QObject
{
    Q_OBJECT

private slots:
    void soundValuesOfAnOlderFileReadAndSave();
    void valueOfWrongTypeIsRefused_data();
    void valueOfWrongTypeIsRefused();
    void newFileRefusesWritesOfWrongType_data();
    void newFileRefusesWritesOfWrongType();
    void postgresColumnOfWrongTypeIsRefused_data();
    void postgresColumnOfWrongTypeIsRefused();
    void postgresColumnInCapitalsIsNamed();
    void damagedFileIsNamed();
    void newDatabaseFailingHalfWayLeavesNothing();
    void initDemoOnFullDiskLeavesNothing();

private:
    QString looseFile(const QString &extra);
    TestDatabases m_dbs;
    int m_files = 0;
};

QString TestStoredValues::looseFile(const QString &extra)
{
    const QString path = QDir(m_dbs.dir()).filePath(QStringLiteral("loose%1.db").arg(++m_files));
    OtherProgram other(path);
    createLooseTables(other);
    if (other.exec(QString::fromLatin1(soundRows)) != SQLITE_OK || (!extra.isEmpty() && other.exec(extra) != SQLITE_OK))
        qFatal("%s", qPrintable(other.message));
    return path;
}

void TestStoredValues::soundValuesOfAnOlderFileReadAndSave()
{
    const QString path = looseFile({});
    Portfolio p(path);
    p.open();
    TableCursor &s = p.SatisDB1();
    QCOMPARE(s.field("s_deger_fiyat").asMoney(), Money::fromDecimalString(QStringLiteral("31.1")));
    QCOMPARE(s.field("s_lot_adet").asInteger(), 4);
    QCOMPARE(s.field("s_tar").asDateTime(), QDateTime(QDate(2025, 3, 3), QTime(10, 15)));
    QCOMPARE(s.field("stopaj").asFloat(), 10.0); // a whole rate stored as REAL by the column's affinity
    QCOMPARE(p.KomDB1().field("komdeger").asFloat(), 0.002);
    s.edit();
    s.field("s_lot_adet").setInteger(5);
    s.post();
    Portfolio again(path);
    again.open();
    QCOMPARE(again.SatisDB1().field("s_lot_adet").asInteger(), 5);
}

void TestStoredValues::valueOfWrongTypeIsRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *sql, const char *table, const char *column, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(sql)
                            << QStringLiteral("\"%1\" tablosu, %2 = 1 olan satır, \"%3\" sütunu: %4")
                                   .arg(QLatin1StringView(table), QLatin1StringView(table == std::string_view("analiz") ? "row_key" : "id"),
                                        QLatin1StringView(column), QString::fromUtf8(value));
    };
    row("sale price REAL", "UPDATE s_islem SET s_deger_fiyat = 31.10", "s_islem", "s_deger_fiyat", "31.1 (REAL)");
    row("amount text", "UPDATE tanimlar SET hesap_durumu = 'çok'", "tanimlar", "hesap_durumu", "çok (TEXT)");
    row("lots 2.7", "UPDATE a_islem SET a_lot_adet = 2.7", "a_islem", "a_lot_adet", "2.7 (REAL)");
    row("lots -0.5", "UPDATE hisse SET lot_adet = -0.5", "hisse", "lot_adet", "-0.5 (REAL)");
    row("rate text", "UPDATE komisyon SET komdeger = 'abc'", "komisyon", "komdeger", "abc (TEXT)");
    row("withholding rate text", "UPDATE s_islem SET stopaj = 'on'", "s_islem", "stopaj", "on (TEXT)");
    row("id fraction", "UPDATE s_islem SET a_id = 1.5", "s_islem", "a_id", "1.5 (REAL)");
    row("flag 2", "UPDATE a_islem SET a_satis = 2", "a_islem", "a_satis", "2 (INTEGER)");
    row("flag text", "UPDATE a_islem SET a_satis = 'true'", "a_islem", "a_satis", "true (TEXT)");
    row("text blob", "UPDATE hisse SET hisse = X'47'", "hisse", "hisse", "G (BLOB)");
    row("no such day", "UPDATE a_islem SET a_tar = '2025-02-30'", "a_islem", "a_tar", "2025-02-30 (TEXT)");
    row("date as a day number", "UPDATE s_islem SET s_tar = 45716.5", "s_islem", "s_tar", "45716.5 (TEXT)");
    row("analysis rate text", "UPDATE analiz SET stopaj = 'x'", "analiz", "stopaj", "x (TEXT)");
}

void TestStoredValues::valueOfWrongTypeIsRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const QString path = looseFile(sql);
    const QString message = openError(path);
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
}

void TestStoredValues::newFileRefusesWritesOfWrongType_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("refused");
    QTest::newRow("amount as count") << "UPDATE tanimlar SET hesap_durumu = 311000" << false;
    QTest::newRow("amount REAL") << "UPDATE tanimlar SET hesap_durumu = 31.10" << true;
    QTest::newRow("amount text") << "UPDATE tanimlar SET hesap_durumu = 'çok'" << true;
    QTest::newRow("whole lots") << "UPDATE hisse SET lot_adet = 7" << false;
    QTest::newRow("lots 2.7") << "UPDATE hisse SET lot_adet = 2.7" << true;
    QTest::newRow("lots -0.5") << "UPDATE hisse SET lot_adet = -0.5" << true;
    QTest::newRow("rate REAL") << "UPDATE komisyon SET komdeger = 0.0025" << false;
    QTest::newRow("rate text") << "UPDATE komisyon SET komdeger = 'abc'" << true;
    QTest::newRow("flag 1") << "INSERT INTO a_islem (a_satis) VALUES (1)" << false;
    QTest::newRow("flag 2") << "INSERT INTO a_islem (a_satis) VALUES (2)" << true;
    QTest::newRow("day") << "INSERT INTO a_islem (a_tar) VALUES ('2024-02-29')" << false;
    QTest::newRow("day and time") << "INSERT INTO s_islem (s_tar) VALUES ('2025-03-03 10:15:00')" << false;
    QTest::newRow("no such day") << "INSERT INTO a_islem (a_tar) VALUES ('2025-02-30')" << true;
    QTest::newRow("not a date") << "INSERT INTO s_islem (s_tar) VALUES ('yarın')" << true;
    QTest::newRow("date as a day number") << "INSERT INTO s_islem (s_tar) VALUES (45716.5)" << true;
    QTest::newRow("id fraction") << "INSERT INTO s_islem (a_id) VALUES (1.5)" << true;
}

void TestStoredValues::newFileRefusesWritesOfWrongType()
{
    QFETCH(QString, sql);
    QFETCH(bool, refused);
    const QString path = QDir(m_dbs.dir()).filePath(QStringLiteral("new%1.db").arg(++m_files));
    createNewDatabase(path, true);
    OtherProgram other(path);
    const int rc = other.exec(sql);
    QVERIFY2((rc == SQLITE_CONSTRAINT) == refused && (rc == SQLITE_OK) == !refused, qPrintable(other.message));
    // What the engine let in, Velmor reads.
    QVERIFY2(openError(path).isEmpty(), qPrintable(openError(path)));
}

void TestStoredValues::postgresColumnOfWrongTypeIsRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount as double precision")
        << "ALTER TABLE s_islem ALTER COLUMN s_deger_fiyat TYPE double precision; INSERT INTO s_islem (id, s_deger_fiyat) VALUES (7, 31.1)"
        << "\"s_islem\" tablosu, id = 7 olan satır, \"s_deger_fiyat\" sütunu: 31.1 (double precision)";
    QTest::newRow("lots as numeric")
        << "ALTER TABLE a_islem ALTER COLUMN a_lot_adet TYPE numeric; INSERT INTO a_islem (id, a_lot_adet) VALUES (7, 2.7)"
        << "\"a_islem\" tablosu, id = 7 olan satır, \"a_lot_adet\" sütunu: 2.7 (numeric)";
    QTest::newRow("rate as text")
        << "ALTER TABLE komisyon ALTER COLUMN komdeger TYPE text"
        << "\"komisyon\" tablosu, id = 1 olan satır, \"komdeger\" sütunu: 0.002 (text)";
    QTest::newRow("id as numeric")
        << "ALTER TABLE s_islem ALTER COLUMN a_id TYPE numeric; INSERT INTO s_islem (id, a_id) VALUES (7, 1.5)"
        << "\"s_islem\" tablosu, id = 7 olan satır, \"a_id\" sütunu: 1.5 (numeric)";
    QTest::newRow("date as text")
        << "ALTER TABLE a_islem ALTER COLUMN a_tar TYPE text; INSERT INTO a_islem (id, a_tar) VALUES (7, '2025-02-30')"
        << "\"a_islem\" tablosu, id = 7 olan satır, \"a_tar\" sütunu: 2025-02-30 (text)";
}

void TestStoredValues::postgresColumnOfWrongTypeIsRefused()
{
    if (!TestDatabases::postgresAvailable())
        QSKIP("VELMOR_TEST_PG is not set");
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    const QString setting = m_dbs.create(Engine::Postgres, true);
    Database::open(setting)->exec(sql);
    const QString message = openError(setting);
    QVERIFY2(message.contains(expected), qPrintable(message));
}

void TestStoredValues::postgresColumnInCapitalsIsNamed()
{
    if (!TestDatabases::postgresAvailable())
        QSKIP("VELMOR_TEST_PG is not set");
    const QString setting = m_dbs.create(Engine::Postgres, true);
    Database::open(setting)->exec(QStringLiteral("ALTER TABLE tanimlar RENAME COLUMN stopaj TO \"Stopaj\""));
    const QString message = openError(setting);
    QVERIFY2(message.contains(QStringLiteral("\"tanimlar\" tablosunun \"stopaj\" sütunu büyük harfle \"Stopaj\" olarak yazılmış")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("ALTER TABLE \"tanimlar\" RENAME COLUMN \"Stopaj\" TO \"stopaj\";")), qPrintable(message));
}

void TestStoredValues::damagedFileIsNamed()
{
    const QString path = QDir(m_dbs.dir()).filePath(QStringLiteral("damaged.db"));
    createNewDatabase(path, true);
    {
        // The pages after the schema's: the tables' own, garbled as a failing disk would leave them.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 3 * 4096);
        f.seek(4096);
        f.write(QByteArray(int(f.size()) - 4096, '\x5a'));
    }
    const QString message = openError(path);
    QVERIFY2(message.contains(QStringLiteral("Veritabanı dosyası bozuk: %1").arg(QDir::toNativeSeparators(path))), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Yedekten Geri Yükle")), qPrintable(message));
}

void TestStoredValues::newDatabaseFailingHalfWayLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Master.db"));
    QString built;
    try {
        createNewDatabase(path, true, [&](const QString &temp) {
            built = temp;
            // Half-way through the extra rows, the disk fills up.
            auto db = Database::open(temp);
            db->exec(QStringLiteral("INSERT INTO hisse (hisse) VALUES ('SISE')"));
            throw DataError(QStringLiteral("Veritabanına yazılamıyor: disk dolu."));
        });
        QFAIL("the new database should have failed");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("disk dolu")), qPrintable(e.message()));
    }
    QVERIFY(!built.isEmpty() && built != path);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The next attempt finds no half-made file in its way.
    createNewDatabase(path, true, [](const QString &temp) { Database::open(temp)->exec(QStringLiteral("INSERT INTO hisse (hisse) VALUES ('SISE')")); });
    Portfolio p(path);
    p.open();
    QVERIFY(p.HisseDB1().locate(u"hisse", QStringLiteral("SISE")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Master.db")});
}

void TestStoredValues::initDemoOnFullDiskLeavesNothing()
{
    // `Velmor init --demo` on file systems of growing size: where the disk fills up on the way,
    // at whichever step, nothing is left, and with room made the next init succeeds.
#ifndef Q_OS_LINUX
    QSKIP("a small file system of its own is a Linux mount");
#else
    if (geteuid() != 0)
        QSKIP("a small file system of its own needs root");
    int failed = 0;
    bool succeeded = false;
    for (int kb = 16; kb <= 256 && !succeeded; kb += 4) {
        QTemporaryDir mountDir;
        const QByteArray target = QFile::encodeName(mountDir.path());
        if (::mount("velmor-full", target.constData(), "tmpfs", 0, QByteArray("size=" + QByteArray::number(kb) + "k").constData()) != 0)
            QSKIP("cannot mount a small file system here");
        const struct Unmount {
            QByteArray target;
            ~Unmount() { ::umount2(target.constData(), MNT_DETACH); }
        } unmount{target};
        const QString path = QDir(mountDir.path()).filePath(QStringLiteral("Master.db"));
        const std::optional<int> rc = runCommandLine({QStringLiteral("Velmor"), QStringLiteral("init"), path, QStringLiteral("--demo")});
        const QStringList left = QDir(mountDir.path()).entryList(QDir::Files | QDir::Hidden);
        if (rc == 0) {
            succeeded = true;
            QCOMPARE(left, QStringList{QStringLiteral("Master.db")});
        } else {
            ++failed;
            QCOMPARE(rc, std::optional<int>(1));
            QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 KB: %2").arg(kb).arg(left.join(u' '))));
            ::mount("velmor-full", target.constData(), "tmpfs", MS_REMOUNT, "size=1m");
            QCOMPARE(runCommandLine({QStringLiteral("Velmor"), QStringLiteral("init"), path, QStringLiteral("--demo")}), std::optional<int>(0));
        }
    }
    QVERIFY(failed > 0 && succeeded);
#endif
}

QTEST_GUILESS_MAIN(TestStoredValues)
#include "tst_storedvalues.moc"

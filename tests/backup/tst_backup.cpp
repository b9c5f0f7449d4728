// Copies of the database in its backups folder: the newest ten are kept, a restore brings back the
// books of the copy and keeps the replaced state as another copy, a bad copy changes nothing, and
// only start-ups on an existing SQLite file take a copy. The updater's copies, made by code of its
// own, are counted and listed with Velmor's. Copies are ordered as they were made, whatever the
// clock said; what killed copies left is cleaned up; a folder that cannot be written is named.
#include "databasebackup.h"
#include "books/purchase.h"
#include "store/backup.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testbooks.h"
#include "testdatabase.h"
#include "testmoney.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTest>
#include <QTimeZone>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

QStringList paths(const QList<Backups::Entry> &entries)
{
    QStringList result;
    for (const auto &e : entries)
        result << e.path;
    return result;
}

// A copy of the database in its backups folder under a name of our choosing.
QString placeCopy(const QString &db, const QString &name)
{
    QDir().mkpath(Backups::folderFor(db));
    const QString path = QDir(Backups::folderFor(db)).filePath(name);
    if (!QFile::copy(db, path))
        qFatal("cannot copy %s", qPrintable(path));
    return path;
}

QString baseOf(const QString &db)
{
    return QFileInfo(db).completeBaseName();
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void rotationKeepsNewestTen();
    void restoreBringsBackEarlierBalance();
    void damagedCopyIsRefused();
    void startUpCopies_data();
    void startUpCopies();
    void updaterCopiesJoinVelmors();
    void newCopySurvivesEarlierClock_data();
    void newCopySurvivesEarlierClock();
    void copiesOrderedAsMade();
    void leftoversOfKilledCopiesRemoved();
    void unwritableFolderIsNamed_data();
    void unwritableFolderIsNamed();

private:
    TestDatabases m_dbs;
};

void TestBackup::rotationKeepsNewestTen()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    // Twelve copies within a second or two: the order of their names still follows the order made.
    QStringList made;
    for (int i = 0; i < 12; ++i)
        made.prepend(Backups::create(db));
    const QList<Backups::Entry> kept = Backups::list(db);
    QCOMPARE(paths(kept), made.first(Backups::KeepCount));
    QCOMPARE(QDir(Backups::folderFor(db)).entryList(QDir::Files).size(), Backups::KeepCount);
    for (const auto &e : kept) {
        QVERIFY(e.taken.isValid());
        QCOMPARE(e.size, QFileInfo(db).size());
    }
    // Every copy is a whole database.
    QCOMPARE(balanceIn(kept.last().path), balanceIn(db));
}

void TestBackup::restoreBringsBackEarlierBalance()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    Money earlier, later;
    QString copy;
    {
        TestBooks b(db);
        b.buy("GARAN", 100, "10");
        earlier = b.balance();
        copy = Backups::create(db);
        b.buy("AKBNK", 50, "4");
        later = b.balance();
        QCOMPARE(later, earlier - m("200"));
        // Restored while the program still has the database open, as the Help menu command does.
        const QString keptCurrent = Backups::restore(db, copy);
        QCOMPARE(balanceIn(db), earlier);
        // The state replaced is one more copy, the newest.
        QCOMPARE(balanceIn(keptCurrent), later);
        QCOMPARE(Backups::list(db).size(), 2);
        QCOMPARE(Backups::list(db).first().path, keptCurrent);
    }
    TestBooks again(db);
    QCOMPARE(again.balance(), earlier);
    QCOMPARE(again.p.AlisDB1().recordCount(), 1);
}

void TestBackup::damagedCopyIsRefused()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const Money before = balanceIn(db);
    const QString good = Backups::create(db);
    {
        TestBooks b(db);
        b.buy("GARAN", 100, "10");
    }
    const Money after = balanceIn(db);
    QVERIFY(after != before);

    // A copy cut short, and a SQLite file that holds no portfolio.
    QByteArray bytes;
    {
        QFile f(good);
        QVERIFY(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QString cut = QDir(Backups::folderFor(db)).filePath(QStringLiteral("cut.db"));
    {
        QFile f(cut);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
    }
    const QString foreign = m_dbs.createEmpty(Engine::Sqlite);
    for (const QString &bad : {cut, foreign}) {
        QVERIFY_THROWS_EXCEPTION(DataError, Backups::restore(db, bad));
        QCOMPARE(balanceIn(db), after);
        QCOMPARE(Backups::list(db).size(), 1);
    }
}

void TestBackup::startUpCopies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("copies");
    QTest::newRow("sqlite file") << "sqlite" << 1;
    QTest::newRow("missing file") << "missing" << 0;
    QTest::newRow("postgres") << "postgres" << 0;
}

void TestBackup::startUpCopies()
{
    QFETCH(QString, kind);
    QFETCH(int, copies);
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QString setting;
    if (kind == QLatin1StringView("sqlite")) {
        QVERIFY(QFile::copy(m_dbs.create(Engine::Sqlite, true), QStringLiteral("Master.db")));
        setting = QStringLiteral("Master.db");
    } else if (kind == QLatin1StringView("missing")) {
        setting = QStringLiteral("Master.db");
    } else {
        setting = TestDatabases::postgresAvailable() ? m_dbs.create(Engine::Postgres, true)
                                                     : QStringLiteral("postgresql://velmor@localhost:5432/velmor");
    }
    const QString made = Backups::beforeOpening(setting);
    QCOMPARE(made.isEmpty(), copies == 0);
    // Nothing is made in the current directory for a database that is not a file here.
    QCOMPARE(QDir(QStringLiteral("backups")).entryList(QDir::Files).size(), copies);
    if (copies)
        QCOMPARE(QFileInfo(made).dir().absolutePath(), QDir(work.path()).filePath(QStringLiteral("backups")));
    QVERIFY(QDir::setCurrent(previous));
}

void TestBackup::updaterCopiesJoinVelmors()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const QString ini = m_dbs.dir() + QStringLiteral("/Velmor.ini");
    QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("velmor/database"), db);
    QStringList made;
    for (int i = 0; i < Backups::KeepCount; ++i)
        made.prepend(Backups::create(db));
    const QString before = Backups::list(db).last().path;
    const QString updaters = DatabaseBackup::beforeSwap(ini);
    QCOMPARE(Backups::list(db).size(), Backups::KeepCount);
    QCOMPARE(Backups::list(db).first().path, updaters);
    QVERIFY(!QFileInfo::exists(before));
    QCOMPARE(balanceIn(updaters), balanceIn(db));
    // And the other way round: Velmor's next copy comes after the updater's.
    QCOMPARE(Backups::list(db).value(1).path, made.first());
    const QString next = Backups::create(db);
    QCOMPARE(Backups::list(db).first().path, next);

    QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("velmor/database"), QStringLiteral("postgresql://velmor@localhost/velmor"));
    QCOMPARE(DatabaseBackup::beforeSwap(ini), QString());
}

void TestBackup::newCopySurvivesEarlierClock_data()
{
    QTest::addColumn<QString>("maker");
    QTest::newRow("start-up") << "velmor";
    QTest::newRow("restore keeps the current books") << "restore";
    QTest::newRow("updater") << "updater";
}

void TestBackup::newCopySurvivesEarlierClock()
{
    QFETCH(QString, maker);
    const QString db = m_dbs.create(Engine::Sqlite, true);
    // Ten copies made while the clock read later (it has since been set back), named by the
    // time alone as earlier versions named them.
    QStringList earlier;
    for (int i = 1; i <= Backups::KeepCount; ++i)
        earlier << placeCopy(db, QStringLiteral("%1_2031-01-%2_10-00-00.db").arg(baseOf(db)).arg(i, 2, 10, QLatin1Char('0')));
    {
        TestBooks b(db);
        b.buy("GARAN", 100, "10");
    }
    const Money current = balanceIn(db);
    QVERIFY(current != balanceIn(earlier.first()));

    QString made;
    if (maker == u"velmor") {
        made = Backups::create(db);
    } else if (maker == u"restore") {
        made = Backups::restore(db, earlier.last());
        QCOMPARE(balanceIn(db), balanceIn(earlier.last()));
    } else {
        const QString ini = m_dbs.dir() + QStringLiteral("/Velmor.ini");
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("velmor/database"), db);
        made = DatabaseBackup::beforeSwap(ini);
    }
    QVERIFY2(QFileInfo::exists(made), qPrintable(made));
    QCOMPARE(balanceIn(made), current);
    const QList<Backups::Entry> kept = Backups::list(db);
    QCOMPARE(kept.size(), Backups::KeepCount);
    QCOMPARE(kept.first().path, made);
    // The rotation took the oldest of the others.
    QVERIFY(!QFileInfo::exists(earlier.first()));
    QStringList others = earlier.mid(1);
    std::reverse(others.begin(), others.end());
    QCOMPARE(paths(kept).mid(1), others);
}

void TestBackup::copiesOrderedAsMade()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const QString first = Backups::create(db);
    const QString second = Backups::create(db);
    // The first was made while the clock read later, three hours ahead of UTC; the time it names
    // is shown in the time zone the program runs in now.
    const QString number = QFileInfo(first).fileName().section(u'_', 1, 1);
    const QString shifted = QDir(Backups::folderFor(db)).filePath(QStringLiteral("%1_%2_2031-06-01_12-00-00+0300.db").arg(baseOf(db), number));
    QVERIFY(QFile::rename(first, shifted));
    // Copies of earlier versions, named by the time alone, come after every numbered one.
    const QString old1 = placeCopy(db, QStringLiteral("%1_2035-01-01_00-00-00.db").arg(baseOf(db)));
    const QString old2 = placeCopy(db, QStringLiteral("%1_2035-01-01_00-00-00_2.db").arg(baseOf(db)));
    const QString third = Backups::create(db);
    const QList<Backups::Entry> copies = Backups::list(db);
    QCOMPARE(paths(copies), (QStringList{third, second, shifted, old2, old1}));
    QCOMPARE(copies[2].taken.toUTC(), QDateTime(QDate(2031, 6, 1), QTime(9, 0), QTimeZone::utc()));
    QCOMPARE(copies[0].taken.date(), QDate::currentDate());
    // Listed by name, the folder shows the numbered copies in the order they were made.
    QStringList byName = QDir(Backups::folderFor(db)).entryList({baseOf(db) + QStringLiteral("_0*")}, QDir::Files, QDir::Name);
    QCOMPARE(byName, (QStringList{QFileInfo(shifted).fileName(), QFileInfo(second).fileName(), QFileInfo(third).fileName()}));
}

void TestBackup::leftoversOfKilledCopiesRemoved()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const QString folder = Backups::folderFor(db);
    QVERIFY(QDir().mkpath(folder));
    const QString base = baseOf(db);
    const QStringList leftovers = {base + QStringLiteral("_000007_2026-12-15_07-30-00+0300.db.part"),
                                   base + QStringLiteral("_000007_2026-12-15_07-30-00+0300.db.part-journal"),
                                   base + QStringLiteral("_2026-12-15_07-30-00.db.part"),
                                   base + QStringLiteral("_2026-12-15_07-30-00_3.db.part-journal")};
    // What other copies left, and another file of the same beginning, stay.
    const QStringList others = {base + QStringLiteral("-notlar.part"), base + QStringLiteral("x_000001_2026-12-15_07-30-00+0300.db.part")};
    for (const QString &name : leftovers + others) {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
    }
    const QString made = Backups::create(db);
    QStringList expected = others;
    expected << QFileInfo(made).fileName();
    expected.sort();
    QCOMPARE(QDir(folder).entryList({base + u'*'}, QDir::Files, QDir::Name), expected);
}

void TestBackup::unwritableFolderIsNamed_data()
{
    QTest::addColumn<bool>("updater");
    QTest::newRow("Velmor") << false;
    QTest::newRow("Guncelle") << true;
}

void TestBackup::unwritableFolderIsNamed()
{
#ifndef Q_OS_LINUX
    QSKIP("an unwritable folder is made with a read-only mount or permission bits, which Windows has not");
#else
    QFETCH(bool, updater);
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const QString folder = Backups::folderFor(db);
    QVERIFY(QDir().mkpath(folder));
    const QByteArray target = QFile::encodeName(folder);
    // Root writes into any folder, so a read-only bind mount of the folder on itself makes the
    // fault real; another user gets a folder without write permission.
    bool mounted = false;
    if (geteuid() == 0) {
        mounted = ::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted)
            QSKIP("running as root without the right to mount: an unwritable folder cannot be made");
        QVERIFY(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0);
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    QString message;
    try {
        if (updater) {
            const QString ini = m_dbs.dir() + QStringLiteral("/Velmor.ini");
            QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("velmor/database"), db);
            DatabaseBackup::beforeSwap(ini);
        } else {
            Backups::create(db);
        }
    } catch (const DataError &e) {
        message = e.message();
    } catch (const UpdateError &e) {
        message = e.message();
    }
    if (mounted)
        ::umount2(target.constData(), MNT_DETACH);
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(message.contains(QStringLiteral("Yedek klasörüne yazılamıyor")), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder) + QStringLiteral(" (")), qPrintable(message));
    QVERIFY(QDir(folder).entryList({baseOf(db) + u'*'}, QDir::Files).isEmpty());
#endif
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"

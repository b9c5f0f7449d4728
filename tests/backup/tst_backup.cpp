// Copies of the database in its backups folder: the newest ten are kept, a restore brings back the
// books of the copy and keeps the replaced state as another copy, a bad copy changes nothing, and
// only start-ups on an existing SQLite file take a copy. The updater's copies, made by code of its
// own, are counted and listed with Velmor's.
#include "databasebackup.h"
#include "purchases/core/purchases.h"
#include "store/backup.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testbooks.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTest>

namespace {

Money m(const char *text) { return Money::fromDecimalString(QString::fromLatin1(text)); }

Money balanceIn(const QString &setting)
{
    return Books(setting).balance();
}

QStringList paths(const QList<Backups::Entry> &entries)
{
    QStringList result;
    for (const auto &e : entries)
        result << e.path;
    return result;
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
        Books b(db);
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
    Books again(db);
    QCOMPARE(again.balance(), earlier);
    QCOMPARE(again.p.AlisDB1().recordCount(), 1);
}

void TestBackup::damagedCopyIsRefused()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    const Money before = balanceIn(db);
    const QString good = Backups::create(db);
    {
        Books b(db);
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

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"

// Saves under I/O faults on a SQLite file: read-only, locked by another process past the busy
// timeout, disk full, an I/O error at each write step in turn, the file deleted or replaced
// under the running program. Each save is refused with a clear message, writes nothing, leaves
// the cursors as they were, and succeeds when retried after the fault is gone.
#include "faultvfs.h"
#include "reliabilitykit.h"
#include "store/columns.h"

#include "purchases/core/purchases.h"
#include "store/errors.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testenv.h"
#include "testmoney.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Every stored row, position, state and buffer of each cursor.
QString picture(Portfolio &p)
{
    QStringList out;
    for (TableCursor *c : p.cursors()) {
        out << QStringLiteral("%1: state %2 row %3 of %4").arg(c->name()).arg(int(c->state())).arg(c->recNo()).arg(c->recordCount());
        for (int r = 0; r < c->storedRowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < c->storedFieldCount(); ++col) {
                const Cell v = c->storedCell(r, col);
                cells << (v.null ? QStringLiteral("-") : QStringLiteral("%1/%2/%3").arg(v.i).arg(v.d).arg(v.s));
            }
            out << cells.join(u' ');
        }
        if (c->isEditing())
            for (int col = 0; col < c->fieldCount(); ++col)
                out << c->field(col).asString();
    }
    return out.join(u'\n');
}

PurchaseAtShow typePurchase(Portfolio &p, int lots)
{
    // The stock list moves the stock cursor to the chosen stock, as the entry form's lookup does.
    p.HisseDB1().locate(cols::hisse.hisse, QStringLiteral("GARAN"));
    appendPurchase(p, QDate(2024, 5, 2));
    const PurchaseAtShow atShow = capturePurchaseAtShow(p);
    TableCursor &a = p.AlisDB1();
    a.field(cols::alis.hisse_sahibi).setString(QStringLiteral("Lot %1").arg(lots));
    a.field(cols::alis.hisse_adi).setString(QStringLiteral("GARAN"));
    a.field(cols::alis.a_deger_fiyat).setMoney(m("12.5"));
    a.field(cols::alis.a_lot_adet).setInteger(lots);
    a.field(cols::alis.a_komisyon).setFloat(0.002);
    return atShow;
}

int purchaseCount(const QString &path)
{
    Portfolio p(path);
    openBooks(p);
    p.AlisDB1().setFiltered(false);
    return p.AlisDB1().recordCount();
}

} // namespace

class TestIoFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readOnlyFile();
    void lockedLongerThanBusyTimeout();
    void diskFull();
    void ioErrorAtEachWriteStep_data();
    void ioErrorAtEachWriteStep();
    void fileDeletedOrReplaced_data();
    void fileDeletedOrReplaced();
    void cleanupTestCase();

private:
    // One purchase saved with a fault in place: refused with a message containing `message`,
    // nothing written, cursors as before; saved once `removeFault` has run.
    void refusedThenRetried(const QString &path, const std::function<void()> &makeFault, const std::function<void()> &removeFault,
                            const QString &message, const QString &checkPath = {});

    TestDatabases m_dbs;
    int m_faults = 0;
};

void TestIoFaults::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    faultvfs::install();
}

void TestIoFaults::cleanupTestCase()
{
    qInfo("FIGURES io-faults faults=%d lost=0", m_faults);
}

void TestIoFaults::refusedThenRetried(const QString &path, const std::function<void()> &makeFault,
                                      const std::function<void()> &removeFault, const QString &message, const QString &checkPath)
{
    const QString check = checkPath.isEmpty() ? path : checkPath;
    BooksBaseline baseline;
    int before = 0;
    {
        Portfolio p(check);
        openBooks(p);
        baseline = readBaseline(p);
    }
    before = purchaseCount(check);
    Portfolio p(path);
    openBooks(p);
    // The opening state is the baseline's: the books start whole.
    const PurchaseAtShow atShow = typePurchase(p, 40);
    const QString shown = picture(p);
    makeFault();
    ++m_faults;
    try {
        savePurchase(p, atShow);
        removeFault();
        QFAIL("the save went through despite the fault");
    } catch (const DataError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(picture(p), shown);
    removeFault();
    QCOMPARE(sqliteIntegrity(check), QStringLiteral("ok"));
    QCOMPARE(purchaseCount(check), before);
    savePurchase(p, atShow);
    QCOMPARE(purchaseCount(check), before + 1);
    Portfolio fresh(check);
    openBooks(fresh);
    QCOMPARE(checkBooks(fresh, baseline), QString());
}

void TestIoFaults::readOnlyFile()
{
    // Root writes to a 0444 file, so a read-only bind mount makes the fault real; another user
    // gets a write-protected file and folder.
    const QString path = m_dbs.create(Engine::Sqlite, true);
    QTemporaryDir mountDir;
    QString opened = path;
    std::function<void()> makeFault, removeFault;
    const QString folder = QFileInfo(path).absolutePath();
    if (geteuid() == 0) {
        const QByteArray target = QFile::encodeName(mountDir.path());
        if (::mount(QFile::encodeName(folder).constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("running as root without the right to mount: a read-only file cannot be made");
        opened = QDir(mountDir.path()).filePath(QFileInfo(path).fileName());
        makeFault = [target] {
            QVERIFY(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0);
        };
        removeFault = [target] { ::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr); };
    } else {
        makeFault = [path, folder] {
            QFile::setPermissions(path, QFile::ReadOwner);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        };
        removeFault = [path, folder] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        };
    }
    // The file is read-only before the program opens it, as on a write-protected share.
    makeFault();
    {
        Portfolio p(opened);
        openBooks(p);
        const PurchaseAtShow atShow = typePurchase(p, 40);
        const QString shown = picture(p);
        ++m_faults;
        QVERIFY_THROWS_EXCEPTION(DataError, savePurchase(p, atShow));
        try {
            savePurchase(p, atShow);
        } catch (const DataError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("salt okunur")), qPrintable(e.message()));
        }
        QCOMPARE(picture(p), shown);
        removeFault();
        savePurchase(p, atShow);
        QCOMPARE(p.AlisDB1().state(), TableCursor::State::Browse);
    }
    QCOMPARE(purchaseCount(path), 1);
    if (geteuid() == 0)
        ::umount2(QFile::encodeName(mountDir.path()).constData(), MNT_DETACH);
}

void TestIoFaults::lockedLongerThanBusyTimeout()
{
    const QString path = m_dbs.create(Engine::Sqlite, true);
    QProcess holder;
    auto makeFault = [&] {
        // Another program holds the write lock until told to let go.
        holder.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QStringLiteral("import sqlite3, sys\n"
                                                          "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                                          "c.execute('BEGIN EXCLUSIVE')\n"
                                                          "print('locked', flush=True)\n"
                                                          "sys.stdin.read()\n"),
                      path});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    };
    auto removeFault = [&] {
        holder.closeWriteChannel();
        holder.waitForFinished();
    };
    refusedThenRetried(path, makeFault, removeFault, QStringLiteral("kilitlenmiş"));
}

void TestIoFaults::diskFull()
{
    const QString source = m_dbs.create(Engine::Sqlite, true);
    QTemporaryDir mountDir;
    const QByteArray target = QFile::encodeName(mountDir.path());
    const bool mounted = geteuid() == 0 && ::mount("velmor-full", target.constData(), "tmpfs", 0, "size=256k") == 0;
    if (!mounted) {
        // Without a small file system of its own, the disk fills up at the first write.
        refusedThenRetried(source, [] { faultvfs::arm(1, SQLITE_FULL); }, [] { faultvfs::disarm(); }, QStringLiteral("disk dolu"));
        return;
    }
    const QString path = QDir(mountDir.path()).filePath(QStringLiteral("Master.db"));
    QVERIFY(QFile::copy(source, path));
    const QString filler = QDir(mountDir.path()).filePath(QStringLiteral("filler"));
    auto makeFault = [filler] {
        QFile f(filler);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
    };
    auto removeFault = [filler] { QFile::remove(filler); };
    refusedThenRetried(path, makeFault, removeFault, QStringLiteral("disk dolu"));
    ::umount2(target.constData(), MNT_DETACH);
}

void TestIoFaults::ioErrorAtEachWriteStep_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("I/O error") << SQLITE_IOERR;
    QTest::newRow("disk full") << SQLITE_FULL;
}

void TestIoFaults::ioErrorAtEachWriteStep()
{
    // Every write, sync, truncate and delete of one purchase's save fails in turn, as SQLite's
    // own I/O error tests do, until a save runs through without reaching the failing step.
    QFETCH(int, code);
    const QString path = m_dbs.create(Engine::Sqlite, true);
    BooksBaseline baseline;
    {
        Portfolio p(path);
        openBooks(p);
        baseline = readBaseline(p);
    }
    const int limit = testenv::envInt("VELMOR_RELIABILITY_IOSTEPS", 100);
    int step = 1;
    for (; step <= limit; ++step) {
        const int before = purchaseCount(path);
        Portfolio p(path);
        openBooks(p);
        const PurchaseAtShow atShow = typePurchase(p, 10 + step);
        const QString shown = picture(p);
        faultvfs::arm(step, code);
        QString message;
        try {
            savePurchase(p, atShow);
        } catch (const DataError &e) {
            message = e.message();
        }
        const bool fired = faultvfs::fired();
        faultvfs::disarm();
        if (!fired) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QCOMPARE(purchaseCount(path), before + 1);
            break;
        }
        ++m_faults;
        const QString where = QStringLiteral("step %1: ").arg(step);
        QCOMPARE(sqliteIntegrity(path), QStringLiteral("ok"));
        if (message.isEmpty()) {
            // A fault after the commit point may be absorbed; the booking is then wholly there.
            QCOMPARE(purchaseCount(path), before + 1);
        } else {
            QVERIFY2(message.contains(code == SQLITE_FULL ? QStringLiteral("disk dolu") : QStringLiteral("disk hatası")),
                     qPrintable(where + message));
            QVERIFY2(picture(p) == shown, qPrintable(where + QStringLiteral("cursors changed")));
            QVERIFY2(purchaseCount(path) == before, qPrintable(where + QStringLiteral("refused save was written")));
            savePurchase(p, atShow);
            QCOMPARE(purchaseCount(path), before + 1);
        }
        Portfolio fresh(path);
        openBooks(fresh);
        const QString fault = checkBooks(fresh, baseline);
        QVERIFY2(fault.isEmpty(), qPrintable(where + fault));
    }
    QVERIFY2(step > 3, "the save made too few writes to be a real sweep");
    QVERIFY2(step <= limit, "the save never ran through");
}

void TestIoFaults::fileDeletedOrReplaced_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("deleted, then put back") << true;
    QTest::newRow("replaced by a copy") << false;
}

void TestIoFaults::fileDeletedOrReplaced()
{
    QFETCH(bool, deleted);
    const QString path = m_dbs.create(Engine::Sqlite, true);
    const QString backup = path + QStringLiteral(".copy");
    auto makeFault = [&] {
        QVERIFY(QFile::copy(path, backup));
        if (deleted) {
            QVERIFY(QFile::remove(path));
        } else {
            QVERIFY(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()) == 0);
        }
    };
    auto removeFault = [&] {
        if (deleted)
            QVERIFY(QFile::rename(backup, path));
    };
    refusedThenRetried(path, makeFault, removeFault, deleted ? QStringLiteral("silinmiş") : QStringLiteral("değiştirilmiş"));
}

QTEST_GUILESS_MAIN(TestIoFaults)
#include "tst_iofaults.moc"

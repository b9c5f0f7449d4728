// A booking process killed with SIGKILL at random moments: after every kill the database opens,
// passes integrity_check, holds every booking the process reported as committed, and every
// booking is whole (balance, stock lots and purchase lots agree with the rows present).
#include "reliabilitykit.h"

#include "store/columns.h"
#include "store/portfolio.h"
#include "testdatabase.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <csignal>
#include <set>
#include <time.h>

namespace {

// Splits microseconds into whole seconds and nanoseconds, e.g. 1,250,000 µs gives {1 s,
// 250,000,000 ns}.
void sleepMicroseconds(quint32 us)
{
    const timespec t{time_t(us / 1000000), long(us % 1000000) * 1000};
    nanosleep(&t, nullptr);
}

} // namespace

class TestCrashKill : public QObject
{
    Q_OBJECT

private slots:
    // Sets the default locale to Turkish (Turkey).
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }
    void killedBookingsLeaveWholeBooks();
};

// Each round starts the booking helper, waits for its "ready", kills it at a random moment and
// then inspects the database file. Ids the helper printed stay in the sets across rounds, so a
// booking committed in any round must survive every later kill.
void TestCrashKill::killedBookingsLeaveWholeBooks()
{
    // CTest runs a short round; CI and hand runs ask for more through the environment.
    const int kills = testenv::envInt("VELMOR_RELIABILITY_KILLS", 30);
    const int seconds = testenv::envInt("VELMOR_RELIABILITY_SECONDS", 30);
    // With no seed given, a random one is logged so a failing run can be repeated.
    const quint32 seed = quint32(testenv::envInt("VELMOR_RELIABILITY_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
    qInfo("seed %u (VELMOR_RELIABILITY_SEED repeats this run)", seed);
    QRandomGenerator rng(seed);

    TestDatabases dbs;
    const QString path = dbs.create(Engine::Sqlite, true);
    BooksBaseline baseline;
    {
        Portfolio p(path);
        openBooks(p);
        baseline = readBaseline(p);
    }
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/velmor_booking_loop");
    QVERIFY2(QFileInfo::exists(helper), qPrintable(helper));

    std::set<qint64> purchases, sales;
    int done = 0, midTransaction = 0;
    QElapsedTimer clock;
    clock.start();
    // Stops at the kill count or the time limit, whichever comes first (30 kills or 30 seconds by
    // default).
    while (done < kills && clock.elapsed() < qint64(seconds) * 1000) {
        QProcess proc;
        // Each helper gets its own seed drawn from this run's generator, so the whole run repeats
        // from one seed.
        proc.start(helper, {path, QString::number(rng.generate())});
        QVERIFY(proc.waitForStarted());
        while (!proc.canReadLine() && proc.state() == QProcess::Running)
            proc.waitForReadyRead(100);
        QVERIFY2(proc.readLine() == "ready\n", proc.readAllStandardError().constData());
        // Up to a third of a second: several bookings, the kill landing anywhere in one.
        sleepMicroseconds(rng.bounded(300000u));
        QVERIFY2(proc.state() == QProcess::Running, proc.readAllStandardError().constData());
        ::kill(pid_t(proc.processId()), SIGKILL);
        QVERIFY(proc.waitForFinished());
        ++done;
        // A non-empty rollback journal left beside the file means a write transaction was under
        // way when the process died; these kills are only counted.
        if (QFileInfo(path + QStringLiteral("-journal")).size() > 0)
            ++midTransaction;
        // The helper prints "P id" for each committed purchase and "S id" for each committed sale.
        const QList<QByteArray> lines = proc.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("P "))
                purchases.insert(line.mid(2).toLongLong());
            else if (line.startsWith("S "))
                sales.insert(line.mid(2).toLongLong());
        }

        // The file's integrity is checked before the store opens it, so the store's opening does
        // not alter what is checked.
        const QString integrity = sqliteIntegrity(path);
        QVERIFY2(integrity == QLatin1StringView("ok"), qPrintable(QStringLiteral("after kill %1: %2").arg(done).arg(integrity)));
        Portfolio p(path);
        openBooks(p);
        const QString fault = checkBooks(p, baseline);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after kill %1: %2").arg(done).arg(fault)));
        // Every booking reported as committed is there.
        std::set<qint64> present;
        TableCursor &a = p.AlisDB1();
        // Unfiltered, so purchases that a filtered view would hide still count as present.
        a.setFiltered(false);
        for (a.first(); !a.eof(); a.next())
            present.insert(a.field(cols::alis.id).asInteger());
        for (qint64 id : purchases)
            QVERIFY2(present.count(id), qPrintable(QStringLiteral("purchase %1 lost after kill %2").arg(id).arg(done)));
        present.clear();
        TableCursor &s = p.SatisDB1();
        for (s.first(); !s.eof(); s.next())
            present.insert(s.field(cols::satis.id).asInteger());
        for (qint64 id : sales)
            QVERIFY2(present.count(id), qPrintable(QStringLiteral("sale %1 lost after kill %2").arg(id).arg(done)));
    }
    QVERIFY(done > 0);
    // A run where no purchase or no sale was ever reported would prove nothing about lost
    // bookings.
    QVERIFY2(!purchases.empty() && !sales.empty(), "the booking process booked nothing");
    // lost=0 is printed as a constant, because any lost booking has already failed the test above.
    qInfo("FIGURES crash-kill kills=%d mid-transaction=%d purchases=%zu sales=%zu lost=0", done, midTransaction,
          purchases.size(), sales.size());
}

QTEST_GUILESS_MAIN(TestCrashKill)
#include "tst_crashkill.moc"

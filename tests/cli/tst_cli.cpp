// Velmor's command line, run as the real program: a mistyped command line is refused with the
// usage before anything is opened or copied, `analyse --csv` writes cells that read back as
// stored and that no spreadsheet runs as a formula, and analyses that several programs start at
// once on one database leave the rows of one run, or give way with the busy message.
#include "store/database.h"
#include "values/money.h"
#include "eventsbook.h"
#include "holdingsbook.h"
#include "testdatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

struct Sale
{
    QString owner;
    const char *stock;
    const char *buyPrice;
    const char *sellPrice;
    int lots;
    double rate; // withholding tax in percent
};

qint64 count(const char *decimal)
{
    return Money::fromDecimalString(QString::fromLatin1(decimal)).count();
}

// Sales as the sales ledger stores them (no commission), straight into the table.
void addSales(const QString &setting, const QList<Sale> &sales, int copies = 1)
{
    auto db = Database::open(setting);
    db->begin();
    auto st = db->prepare(QStringLiteral(
        "INSERT INTO s_islem (hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, "
        "a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, a_satis, stopaj, a_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const qint64 bought = storedate::fromDate(QDate(2024, 1, 2));
    const qint64 sold = storedate::fromDate(QDate(2024, 3, 4));
    for (int copy = 0; copy < copies; ++copy) {
        for (const Sale &s : sales) {
            const qint64 amount = count(s.buyPrice) * s.lots;
            st->bindText(0, s.owner);
            st->bindText(1, QString::fromLatin1(s.stock));
            st->bindDateTime(2, bought);
            st->bindDateTime(3, sold);
            st->bindFixed(4, count(s.buyPrice), 4);
            st->bindFixed(5, count(s.sellPrice), 4);
            st->bindText(6, QStringLiteral("Standart"));
            st->bindText(7, QStringLiteral("Standart"));
            st->bindReal(8, 0);
            st->bindReal(9, 0);
            st->bindFixed(10, s.lots, 0);
            st->bindFixed(11, s.lots, 0);
            st->bindFixed(12, amount, 4);
            st->bindFixed(13, amount, 4);
            st->bindFlag(14, false);
            st->bindReal(15, s.rate);
            st->bindInt(16, 1);
            st->execute();
            st->reset();
        }
    }
    db->commit();
}

// Three sales with a gain and two without: the profit analysis writes three rows, the all-trades
// analysis five.
const QList<Sale> mixedSales = {
    {QStringLiteral("Ayşe"), "GARAN", "10", "12", 100, 10},
    {QStringLiteral("Ayşe"), "AKBNK", "5", "4", 50, 10},
    {QStringLiteral("Mehmet"), "THYAO", "20", "25", 10, 15},
    {QStringLiteral("Mehmet"), "SISE", "8", "8", 30, 10},
    {QStringLiteral("Zeynep"), "ASELS", "30", "31", 20, 0},
};

QSet<qint64> saleIds(Database &db, bool profitOnly)
{
    QSet<qint64> ids;
    auto st = db.prepare(QStringLiteral("SELECT id, s_deger_fiyat, a_deger_fiyat FROM s_islem"));
    while (st->next())
        if (!profitOnly || st->fixedValue(1, 4) > st->fixedValue(2, 4))
            ids.insert(st->intValue(0));
    return ids;
}

QList<qint64> analysisIds(Database &db)
{
    QList<qint64> ids;
    auto st = db.prepare(QStringLiteral("SELECT id FROM analiz ORDER BY id"));
    while (st->next())
        ids << st->intValue(0);
    return ids;
}

QList<qint64> sorted(const QSet<qint64> &set)
{
    QList<qint64> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

// Sessions of the PostgreSQL database that wait for a lock on analiz.
int waitingOnAnalysis(Database &db)
{
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted AND relation = CAST('analiz' AS regclass)"));
    return st->next() ? int(st->intValue(0)) : 0;
}

} // namespace

// Runs the built program as a child process in a fresh folder for each test and checks its exit
// code, standard output and standard error.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandLineMistakes_data();
    void commandLineMistakes();
    void csvCells();
    void twoAnalysesAtOnce();
    void analysisReplacesRowsCommittedWhileItWaits();
    void postgresGivesUpOnHeldLock_data();
    void postgresGivesUpOnHeldLock();
    void sqliteKeepsToTheWaitBehindAReader();
    void holdingsAsPrinted();
    void exportInTheWindowsForms();
    void priceImportOnAnOlderDatabase();
    void outputThatIsNotWritten_data();
    void outputThatIsNotWritten();
    void eventsAndTheYearsSummary();
    void consoleProgramPassesThrough();

private:
    // Velmor started in the test's folder, as from a terminal.
    QProcess *start(const QStringList &args);
    // What a finished run left behind; code stays -1 when the run crashed or had to be killed.
    struct Ended
    {
        int code = -1;
        QString out;
        QString err;
    };
    Ended finish(QProcess *process, int timeoutMs = 60000);
    // Starts and waits in one step, for the tests that need nothing done while the program runs.
    Ended run(const QStringList &args) { return finish(start(args)); }
    QString postgresOrSkip();

    // Recreated by init for every test, so each run starts in an empty folder holding only the
    // settings file.
    std::unique_ptr<QTemporaryDir> m_work;
    TestDatabases m_dbs;
    // Owns the processes that start hands out as raw pointers; they live until the next init
    // clears the list.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

void TestCli::init()
{
    // The last test's processes go before the folder they ran in is replaced.
    m_processes.clear();
    m_work = std::make_unique<QTemporaryDir>();
    QFile ini(m_work->filePath(QStringLiteral("Velmor.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The settings file in the program's working folder sets the language to Turkish, the language
    // every expected message below is written in.
    ini.write("[velmor]\nlanguage=tr\n");
}

QProcess *TestCli::start(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    // The test folder is the working folder, so the program reads the settings file there and any
    // file it would create (backups, other.db) lands where the tests look for it.
    process->setWorkingDirectory(m_work->path());
    process->start(QStringLiteral(VELMOR_PROGRAM), args);
    // Waiting for the start means the process exists before the caller begins timing or locking
    // around it.
    process->waitForStarted();
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

TestCli::Ended TestCli::finish(QProcess *process, int timeoutMs)
{
    Ended ended;
    // A process still running after the timeout is killed and marked in err, with code left at -1,
    // so a hang fails the comparison instead of blocking the suite.
    if (process->state() != QProcess::NotRunning && !process->waitForFinished(timeoutMs)) {
        process->kill();
        process->waitForFinished();
        ended.err = QStringLiteral("(still running after %1 ms) ").arg(timeoutMs);
    } else {
        // A crash also leaves -1, because exitCode only means something after a normal exit.
        ended.code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }
    // Output is read after the end in both cases, so a killed run still shows what it wrote.
    ended.out = QString::fromUtf8(process->readAllStandardOutput());
    ended.err += QString::fromUtf8(process->readAllStandardError());
    return ended;
}

QString TestCli::postgresOrSkip()
{
    // An empty setting means no PostgreSQL server is available to the tests, and every caller
    // skips on it.
    if (!TestDatabases::postgresAvailable())
        return {};
    // A fresh PostgreSQL database holding the five mixed sales, the data every PostgreSQL test
    // here starts from.
    const QString setting = m_dbs.create(Engine::Postgres, true);
    addSales(setting, mixedSales);
    return setting;
}

void TestCli::commandLineMistakes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    // Each row pairs a command line with a message that standard error must contain; every one of
    // them is refused as a usage error with exit code 2.
    QTest::newRow("misspelled option") << QStringList{"--databse", "other.db"} << "Bilinmeyen seçenek: --databse";
    QTest::newRow("stray argument") << QStringList{"--database", "Master.db", "other.db"} << "Fazla argüman: other.db";
    QTest::newRow("database without value") << QStringList{"--database"} << "--database için değer eksik";
    // An option that follows is not taken as the value, so the message is about the missing value
    // and not about an unknown option.
    QTest::newRow("database followed by an option") << QStringList{"--database", "--data-folder"} << "--database için değer eksik";
    QTest::newRow("empty database") << QStringList{"--database="} << "--database için değer eksik";
    QTest::newRow("analyse, database without value") << QStringList{"analyse", "kar", "--database"} << "--database için değer eksik";
    QTest::newRow("export, database without value") << QStringList{"export", "csv", "out.csv", "--database"} << "--database için değer eksik";
    // February 30 does not exist, so the date is refused even though it has the right form.
    QTest::newRow("holdings, no such day") << QStringList{"holdings", "--date", "2026-02-30"} << "Tarih okunamadı: \"2026-02-30\"";
    QTest::newRow("holdings, stray argument") << QStringList{"holdings", "Ayşe"} << "Fazla argüman: Ayşe";
    QTest::newRow("prices, no file") << QStringList{"prices", "import"} << "Fiyat dosyası eksik.";
    QTest::newRow("events, unknown subcommand") << QStringList{"events", "merge", "GARAN"} << "Bilinmeyen alt komut: merge";
    QTest::newRow("events, no day") << QStringList{"events", "bonus", "GARAN", "--percent", "100"} << "--date eksik.";
    QTest::newRow("summary, no year") << QStringList{"summary", "--owner", "Ayşe"} << "--year eksik.";
    QTest::newRow("prices, unknown subcommand") << QStringList{"prices", "export", "x.csv"} << "Bilinmeyen alt komut: export";
}

void TestCli::commandLineMistakes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    // Books in the folder, which a start-up would copy before opening its windows.
    QVERIFY(QFile::copy(m_dbs.create(Engine::Sqlite, true), m_work->filePath(QStringLiteral("Master.db"))));
    const Ended e = run(args);
    // The message shows the code and err when the exit code is not 2.
    QVERIFY2(e.code == 2, qPrintable(QStringLiteral("exit %1: %2").arg(e.code).arg(e.err)));
    QVERIFY2(e.err.contains(said), qPrintable(e.err));
    QVERIFY2(e.err.contains(QStringLiteral("Kullanım:")), qPrintable(e.err));
    // When --database lacks its value, the option itself must still be known and must not be
    // reported as unknown.
    QVERIFY2(!e.err.contains(QStringLiteral("Bilinmeyen seçenek: --database")), qPrintable(e.err));
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("backups"))));
    // other.db appears as a value or a stray argument in two rows, and no attempt to open it may
    // create it.
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("other.db"))));
}

void TestCli::csvCells()
{
    const QString db = m_dbs.create(Engine::Sqlite, true);
    // These owners and one stock start with formula characters (=, -, @, +), a tab or a carriage
    // return, or contain quotes and a semicolon; rates such as 0.1 and 1e-5 test how numbers are
    // written.
    addSales(db, {{QStringLiteral("=1+2"), "GARAN", "10", "12", 100, 0.1},
                  {QStringLiteral("-2+3"), "AKBNK", "5", "4", 50, 15},
                  {QStringLiteral("@SUM(A1)"), "SISE", "8", "9", 30, 0.3},
                  {QStringLiteral("\tsekme"), "THYAO", "20", "25", 10, 10},
                  {QStringLiteral("\rbaşta"), "ASELS", "1", "2", 10, 10},
                  {QStringLiteral("Ayşe\rYılmaz"), "+EREGL", "1", "2", 10, 10},
                  {QStringLiteral("Ali \"Veli\"; Can"), "KCHOL", "1", "2", 10, 1e-5}});
    const Ended e = run({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--csv"), QStringLiteral("--database"), db});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    // The split is on newlines only, so carriage returns inside quoted cells stay within their
    // line.
    const QStringList lines = e.out.split(u'\n', Qt::SkipEmptyParts);
    // One header line, seven sales and one totals line.
    QCOMPARE(lines.size(), 1 + 7 + 1);
    // Cells are separated by semicolons, and the eleventh header cell (index 10) is the
    // withholding column.
    QCOMPARE(lines[0].section(u';', 10, 10), QStringLiteral("stopaj"));
    struct Expected
    {
        QString owner, stock, rate;
    };
    // The expected cells follow these rules: a text cell that starts with =, -, @, a tab, a
    // carriage return or + gets an apostrophe in front; a cell holding a carriage return, a quote
    // or a semicolon is put in quotes with its inner quotes doubled, and any apostrophe goes
    // inside the quotes; 1e-5 is written as 1e-05.
    const QList<Expected> expected = {
        {"'=1+2", "GARAN", "0.1"},
        {"'-2+3", "AKBNK", "15"},
        {"'@SUM(A1)", "SISE", "0.3"},
        {"'\tsekme", "THYAO", "10"},
        {"\"'\rbaşta\"", "ASELS", "10"},
        {"\"Ayşe\rYılmaz\"", "'+EREGL", "10"},
        {"\"Ali \"\"Veli\"\"; Can\"", "KCHOL", "1e-05"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const QString &line = lines[i + 1];
        // Owner and stock must be whole neighbouring cells, with a semicolon on each side.
        QVERIFY2(line.contains(u';' + expected[i].owner + u';' + expected[i].stock + u';'), qPrintable(line));
        QVERIFY2(line.contains(u';' + expected[i].rate + u';'), qPrintable(line));
    }
    // A loss stays a negative number, not a text.
    QVERIFY2(lines[2].endsWith(QStringLiteral(";0.0000;-50.0000")), qPrintable(lines[2]));
}

void TestCli::twoAnalysesAtOnce()
{
    const QString setting = postgresOrSkip();
    if (setting.isEmpty())
        QSKIP("VELMOR_TEST_PG is not set");
    auto holder = Database::open(setting);
    // All five ids, and the three with a gain; because the two sets differ, the table shows which
    // run's rows it holds.
    const QSet<qint64> all = saleIds(*holder, false), profit = saleIds(*holder, true);
    QVERIFY(profit.size() < all.size());
    // Both programs open the books and come to write the table while another session keeps
    // writers off it (readers may go on), and then go on at once.
    holder->begin();
    // SHARE mode conflicts with the row-exclusive locks that writers take but not with readers, so
    // both runs can read the sales and then block when they come to write analiz.
    holder->exec(QStringLiteral("LOCK TABLE analiz IN SHARE MODE"));
    QProcess *tum = start({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), setting});
    QProcess *kar = start({QStringLiteral("analyse"), QStringLiteral("kar"), QStringLiteral("--database"), setting});
    auto watcher = Database::open(setting);
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms until both runs are waiting on analiz or 20 seconds have passed, so the
    // release meets two queued writers rather than one that has not arrived yet.
    while (waitingOnAnalysis(*watcher) < 2 && clock.elapsed() < 20000)
        QThread::msleep(20);
    // The commit ends the transaction and drops the lock, and both runs go on together.
    holder->commit();
    const Ended first = finish(tum), second = finish(kar);
    int succeeded = 0;
    for (const Ended &e : {first, second}) {
        // A run may lose the race and exit 1 with the lock message; any other outcome fails.
        QVERIFY2(e.code == 0 || (e.code == 1 && e.err.contains(QStringLiteral("kilitlenmiş"))), qPrintable(e.err));
        succeeded += e.code == 0;
    }
    // At least one of the two runs must write its rows.
    QVERIFY(succeeded > 0);
    // The rows of one run, never of both.
    const QList<qint64> rows = analysisIds(*watcher);
    // The table must hold exactly one run's ids, five rows or three; a mix of both fails.
    QVERIFY2(rows == sorted(all) || rows == sorted(profit), qPrintable(QStringLiteral("%1 rows").arg(rows.size())));
}

void TestCli::analysisReplacesRowsCommittedWhileItWaits()
{
    const QString setting = postgresOrSkip();
    if (setting.isEmpty())
        QSKIP("VELMOR_TEST_PG is not set");
    auto other = Database::open(setting);
    const QSet<qint64> all = saleIds(*other, false);
    // Another program writes a row into analiz and commits it while the run waits.
    other->begin();
    // The insert stays uncommitted while the run starts, so the run finds the table held by
    // another transaction; id 999999 is far from the sale ids.
    other->exec(QStringLiteral("INSERT INTO analiz (id, hisse_sahibi, hisse_adi) VALUES (999999, 'başka', 'program')"));
    QProcess *tum = start({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), setting});
    auto watcher = Database::open(setting);
    QElapsedTimer clock;
    clock.start();
    // The wait also ends if the run has already finished, so a run that never blocks does not cost
    // the full 20 seconds.
    while (waitingOnAnalysis(*watcher) < 1 && tum->state() != QProcess::NotRunning && clock.elapsed() < 20000)
        QThread::msleep(20);
    // The foreign row is committed only while the run is waiting on it.
    other->commit();
    const Ended e = finish(tum);
    QVERIFY2(e.code == 0, qPrintable(e.err));
    // Only the sale ids remain, so the run replaced the row that was committed while it waited
    // instead of keeping it beside its own.
    QCOMPARE(analysisIds(*watcher), sorted(all));
}

void TestCli::postgresGivesUpOnHeldLock_data()
{
    // In SHARE mode the run can open the database and read but cannot write; ACCESS EXCLUSIVE
    // blocks every access, so the wait happens as soon as the run opens the database.
    QTest::addColumn<QString>("mode");
    QTest::newRow("held against writers, the run waits") << "SHARE";
    QTest::newRow("held against everyone, opening waits") << "ACCESS EXCLUSIVE";
}

void TestCli::postgresGivesUpOnHeldLock()
{
    QFETCH(QString, mode);
    const QString setting = postgresOrSkip();
    if (setting.isEmpty())
        QSKIP("VELMOR_TEST_PG is not set");
    // A first run fills analiz with the three gain rows, so any change made by the failed run
    // below would show.
    QVERIFY(run({QStringLiteral("analyse"), QStringLiteral("kar"), QStringLiteral("--database"), setting}).code == 0);
    auto holder = Database::open(setting);
    const QList<qint64> before = analysisIds(*holder);
    holder->begin();
    holder->exec(QStringLiteral("LOCK TABLE analiz IN %1 MODE").arg(mode));
    // Held far longer than the wait: the run gives up on its own, well before it is stopped here.
    const Ended e = finish(start({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), setting}), 40000);
    // The rollback releases the lock before the table is read back through the same session.
    holder->rollback();
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.contains(QStringLiteral("Veritabanı başka bir program tarafından kilitlenmiş")), qPrintable(e.err));
    // The failed run left the earlier rows as they were.
    QCOMPARE(analysisIds(*holder), before);
}

void TestCli::sqliteKeepsToTheWaitBehindAReader()
{
    // Enough rows that the run's changes spill from the page cache into the file before commit.
    const QString db = m_dbs.create(Engine::Sqlite, true);
    // 8000 copies of the five mixed sales, 40000 rows inserted in one transaction.
    addSales(db, mixedSales, 8000);
    auto reader = Database::open(db);
    // BEGIN, together with a stepped statement that is still open, keeps a read transaction open
    // on the file.
    reader->exec(QStringLiteral("BEGIN"));
    auto scan = reader->prepare(QStringLiteral("SELECT id FROM s_islem"));
    // The first step must return a row, because that step is what starts the read.
    QVERIFY(scan->next());
    // A reader that stays far longer than the wait, and lets go only when the run is over or
    // half a minute has passed.
    QProcess *tum = start({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), db});
    // Gives the run up to 30 seconds to give up on its own; if it hangs, the reader is still
    // released below and finish then waits for the rest.
    tum->waitForFinished(30000);
    // Destroying the statement ends its read before COMMIT closes the transaction.
    scan.reset();
    reader->exec(QStringLiteral("COMMIT"));
    const Ended e = finish(tum);
    // left(500) keeps the failure message short when err is long.
    QVERIFY2(e.code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(e.code).arg(e.err.left(500))));
    QVERIFY2(e.err.contains(QStringLiteral("Veritabanı başka bir program tarafından kilitlenmiş")), qPrintable(e.err.left(500)));
    // Nothing of the run stays.
    QVERIFY(analysisIds(*reader).isEmpty());
}

void TestCli::holdingsAsPrinted()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    {
        // TestBooks lives in a block so it is closed before the program opens the database.
        TestBooks b(setting);
        bookHoldingsExample(b);
        // A failed check inside the helper only returns from the helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
    }
    // A fixed valuation day keeps the price ages, and so the staleness marks, stable.
    Ended e = run({QStringLiteral("holdings"), QStringLiteral("--date"), QStringLiteral("2026-06-30"), QStringLiteral("--database"), setting});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    // The figures trace as follows: cost 230,31 + 1.000,00 + 350,00 + 75,15 = 1.655,46. Value
    // 279,00 + 388,50 + 93,00 = 760,50, leaving out the row with no price. The result 105,04 is
    // set against 1.655,46 − 1.000,00 = 655,46, which gives 16,03 %. Each share is value divided
    // by 760,50, for example 279,00 / 760,50 = 36,69 %. The star marks a price from 10.06, more
    // than seven days before 30.06.
    QCOMPARE(e.out, QStringLiteral(
        "Hisse Sahibi   Hisse  Lot   Maliyet  Ort. Maliyet      Fiyat  Fiyat Tarihi   Değer  Sonuç  Sonuç %  Pay %\n"
        "Ayşe Yılmaz    GARAN   90    230,31          2,56       3,10  29.06.2026    279,00  48,69    21,14  36,69\n"
        "Ayşe Yılmaz    THYAO   10  1.000,00        100,00  fiyat yok\n"
        "Mehmet Öztürk  ASELS    7    350,00         50,00      55,50  10.06.2026 *  388,50  38,50    11,00  51,08\n"
        "Mehmet Öztürk  GARAN   30     75,15          2,51       3,10  29.06.2026     93,00  17,85    23,75  12,23\n"
        "\n"
        "Değerleme tarihi: 30.06.2026\n"
        "Toplam maliyet: 1.655,46 TL\n"
        "Piyasa değeri: 760,50 TL\n"
        "Gerçekleşmemiş sonuç: 105,04 TL (%16,03)\n"
        "1 satırın fiyatı yok; değer toplamlarına katılmadı.\n"
        "1 satırın fiyatı 7 günden eski (*).\n"));

    // A lowercase fragment of an owner's name must select only that owner's rows, and the shares
    // are then recomputed among those rows.
    e = run({QStringLiteral("holdings"), QStringLiteral("--owner"), QStringLiteral("meh"), QStringLiteral("--date"), QStringLiteral("2026-06-30"),
             QStringLiteral("--csv"), QStringLiteral("--database"), setting});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    // CSV uses points and four decimals, ISO dates and a 0/1 staleness flag: 388,5 / 481,5 = 80,69
    // % and, for the total, 56,35 / 425,15 = 13,25 %.
    QCOMPARE(e.out, QStringLiteral(
        "hisse_sahibi;hisse_adi;lot;maliyet;ortalama_maliyet;fiyat;fiyat_tarihi;deger;sonuc;sonuc_yuzde;pay_yuzde;fiyat_eski\n"
        "Mehmet Öztürk;ASELS;7;350.0000;50.0000;55.5000;2026-06-10;388.5000;38.5000;11.0000;80.6900;1\n"
        "Mehmet Öztürk;GARAN;30;75.1500;2.5050;3.1000;2026-06-29;93.0000;17.8500;23.7500;19.3100;0\n"
        "TOPLAM;;;425.1500;;;;481.5000;56.3500;13.2500;;\n"));
}

// The report the export verb writes has the figures and dates of the report the windows print:
// the user's forms, and Turkish ones where the system names none (the tests' C locale).
void TestCli::exportInTheWindowsForms()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    addSales(setting, mixedSales);
    // The export writes out the analysis table, so an analysis run has to come first.
    Ended e = run({QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), setting});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    const QString file = m_work->filePath(QStringLiteral("analiz.csv"));
    e = run({QStringLiteral("export"), QStringLiteral("csv"), file, QStringLiteral("--database"), setting});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines in the exported file end in a carriage return plus a newline.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two heading lines, five sales and one totals line.
    QCOMPARE(lines.size(), 2 + 5 + 1);
    // Dates are day-first with dots, and numbers use decimal commas and dot grouping.
    QVERIFY2(lines[2].startsWith(QStringLiteral("Ayşe;GARAN;02.01.2024;10,00;100;1.000,00;")), qPrintable(lines[2]));
    // Traced from mixedSales: the buy total is 1000 + 250 + 200 + 240 + 600 = 2.290,00 and the
    // sell total is 1200 + 200 + 250 + 240 + 620 = 2.510,00. Withholding is 10 % of 200 + 15 % of
    // 50 + 0 % of 20 = 27,50. Net is 220 − 27,50 = 192,50, where 220 sums every result, the loss
    // of 50 included.
    QCOMPARE(lines.last(), QStringLiteral("Toplam;;;;;2.290,00;2.290,00;;;;;2.510,00;2.510,00;;27,50 TL;192,50 TL"));
}

void TestCli::priceImportOnAnOlderDatabase()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    // Without its price table the database has the form of an older one.
    Database::open(setting)->exec(QStringLiteral("DROP TABLE \"fiyat\""));
    const QString file = m_work->filePath(QStringLiteral("fiyatlar.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A header line and three prices, with decimal commas and day-first dates.
        f.write("Tarih;Hisse;Fiyat\n01.06.2026;GARAN;3,10\n02.06.2026;GARAN;3,20\n02.06.2026;THYAO;281,5\n");
    }
    const QStringList import{QStringLiteral("prices"), QStringLiteral("import"), file, QStringLiteral("--database"), setting};

    // Not without the user's word: the table is named and nothing is added.
    Ended e = run(import);
    // The run exits 1, and the message names both the missing table and the option that would add
    // it.
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.contains(QStringLiteral("kapanış fiyatları tablosu yok")) && e.err.contains(QStringLiteral("--add-table")), qPrintable(e.err));
    // columnsOf yields nothing for a table that does not exist, so the table was not created.
    QVERIFY(!Database::open(setting)->columnsOf(QStringLiteral("fiyat")));

    // Nor with it, for a file that is refused.
    const QString refused = m_work->filePath(QStringLiteral("bozuk.csv"));
    {
        QFile f(refused);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // This file has no header line, and its second line holds 31 February, a day that does not
        // exist.
        f.write("01.06.2026;GARAN;3,10\n31.02.2026;GARAN;3,20\n");
    }
    e = run({QStringLiteral("prices"), QStringLiteral("import"), refused, QStringLiteral("--add-table"), QStringLiteral("--database"), setting});
    QCOMPARE(e.code, 1);
    // The refusal names the line by its number in the file and comes before any change: the table
    // is still missing even though --add-table was given.
    QVERIFY2(e.err.startsWith(QStringLiteral("2. satır: tarih okunamadı: \"31.02.2026\".")), qPrintable(e.err));
    QVERIFY(!Database::open(setting)->columnsOf(QStringLiteral("fiyat")));

    // The good file with the option: the table is added and all three prices are inserted.
    e = run(import + QStringList{QStringLiteral("--add-table")});
    QVERIFY2(e.code == 0, qPrintable(e.err));
    QCOMPARE(e.out, QStringLiteral("Kapanış fiyatları tablosu eklendi.\n3 fiyat okundu: 3 eklendi, 0 değiştirildi, 0 zaten kayıtlıydı.\n"));

    // A file with a bad line stores nothing, and says which line.
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncate replaces the earlier content; the stock on the second line is not in the stock
        // list.
        f.write("03.06.2026;GARAN;3,30\n03.06.2026;KCHOL;150\n");
    }
    e = run(import);
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.startsWith(QStringLiteral("2. satır: \"KCHOL\" hisse listesinde yok.")), qPrintable(e.err));
    QVERIFY2(e.err.contains(QStringLiteral("hiçbir fiyat kaydedilmedi")), qPrintable(e.err));
    auto count = Database::open(setting)->prepare(QStringLiteral("SELECT count(*) FROM \"fiyat\""));
    QVERIFY(count->next());
    // Still the three earlier prices, so the good first line was not stored either.
    QCOMPARE(count->intValue(0), 3);
}

void TestCli::outputThatIsNotWritten_data()
{
    QTest::addColumn<QStringList>("args"); // DB and FILE stand for the database and a good price file
    QTest::newRow("holdings --csv") << QStringList{"holdings", "--date", "2026-06-30", "--csv", "--database", "DB"};
    QTest::newRow("holdings") << QStringList{"holdings", "--date", "2026-06-30", "--database", "DB"};
    QTest::newRow("analyse") << QStringList{"analyse", "tum", "--database", "DB"};
    QTest::newRow("analyse --csv") << QStringList{"analyse", "tum", "--csv", "--database", "DB"};
    QTest::newRow("prices import") << QStringList{"prices", "import", "FILE", "--database", "DB"};
    // Even the version text must report that it could not be written.
    QTest::newRow("--version") << QStringList{"--version"};
}

// Standard output on a full disk: the verb fails and says so, instead of a cut report taken for
// a whole one.
void TestCli::outputThatIsNotWritten()
{
    QFETCH(QStringList, args);
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    // Both sales and booked holdings, so every verb in the table has something to write.
    addSales(setting, mixedSales);
    {
        TestBooks b(setting);
        bookHoldingsExample(b);
        if (QTest::currentTestFailed())
            return;
    }
    const QString file = m_work->filePath(QStringLiteral("fiyatlar.csv"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("01.06.2026;GARAN;3,10\n");
    }
    // The patterns match whole arguments only, so only the placeholder arguments are replaced.
    args.replaceInStrings(QRegularExpression(QStringLiteral("^DB$")), setting);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), file);
    // The test uses its own process instead of start, because standard output has to be sent to a
    // file before the start.
    QProcess process;
    process.setWorkingDirectory(m_work->path());
    // Writes to /dev/full fail as they would with no space left on the device, and the program
    // must report that failure.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(VELMOR_PROGRAM), args);
    // A run that hangs fails here after 60 seconds.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("Çıktı yazılamadı: diskte yer kalmadı.")), qPrintable(err));
}

void TestCli::eventsAndTheYearsSummary()
{
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    {
        TestBooks b(setting);
        bookEventsExample(b, 3);
    }
    const QStringList db{QStringLiteral("--database"), setting};
    // Runs the command with the database options added and records a failure without leaving the
    // test, so the later steps still run; it returns standard output.
    const auto ok = [&](const QStringList &args) {
        const Ended e = run(args + db);
        if (e.code != 0)
            QTest::qFail(qPrintable(args.join(u' ') + QStringLiteral(": ") + e.err), __FILE__, __LINE__);
        return e.out;
    };
    // Amounts in the regional form or with a point.
    QString out = ok({"events", "dividend", "GARAN", "--date", "2025-04-15", "--per-lot", "0,50", "--withholding", "10"});
    // Traced: 903 lots × 0,50 = 451,50 gross, 10 % withholding is 45,15, and the net is 406,35.
    QVERIFY2(out.contains(QStringLiteral("TOPLAM         903  451,50   45,15  406,35")), qPrintable(out));
    out = ok({"events", "bonus", "GARAN", "--date", "2025-05-20", "--percent", "100"});
    // A 100 % bonus doubles 303 lots to 606 and halves the cost per lot from 12,00 to 6,00.
    QVERIFY2(out.contains(QStringLiteral("Mehmet Öztürk  2        10.02.2025        303       12,00        606         6,00")), qPrintable(out));
    // Later events use the rate 15; the summary below shows the second dividend taxed at 15 %
    // while the first keeps 10 %.
    ok({"events", "withholding", "15"});
    // The same kind of per-lot amount, written with a decimal point this time.
    ok({"events", "dividend", "GARAN", "--date", "2025-06-30", "--per-lot", "0.3"});

    // A refused event exits 1 with the reason and changes nothing.
    const auto stored = [&] {
        auto q = Database::open(setting)->prepare(QStringLiteral("SELECT count(*) FROM \"sermaye\""));
        q->next();
        return q->intValue(0);
    };
    Ended e = run(QStringList{"events", "split", "GARAN", "--date", "2025-08-01", "--ratio", "1:1"} + db);
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.contains(QStringLiteral("1:1 lotları değiştirmez")), qPrintable(e.err));
    // Still only the three events booked so far.
    QCOMPARE(stored(), 3);
    out = ok({"events", "split", "GARAN", "--date", "2025-08-01", "--ratio", "1:10"});
    // A 1:10 split turns 606 lots into 60,6; the fraction 0,6 is not given out.
    QVERIFY2(out.contains(QStringLiteral("0,6 lot tam olmadığı için verilmedi")), qPrintable(out));
    {
        TestBooks b(setting);
        // Sales after the split, so that later sales depend on it.
        QCOMPARE(bookSaleOf(b, 2, {2025, 9, 15}, 20, "70"), SaleOutcome::Booked);
        QCOMPARE(bookSaleOf(b, 1, {2025, 10, 1}, 120, "55"), SaleOutcome::Booked);
    }
    // Event 4 is the split, and undoing it is refused once sales follow it.
    e = run(QStringList{"events", "undo", "4"} + db);
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.contains(QStringLiteral("geri alınamaz")), qPrintable(e.err));

    // Traced for the second owner: gross dividend 303 × 0,50 + 606 × 0,30 = 151,50 + 181,80 =
    // 333,30, and withholding 15,15 + 27,27 = 42,42. The split row keeps 0.6000 as the fraction
    // that was not given.
    QCOMPARE(ok({"summary", "--year", "2025", "--csv"}), QStringLiteral(
        "satir;hisse_sahibi;hisse_adi;satis_adedi;satilan_lot;satis_tutari;maliyet;sonuc;stopaj;net;temettu_brut;temettu_stopaj;temettu_net;tarih;yuzde;oran;lot_once;lot_sonra;kesir\n"
        "hisse;Ayşe Yılmaz;GARAN;2;520;12574.8000;10000.0000;2574.8000;257.4800;2317.3200;660.0000;84.0000;576.0000;;;;;;\n"
        "hisse;Mehmet Öztürk;GARAN;1;20;1400.0000;1212.0000;188.0000;18.8000;169.2000;333.3000;42.4200;290.8800;;;;;;\n"
        "sahip_toplam;Ayşe Yılmaz;;2;520;12574.8000;10000.0000;2574.8000;257.4800;2317.3200;660.0000;84.0000;576.0000;;;;;;\n"
        "sahip_toplam;Mehmet Öztürk;;1;20;1400.0000;1212.0000;188.0000;18.8000;169.2000;333.3000;42.4200;290.8800;;;;;;\n"
        "toplam;;;3;540;13974.8000;11212.0000;2762.8000;276.2800;2486.5200;993.3000;126.4200;866.8800;;;;;;\n"
        "bedelsiz;Ayşe Yılmaz;GARAN;;;;;;;;;;;2025-05-20;100.0000;;600;1200;0.0000\n"
        "bedelsiz;Mehmet Öztürk;GARAN;;;;;;;;;;;2025-05-20;100.0000;;303;606;0.0000\n"
        "bolunme;Ayşe Yılmaz;GARAN;;;;;;;;;;;2025-08-01;;1:10;1200;120;0.0000\n"
        "bolunme;Mehmet Öztürk;GARAN;;;;;;;;;;;2025-08-01;;1:10;606;60;0.6000\n"));
    // The fragment "ay" selects the first owner only, so the grand total equals that owner's
    // figures.
    out = ok({"summary", "--year", "2025", "--owner", "ay"});
    QVERIFY2(out.contains(QStringLiteral("GENEL TOPLAM                    2          520     12.574,80  10.000,00  2.574,80  257,48  2.317,32        660,00            84,00       576,00")),
             qPrintable(out));
    // The summary's sales are the analysis's: the same totals, in the same forms.
    out = ok({"analyse", "tum", "--from", "2025-01-01", "--to", "2025-12-31", "--owner", "ay"});
    // The same withholding and net as the summary, in the same number forms.
    QVERIFY2(out.contains(QStringLiteral("Toplam Stopaj: 257,48 TL\nToplam Net: 2.317,32 TL")), qPrintable(out));

    // An older database: the tables only on the user's word.
    const QString older = m_dbs.create(Engine::Sqlite, true);
    {
        TestBooks b(older);
        bookEventsExample(b, 1);
        // Every capital event table is dropped, which gives an older database.
        for (const TableDef *t : schema::capitalEventTables())
            b.p.database().exec(QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1StringView(t->name)));
    }
    const QStringList bonus{"events", "bonus", "GARAN", "--date", "2025-05-20", "--percent", "100", "--database", older};
    e = run(bonus);
    QCOMPARE(e.code, 1);
    QVERIFY2(e.err.contains(QStringLiteral("--add-table")), qPrintable(e.err));
    // The refusal did not create the table.
    QVERIFY(!Database::open(older)->columnsOf(QStringLiteral("sermaye")));
    e = run(bonus + QStringList{"--add-table"});
    // With the option the table is added and the event is stored as number 1.
    QVERIFY2(e.code == 0 && e.out.startsWith(QStringLiteral("Sermaye hareketleri tablosu eklendi.\nKaydedildi: no 1:")), qPrintable(e.out + e.err));
}

// Velmor.com, which a Windows console runs for "Velmor": Velmor.exe's own output, errors and exit
// code, for arguments with blanks, quotes and Turkish letters and for a refused command line.
void TestCli::consoleProgramPassesThrough()
{
#ifndef Q_OS_WIN
    QSKIP("Velmor.com is the console's way to the window program of Windows");
#else
    const QString setting = m_dbs.create(Engine::Sqlite, true);
    addSales(setting, mixedSales);
    addSales(setting, {{QStringLiteral("Ali \"Veli\"; Can"), "KCHOL", "1", "2", 10, 10}});
    QString console = QStringLiteral(VELMOR_PROGRAM);
    // The last four characters of the program path, its extension, are replaced by .com to get the
    // console twin.
    console.replace(console.size() - 4, 4, QStringLiteral(".com"));
    const QList<QStringList> commandLines = {
        {"analyse", "tum", "--owner", "Ali \"Veli\"; Can", "--database", setting},
        {"analyse", "tum", "--csv", "--owner", "Ayşe", "--database", setting},
        {"analyse", "hepsi", "--database", setting},
        {"--databse", setting},
    };
    for (const QStringList &args : commandLines) {
        const Ended program = run(args);
        QProcess process;
        process.setWorkingDirectory(m_work->path());
        process.start(console, args);
        const Ended twin = finish(&process);
        QCOMPARE(twin.code, program.code);
        QCOMPARE(twin.out, program.out);
        QCOMPARE(twin.err, program.err);
        // At least one stream must be non-empty, so that two silent runs cannot pass as equal.
        QVERIFY2(!program.out.isEmpty() || !program.err.isEmpty(), qPrintable(args.join(u' ')));
        if (args.contains(QStringLiteral("Ali \"Veli\"; Can")))
            QVERIFY2(twin.out.contains(QStringLiteral("KCHOL")), qPrintable(twin.out)); // the owner arrived whole
    }
#endif
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"

// The whole `Velmor analyse tum` command on large books, as a user runs it, beside the database
// doing the same analysis itself in the same run.
//
//   bench_analyse [--velmor PROGRAM] [--rounds R] [--pg URL] [N ...]   default N = 10^4 10^5 10^6
//   bench_analyse generate DATABASE N      a database of N sales (a SQLite file or a postgresql:// URL)
//   bench_analyse baseline DATABASE        the one-statement analysis, then every row printed
//
// Every measurement is a child process with its output going to a file: Velmor's table and its
// CSV, and the baseline (one INSERT ... SELECT into analiz in a transaction, then every row of
// analiz printed with two decimals). Each gives wall time, processor time (user + system of the
// child, from wait4) and peak memory (its largest resident set). Of R rounds the lowest of each
// figure counts. The last lines are the ratios at the largest N: time against the baseline (goal
// at most 1.5) and peak memory against the database file's size after the run (goal at most 2).
// With --pg (or VELMOR_TEST_PG) the same runs at 10^5 sales on that server follow.
#include "../support/baselinesql.h"
#include "base/databasesetting.h"
#include "store/database.h"
#include "values/money.h"
#include "store/newdatabase.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef VELMOR_PROGRAM
// An empty default leaves the program to be named with --velmor; with neither, execv gets an empty
// path, the child exits with 127 and runChild stops the whole benchmark at the first measured run.
#define VELMOR_PROGRAM ""
#endif

namespace {

// The sales: owners with Turkish letters, a semicolon and quotes, one empty; amounts from
// kuruş to billions, losses and gains; empty purchase dates, commission names and prices here
// and there; tax rates of 0, 10, 15 and 0.1 percent.
void generate(const QString &setting, int sales)
{
    // Both branches end with an empty schema. On PostgreSQL every table in the schema is dropped
    // and recreated, and one settings row is added by hand. A SQLite file is deleted and made anew
    // with createNewDatabase.
    std::unique_ptr<Database> db;
    if (DatabaseSetting(setting).isPostgres()) {
        db = Database::open(setting);
        for (const TableDef *t : schema::allTables())
            db->exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(QLatin1StringView(t->name)));
        db->createSchema();
        auto param = db->prepare(QStringLiteral(
            "INSERT INTO \"tanimlar\" (\"stopaj\", \"kur\", \"user\", \"pass\", \"hesap_durumu\") VALUES (?, ?, ?, ?, ?)"));
        // Money values are bound as fixed-point counts with four decimals: a stopaj of 10, a kur
        // of 0 and a hesap_durumu of 100000 lira.
        param->bindFixed(0, Money::fromInt(10).count(), 4);
        param->bindFixed(1, 0, 4);
        param->bindText(2, QStringLiteral("Ayşe Yılmaz"));
        param->bindText(3, QString());
        param->bindFixed(4, Money::fromInt(100000).count(), 4);
        param->execute();
    } else {
        QFile::remove(setting);
        createNewDatabase(setting, true);
        db = Database::open(setting);
    }
    // All N inserts share one transaction, so a million rows cost one commit.
    db->begin();
    auto s = db->prepare(QStringLiteral(
        "INSERT INTO \"s_islem\" (\"hisse_sahibi\", \"hisse_adi\", \"a_tar\", \"s_tar\", \"a_deger_fiyat\", \"s_deger_fiyat\", "
        "\"a_komadi\", \"s_komadi\", \"a_komisyon\", \"s_komisyon\", \"a_lot_adet\", \"s_lot_adet\", \"a_komsuz_tutar\", "
        "\"a_komlu_tutar\", \"a_satis\", \"stopaj\", \"a_id\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const char *owners[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Şükrü Çağlar", "İsmail Güneş", "Ayvaz \"Kaya\"; Ltd", ""};
    const char *stocks[] = {"AKBNK", "ASELS", "GARAN", "THYAO", "TUPRS", "ĞÜŞİÖÇ"};
    const char *kinds[] = {"Standart", "İndirimli", "Komisyonsuz", ""};
    const double kindRates[] = {0.002, 0.0015, 0.0, 0.002};
    const double taxRates[] = {10, 0, 15, 0.1};
    for (int i = 0; i < sales; ++i) {
        // Prices of 0.01 TL to about 10,000 TL, in ten-thousandths; lots 1 to a million, so that
        // amounts reach ten billion TL.
        const qint64 scale = std::vector<qint64>{1, 10, 100, 10000, 100000}[size_t(i % 5)];
        const qint64 price = 100 + (i % 977) * scale;
        const qint64 lots = (i % 11 == 0) ? 1000000 : 1 + i % 913;
        // The sale price moves by (i % 7 − 3) tenths of the purchase price, from −30% to +30%,
        // plus 0 to 2 ten-thousandths. For i = 0: price 100, lots 1,000,000, sale price 100 − 30 +
        // 0 = 70, a loss.
        const qint64 salePrice = price + (i % 7 - 3) * price / 10 + (i % 3);
        const int kind = i % 4;
        // When the scale is largest (i % 5 == 4) the amount is divided by 1000. The largest
        // product, about 9.76e13, still fits in qint64.
        const qint64 purchase = price * lots / (i % 5 == 4 ? 1000 : 1);
        // Owners cycle each row and stocks change every six rows, so every 36 rows hold all 36
        // owner and stock pairs, including the empty owner and the quoted name with a semicolon.
        s->bindUtf8(0, owners[i % 6]);
        s->bindUtf8(1, stocks[(i / 6) % 6]);
        // Every 17th row has no purchase date.
        if (i % 17 == 0)
            s->bindNull(2);
        else
            s->bindDateTime(2, storedate::fromDate(QDate(2005 + i % 18, 1 + i % 12, 1 + i % 28)));
        s->bindDateTime(3, storedate::fromDate(QDate(2010 + i % 15, 1 + (i / 3) % 12, 1 + (i / 5) % 28)));
        // Every 23rd row has no purchase price.
        if (i % 23 == 0)
            s->bindNull(4);
        else
            s->bindFixed(4, price, 4);
        s->bindFixed(5, salePrice, 4);
        s->bindUtf8(6, kinds[kind]);
        // The sale commission name and rate are the next kind after the purchase's, so the two
        // sides usually differ.
        s->bindUtf8(7, kinds[(kind + 1) % 4]);
        s->bindReal(8, kindRates[kind]);
        s->bindReal(9, kindRates[(kind + 1) % 4]);
        // Lot counts are whole numbers, so they are bound with zero decimals.
        s->bindFixed(10, lots, 0);
        s->bindFixed(11, lots, 0);
        s->bindFixed(12, purchase, 4);
        // The purchase amount with commission adds 0.2% (purchase / 500). For a purchase of 30100
        // that is 30160.
        s->bindFixed(13, purchase + purchase / 500, 4);
        s->bindFlag(14, false);
        // The tax rate changes every four rows, cycling through 10, 0, 15 and 0.1 percent.
        s->bindReal(15, taxRates[(i / 4) % 4]);
        s->bindInt(16, i + 1);
        s->execute();
        // Reset lets the same prepared statement be bound again for the next row.
        s->reset();
    }
    db->commit();
}

// The shared analysis statement, built here with no filter, so every sale is analysed.
const std::string sqliteAnalysis = baselineAnalysisSql();

// Amounts are stored in ten-thousandths. Dividing by 10000.0 and printing with two decimals turns
// 30100 into 3.01. The 13 columns match the 13 fields that baseline prints per row.
const char *sqlitePrint =
    "SELECT id, hisse_sahibi, hisse_adi, a_tar, s_tar, printf('%.2f', a_deger_fiyat / 10000.0), "
    "printf('%.2f', s_deger_fiyat / 10000.0), s_lot_adet, printf('%.2f', a_komsuz_tutar / 10000.0), "
    "printf('%.2f', s_komlu_tutar / 10000.0), stopaj, printf('%.2f', stopaj_tutar / 10000.0), "
    "printf('%.2f', net_tutar / 10000.0) FROM analiz ORDER BY row_key";

// PostgreSQL keeps amounts as NUMERIC in lira.
const char *pgAnalysis =
    "INSERT INTO analiz (id, hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, "
    "a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, s_komsuz_tutar, s_komlu_tutar, stopaj, "
    "stopaj_tutar, net_tutar) "
    "SELECT id, hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, s_komadi, a_komisyon, "
    "s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, sk, sl, stopaj, "
    "CASE WHEN sl - a_komsuz_tutar > 0 THEN ROUND((sl - a_komsuz_tutar) * stopaj::numeric * 0.01, 4) ELSE 0 END, "
    "CASE WHEN sl - a_komsuz_tutar > 0 THEN ROUND((sl - a_komsuz_tutar) - (sl - a_komsuz_tutar) * stopaj::numeric * 0.01, 4) "
    "ELSE sl - a_komsuz_tutar END "
    "FROM (SELECT *, s_deger_fiyat * s_lot_adet AS sk, "
    "ROUND(s_deger_fiyat * s_lot_adet - s_komisyon::numeric * s_deger_fiyat * s_lot_adet, 4) AS sl FROM s_islem) AS s";

// Prints the same 13 columns in the same order as sqlitePrint. ROUND to two places stands in for
// printf, because these amounts are already NUMERIC lira.
const char *pgPrint =
    "SELECT id, hisse_sahibi, hisse_adi, a_tar, s_tar, ROUND(a_deger_fiyat, 2), ROUND(s_deger_fiyat, 2), s_lot_adet, "
    "ROUND(a_komsuz_tutar, 2), ROUND(s_komlu_tutar, 2), stopaj, ROUND(stopaj_tutar, 2), ROUND(net_tutar, 2) "
    "FROM analiz ORDER BY row_key";

// SQLITE_ROW and SQLITE_DONE count as success alongside SQLITE_OK, so step results can be passed
// in too. Any other code prints the message and exits with 1, which runChild then reports as a
// failed child.
void sqliteCheck(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Each engine empties analiz and fills it in one transaction, so every round replaces the whole
// table rather than adding to it. The rows are then written to standard output as 13
// semicolon-separated fields, one line per row.
int baseline(const QString &setting)
{
    if (DatabaseSetting(setting).isPostgres()) {
        const std::unique_ptr<Database> db = Database::open(setting);
        db->begin();
        db->exec(QStringLiteral("DELETE FROM analiz"));
        db->exec(QString::fromLatin1(pgAnalysis));
        db->commit();
        auto q = db->prepare(QString::fromLatin1(pgPrint));
        while (q->next()) {
            for (int i = 0; i < 13; ++i) {
                if (i)
                    std::fputc(';', stdout);
                const std::string_view v = q->utf8Value(i);
                std::fwrite(v.data(), 1, v.size(), stdout);
            }
            std::fputc('\n', stdout);
        }
        return 0;
    }
    sqlite3 *db = nullptr;
    sqliteCheck(sqlite3_open(QFile::encodeName(setting).constData(), &db), db);
    // BEGIN IMMEDIATE takes the write lock before the DELETE, and the DELETE shares the
    // transaction with the INSERT that follows.
    sqliteCheck(sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM analiz;", nullptr, nullptr, nullptr), db);
    sqliteCheck(sqlite3_exec(db, sqliteAnalysis.c_str(), nullptr, nullptr, nullptr), db);
    sqliteCheck(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_stmt *q = nullptr;
    sqliteCheck(sqlite3_prepare_v2(db, sqlitePrint, -1, &q, nullptr), db);
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        for (int i = 0; i < 13; ++i) {
            if (i)
                std::fputc(';', stdout);
            // A NULL column gives a null pointer, which leaves the field empty between its
            // semicolons.
            if (const unsigned char *t = sqlite3_column_text(q, i))
                std::fputs(reinterpret_cast<const char *>(t), stdout);
        }
        std::fputc('\n', stdout);
    }
    // The loop stops on SQLITE_DONE or on an error. The check exits only in the error case.
    sqliteCheck(rc, db);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return 0;
}

// One measured run: seconds of wall time, seconds of processor time and peak resident memory in
// MB.
struct Figures
{
    double wall = 0;
    double cpu = 0;
    double peakMb = 0;
};

// A monotonic clock, so changes to the system time do not affect the measured spans.
double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs the program with its output into outFile; stops the benchmark if it fails.
Figures runChild(const QStringList &command, const QString &outFile)
{
    // The byte arrays are kept in their own vector so the char pointers in argv stay valid until
    // execv. argv is built only after args is complete, so no reallocation can move them.
    std::vector<QByteArray> args;
    for (const QString &a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray out = QFile::encodeName(outFile);
    std::fflush(stdout);
    // The clock starts before the fork, so wall time includes starting the process.
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The child sends standard output to the file, truncating it each round. Exit code 126
        // marks a failed redirect and 127 a failed execv; either one makes the parent stop.
        const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0)
            _exit(126);
        ::close(fd);
        // execv does not search PATH, so the program must be given as a path.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage u{};
    // wait4 both waits for the child and returns the resource usage of that child alone.
    wait4(pid, &status, 0, &u);
    Figures f;
    f.wall = now() - start;
    // Processor time is user plus system. The seconds and microseconds are summed separately and
    // then combined.
    f.cpu = double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB.
    f.peakMb = double(u.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (status %d): %s\n", status, qPrintable(command.join(u' ')));
        std::exit(1);
    }
    return f;
}

// Each figure takes its own minimum, so the result can combine the wall time of one round with the
// memory of another. runs must not be empty, which rounds ≥ 1 ensures.
Figures best(const std::vector<Figures> &runs)
{
    Figures b = runs.front();
    for (const Figures &f : runs) {
        b.wall = std::min(b.wall, f.wall);
        b.cpu = std::min(b.cpu, f.cpu);
        b.peakMb = std::min(b.peakMb, f.peakMb);
    }
    return b;
}

// Best figures for the table, CSV and baseline runs, plus one run that opens the books with no
// rows. fileMb stays 0 on PostgreSQL, and report uses that to leave the file figures out.
struct Sizes
{
    Figures table, csv, base, empty;
    double fileMb = 0;
};

Sizes measure(const QString &self, const QString &velmor, const QString &database, const QString &dir, int rounds, bool pg)
{
    const QStringList analyse = {velmor, QStringLiteral("analyse"), QStringLiteral("tum"), QStringLiteral("--database"), database};
    std::vector<Figures> table, csv, base;
    // Within each round the baseline, table and CSV runs follow one another, so a change in
    // machine load falls on all three alike.
    for (int r = 0; r < rounds; ++r) {
        base.push_back(runChild({self, QStringLiteral("baseline"), database}, dir + QStringLiteral("/baseline.txt")));
        table.push_back(runChild(analyse, dir + QStringLiteral("/table.txt")));
        csv.push_back(runChild(analyse + QStringList{QStringLiteral("--csv")}, dir + QStringLiteral("/out.csv")));
    }
    Sizes s;
    s.table = best(table);
    s.csv = best(csv);
    s.base = best(base);
    // The file with the analysis in it, as a user has it after the command.
    if (!pg)
        s.fileMb = double(QFileInfo(database).size()) / (1024.0 * 1024.0);
    // Opening the books alone: a filter that leaves no rows.
    s.empty = runChild(analyse + QStringList{QStringLiteral("--owner"), QStringLiteral("ZZZZ")}, dir + QStringLiteral("/empty.txt"));
    return s;
}

void print(const char *what, const Figures &f)
{
    std::printf("  %-18s wall %7.2f s  processor %7.2f s  peak %8.1f MB\n", what, f.wall, f.cpu, f.peakMb);
}

void report(int n, const Sizes &s, const char *engine)
{
    // The file size is printed only when one was measured (fileMb > 0).
    std::printf("%s N=%d%s\n", engine, n, s.fileMb > 0 ? qPrintable(QStringLiteral(", file %1 MB after the run").arg(s.fileMb, 0, 'f', 1)) : "");
    print("analyse (table)", s.table);
    print("analyse --csv", s.csv);
    print("baseline", s.base);
    print("open only (no rows)", s.empty);
    // Each ratio divides our figure by the baseline's. For example, a table wall time of 3 s
    // against a baseline of 2 s gives 1.50.
    std::printf("  ratios table %.2f (processor %.2f), csv %.2f (processor %.2f)", s.table.wall / s.base.wall,
                s.table.cpu / s.base.cpu, s.csv.wall / s.base.wall, s.csv.cpu / s.base.cpu);
    if (s.fileMb > 0)
        std::printf(", peak memory / file table %.2f, csv %.2f", s.table.peakMb / s.fileMb, s.csv.peakMb / s.fileMb);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        // The two subcommands are matched before option parsing and need exact argument counts.
        // Otherwise the words fall through to parsing, where "generate" is not a positive number,
        // so usage is printed and the program exits with 2.
        if (args.value(0) == QLatin1StringView("generate") && args.size() == 3) {
            generate(args[1], args[2].toInt());
            return 0;
        }
        if (args.value(0) == QLatin1StringView("baseline") && args.size() == 2)
            return baseline(args[1]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    QString velmor = QString::fromUtf8(VELMOR_PROGRAM);
    QString pg = qEnvironmentVariable("VELMOR_TEST_PG");
    int rounds = 2;
    std::vector<int> sizes;
    for (int i = 0; i < args.size(); ++i) {
        // Each option needs a following value. A bare positive number adds a size, and anything
        // else ends the program with usage.
        if (args[i] == QLatin1StringView("--velmor") && i + 1 < args.size())
            velmor = args[++i];
        else if (args[i] == QLatin1StringView("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1StringView("--pg") && i + 1 < args.size())
            pg = args[++i];
        else if (args[i].toInt() > 0)
            sizes.push_back(args[i].toInt());
        else {
            std::fprintf(stderr, "usage: bench_analyse [--velmor PROGRAM] [--rounds R] [--pg URL] [N ...]\n"
                                 "       bench_analyse generate DATABASE N | baseline DATABASE\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    // The benchmark's own path, used to run the baseline as a child process like the other
    // measurements.
    const QString self = QCoreApplication::applicationFilePath();
    // The temporary directory and the output files in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    double loadavg[3] = {};
    getloadavg(loadavg, 3);
    std::printf("load average at the start %.2f %.2f %.2f; best of %d rounds\n", loadavg[0], loadavg[1], loadavg[2], rounds);

    // Keeps the figures of the last SQLite size, which is sizes.back(), for the closing ratio
    // lines.
    Sizes last;
    try {
        for (int n : sizes) {
            const QString database = dir.filePath(QStringLiteral("b%1.db").arg(n));
            generate(database, n);
            last = measure(self, velmor, database, dir.path(), rounds, false);
            report(n, last, "SQLite");
            // Each database is deleted once measured, so only one large file exists at a time.
            QFile::remove(database);
        }
        if (!pg.isEmpty()) {
            // PostgreSQL runs at a single size of 10^5 sales.
            const int n = 100000;
            generate(pg, n);
            const Sizes s = measure(self, velmor, pg, dir.path(), rounds, true);
            report(n, s, "PostgreSQL");
            std::printf("PostgreSQL at N=%d: time ratio table %.2f, csv %.2f (goal <= 1.50)\n", n, s.table.wall / s.base.wall,
                        s.csv.wall / s.base.wall);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    getloadavg(loadavg, 3);
    std::printf("load average at the end %.2f %.2f %.2f\n", loadavg[0], loadavg[1], loadavg[2]);
    // The closing lines divide our figures by the baseline's and, for memory, by the file size at
    // the largest SQLite N.
    std::printf("at N=%d: time ratio table %.2f, csv %.2f (processor %.2f, %.2f; goal <= 1.50)\n", sizes.back(),
                last.table.wall / last.base.wall, last.csv.wall / last.base.wall, last.table.cpu / last.base.cpu,
                last.csv.cpu / last.base.cpu);
    std::printf("at N=%d: peak memory / file size table %.2f, csv %.2f (goal <= 2.00)\n", sizes.back(),
                last.table.peakMb / last.fileMb, last.csv.peakMb / last.fileMb);
    return 0;
}

// Opening the portfolio: N purchases and N sales read by the Portfolio, beside a baseline that
// reads every row of both tables with the sqlite3 C API into plain structs. Each measurement runs
// in a child process of its own so that peak memory is its own.
//
//   bench_store_open [N ...]          (default 10000 100000 1000000)
//
// The last line gives the ratios at the largest N: time against the baseline, and peak memory
// against the database file's size.
#include "store/newdatabase.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Reads /proc/self/statm, whose second field is the number of resident pages, and turns it into
// KiB with the page size: with 4096-byte pages, 1000 resident pages give 4000 KB. If the file
// cannot be opened or cannot be parsed, the result is 0.
long currentRssKb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        // If fewer than two fields parse, resident is reset so that a half-read value is never
        // scaled.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ru_maxrss is the highest resident size since the process started, in kilobytes on Linux. That is
// why measure subtracts the size it saw before the work.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// SQLITE_DONE and SQLITE_ROW count as success next to SQLITE_OK, so the same check serves open,
// exec, prepare and step. Any other code prints the connection's message and ends the whole
// process.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Fills a fresh database with n purchases and n sales, all inside one transaction. Each of the two
// prepared inserts is bound, stepped and reset once per row.
void generate(const QString &path, int n)
{
    createNewDatabase(path, true);
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
    // Without an explicit transaction SQLite would commit after every insert, and the million-row
    // sizes would spend their time syncing the file.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    const char *owners[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Çiğdem Şahin"};
    const char *stocks[] = {"AKBNK", "ASELS", "GARAN", "THYAO", "TUPRS", "EREGL", "SISE", "KCHOL"};
    sqlite3_stmt *a = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO a_islem (hisse_sahibi, hisse_adi, a_tar, a_deger_fiyat, a_lot_adet, a_satis, "
                             "a_komaciklama, a_komisyon) VALUES (?, ?, ?, ?, ?, ?, 'Standart', 0.002)",
                             -1, &a, nullptr),
          db);
    sqlite3_stmt *s = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO s_islem (hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, a_komadi, "
                             "s_komadi, a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, a_komlu_tutar, a_satis, "
                             "stopaj, a_id) VALUES (?, ?, ?, ?, ?, ?, 'Standart', 'Standart', 0.002, 0.0015, ?, ?, ?, ?, 0, 10, ?)",
                             -1, &s, nullptr),
          db);
    for (int i = 0; i < n; ++i) {
        char date[16], date2[16];
        // For i = 0 the two dates are "2006-01-01" and "2007-04-06". For i = 17 the purchase date
        // is "2023-06-18". The sale year is always the purchase year plus one, and 16 bytes hold
        // the ten characters and the terminator.
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 6 + i % 18, 1 + i % 12, 1 + i % 28);
        std::snprintf(date2, sizeof date2, "20%02d-%02d-%02d", 7 + i % 18, 1 + (i + 3) % 12, 1 + (i + 5) % 28);
        // Prices run from 10000 to 10000 + 4999 × 37 = 194963 and lots from 1 to 900, so price ×
        // lots stays below 1.8 × 10^8.
        const qint64 price = 10000 + (i % 5000) * 37;
        const qint64 lots = 1 + i % 900;
        sqlite3_bind_text(a, 1, owners[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(a, 2, stocks[i % 8], -1, SQLITE_STATIC);
        // The date buffers are rewritten on every iteration, so SQLite must copy them. The owner
        // and stock literals live for the whole program and can be bound as static.
        sqlite3_bind_text(a, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(a, 4, price);
        sqlite3_bind_int64(a, 5, lots);
        sqlite3_bind_int(a, 6, i % 2);
        check(sqlite3_step(a), db);
        // Reset makes the statement runnable again. Every parameter is bound anew each iteration,
        // so no stale values carry over.
        sqlite3_reset(a);

        sqlite3_bind_text(s, 1, owners[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, stocks[i % 8], -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, date2, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 5, price);
        sqlite3_bind_int64(s, 6, price + 1234);
        sqlite3_bind_int64(s, 7, lots);
        sqlite3_bind_int64(s, 8, lots);
        sqlite3_bind_int64(s, 9, price * lots);
        // The amount with commission adds a 1/500 share of the amount, in integer division: price
        // 10000 and 1 lot give 10000 + 20 = 10020.
        sqlite3_bind_int64(s, 10, price * lots + price * lots / 500);
        // a_id is i + 1, the 1-based position of the purchase inserted just before in the same
        // iteration.
        sqlite3_bind_int64(s, 11, i + 1);
        check(sqlite3_step(s), db);
        sqlite3_reset(s);
    }
    sqlite3_finalize(a);
    sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The baseline's rows: what a hand-written reader would keep.
struct PurchaseRow
{
    // The fields follow the column order that SELECT * returns for a_islem, because baseline fills
    // them by position with brace initialisation.
    qint64 id;
    std::string owner, stock, date;
    qint64 price, lots;
    bool sold;
    std::string commissionName;
    double commission;
};

struct SaleRow
{
    // The 18 fields match columns 0 to 17 of s_islem in SELECT * order, and baseline fills them
    // positionally.
    qint64 id;
    std::string owner, stock, purchaseDate, saleDate;
    qint64 purchasePrice, salePrice;
    std::string purchaseCommissionName, saleCommissionName;
    double purchaseCommission, saleCommission;
    qint64 purchaseLots, saleLots, amount, amountWithCommission;
    bool sold;
    double stopaj;
    qint64 purchaseId;
};

// Copies the column with its byte count, so text holding NUL bytes is kept whole. A NULL column
// gives an empty string.
std::string text(sqlite3_stmt *st, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return p ? std::string(p, size_t(sqlite3_column_bytes(st, i))) : std::string();
}

// Reads every row of both tables into vectors, read-only and in id order, and returns how many
// rows it holds in total.
size_t baseline(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    std::vector<PurchaseRow> purchases;
    std::vector<SaleRow> sales;
    sqlite3_stmt *st = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM a_islem ORDER BY id", -1, &st, nullptr), db);
    // Reading stops at the first step that does not return a row.
    while (sqlite3_step(st) == SQLITE_ROW)
        purchases.push_back({sqlite3_column_int64(st, 0), text(st, 1), text(st, 2), text(st, 3), sqlite3_column_int64(st, 4),
                             sqlite3_column_int64(st, 5), sqlite3_column_int(st, 6) != 0, text(st, 7), sqlite3_column_double(st, 8)});
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(db, "SELECT * FROM s_islem ORDER BY id", -1, &st, nullptr), db);
    while (sqlite3_step(st) == SQLITE_ROW)
        sales.push_back({sqlite3_column_int64(st, 0), text(st, 1), text(st, 2), text(st, 3), text(st, 4), sqlite3_column_int64(st, 5),
                         sqlite3_column_int64(st, 6), text(st, 7), text(st, 8), sqlite3_column_double(st, 9),
                         sqlite3_column_double(st, 10), sqlite3_column_int64(st, 11), sqlite3_column_int64(st, 12),
                         sqlite3_column_int64(st, 13), sqlite3_column_int64(st, 14), sqlite3_column_int(st, 15) != 0,
                         sqlite3_column_double(st, 16), sqlite3_column_int64(st, 17)});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return purchases.size() + sales.size();
}

// The row count is the sum of the stored rows of the two cursors after open, the counterpart of
// baseline's total.
size_t portfolio(const QString &path)
{
    Portfolio p(path);
    p.open();
    return size_t(p.AlisDB1().storedRowCount() + p.SatisDB1().storedRowCount());
}

// Child mode: one measurement; prints "rows seconds peak-kb".
int measure(const QString &what, const QString &path)
{
    // Taking the resident size first means the printed peak is only the growth caused by the read.
    // With 20000 KB before and a 150000 KB peak, 130000 is printed.
    const long before = currentRssKb();
    QElapsedTimer t;
    t.start();
    const size_t rows = what == QLatin1StringView("baseline") ? baseline(path) : portfolio(path);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    // runChild parses exactly these three space-separated fields.
    std::printf("%zu %.6f %ld\n", rows, seconds, peakRssKb() - before);
    return 0;
}

struct Result
{
    double seconds = 0;
    long peakKb = 0;
};

Result runChild(const QString &what, const QString &path)
{
    // The huge starting time makes the first run's time replace it.
    Result best{1e100, 0};
    // Best of three for time; peak memory is the same each run.
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        // Running this same program with --measure starts every measurement in a new process, so
        // earlier runs cannot raise its peak memory.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), what, path});
        child.waitForFinished(-1);
        // trimmed drops the trailing newline before splitting, otherwise the third field would not
        // parse as a number.
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || parts.size() != 3) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), child.readAllStandardError().constData());
            std::exit(1);
        }
        // Time keeps the fastest of the three runs, and memory keeps the largest peak.
        best.seconds = std::min(best.seconds, parts[1].toDouble());
        best.peakKb = std::max(best.peakKb, parts[2].toLong());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own path, so only the sizes or the child-mode arguments remain.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1StringView("--measure"))
        return measure(args[1], args[2]);

    std::vector<int> sizes;
    for (const QString &a : args)
        sizes.push_back(a.toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};

    QTemporaryDir dir;
    double timeRatio = 0, memoryRatio = 0;
    std::printf("%10s %12s %12s %8s %12s %12s %8s\n", "N", "baseline s", "portfolio s", "ratio", "file MiB", "peak MiB", "ratio");
    for (int n : sizes) {
        // Each N gets its own file inside the temporary directory, and the files are removed with
        // it.
        const QString path = dir.filePath(QStringLiteral("bench%1.db").arg(n));
        generate(path, n);
        const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        const Result base = runChild(QStringLiteral("baseline"), path);
        const Result ours = runChild(QStringLiteral("portfolio"), path);
        // Both ratios are overwritten for every N, so the final line reports the last size in the
        // list.
        timeRatio = ours.seconds / base.seconds;
        // Peak MiB over file MiB: a 40 MiB peak for a 20 MiB file gives 2.00.
        memoryRatio = (double(ours.peakKb) / 1024.0) / fileMiB;
        std::printf("%10d %12.3f %12.3f %8.2f %12.1f %12.1f %8.2f\n", n, base.seconds, ours.seconds, timeRatio, fileMiB,
                    double(ours.peakKb) / 1024.0, memoryRatio);
        std::fflush(stdout);
    }
    std::printf("open time ratio %.2f (goal <= 2.00), peak memory / file size %.2f (goal <= 2.00)\n", timeRatio, memoryRatio);
    return 0;
}

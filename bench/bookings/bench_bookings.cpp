// Bookings and analysis runs on large books, each beside a raw-SQL baseline in the same run.
//
//   bench_bookings purchase [N]      a new purchase saved on a database of N purchases (default 10^5)
//   bench_bookings sale [N]          a new sale booked with N purchases and N sales (default 10^5)
//   bench_bookings analysis [N ...]  the three analysis runs over N sales (default 10^4 10^5 10^6)
//
// Each mode prints its ratios (ours / baseline) on the last line.
#include "../support/baselinesql.h"
#include "books/analysisrun.h"
#include "books/books.h"
#include "books/purchase.h"
#include "books/sale.h"
#include "store/columns.h"
#include "store/newdatabase.h"
#include "store/portfolio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

// Processor time of this thread: beside the wall clock it tells the cost apart from a busy machine.
double cpuSeconds()
{
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's time. Both the baseline and our run
    // execute on the calling thread, so they are measured alike.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// SQLITE_ROW and SQLITE_DONE count as success alongside SQLITE_OK. Any other code prints the
// message and exits with 1.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

sqlite3 *openRaw(const QString &path)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(QFile::encodeName(path).constData(), &db), db);
    return db;
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// N purchases (half of them sold) and N sales in the demo database's stocks.
void generate(const QString &path, int purchases, int sales)
{
    // Creates the database with createNewDatabase, then writes all rows through raw SQLite in one
    // transaction.
    createNewDatabase(path, true);
    sqlite3 *db = openRaw(path);
    exec(db, "BEGIN");
    const char *stocks[] = {"AKBNK", "ASELS", "GARAN", "THYAO", "TUPRS"};
    const char *owners[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Ayvaz Kaya"};
    sqlite3_stmt *a = nullptr, *s = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO a_islem (hisse_sahibi, hisse_adi, a_tar, a_deger_fiyat, a_lot_adet, a_satis, "
                                 "a_komaciklama, a_komisyon) VALUES (?, ?, '2024-01-02', ?, ?, ?, 'Standart', 0.002)",
                             -1, &a, nullptr),
          db);
    check(sqlite3_prepare_v2(db, "INSERT INTO s_islem (hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, "
                                 "a_komadi, s_komadi, a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, "
                                 "a_komlu_tutar, a_satis, stopaj, a_id) VALUES (?, ?, '2024-01-02', ?, ?, ?, 'Standart', "
                                 "'Standart', 0.002, 0.002, ?, ?, ?, ?, 0, 10, ?)",
                             -1, &s, nullptr),
          db);
    for (int i = 0; i < purchases; ++i) {
        sqlite3_bind_text(a, 1, owners[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(a, 2, stocks[i % 5], -1, SQLITE_STATIC);
        // Purchase prices run from 100000 to 100000 + 776·100 = 177600 ten-thousandths, that is
        // 10.00 to 17.76 TL. Lots run from 10 to 99.
        sqlite3_bind_int64(a, 3, 100000 + (i % 777) * 100);
        sqlite3_bind_int64(a, 4, 10 + i % 90);
        // a_satis alternates 0 and 1, so half the purchases are marked.
        sqlite3_bind_int(a, 5, i % 2);
        check(sqlite3_step(a), db);
        sqlite3_reset(a);
    }
    for (int i = 0; i < sales; ++i) {
        char date[16];
        // Sale dates run from 2010 to 2024, with days 1 to 28 so every date is valid.
        // SQLITE_TRANSIENT below is needed because the buffer is overwritten on every row.
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d", 10 + i % 15, 1 + i % 12, 1 + i % 28);
        const qint64 price = 100000 + (i % 777) * 100, lots = 10 + i % 90;
        sqlite3_bind_text(s, 1, owners[i % 3], -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 2, stocks[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 4, price);
        // The sale price moves from −15000 to +15000 ten-thousandths (±1.5 TL) around the purchase
        // price, giving both gains and losses.
        sqlite3_bind_int64(s, 5, price + (i % 7 - 3) * 5000);
        sqlite3_bind_int64(s, 6, lots);
        sqlite3_bind_int64(s, 7, lots);
        sqlite3_bind_int64(s, 8, price * lots);
        // The amount with commission adds 0.2%: for price 100000 and 10 lots, 1,000,000 + 2,000 =
        // 1,002,000.
        sqlite3_bind_int64(s, 9, price * lots + price * lots / 500);
        sqlite3_bind_int64(s, 10, i + 1);
        check(sqlite3_step(s), db);
        sqlite3_reset(s);
    }
    sqlite3_finalize(a);
    sqlite3_finalize(s);
    // Every stock's lot count is set to a billion in the same transaction.
    exec(db, "UPDATE hisse SET lot_adet = 1000000000");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Converts nanoseconds to milliseconds per save. For example, 300 saves taking 1.5e9 ns give 5 ms.
double perSave(qint64 nsecs, int saves) { return double(nsecs) / 1e6 / saves; }

int purchaseMode(int n)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.db"));
    generate(path, n, 0);
    const int saves = 300;

    Books books(path);
    Portfolio &p = books.portfolio();
    p.open();
    QElapsedTimer t;
    t.start();
    // Each save follows one order: the new row is appended, its state is captured before any field
    // is set, the fields are filled in, and the capture is passed to savePurchase.
    for (int i = 0; i < saves; ++i) {
        appendPurchase(books, QDate(2025, 1, 2));
        const PurchaseAtShow atShow = capturePurchaseAtShow(books);
        TableCursor &a = p.AlisDB1();
        a.field(cols::alis.hisse_adi).setString(QStringLiteral("GARAN"));
        a.field(cols::alis.a_deger_fiyat).setMoney(Money::fromDecimalString(u"12.34"));
        a.field(cols::alis.a_lot_adet).setInteger(100);
        a.field(cols::alis.a_komaciklama).setString(QStringLiteral("Standart"));
        a.field(cols::alis.a_komisyon).setFloat(0.002);
        savePurchase(books, atShow);
    }
    const double ours = perSave(t.nsecsElapsed(), saves);

    // The raw baseline runs on the same file after our saves. The busy timeout waits up to 5 s for
    // a lock instead of failing at once.
    sqlite3 *db = openRaw(path);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *ins = nullptr, *stock = nullptr, *bal = nullptr;
    // 123400 ten-thousandths is the 12.34 TL price set above, and the 100 lots match as well.
    check(sqlite3_prepare_v2(db, "INSERT INTO a_islem (hisse_sahibi, hisse_adi, a_tar, a_deger_fiyat, a_lot_adet, a_satis, "
                                 "a_komaciklama, a_komisyon) VALUES ('Ayşe Yılmaz', 'GARAN', '2025-01-02', 123400, 100, 0, "
                                 "'Standart', 0.002)", -1, &ins, nullptr), db);
    check(sqlite3_prepare_v2(db, "UPDATE hisse SET alis_fiyat = 123400, lot_adet = lot_adet + 100 WHERE hisse = 'GARAN'", -1,
                             &stock, nullptr), db);
    // 12364680 = 123400 · 100 plus 0.2% commission (24680), the same purchase as above in
    // ten-thousandths.
    check(sqlite3_prepare_v2(db, "UPDATE tanimlar SET hesap_durumu = hesap_durumu - 12364680 WHERE id = 1", -1, &bal, nullptr),
          db);
    t.restart();
    for (int i = 0; i < saves; ++i) {
        // Each raw save is one write transaction holding the three statements, matching one of our
        // saves.
        exec(db, "BEGIN IMMEDIATE");
        for (sqlite3_stmt *st : {ins, stock, bal}) {
            check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        exec(db, "COMMIT");
    }
    const double raw = perSave(t.nsecsElapsed(), saves);
    for (sqlite3_stmt *st : {ins, stock, bal})
        sqlite3_finalize(st);
    sqlite3_close(db);
    std::printf("purchase save on %d purchases: %.3f ms, raw transaction %.3f ms\n", n, ours, raw);
    std::printf("purchase save ratio %.2f (goal <= 3.00)\n", ours / raw);
    return 0;
}

int saleMode(int n)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.db"));
    generate(path, n, n);
    const int saves = 300;

    Books books(path);
    Portfolio &p = books.portfolio();
    p.open();
    // The purchase filter and totals are renewed once before timing starts, so the loop measures
    // only the bookings.
    renewPurchaseFilterAndTotals(books);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < saves; ++i) {
        // Partial sales of the first unsold purchase: one lot each.
        p.AlisDB1().first();
        startSaleFromPurchase(books, QDate(2025, 3, 1));
        const SaleAtShow atShow = captureSaleAtShow(books);
        p.SatisDB1().field(cols::satis.s_deger_fiyat).setMoney(Money::fromDecimalString(u"15"));
        // Books one lot at the current stopaj rate, read from the settings row as text.
        bookSale(books, atShow, QStringLiteral("1"), p.TanimDB1().field(cols::tanim.stopaj).asString(), {});
    }
    const double ours = perSave(t.nsecsElapsed(), saves);

    sqlite3 *db = openRaw(path);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *ins = nullptr, *stock = nullptr, *purchase = nullptr, *bal = nullptr;
    // The baseline sale buys at 100000 (10 TL) and sells one lot at 150000 (15 TL). The purchase
    // side with commission is 100000 + 0.2% = 100200.
    check(sqlite3_prepare_v2(db, "INSERT INTO s_islem (hisse_sahibi, hisse_adi, a_tar, s_tar, a_deger_fiyat, s_deger_fiyat, "
                                 "a_komadi, s_komadi, a_komisyon, s_komisyon, a_lot_adet, s_lot_adet, a_komsuz_tutar, "
                                 "a_komlu_tutar, stopaj, a_id) VALUES ('Ayşe Yılmaz', 'GARAN', '2024-01-02', '2025-03-01', "
                                 "100000, 150000, 'Standart', 'Standart', 0.002, 0.002, 1, 1, 100000, 100200, 10, 2)",
                             -1, &ins, nullptr), db);
    check(sqlite3_prepare_v2(db, "UPDATE hisse SET satis_fiyat = 150000, lot_adet = lot_adet - 1 WHERE hisse = 'GARAN'", -1,
                             &stock, nullptr), db);
    check(sqlite3_prepare_v2(db, "UPDATE a_islem SET a_lot_adet = a_lot_adet - 1, a_satis = 0 WHERE id = 2", -1, &purchase,
                             nullptr), db);
    // 149700 = 150000 less the 0.2% sale commission of 300.
    check(sqlite3_prepare_v2(db, "UPDATE tanimlar SET hesap_durumu = hesap_durumu + 149700 WHERE id = 1", -1, &bal, nullptr),
          db);
    t.restart();
    for (int i = 0; i < saves; ++i) {
        exec(db, "BEGIN IMMEDIATE");
        for (sqlite3_stmt *st : {ins, stock, purchase, bal}) {
            check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        exec(db, "COMMIT");
    }
    const double raw = perSave(t.nsecsElapsed(), saves);
    for (sqlite3_stmt *st : {ins, stock, purchase, bal})
        sqlite3_finalize(st);
    sqlite3_close(db);
    std::printf("sale booking on %d purchases and %d sales: %.3f ms, raw transaction %.3f ms\n", n, n, ours, raw);
    std::printf("sale booking ratio %.2f (goal <= 3.00)\n", ours / raw);
    return 0;
}

// The filter keeps owners whose name starts with "ay" and sale dates from 2010 to 2030, matching
// the AnalysisFilter used for our run. SQLite's lower() changes only ASCII letters, and "Ay" is
// ASCII here.
const std::string baselineSql =
    baselineAnalysisSql("lower(substr(hisse_sahibi, 1, 2)) = 'ay' AND s_tar BETWEEN '2010-01-01' AND '2030-12-31'");

int analysisMode(const std::vector<int> &sizes)
{
    double lastRatio = 0;
    for (int n : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.db"));
        // Only ten purchases, since the analysis reads sales alone. Each N gets a fresh directory
        // and database.
        generate(path, 10, n);

        // Both sides are timed replacing a full table of the same rows: the baseline's second
        // run, and the all-trades run after one before it.
        sqlite3 *db = openRaw(path);
        QElapsedTimer t;
        double raw = 0, rawCpu = 0, cpu = 0;
        // Two rounds run and only the second is kept, so the baseline is timed replacing a table
        // already full of the same rows.
        for (int round = 0; round < 2; ++round) {
            t.start();
            cpu = cpuSeconds();
            exec(db, "BEGIN IMMEDIATE");
            exec(db, "DELETE FROM analiz");
            exec(db, baselineSql.c_str());
            exec(db, "COMMIT");
            raw = double(t.nsecsElapsed()) / 1e9;
            rawCpu = cpuSeconds() - cpu;
        }
        sqlite3_close(db);

        Books books(path);
        books.portfolio().open();
        AnalysisFilter filter{QStringLiteral("ay"), {}, QDate(2010, 1, 1), QDate(2030, 12, 31), true};
        int lastPosition = 0;
        AnalysisProgress progress{[](int) {}, [&](int pos) { lastPosition = pos; }};
        double ours = 0, oursCpu = 0;
        int rows = 0;
        // Profit and loss run first, then all trades twice. Only the last run's figures survive
        // the loop, so ours is also timed replacing a full table.
        for (AnalysisKind kind : {AnalysisKind::Profit, AnalysisKind::Loss, AnalysisKind::All, AnalysisKind::All}) {
            t.restart();
            cpu = cpuSeconds();
            rows = runAnalysis(books, kind, filter, progress).rowsWritten;
            ours = double(t.nsecsElapsed()) / 1e9;
            oursCpu = cpuSeconds() - cpu;
            std::printf("  N=%d kind %d: %.3f s (%d rows)\n", n, int(kind), ours, rows);
        }
        // The wall-time ratio of the last N, printed as the closing line.
        lastRatio = ours / raw;
        std::printf("N=%d all-trades run %.3f s, INSERT ... SELECT %.3f s, ratio %.2f (processor time %.3f s / %.3f s, %.2f)\n", n,
                    ours, raw, lastRatio, oursCpu, rawCpu, oursCpu / rawCpu);
        std::fflush(stdout);
    }
    std::printf("analysis run ratio at largest N %.2f (goal <= 1.50)\n", lastRatio);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    std::vector<int> sizes;
    // Every word after the mode is read as a size. purchase and sale use only the first; when none
    // is given, each mode falls back to its defaults.
    for (const QString &a : args.mid(1))
        sizes.push_back(a.toInt());
    if (mode == QLatin1StringView("purchase"))
        return purchaseMode(sizes.empty() ? 100000 : sizes.front());
    if (mode == QLatin1StringView("sale"))
        return saleMode(sizes.empty() ? 100000 : sizes.front());
    if (mode == QLatin1StringView("analysis"))
        return analysisMode(sizes.empty() ? std::vector<int>{10000, 100000, 1000000} : sizes);
    std::fprintf(stderr, "usage: bench_bookings purchase|sale|analysis [N ...]\n");
    return 2;
}

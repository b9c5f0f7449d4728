// Importing a Jet file into a new SQLite database, beside mdb-export writing the same six tables
// to CSV files, in the same run. Every measurement is a child process of its own, so its peak
// memory is its own; the import of the small Master.mdb shows what peak memory costs without rows.
//
//   bench_jet_import [FILE.mdb] [ROUNDS]     (default: ../shared/fixtures/jet/Master-large.mdb beside
//                                            the checkout where it exists; 3 rounds)
//
// The last line is the ratio of the import's median time to the export's; the goal is at most 1.5.
#include "store/errors.h"
#include "jet/jetimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

const char *tables[] = {"a_islem", "s_islem", "analiz", "hisse", "tanimlar", "komisyon"};

struct Run
{
    double seconds = 0;
    long peakKb = 0;
};

// Runs a program to its end with stdout going to outFile (or inherited), timing it from spawn to exit.
Run runChild(const std::vector<std::string> &argv, const std::string &outFile = {})
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0]);
        std::exit(1);
    }
    return {elapsed.count(), usage.ru_maxrss};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int childImport(const QString &mdb, const QString &db)
{
    // The read-through child is the Velmor built with this benchmark.
    setReadThroughProgram(QStringLiteral(VELMOR_PROGRAM));
    try {
        const auto counts = importJetFile(mdb, db);
        qint64 rows = 0;
        for (const auto &c : counts)
            rows += c.rows;
        std::printf("%lld\n", static_cast<long long>(rows));
        return 0;
    } catch (const VelmorError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1StringView("--import"))
        return childImport(args[2], args[3]);

    const QString defaultFile = QStringLiteral(VELMOR_LARGE_JET_DEFAULT);
    const QString file = QFileInfo(args.size() > 1 ? args[1] : defaultFile).absoluteFilePath();
    const int rounds = args.size() > 2 ? args[2].toInt() : 3;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_jet_import [FILE.mdb] [ROUNDS]\n");
        return 2;
    }
    if (!QFileInfo(file).isFile()) {
        if (args.size() > 1)
            std::fprintf(stderr, "bench_jet_import: no such file: %s\n", qPrintable(file));
        else
            std::fprintf(stderr,
                         "bench_jet_import: no Jet file given, and the default one is not there: %s\n"
                         "Give a large Jet 4.0 file (the six tables, about 10^5 purchases and sales):\n"
                         "  bench_jet_import FILE.mdb [ROUNDS]\n",
                         qPrintable(file));
        return 2;
    }
    // The small file of the Jet tests, for the peak memory of an import that holds almost nothing.
    const QString smallFile = QStringLiteral(VELMOR_SOURCE_DIR "/tests/jet/data/Master.mdb");
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string mdb = file.toStdString();
    std::printf("Jet import of %s (%.1f MB) into SQLite against mdb-export to CSV, %d rounds\n",
                qPrintable(QFileInfo(file).fileName()), double(QFileInfo(file).size()) / 1e6, rounds);

    std::vector<double> importTimes, exportTimes;
    long importPeak = 0;
    for (int r = 1; r <= rounds; ++r) {
        QTemporaryDir dir;
        const Run import = runChild({self, "--import", mdb, dir.filePath(QStringLiteral("large.db")).toStdString()},
                                    dir.filePath(QStringLiteral("import.out")).toStdString());
        Run exported;
        for (const char *t : tables) {
            const Run one = runChild({"mdb-export", "-T", "%Y-%m-%d %H:%M:%S", mdb, t},
                                     dir.filePath(QString::fromLatin1(t) + QStringLiteral(".csv")).toStdString());
            exported.seconds += one.seconds;
            exported.peakKb = std::max(exported.peakKb, one.peakKb);
        }
        importTimes.push_back(import.seconds);
        exportTimes.push_back(exported.seconds);
        importPeak = std::max(importPeak, import.peakKb);
        std::printf("round %d: import %.3f s (peak %.1f MB), mdb-export %.3f s (peak %.1f MB)\n", r, import.seconds,
                    double(import.peakKb) / 1024, exported.seconds, double(exported.peakKb) / 1024);
        std::fflush(stdout);
    }

    QTemporaryDir dir;
    const Run small = runChild({self, "--import", smallFile.toStdString(),
                                dir.filePath(QStringLiteral("small.db")).toStdString()},
                               dir.filePath(QStringLiteral("import.out")).toStdString());
    std::printf("peak memory of the import: %.1f MB for this file, %.1f MB for Master.mdb (16 rows)\n",
                double(importPeak) / 1024, double(small.peakKb) / 1024);
    const double importMedian = median(importTimes), exportMedian = median(exportTimes);
    std::printf("median: import %.3f s, mdb-export %.3f s\n", importMedian, exportMedian);
    std::printf("ratio import/export: %.2f (goal: at most 1.5)\n", importMedian / exportMedian);
    return 0;
}

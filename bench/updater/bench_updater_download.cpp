// Download throughput of the updater's FTP client beside curl, both fetching the same file
// in active mode from the same local pyftpdlib server in the same run. Each side is timed
// from connecting to the end of the transfer (curl's own time_total), so process start-up
// does not count. Prints the median of each side and, last, the throughput ratio.
#include "ftpclient.h"
#include "updatertestkit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace updatertest;

namespace {

// The copy is sorted. For an even count the upper of the two middle values is taken, so among 4
// values it is index 2.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The clock starts before connecting and stops once the file is closed, so login and transfer are
// counted but disconnecting is not.
double ourDownload(quint16 port, const QString &target)
{
    FtpClient client;
    client.setAccount({QStringLiteral("127.0.0.1"), port, QString::fromLatin1(FtpServer::User),
                       QString::fromLatin1(FtpServer::Password)});
    QFile out(target);
    QElapsedTimer clock;
    clock.start();
    client.connectAndLogin();
    client.setTransferType(3);
    client.download(QStringLiteral("big"), out);
    out.close();
    // Time is read before disconnecting, matching curl's time_total, which ends with the transfer.
    const double seconds = clock.nsecsElapsed() / 1e9;
    client.disconnectFromServer();
    return seconds;
}

double curlDownload(quint16 port, const QString &target)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-sS"), QStringLiteral("--ftp-port"), QStringLiteral("127.0.0.1"), QStringLiteral("--user"),
                QStringLiteral("%1:%2").arg(QString::fromLatin1(FtpServer::User), QString::fromLatin1(FtpServer::Password)),
                QStringLiteral("-o"), target, QStringLiteral("-w"), QStringLiteral("%{time_total}"),
                QStringLiteral("ftp://127.0.0.1:%1/big").arg(port)});
    if (!curl.waitForFinished(300000) || curl.exitCode() != 0)
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
    bool ok = false;
    const double seconds = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error("curl reported no time");
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qint64 megabytes = arguments.size() > 1 ? arguments[1].toLongLong() : 50;
    const int rounds = arguments.size() > 2 ? arguments[2].toInt() : 5;
    // Megabytes are decimal: the default 50 gives 50,000,000 bytes, and rates are megabytes over
    // seconds.
    const qint64 size = megabytes * 1000 * 1000;

    try {
        QTemporaryDir root;
        QTemporaryDir work;
        QByteArray content(size, Qt::Uninitialized);
        QRandomGenerator generator(20240601);
        // The size is a multiple of 10^6 and so of 4, so filling size / 4 words covers every byte.
        // The fixed seed serves the same content in every run.
        generator.fillRange(reinterpret_cast<quint32 *>(content.data()), content.size() / 4);
        writeFile(root.filePath(QStringLiteral("big")), content);
        FtpServer server(root.path());

        QList<double> ours, theirs;
        for (int round = 0; round < rounds; ++round) {
            // Both targets are the same paths every round and are overwritten each time.
            const QString mine = work.filePath(QStringLiteral("ours"));
            const QString curls = work.filePath(QStringLiteral("curl"));
            ours << ourDownload(server.port(), mine);
            theirs << curlDownload(server.port(), curls);
            // Both downloads are compared byte for byte with the served content after every round,
            // so a fast but wrong transfer aborts the run.
            if (readFile(mine) != content || readFile(curls) != content)
                throw std::runtime_error("a download differs from the served file");
            std::printf("round %d: Guncelle %.1f MB/s, curl %.1f MB/s\n", round + 1, megabytes / ours.last(),
                        megabytes / theirs.last());
        }
        const double ourRate = megabytes / median(ours);
        const double curlRate = megabytes / median(theirs);
        std::printf("median: Guncelle %.1f MB/s, curl %.1f MB/s (%lld MB, %d rounds)\n", ourRate, curlRate,
                    static_cast<long long>(megabytes), rounds);
        std::printf("throughput ratio Guncelle/curl: %.2f\n", ourRate / curlRate);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

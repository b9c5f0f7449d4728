#include "updatertestkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace updatertest {

namespace {

void run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(QLatin1Char(' ')),
                                          QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
    }
}

} // namespace

QString serverScript()
{
    return QStringLiteral(VELMOR_UPDATER_TEST_DIR "/ftpserver.py");
}

FtpServer::FtpServer(const QString &root, const QStringList &options)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{serverScript(), QStringLiteral("--root"), root} + options);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("the FTP server did not start");
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            throw std::runtime_error("the FTP server did not report its port");
    }
    bool ok = false;
    m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt(&ok));
    if (!ok || m_port == 0)
        throw std::runtime_error("the FTP server reported no port");
}

FtpServer::~FtpServer()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

Publisher::Publisher()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory for the keys");
    const QString publicPath = m_dir.filePath(QStringLiteral("publisher.pub"));
    run(QStringLiteral("minisign"), {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), publicPath,
                                     QStringLiteral("-s"), m_dir.filePath(QStringLiteral("publisher.key"))});
    const QList<QByteArray> lines = readFile(publicPath).split('\n');
    if (lines.size() < 2)
        throw std::runtime_error("minisign wrote no public key");
    m_publicKey = QString::fromLatin1(lines[1].trimmed());
}

void Publisher::sign(const QString &file, const QString &trustedComment, const QString &signaturePath,
                     bool legacy) const
{
    QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"), m_dir.filePath(QStringLiteral("publisher.key")),
                          QStringLiteral("-m"), file, QStringLiteral("-t"), trustedComment,
                          QStringLiteral("-x"), signaturePath.isEmpty() ? file + QStringLiteral(".minisig") : signaturePath};
    if (legacy)
        arguments << QStringLiteral("-l");
    run(QStringLiteral("minisign"), arguments);
}

QString Publisher::releaseComment(const QString &file, const QString &version, qint64 size, const QString &program)
{
    return QStringLiteral("program:%1 file:%2 version:%3 size:%4").arg(program, file, version).arg(size);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace updatertest

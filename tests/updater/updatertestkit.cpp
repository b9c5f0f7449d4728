/*
 * Helpers for the updater's tests that run the host's tools (sh, minisign and python3 with an FTP
 * server script), whether the tests run natively or as the Windows build under Wine. Under Wine,
 * paths are translated between Windows and host names through kernel32's Wine exports. Host
 * programs get no pipes there, so results come back through files in temporary folders that are
 * polled. Publisher makes a minisign key pair in its own temporary folder when constructed, and
 * sign reuses that secret key. FtpServer learns the server's port at construction and stops the
 * server in its destructor.
 */
#include "updatertestkit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace updatertest {

namespace {

#ifdef Q_OS_WIN
// The Windows build's tests run under Wine with the host's own tools (Debian's minisign and
// python3), which Wine starts as programs of the host: they are named by their Windows names and
// are handed the host's names of files. Wine's kernel32 translates between the two.
QString unixName(const QString &path)
{
    using ToUnix = char *(CDECL *)(LPCWSTR);
    // Looked up once per process; outside Wine the export is missing, so every call then throws.
    static const auto toUnix =
        reinterpret_cast<ToUnix>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!toUnix)
        throw std::runtime_error("the updater's tests run the host's tools: they need Wine");
    // The Wine export takes an absolute path with backslashes, so relative paths and forward
    // slashes are normalised first.
    const std::wstring dos = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    char *name = toUnix(dos.c_str());
    if (!name)
        throw std::runtime_error("no host name for " + path.toStdString());
    const QString unix = QString::fromUtf8(name);
    // The returned buffer comes from the process heap and must be freed here, after its contents
    // have been copied into the QString.
    HeapFree(GetProcessHeap(), 0, name);
    return unix;
}

QString hostProgramName(const char *unixPath)
{
    using ToDos = WCHAR *(CDECL *)(LPCSTR);
    static const auto toDos =
        reinterpret_cast<ToDos>(reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_dos_file_name")));
    if (!toDos)
        throw std::runtime_error("the updater's tests run the host's tools: they need Wine");
    // Same contract as unixName in reverse: a null result means no Windows name, and the buffer is
    // freed after copying.
    WCHAR *name = toDos(unixPath);
    if (!name)
        throw std::runtime_error(std::string("no Windows name for ") + unixPath);
    const QString dos = QString::fromWCharArray(name);
    HeapFree(GetProcessHeap(), 0, name);
    return dos;
}
#else
QString unixName(const QString &path)
{
    // Natively the tests run on the host itself, so a path already is the host's name.
    return path;
}

QString hostProgramName(const char *unixPath)
{
    return QString::fromUtf8(unixPath);
}
#endif

#ifdef Q_OS_WIN
// Waits up to timeoutMs for a file to appear (or, with gone, to vanish).
bool waitForFile(const QString &path, int timeoutMs, bool gone = false)
{
    QElapsedTimer waited;
    waited.start();
    // Without gone this loops while the file is missing; with gone, while it exists. With a poll
    // every 50 ms, a 30000 ms timeout allows about 600 checks. It returns false only once the
    // elapsed time exceeds the timeout.
    while (QFileInfo::exists(path) == gone) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}
#endif

// Runs a program of the host, named by its path there, to its end; throws when it fails.
void run(const char *hostPath, const QStringList &arguments)
{
    const QString program = QString::fromUtf8(hostPath);
#ifdef Q_OS_WIN
    // A program of the host started by Wine gets no pipes and no process handle: the host's sh
    // runs it with its output in a file and writes its exit status into another once it ends.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder to run a program of the host in");
    const QString output = dir.filePath(QStringLiteral("output")), status = dir.filePath(QStringLiteral("status"));
    // $0 is "sh", $1 the output file and $2 the status file; after shift 2, "$@" is the program
    // with its arguments. The status is written to a .tmp file and renamed, so waitForFile never
    // sees a half-written status.
    const QString script = QStringLiteral("out=$1; status=$2; shift 2; \"$@\" >\"$out\" 2>&1 </dev/null; "
                                          "echo $? >\"$status.tmp\"; mv \"$status.tmp\" \"$status\"");
    if (!QProcess::startDetached(hostProgramName("/bin/sh"),
                                 QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"), unixName(output),
                                             unixName(status), program}
                                     + arguments))
        throw std::runtime_error(("cannot start " + program).toStdString());
    const bool ended = waitForFile(status, 30000);
    // readFile yields an empty array for a missing file, so a lost status counts as a failure just
    // as a nonzero exit does.
    if (!ended || readFile(status).trimmed() != "0") {
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(readFile(output)))
                                     .toStdString());
    }
#else
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The channels are merged so that the exception carries both stdout and stderr. A timeout, a
    // crash and a nonzero code all throw.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(QLatin1Char(' ')),
                                          QString::fromLocal8Bit(process.readAll()))
                                     .toStdString());
    }
#endif
}

} // namespace

// Exposes hostProgramName to tests that need host paths as Windows names.
QString hostFile(const char *unixPath)
{
    return hostProgramName(unixPath);
}

QString serverScript()
{
    // The folder is fixed at build time by the VELMOR_UPDATER_TEST_DIR macro.
    return QStringLiteral(VELMOR_UPDATER_TEST_DIR "/ftpserver.py");
}

FtpServer::FtpServer(const QString &root, const QStringList &options)
{
#ifdef Q_OS_WIN
    // Wine hands a program of the host no pipes: the port comes in a file, and the server stops
    // once the stop file appears (or this program ends).
    m_files = std::make_unique<QTemporaryDir>();
    const QString portFile = m_files->filePath(QStringLiteral("port"));
    if (!m_files->isValid()
        || !QProcess::startDetached(hostProgramName("/usr/bin/python3"),
                                    QStringList{serverScript(), QStringLiteral("--root"), unixName(root),
                                                QStringLiteral("--port-file"), unixName(portFile), QStringLiteral("--stop-file"),
                                                unixName(m_files->filePath(QStringLiteral("stop")))}
                                        + options))
        throw std::runtime_error("the FTP server did not start");
    if (!waitForFile(portFile, 15000))
        throw std::runtime_error("the FTP server did not report its port");
    bool ok = false;
    // Text that is not a number leaves ok false, and port 0 is rejected too.
    m_port = static_cast<quint16>(readFile(portFile).trimmed().toUInt(&ok));
    if (!ok || m_port == 0)
        throw std::runtime_error("the FTP server reported no port");
#else
    // The server's stderr goes straight to the test's stderr, leaving stdout for the port line
    // only.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(hostProgramName("/usr/bin/python3"),
                    QStringList{serverScript(), QStringLiteral("--root"), unixName(root)} + options);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("the FTP server did not start");
    // Data may arrive in pieces, so this keeps waiting until a whole line is buffered.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            throw std::runtime_error("the FTP server did not report its port");
    }
    bool ok = false;
    m_port = static_cast<quint16>(m_process.readLine().trimmed().toUInt(&ok));
    if (!ok || m_port == 0)
        throw std::runtime_error("the FTP server reported no port");
#endif
}

FtpServer::~FtpServer()
{
#ifdef Q_OS_WIN
    // An empty stop file is the signal to stop. Waiting for the port file to vanish gives the
    // server up to 5 s to finish, and the destructor returns either way.
    writeFile(m_files->filePath(QStringLiteral("stop")), {});
    waitForFile(m_files->filePath(QStringLiteral("port")), 5000, true);
#else
    // Killing without a graceful stop is enough here, because the server is thrown away with its
    // temporary root.
    m_process.kill();
    m_process.waitForFinished(5000);
#endif
}

Publisher::Publisher()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory for the keys");
    const QString publicPath = m_dir.filePath(QStringLiteral("publisher.pub"));
    // -W tells minisign to give the secret key no password, so nothing prompts on the closed stdin
    // under Wine.
    run("/usr/bin/minisign", {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), unixName(publicPath),
                                           QStringLiteral("-s"), unixName(m_dir.filePath(QStringLiteral("publisher.key")))});
    // The key is taken from the file's second line, trimmed. A file with fewer lines throws.
    const QList<QByteArray> lines = readFile(publicPath).split('\n');
    if (lines.size() < 2)
        throw std::runtime_error("minisign wrote no public key");
    m_publicKey = QString::fromLatin1(lines[1].trimmed());
}

void Publisher::sign(const QString &file, const QString &trustedComment, const QString &signaturePath,
                     bool legacy) const
{
    // With no signature path, the signature goes next to the file as file + ".minisig".
    QStringList arguments{QStringLiteral("-S"), QStringLiteral("-s"), unixName(m_dir.filePath(QStringLiteral("publisher.key"))),
                          QStringLiteral("-m"), unixName(file), QStringLiteral("-t"), trustedComment,
                          QStringLiteral("-x"), unixName(signaturePath.isEmpty() ? file + QStringLiteral(".minisig") : signaturePath)};
    if (legacy)
        arguments << QStringLiteral("-l");
    run("/usr/bin/minisign", arguments);
}

QString Publisher::releaseComment(const QString &file, const QString &version, qint64 size, const QString &program)
{
    // For example, ("app.zip", "1.2", 1024, "velmor") gives "program:velmor file:app.zip
    // version:1.2 size:1024"; the second arg fills %4.
    return QStringLiteral("program:%1 file:%2 version:%3 size:%4").arg(program, file, version).arg(size);
}

namespace {

std::unique_ptr<QTemporaryDir> folderIn(const char *variable)
{
#ifdef Q_OS_WIN
    // Under Wine the folder is made inside the directory named by the environment variable, with
    // the X's replaced by random characters. Natively the variable is ignored and the system's
    // temporary folder is used.
    const QString parent = QDir::fromNativeSeparators(qEnvironmentVariable(variable));
    if (parent.isEmpty())
        throw std::runtime_error(std::string("no %") + variable + "% to make a test folder in");
    return std::make_unique<QTemporaryDir>(parent + QStringLiteral("/velmor-test-XXXXXX"));
#else
    Q_UNUSED(variable);
    return std::make_unique<QTemporaryDir>();
#endif
}

} // namespace

std::unique_ptr<QTemporaryDir> privateFolder()
{
    return folderIn("USERPROFILE");
}

std::unique_ptr<QTemporaryDir> sharedFolder()
{
    return folderIn("PUBLIC");
}

void writeFile(const QString &path, const QByteArray &content)
{
    // Missing parent folders are created first. A failed open or a short write throws.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file yields an empty array instead of an error, and the polling
    // callers rely on this.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace updatertest

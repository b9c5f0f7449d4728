#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Real helpers for the updater's tests and benchmark: a pyftpdlib server on 127.0.0.1 and a
// minisign key pair.
namespace updatertest {

// A file of the host (Debian's python3, a test program of the build) by the name this build
// reaches it with: its Windows name when the Windows build runs under Wine, whatever the current
// drive.
QString hostFile(const char *unixPath);

// The FTP server script beside these tests.
QString serverScript();

// A pyftpdlib server serving root as the home of user "velmor", password "gizli", on a
// free port of 127.0.0.1, in active mode. Stopped when destroyed.
class FtpServer final
{
public:
    static constexpr const char *User = "velmor";
    static constexpr const char *Password = "gizli";

    // Throws std::runtime_error when the server does not come up.
    FtpServer(const QString &root, const QStringList &options = {});
    ~FtpServer();
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
    // Under Wine: the files the server reports its port in and is stopped by.
    std::unique_ptr<QTemporaryDir> m_files;
};

// A minisign key pair without password, made with Debian's minisign.
class Publisher final
{
public:
    Publisher();
    QString publicKey() const { return m_publicKey; } // the "RW..." line
    // Signs file into signaturePath (default: file + ".minisig") with the trusted comment.
    // Throws std::runtime_error when minisign fails.
    void sign(const QString &file, const QString &trustedComment, const QString &signaturePath = {},
              bool legacy = false) const;
    // The trusted comment the updater expects for a file of this release.
    static QString releaseComment(const QString &file, const QString &version, qint64 size,
                                  const QString &program = QStringLiteral("Velmor"));

private:
    QTemporaryDir m_dir;
    QString m_publicKey;
};

// Temporary folders for a settings file that holds the FTP password. Who may read such a file is
// said by its permission bits on POSIX systems (both are the usual temporary folders there), and
// on Windows by where it lies: inside the user's profile folder (%USERPROFILE%), which only the
// user reads, or outside it (the Public folder, which every user of the machine reads).
std::unique_ptr<QTemporaryDir> privateFolder();
std::unique_ptr<QTemporaryDir> sharedFolder();

void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

} // namespace updatertest

#pragma once

#include "ftpreply.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <optional>

class QEventLoop;
class QIODevice;
class QTcpServer;
class QTcpSocket;
class QTimer;

// An FTP client for one control connection, active mode only (the client listens and
// announces itself with PORT). Every operation blocks its caller until it ends while a
// nested event loop keeps the window's events running; an operation that fails throws
// FtpError. Only one operation runs at a time: a second one started from an event handled
// meanwhile is refused, except disconnectFromServer(), which then drops the connection.
class FtpClient final : public QObject
{
    Q_OBJECT

public:
    // Transaction types reported with success() and failure().
    enum Transaction { ChangeDirectory = 0, Download = 9, OtherCommand = 14 };

    // A download is delivered in pieces of this many bytes (the last one may be shorter).
    static constexpr qint64 PieceSize = 65536;
    // download() without a limit on the file's size.
    static constexpr qint64 NoLimit = -1;
    // A download that receives nothing from the server for this long is broken off.
    static constexpr int DefaultIdleTimeoutMs = 60000;

    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    // The server and the account to log in with.
    struct Account
    {
        QString host;
        quint16 port = 21;
        QString userId;
        QString password;
    };

    void setAccount(const Account &account) { m_account = account; }
    const Account &account() const { return m_account; }

    bool isConnected() const;

    // How long a download may go without receiving anything, in milliseconds (the tests
    // shorten it; the updater keeps the default).
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }
    int idleTimeout() const { return m_idleTimeoutMs; }

    // Opens the control connection, reads the greeting and logs in with USER and PASS.
    void connectAndLogin();
    // CWD.
    void changeDirectory(const QString &directory);
    // TYPE by code: 1 "TYPE A", 2 "TYPE I", 3 "TYPE L 8".
    void setTransferType(int code);
    // PORT and RETR; writes every byte received into sink (opened here for writing when it is
    // not open yet, once the server has accepted the RETR) until the server closes the data
    // connection, then reads the final reply. A file longer than maxBytes (unless NoLimit) is
    // broken off as soon as a byte past the limit arrives (or the server's reply announces a
    // larger size), and so is a download that receives nothing for the idle limit; the
    // control connection is then closed as well, as its replies no longer match. packetRecvd()
    // is emitted per piece when reportPieces.
    void download(const QString &remoteName, QIODevice &sink, qint64 maxBytes = NoLimit, bool reportPieces = true);
    // QUIT when connected, then closes the control connection.
    void disconnectFromServer();

    // The local IPv4 address: the control connection's own when there is one.
    QString localIp() const;

    qint64 bytesRecvd() const { return m_bytesRecvd; }
    qint64 bytesTotal() const { return m_bytesTotal; }
    qint64 bytesSent() const { return m_bytesSent; }

signals:
    void connected();
    void disconnected();
    void success(int transaction);
    void failure(bool &handled, int transaction);
    void authenticationNeeded();
    void packetRecvd();
    void packetSent();

private:
    class BusyGuard;
    friend class BusyGuard;

    template<typename Done> void waitUntil(Done done);
    void wake();
    void send(const QString &command);
    std::optional<FtpReply> takeReply();
    FtpReply readReply();
    std::optional<FtpReply> readReplyOrClose();
    FtpReply command(const QString &line);
    void requireConnected() const;
    void abortControl();
    void dropTransfer();
    void reportFailure(int transaction, const FtpError &error);
    void receiveDownload(const QString &remoteName, QIODevice &sink, qint64 maxBytes, bool reportPieces);
    void acceptDataConnection();
    void onDataReady();
    bool deliverPieces();
    void writePiece(const char *data, qint64 size);
    void noteActivity();

    Account m_account;
    QTcpSocket *m_control;
    QTcpServer *m_listener;
    QTcpSocket *m_data = nullptr;
    FtpReplyReader m_reader;
    QEventLoop *m_loop = nullptr;
    // Armed while a download runs; restarted by everything that arrives from the server.
    QTimer *m_idleTimer;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    bool m_idleExpired = false;
    QByteArray m_piece;
    // The download under way: where its bytes go, its limit, and an error met while
    // handing on pieces from the data connection's signal.
    QIODevice *m_sink = nullptr;
    qint64 m_maxBytes = NoLimit;
    bool m_reportPieces = true;
    std::optional<FtpError> m_transferError;
    bool m_busy = false;
    bool m_loggedIn = false;
    qint64 m_bytesRecvd = 0;
    qint64 m_bytesTotal = 0;
    qint64 m_bytesSent = 0;
};

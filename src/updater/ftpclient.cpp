#include "ftpclient.h"

#include <QEventLoop>
#include <QFileDevice>
#include <QIODevice>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

// The exit code with which the client's own signals end a wait; any other code means that
// the application is ending and every event loop is being left.
constexpr int WakeCode = 1;

} // namespace

class FtpClient::BusyGuard final
{
public:
    explicit BusyGuard(FtpClient &client) : m_client(client)
    {
        if (client.m_busy)
            throw FtpError(tr("Önceki FTP işlemi henüz bitmedi."));
        client.m_busy = true;
    }
    ~BusyGuard() { m_client.m_busy = false; }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    FtpClient &m_client;
};

FtpClient::FtpClient(QObject *parent)
    : QObject(parent), m_control(new QTcpSocket(this)), m_listener(new QTcpServer(this)), m_idleTimer(new QTimer(this))
{
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        m_idleExpired = true;
        wake();
    });
    // Replies are read line by line with a bound on the line length; the socket need not
    // hold more than a few lines.
    m_control->setReadBufferSize(64 * 1024);
    connect(m_control, &QTcpSocket::readyRead, this, [this] {
        noteActivity();
        wake();
    });
    connect(m_control, &QTcpSocket::stateChanged, this, &FtpClient::wake);
    connect(m_control, &QTcpSocket::errorOccurred, this, &FtpClient::wake);
    connect(m_control, &QTcpSocket::disconnected, this, [this] {
        m_loggedIn = false;
        emit disconnected();
        wake();
    });
    connect(m_listener, &QTcpServer::newConnection, this, &FtpClient::wake);
}

FtpClient::~FtpClient()
{
    // The program is ending: the connection is dropped without QUIT and without events.
    blockSignals(true);
    m_control->blockSignals(true);
    m_control->abort();
    delete m_data;
}

bool FtpClient::isConnected() const
{
    return m_control->state() == QAbstractSocket::ConnectedState;
}

void FtpClient::noteActivity()
{
    if (m_idleTimer->isActive())
        m_idleTimer->start(m_idleTimeoutMs);
}

void FtpClient::wake()
{
    if (m_loop)
        m_loop->exit(WakeCode);
}

template<typename Done> void FtpClient::waitUntil(Done done)
{
    while (!done()) {
        QEventLoop loop;
        QEventLoop *const outer = m_loop;
        m_loop = &loop;
        const int code = loop.exec();
        m_loop = outer;
        if (code != WakeCode) {
            dropTransfer();
            abortControl();
            throw FtpError(tr("Program kapanırken FTP işlemi yarıda kaldı."));
        }
        if (m_idleExpired) {
            m_idleExpired = false;
            throw FtpError(tr("Sunucudan %1 saniyedir veri gelmiyor; indirme durduruldu.")
                               .arg(qMax(1, (m_idleTimeoutMs + 500) / 1000)),
                           FtpError::Kind::TimedOut);
        }
    }
}

void FtpClient::send(const QString &command)
{
    // A name with a line end would smuggle a second command onto the connection.
    if (command.contains(QLatin1Char('\r')) || command.contains(QLatin1Char('\n')))
        throw FtpError(tr("FTP komutunda satır sonu olamaz."));
    m_control->write(command.toUtf8() + "\r\n");
}

std::optional<FtpReply> FtpClient::takeReply()
{
    try {
        m_reader.feed(m_control->readAll());
        return m_reader.take();
    } catch (const FtpError &) {
        // What follows on the connection can no longer be matched to the commands.
        abortControl();
        throw;
    }
}

std::optional<FtpReply> FtpClient::readReplyOrClose()
{
    std::optional<FtpReply> reply;
    waitUntil([this, &reply] {
        reply = takeReply();
        return reply.has_value()
            || (m_control->state() == QAbstractSocket::UnconnectedState && m_control->bytesAvailable() == 0);
    });
    return reply;
}

FtpReply FtpClient::readReply()
{
    std::optional<FtpReply> reply = readReplyOrClose();
    if (!reply)
        throw FtpError(tr("Sunucu bağlantıyı kapattı."), FtpError::Kind::ConnectionLost);
    return *reply;
}

FtpReply FtpClient::command(const QString &line)
{
    send(line);
    return readReply();
}

void FtpClient::requireConnected() const
{
    if (!m_loggedIn || m_control->state() != QAbstractSocket::ConnectedState)
        throw FtpError(tr("Sunucuya bağlı değil."), FtpError::Kind::ConnectionLost);
}

void FtpClient::abortControl()
{
    m_loggedIn = false;
    m_reader.clear();
    if (m_control->state() != QAbstractSocket::UnconnectedState)
        m_control->abort();
}

void FtpClient::dropTransfer()
{
    m_sink = nullptr;
    m_transferError.reset();
    m_listener->close();
    if (m_data) {
        m_data->disconnect(this);
        m_data->abort();
        m_data->deleteLater();
        m_data = nullptr;
    }
}

void FtpClient::reportFailure(int transaction, const FtpError &error)
{
    bool handled = false;
    emit failure(handled, transaction);
    if (!handled)
        throw error;
}

void FtpClient::connectAndLogin()
{
    BusyGuard busy(*this);
    abortControl();
    m_control->connectToHost(m_account.host, m_account.port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    waitUntil([this] {
        const auto state = m_control->state();
        return state == QAbstractSocket::ConnectedState || state == QAbstractSocket::UnconnectedState;
    });
    if (m_control->state() != QAbstractSocket::ConnectedState) {
        throw FtpError(tr("Sunucuya bağlanılamadı (%1:%2): %3")
                           .arg(m_account.host).arg(m_account.port).arg(m_control->errorString()));
    }

    try {
        FtpReply reply = readReply();
        while (reply.inRange(100, 199)) // "120 ready in n minutes", then the real greeting
            reply = readReply();
        if (reply.code >= 400)
            throw FtpError(reply.text(), FtpError::Kind::Refused, reply.code);
        if (m_account.userId.isEmpty() || m_account.password.isEmpty())
            emit authenticationNeeded();
        reply = command(QStringLiteral("USER ") + m_account.userId);
        if (reply.code == 331)
            reply = command(QStringLiteral("PASS ") + m_account.password);
        // Only a 2xx answer means logged in; anything else (a refusal, or a request for
        // an account we do not have) is a failed log-in.
        if (!reply.inRange(200, 299))
            throw FtpError(reply.text(), FtpError::Kind::LoginRefused, reply.code);
    } catch (const FtpError &) {
        abortControl();
        throw;
    }
    m_loggedIn = true;
    emit connected();
}

void FtpClient::changeDirectory(const QString &directory)
{
    BusyGuard busy(*this);
    try {
        requireConnected();
        const FtpReply reply = command(QStringLiteral("CWD ") + directory);
        if (reply.inRange(400, 599))
            throw FtpError(reply.text(), FtpError::Kind::Refused, reply.code);
    } catch (const FtpError &error) {
        reportFailure(ChangeDirectory, error);
        return;
    }
    emit success(ChangeDirectory);
}

void FtpClient::setTransferType(int code)
{
    BusyGuard busy(*this);
    try {
        requireConnected();
        QString type;
        switch (code) {
        case 1: type = QStringLiteral("TYPE A"); break;
        case 2: type = QStringLiteral("TYPE I"); break;
        case 3: type = QStringLiteral("TYPE L 8"); break;
        default: throw FtpError(tr("Bilinmeyen aktarım türü: %1").arg(code));
        }
        const FtpReply reply = command(type);
        if (reply.inRange(400, 599))
            throw FtpError(reply.text(), FtpError::Kind::Refused, reply.code);
    } catch (const FtpError &error) {
        reportFailure(OtherCommand, error);
        return;
    }
    emit success(OtherCommand);
}

void FtpClient::download(const QString &remoteName, QIODevice &sink, qint64 maxBytes, bool reportPieces)
{
    BusyGuard busy(*this);
    m_bytesRecvd = 0;
    m_bytesTotal = 0;
    m_idleExpired = false;
    try {
        requireConnected();
        m_idleTimer->start(m_idleTimeoutMs);
        receiveDownload(remoteName, sink, maxBytes, reportPieces);
    } catch (const FtpError &error) {
        m_idleTimer->stop();
        dropTransfer();
        // Broken off on this side: the server's replies to the transfer are still to come and
        // would be taken for the answers to later commands.
        const FtpError::Kind kind = error.kind();
        if (kind == FtpError::Kind::TimedOut || kind == FtpError::Kind::TooLong || kind == FtpError::Kind::WriteFailed)
            abortControl();
        reportFailure(Download, error);
        return;
    }
    m_idleTimer->stop();
    dropTransfer();
    emit success(Download);
}

void FtpClient::acceptDataConnection()
{
    if (m_data || !m_listener->hasPendingConnections())
        return;
    m_data = m_listener->nextPendingConnection();
    m_data->setParent(this);
    m_listener->close();
    connect(m_data, &QTcpSocket::readyRead, this, &FtpClient::onDataReady);
    connect(m_data, &QTcpSocket::disconnected, this, &FtpClient::wake);
    connect(m_data, &QTcpSocket::errorOccurred, this, &FtpClient::wake);
}

// Full pieces are handed on straight from the signal; the waiting operation is only woken
// for what it must decide on (the end of the data, an error), which keeps the download fast.
void FtpClient::onDataReady()
{
    noteActivity();
    if (!m_sink || m_transferError)
        return;
    try {
        deliverPieces();
    } catch (const FtpError &error) {
        m_transferError = error;
        wake();
    }
}

// Hands on every full piece waiting on the data connection, and the rest once the server
// has closed it. True when the data connection is closed and nothing is left to read.
bool FtpClient::deliverPieces()
{
    for (;;) {
        const bool closed = m_data->state() == QAbstractSocket::UnconnectedState;
        const qint64 available = m_data->bytesAvailable();
        if (available == 0)
            return closed;
        if (m_maxBytes != NoLimit && m_bytesRecvd + available > m_maxBytes)
            throw FtpError(tr("İndirilen dosya %1 baytı aşıyor.").arg(m_maxBytes), FtpError::Kind::TooLong);
        if (available < PieceSize && !closed)
            return false;
        const qint64 size = qMin(available, PieceSize);
        m_piece.resize(size);
        if (m_data->read(m_piece.data(), size) != size)
            throw FtpError(tr("Veri bağlantısından okunamadı: %1").arg(m_data->errorString()),
                           FtpError::Kind::ConnectionLost);
        writePiece(m_piece.constData(), size);
        m_bytesRecvd += size;
        if (m_reportPieces)
            emit packetRecvd();
    }
}

// Writes one piece whole. A full disk is named as such: a write cut short by it reports no
// reason of its own, so the rest is written again until the system says why it stops.
void FtpClient::writePiece(const char *data, qint64 size)
{
    const auto *file = qobject_cast<const QFileDevice *>(m_sink);
#ifdef Q_OS_UNIX
    if (file && file->handle() >= 0 && (m_sink->openMode() & QIODevice::Unbuffered)) {
        qint64 done = 0;
        while (done < size) {
            const ssize_t written = ::write(file->handle(), data + done, size_t(size - done));
            if (written > 0) {
                done += written;
                continue;
            }
            if (written < 0 && errno == EINTR)
                continue;
            const int reason = written < 0 ? errno : ENOSPC;
            if (reason == ENOSPC || reason == EDQUOT) {
                throw FtpError(tr("Disk dolu: indirilen veri %1 dosyasına yazılamadı. Diskte yer açıp güncellemeyi "
                                  "yeniden başlatın.")
                                   .arg(file->fileName()),
                               FtpError::Kind::WriteFailed);
            }
            throw FtpError(tr("İndirilen veri %1 dosyasına yazılamadı: %2")
                               .arg(file->fileName(), QString::fromLocal8Bit(std::strerror(reason))),
                           FtpError::Kind::WriteFailed);
        }
        return;
    }
#endif
    if (m_sink->write(data, size) != size) {
        const QString name = file ? file->fileName() : QString();
        throw FtpError(name.isEmpty() ? tr("İndirilen veri yazılamadı: %1").arg(m_sink->errorString())
                                      : tr("İndirilen veri %1 dosyasına yazılamadı: %2").arg(name, m_sink->errorString()),
                       FtpError::Kind::WriteFailed);
    }
}

void FtpClient::receiveDownload(const QString &remoteName, QIODevice &sink, qint64 maxBytes, bool reportPieces)
{
    const QHostAddress local = m_control->localAddress();
    bool isIPv4 = false;
    const quint32 address = local.toIPv4Address(&isIPv4);
    if (!isIPv4)
        throw FtpError(tr("Etkin kipte yalnız IPv4 bağlantısı kullanılabilir."));
    dropTransfer();
    if (!m_listener->listen(local, 0))
        throw FtpError(tr("Veri bağlantısı için bekleme açılamadı: %1").arg(m_listener->errorString()));
    const quint16 dataPort = m_listener->serverPort();
    const QString portArgument = QStringLiteral("%1,%2,%3,%4,%5,%6")
                                     .arg(address >> 24).arg((address >> 16) & 0xff)
                                     .arg((address >> 8) & 0xff).arg(address & 0xff)
                                     .arg(dataPort >> 8).arg(dataPort & 0xff);
    FtpReply reply = command(QStringLiteral("PORT ") + portArgument);
    if (reply.inRange(301, 599))
        throw FtpError(reply.text(), FtpError::Kind::Refused, reply.code);

    reply = command(QStringLiteral("RETR ") + remoteName);
    if (reply.inRange(301, 599))
        throw FtpError(reply.text(), FtpError::Kind::Refused, reply.code);
    std::optional<FtpReply> finalReply;
    if (reply.code < 200)
        m_bytesTotal = sizeFromReply(reply);
    else
        finalReply = reply;
    // A file the server itself says is too large is not fetched at all.
    if (maxBytes != NoLimit && m_bytesTotal > maxBytes)
        throw FtpError(tr("İndirilen dosya %1 baytı aşıyor.").arg(maxBytes), FtpError::Kind::TooLong);

    // Pieces are written as they come; the device's own buffer would only copy them again.
    if (!sink.isOpen() && !sink.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw FtpError(tr("İndirilecek dosya açılamadı: %1").arg(sink.errorString()));
    m_sink = &sink;
    m_maxBytes = maxBytes;
    m_reportPieces = reportPieces;

    waitUntil([&] {
        if (m_transferError)
            throw *m_transferError;
        acceptDataConnection();
        bool dataDone = m_data && deliverPieces();
        if (!finalReply) {
            std::optional<FtpReply> next = takeReply();
            while (next && next->code < 200)
                next = takeReply();
            if (next) {
                if (next->inRange(301, 599))
                    throw FtpError(next->text(), FtpError::Kind::Refused, next->code);
                finalReply = next;
            } else if (m_control->state() == QAbstractSocket::UnconnectedState) {
                throw FtpError(tr("Sunucu bağlantıyı kapattı."), FtpError::Kind::ConnectionLost);
            }
        }
        if (finalReply && !m_data) {
            // The server is done. Its data connection was opened before the final reply was
            // sent, so it is either waiting to be accepted now or there never was one.
            if (m_listener->isListening() && m_listener->waitForNewConnection(0)) {
                acceptDataConnection();
                dataDone = deliverPieces();
            } else {
                dataDone = true;
            }
        }
        return finalReply && dataDone;
    });
}

void FtpClient::disconnectFromServer()
{
    if (m_control->state() != QAbstractSocket::ConnectedState)
        return;
    if (m_busy) {
        // An operation is waiting on this connection: dropping it ends that operation.
        abortControl();
        return;
    }
    BusyGuard busy(*this);
    std::optional<FtpReply> reply;
    try {
        send(QStringLiteral("QUIT"));
        reply = readReplyOrClose();
    } catch (const FtpError &) {
        abortControl();
        throw;
    }
    abortControl();
    if (reply && reply->inRange(301, 599))
        throw FtpError(reply->text());
}

QString FtpClient::localIp() const
{
    if (m_control->state() == QAbstractSocket::ConnectedState) {
        bool isIPv4 = false;
        m_control->localAddress().toIPv4Address(&isIPv4);
        if (isIPv4)
            return m_control->localAddress().toString();
    }
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

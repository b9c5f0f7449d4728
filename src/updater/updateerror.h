#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The updater's one family of errors. Each carries a Turkish text that is shown to the
// user as it stands.
class UpdateError : public std::exception
{
public:
    explicit UpdateError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The FTP server refused a command, answered something that is not FTP, or the
// connection failed. The text is the server's answer line where there is one.
class FtpError : public UpdateError
{
public:
    using UpdateError::UpdateError;
};

// A downloaded program file that must not be installed.
class SignatureError : public UpdateError
{
public:
    using UpdateError::UpdateError;
};

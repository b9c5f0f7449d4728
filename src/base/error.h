#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The root of every error Velmor and Guncelle throw: the store's, the updater's, the database
// copies' and the saves'. Each carries a Turkish text that can be shown to the user as it
// stands; what() gives the same text in UTF-8.
class VelmorError : public std::exception
{
public:
    explicit VelmorError(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// The one family of errors that Velmor's core throws. Each carries a Turkish text
// that can be shown to the user as it stands.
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

// A value that cannot be computed or converted (range, division by zero, text that is not a number).
class ValueError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The database refused or failed an operation; the text carries the engine's own words.
class DataError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// An update or delete found its row changed or removed by another program since it was read.
class ConflictError : public DataError
{
public:
    using DataError::DataError;
};

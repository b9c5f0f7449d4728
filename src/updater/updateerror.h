#pragma once

#include "base/error.h"

// The updater's own errors. Each carries a Turkish text that is shown to the user as it stands.
class UpdateError : public VelmorError
{
public:
    using VelmorError::VelmorError;
};

// The FTP server refused a command, answered something that is not FTP, or the
// connection failed. The text is the server's answer line where there is one.
class FtpError : public UpdateError
{
public:
    enum class Kind {
        Other,          // the text says it all (a reply that is not FTP, a local error)
        Refused,        // the server answered with an error code; the text is its answer
        LoginRefused,   // the same, to the user name or the password
        ConnectionLost, // the control or the data connection closed or failed
        TimedOut,       // nothing came from the server for the client's idle limit
        TooLong,        // the download went past the size the caller allowed
        WriteFailed,    // the received data could not be written where it goes
    };

    explicit FtpError(QString message, Kind kind = Kind::Other, int replyCode = 0)
        : UpdateError(std::move(message)), m_kind(kind), m_replyCode(replyCode) {}

    Kind kind() const noexcept { return m_kind; }
    // The code of the server's answer for Refused and LoginRefused, else 0.
    int replyCode() const noexcept { return m_replyCode; }

private:
    Kind m_kind;
    int m_replyCode;
};

// A downloaded program file that must not be installed.
class SignatureError : public UpdateError
{
public:
    using UpdateError::UpdateError;
};

#pragma once

#include "updateerror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One reply of an FTP server: its three-digit code and its lines (one, or several for a
// multi-line reply "123-..." ... "123 ...").
struct FtpReply
{
    int code = 0;
    QStringList lines;

    QString text() const { return lines.join(QLatin1Char('\n')); }
    bool inRange(int low, int high) const { return code >= low && code <= high; }
};

// Splits the bytes of a control connection into replies. Strict and bounded: a line
// longer than MaxLineLength, a multi-line reply of more than MaxReplyLines lines, or a
// first line that does not start with a reply code throws FtpError; the connection is
// then out of step and must be closed.
class FtpReplyReader final
{
public:
    static constexpr int MaxLineLength = 2048;
    static constexpr int MaxReplyLines = 200;

    void feed(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next complete reply, or nothing while one is still arriving.
    std::optional<FtpReply> take();
    void clear();

private:
    QByteArray m_buffer;
    qsizetype m_scanned = 0; // bytes of m_buffer known to hold no line end
    FtpReply m_pending;      // a multi-line reply still arriving
};

// The file size that a RETR reply announces: the run of digits standing nearest before
// the first "BYTE" (any case) of the reply's text; 0 when there is no such word, no digits
// before it, or the number does not fit.
qint64 sizeFromReply(const FtpReply &reply);

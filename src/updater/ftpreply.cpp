/*
 * Turns the bytes of an FTP control connection into replies and reads a file size out of a reply's
 * text. take() cuts complete lines off the front of the buffer one at a time. A reply's first line
 * must start with a code; a code followed by '-' keeps the reply in m_pending until its closing
 * line arrives. m_scanned lets a call after feed() resume the newline search where the last call
 * stopped. Malformed or oversized input throws FtpError.
 */
#include "ftpreply.h"

#include <QCoreApplication>

#include <limits>

namespace {

bool isReplyCode(const QByteArray &line)
{
    if (line.size() < 3)
        return false;
    if (line[0] < '1' || line[0] > '5' || line[1] < '0' || line[1] > '9' || line[2] < '0' || line[2] > '9')
        return false;
    // "123" alone, "123 text" and "123-text" pass; "1234" or "123x" do not, so a digit run longer
    // than three is rejected as garbage.
    return line.size() == 3 || line[3] == ' ' || line[3] == '-';
}

FtpError garbage()
{
    return FtpError(QCoreApplication::translate("FtpReply", "Sunucudan FTP yanıtı olmayan bir satır geldi."));
}

FtpError tooLong()
{
    return FtpError(QCoreApplication::translate("FtpReply", "Sunucunun yanıt satırı çok uzun."));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

void FtpReplyReader::clear()
{
    m_buffer.clear();
    m_scanned = 0;
    m_pending = FtpReply();
}

std::optional<FtpReply> FtpReplyReader::take()
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_scanned);
        if (end < 0) {
            m_scanned = m_buffer.size();
            // The whole unfinished buffer is measured, so a line without its newline throws once
            // it passes 2048 bytes instead of growing without bound.
            if (m_buffer.size() > MaxLineLength)
                throw tooLong();
            return std::nullopt;
        }
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        m_scanned = 0;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > MaxLineLength)
            throw tooLong();
        const QString text = QString::fromUtf8(line);

        if (m_pending.code == 0) {
            if (!isReplyCode(line))
                throw garbage();
            const int code = line.left(3).toInt();
            if (line.size() > 3 && line[3] == '-') {
                m_pending.code = code;
                m_pending.lines = {text};
                continue;
            }
            return FtpReply{code, {text}};
        }

        // Inside a multi-line reply any text may stand on a line; the reply ends with the
        // line that repeats the code followed by a blank (or nothing).
        m_pending.lines.append(text);
        if (m_pending.lines.size() > MaxReplyLines)
            throw FtpError(QCoreApplication::translate("FtpReply", "Sunucunun çok satırlı yanıtı bitmiyor."));
        const QByteArray code = QByteArray::number(m_pending.code);
        // The closing line is the same code followed by a blank or nothing; "220-more" or "2201"
        // inside a 220 reply is kept as ordinary text.
        if (line.startsWith(code) && (line.size() == 3 || line[3] == ' ')) {
            FtpReply done = m_pending;
            m_pending = FtpReply();
            return done;
        }
    }
}

qint64 sizeFromReply(const FtpReply &reply)
{
    // The reply code is not part of the text searched: "150 BYTE" names no size.
    QString text = reply.text();
    text.remove(0, 3);
    const qsizetype word = text.indexOf(QLatin1String("BYTE"), 0, Qt::CaseInsensitive);
    if (word < 0)
        return 0;
    qsizetype end = word;
    // For "150 Opening (1234 bytes)" the text searched is " Opening (1234 bytes)": end steps back
    // over the blank to just after '4', and begin stops at '1', giving 1234.
    while (end > 0 && !isAsciiDigit(text[end - 1]))
        --end;
    qsizetype begin = end;
    while (begin > 0 && isAsciiDigit(text[begin - 1]))
        --begin;
    if (begin == end)
        return 0;
    qint64 size = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const int digit = text[i].unicode() - '0';
        if (size > (std::numeric_limits<qint64>::max() - digit) / 10)
            return 0;
        size = size * 10 + digit;
    }
    return size;
}

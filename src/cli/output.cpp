#include "cli/output.h"

#include "base/platform.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Where a verb's text goes as letters rather than bytes (asked once: the streams stay).
bool toConsole(int stream)
{
    static const bool output = platform::isConsole(1), errors = platform::isConsole(2);
    return stream == 2 ? errors : output;
}

[[noreturn]] void outputFailed(int error)
{
    QString reason;
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT: // no disk quotas in Windows' C library
#endif
    case EFBIG:
        reason = QCoreApplication::translate("Cli", "diskte yer kalmadı");
        break;
    case EIO:
        reason = QCoreApplication::translate("Cli", "giriş/çıkış hatası");
        break;
    case EPIPE:
        reason = QCoreApplication::translate("Cli", "çıktıyı alan program kapandı");
        break;
    case EBADF:
        reason = QCoreApplication::translate("Cli", "standart çıktı kapalı");
        break;
    default:
        // A system's own code (minus, from platform::writeConsole) has no text here.
        reason = error > 0 ? QString::fromLocal8Bit(std::strerror(error)) : QCoreApplication::translate("Cli", "bilinmeyen bir hata oldu");
        break;
    }
    throw OutputError(QCoreApplication::translate("Cli", "Çıktı yazılamadı: %1. Yazılanlar eksik; yeniden deneyin.").arg(reason));
}

} // namespace

void writeOutput(std::string_view bytes)
{
    if (bytes.empty())
        return;
    // Each piece is whole lines (or a whole text), so no letter is cut between two.
    if (toConsole(1)) {
        if (const int error = platform::writeConsole(1, QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))))
            outputFailed(error);
        return;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::ferror(stdout))
        outputFailed(errno);
}

void writeOutput(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    writeOutput(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void finishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        outputFailed(errno);
}

void writeError(const QString &text)
{
    if (toConsole(2)) {
        platform::writeConsole(2, text);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
    std::fflush(stderr);
}

bool errorsOnTerminal()
{
#ifdef Q_OS_WIN
    // Windows' _isatty also takes NUL for a terminal. Velmor.com shows the errors it reads from
    // a pipe in its console, and says so.
    return toConsole(2) || qEnvironmentVariableIsSet("VELMOR_ERRORS_SHOWN_IN_CONSOLE");
#else
    return isatty(STDERR_FILENO);
#endif
}

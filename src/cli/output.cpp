#include "cli/output.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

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
    case 0:
        reason = QCoreApplication::translate("Cli", "bilinmeyen bir hata oldu");
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error));
        break;
    }
    throw OutputError(QCoreApplication::translate("Cli", "Çıktı yazılamadı: %1. Yazılanlar eksik; yeniden deneyin.").arg(reason));
}

} // namespace

void writeOutput(std::string_view bytes)
{
    if (bytes.empty())
        return;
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

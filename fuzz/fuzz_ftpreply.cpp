// Bytes of an FTP control connection, arriving in pieces of any size: the reply reader never
// crashes or grows without bound, and the announced size is read safely from any reply.
#include "ftpreply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FtpReplyReader reader;
    size_t pos = 0;
    while (pos < size) {
        // The first byte of each piece says how long the piece is.
        const size_t len = std::min<size_t>(size - pos - 1, data[pos] % 64 + 1);
        reader.feed(QByteArray(reinterpret_cast<const char *>(data + pos + 1), qsizetype(len)));
        pos += len + 1;
        try {
            while (const std::optional<FtpReply> reply = reader.take())
                (void)sizeFromReply(*reply);
        } catch (const UpdateError &) {
            reader.clear();
        }
    }
    return 0;
}

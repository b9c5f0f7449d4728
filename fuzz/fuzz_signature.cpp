// Detached minisign signature files as the update server sends them, and publisher key lines:
// checking never crashes and accepts nothing but the one release signed with the test key.
#include "signature.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

// A throw-away key pair made for these fuzzers; the corpus holds its signature of the payload.
const QString publicKey = QStringLiteral("RWT1eGJA2KYfRB9nRms2Vnv3SZFpJxv9NZHUYMqT13aQRD6s8Njv1PHH");
const QByteArray payload("Velmor release payload\n");

QString payloadPath()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = QDir(dir.path()).filePath(QStringLiteral("Velmor"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(payload) != payload.size())
            std::abort();
    }
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)PublisherKey::parse(QString::fromUtf8(bytes.left(bytes.indexOf('\n'))));
    } catch (const UpdateError &) {
    }
    static const PublisherKey key = PublisherKey::parse(publicKey);
    try {
        const ReleaseInfo info = verifyRelease(payloadPath(), bytes, key, QStringLiteral("Velmor"), QStringLiteral("Velmor"),
                                               QVersionNumber({1, 0, 0, 8}));
        // Only the signed release can pass.
        if (info.version != QVersionNumber({1, 0, 0, 9}) || info.size != payload.size())
            std::abort();
    } catch (const UpdateError &) {
    }
    (void)parseVersion(QString::fromUtf8(bytes));
    return 0;
}

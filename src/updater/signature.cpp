/*
 * Checks a release against a detached minisign signature in two stages that share a SignedRelease.
 * checkReleaseSignature parses the four-line signature file and requires the prehashed "ED"
 * algorithm and the publisher's key id. It then verifies the global signature over the file
 * signature plus trusted comment, and only after that reads program, file, version and size from
 * the comment. checkReleaseFile later opens the downloaded file, demands exactly the signed size
 * and verifies the stored file signature against the BLAKE2b-512 hash of its contents.
 * verifyRelease runs both in that order, and every refusal is a SignatureError carrying its
 * reason.
 */
#include "signature.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

#include <cstring>
#include <optional>

namespace {

// A decoded signature line is 2 algorithm bytes, an 8-byte key id and the 64-byte Ed25519
// signature, 74 bytes in all; the key blob has the same layout with the 32-byte key, 42 bytes.
constexpr qsizetype SignatureBlobSize = 2 + 8 + crypto_sign_BYTES;
constexpr qsizetype KeyBlobSize = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
// The file is hashed in reads of at most 65536 bytes, so memory use does not grow with the file.
constexpr qint64 HashChunk = 1 << 16;

void initSodium()
{
    // sodium_init returns 0 on its first call and 1 when already initialised, so only a negative
    // value is a failure, and each check can call this every time.
    if (sodium_init() < 0)
        throw UpdateError(QCoreApplication::translate("Signature", "Şifreleme kitaplığı başlatılamadı."));
}

std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    // Any character outside the base64 alphabet makes decoding fail and gives nullopt, instead of
    // skipping the character and returning a shorter result.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

SignatureError refused(const QString &reason)
{
    // Builds the error without throwing it, so callers write throw refused(...), and a prepared
    // error can be thrown later, as the parsers below do.
    return SignatureError(reason);
}

QString bytesToHex(const unsigned char *data, int size)
{
    // Upper-case hex, two digits per byte: an 8-byte key id becomes 16 characters in the mismatch
    // message.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data), size).toHex().toUpper());
}

// A minisign signature file: four lines, the last line end optional.
struct SignatureFile
{
    QByteArray signatureBlob; // "ED", key id, signature of the file's hash
    QByteArray trustedComment;
    QByteArray globalSignature;
};

SignatureFile parseSignatureFile(const QByteArray &bytes)
{
    const SignatureError malformed = refused(QCoreApplication::translate("Signature", "imza dosyası bozuk."));
    // Carriage returns are chopped so CRLF files parse; trailing empty lines are dropped, so
    // "a\nb\nc\nd\n" splits into five pieces and ends as four lines, and any other count is
    // malformed.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 4)
        throw malformed;
    static const QByteArray untrustedPrefix("untrusted comment: ");
    static const QByteArray trustedPrefix("trusted comment: ");
    // The first and third lines must carry the comment prefixes; the untrusted comment's text is
    // not used at all.
    if (!lines[0].startsWith(untrustedPrefix) || !lines[2].startsWith(trustedPrefix))
        throw malformed;
    const auto blob = strictBase64(lines[1]);
    const auto global = strictBase64(lines[3]);
    // Sizes are checked here, before any pointer arithmetic: checkReleaseSignature reads 74 bytes
    // of the blob, and verification reads 64 of the global signature.
    if (!blob || !global || blob->size() != SignatureBlobSize || global->size() != crypto_sign_BYTES)
        throw malformed;
    // The trusted comment is kept without its prefix, as the exact bytes the global signature
    // covers.
    return {*blob, lines[2].mid(trustedPrefix.size()), *global};
}

ReleaseInfo parseTrustedComment(const QByteArray &comment)
{
    ReleaseInfo info;
    bool haveProgram = false, haveFile = false, haveVersion = false, haveSize = false;
    // Fields are split on runs of blanks and tabs; a field without a colon, or starting with one,
    // is skipped, so "timestamp:1 program:X file:Y version:1.2 size:10" sets four fields and
    // ignores the timestamp.
    const QStringList fields = QString::fromUtf8(comment).split(QRegularExpression(QStringLiteral("[ \\t]+")),
                                                               Qt::SkipEmptyParts);
    const SignatureError malformed =
        refused(QCoreApplication::translate("Signature", "imzanın güvenilir açıklaması program, dosya, sürüm ve boyut bilgisini doğru taşımıyor."));
    // Each of the four names may appear only once: a second occurrence throws even if its value is
    // the same.
    auto once = [&](bool &seen) {
        if (seen)
            throw malformed;
        seen = true;
    };
    for (const QString &field : fields) {
        const qsizetype colon = field.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = field.left(colon);
        const QString value = field.mid(colon + 1);
        if (name == QLatin1String("program")) {
            once(haveProgram);
            info.program = value;
        } else if (name == QLatin1String("file")) {
            once(haveFile);
            info.file = value;
        } else if (name == QLatin1String("version")) {
            once(haveVersion);
            info.version = parseVersion(value);
            // The version must have parseVersion's plain-number form, so "1.2-beta" gives a null
            // version and is refused.
            if (info.version.isNull())
                throw malformed;
        } else if (name == QLatin1String("size")) {
            once(haveSize);
            bool ok = false;
            info.size = value.toLongLong(&ok);
            // The first-character test refuses a value that parses but starts with a sign, such as
            // "+10"; negative or non-numeric sizes are refused as well.
            if (!ok || info.size < 0 || !value.front().isDigit())
                throw malformed;
        }
    }
    if (!haveProgram || !haveFile || !haveVersion || !haveSize)
        throw malformed;
    return info;
}

} // namespace

QVersionNumber parseVersion(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    if (!plain.match(text).hasMatch())
        return {};
    return QVersionNumber::fromString(text);
}

PublisherKey PublisherKey::parse(const QString &text)
{
    const auto blob = strictBase64(text.trimmed().toLatin1());
    // The decoded key must be exactly 42 bytes and start with the "Ed" algorithm bytes; the id
    // then sits at offset 2 and the key at offset 10.
    if (!blob || blob->size() != KeyBlobSize || !blob->startsWith("Ed"))
        throw UpdateError(QCoreApplication::translate("Signature", "Yayıncı anahtarı geçersiz: minisign açık anahtarının \"RW\" ile başlayan satırı olmalı."));
    PublisherKey key;
    std::memcpy(key.keyId.data(), blob->constData() + 2, key.keyId.size());
    std::memcpy(key.key.data(), blob->constData() + 10, key.key.size());
    return key;
}

SignedRelease checkReleaseSignature(const QByteArray &signatureFile, const PublisherKey &publisher,
                                    const QString &expectedProgram, const QString &expectedFile,
                                    const QVersionNumber &installedVersion)
{
    initSodium();
    const SignatureFile signature = parseSignatureFile(signatureFile);
    const auto *blob = reinterpret_cast<const unsigned char *>(signature.signatureBlob.constData());

    // "ED" marks minisign's prehashed signature over the file's BLAKE2b-512 hash. The legacy "Ed"
    // form gets its own refusal, and anything else is an unknown algorithm.
    if (std::memcmp(blob, "ED", 2) != 0) {
        if (std::memcmp(blob, "Ed", 2) == 0)
            throw refused(QCoreApplication::translate("Signature", "imza eski (özetsiz) minisign biçiminde; yalnız özetli imza kabul edilir."));
        throw refused(QCoreApplication::translate("Signature", "imza bilinmeyen bir algoritmayla atılmış."));
    }
    // The key id is compared before any cryptography, so a file signed with another key gets a
    // message naming both ids.
    if (std::memcmp(blob + 2, publisher.keyId.data(), publisher.keyId.size()) != 0) {
        throw refused(QCoreApplication::translate("Signature", "dosya başka bir anahtarla imzalanmış (anahtar %1, beklenen %2).")
                          .arg(bytesToHex(blob + 2, 8), bytesToHex(publisher.keyId.data(), 8)));
    }
    const unsigned char *fileSignature = blob + 10;

    // The global signature binds the trusted comment to this very file signature.
    QByteArray signedComment(reinterpret_cast<const char *>(fileSignature), crypto_sign_BYTES);
    signedComment.append(signature.trustedComment);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.globalSignature.constData()),
                                    reinterpret_cast<const unsigned char *>(signedComment.constData()),
                                    static_cast<unsigned long long>(signedComment.size()), publisher.key.data())
        != 0) {
        throw refused(QCoreApplication::translate("Signature", "imzanın güvenilir açıklaması doğrulanamadı."));
    }

    // Fields are read only from a comment whose global signature has verified, and each is then
    // compared with what the caller expects.
    const ReleaseInfo info = parseTrustedComment(signature.trustedComment);
    if (info.program != expectedProgram)
        throw refused(QCoreApplication::translate("Signature", "imza başka bir program için (%1).").arg(info.program));
    if (info.file != expectedFile)
        throw refused(QCoreApplication::translate("Signature", "imza başka bir dosya için (%1).").arg(info.file));
    if (QVersionNumber::compare(info.version, installedVersion) <= 0) {
        throw refused(QCoreApplication::translate("Signature", "sürüm %1, kurulu sürüm %2'den yeni değil.")
                          .arg(info.version.toString(), installedVersion.toString()));
    }
    // The file signature is copied out, so the file can be checked after its download without
    // parsing the signature file again.
    return {info, QByteArray(reinterpret_cast<const char *>(fileSignature), crypto_sign_BYTES)};
}

void checkReleaseFile(const QString &path, const SignedRelease &release, const PublisherKey &publisher)
{
    initSodium();
    const ReleaseInfo &info = release.info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refused(QCoreApplication::translate("Signature", "indirilen dosya okunamadı: %1").arg(file.errorString()));
    // The size is compared before hashing: a shorter file is reported as incomplete and a longer
    // one as over the signed size, and neither is hashed.
    const qint64 actualSize = file.size();
    if (actualSize < info.size)
        throw refused(QCoreApplication::translate("Signature", "dosya eksik indirilmiş (%1 / %2 bayt).").arg(actualSize).arg(info.size));
    if (actualSize > info.size)
        throw refused(QCoreApplication::translate("Signature", "dosya imzalanan boyuttan uzun (%1 / %2 bayt).").arg(actualSize).arg(info.size));

    crypto_generichash_state state;
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash_init(&state, nullptr, 0, sizeof hash);
    QByteArray chunk;
    // Exactly info.size bytes are hashed into a 64-byte digest; 150000 bytes, for example, are
    // read as 65536, 65536 and 18928. A read that returns nothing before then is a refusal.
    for (qint64 left = info.size; left > 0;) {
        chunk.resize(qMin(left, HashChunk));
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got <= 0)
            throw refused(QCoreApplication::translate("Signature", "indirilen dosya okunamadı: %1").arg(file.errorString()));
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()),
                                  static_cast<unsigned long long>(got));
        left -= got;
    }
    crypto_generichash_final(&state, hash, sizeof hash);
    // A stored signature of the wrong length is refused before it reaches the verifier, which
    // reads 64 bytes from it.
    if (release.fileSignature.size() != crypto_sign_BYTES
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(release.fileSignature.constData()), hash,
                                       sizeof hash, publisher.key.data())
            != 0)
        throw refused(QCoreApplication::translate("Signature", "dosyanın imzası tutmuyor; dosya değiştirilmiş."));
}

ReleaseInfo verifyRelease(const QString &path, const QByteArray &signatureFile, const PublisherKey &publisher,
                          const QString &expectedProgram, const QString &expectedFile,
                          const QVersionNumber &installedVersion)
{
    // The signature is checked first, so a refused signature leaves the file unread.
    const SignedRelease release =
        checkReleaseSignature(signatureFile, publisher, expectedProgram, expectedFile, installedVersion);
    checkReleaseFile(path, release, publisher);
    return release.info;
}

#pragma once

#include "updateerror.h"

#include <QByteArray>
#include <QString>
#include <QVersionNumber>
#include <array>

// A publisher's Ed25519 public key in minisign's form: the base64 line of a minisign.pub
// file ("RW..."), which holds the algorithm "Ed", an 8-byte key id and the 32-byte key.
struct PublisherKey
{
    std::array<unsigned char, 8> keyId{};
    std::array<unsigned char, 32> key{};

    // Throws UpdateError when the text is not such a key.
    static PublisherKey parse(const QString &text);
};

// What the trusted comment of a release's signature says about it. The publisher writes it
// with minisign's -t option as blank-separated "name:value" fields:
//   program:Velmor file:<file name on the server> version:<a.b.c.d> size:<bytes>
// Other fields (minisign's own "timestamp:", say) are allowed and ignored.
struct ReleaseInfo
{
    QString program;
    QString file;
    QVersionNumber version;
    qint64 size = -1;
};

// The largest signature file the updater downloads.
constexpr qint64 MaxSignatureFileSize = 8192;

// A signature file whose trusted comment has been checked: the release it describes, and the
// signature of the file itself, which is checked once the file is there.
struct SignedRelease
{
    ReleaseInfo info;
    QByteArray fileSignature;
};

// The checks that need only the signature file, made before the program file is fetched so
// that no more than the signed size need be downloaded: the signature is prehashed Ed25519 by
// the publisher's key, the global signature over the trusted comment verifies, and the comment
// names the program and the expected file and a version newer than the installed one.
// Throws SignatureError with the reason for the refusal.
SignedRelease checkReleaseSignature(const QByteArray &signatureFile, const PublisherKey &publisher,
                                    const QString &expectedProgram, const QString &expectedFile,
                                    const QVersionNumber &installedVersion);

// Checks that the file at path is the signed release: exactly the signed size, and its
// BLAKE2b-512 hash signed with the publisher's key. Throws SignatureError.
void checkReleaseFile(const QString &path, const SignedRelease &release, const PublisherKey &publisher);

// Both checks in one: the file at path is the release the detached minisign signature describes:
// the prehashed Ed25519 signature (over the BLAKE2b-512 hash of the file) and the global
// signature over the trusted comment both verify with the publisher's key, the comment
// names the program and the expected file, its version is newer than the installed one,
// and the file has exactly the signed size. At most the signed size is read from the file.
// Throws SignatureError with the reason for the refusal.
ReleaseInfo verifyRelease(const QString &path, const QByteArray &signatureFile, const PublisherKey &publisher,
                          const QString &expectedProgram, const QString &expectedFile,
                          const QVersionNumber &installedVersion);

// A version of plain dot-separated numbers ("1.0.0.9"); a null version for anything else.
QVersionNumber parseVersion(const QString &text);

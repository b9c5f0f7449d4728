#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

class SafeFile;

// A piece of an entry's data, deflated on its own (any thread may make it): pieces deflated
// one after another and appended in order make one deflate stream, the way parallel gzip
// programs do it. Each but the last ends on a byte boundary without closing the stream.
struct DeflatedPiece
{
    QByteArray data;
    quint32 crc = 0; // CRC-32 of the uncompressed bytes
    qint64 size = 0; // uncompressed bytes
};
DeflatedPiece deflatePiece(QByteArrayView input, int level, bool last);

// A ZIP archive (as a workbook is one) written front to back through a safe file: the entries'
// sizes and checksums follow their data in data descriptors and again in the central directory,
// so nothing is written twice and no entry is held whole in memory. Entries are dated
// 1980-01-01 00:00, ZIP's earliest day, so that the same content gives the same archive. An
// archive past ZIP's 4 GiB limits throws VelmorError (a workbook that large is refused earlier
// by its row and text limits).
class ZipWriter final
{
public:
    ZipWriter(SafeFile &file, QString path);
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // A whole entry, deflated at level.
    void add(const QByteArray &name, QByteArrayView data, int level);

    // An entry given in deflated pieces; the last piece appended must be made with last = true.
    void begin(const QByteArray &name);
    void append(const DeflatedPiece &piece);
    void end();

    // The central directory; the archive is complete afterwards.
    void finish();

private:
    struct Entry
    {
        QByteArray name;
        qint64 offset = 0; // of the local header
        quint32 crc = 0;
        qint64 compressed = 0;
        qint64 size = 0;
    };
    void write(const QByteArray &bytes);
    [[noreturn]] void throwTooLarge() const;

    SafeFile &m_file;
    QString m_path;
    qint64 m_offset = 0;
    std::vector<Entry> m_entries;
};

/*
 * Writes a ZIP archive of deflated entries to a SafeFile in one pass, without seeking back. An
 * entry is written as begin, then one or more append calls with pieces from deflatePiece, then
 * end; add does all three for data held in memory. Each local header leaves the CRC and sizes at
 * zero, and a data descriptor after the data carries them, so pieces can be compressed and written
 * as they come. finish is called once after the last entry and writes the central directory from
 * m_entries. Any offset, size or count beyond the format's 32-bit or 16-bit fields throws an error
 * instead.
 */
#include "report/zipwriter.h"

#include "base/safefile.h"
#include "base/error.h"

#include <QCoreApplication>
#include <QDir>
#include <new>
#include <zlib.h>

namespace {

// The largest value a 32-bit field here can hold; offsets, entry sizes and the directory's end
// must stay at or below it.
constexpr qint64 ZipLimit = 0xFFFFFFFFLL;
constexpr quint16 Version = 20;   // 2.0: deflate
constexpr quint16 Descriptor = 8; // sizes and CRC in a data descriptor after the data
constexpr quint16 Deflated = 8;
constexpr quint16 DosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01

// Little-endian, as every ZIP field is written.
void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

// Compresses one piece on its own stream and returns the raw deflate bytes, the CRC-32 and the
// uncompressed size. A piece that is not the last ends with a sync flush and no final block, so
// the pieces of one entry laid end to end form one deflate stream. Only the piece with last set
// closes that stream.
DeflatedPiece deflatePiece(QByteArrayView input, int level, bool last)
{
    DeflatedPiece piece;
    piece.size = input.size();
    piece.crc = quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef *>(input.data()), size_t(input.size())));
    z_stream stream{};
    // Raw deflate (no zlib header), as ZIP stores it.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    struct Ender
    {
        z_stream &stream;
        ~Ender() { deflateEnd(&stream); }
    } ender{stream};
    // deflateBound plus room for the flush marker lets a single deflate call take the whole input.
    // Input left over, or any other result, throws.
    piece.data.resize(qsizetype(deflateBound(&stream, uLong(input.size()))) + 16);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(piece.data.data());
    stream.avail_out = uInt(piece.data.size());
    // A sync flush ends the piece on a byte boundary with the stream left open for the next.
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    if (result != (last ? Z_STREAM_END : Z_OK) || stream.avail_in != 0)
        throw std::bad_alloc();
    // total_out is what the one call produced, so the buffer is trimmed to exactly the compressed
    // bytes.
    piece.data.resize(qsizetype(stream.total_out));
    return piece;
}

ZipWriter::ZipWriter(SafeFile &file, QString path)
    : m_file(file), m_path(std::move(path))
{
}

void ZipWriter::write(const QByteArray &bytes)
{
    m_file.write(bytes);
    // m_offset counts every byte written; it gives each entry's header offset and the directory's
    // start.
    m_offset += bytes.size();
}

void ZipWriter::throwTooLarge() const
{
    throw VelmorError(QCoreApplication::translate("ReportExport",
                                                  "\"%1\" dosyası yazılamadı: çalışma kitabı bu raporu alamıyor (%2). "
                                                  "Hedef dosya değiştirilmedi. Raporu CSV olarak dışa aktarmayı deneyin.")
                          .arg(QDir::toNativeSeparators(m_path),
                               QCoreApplication::translate("ReportExport", "dosya 4 GB'tan büyük olurdu")));
}

void ZipWriter::add(const QByteArray &name, QByteArrayView data, int level)
{
    begin(name);
    append(deflatePiece(data, level, true));
    end();
}

void ZipWriter::begin(const QByteArray &name)
{
    // Checked before the header is written, since the entry's offset must fit the 32-bit offset
    // field.
    if (m_offset > ZipLimit)
        throwTooLarge();
    Entry e;
    e.name = name;
    e.offset = m_offset;
    // The CRC of no data, which append combines each piece's CRC into.
    e.crc = quint32(crc32_z(0, nullptr, 0));
    m_entries.push_back(e);

    QByteArray header;
    put32(header, 0x04034b50);
    put16(header, Version);
    put16(header, Descriptor);
    put16(header, Deflated);
    put16(header, 0); // time
    put16(header, DosDate);
    put32(header, 0); // CRC, sizes: in the descriptor
    put32(header, 0);
    put32(header, 0);
    put16(header, quint32(name.size()));
    put16(header, 0); // extra field
    header += name;
    write(header);
}

void ZipWriter::append(const DeflatedPiece &piece)
{
    Entry &e = m_entries.back();
    // crc32_combine joins the entry's CRC with the piece's using the piece's length, giving the
    // whole entry's CRC without rereading earlier pieces.
    e.crc = quint32(crc32_combine(e.crc, piece.crc, z_off_t(piece.size)));
    e.size += piece.size;
    e.compressed += piece.data.size();
    // The running totals are checked before the piece is written, so no byte of a piece that would
    // overflow reaches the file.
    if (e.size > ZipLimit || e.compressed > ZipLimit)
        throwTooLarge();
    write(piece.data);
}

void ZipWriter::end()
{
    // end must follow the entry's last append; the descriptor carries the totals that the local
    // header left at zero.
    const Entry &e = m_entries.back();
    QByteArray descriptor;
    put32(descriptor, 0x08074b50);
    put32(descriptor, e.crc);
    put32(descriptor, quint32(e.compressed));
    put32(descriptor, quint32(e.size));
    write(descriptor);
}

void ZipWriter::finish()
{
    const qint64 start = m_offset;
    QByteArray directory;
    for (const Entry &e : m_entries) {
        put32(directory, 0x02014b50);
        put16(directory, Version);
        put16(directory, Version);
        put16(directory, Descriptor);
        put16(directory, Deflated);
        put16(directory, 0);
        put16(directory, DosDate);
        put32(directory, e.crc);
        put32(directory, quint32(e.compressed));
        put32(directory, quint32(e.size));
        put16(directory, quint32(e.name.size()));
        put16(directory, 0); // extra field
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, quint32(e.offset));
        directory += e.name;
    }
    const qint64 size = directory.size();
    // Checked before the end record is written: the directory must end within 32-bit range and the
    // entry count must fit 16 bits.
    if (start + size > ZipLimit || m_entries.size() > 0xFFFF)
        throwTooLarge();
    put32(directory, 0x06054b50);
    // A single-disk archive, so both disk numbers are 0 and the entry count is given twice, for
    // this disk and in total.
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, quint32(m_entries.size()));
    put16(directory, quint32(m_entries.size()));
    put32(directory, quint32(size));
    put32(directory, quint32(start));
    put16(directory, 0); // comment
    write(directory);
}

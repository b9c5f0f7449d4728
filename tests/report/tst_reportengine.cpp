// The report core: layout files, pagination and every export, each export read back and
// checked by its content.
#include "report/analysisreport.h"
#include "report/engine.h"
#include "base/safefile.h"
#include "report/exports.h"
#include "report/orderedwork.h"
#include "report/preparedreport.h"
#include "report/textruns.h"
#include "reporttestkit.h"
#include "store/columns.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPdfWriter>
#include <QTextLayout>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cerrno>
#include <zlib.h>
#include <cstring>
#include <cstdio>

#include <unistd.h> // dup2 and the standard descriptors, MinGW's too
#if defined(__linux__)
#include <sys/mount.h>
#endif

namespace {

// A folder on a file system of a few kilobytes, for writes that run out of room: a tmpfs mounted
// for the test, which needs the right to mount (root in CI); without it the test is skipped.
class SmallDisk final
{
public:
    // Only on Linux: makes a "disk" subfolder in the temporary folder and mounts a tmpfs of the
    // given size on it. m_mounted records whether mount() returned 0, and on other systems it
    // stays false, so the test that uses it skips. mode=0777 lets the user running the test write
    // into the mount.
    explicit SmallDisk(int kilobytes)
    {
#if defined(__linux__)
        m_path = m_dir.filePath(QStringLiteral("disk"));
        QDir().mkpath(m_path);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        // The size option caps the file system at the given kilobytes, so an export that writes
        // more than that fails for lack of space. The first argument is only the source label that
        // tmpfs shows.
        m_mounted = ::mount("velmor-test", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
#else
        Q_UNUSED(kilobytes);
#endif
    }
    // Unmounts before the members are destroyed, so QTemporaryDir then removes the plain, empty
    // mount point. MNT_DETACH unmounts lazily and also succeeds while files on the tmpfs are still
    // open.
    ~SmallDisk()
    {
#if defined(__linux__)
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
#endif
    }
    bool mounted() const { return m_mounted; }
    // Joins with '/' straight onto the mount point; the paths that exports get are always inside
    // the small file system.
    QString filePath(const QString &name) const { return m_path + u'/' + name; }
    QString path() const { return m_path; }

private:
    // Owns the mount point; it is removed with the folder only after the destructor has unmounted
    // the tmpfs.
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};

// Builds the smallest item that text fitting needs: a width in millimetres and a font size in
// points. Text values become Text items carrying their text. Numbers and dates become Field items
// with no text, because the drawn text comes from the ItemOutput.
ReportItem amountItem(double width, double points, const QString &text, ItemOutput::Value type)
{
    ReportItem item;
    item.kind = type == ItemOutput::Value::Text ? ItemKind::Text : ItemKind::Field;
    item.width = width;
    item.fontSize = points;
    item.text = type == ItemOutput::Value::Text ? text : QString();
    return item;
}

// Turkish separators, so that grouping and decimals are seen to follow the user's settings.
CellFormat turkish()
{
    // Used for every engine in these tests, so amounts come out as "1.234,56" and totals with the
    // currency text taken from the Turkish locale.
    const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return {locale, NumberSeparators::turkish(), CurrencyFormat::fromLocale(locale)};
}

// A fixed preparation time, so the date printed in titles and exports is the same on every run.
const QDateTime preparedAt(QDate(2025, 3, 14), QTime(9, 30));

// Returns an empty array when the file cannot be opened. A missing file therefore compares unequal
// to any non-empty expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// On failure QVERIFY records the failure and returns from this helper only; the calling test goes
// on with its next line.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The texts of a page's bands, one string per band, items joined by '|'.
QStringList bandTexts(const std::vector<BandOutput> &bands)
{
    // One string per band, for example a summary band with a label and a total gives
    // "TOPLAM|2.116,80". Bands with no items give an empty string, so band positions in the list
    // stay as on the page.
    QStringList out;
    for (const BandOutput &b : bands) {
        QStringList items;
        for (const ItemOutput &i : b.items)
            items << i.text;
        out << items.join(u'|');
    }
    return out;
}

// A ZIP archive (a workbook) read the way an unzip program reads it, on every system: from its
// central directory, each entry's data inflated by zlib and checked against the CRC-32 and the
// sizes recorded for it there, in its local header and in its data descriptor.
struct ZipContents
{
    // Set only after every entry listed in the central directory has passed all checks; on the
    // first failure readZip returns with this still false.
    bool intact = false;
    // Keyed by the entry name decoded as UTF-8. An entry whose name appears twice keeps the later
    // data, because QHash::insert replaces.
    QHash<QString, QByteArray> entries;
};

// Inflates one entry's raw deflate data into a buffer sized in advance to the recorded
// uncompressed size. The result is returned only when the stream ended, all input was used and
// exactly size bytes came out; otherwise it is empty, and readZip then rejects the entry through
// its size check.
QByteArray inflateRaw(const QByteArray &deflated, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream zs{};
    // Negative window bits make zlib read raw deflate with no zlib header or trailer, which is how
    // ZIP entries store their data.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return {};
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.constData()));
    zs.avail_in = uInt(deflated.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    // One call with Z_FINISH is enough because the whole input and an output buffer of the full
    // recorded size are both given at once.
    const int rc = inflate(&zs, Z_FINISH);
    // Data that would inflate to more than size bytes runs out of output room and does not reach
    // Z_STREAM_END. Data followed by extra bytes leaves avail_in above zero. Both cases fail.
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0 && zs.total_out == uLong(size);
    // Releases zlib's state on the success and the failure path alike.
    inflateEnd(&zs);
    return whole ? out : QByteArray();
}

// Reads the whole archive into memory. It locates the end-of-central-directory record, walks each
// central header and cross-checks it with its local header. It then compares the CRC and sizes
// against the local header or the data descriptor, extracts the data and recomputes its CRC. Any
// mismatch returns at once with intact false and only the entries read so far.
ZipContents readZip(const QString &archive)
{
    ZipContents out;
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QByteArray zip = file.readAll();
    // Little-endian 16-bit read that yields 0 for any offset outside the buffer. A truncated or
    // damaged archive then gives zero fields instead of reads past the end, and the signature
    // checks below fail.
    const auto u16 = [&](qsizetype at) -> quint32 {
        return at >= 0 && at + 2 <= zip.size() ? quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8 : 0;
    };
    // Two 16-bit reads joined: the bytes 50 4b 03 04 at an offset give 0x04034b50.
    const auto u32 = [&](qsizetype at) -> quint32 { return u16(at) | u16(at + 2) << 16; };
    // Searched from the back because the end record sits last, followed only by an optional
    // comment; 22 bytes is the record's fixed size.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return out;
    // The end record holds the central directory's offset at +16 and the total number of entries
    // at +10.
    qsizetype at = u32(end + 16);
    for (quint32 i = 0, count = u16(end + 10); i < count; ++i) {
        // Each central file header must start with its ZIP signature; anything else means the
        // offset or the count is wrong.
        if (u32(at) != 0x02014b50)
            return out;
        // Central header fields: method at +10, CRC-32 at +16, compressed size at +20,
        // uncompressed size at +24, name length at +28, local header offset at +42, name from +46.
        const quint32 method = u16(at + 10), crc = u32(at + 16), compressed = u32(at + 20), size = u32(at + 24);
        const quint32 nameSize = u16(at + 28), local = u32(at + 42);
        const QByteArray name = zip.mid(at + 46, nameSize);
        // The next central header follows the 46 fixed bytes, the name, the extra field (length at
        // +30) and the comment (length at +32).
        at += 46 + nameSize + u16(at + 30) + u16(at + 32);
        // The local header must carry its own signature and repeat the same name (length at +26,
        // name from +30). A directory entry that points at the wrong local header fails here.
        if (u32(local) != 0x04034b50 || zip.mid(local + 30, u16(local + 26)) != name)
            return out;
        // Data starts after the 30 fixed bytes, the name and the local extra field (length at
        // +28), which need not be as long as the central one.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        // Makes sure the whole compressed data lies inside the file before it is cut out.
        if (data + qsizetype(compressed) > zip.size())
            return out;
        // Bit 3 of the local flags (+6) means the CRC and sizes follow the data in a descriptor.
        // Without it, the local header must repeat them at +14, +18 and +22, as the else branch
        // checks.
        if (u16(local + 6) & 8) {
            // The data descriptor after the data, its signature optional.
            qsizetype d = data + compressed;
            // A descriptor may start with its own signature; it is skipped when present, so CRC,
            // compressed size and size are read in that order after it.
            if (u32(d) == 0x08074b50)
                d += 4;
            if (u32(d) != crc || u32(d + 4) != compressed || u32(d + 8) != size)
                return out;
        } else if (u32(local + 14) != crc || u32(local + 18) != compressed || u32(local + 22) != size) {
            // A local header whose CRC or sizes differ from the central directory makes the whole
            // archive count as damaged.
            return out;
        }
        const QByteArray stored = zip.mid(data, compressed);
        // Method 0 is stored, 8 is deflate. Any other method yields empty bytes, which the size
        // check below rejects for every entry with a non-zero recorded size.
        const QByteArray bytes = method == 0 ? stored : method == 8 ? inflateRaw(stored, size) : QByteArray();
        // The CRC-32 is recomputed over the extracted bytes, so data that inflates to the right
        // length but with wrong content is also caught.
        if (bytes.size() != qsizetype(size)
            || ::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())) != crc)
            return out;
        // Only entries that passed every check are stored.
        out.entries.insert(QString::fromUtf8(name), bytes);
    }
    // Reached only after all listed entries passed; an archive that lists no entries counts as
    // intact with nothing in it.
    out.intact = true;
    return out;
}

// An entry of a zip archive (xlsx); empty when the archive or the entry is damaged or missing.
QByteArray unzipEntry(const QString &archive, const QString &entry)
{
    // Parses the whole archive on each call. An entry is returned only when the archive as a whole
    // is intact, even if that entry itself is whole.
    const ZipContents zip = readZip(archive);
    return zip.intact ? zip.entries.value(entry) : QByteArray();
}

// Whether every entry of the archive is whole (its CRC and sizes as recorded).
bool zipIntact(const QString &archive)
{
    // Checks every entry of the archive, not just the ones a test reads.
    return readZip(archive).intact;
}

// Returns the raw inner text of each <td> cell in order, entities left as written: "<td
// class=\"r\">5,00</td>" gives "5,00". Header cells written as <th> and cells spanning lines are
// not matched, since '.' stops at a newline here.
QStringList htmlRowCells(const QString &row)
{
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    QStringList out;
    for (auto it = cell.globalMatch(row); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

} // namespace

// Each private slot runs as one test. A slot ending in _data fills the rows for the slot of the
// same name, which then runs once per row.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void amountsMatchTheNumberPatterns_data();
    void amountsMatchTheNumberPatterns();
    void textRunsMatchTheTextLayout();
    void deliveredLayoutRoundTrips();
    void refusesInvalidLayouts_data();
    void refusesInvalidLayouts();
    void refusesFolderAsLayout();
    void paginationRepeatsHeadersAndEndsWithSummary_data();
    void paginationRepeatsHeadersAndEndsWithSummary();
    void groupsCarryTheirOwnTotals();
    void chartItemShowsNetPerStock();
    void emptyReports();
    void csvExport();
    void htmlExport();
    void xlsxExportHoldsRealNumbers();
    void xlsxExportKeepsRowsInOrder();
    void xlsxExportRefusesTooLongTexts();
    void jpegExportWritesOnePicturePerPage();
    void workersOutliveTheirExports();
    void pdfExportHasEveryPage();
    void pdfExportKeepsPagesInOrder();
    void failedExportLeavesTargetUntouched();
    void preparedReportReopensIdentically();
    void fittedTextsKeepEveryDigit_data();
    void fittedTextsKeepEveryDigit();
    void deliveredLayoutHasRoomForLargestAmounts();
    void csvExportKeepsFormulasAsText();
    void jpegExportReplacesTheWholeSet();
    void failedJpegExportLeavesTheEarlierSet();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void writeFailuresAreExplained_data();
    void writeFailuresAreExplained();
};

// Each value is added with both signs and named by it, so "-0" is a row too and repeats zero. The
// values run from zero through small amounts to very large magnitudes.
void TestReportEngine::amountsMatchTheNumberPatterns_data()
{
    QTest::addColumn<qint64>("count");
    const qint64 counts[] = {0, 1, 49, 50, 99, 150, 1250, 12345, 12350, 9999950, 12345678, 1000000000,
                             99999999999999999LL, 100000000000000000LL, 922337203685477580LL};
    for (qint64 c : counts) {
        QTest::addRow("%lld", c) << c;
        QTest::addRow("-%lld", c) << -c;
    }
}

// The report's amounts, written from their digits, give exactly the pattern's text as the float
// path writes it.
void TestReportEngine::amountsMatchTheNumberPatterns()
{
    QFETCH(qint64, count);
    // Builds the Money straight from the fetched count, so the digit-based path and the long
    // double path start from the same amount.
    const Money m = Money::fromCount(count);
    // Every item pattern except the first, with both separator sets: the digit-based formatter
    // must give exactly the text that the floating-point formatter gives for the same value.
    for (const QString &pattern : itemPatterns().mid(1))
        for (const NumberSeparators &seps : {NumberSeparators::turkish(), NumberSeparators::english()})
            QCOMPARE(formatMoney(m, pattern, seps), formatFloat(m.toLongDouble(), pattern, seps));
}

// Texts put together from a font's learned characters get the glyphs, positions and width that
// the full text layout gives them, kerned pairs, ligatures and fallback fonts included.
void TestReportEngine::textRunsMatchTheTextLayout()
{
    // The image serves only as a paint device of known resolution for font metrics; its pixels are
    // never drawn.
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906); // 150 dpi, as JPEG pages
    image.setDotsPerMeterY(5906);
    QBuffer pdfBuffer;
    pdfBuffer.open(QIODevice::WriteOnly);
    // A PDF device at 600 dpi, so the runs are also checked at a resolution other than the image's
    // 150 dpi.
    QPdfWriter pdf(&pdfBuffer);
    pdf.setResolution(600);
    const QStringList texts = {
        QStringLiteral("1.234.567,89 TL"), QStringLiteral("-0,05"), QStringLiteral("AVATAR Tokyo WAVE"),
        QStringLiteral("Ayşe Yılmaz"), QStringLiteral("İĞÜŞÖÇ ığüşöç"), QStringLiteral("office fluff"),
        QStringLiteral("T.Y.L. \"Fy\" (%10)"), QStringLiteral("日本 HIS"), QStringLiteral("e\u0301 x"),
    };
    // Each device gets its own TextRuns via forDevice, since glyph positions and widths depend on
    // the device resolution.
    for (QPaintDevice *device : {static_cast<QPaintDevice *>(&image), static_cast<QPaintDevice *>(&pdf)}) {
        TextRuns &runs = TextRuns::forDevice(device);
        for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")}) {
            QFont font(family);
            font.setPointSizeF(8);
            TextRuns::Font *handle = runs.font(font);
            for (int i = 0; i < 100; ++i) // past the point where the font learns its characters
                runs.layout(handle, QString::number(i));
            const QFontMetricsF metrics(font, device);
            for (const QString &text : texts) {
                const TextRun run = runs.layout(handle, text);
                // Runs marked plain are not compared; only runs that carry their own glyphs are
                // checked against QTextLayout.
                if (run.plain)
                    continue;
                // One line with an effectively unlimited width, so the text never wraps and
                // QTextLayout lays it out as a single line.
                QTextLayout layout(text, font, device);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(1e9);
                layout.endLayout();
                const QList<QGlyphRun> expected = layout.glyphRuns();
                // The reference layout must give exactly one glyph run for the text, so the two
                // glyph lists can be compared directly.
                QCOMPARE(expected.size(), 1);
                QCOMPARE(run.glyphs.glyphIndexes(), expected.first().glyphIndexes());
                // QTextLayout gives positions from the top of the line; subtracting the ascent
                // puts them on the baseline, which is how the TextRun positions are compared.
                QList<QPointF> positions = expected.first().positions();
                for (QPointF &p : positions)
                    p.ry() -= line.ascent();
                QCOMPARE(run.glyphs.positions(), positions);
                // Compared exactly, with no tolerance, against the width QFontMetricsF reports for
                // the whole text on this device.
                QCOMPARE(run.width, metrics.horizontalAdvance(text));
            }
        }
    }
}

void TestReportEngine::deliveredLayoutRoundTrips()
{
    // The layout read from the source tree must have a detail and a summary band before anything
    // else is compared.
    const ReportLayout layout = deliveredLayout();
    QVERIFY(layout.band(BandType::Detail));
    QVERIFY(layout.band(BandType::Summary));
    QCOMPARE(defaultAnalysisLayout(), layout); // the built-in copy is the delivered file

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Analiz.frf"));
    // A saved layout read back through the analysis schema must equal the one saved, with no field
    // lost or changed.
    saveLayout(layout, path);
    QCOMPARE(loadLayout(path, schema::analiz()), layout);

    // Changes the title and the first detail item's pattern and alignment, then saves over the
    // same file, so the second round trip shows an existing file is replaced with the new content.
    ReportLayout changed = layout;
    changed.title = QStringLiteral("Değişti");
    changed.band(BandType::Detail)->items.front().pattern = Patterns::TotalTL.toString();
    changed.band(BandType::Detail)->items.front().alignment = Qt::AlignRight;
    saveLayout(changed, path);
    QCOMPARE(loadLayout(path, schema::analiz()), changed);
    // Only the layout file remains, hidden files included, so saving leaves no temporary or backup
    // file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Analiz.frf")});
}

void TestReportEngine::refusesInvalidLayouts_data()
{
    // Each row gives the file's bytes and a piece of text that the error message must contain.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");

    // A valid start of a layout object. Later rows append bands or page settings and close it; on
    // its own it is a document cut off mid-object.
    const QByteArray head = R"({"format": "velmor-report-layout", "version": 1, )";
    // The parser's own words ("illegal value", in Turkish "yasadışı değer") say nothing to a user.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("dosya boş");
    // Whitespace alone counts as an empty file, with the same message.
    QTest::newRow("blank") << QByteArray(" \n") << QStringLiteral("dosya boş");
    QTest::newRow("not json") << QByteArray("<frf>binary</frf>") << QStringLiteral("rapor düzeni değil, başka türden bir dosya");
    QTest::newRow("cut short") << head << QStringLiteral("dosya bozuk, 50. karakterden sonrası okunamıyor");
    // Only the key name "format" has to appear in the message for a file of another format.
    QTest::newRow("other format") << QByteArray(R"({"format": "fastreport", "version": 1})") << QStringLiteral("\"format\"");
    // A version above the supported one is refused, and the message names the version number.
    QTest::newRow("newer version") << QByteArray(R"({"format": "velmor-report-layout", "version": 7})")
                                   << QStringLiteral("sürüm 7");
    QTest::newRow("unknown band") << head + R"("bands": [{"type": "footnote"}]})" << QStringLiteral("bilinmeyen bant türü \"footnote\"");
    // A band type may appear at most once in a layout.
    QTest::newRow("band twice") << head + R"("bands": [{"type": "detail"}, {"type": "detail"}]})"
                                << QStringLiteral("birden fazla");
    QTest::newRow("unknown field")
        << head + R"("bands": [{"type": "detail", "items": [{"kind": "field", "field": "fiyat"}]}]})"
        << QStringLiteral("\"fiyat\" alanı \"analiz\" tablosunda yok");
    // row_key is refused as a field just like an unknown column name.
    QTest::newRow("hidden key is no field")
        << head + R"("bands": [{"type": "detail", "items": [{"kind": "field", "field": "row_key"}]}]})"
        << QStringLiteral("\"row_key\" alanı");
    // A total over the text column of stock names is refused.
    QTest::newRow("total of text")
        << head + R"("bands": [{"type": "summary", "items": [{"kind": "total", "field": "hisse_adi"}]}]})"
        << QStringLiteral("toplamı alınamaz");
    // A pattern outside the known number patterns is refused and quoted in the message.
    QTest::newRow("unknown pattern")
        << head + R"("bands": [{"type": "detail", "items": [{"kind": "field", "field": "net_tutar", "pattern": "0.000"}]}]})"
        << QStringLiteral("sayı biçimi \"0.000\"");
    // A negative width is refused and the message names the "width" key.
    QTest::newRow("negative width")
        << head + R"("bands": [{"type": "detail", "items": [{"kind": "text", "width": -3}]}]})" << QStringLiteral("\"width\"");
    // A group header and a group footer must name the same field.
    QTest::newRow("groups differ")
        << head + R"("bands": [{"type": "groupHeader", "groupField": "hisse_adi"}, {"type": "groupFooter", "groupField": "hisse_sahibi"}]})"
        << QStringLiteral("aynı alana");
    // An unknown paper size is refused and quoted.
    QTest::newRow("paper") << head + R"("page": {"size": "B7"}})" << QStringLiteral("kâğıt boyutu \"B7\"");
}

// A bad file is refused with its name and its fault, and the current layout stays as it was.
void TestReportEngine::refusesInvalidLayouts()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bozuk.frf"));
    writeFile(path, content);

    AnalysisReport report;
    // A valid layout is loaded first under a name, so the test can check that both survive the
    // failed load.
    report.setLayout(deliveredLayout(), QStringLiteral("Analiz.frf"));
    try {
        // Reaching the QFAIL below means loadFromFile accepted the file instead of throwing.
        report.loadFromFile(path);
        QFAIL("an invalid layout was accepted");
    } catch (const LayoutError &e) {
        // The message names the file by its quoted name and, checked next, the specific fault.
        QVERIFY2(e.message().contains(QStringLiteral("\"Bozuk.frf\"")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
    }
    // After the refusal the report still holds the earlier layout and file name, and the bad file
    // on disk is left as written.
    QCOMPARE(report.layout(), deliveredLayout());
    QCOMPARE(report.fileName(), QStringLiteral("Analiz.frf"));
    QCOMPARE(readAll(path), content);
    QVERIFY(!report.loadFromFile(dir.filePath(QStringLiteral("Yok.frf")))); // missing: no change, no error
}

// A folder chosen as a layout is called a folder, not "Is a directory".
void TestReportEngine::refusesFolderAsLayout()
{
    QTemporaryDir dir;
    // A folder carrying a layout file's name, so loading hits a directory instead of a file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Düzen.frf")));
    try {
        loadLayout(dir.filePath(QStringLiteral("Düzen.frf")), schema::analiz());
        QFAIL("a folder was read as a layout");
    } catch (const LayoutError &e) {
        // The whole message is compared, so the system's own text for a directory cannot appear in
        // it.
        QCOMPARE(e.message(), QStringLiteral("\"Düzen.frf\" bir klasör, rapor düzeni değil. Bir .frf dosyası seçin."));
    }
}

void TestReportEngine::paginationRepeatsHeadersAndEndsWithSummary_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // A5 portrait, 10 mm bands: 14 rows on the first page (title), 16 on the others.
    QTest::newRow("one row") << 1 << 1;
    // With 14 rows on the first page and 16 on the next, 29 rows put 15 on page two and leave one
    // band of room for the summary, giving 2 pages.
    QTest::newRow("summary fits under the last row") << 29 << 2;
    // 30 rows fill page two completely (14 + 16), so the summary alone goes onto a third page.
    QTest::newRow("full pages push the summary over") << 30 << 3;
    // 100 rows: 14 + 5 × 16 = 94 on six pages, the last 6 rows and the summary on page 7.
    QTest::newRow("several pages") << 100 << 7;
}

void TestReportEngine::paginationRepeatsHeadersAndEndsWithSummary()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    AnalysisFixture fx;
    fx.addRows(rows);
    // The report reads its rows straight from the fixture's analysis table.
    const CursorReportData data(fx.analiz());
    ReportEngine engine(bandLayout(false), data, turkish(), preparedAt);
    engine.prepare();
    QCOMPARE(engine.pageCount(), pages);

    // Counts detail rows across all pages, so each row is seen once and in order.
    int nextRow = 1;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = bandTexts(engine.page(p));
        // Only the first page starts with the title band, which puts the page header at index 1
        // there and at 0 on every other page.
        const int headerAt = p == 0 ? 1 : 0;
        if (p == 0)
            QCOMPARE(texts.first(), QStringLiteral("BAŞLIK"));
        QCOMPARE(texts.value(headerAt), QStringLiteral("SAYFA BAŞI"));
        QCOMPARE(texts.value(headerAt + 1), QStringLiteral("Hisse Adı|Net"));
        // The page footer is each page's last band and gives the page number and the page count.
        QCOMPARE(texts.last(), QStringLiteral("Sayfa %1|/ %2").arg(p + 1).arg(pages));
        // Every row made by addRows shows a net of 176,40 here, so only the stock name's number
        // varies from row to row.
        for (const QString &t : texts)
            if (t.startsWith(u"HIS"))
                QCOMPARE(t, QStringLiteral("HIS%1|176,40").arg(nextRow++));
        // The expected total is 176.4 times the row count in the Amount pattern: 29 rows give
        // 5115.6, written "5.115,60".
        const bool hasSummary = texts.contains(QStringLiteral("TOPLAM|%1").arg(formatMoney(Money::fromDecimalString(u"176.4") * Money::fromInt(rows), Patterns::Amount, NumberSeparators::turkish())));
        // The summary appears on the last page and on no other.
        QCOMPARE(hasSummary, p == pages - 1);
        if (hasSummary)
            QCOMPARE(texts.at(texts.size() - 2).left(6), QStringLiteral("TOPLAM")); // after the last row
    }
    QCOMPARE(nextRow, rows + 1); // every row once, in order
}

// A chart item in the summary: the sums per stock code, the file round trip (as version 2, while
// a layout without charts stays version 1), the bars in both colours on the page, and tables
// that leave the chart out.
void TestReportEngine::chartItemShowsNetPerStock()
{
    AnalysisFixture fx;
    // Five rows over three stock codes. THYAO and AKBNK each have two rows, and ASELS has a single
    // row whose net is zero.
    fx.addRow(1, QStringLiteral("Ayşe"), QStringLiteral("THYAO"), "-40.25");
    fx.addRow(2, QStringLiteral("Ayşe"), QStringLiteral("AKBNK"), "100.50");
    fx.addRow(3, QStringLiteral("Mehmet"), QStringLiteral("AKBNK"), "-20.5");
    fx.addRow(4, QStringLiteral("Mehmet"), QStringLiteral("ASELS"), "0");
    fx.addRow(5, QStringLiteral("Ayşe"), QStringLiteral("THYAO"), "10.0001");
    const CursorReportData data(fx.analiz());
    // Bars come sorted by stock code. AKBNK is 100.50 - 20.5 = 80, THYAO is -40.25 + 10.0001 =
    // -30.2499 at full precision, and ASELS stays at the default zero Money.
    const std::vector<ChartBar> expected = {
        {QStringLiteral("AKBNK"), Money::fromDecimalString(u"80")},
        {QStringLiteral("ASELS"), Money()},
        {QStringLiteral("THYAO"), Money::fromDecimalString(u"-30.2499")},
    };
    // Sums over every row, from index 0 up to rowCount.
    QCOMPARE(netPerStock(data, 0, data.rowCount()), expected);

    ReportLayout withoutChart = deliveredLayout();
    // Reads the "version" key as an integer; a missing key or unreadable JSON gives 0.
    auto versionOf = [](const QByteArray &json) { return QJsonDocument::fromJson(json).object().value(u"version").toInt(); };
    QCOMPARE(versionOf(serializeLayout(withoutChart)), 1);
    ReportLayout layout = withoutChart;
    ReportBand *summary = layout.band(BandType::Summary);
    QVERIFY(summary);
    // The summary band is made taller so the chart at y 8 with height 60 fits inside it.
    summary->height = 70;
    ReportItem chart;
    chart.kind = ItemKind::Chart;
    chart.text = QStringLiteral("Hisse Bazında Net Sonuç");
    chart.y = 8;
    chart.width = 150;
    chart.height = 60;
    summary->items.push_back(chart);
    const QByteArray bytes = serializeLayout(layout);
    // Adding a chart lifts the saved version to 2, and the chart kind is written under its own
    // key.
    QCOMPARE(versionOf(bytes), 2);
    QVERIFY(bytes.contains("\"chart\": \"netPerStock\""));
    QCOMPARE(parseLayout(bytes, schema::analiz(), QStringLiteral("Analiz.frf")), layout);
    QByteArray unknown = bytes;
    // An unknown chart kind in an otherwise valid file is refused.
    unknown.replace("\"netPerStock\"", "\"pasta\"");
    QVERIFY_THROWS_EXCEPTION(LayoutError, parseLayout(unknown, schema::analiz(), QStringLiteral("Analiz.frf")));

    ReportEngine engine(layout, data, turkish(), preparedAt);
    engine.prepare();
    const int last = engine.pageCount() - 1;
    const std::vector<BandOutput> bands = engine.page(last);
    // Keeps the last chart item found on the last page; the pointer stays valid while bands lives.
    const ItemOutput *drawn = nullptr;
    for (const BandOutput &band : bands)
        for (const ItemOutput &o : band.items)
            if (o.chart)
                drawn = &o;
    QVERIFY(drawn);
    QCOMPARE(drawn->chart->bars, expected);
    // Axis texts come from the largest and smallest bars in two decimals: 80 gives "80,00", and
    // -30.2499 rounds to "-30,25".
    QCOMPARE(drawn->chart->topText, QStringLiteral("80,00"));
    QCOMPARE(drawn->chart->bottomText, QStringLiteral("-30,25"));

    // Pages are painted at the JPEG resolution, converted to dots per millimetre.
    const double dotsPerMm = JpegDpi / 25.4;
    const QSizeF paper = engine.paperSize();
    // An image the size of the paper in millimetres times dots per millimetre, filled white so
    // only painted pixels differ.
    QImage image(qRound(paper.width() * dotsPerMm), qRound(paper.height() * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends and finishes drawing before the pixels are read.
        QPainter painter(&image);
        engine.paintPage(painter, last, dotsPerMm);
    }
    // The chart's rectangle in millimetres, scaled to pixels and widened to whole pixels.
    const QRect area = QRectF(drawn->rect.topLeft() * dotsPerMm, drawn->rect.size() * dotsPerMm).toAlignedRect();
    int profit = 0;
    int loss = 0;
    // Counts only pixels of exactly the two bar colours; blended edge pixels count as neither.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb px = image.pixel(x, y);
            profit += px == qRgb(0x2e, 0x7d, 0x32);
            loss += px == qRgb(0xc6, 0x28, 0x28);
        }
    QVERIFY(profit > 0);
    QVERIFY(loss > 0);
    QVERIFY2(profit > loss, "the AKBNK bar (80) stands taller than the THYAO bar (-30.25)");

    // Exports with the given layout to CSV in the fixture's folder and returns the file's bytes.
    auto csvOf = [&](const ReportLayout &l, const QString &name) {
        ReportEngine e(l, data, turkish(), preparedAt);
        e.prepare();
        const QString path = fx.dir() + u'/' + name;
        exportReport(e, ExportFormat::Csv, path);
        return readAll(path);
    };
    // The CSV with the chart equals the CSV without it, so the chart adds nothing to the table.
    QCOMPARE(csvOf(layout, QStringLiteral("with.csv")), csvOf(withoutChart, QStringLiteral("without.csv")));
}

void TestReportEngine::groupsCarryTheirOwnTotals()
{
    AnalysisFixture fx;
    fx.addRows(12, {QStringLiteral("Ali"), QStringLiteral("Veli")}); // Ali 5, Veli 5, Ali 2
    const CursorReportData data(fx.analiz());
    // With groups by owner, each run of rows gets its own header and a footer with its total.
    ReportEngine engine(bandLayout(true), data, turkish(), preparedAt);
    engine.prepare();
    QStringList texts;
    for (int p = 0; p < engine.pageCount(); ++p)
        texts << bandTexts(engine.page(p));
    // Keeps only group headers and group footers, in report order.
    const QStringList groups = texts.filter(QRegularExpression(QStringLiteral("^(Ali|Veli|GRUP)")));
    // Runs of 5, 5 and 2 rows at 176,40 each give 882,00, 882,00 and 352,80.
    QCOMPARE(groups, (QStringList{QStringLiteral("Ali"), QStringLiteral("GRUP TOPLAMI|882,00"), QStringLiteral("Veli"),
                                  QStringLiteral("GRUP TOPLAMI|882,00"), QStringLiteral("Ali"),
                                  QStringLiteral("GRUP TOPLAMI|352,80")}));
    // The grand total counts all 12 rows: 12 × 176,40 = 2.116,80.
    QVERIFY(texts.contains(QStringLiteral("TOPLAM|2.116,80")));
}

void TestReportEngine::emptyReports()
{
    AnalysisFixture fx;
    const CursorReportData data(fx.analiz());

    ReportEngine empty(ReportLayout{}, data, turkish(), preparedAt); // no layout loaded yet
    empty.prepare();
    // Even with no layout the report has one page, and that page has no bands.
    QCOMPARE(empty.pageCount(), 1);
    QVERIFY(empty.page(0).empty());

    // A layout with groups over a table with no rows.
    ReportEngine noRows(bandLayout(true), data, turkish(), preparedAt);
    noRows.prepare();
    // Still a single page, which holds the summary.
    QCOMPARE(noRows.pageCount(), 1);
    const QStringList texts = bandTexts(noRows.page(0));
    QVERIFY(texts.contains(QStringLiteral("TOPLAM|,00"))); // the pattern shows zero without an integer digit
    // With no rows there is no group, so no group footer is printed.
    QVERIFY(!texts.contains(QStringLiteral("GRUP TOPLAMI|,00")));
}

void TestReportEngine::csvExport()
{
    AnalysisFixture fx;
    fx.addRows(3);
    // A fourth row whose owner holds the delimiter and quotes and whose net is negative.
    fx.addRow(4, QStringLiteral("Kaya; \"Ortak\""), QStringLiteral("THYAO"), "-1234.5");
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.csv");
    exportReport(engine, ExportFormat::Csv, path);

    QByteArray bytes = readAll(path);
    // The file starts with the UTF-8 byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The three BOM bytes are dropped, then the text is split on CRLF with blank lines dropped.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 1 + 4 + 1); // title, column header, rows, summary
    // The title line starts with the title and ends with the date field followed by a delimiter.
    QVERIFY(lines[0].startsWith(QStringLiteral("Analiz;")));
    QVERIFY(lines[0].endsWith(QStringLiteral("Tarih: 14.03.2025;")));
    const QStringList header = lines[1].split(u';');
    // The delivered layout has 16 columns, from owner to net amount.
    QCOMPARE(header.size(), 16);
    QCOMPARE(header.first(), QStringLiteral("Hisse Sahibi"));
    QCOMPARE(header.last(), QStringLiteral("Net Tutar"));
    // The first generated row, every value in Turkish separators and dates in day.month.year form.
    QCOMPARE(lines[2].split(u';'),
             (QStringList{QStringLiteral("Ayşe Yılmaz"), QStringLiteral("HIS1"), QStringLiteral("03.01.2024"),
                          QStringLiteral("10,50"), QStringLiteral("101"), QStringLiteral("1.001,00"),
                          QStringLiteral("1.003,00"), QStringLiteral("05.11.2024"), QStringLiteral("12,25"),
                          QStringLiteral("İndirimli"), QStringLiteral("101"), QStringLiteral("1.201,00"),
                          QStringLiteral("1.199,00"), QStringLiteral("10"), QStringLiteral("19,60"), QStringLiteral("176,40")}));
    // A field holding the delimiter or quotes is quoted, quotes doubled.
    QVERIFY(lines[5].startsWith(QStringLiteral("\"Kaya; \"\"Ortak\"\"\";THYAO;")));
    // The negative net keeps its sign and grouping.
    QVERIFY(lines[5].endsWith(QStringLiteral(";-1.234,50")));
    QVERIFY(lines[6].startsWith(QStringLiteral("Toplam;")));
    // The summary's last two cells are totals that carry the currency text.
    QVERIFY(lines[6].endsWith(QStringLiteral(";78,40 TL;-705,30 TL")));
}

void TestReportEngine::htmlExport()
{
    AnalysisFixture fx;
    fx.addRows(2);
    // An owner with markup and an ampersand, to check HTML escaping.
    fx.addRow(3, QStringLiteral("<b>Ada & Oğul</b>"), QStringLiteral("GARAN"), "5");
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.html");
    exportReport(engine, ExportFormat::Html, path);

    const QString html = QString::fromUtf8(readAll(path));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // Splitting on "<tr>" and dropping the text before the first row leaves one string per table
    // row.
    const QStringList rows = html.split(QStringLiteral("<tr>")).mid(1);
    // Title, column header, three rows and the summary.
    QCOMPARE(rows.size(), 1 + 1 + 3 + 1);
    QCOMPARE(htmlRowCells(rows[1]).mid(0, 3),
             (QStringList{QStringLiteral("Hisse Sahibi"), QStringLiteral("Hisse Adı"), QStringLiteral("Alış Tarihi")}));
    const QStringList third = htmlRowCells(rows[4]);
    QCOMPARE(third.size(), 16);
    // The markup reaches the page escaped, as text.
    QCOMPARE(third.first(), QStringLiteral("&lt;b&gt;Ada &amp; Oğul&lt;/b&gt;"));
    QCOMPARE(third.last(), QStringLiteral("5,00"));
    // Number cells carry the "r" class, as the full cell text shows.
    QVERIFY(rows[4].contains(QStringLiteral("<td class=\"r\">5,00</td>")));
    // The summary's net is 2 × 176,40 + 5 = 357,80, with the currency text.
    QCOMPARE(htmlRowCells(rows[5]).last(), QStringLiteral("357,80 TL"));
}

void TestReportEngine::xlsxExportHoldsRealNumbers()
{
    AnalysisFixture fx;
    fx.addRows(2);
    // A negative amount with four decimals, more than the two digits shown on the page.
    fx.addRow(3, QStringLiteral("Zeynep"), QStringLiteral("AKBNK"), "-1234.5678");
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.xlsx");
    exportReport(engine, ExportFormat::Xlsx, path);

    // Reads the worksheet out of the workbook archive, after checking the whole archive.
    const QString sheet = QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(!sheet.isEmpty(), "no worksheet in the workbook");
    // Returns the cell's attributes and its inner XML; a missing cell gives two empty strings.
    auto cell = [&](const QString &ref) {
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(.*?)</c>").arg(ref));
        const auto m = re.match(sheet);
        return std::pair{m.captured(1), m.captured(2)};
    };
    // Row 5 is the third analysis row: text as text, amounts and lots as numbers, dates as serials.
    QVERIFY(cell(QStringLiteral("A5")).second.contains(QStringLiteral("Zeynep")));
    // The stored value keeps all four decimals and has no t= attribute, so the spreadsheet reads
    // it as a number, not text.
    QCOMPARE(cell(QStringLiteral("P5")).second, QStringLiteral("<v>-1234.5678</v>"));
    QVERIFY(!cell(QStringLiteral("P5")).first.contains(QStringLiteral("t=")));
    // The lot of row n is 100 + n, so the third row stores 103.
    QCOMPARE(cell(QStringLiteral("E5")).second, QStringLiteral("<v>103</v>"));
    QCOMPARE(cell(QStringLiteral("H5")).second, QStringLiteral("<v>45601</v>")); // 5 Nov 2024
    // The summary total is 2 × 176.4 - 1234.5678 = -881.7678, again unrounded.
    QCOMPARE(cell(QStringLiteral("P6")).second, QStringLiteral("<v>-881.7678</v>")); // summary total

    // Every entry's CRC and sizes must match, as a strict unzip program requires.
    QVERIFY2(zipIntact(path), "the workbook's checksums or sizes are wrong");

    const QString styles = QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/styles.xml")));
    // The number formats are written into the workbook's styles, so amounts show with their
    // grouping and currency text.
    QVERIFY(styles.contains(QStringLiteral("formatCode=\"#,###.00\"")));
    QVERIFY(styles.contains(QStringLiteral("formatCode=\"##,###.00&quot; TL&quot;\"")));
    QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
}

// The sheet is built in pieces on several threads: every row comes once, in report order, with
// its cells in column order, and texts keep their spaces and markup characters.
void TestReportEngine::xlsxExportKeepsRowsInOrder()
{
    AnalysisFixture fx;
    fx.addRows(700); // pieces of a few hundred rows
    // The owner starts with a space and holds markup, to check that spaces and escaping survive.
    fx.addRow(701, QStringLiteral(" <b>Ada & Oğul</b>"), QStringLiteral("AKBNK"), "5");
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.xlsx");
    exportReport(engine, ExportFormat::Xlsx, path);
    QVERIFY2(zipIntact(path), "the workbook's checksums or sizes are wrong");

    const QString sheet = QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Title, column header, 701 rows, summary.
    QVERIFY(sheet.contains(QStringLiteral("<dimension ref=\"A1:P704\"/>")));
    // Row numbers must run 1, 2, 3 … with no gap or repeat; the loop ends one past the last row.
    static const QRegularExpression rowStart(QStringLiteral("<row r=\"(\\d+)\">"));
    int expected = 1;
    for (auto it = rowStart.globalMatch(sheet); it.hasNext(); ++expected)
        QCOMPARE(it.next().captured(1).toInt(), expected);
    QCOMPARE(expected, 705);
    // Rows on both sides of multiples of 256, each at sheet row id + 2 after the title and header
    // rows.
    for (const int id : {1, 256, 257, 512, 700}) {
        const QRegularExpression stock(QStringLiteral("<c r=\"B%1\"[^>]*><is><t>HIS%2</t></is></c>").arg(id + 2).arg(id));
        QVERIFY2(sheet.contains(stock), qPrintable(QStringLiteral("row of HIS%1").arg(id)));
    }
    // The extra row's owner cell carries a style attribute.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"A703\" s=\"")));
    // xml:space="preserve" keeps the leading space, and the markup is escaped as text.
    QVERIFY(sheet.contains(QStringLiteral("t=\"inlineStr\"><is><t xml:space=\"preserve\"> &lt;b&gt;Ada &amp; Oğul&lt;/b&gt;</t></is></c>")));
    // Cells of a row in column order.
    static const QRegularExpression lastRow(QStringLiteral("<row r=\"702\">(.*?)</row>"));
    QStringList refs;
    static const QRegularExpression ref(QStringLiteral("<c r=\"([A-Z]+)702\""));
    // Sheet row 702 holds the last generated row; its cell references must run A to P in order.
    for (auto it = ref.globalMatch(lastRow.match(sheet).captured(1)); it.hasNext();)
        refs << it.next().captured(1);
    QCOMPARE(refs.join(u','), QStringLiteral("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P"));
}

// A cell takes at most 32767 characters: a longer text fails the export with a message that
// says so, and the earlier file stays.
void TestReportEngine::xlsxExportRefusesTooLongTexts()
{
    AnalysisFixture fx;
    fx.addRows(2);
    ReportLayout layout = deliveredLayout();
    // Adds, to the title band, a copy of its first item as a text of 32768 characters, one above
    // the limit.
    for (ReportBand &b : layout.bands)
        if (b.type == BandType::ReportTitle) {
            ReportItem long_ = b.items.front();
            long_.kind = ItemKind::Text;
            long_.text = QString(32768, u'x');
            b.items.push_back(long_);
        }
    const CursorReportData data(fx.analiz());
    ReportEngine engine(layout, data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.xlsx");
    // Earlier content under the target name, which the failed export must leave as it is.
    writeFile(path, "önceki dosya");
    try {
        exportReport(engine, ExportFormat::Xlsx, path);
        QFAIL("a text too long for a cell was written");
    } catch (const VelmorError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("çalışma kitabı bu raporu alamıyor (bir hücreye en çok 32.767 karakter sığar)")),
                 qPrintable(e.message()));
    }
    // The earlier file is unchanged, and no other file with the target's name in it remains,
    // hidden ones included.
    QCOMPARE(readAll(path), QByteArray("önceki dosya"));
    QCOMPARE(QDir(fx.dir()).entryList({QStringLiteral("*analiz.xlsx*")}, QDir::Files | QDir::Hidden).size(), 1);
}

// The pieces of many exports, one after another, each matching a regular expression as the JPEG
// writer and the fonts do: the worker threads are kept between exports (one that ended would
// crash a MinGW build on Windows in the destructor of Qt's thread-local regular expression
// stack), and every piece arrives in order.
void TestReportEngine::workersOutliveTheirExports()
{
    static const QRegularExpression digits(QStringLiteral("^(\\d+)$"));
    // Sixty runs, each handing 16 items to runInOrder.
    for (int run = 0; run < 60; ++run) {
        QList<int> seen;
        runInOrder<int>(
            16,
            [](int i) {
                // Memory in use while the threads of an export would end, as a page's picture is.
                const QByteArray page(256 * 1024, char('a' + i));
                // Both bytes come from the same filled buffer, so their difference is zero and
                // each result is i * 7. The buffer only keeps memory in use during the work.
                return digits.match(QString::number(i * 7)).captured(1).toInt() + (page.at(i) - page.at(0));
            },
            [&](int, int &&value) { seen << value; });
        QCOMPARE(seen.size(), 16);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(seen[i], i * 7);
    }
}

void TestReportEngine::jpegExportWritesOnePicturePerPage()
{
    AnalysisFixture fx;
    fx.addRows(60); // more than one landscape page
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    QVERIFY(engine.pageCount() > 1);
    const QString path = fx.dir() + QStringLiteral("/rapor.jpg");
    exportReport(engine, ExportFormat::Jpeg, path);

    // Exactly one .jpg per page in the folder, and no other picture.
    const QStringList written = QDir(fx.dir()).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    QCOMPARE(written.size(), engine.pageCount());
    // jpegPageNames gives the name of each page's picture for the chosen path.
    for (const QString &name : jpegPageNames(path, engine.pageCount())) {
        QImageReader reader(name);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(1754, 1240)); // A4 landscape at 150 dpi
        const QImage page = reader.read();
        QVERIFY(!page.isNull());
        int dark = 0;
        // Samples every fourth pixel in both directions and counts those darker than mid-grey.
        for (int y = 0; y < page.height(); y += 4)
            for (int x = 0; x < page.width(); x += 4)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(dark > 200, "a page without print");
    }
}

void TestReportEngine::pdfExportHasEveryPage()
{
    AnalysisFixture fx;
    fx.addRows(100);
    const CursorReportData data(fx.analiz());
    ReportEngine engine(bandLayout(false), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.pdf");
    exportReport(engine, ExportFormat::Pdf, path);

    const QByteArray pdf = readAll(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    // Matches page objects but not the /Pages tree node, since the next character must not be 's'.
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // 100 rows give 7 pages, as in the pagination rows.
    QCOMPARE(int(QString::fromLatin1(pdf).count(page)), 7);
    // A5 portrait in points.
    QVERIFY(pdf.contains("/MediaBox [0 0 419.") || pdf.contains("/MediaBox [0 0 420"));
}

// A long PDF is drawn in parts on several threads and joined: a PDF reader finds every page
// in order and no fault in the file's structure.
void TestReportEngine::pdfExportKeepsPagesInOrder()
{
    // pdftotext is the PDF reader here; without it the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils, see scripts/install-deps) is not installed");
    AnalysisFixture fx;
    fx.addRows(400);
    const CursorReportData data(fx.analiz());
    ReportEngine engine(bandLayout(false), data, turkish(), preparedAt);
    engine.prepare();
    // Enough pages that the PDF is drawn in several parts.
    QVERIFY(engine.pageCount() > 20);
    const QString path = fx.dir() + QStringLiteral("/analiz.pdf");
    exportReport(engine, ExportFormat::Pdf, path);

    QProcess p;
    // "-" as the output file sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    // Nothing on standard error: the reader reported no structural fault.
    QCOMPARE(p.readAllStandardError(), QByteArray());
    // pdftotext ends each page with a form feed, so the split gives one string per page.
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(int(pages.size()), engine.pageCount());
    int lastStock = 0;
    static const QRegularExpression stock(QStringLiteral("HIS(\\d+)"));
    for (int i = 0; i < int(pages.size()); ++i) {
        // Each page's footer carries its own number and the page count.
        QVERIFY2(pages[i].contains(QStringLiteral("Sayfa %1").arg(i + 1)), qPrintable(pages[i]));
        QVERIFY2(pages[i].contains(QStringLiteral("/ %1").arg(engine.pageCount())), qPrintable(pages[i]));
        // Stock numbers across all pages must rise by exactly one each time, so no row is lost,
        // repeated or moved.
        for (auto it = stock.globalMatch(pages[i]); it.hasNext();) {
            const int id = it.next().captured(1).toInt();
            QCOMPARE(id, lastStock + 1);
            lastStock = id;
        }
    }
    QCOMPARE(lastStock, 400);

    // Each part embeds its own font subsets; their names ("ABCDEF+Font") stay distinct.
    const QString pdf = QString::fromLatin1(readAll(path));
    // Font subsets are named by a tag, a '+' and the font name. The tag must be six capital
    // letters, and no full name may occur twice.
    static const QRegularExpression subsetName(QStringLiteral("/FontName /([^+ ]*)\\+(\\S+)"));
    QSet<QString> names;
    for (auto it = subsetName.globalMatch(pdf); it.hasNext();) {
        const auto m = it.next();
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]{6}$")).match(m.captured(1)).hasMatch(), qPrintable(m.captured(0)));
        QVERIFY2(!names.contains(m.captured(0)), qPrintable(m.captured(0)));
        names.insert(m.captured(0));
    }
    // More than two subsets show that several parts each embedded their own fonts.
    QVERIFY(names.size() > 2);
}

// A cancelled or impossible export leaves an earlier file under the target name as it was and
// no temporary files behind.
void TestReportEngine::failedExportLeavesTargetUntouched()
{
    AnalysisFixture fx;
    fx.addRows(600); // enough for progress calls in every format
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();

    QTemporaryDir out;
    for (const ExportFormatInfo &f : exportFormats()) {
        // Each format's target is "eski." with the format's suffix.
        const QString path = out.filePath(QStringLiteral("eski.") + QLatin1StringView(f.suffix));
        // For JPEG, the file checked is the first page's picture, since the target name itself is
        // not written.
        const QString probe = f.format == ExportFormat::Jpeg ? jpegPageNames(path, 1).first() : path;
        writeFile(probe, "önceki dosya");
        int calls = 0;
        QVERIFY_THROWS_EXCEPTION(ReportCancelled,
                                 exportReport(engine, f.format, path, [&](qint64, qint64) { return ++calls < 2; }));
        QCOMPARE(readAll(probe), QByteArray("önceki dosya"));
    }
    // One probe file per format and nothing else remain in the folder, so no temporary file is
    // left.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), int(exportFormats().size()));

    try {
        // A target inside a folder that does not exist.
        exportReport(engine, ExportFormat::Csv, out.filePath(QStringLiteral("yok/analiz.csv")));
        QFAIL("written into a folder that does not exist");
    } catch (const VelmorError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("klasörü yok")), qPrintable(e.message()));
    }
    // A folder that is a file: the write fails whoever runs the test.
    writeFile(out.filePath(QStringLiteral("dosya")), "x");
    try {
        // A PDF target whose folder in the path is a file.
        exportReport(engine, ExportFormat::Pdf, out.filePath(QStringLiteral("dosya/a.pdf")));
        QFAIL("written into a file as if it were a folder");
    } catch (const VelmorError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("bir klasör değil, dosya. Var olan bir klasör seçin.")), qPrintable(e.message()));
    }
    // A folder under the target's name.
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("klasör.csv")));
    try {
        // A CSV target whose name is taken by a folder.
        exportReport(engine, ExportFormat::Csv, out.filePath(QStringLiteral("klasör.csv")));
        QFAIL("written over a folder");
    } catch (const VelmorError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("bu adda bir klasör var")), qPrintable(e.message()));
    }
}

void TestReportEngine::preparedReportReopensIdentically()
{
    AnalysisFixture fx;
    fx.addRows(25);
    // A row with the smallest amount of four decimals.
    fx.addRow(26, QStringLiteral("Özge"), QStringLiteral("SISE"), "0.0001");
    const CursorReportData data(fx.analiz());
    const ReportLayout layout = deliveredLayout();
    const QString path = fx.dir() + QStringLiteral("/rapor.vrp");
    // Saves the layout, the rows and the preparation time together in one file.
    savePreparedReport(layout, data, preparedAt, path);

    // The loaded layout and time equal the saved ones, and back.data supplies the rows for a new
    // engine.
    const PreparedReport back = loadPreparedReport(path, schema::analiz());
    QCOMPARE(back.layout, layout);
    QCOMPARE(back.preparedAt, preparedAt);
    ReportEngine original(layout, data, turkish(), preparedAt);
    ReportEngine reopened(back.layout, *back.data, turkish(), back.preparedAt);
    original.prepare();
    reopened.prepare();
    // Both engines must give the same page count and the same band texts on every page.
    QCOMPARE(reopened.pageCount(), original.pageCount());
    for (int p = 0; p < original.pageCount(); ++p)
        QCOMPARE(bandTexts(reopened.page(p)), bandTexts(original.page(p)));

    // A file holding only the title text is not a prepared report and must be refused.
    writeFile(path, deliveredLayout().title.toUtf8());
    QVERIFY_THROWS_EXCEPTION(LayoutError, loadPreparedReport(path, schema::analiz()));
}

void TestReportEngine::fittedTextsKeepEveryDigit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("boxMm");
    QTest::addColumn<int>("fit");
    using F = FittedText::Fit;
    // The enums are stored as int in the rows and turned back into their types in the test.
    const int number = int(ItemOutput::Value::Number), date = int(ItemOutput::Value::Date), text = int(ItemOutput::Value::Text);
    QTest::newRow("fits") << QStringLiteral("1.234,56") << number << 30.0 << int(F::Whole);
    QTest::newRow("a little too wide") << QStringLiteral("11.238.687,89") << number << 17.0 << int(F::Shrunk);
    QTest::newRow("far too wide") << QStringLiteral("91.436.117.701,75") << number << 8.0 << int(F::Marked);
    QTest::newRow("date") << QStringLiteral("31.10.2024") << date << 12.0 << int(F::Shrunk);
    QTest::newRow("date far too wide") << QStringLiteral("31.10.2024") << date << 4.0 << int(F::Marked);
    // A ten-character text in a box too narrow for it ends with an ellipsis.
    QTest::newRow("text") << QStringLiteral("Komisyonsuz") << text << 10.0 << int(F::Elided);
    // Even a half-millimetre box gives an elided text rather than another kind of fit.
    QTest::newRow("text, tiny box") << QStringLiteral("Komisyonsuz") << text << 0.5 << int(F::Elided);
}

// An amount or a date too wide for its box is drawn smaller, never below the readable minimum,
// or else as marks that hold no digit; a text too long ends with an ellipsis. Whatever is drawn
// fits the box, at the resolution of JPEG pages and of PDF and printing alike.
void TestReportEngine::fittedTextsKeepEveryDigit()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(double, boxMm);
    QFETCH(int, fit);
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    QBuffer pdfBuffer;
    pdfBuffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBuffer);
    pdf.setResolution(600);
    for (QPaintDevice *device : {static_cast<QPaintDevice *>(&image), static_cast<QPaintDevice *>(&pdf)}) {
        // The device's logical dots per millimetre; the image has 150 dpi and the PDF 600 dpi.
        const double dotsPerMm = device->logicalDpiX() / 25.4;
        // A 7-point item with the row's width in millimetres.
        const ReportItem item = amountItem(boxMm, 7, text, ItemOutput::Value(type));
        ItemOutput out;
        // out points at the local item, which lives for this loop pass.
        out.item = &item;
        out.text = text;
        out.valueType = ItemOutput::Value(type);
        // The box width in device dots, the unit fitItemText measures in.
        const double box = boxMm * dotsPerMm;
        const FittedText fitted = fitItemText(out, item.font(), box, device);
        QCOMPARE(int(fitted.fit), fit);
        // The drawn text must fit the box; only a result of one character or none may exceed it.
        QVERIFY2(fitted.width <= box || fitted.text.size() <= 1, qPrintable(fitted.text));
        // The reported width is the true width of the returned text in the returned font.
        QCOMPARE(fitted.width, QFontMetricsF(fitted.font, device).horizontalAdvance(fitted.text));
        switch (fitted.fit) {
        // Whole and Shrunk draw the full text, at a size no smaller than MinimumReadablePoints.
        case FittedText::Fit::Whole:
        case FittedText::Fit::Shrunk:
            QCOMPARE(fitted.text, text);
            QVERIFY(fitted.font.pointSizeF() >= MinimumReadablePoints);
            break;
        // Marked draws only '#' marks, so no wrong digit can be read.
        case FittedText::Fit::Marked:
            QVERIFY(!fitted.text.isEmpty());
            QCOMPARE(fitted.text, QString(fitted.text.size(), u'#'));
            break;
        // Elided ends with U+2026, and what comes before it is the start of the original text.
        case FittedText::Fit::Elided:
            QVERIFY(fitted.text.endsWith(u'\u2026'));
            QVERIFY(text.startsWith(fitted.text.chopped(1)));
            break;
        }
    }
}

// The delivered layout holds the largest amount the program writes, 999.999.999.999,99 TL, in
// every amount and total column, at the size it is drawn on JPEG pages and in PDFs; every
// heading and the usual commission names fit whole; no box runs into the next, and a figure
// ending on the right of its column is kept apart from a text starting on the left of the next.
void TestReportEngine::deliveredLayoutHasRoomForLargestAmounts()
{
    AnalysisFixture fx;
    // The largest amount as the row's net; the other columns are set below.
    fx.addRow(1, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("THYAO"), "999999999999.99");
    const Money largest = Money::fromDecimalString(u"999999999999.99");
    // Each amount column gets the largest amount in its own edit and post, the cursor moved back
    // to the first row each time.
    for (const char *column : {"a_komsuz_tutar", "a_komlu_tutar", "s_komsuz_tutar", "s_komlu_tutar", "stopaj_tutar"}) {
        fx.analiz().first();
        fx.analiz().edit();
        fx.analiz().field(column).setMoney(largest);
        fx.analiz().post();
    }
    fx.analiz().first();
    fx.analiz().edit();
    // Prices, lots and the commission name at their largest or usual widest values.
    fx.analiz().field(cols::analiz.a_deger_fiyat).setMoney(Money::fromDecimalString(u"999999.99"));
    fx.analiz().field(cols::analiz.s_deger_fiyat).setMoney(Money::fromDecimalString(u"999999.99"));
    fx.analiz().field(cols::analiz.a_lot_adet).setInteger(99999999);
    fx.analiz().field(cols::analiz.s_lot_adet).setInteger(99999999);
    fx.analiz().field(cols::analiz.s_komadi).setString(QStringLiteral("Komisyonsuz"));
    fx.analiz().post();
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();

    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    QBuffer pdfBuffer;
    pdfBuffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBuffer);
    pdf.setResolution(600);
    int amounts = 0;
    for (QPaintDevice *device : {static_cast<QPaintDevice *>(&image), static_cast<QPaintDevice *>(&pdf)}) {
        const double dotsPerMm = device->logicalDpiX() / 25.4;
        // Only the first page, which holds the title, the header, the one row and the summary.
        for (const BandOutput &band : engine.page(0)) {
            for (const ItemOutput &o : band.items) {
                // Items with no text have nothing to fit.
                if (o.text.isEmpty())
                    continue;
                const double box = (o.rect.width() - 1.0) * dotsPerMm; // less the padding on both sides
                const FittedText fitted = fitItemText(o, o.item->font(), box, device);
                // Names the band type and the text in the failure message.
                const QString where = QStringLiteral("%1 \"%2\"").arg(int(band.band->type)).arg(o.text);
                // Every text must be drawn whole or shrunk, never marked or elided.
                QVERIFY2(fitted.fit == FittedText::Fit::Whole || fitted.fit == FittedText::Fit::Shrunk, qPrintable(where));
                if (o.text.contains(QStringLiteral("999.999.999.999,99")))
                    ++amounts;
            }
        }
    }
    // Twelve texts with the largest amount on each of the two devices.
    QCOMPARE(amounts, 2 * (6 + 6)); // six amount columns in the row, six totals

    for (const ReportBand &band : deliveredLayout().bands) {
        // The title band is left out of the overlap check.
        if (band.type == BandType::ReportTitle)
            continue; // the title is centred over the whole page, the date beside it at the right
        std::vector<const ReportItem *> items;
        for (const ReportItem &i : band.items)
            items.push_back(&i);
        // Items are sorted by their left edge, so neighbours can be compared.
        std::sort(items.begin(), items.end(), [](auto a, auto b) { return a->x < b->x; });
        for (size_t i = 1; i < items.size(); ++i) {
            const ReportItem &a = *items[i - 1], &b = *items[i];
            // The space in millimetres between one item's right edge and the next item's left
            // edge.
            const double gap = b.x - (a.x + a.width);
            // Neighbours may touch but not overlap, with a tiny tolerance for floating-point sums.
            QVERIFY2(gap > -1e-9, qPrintable(QStringLiteral("%1 runs into %2").arg(a.text, b.text)));
            const bool figure = a.kind == ItemKind::Field || a.kind == ItemKind::Total;
            // A right-aligned figure followed by an item that is neither right-aligned nor centred
            // needs at least 1 mm between them.
            if (figure && (a.alignment & Qt::AlignRight) && !(b.alignment & (Qt::AlignRight | Qt::AlignHCenter)))
                QVERIFY2(gap >= 1.0 - 1e-9, qPrintable(QStringLiteral("%1 %2 too close to %3").arg(a.field, a.text, b.field)));
        }
    }
}

void TestReportEngine::csvExportKeepsFormulasAsText()
{
    AnalysisFixture fx;
    // Owners and stock codes starting with characters a spreadsheet runs as formulas, plus tab and
    // carriage return. "Ali=Veli" has '=' only inside, not at the start.
    fx.addRow(1, QStringLiteral("=1+2"), QStringLiteral("+THY"), "-1234.5");
    fx.addRow(2, QStringLiteral("@SUM(A1)"), QStringLiteral("-AK"), "5");
    fx.addRow(3, QStringLiteral("\tAli"), QStringLiteral("\rX"), "-0.01");
    fx.addRow(4, QStringLiteral("Ali=Veli"), QStringLiteral("GARAN"), "0");
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const QString path = fx.dir() + QStringLiteral("/analiz.csv");
    exportReport(engine, ExportFormat::Csv, path);

    const QStringList lines = QString::fromUtf8(readAll(path).mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 1 + 4 + 1);
    // Texts a spreadsheet would run as formulas start with an apostrophe; numbers stay numbers.
    QVERIFY2(lines[2].startsWith(QStringLiteral("'=1+2;'+THY;")), qPrintable(lines[2]));
    QVERIFY2(lines[2].endsWith(QStringLiteral(";-1.234,50")), qPrintable(lines[2]));
    QVERIFY2(lines[3].startsWith(QStringLiteral("'@SUM(A1);'-AK;")), qPrintable(lines[3]));
    // A text with a carriage return is quoted; the apostrophe goes inside the quotes.
    QVERIFY2(lines[4].startsWith(QStringLiteral("'\tAli;\"'\rX\";")), qPrintable(lines[4]));
    QVERIFY2(lines[4].endsWith(QStringLiteral(";-,01")), qPrintable(lines[4])); // "#,###.00" has no integer digit
    // A formula character that is not the first character leaves the text as it is.
    QVERIFY2(lines[5].startsWith(QStringLiteral("Ali=Veli;GARAN;")), qPrintable(lines[5]));
    // The net total is -1234.5 + 5 - 0.01 + 0 = -1229.51.
    QVERIFY2(lines[6].endsWith(QStringLiteral(";-1.229,51 TL")), qPrintable(lines[6]));
}

// A shorter report over a longer one leaves exactly its own pages.
void TestReportEngine::jpegExportReplacesTheWholeSet()
{
    AnalysisFixture fx;
    fx.addRows(100);
    const CursorReportData data(fx.analiz());
    ReportEngine longer(deliveredLayout(), data, turkish(), preparedAt);
    longer.prepare();
    QVERIFY(longer.pageCount() >= 3);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("r.jpg"));
    exportReport(longer, ExportFormat::Jpeg, path);
    // A picture whose name is not a page number, which the next export must leave alone.
    writeFile(out.filePath(QStringLiteral("r_notes.jpg")), "someone else's");
    // A page name two past the last page, after a gap in the numbering, which the next export also
    // leaves.
    writeFile(out.filePath(QStringLiteral("r_%1.jpg").arg(longer.pageCount() + 2)), "after a gap: not ours");

    ReportLayout one = bandLayout(false);
    AnalysisFixture small;
    small.addRows(2);
    const CursorReportData smallData(small.analiz());
    ReportEngine shorter(one, smallData, turkish(), preparedAt);
    shorter.prepare();
    QCOMPARE(shorter.pageCount(), 1);
    // The one-page export replaces the whole numbered set: r_1 is new, and r_2 up to the last page
    // of the earlier set are removed.
    exportReport(shorter, ExportFormat::Jpeg, path);
    QStringList expected{QStringLiteral("r_1.jpg"), QStringLiteral("r_%1.jpg").arg(longer.pageCount() + 2),
                         QStringLiteral("r_notes.jpg")};
    expected.sort();
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    // The remaining r_1 is the new A5 portrait page, 874 × 1240 pixels at 150 dpi.
    QCOMPARE(QImageReader(out.filePath(QStringLiteral("r_1.jpg"))).size(), QSize(874, 1240)); // A5 portrait
}

// A page that cannot be put in place fails the whole export: no page of the earlier set changes
// and nothing is left over.
void TestReportEngine::failedJpegExportLeavesTheEarlierSet()
{
    AnalysisFixture fx;
    fx.addRows(100);
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    QVERIFY(engine.pageCount() >= 3);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("r.jpg"));
    // The picture names the export will use, each first filled with old content.
    const QStringList names = jpegPageNames(path, engine.pageCount());
    for (const QString &name : names)
        writeFile(name, "eski sayfa");
    // The third page's name is taken by a folder, so that page cannot be put in place.
    QFile::remove(names[2]);
    QVERIFY(QDir().mkdir(names[2]));
    // The folder's listing before the export, compared afterwards.
    const auto before = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    try {
        exportReport(engine, ExportFormat::Jpeg, path);
        QFAIL("a page was written over a folder");
    } catch (const VelmorError &e) {
        // The message names the folder in the system's own path separators, in Turkish, with no
        // English system text.
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(names[2])), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("bu adda bir klasör var")), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("directory")), qPrintable(e.message()));
    }
    // Every other old page keeps its content.
    for (const QString &name : names)
        if (name != names[2])
            QCOMPARE(readAll(name), QByteArray("eski sayfa"));
    // No file was added or removed.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestReportEngine::fullDiskIsNamed_data()
{
    QTest::addColumn<int>("format");
    // One row per export format, named by its key.
    for (const ExportFormatInfo &f : exportFormats())
        QTest::newRow(f.key) << int(f.format);
}

// A disk that fills up during an export is named as such ("Bilinmeyen hata", "Zip generic error"
// and the like help no one), the earlier file stays and nothing is left over.
void TestReportEngine::fullDiskIsNamed()
{
    QFETCH(int, format);
    // A 96 KB disk, far too small for the export below.
    SmallDisk disk(96);
    if (!disk.mounted())
        QSKIP("a small file system cannot be mounted here (mounting a tmpfs needs root)");
    AnalysisFixture fx;
    // 3000 rows, enough that every format outgrows the disk.
    fx.addRows(3000);
    const CursorReportData data(fx.analiz());
    ReportEngine engine(deliveredLayout(), data, turkish(), preparedAt);
    engine.prepare();
    const ExportFormatInfo &info = exportFormats()[size_t(format)];
    const QString path = disk.filePath(QStringLiteral("analiz.") + QLatin1StringView(info.suffix));
    // For JPEG the earlier file is the first page's picture.
    const QString probe = ExportFormat(format) == ExportFormat::Jpeg ? jpegPageNames(path, 1).first() : path;
    writeFile(probe, "önceki dosya");
    // Stays empty if the export does not throw, and the check below then fails.
    QString message;
    try {
        exportReport(engine, ExportFormat(format), path);
    } catch (const VelmorError &e) {
        message = e.message();
    }
    // For JPEG the file named is the first quoted name in the message, since which page fails is
    // not known in advance.
    QVERIFY2(message.contains(QStringLiteral("\"%1\" dosyası yazılamadı: diskte yer kalmadı").arg(
                 ExportFormat(format) == ExportFormat::Jpeg ? message.section(u'"', 1, 1) : path)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Diskte yer açıp yeniden deneyin.")), qPrintable(message));
    QCOMPARE(readAll(probe), QByteArray("önceki dosya"));
    // Only the earlier file is left on the disk.
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QFileInfo(probe).fileName()});
}

void TestReportEngine::writeFailuresAreExplained_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // Each row gives an error code and the Turkish reason the message must contain.
    QTest::newRow("full") << ENOSPC << QStringLiteral("diskte yer kalmadı");
#ifdef EDQUOT
    QTest::newRow("quota") << EDQUOT << QStringLiteral("diskte yer kalmadı");
#endif
    QTest::newRow("folder") << EISDIR << QStringLiteral("bu adda bir klasör var");
    QTest::newRow("file in the path") << ENOTDIR << QStringLiteral("yolun bir parçası klasör değil, dosya");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("yazma izni yok");
    QTest::newRow("read-only disk") << EROFS << QStringLiteral("disk salt okunur");
    QTest::newRow("input/output") << EIO << QStringLiteral("disk okunup yazılamıyor (giriş/çıkış hatası)");
    // Code 0 stands for a write that stopped short with no error code.
    QTest::newRow("short write") << 0 << QStringLiteral("yazma sırasında bilinmeyen bir hata oldu");
    // A code with no reason of its own is shown by its number.
    QTest::newRow("other") << EPROTO << QStringLiteral("sistem hatası %1").arg(EPROTO);
}

// Each reason comes from the error code, in Turkish whatever language the system speaks, and
// comes with what to do.
void TestReportEngine::writeFailuresAreExplained()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analiz.pdf"));
    try {
        // Builds and throws the message for the given code, as a failed write of this file would.
        throwWriteError(path, error);
    } catch (const VelmorError &e) {
        // The message names the path in native separators, gives the reason and says the target
        // file was not changed.
        QVERIFY2(e.message().startsWith(QStringLiteral("\"%1\" dosyası yazılamadı: %2. Hedef dosya değiştirilmedi. ")
                                            .arg(QDir::toNativeSeparators(path), reason)),
                 qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(u'.'), qPrintable(e.message()));
        // The system's own text for the code does not appear, so the message does not depend on
        // the system's language.
        QVERIFY2(!e.message().contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(e.message()));
    }
}

// Creates the application object that fonts and painting need, then runs every private slot.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"

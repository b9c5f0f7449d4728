/*
 * Splits a PDF written by QPdfWriter into its numbered objects and joins several such PDFs into
 * one file. PdfPart::read checks the header, follows startxref to the cross-reference table, cuts
 * the data into objects at the table's offsets, and finds the catalog, information, page tree and
 * pages. PdfJoiner::append then writes each part's objects with new numbers: every part's page
 * tree becomes object 1, and the catalog and information of all but the first part are dropped.
 * finish must come after the last append: it writes object 1 with every part's pages, then the
 * table and trailer built from the offsets write recorded.
 */
#include "report/pdfparts.h"

#include "base/safefile.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>

namespace {

int toInt(QByteArrayView text)
{
    // from_chars reads only leading digits and an optional minus sign, so "12 0" gives 12, while
    // an empty view or one that starts with a space is refused.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        throw PdfPartUnreadable("number expected");
    return value;
}

// The object number of "/Key N 0 R" in a dictionary.
int referenceOf(const QByteArray &dictionary, const char *key)
{
    // Only the 32 bytes after the key are looked at. The generation must be 0, as QPdfWriter
    // writes it.
    static const QRegularExpression ref(QStringLiteral("^\\s*(\\d+)\\s+0\\s+R"));
    const qsizetype at = dictionary.indexOf(key);
    if (at < 0)
        throw PdfPartUnreadable(key);
    const auto m = ref.match(QString::fromLatin1(dictionary.mid(at + qsizetype(qstrlen(key)), 32)));
    if (!m.hasMatch())
        throw PdfPartUnreadable(key);
    return m.captured(1).toInt();
}

// The dictionary part of an object: up to its stream's data, or all of it.
qsizetype dictionaryEnd(const QByteArray &data, const PdfPart::Object &o)
{
    // The two added bytes keep ">>" in the dictionary, so the part from "\nstream\n" on, with the
    // stream's data, is copied unchanged. A match past o.end belongs to a later object and is
    // ignored.
    const qsizetype s = data.indexOf(">>\nstream\n", o.start);
    return s >= 0 && s < o.end ? s + 2 : o.end;
}

// The dictionary text with every object number passed through map ("N 0 R", "N 0 obj").
QByteArray renumbered(QByteArrayView text, const std::vector<int> &map)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char c = text[i];
        // Only the first digit of a run starts a number; the digits after it are copied with it,
        // below.
        if (c >= '0' && c <= '9' && (i == 0 || !(text[i - 1] >= '0' && text[i - 1] <= '9'))) {
            qsizetype j = i;
            while (j < n && text[j] >= '0' && text[j] <= '9')
                ++j;
            const QByteArrayView rest = text.sliced(j);
            // " 0 R" must not run on into a letter or digit, so "5 0 RG" in a dictionary is not a
            // reference.
            const bool ref = rest.startsWith(" 0 R") && (rest.size() == 4 || !QChar::isLetterOrNumber(uchar(rest[4])));
            const bool obj = rest.startsWith(" 0 obj");
            // A number that stands alone, not the tail of a name ("/F7") or a decimal.
            const bool previousOk = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n' || text[i - 1] == '['
                || text[i - 1] == '\r' || text[i - 1] == '<';
            if ((ref || obj) && previousOk) {
                const int old = toInt(text.sliced(i, j - i));
                // Object numbers with no entry in map, or with 0 (a dropped catalog or
                // information), cannot be referred to from a copied object.
                if (old < 0 || old >= int(map.size()) || map[size_t(old)] == 0)
                    throw PdfPartUnreadable("reference to an unknown object");
                out += QByteArray::number(map[size_t(old)]);
                i = j;
                continue;
            }
            // A number that is not an object number, such as a width, is copied as it is.
            out += text.sliced(i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

PdfPart PdfPart::read(QByteArray pdf)
{
    PdfPart part;
    part.data = std::move(pdf);
    const QByteArray &d = part.data;
    const qsizetype startxref = d.lastIndexOf("startxref");
    if (!d.startsWith("%PDF-") || startxref < 0)
        throw PdfPartUnreadable("no startxref");
    // Nine is the length of "startxref". The digits after it give the table's byte offset.
    qsizetype p = startxref + 9;
    while (p < d.size() && (d[p] == '\n' || d[p] == '\r' || d[p] == ' '))
        ++p;
    qsizetype q = p;
    while (q < d.size() && d[q] >= '0' && d[q] <= '9')
        ++q;
    const qsizetype xref = toInt(QByteArrayView(d).sliced(p, q - p));
    // Offset 0 would fall on "%PDF-", so it is refused too.
    if (xref <= 0 || xref >= d.size() || !d.mid(xref, 4).startsWith("xref"))
        throw PdfPartUnreadable("no cross-reference table");

    // One or more subsections "first count" of 20-byte entries.
    static const QRegularExpression line(QStringLiteral("(\\d+) (\\d+) ([nf])"));
    std::vector<std::pair<qsizetype, int>> offsets;
    qsizetype at = xref + 4;
    auto skipSpace = [&] {
        while (at < d.size() && (d[at] == '\n' || d[at] == '\r' || d[at] == ' '))
            ++at;
    };
    // Ends only at "trailer"; a table that never reaches it throws once no line end is left.
    for (;;) {
        skipSpace();
        if (d.mid(at, 7) == "trailer")
            break;
        const qsizetype lineEnd = d.indexOf('\n', at);
        if (lineEnd < 0)
            throw PdfPartUnreadable("cross-reference table cut short");
        const QList<QByteArray> head = d.mid(at, lineEnd - at).trimmed().split(' ');
        if (head.size() != 2)
            throw PdfPartUnreadable("cross-reference subsection");
        const int first = toInt(head[0]);
        const int count = toInt(head[1]);
        at = lineEnd + 1;
        for (int k = 0; k < count; ++k) {
            const QByteArray entry = d.mid(at, 20);
            const auto m = line.match(QString::fromLatin1(entry));
            if (!m.hasMatch())
                throw PdfPartUnreadable("cross-reference entry");
            // Free entries ("f") hold no object and are skipped, object 0 among them.
            if (m.captured(3) == u"n")
                offsets.emplace_back(m.captured(1).toLongLong(), first + k);
            at += 20;
        }
    }
    const qsizetype trailerStart = d.indexOf("<<", at);
    const qsizetype trailerEnd = d.indexOf(">>", trailerStart);
    if (trailerStart < 0 || trailerEnd < 0 || trailerEnd > startxref)
        throw PdfPartUnreadable("trailer");
    part.trailer = d.mid(trailerStart, trailerEnd + 2 - trailerStart);
    part.root = referenceOf(part.trailer, "/Root");
    part.info = part.trailer.contains("/Info") ? referenceOf(part.trailer, "/Info") : 0;

    // Sorting by offset puts the objects in file order, so each one ends where the next begins and
    // the last one ends at the table. For example, offsets 15, 120 and 400 with the table at 900
    // give the spans 15–120, 120–400 and 400–900.
    std::sort(offsets.begin(), offsets.end());
    for (size_t k = 0; k < offsets.size(); ++k) {
        Object o;
        o.number = offsets[k].second;
        o.start = offsets[k].first;
        o.end = k + 1 < offsets.size() ? offsets[k + 1].first : xref;
        const QByteArray head = QByteArray::number(o.number) + " 0 obj";
        // Checking "N 0 obj" at the offset proves the table and the data agree before anything is
        // copied.
        if (!d.mid(o.start, head.size()).startsWith(head) || o.end <= o.start)
            throw PdfPartUnreadable("object not where the table says");
        part.objects.push_back(o);
    }

    auto objectText = [&](int number) -> QByteArray {
        for (const Object &o : part.objects)
            if (o.number == number)
                return d.mid(o.start, dictionaryEnd(d, o) - o.start);
        throw PdfPartUnreadable("object missing");
    };
    // The catalog's /Pages names the page tree. Its /Kids, read in order, give the page order.
    part.pages = referenceOf(objectText(part.root), "/Pages");
    const QByteArray pages = objectText(part.pages);
    const qsizetype kidsAt = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kidsAt);
    const qsizetype close = pages.indexOf(']', open);
    if (kidsAt < 0 || open < 0 || close < 0)
        throw PdfPartUnreadable("page tree");
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = kid.globalMatch(QString::fromLatin1(pages.mid(open + 1, close - open - 1))); it.hasNext();)
        part.kids.push_back(it.next().captured(1).toInt());
    // Only a flat page tree is joined: every kid must be a page itself, since only these are
    // listed in the joined tree.
    for (const int k : part.kids) {
        if (objectText(k).contains("/Type /Pages"))
            throw PdfPartUnreadable("nested page tree");
    }
    return part;
}

void PdfJoiner::write(const QByteArray &bytes)
{
    // Every byte goes through here, so m_offset stays the file position that writeObject records
    // for the table.
    m_file.write(bytes);
    m_offset += bytes.size();
}

void PdfJoiner::writeObject(int number, const QByteArray &bytes)
{
    // Numbers not yet written get offset 0 until their object comes.
    if (size_t(number) >= m_objectOffsets.size())
        m_objectOffsets.resize(size_t(number) + 1, 0);
    m_objectOffsets[size_t(number)] = m_offset;
    write(bytes);
}

void PdfJoiner::append(const PdfPart &part)
{
    const QByteArray &d = part.data;
    // The first part's bytes before its first object, the "%PDF-" header, start the file; later
    // parts add no header.
    const bool first = m_parts++ == 0;
    if (first && !part.objects.empty())
        write(d.left(part.objects.front().start));

    int highest = 0;
    for (const PdfPart::Object &o : part.objects)
        highest = std::max(highest, o.number);
    std::vector<int> map(size_t(highest) + 1, 0);
    for (const PdfPart::Object &o : part.objects) {
        // Each part's page tree becomes object 1, so its pages' /Parent points to the one joined
        // tree. Later parts' catalog and information stay 0 and are not written.
        if (o.number == part.pages)
            map[size_t(o.number)] = 1;
        else if (first || (o.number != part.root && o.number != part.info))
            map[size_t(o.number)] = m_next++;
    }

    // Subset names ("ABCDEF+Font") stay unique across the parts: the part's number goes into
    // the last two letters of the six.
    const int partNumber = m_parts - 1;
    QByteArray suffix(2, 'A');
    // For example, part 1 gives "AB" and part 27 gives "BB". Part 0 keeps its names.
    suffix[0] = char('A' + partNumber / 26 % 26);
    suffix[1] = char('A' + partNumber % 26);
    static const QRegularExpression subset(QStringLiteral("/FontName /([A-Z]{6})\\+"));

    for (const PdfPart::Object &o : part.objects) {
        const int number = map[size_t(o.number)];
        if (number == 0)
            continue;
        const qsizetype dictEnd = dictionaryEnd(d, o);
        QByteArray text = renumbered(QByteArrayView(d).sliced(o.start, dictEnd - o.start), map);
        // The page tree is not written here; finish writes it as object 1, from the first part's
        // text.
        if (o.number == part.pages) {
            if (first)
                m_pagesTemplate = text;
            continue;
        }
        if (partNumber > 0 && text.contains("/FontName /")) {
            const auto m = subset.match(QString::fromLatin1(text));
            if (m.hasMatch()) {
                const qsizetype tagEnd = m.capturedEnd(1);
                // capturedEnd(1) is past the six letters, so the last two are replaced and the "+"
                // stays. Offsets in a QString made from Latin-1 match the bytes one for one.
                text.replace(tagEnd - 2, 2, suffix);
            }
        }
        // The renumbered dictionary, then the stream (if any) and "endobj" from the part's own
        // bytes.
        writeObject(number, text + QByteArrayView(d).sliced(dictEnd, o.end - dictEnd).toByteArray());
    }
    for (const int k : part.kids)
        m_kids.push_back(map[size_t(k)]);
    if (first)
        m_trailer = renumbered(part.trailer, map);
}

void PdfJoiner::finish()
{
    // The first part's page tree with every part's pages.
    QByteArray pages = m_pagesTemplate;
    const qsizetype kidsAt = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kidsAt);
    const qsizetype close = pages.indexOf(']', open);
    QByteArray kids = "[\n";
    for (const int k : m_kids)
        kids += QByteArray::number(k) + " 0 R\n";
    kids += ']';
    // The joined /Kids list replaces the first part's list, brackets included.
    pages.replace(open, close + 1 - open, kids);
    static const QRegularExpression count(QStringLiteral("/Count \\d+"));
    const auto m = count.match(QString::fromLatin1(pages));
    if (m.hasMatch())
        pages.replace(m.capturedStart(), m.capturedLength(), "/Count " + QByteArray::number(qsizetype(m_kids.size())));
    writeObject(1, pages);

    const qint64 xref = m_offset;
    // Every entry is 20 bytes: ten digits, a space, a five-digit generation, a space, a type
    // letter, a space and "\n". The table holds objects 0 to size-1; object 0 is the free head of
    // the list.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_objectOffsets.size())) + "\n0000000000 65535 f \n";
    for (size_t n = 1; n < m_objectOffsets.size(); ++n)
        table += QByteArray::number(m_objectOffsets[n]).rightJustified(10, '0') + " 00000 n \n";
    QByteArray trailer = m_trailer;
    static const QRegularExpression size(QStringLiteral("/Size \\d+"));
    const auto s = size.match(QString::fromLatin1(trailer));
    if (s.hasMatch())
        trailer.replace(s.capturedStart(), s.capturedLength(), "/Size " + QByteArray::number(qsizetype(m_objectOffsets.size())));
    write(table + "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
}

#include "report/textruns.h"

#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Texts a font lays out in full before it learns its characters, so that a short report does not
// pay for the table.
constexpr int LearnAfter = 64;
// Texts laid out in full that a font keeps; it starts over when they are this many.
constexpr qsizetype KeptTexts = 8192;
// Characters below this code may be learned.
constexpr int TableSize = 0x180;

const QString &learnableCharacters()
{
    static const QString chars = [] {
        QString s;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            s += QChar(c);
        s += QStringLiteral("çÇğĞıİöÖşŞüÜ");
        return s;
    }();
    return chars;
}

// The text on one line as QPainter::drawText lays it out, glyph positions from the origin on the
// baseline; plain when it does not come out as one run.
TextRun shape(const QString &text, const QFont &font, QPaintDevice *device)
{
    TextRun out;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out.plain = true;
            return out;
        }
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (layout.lineCount() != 1 || runs.size() != 1) {
        out.plain = true;
        return out;
    }
    out.glyphs = runs.first();
    QList<QPointF> positions = out.glyphs.positions();
    const double baseline = line.y() + line.ascent();
    for (QPointF &p : positions)
        p.ry() -= baseline;
    out.glyphs.setPositions(positions);
    out.glyphs.setBoundingRect(QRectF());
    out.width = line.horizontalAdvance();
    return out;
}

} // namespace

class TextRuns::Font
{
public:
    explicit Font(const QFont &font) : m_font(font) {}

    const TextRun &layout(const QString &text, QPaintDevice *device)
    {
        if (!m_learned && ++m_uses > LearnAfter)
            learn(device);
        if (m_learned && compose(text))
            return m_composed;
        auto it = m_texts.constFind(text);
        if (it != m_texts.constEnd())
            return *it;
        if (m_texts.size() >= KeptTexts)
            m_texts.clear();
        return *m_texts.insert(text, shape(text, m_font, device));
    }

private:
    struct Glyph
    {
        quint32 index = 0;
        double advance = 0;
        bool known = false;
    };

    bool badPair(char16_t a, char16_t b) const { return m_badPairs[size_t(a) * TableSize + b]; }
    void setBadPair(QChar a, QChar b)
    {
        if (a.unicode() < TableSize && b.unicode() < TableSize)
            m_badPairs[size_t(a.unicode()) * TableSize + b.unicode()] = true;
    }

    // A run of learned glyphs stands for the text when every character is known and no two
    // neighbours are a pair the font treats together.
    bool compose(const QString &text)
    {
        const qsizetype n = text.size();
        m_indexes.resize(n);
        m_positions.resize(n);
        double x = 0;
        char16_t previous = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= TableSize || !m_glyphs[c].known || (i > 0 && badPair(previous, c)))
                return false;
            m_indexes[i] = m_glyphs[c].index;
            m_positions[i] = QPointF(x, 0);
            x += m_glyphs[c].advance;
            previous = c;
        }
        m_composed.glyphs.setRawFont(m_raw);
        m_composed.glyphs.setGlyphIndexes(m_indexes);
        m_composed.glyphs.setPositions(m_positions);
        m_composed.width = x;
        return true;
    }

    // Checks a laid-out text of learned characters against the table, marking the pairs where
    // the layout differs; false when it did not come out glyph for character.
    bool check(const QString &text, QPaintDevice *device)
    {
        const TextRun run = shape(text, m_font, device);
        if (run.plain || run.glyphs.rawFont() != m_raw || run.glyphs.glyphIndexes().size() != text.size())
            return false;
        const QList<quint32> indexes = run.glyphs.glyphIndexes();
        const QList<QPointF> positions = run.glyphs.positions();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const Glyph &g = m_glyphs[text[i].unicode()];
            if (indexes[i] != g.index || positions[i].y() != 0) {
                if (i > 0)
                    setBadPair(text[i - 1], text[i]);
                if (i + 1 < text.size())
                    setBadPair(text[i], text[i + 1]);
            }
            if (i > 0 && positions[i].x() - positions[i - 1].x() != m_glyphs[text[i - 1].unicode()].advance)
                setBadPair(text[i - 1], text[i]);
        }
        const qsizetype last = text.size() - 1;
        if (last > 0 && run.width - positions[last].x() != m_glyphs[text[last].unicode()].advance)
            setBadPair(text[last - 1], text[last]);
        return true;
    }

    void learn(QPaintDevice *device)
    {
        m_learned = true;
        m_badPairs.assign(size_t(TableSize) * TableSize, false);
        QString known;
        for (QChar c : learnableCharacters()) {
            const TextRun run = shape(QString(c), m_font, device);
            if (run.plain || run.glyphs.glyphIndexes().size() != 1 || run.glyphs.positions().first() != QPointF(0, 0))
                continue;
            if (known.isEmpty())
                m_raw = run.glyphs.rawFont();
            else if (run.glyphs.rawFont() != m_raw)
                continue;
            m_glyphs[c.unicode()] = {run.glyphs.glyphIndexes().first(), run.width, true};
            known += c;
        }
        // Each learned character between all the others: every ordered pair stands side by side
        // in one of these lines.
        for (QChar a : std::as_const(known)) {
            QString line(a);
            for (QChar b : std::as_const(known)) {
                line += b;
                line += a;
            }
            if (check(line, device))
                continue;
            for (QChar b : std::as_const(known)) {
                const QChar pair[] = {a, b};
                if (!check(QString(pair, 2), device)) {
                    setBadPair(a, b);
                    setBadPair(b, a);
                }
            }
        }
    }

    QFont m_font;
    int m_uses = 0;
    bool m_learned = false;
    QRawFont m_raw;
    std::array<Glyph, TableSize> m_glyphs{};
    std::vector<bool> m_badPairs;
    QHash<QString, TextRun> m_texts;
    TextRun m_composed;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

TextRuns::~TextRuns() = default;

TextRuns &TextRuns::forDevice(QPaintDevice *device)
{
    using Key = std::tuple<int, int, int>;
    thread_local std::map<Key, std::unique_ptr<TextRuns>> caches;
    auto &cache = caches[Key(device->devType(), device->logicalDpiX(), device->logicalDpiY())];
    if (!cache)
        cache.reset(new TextRuns);
    cache->m_device = device;
    return *cache;
}

TextRuns::Font *TextRuns::font(const QFont &font)
{
    auto &f = m_fonts[font.key()];
    if (!f)
        f = std::make_unique<Font>(font);
    return f.get();
}

const TextRun &TextRuns::layout(Font *font, const QString &text)
{
    return font->layout(text, m_device);
}

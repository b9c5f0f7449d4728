#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <memory>
#include <unordered_map>

class QPaintDevice;

// One line of text laid out for a paint device: glyphs placed from the origin on the baseline,
// and the advance of the whole line.
struct TextRun
{
    QGlyphRun glyphs;
    double width = 0;
    // Text that does not fit one run of one font (a fallback font for some letter, a line break):
    // drawn and measured by QPainter and QFontMetricsF as it is.
    bool plain = false;
};

// Lays out a report's many short texts as QPainter::drawText would, without shaping every one.
//
// A font that has served more than a few texts learns the glyph and advance of each of the
// common characters (ASCII and the Turkish letters) from the text layout itself, and checks every
// pair of them against the layout: pairs the font kerns or joins are remembered. A text made only
// of learned characters with no such pair is then put together from the table; the rest are laid
// out in full and kept for their next use. The glyphs and positions are the layout's own either way.
//
// One cache serves the devices of one kind and resolution on one thread: pages come one after
// another on new pictures or printer pages, and what was learned carries over.
class TextRuns final
{
public:
    class Font;

    // The cache for the device, which it lays out for until the next call.
    static TextRuns &forDevice(QPaintDevice *device);

    ~TextRuns();
    TextRuns(const TextRuns &) = delete;
    TextRuns &operator=(const TextRuns &) = delete;

    // The handle for a font; valid while the thread lives.
    Font *font(const QFont &font);
    const TextRun &layout(Font *font, const QString &text);

private:
    TextRuns() = default;

    QPaintDevice *m_device = nullptr;
    std::unordered_map<QString, std::unique_ptr<Font>> m_fonts;
};

/*
 * fontFitting lowers a font in half-point steps until a text fits a width. FigureLabel and
 * FigureDelegate call it only once their text is already too wide, and draw "#####" when even
 * smallestFigurePoints does not fit. FigureLabel also keeps both size hints at least as wide as
 * its text and its design width, so a layout widens for it rather than squeezing it.
 */
#include "widgets/wholefigures.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

std::optional<QFont> fontFitting(const QFont &font, const QString &text, int width)
{
    if (QFontMetricsF(font).horizontalAdvance(text) <= width)
        return font;
    QFont smaller = font;
    // A font set in pixels has no point size; each pixel is taken as 0.75 point, so 16 px starts
    // at 12 pt.
    qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    while (points > smallestFigurePoints) {
        // From 10 pt the sizes tried are 9.5, 9 and on down to 5; std::max lands the last step
        // exactly on the smallest size when, say, 5.3 would step to 4.8.
        points = std::max(smallestFigurePoints, points - 0.5);
        smaller.setPointSizeF(points);
        if (QFontMetricsF(smaller).horizontalAdvance(text) <= width)
            return smaller;
    }
    return std::nullopt;
}

FigureLabel::FigureLabel(const QString &text, int designWidth, QWidget *parent)
    : QLabel(text, parent), m_designWidth(designWidth)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

void FigureLabel::setDesignWidth(int width)
{
    m_designWidth = width;
    updateGeometry();
}

int FigureLabel::neededWidth() const
{
    const QMargins margins = contentsMargins();
    // The advance is rounded up so a fractional width never comes out short; indent counts on both
    // sides only when positive, then margin() on both sides and 2 pixels of slack.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + margins.left() + margins.right()
        + 2 * indent() * (indent() > 0) + 2 * margin() + 2;
}

QSize FigureLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    // Whichever is largest of Qt's own hint, the text's need and the design width wins.
    hint.setWidth(std::max({hint.width(), neededWidth(), m_designWidth}));
    return hint;
}

QSize FigureLabel::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    hint.setWidth(std::max({hint.width(), neededWidth(), m_designWidth}));
    return hint;
}

void FigureLabel::paintEvent(QPaintEvent *event)
{
    // The room excludes margin() on each side, matching what neededWidth added for it.
    const QRect room = contentsRect().adjusted(margin(), 0, -margin(), 0);
    if (text().isEmpty() || QFontMetricsF(font()).horizontalAdvance(text()) <= room.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const std::optional<QFont> fitting = fontFitting(font(), text(), room.width());
    painter.setFont(fitting ? *fitting : font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    // A null fitting font means even the smallest size was too wide, so the figure is replaced
    // rather than cut.
    painter.drawText(room, int(alignment()), fitting ? text() : QStringLiteral("#####"));
}

void FigureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Empty cells and cells that are not right-aligned (names) keep the style's painting, ellipsis
    // and all.
    if (opt.text.isEmpty() || !(opt.displayAlignment & Qt::AlignRight)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // The focus frame margin plus one pixel, taken from each side, is kept clear of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const int room = textRect.width() - 2 * margin;
    if (QFontMetricsF(opt.font).horizontalAdvance(opt.text) > room) {
        const std::optional<QFont> fitting = fontFitting(opt.font, opt.text, room);
        if (fitting)
            opt.font = *fitting;
        else
            opt.text = QStringLiteral("#####");
        // The style measures with opt.fontMetrics, so they must follow the smaller font.
        opt.fontMetrics = QFontMetrics(opt.font);
    }
    // Without this the style could still elide a text that fits only by a fraction of a pixel.
    opt.textElideMode = Qt::ElideNone;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

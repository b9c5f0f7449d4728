#pragma once

#include <QLabel>
#include <QStyledItemDelegate>

#include <optional>

// A figure shown without its first digits is another figure. These pieces keep amounts whole on
// screen: a label never laid out narrower than its text (its window grows instead), and a grid
// cell that draws a right-aligned text smaller, never with an ellipsis, when its column is too
// narrow for it.

// The smallest point size a figure is drawn at before it gives way to "#####".
inline constexpr qreal smallestFigurePoints = 5.0;

// A font like `font`, smaller where `text` needs more than `width` pixels in it; empty when even
// the smallest size does not fit.
std::optional<QFont> fontFitting(const QFont &font, const QString &text, int width);

// A label that shows a figure (a total, a balance, a count). Its width is the design width or what
// its text needs, whichever is more, so a longer figure widens the window's layout, and the
// window with it, as soon as it is set. Squeezed below that anyway (a window already as wide as
// the screen), it draws the text smaller.
class FigureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit FigureLabel(const QString &text = QString(), int designWidth = 0, QWidget *parent = nullptr);

    void setDesignWidth(int width);
    int designWidth() const { return m_designWidth; }
    // The width the text needs with the label's frame and margins.
    int neededWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_designWidth;
};

// Draws the cells of a grid as the style does, except that a right-aligned text (the grids'
// figures) too wide for its cell is drawn smaller, and past the smallest size as "#####", instead
// of being cut or ending in an ellipsis. Left-aligned texts (names) keep the style's ellipsis.
class FigureDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

/*
 * Draws the window's pixmaps in code: round dots of a given colour and size centred on a
 * transparent 15-pixel square, and a bar shaded from light to dark blue from top to bottom.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace Pictures {

namespace {

QPixmap dot(const QColor &fill, int diameter)
{
    QPixmap pixmap(15, 15);
    // Without the transparent fill the corners outside the circle would keep whatever the new
    // pixmap held.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(150));
    painter.setBrush(fill);
    // Centres the circle: a diameter of 7 gives an offset of 4.0, and 11 gives 2.0.
    const qreal offset = (15 - diameter) / 2.0;
    painter.drawEllipse(QRectF(offset, offset, diameter, diameter));
    return pixmap;
}

} // namespace

QPixmap stationDot()
{
    return dot(QColor(0xc0, 0xc0, 0xc0), 7);
}

QPixmap walkingDot()
{
    return dot(QColor(0x00, 0x40, 0xc0), 11);
}

QPixmap progressBar()
{
    QPixmap pixmap(301, 16);
    QPainter painter(&pixmap);
    QLinearGradient shade(0, 0, 0, 16);
    shade.setColorAt(0.0, QColor(0x9c, 0xc4, 0xff));
    shade.setColorAt(0.5, QColor(0x1e, 0x5a, 0xd2));
    shade.setColorAt(1.0, QColor(0x0a, 0x32, 0x8c));
    painter.fillRect(pixmap.rect(), shade);
    return pixmap;
}

} // namespace Pictures

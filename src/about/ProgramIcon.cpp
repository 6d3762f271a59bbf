/*
 * Draws the icon on a 64-unit grid scaled to `size`, so every size has the same shapes: a blue
 * reader body, a green window and a yellow card with two navy lines.
 */
#include "about/ProgramIcon.h"

#include <QPainter>

QImage programIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 x 64 grid.
    p.scale(size / 64.0, size / 64.0);
    // Below 32 pixels the grid is shrunk to less than half, so the outline is drawn thicker to
    // stay visible; at 16 pixels a 3-unit pen becomes 0.75 pixels.
    const qreal outline = size < 32 ? 3.0 : 2.0;
    p.setPen(QPen(QColor(30, 30, 40), outline));
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(14, 3, 36, 58), 7, 7);
    p.setBrush(QColor(20, 170, 80));
    p.drawEllipse(QPointF(32, 15), 5.5, 5.5);
    p.setBrush(QColor(250, 200, 40));
    p.drawRoundedRect(QRectF(22, 30, 38, 26), 4, 4);
    p.setPen(QPen(QColor(0, 0, 128), outline));
    p.drawLine(QPointF(28, 38), QPointF(52, 38));
    p.drawLine(QPointF(28, 46), QPointF(44, 46));
    return image;
}

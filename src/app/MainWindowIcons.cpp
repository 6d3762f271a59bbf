/*
 * Paints the main window's small icons by hand onto transparent 16-pixel pixmaps, in one dark ink:
 * four record-navigation arrows and a magnifying glass. The arrows share one triangle helper, and
 * First and Last add a bar. Each call paints a fresh pixmap and wraps it in an icon.
 */
#include "app/MainWindowIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace MainWindowIcons {

namespace {
constexpr int kSize = 16;
const QColor kInk(40, 40, 40);

QPixmap blank()
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a triangle between y 3 and y 12 with its tip at y 7. Pointing right, the flat side is at
// left and the tip at left + 5; pointing left, the flat side is at left + 6 and the tip at left +
// 1. For First, left 6 puts the tip at x 7, just right of the bar at x 4 to 5.
void triangle(QPainter& p, bool pointsLeft, int left)
{
    QPolygon poly;
    if (pointsLeft)
        poly << QPoint(left + 6, 3) << QPoint(left + 6, 12) << QPoint(left + 1, 7);
    else
        poly << QPoint(left, 3) << QPoint(left, 12) << QPoint(left + 5, 7);
    p.drawPolygon(poly);
}
} // namespace

QIcon navigate(Navigate which)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(kInk);
    p.setBrush(kInk);
    switch (which) {
    case Navigate::First:
        p.fillRect(QRect(4, 3, 2, 10), kInk);
        triangle(p, true, 6);
        break;
    case Navigate::Prior:
        triangle(p, true, 4);
        break;
    case Navigate::Next:
        triangle(p, false, 6);
        break;
    case Navigate::Last:
        triangle(p, false, 4);
        p.fillRect(QRect(10, 3, 2, 10), kInk);
        break;
    }
    return QIcon(pixmap);
}

QIcon search()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.6));
    p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
    return QIcon(pixmap);
}

} // namespace MainWindowIcons

/*
 * Paints each picture afresh with QPainter and returns it as a pixmap by value; nothing is cached.
 * Each drawing takes a cleared canvas, opens its own painter on it, turns smoothing on and then
 * lays its shapes in order, so later ones cover earlier ones. Coordinates are canvas pixels from
 * the top left corner, with y growing downwards.
 */
#include "gridpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace windows::pictures {

namespace {

QPixmap canvas(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined pixels; the transparent fill lets the background show around the
    // drawing.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void smooth(QPainter& painter)
{
    // The hint belongs to the painter, not to the pixmap, so every new painter needs it again.
    painter.setRenderHint(QPainter::Antialiasing);
}

} // namespace

QPixmap sortArrow()
{
    QPixmap pixmap = canvas(10, 10);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    return pixmap;
}

QPixmap maleSymbol()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(20, 60, 160), 1.6));
    painter.drawEllipse(QRectF(2, 6, 8, 8));
    // The circle has centre (6, 10) and radius 4, so its rim at 45 degrees lies near (8.8, 7.2):
    // the shaft starts there and stays out of the ring.
    painter.drawLine(QPointF(8.8, 7.2), QPointF(14, 2));
    painter.drawLine(QPointF(9.5, 2), QPointF(14, 2));
    painter.drawLine(QPointF(14, 2), QPointF(14, 6.5));
    return pixmap;
}

QPixmap femaleSymbol()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(170, 30, 60), 1.6));
    painter.drawEllipse(QRectF(4, 1, 8, 8));
    painter.drawLine(QPointF(8, 9), QPointF(8, 15));
    painter.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
    return pixmap;
}

QPixmap leaf()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter painter(&pixmap);
    smooth(painter);
    QPainterPath blade;
    blade.moveTo(2, 14);
    blade.cubicTo(2, 5, 7, 2, 14, 2);
    // The second curve ends at the starting point (2, 14), which closes the outline for the fill.
    blade.cubicTo(14, 9, 10, 14, 2, 14);
    painter.setPen(QPen(QColor(30, 100, 30), 1));
    painter.setBrush(QColor(90, 170, 60));
    painter.drawPath(blade);
    painter.drawLine(QPointF(3, 13), QPointF(12, 4));
    return pixmap;
}

QPixmap closeCross()
{
    QPixmap pixmap = canvas(12, 12);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(170, 30, 30), 2));
    painter.drawLine(QPointF(2, 2), QPointF(10, 10));
    painter.drawLine(QPointF(10, 2), QPointF(2, 10));
    return pixmap;
}

QPixmap magnifier()
{
    QPixmap pixmap = canvas(20, 20);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(50, 50, 50), 2));
    painter.setBrush(QColor(200, 225, 245));
    painter.drawEllipse(QRectF(2, 2, 11, 11));
    painter.setPen(QPen(QColor(90, 60, 30), 3));
    painter.drawLine(QPointF(12, 12), QPointF(18, 18));
    return pixmap;
}

QPixmap keyboard()
{
    QPixmap pixmap = canvas(24, 20);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(50, 50, 50), 1.5));
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(1, 3, 22, 14), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    // Keys are 2.4 wide at steps of 3.6: the fifth runs from 17.9 to 20.3, inside the body's right
    // edge at 23. The second row ends at 11.2, above the space bar.
    for (int row = 0; row < 2; ++row)
        for (int key = 0; key < 5; ++key)
            painter.drawRect(QRectF(3.5 + key * 3.6, 5.5 + row * 3.5, 2.4, 2.2));
    painter.drawRect(QRectF(6, 12.6, 12, 2.2)); // the space bar
    return pixmap;
}

QPixmap insect()
{
    QPixmap pixmap = canvas(32, 32);
    QPainter painter(&pixmap);
    smooth(painter);
    painter.setPen(QPen(QColor(30, 30, 30), 1.5));
    // Side mirrors the drawing about x = 16. The legs start at y 13, 18 and 23 and end at 9, 18
    // and 27. They come before the body, whose fill hides their inner ends.
    for (int side : {-1, 1}) {
        for (int leg = 0; leg < 3; ++leg) {
            const double y = 13 + leg * 5;
            painter.drawLine(QPointF(16, y), QPointF(16 + side * 12, y + (leg - 1) * 4));
        }
        painter.drawLine(QPointF(16, 6), QPointF(16 + side * 7, 1));
    }
    painter.setBrush(QColor(40, 90, 60));
    painter.drawEllipse(QRectF(10, 11, 12, 18));
    painter.setBrush(QColor(30, 60, 40));
    painter.drawEllipse(QRectF(12, 5, 8, 7));
    painter.drawLine(QPointF(16, 12), QPointF(16, 29));
    return pixmap;
}

} // namespace windows::pictures

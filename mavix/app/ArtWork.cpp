/*
 * Paints the program's two pictures with QPainter and hands them out by number. Each call paints a
 * fresh image and keeps no copy. Later strokes cover earlier ones, so the order of drawing
 * matters.
 */
#include "mavix/app/ArtWork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

QImage splashBitmap()
{
    QImage image(420, 260, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sea(0, 0, 0, image.height());
    sea.setColorAt(0.0, QColor(0x2E, 0x8B, 0xC9));
    sea.setColorAt(0.35, QColor(0x10, 0x5A, 0x9A));
    sea.setColorAt(1.0, QColor(0x03, 0x1E, 0x45));
    // A new QImage holds undefined pixels, so the gradient has to cover the whole area first.
    p.fillRect(image.rect(), sea);

    // The surface and a dive profile down to the bottom and back.
    p.setPen(QPen(QColor(0xD8, 0xF0, 0xFF), 2));
    QPainterPath surface;
    surface.moveTo(0, 46);
    // Each step draws one 20-pixel arc whose control point alternates between 40 and 52, above and
    // below the line at 46: x = 0 bends up, x = 20 bends down.
    for (int x = 0; x <= image.width(); x += 20)
        surface.quadTo(x + 10, x % 40 == 0 ? 40 : 52, x + 20, 46);
    p.drawPath(surface);

    p.setPen(QPen(QColor(0xFF, 0xC8, 0x40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF profile[] = {{30, 48}, {80, 200}, {190, 205}, {250, 150}, {320, 140}, {350, 100},
                               {380, 100}, {395, 48}};
    p.drawPolyline(profile, int(std::size(profile)));

    // Bubbles.
    p.setPen(QPen(QColor(0xE0, 0xF4, 0xFF, 200), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF bubbles[] = {{88, 180}, {94, 160}, {86, 142}, {97, 122}, {200, 185}, {206, 168}};
    int r = 4;
    for (const QPointF& b : bubbles) {
        p.drawEllipse(b, r, r);
        // Radii alternate between 4 and 6.
        r = r == 4 ? 6 : 4;
    }

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawText(QRect(0, 70, image.width(), 80), Qt::AlignCenter, QStringLiteral("Mavix"));

    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(18);
    p.setFont(sub);
    p.setPen(QColor(0xCC, 0xE8, 0xFF));
    p.drawText(QRect(0, 140, image.width(), 30), Qt::AlignCenter,
               QString::fromUtf8("Carnet de plongée"));

    p.setPen(QPen(QColor(0x00, 0x10, 0x30), 2));
    p.setBrush(Qt::NoBrush);
    // The inset of 1 keeps the 2-pixel pen, centred on the outline, wholly inside the image.
    p.drawRect(image.rect().adjusted(1, 1, -1, -1));
    return image;
}

QImage bulbBitmap()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow's centre (14, 11) lies up and left of the bulb's centre (16, 12), which puts the
    // highlight off-centre.
    QRadialGradient glow(14, 11, 12);
    glow.setColorAt(0, QColor(0xFF, 0xFF, 0xC0));
    glow.setColorAt(1, QColor(0xF0, 0xC8, 0x20));
    p.setBrush(glow);
    p.setPen(QPen(QColor(0x60, 0x50, 0x00), 1.2));
    p.drawEllipse(QRectF(6, 2, 20, 20));
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // The socket starts at 21, one pixel above the bulb's lower edge at 22, and is drawn later to
    // cover it.
    p.drawRect(QRectF(11, 21, 10, 7));
    p.drawLine(QPointF(11, 24), QPointF(21, 24));
    p.drawLine(QPointF(13, 30), QPointF(19, 30));
    return image;
}

} // namespace

QImage LoadMavixBitmap(int id)
{
    switch (id) {
    case 102:
        return splashBitmap();
    case 103:
        return bulbBitmap();
    default:
        return {};
    }
}

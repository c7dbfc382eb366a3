/*
 * Paints the program's pictures into images in memory with fixed coordinates, so no picture files
 * are needed to make them. Each public function gets a filled image from blank, opens a painter on
 * it, draws from back to front and returns it. Pen, brush and font stay set in the painter until
 * changed, so the order of the calls decides both what covers what and which colours a shape gets.
 */
#include "sirulwin/res/SirulPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A new QImage holds undefined pixels, so the fill is needed even for a transparent picture.
QImage blank(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The dive computer of the pictures: a round case with its display and two buttons.
void drawComputer(QPainter& p, QPointF centre, double radius)
{
    // Every measure is a share of the radius, so the computer keeps its shape at any size; the
    // splash picture's 70 gives an outline 4.2 pixels wide.
    p.setPen(QPen(QColor(30, 30, 40), radius * 0.06));
    // The gradient's centre lies up and to the left of the case's, which makes the case look lit
    // from there.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    body.setColorAt(0, QColor(250, 210, 60));
    body.setColorAt(1, QColor(200, 120, 20));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    const QRectF display(centre.x() - radius * 0.62, centre.y() - radius * 0.42, radius * 1.24, radius * 0.84);
    p.setBrush(QColor(170, 200, 160));
    p.drawRoundedRect(display, radius * 0.1, radius * 0.1);
    p.setPen(QColor(30, 50, 30));
    QFont digits("Liberation Sans");
    // Pixel sizes are whole numbers: radius 70 gives 23.8, cut to 23. A radius below 3 would give
    // 0, which Qt does not accept as a font size.
    digits.setPixelSize(static_cast<int>(radius * 0.34));
    digits.setBold(true);
    p.setFont(digits);
    p.drawText(display, Qt::AlignCenter, "21.4 m");
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 50));
    // The buttons start at 0.58 of the radius below the centre, clear of the display, which ends
    // at 0.42.
    p.drawEllipse(centre + QPointF(-radius * 0.35, radius * 0.68), radius * 0.1, radius * 0.1);
    p.drawEllipse(centre + QPointF(radius * 0.35, radius * 0.68), radius * 0.1, radius * 0.1);
}

} // namespace

QImage SplashPicture()
{
    // The white is covered at once by the gradient, which fills the whole rectangle and leaves the
    // picture opaque.
    QImage image = blank(480, 332, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sea(0, 0, 0, 332);
    sea.setColorAt(0, QColor(120, 200, 240));
    sea.setColorAt(0.45, QColor(20, 110, 180));
    sea.setColorAt(1, QColor(5, 30, 80));
    p.fillRect(image.rect(), sea);
    // Bubbles rising from the computer.
    p.setPen(QPen(QColor(230, 245, 255, 200), 2));
    p.setBrush(QColor(255, 255, 255, 60));
    // Centre x, centre y and radius of each bubble. The lowest ends at 156, just above the
    // computer's case, whose top is at 228 - 70 = 158.
    const int bubbles[][3] = {{352, 150, 6}, {362, 118, 9}, {348, 84, 7}, {366, 52, 11}, {354, 22, 8}};
    for (const auto& b : bubbles)
        p.drawEllipse(QPointF(b[0], b[1]), b[2], b[2]);
    drawComputer(p, QPointF(360, 228), 70);
    // The sea floor.
    QPainterPath floor;
    // The path runs along the curved top from left to right and down to the lower right corner;
    // filling closes it along the bottom edge.
    floor.moveTo(0, 332);
    floor.cubicTo(120, 292, 260, 318, 480, 300);
    floor.lineTo(480, 332);
    p.fillPath(floor, QColor(200, 180, 120));
    p.setPen(Qt::white);
    QFont name("Liberation Sans");
    name.setPixelSize(58);
    name.setBold(true);
    p.setFont(name);
    p.drawText(QRectF(24, 60, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, "Sirula");
    QFont line("Liberation Sans");
    line.setPixelSize(18);
    p.setFont(line);
    p.drawText(QRectF(28, 140, 300, 60), Qt::AlignLeft | Qt::TextWordWrap, "Settings of the dive computer");
    line.setPixelSize(14);
    p.setFont(line);
    p.drawText(QRectF(28, 200, 300, 30), Qt::AlignLeft, "Version 2.10");
    return image;
}

// Drawn on a transparent ground, so whatever lies behind shows around the lungs.
QImage BreathPicture()
{
    QImage image = blank(56, 56);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 30, 40), 1.5));
    p.setBrush(QColor(230, 120, 130));
    // Two lungs beside the windpipe.
    QPainterPath left;
    left.moveTo(25, 14);
    left.cubicTo(12, 12, 5, 34, 8, 48);
    left.cubicTo(14, 52, 22, 50, 25, 44);
    left.closeSubpath();
    p.drawPath(left);
    // The mirror image of the left lung about x = 28: each x becomes 56 - x, so 25 turns into 31
    // and 5 into 51. A change to one side needs the same change on the other.
    QPainterPath right;
    right.moveTo(31, 14);
    right.cubicTo(44, 12, 51, 34, 48, 48);
    right.cubicTo(42, 52, 34, 50, 31, 44);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 30, 40), 3));
    // Drawn after the lungs so that its two branches, which fork at y = 22, lie on top of them.
    p.drawLine(QPointF(28, 3), QPointF(28, 22));
    p.drawLine(QPointF(28, 22), QPointF(22, 28));
    p.drawLine(QPointF(28, 22), QPointF(34, 28));
    return image;
}

QImage ScrPicture()
{
    QImage image = blank(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The loop of a semi-closed rebreather: gas going round, with its bag.
    p.setPen(QPen(QColor(20, 90, 160), 4));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one
    // starts at 30 degrees and runs 300, leaving a gap of 60 at the right.
    p.drawArc(QRectF(6, 6, 36, 36), 30 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 90, 160));
    QPolygonF head;
    // Placed over the arc's start, which is near (39.6, 15).
    head << QPointF(40, 10) << QPointF(44, 22) << QPointF(33, 17);
    p.drawPolygon(head);
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QRectF(16, 16, 16, 16));
    return image;
}

// The name is compared exactly, capitals included; any other name ends in the null image, which a
// caller can tell by isNull.
QImage SpeedGlyph(std::string_view button)
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(20, 20, 110);
    if (button == "ReadBtn" || button == "WriteBtn") {
        // The computer, and an arrow out of it (read) or into it (write).
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(240, 190, 40));
        p.drawEllipse(QRectF(1, 8, 7, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(button == "ReadBtn" ? QColor(0, 130, 0) : QColor(180, 0, 0));
        QPolygonF arrow;
        if (button == "ReadBtn")
            arrow << QPointF(7, 6) << QPointF(12, 1) << QPointF(12, 4) << QPointF(15, 4) << QPointF(15, 8)
                  << QPointF(12, 8) << QPointF(12, 11);
        else
            arrow << QPointF(15, 4) << QPointF(10, 9) << QPointF(10, 6) << QPointF(7, 6) << QPointF(7, 2)
                  << QPointF(10, 2) << QPointF(10, -1);
        p.drawPolygon(arrow);
    } else if (button == "WakeUpBtn") {
        // A bell.
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(250, 210, 60));
        QPainterPath bell;
        bell.moveTo(3, 12);
        bell.cubicTo(5, 10, 4, 3, 8, 3);
        bell.cubicTo(12, 3, 11, 10, 13, 12);
        bell.closeSubpath();
        p.drawPath(bell);
        p.setBrush(ink);
        p.drawEllipse(QRectF(6.5, 12, 3, 3));
    } else if (button == "PrintBtn") {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // The half-pixel edges put the one-pixel outline on whole pixels, which keeps it sharp
        // with antialiasing on. The sheet coming out is drawn last because it overlaps the body
        // from 10.5 to 12.5.
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    } else {
        return QImage();
    }
    return image;
}

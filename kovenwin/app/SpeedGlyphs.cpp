/*
 * Draws the program's pictures in code, so that no image files are needed for them. A button's
 * name selects its drawing in draw, which paints on a transparent 16 x 16 image; SpeedGlyph wraps
 * that image as an icon. ProgramPicture paints the larger 480 x 300 picture separately. In both, y
 * grows downwards and later shapes cover earlier ones, so the order of the calls is part of the
 * drawing.
 */
#include "kovenwin/app/SpeedGlyphs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kBlue(0, 0, 160);
const QColor kSea(0, 128, 192);
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 224, 0);
const QColor kGrey(128, 128, 128);

// A sheet with its top right corner folded. It leaves the ink pen and the paper brush set, so
// callers choose their own pen afterwards.
void page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14),
                            QPoint(3, 14)}));
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}

// The line runs from the surface at y 3 down to y 12, rises to a level stretch at y 7 and ends at
// y 3 again.
void profile(QPainter& p, const QColor& colour, int width)
{
    p.setPen(QPen(colour, width));
    p.drawPolyline(QPolygon({QPoint(1, 3), QPoint(4, 11), QPoint(9, 12), QPoint(11, 7),
                             QPoint(14, 7), QPoint(15, 3)}));
}

// Each branch sets its own pen and brush, as nothing is carried over between buttons. An unknown
// name matches no branch and leaves the image transparent. With the one-pixel pen an outlined
// rectangle covers one pixel more than its width and height: 13 from x 1 ends at x 14.
void draw(QPainter& p, std::string_view b)
{
    if (b == "NewButton") {
        page(p);
    } else if (b == "OpenButton") {
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(6, 4), QPoint(7, 6), QPoint(14, 6),
                                QPoint(14, 14), QPoint(1, 14)}));
        p.setBrush(QColor(255, 240, 128));
        // The open front flap is drawn second, so that it covers the lower part of the folder's
        // back.
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    } else if (b == "SaveButton") {
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(kGrey);
        p.drawRect(4, 9, 7, 5);
    } else if (b == "PrintButton") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(kGrey);
        p.drawRect(1, 6, 13, 6);
        p.setBrush(kPaper);
        p.drawRect(4, 10, 7, 5);
    } else if (b == "TransferButton") {
        p.setPen(kInk);
        p.setBrush(kGrey);
        p.drawRoundedRect(1, 2, 6, 9, 2, 2);
        p.setBrush(kPaper);
        p.drawRect(9, 3, 6, 8);
        p.setPen(QPen(kRed, 2));
        p.drawLine(5, 13, 12, 13);
        // Only the upper barb of the arrowhead is drawn; it meets the shaft at its right end, (12,
        // 13).
        p.drawLine(10, 11, 12, 13);
    } else if (b == "EditButton") {
        page(p);
        p.setPen(QPen(kRed, 2));
        p.drawLine(5, 12, 13, 4);
    } else if (b == "InsertButton") {
        page(p);
        p.setPen(QPen(kGreen, 2));
        p.drawLine(8, 6, 8, 12);
        p.drawLine(5, 9, 11, 9);
    } else if (b == "DeleteButton") {
        page(p);
        p.setPen(QPen(kRed, 2));
        p.drawLine(5, 6, 11, 12);
        p.drawLine(11, 6, 5, 12);
    } else if (b == "StatisticButton") {
        p.setPen(kInk);
        p.setBrush(kSea);
        p.drawRect(1, 8, 3, 6);
        p.setBrush(kRed);
        p.drawRect(6, 3, 3, 11);
        p.setBrush(kGreen);
        p.drawRect(11, 6, 3, 8);
    } else if (b == "SelectButton") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        for (int y : {1, 6, 11}) {
            p.drawRect(1, y, 13, 3);
        }
        p.setBrush(kBlue);
        // The middle of the three rows is painted again in blue, so it looks like a marked row.
        p.drawRect(1, 6, 13, 3);
    } else if (b == "TimeZoneButton") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawEllipse(1, 1, 13, 13);
        p.drawLine(8, 8, 8, 3);
        p.drawLine(8, 8, 11, 9);
    } else if (b == "DataButton") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(1, 2, 13, 11);
        p.setBrush(kBlue);
        // A blue strip over the top edge makes the frame read as a window with a title bar.
        p.drawRect(1, 2, 13, 2);
        for (int y : {7, 10})
            p.drawLine(3, y, 12, y);
    } else if (b == "GraphButton") {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(0, 0, 15, 15);
        profile(p, kBlue, 2);
    } else if (b == "DiveCompButton") {
        p.setPen(kInk);
        p.setBrush(kGrey);
        // The strap comes first, then the round case over it, then the display on the case.
        p.drawRect(6, 0, 3, 15);
        p.setBrush(kYellow);
        p.drawEllipse(2, 3, 11, 10);
        p.setBrush(QColor(160, 220, 160));
        p.drawRect(4, 6, 7, 4);
    } else if (b == "FaktDataButton") {
        p.setPen(kRed);
        p.setBrush(kRed);
        QPainterPath heart;
        // The outline starts at the lower tip, climbs the left side, dips to the notch at (8, 5)
        // and returns down the right side to the tip.
        heart.moveTo(8, 14);
        heart.cubicTo(0, 8, 1, 2, 5, 2);
        heart.cubicTo(7, 2, 8, 4, 8, 5);
        heart.cubicTo(8, 4, 9, 2, 11, 2);
        heart.cubicTo(15, 2, 16, 8, 8, 14);
        p.drawPath(heart);
    } else if (b == "TissDataButton") {
        p.setPen(kInk);
        const QColor layers[] = {QColor(255, 192, 192), QColor(255, 128, 128), kRed,
                                 QColor(128, 0, 0)};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(layers[i]);
            // The tops lie at y 1, 4, 7 and 10. Each band is 3 high, so neighbours share one
            // border line.
            p.drawRect(1, 1 + 3 * i, 13, 3);
        }
    }
}

} // namespace

QImage SpeedGlyphImage(std::string_view button)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before a glyph that covers only
    // part of it is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p, button);
    return image;
}

QIcon SpeedGlyph(std::string_view button)
{
    // QPixmap needs a running QGuiApplication, so icons cannot be made before it exists.
    return QIcon(QPixmap::fromImage(SpeedGlyphImage(button)));
}

QImage ProgramPicture()
{
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, 300);
    water.setColorAt(0, QColor(110, 190, 230));
    water.setColorAt(1, QColor(0, 40, 100));
    // The gradient covers every pixel, which the image needs because it starts out undefined.
    p.fillRect(image.rect(), water);
    // Light from above.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        // An alpha of 18 out of 255 keeps the shafts faint.
        p.setBrush(QColor(255, 255, 255, 18));
        // Each shaft widens from 30 pixels at the top to 90 at the bottom. With a step of 80
        // neighbours overlap by 10 there: the first ends at x 70, the second begins at x 60.
        p.drawPolygon(QPolygon({QPoint(40 + 80 * i, 0), QPoint(70 + 80 * i, 0),
                                QPoint(10 + 80 * i + 60, 300), QPoint(80 * i - 20, 300)}));
    }
    // A dive profile with its stop.
    QPolygon dive;
    // Larger y is deeper: the deepest point is y 230, and the level stretches lie at y 150 and y
    // 110.
    dive << QPoint(20, 40) << QPoint(90, 210) << QPoint(250, 230) << QPoint(300, 150)
         << QPoint(360, 150) << QPoint(380, 110) << QPoint(430, 110) << QPoint(450, 40);
    p.setPen(QPen(QColor(255, 255, 255), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(dive);
    p.setPen(QPen(QColor(255, 0, 255), 4, Qt::SolidLine, Qt::RoundCap));
    // Repaints the rise between the two level stretches in magenta; its ends must match the points
    // of the profile above.
    p.drawLine(360, 150, 380, 110);
    // Bubbles.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        // The radii repeat as 4, 7, 10, because i * 3 modulo 9 runs through 0, 3 and 6.
        int r = 4 + (i * 3) % 9;
        // The bubbles climb from y 260 to y 80 in steps of 30 and shift through x 400, 414 and
        // 428.
        p.drawEllipse(QPoint(400 + (i % 3) * 14, 260 - i * 30), r, r);
    }
    QFont title("DejaVu Sans", 44, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRect(0, 50, 480, 70), Qt::AlignCenter, "Kovena");
    QFont small("DejaVu Sans", 12);
    p.setFont(small);
    // The box ends at x 470, which leaves a margin of 10 pixels to the right of the text.
    p.drawText(QRect(0, 255, 470, 30), Qt::AlignRight | Qt::AlignVCenter, "Version 2.10");
    return image;
}

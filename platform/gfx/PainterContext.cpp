/*
 * Turns drawing calls in logical coordinates into calls on a QPainter owned by the caller. The
 * select calls first store the new pen, brush or font in state_ through the base class, then push
 * it into the painter, where later figures pick it up. Points pass through toDevice and lengths
 * through deviceLength, both resting on a scale fixed in the constructor. Text, fills, pixels and
 * images switch to plain copying for one call and then put the raster operation back. Contexts
 * nested on one painter must end in reverse order, since they save and restore its state.
 */
#include "platform/gfx/PainterContext.h"

#include "platform/base/Cp1252.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

QColor toQColor(Color color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

Color fromQColor(const QColor& color)
{
    return rgb(color.red(), color.green(), color.blue());
}

QImage makeBitmap(int width, int height, Color fill)
{
    // A QImage with a zero or negative side would be a null image that no painter can draw on, so
    // each side is at least one pixel.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(toQColor(fill));
    return image;
}

QImage makePageImage(int widthMm, int heightMm)
{
    QImage image = makeBitmap(widthMm * 10, heightMm * 10, 0xFFFFFF);
    image.setDotsPerMeterX(10000);  // 254 dots an inch: one pixel per 0.1 mm
    image.setDotsPerMeterY(10000);
    return image;
}

namespace {

// The composition a drawing operation uses: the context's raster operation for lines and
// figures; text, fills, pixels and images always copy.
class CompositionScope {
public:
    CompositionScope(QPainter& painter, QPainter::CompositionMode mode)
        : painter_(painter), old_(painter.compositionMode())
    {
        if (mode != old_) painter_.setCompositionMode(mode);
    }
    ~CompositionScope()
    {
        if (painter_.compositionMode() != old_) painter_.setCompositionMode(old_);
    }
    CompositionScope(const CompositionScope&) = delete;
    CompositionScope& operator=(const CompositionScope&) = delete;

private:
    QPainter& painter_;
    QPainter::CompositionMode old_;
};

} // namespace

PainterContext::PainterContext(QPainter& painter, MapMode mode, int pixelsPerInch)
    : DrawContext(mode, pixelsPerInch), painter_(painter)
{
    // Saved before any setting is touched, so that the restore in the destructor gives the caller
    // back its own pen, brush, font and mode.
    painter_.save();
    if (mode == MapMode::TenthMillimetres) {
        const QPaintDevice* device = painter_.device();
        // Scale 1 means 254 dots an inch. A 600 dpi device gives 600 / 254, about 2.36 pixels per
        // 0.1 mm; a missing device or a resolution of zero counts as 254. The horizontal
        // resolution serves both axes.
        const int dpi = device ? device->logicalDpiX() : 254;
        scale_ = (dpi > 0 ? dpi : 254) / 254.0;
    }
    // Lines are drawn pixel-exact, as the inverting cursor and the pixel offsets need.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    applyPen();
    applyBrush();
    applyFont();
}

PainterContext::~PainterContext()
{
    painter_.restore();
}

QPoint PainterContext::toDevice(Point p) const
{
    if (!isPaper()) return QPoint(p.x, p.y);
    // On paper logical y grows upward and device y downward, hence the minus. At scale 1 the point
    // 100,-50 lands on pixel 100,50.
    return QPoint(static_cast<int>(std::lround(p.x * scale_)),
                  static_cast<int>(std::lround(-p.y * scale_)));
}

Point PainterContext::toLogical(QPoint p) const
{
    if (!isPaper()) return Point{p.x(), p.y()};
    // Below 254 dpi several logical points share a pixel, so a round trip may not return the same
    // point.
    return Point{static_cast<int>(std::lround(p.x() / scale_)),
                 static_cast<int>(std::lround(-p.y() / scale_))};
}

int PainterContext::deviceLength(int logical) const
{
    return static_cast<int>(std::lround(logical * scale_));
}

Pen PainterContext::selectPen(const Pen& pen)
{
    Pen old = DrawContext::selectPen(pen);
    applyPen();
    return old;
}

Brush PainterContext::selectBrush(const Brush& brush)
{
    Brush old = DrawContext::selectBrush(brush);
    applyBrush();
    return old;
}

Font PainterContext::selectFont(const Font& font)
{
    Font old = DrawContext::selectFont(font);
    applyFont();
    return old;
}

RasterOp PainterContext::setRasterOp(RasterOp op)
{
    RasterOp old = DrawContext::setRasterOp(op);
    // Invert flips what is already there whatever the pen colour, while Xor mixes the pen colour
    // in. The mode stays on the painter until the next call.
    painter_.setCompositionMode(op == RasterOp::Invert ? QPainter::RasterOp_NotDestination
                                : op == RasterOp::Xor  ? QPainter::RasterOp_SourceXorDestination
                                                       : QPainter::CompositionMode_SourceOver);
    return old;
}

void PainterContext::applyPen()
{
    const Pen& p = state_.pen;
    if (p.style == PenStyle::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    // A thin pen can round to 0 on paper: 1 unit at 96 dpi is 0.38 pixels. The branches below turn
    // 0 and 1 alike into width 0, which Qt draws one pixel wide at any scale and which drawLine
    // tests to recognise such lines.
    const int width = deviceLength(p.width);
    QPen pen(toQColor(p.color));
    if (p.style == PenStyle::Dot) {
        // One pixel set, one skipped.
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1.0, 1.0});
    } else if (width <= 1) {
        pen.setWidth(0);  // one device pixel
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter_.setPen(pen);
}

void PainterContext::applyBrush()
{
    const Brush& b = state_.brush;
    if (b.style == BrushStyle::Null)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(QBrush(toQColor(b.color)));
}

void PainterContext::applyFont()
{
    const Font& f = state_.font;
    QFont font{QString::fromStdString(f.face)};
    int pixels;
    if (f.pointTenths > 0) {
        // Points relative to the device: the pixel mapping's dots an inch (96 on screen), the
        // device's own on paper.
        const double dpi = isPaper() ? scale_ * 254.0 : unitsPerInch();
        // There are 720 tenths of a point in an inch. 12 points at 96 dots an inch give 120 * 96 /
        // 720 = 16 pixels; at 600 dpi they give 100.
        pixels = static_cast<int>(std::lround(f.pointTenths * dpi / 720.0));
    } else {
        pixels = deviceLength(std::abs(f.height));
    }
    font.setPixelSize(std::max(pixels, 1));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 100, 900)));
    font.setItalic(f.italic);
    if (f.width > 0) {
        // Measured after size, weight and slant are set, as each can change the average width. A
        // natural 8 pixels with 6 wanted gives a stretch of 75 percent.
        const int natural = QFontMetrics(font).averageCharWidth();
        const int wanted = deviceLength(f.width);
        if (natural > 0 && wanted > 0) font.setStretch(std::clamp(wanted * 100 / natural, 1, 4000));
    }
    painter_.setFont(font);
}

QRect PainterContext::deviceRect(const Rect& r) const
{
    const QPoint a = toDevice(Point{r.left, r.top});
    const QPoint b = toDevice(Point{r.right, r.bottom});
    // The flipped y axis swaps top and bottom on paper, so the corners are sorted to keep width
    // and height from going negative.
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    return QRect(left, top, right - left, bottom - top);
}

QRect PainterContext::outlineRect(const Rect& r) const
{
    const QRect d = deviceRect(r);
    // A one-pixel outline of a QRect reaches one pixel past its width and height. For 0,0 to 10,10
    // the size becomes 9 by 9, so the outline covers pixels 0 to 9; an empty rectangle stays at 0.
    return QRect(d.left(), d.top(), std::max(d.width() - 1, 0), std::max(d.height() - 1, 0));
}

void PainterContext::drawLine(Point from, Point to)
{
    if (state_.pen.style == PenStyle::Null) return;
    const QPoint a = toDevice(from);
    const QPoint b = toDevice(to);
    if (painter_.pen().width() == 0) {
        // A one-pixel line of the toolkit leaves out the end with the larger coordinate
        // along its main axis, whichever way it runs. A line drawn toward smaller
        // coordinates (up or to the left) is drawn here up to the pixel before its end,
        // so that it too leaves out its end and keeps its start.
        const int dx = b.x() - a.x();
        const int dy = b.y() - a.y();
        // A line of no length is not backward, as dx and dy are both 0, so steps below is at least
        // 1 and can be divided by.
        const bool backward = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
        if (backward) {
            const int steps = std::max(std::abs(dx), std::abs(dy));
            // From 10,5 to 4,5: dx is -6, steps 6 and f 5/6, so last is 5,5 and pixels 10 down to
            // 5 are drawn. One step gives f = 0 and last equal to a, a single point.
            const double f = static_cast<double>(steps - 1) / steps;
            const QPoint last(a.x() + static_cast<int>(std::lround(dx * f)),
                              a.y() + static_cast<int>(std::lround(dy * f)));
            const QPen saved = painter_.pen();
            QPen both = saved;
            both.setCapStyle(Qt::SquareCap);  // both ends drawn
            painter_.setPen(both);
            if (last == a)
                painter_.drawPoint(a);
            else
                painter_.drawLine(a, last);
            painter_.setPen(saved);
            return;
        }
    }
    painter_.drawLine(a, b);
}

void PainterContext::polyline(std::span<const Point> points)
{
    if (points.size() < 2 || state_.pen.style == PenStyle::Null) return;
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const Point& p : points) polygon << toDevice(p);
    painter_.drawPolyline(polygon);
}

void PainterContext::rectangle(const Rect& r)
{
    painter_.drawRect(outlineRect(r));
}

void PainterContext::ellipse(const Rect& r)
{
    painter_.drawEllipse(outlineRect(r));
}

bool PainterContext::arcAngles(const Rect& r, Point start, Point end, int& startAngle,
                               int& span) const
{
    const QRect box = outlineRect(r);
    if (box.width() <= 0 || box.height() <= 0) return false;
    const double cx = box.left() + box.width() / 2.0;
    const double cy = box.top() + box.height() / 2.0;
    auto angleOf = [&](Point p) {
        const QPoint d = toDevice(p);
        // Counter-clockwise as seen, device y growing downward.
        const double a = std::atan2(-(d.y() - cy), d.x() - cx) * 180.0 / std::numbers::pi;
        return static_cast<int>(std::lround(a * 16.0));
    };
    const int a0 = angleOf(start);
    const int a1 = angleOf(end);
    // Angles are in sixteenths of a degree, as Qt takes them, and the span must run
    // counter-clockwise, from 1 to 5760. From the right (0) to the top (1440) it is 1440; from the
    // top to the right, -1440 becomes 4320. Equal angles give a full turn.
    int s = a1 - a0;
    while (s <= 0) s += 360 * 16;
    while (s > 360 * 16) s -= 360 * 16;
    startAngle = a0;
    span = s;
    return true;
}

void PainterContext::arc(const Rect& r, Point start, Point end)
{
    int a = 0;
    int s = 0;
    if (arcAngles(r, start, end, a, s)) painter_.drawArc(outlineRect(r), a, s);
}

void PainterContext::pie(const Rect& r, Point start, Point end)
{
    int a = 0;
    int s = 0;
    if (arcAngles(r, start, end, a, s)) painter_.drawPie(outlineRect(r), a, s);
}

void PainterContext::fillRect(const Rect& r, Color color)
{
    CompositionScope copy(painter_, QPainter::CompositionMode_SourceOver);
    painter_.fillRect(deviceRect(r), toQColor(color));
}

void PainterContext::setPixel(int x, int y, Color color)
{
    CompositionScope copy(painter_, QPainter::CompositionMode_SourceOver);
    const QPoint d = toDevice(Point{x, y});
    // One logical unit as a square: 2 pixels at 600 dpi, and at 96 dpi, where it rounds to 0,
    // still 1.
    const int side = std::max(deviceLength(1), 1);
    painter_.fillRect(QRect(d.x(), d.y(), side, side), toQColor(color));
}

void PainterContext::textOut(int x, int y, std::string_view text)
{
    if (text.empty()) return;
    const QString s = toQString1252(text);
    const QFontMetrics fm = painter_.fontMetrics();
    const int width = fm.horizontalAdvance(s);
    const int height = fm.height();
    const QPoint anchor = toDevice(Point{x, y});
    int left = anchor.x();
    if (state_.align == TextAlign::Center)
        left -= width / 2;
    else if (state_.align == TextAlign::Right)
        left -= width;

    CompositionScope copy(painter_, QPainter::CompositionMode_SourceOver);
    if (state_.bkMode == BkMode::Opaque)
        painter_.fillRect(QRect(left, anchor.y(), width, height), toQColor(state_.bkColor));
    // The text colour goes in through the painter's pen, so the selected pen is put back
    // afterwards; drawLine and the figures rely on finding it there.
    const QPen pen = painter_.pen();
    painter_.setPen(toQColor(state_.textColor));
    // y is the top of the text, while drawText wants the baseline, hence the ascent.
    painter_.drawText(QPoint(left, anchor.y() + fm.ascent()), s);
    painter_.setPen(pen);
}

Size PainterContext::textExtent(std::string_view text)
{
    const QFontMetrics fm = painter_.fontMetrics();
    const int width = text.empty() ? 0 : fm.horizontalAdvance(toQString1252(text));
    const int height = fm.height();
    if (!isPaper()) return Size{width, height};
    return Size{static_cast<int>(std::lround(width / scale_)),
                static_cast<int>(std::lround(height / scale_))};
}

void PainterContext::drawImage(int x, int y, const QImage& image)
{
    CompositionScope copy(painter_, QPainter::CompositionMode_SourceOver);
    painter_.drawImage(toDevice(Point{x, y}), image);
}

void PainterContext::drawImage(const Rect& target, const QImage& image)
{
    CompositionScope copy(painter_, QPainter::CompositionMode_SourceOver);
    painter_.drawImage(deviceRect(target), image);
}

} // namespace platform

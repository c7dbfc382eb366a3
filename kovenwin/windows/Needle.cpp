/*
 * Draws a dial needle whose angle is worked out anew from value, maximum and rotation at every
 * paint. The setters only store a changed value and ask for a repaint; Paint also works on any
 * other draw context.
 */
#include "kovenwin/windows/Needle.h"

#include "kovenwin/model/ModelConstants.h"
#include "platform/gfx/PainterContext.h"

#include <QPainter>

#include <cmath>
#include <numbers>

TNeedle::TNeedle(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widget beneath the needle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TNeedle::SetColor(platform::Color color)
{
    if (color != color_) {
        color_ = color;
        update();
    }
}

void TNeedle::SetMax(int max)
{
    if (max != max_) {
        max_ = max;
        update();
    }
}

void TNeedle::SetValue(int value)
{
    if (value != value_) {
        value_ = value;
        update();
    }
}

void TNeedle::SetRotation(TRot rotation)
{
    if (rotation != rotation_) {
        rotation_ = rotation;
        update();
    }
}

double TNeedle::BaseAngle() const
{
    return static_cast<int>(rotation_) * std::numbers::pi / 2;
}

// With A90, Max 100 and Value 25 this is a quarter turn plus a quarter turn, so the needle points
// left. A value above Max simply turns on past the full circle.
double TNeedle::Angle() const
{
    const double turn = max_ == 0 ? 0.0 : double(value_) / max_;
    return BaseAngle() + turn * 2 * std::numbers::pi;
}

// Only the width counts, for both centre and radius, so the control has to be square.
QPoint TNeedle::EndPoint() const
{
    const int w = width();
    const int c = w / 2;
    const double r = w / 2;
    return QPoint(c + RoundLong(std::cos(Angle()) * r), c + RoundLong(std::sin(Angle()) * r));
}

void TNeedle::Paint(platform::DrawContext& dc) const
{
    const int c = width() / 2;
    dc.selectPen(platform::Pen::solid(color_, 2));
    dc.selectBrush(platform::Brush::solid(color_));
    dc.setRasterOp(platform::RasterOp::Copy);
    dc.ellipse(platform::Rect{c - 2, c - 2, c + 3, c + 3});
    const QPoint end = EndPoint();
    dc.moveTo(c, c);
    dc.lineTo(end.x(), end.y());
}

void TNeedle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    platform::PainterContext dc(painter, platform::MapMode::Pixels);
    Paint(dc);
}

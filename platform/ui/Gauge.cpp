/*
 * Paints a bar whose height is the share of progress in maximum. The setters keep progress within
 * 0 .. maximum and maximum at 1 or more, so filledHeight() can divide without a check, and they
 * schedule the repaint through update().
 */
#include "platform/ui/Gauge.h"

#include "platform/gfx/PainterContext.h"

#include <QPainter>

#include <algorithm>

namespace platform {

VerticalGauge::VerticalGauge(QWidget* parent) : QWidget(parent) {}

void VerticalGauge::setProgress(int progress)
{
    progress = std::clamp(progress, 0, maximum_);
    if (progress == progress_)
        return;
    progress_ = progress;
    update();
}

void VerticalGauge::setMaximum(int maximum)
{
    maximum_ = std::max(maximum, 1);
    // A smaller maximum pulls progress down with it; raising it again does not bring the old
    // progress back.
    progress_ = std::min(progress_, maximum_);
    update();
}

void VerticalGauge::setForeColor(Color color)
{
    if (color == fore_)
        return;
    fore_ = color;
    update();
}

void VerticalGauge::setBackColor(Color color)
{
    if (color == back_)
        return;
    back_ = color;
    update();
}

int VerticalGauge::filledHeight() const
{
    // Multiplying first, in 64 bits, avoids overflow and early rounding: height 50 at 33 of 100
    // gives 1650 / 100 = 16 pixels.
    return static_cast<int>(static_cast<long long>(height()) * progress_ / maximum_);
}

void VerticalGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(back_));
    const int filled = filledHeight();
    if (filled > 0)
        painter.fillRect(QRect(0, height() - filled, width(), filled), toQColor(fore_));
}

} // namespace platform

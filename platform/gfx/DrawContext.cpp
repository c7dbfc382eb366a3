/*
 * Keeps the selections and the current point that drawing calls depend on, leaving the drawing
 * itself to derived classes. Each setter hands back the value it replaces, and DrawStateSaver puts
 * a whole set of them back when its scope ends.
 */
#include "platform/gfx/DrawContext.h"

#include <cmath>

namespace platform {

Pen DrawContext::selectPen(const Pen& pen)
{
    Pen old = state_.pen;
    state_.pen = pen;
    return old;
}

Brush DrawContext::selectBrush(const Brush& brush)
{
    Brush old = state_.brush;
    state_.brush = brush;
    return old;
}

Font DrawContext::selectFont(const Font& font)
{
    Font old = state_.font;
    state_.font = font;
    return old;
}

Color DrawContext::setTextColor(Color color)
{
    Color old = state_.textColor;
    state_.textColor = color;
    return old;
}

Color DrawContext::setBkColor(Color color)
{
    Color old = state_.bkColor;
    state_.bkColor = color;
    return old;
}

BkMode DrawContext::setBkMode(BkMode mode)
{
    BkMode old = state_.bkMode;
    state_.bkMode = mode;
    return old;
}

TextAlign DrawContext::setTextAlign(TextAlign align)
{
    TextAlign old = state_.align;
    state_.align = align;
    return old;
}

RasterOp DrawContext::setRasterOp(RasterOp op)
{
    RasterOp old = state_.rasterOp;
    state_.rasterOp = op;
    return old;
}

void DrawContext::moveTo(int x, int y)
{
    current_ = Point{x, y};
}

void DrawContext::lineTo(int x, int y)
{
    const Point to{x, y};
    // drawLine gets the old current point, which moves only once the line is drawn.
    drawLine(current_, to);
    current_ = to;
}

int DrawContext::logicalPointHeight(int pointTenths) const
{
    // Screen fonts are sized for a fixed 96 dots an inch so that pixel offsets hold, a
    // printer's pixels for its resolution; on paper one inch is 254 tenths of a millimetre.
    return static_cast<int>(std::lround(pointTenths * unitsPerInch() / 720.0));
}

// Restores through the virtual setters, not by assigning the state, so a derived context that
// overrides them learns of each change; selections that already match cause no call. The current
// point is not part of DrawState and stays where the drawing left it.
DrawStateSaver::~DrawStateSaver()
{
    const DrawState& now = dc_.state();
    if (!(now.pen == saved_.pen)) dc_.selectPen(saved_.pen);
    if (!(now.brush == saved_.brush)) dc_.selectBrush(saved_.brush);
    if (!(now.font == saved_.font)) dc_.selectFont(saved_.font);
    if (now.textColor != saved_.textColor) dc_.setTextColor(saved_.textColor);
    if (now.bkColor != saved_.bkColor) dc_.setBkColor(saved_.bkColor);
    if (now.bkMode != saved_.bkMode) dc_.setBkMode(saved_.bkMode);
    if (now.align != saved_.align) dc_.setTextAlign(saved_.align);
    if (now.rasterOp != saved_.rasterOp) dc_.setRasterOp(saved_.rasterOp);
}

} // namespace platform

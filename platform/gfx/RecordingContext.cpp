/*
 * Keeps a log of drawing calls in place of drawing them. The setters change the base class's state
 * first and then call add, which stores the operation, its numbers and a copy of the state, so an
 * entry shows the setting just made and later changes leave it alone. find and findText search the
 * log, and describe and dump turn it into text that can be compared line by line. Measuring text
 * is answered from the font and the text length and leaves no entry.
 */
#include "platform/gfx/RecordingContext.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

const char* opName(DrawCall::Op op)
{
    switch (op) {
    case DrawCall::Op::SelectPen: return "SelectPen";
    case DrawCall::Op::SelectBrush: return "SelectBrush";
    case DrawCall::Op::SelectFont: return "SelectFont";
    case DrawCall::Op::TextColor: return "TextColor";
    case DrawCall::Op::BkColor: return "BkColor";
    case DrawCall::Op::BkMode: return "BkMode";
    case DrawCall::Op::TextAlign: return "TextAlign";
    case DrawCall::Op::RasterOp: return "RasterOp";
    case DrawCall::Op::MoveTo: return "MoveTo";
    case DrawCall::Op::LineTo: return "LineTo";
    case DrawCall::Op::Polyline: return "Polyline";
    case DrawCall::Op::Rectangle: return "Rectangle";
    case DrawCall::Op::Ellipse: return "Ellipse";
    case DrawCall::Op::Arc: return "Arc";
    case DrawCall::Op::Pie: return "Pie";
    case DrawCall::Op::FillRect: return "FillRect";
    case DrawCall::Op::SetPixel: return "SetPixel";
    case DrawCall::Op::TextOut: return "TextOut";
    case DrawCall::Op::Image: return "Image";
    }
    // Reached only by a value outside the enum; a new operation needs its own case above.
    return "?";
}

namespace {

std::string hex(Color c)
{
    char buf[16];
    // Masked to 24 bits, the number takes at most six digits, so 0xFF prints as #0000ff and the
    // buffer is long enough.
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

std::string penText(const Pen& p)
{
    if (p.style == PenStyle::Null) return "null";
    return std::string(p.style == PenStyle::Dot ? "dot/" : "solid/") + std::to_string(p.width) + "/" + hex(p.color);
}

} // namespace

std::string describe(const DrawCall& call)
{
    std::string s = opName(call.op);
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        // An even index starts a pair with a space and an odd one adds a comma: 50, 100, 50, 300
        // become 50,100 50,300.
        s += (i % 2 == 0) ? " " : ",";
        s += std::to_string(call.args[i]);
    }
    switch (call.op) {
    case DrawCall::Op::TextOut:
        s += " \"" + call.text + "\" color=" + hex(call.state.textColor) + " font=" +
             call.state.font.face + "/" + std::to_string(call.state.font.pointTenths) +
             " align=" + std::to_string(static_cast<int>(call.state.align));
        break;
    case DrawCall::Op::FillRect:
    case DrawCall::Op::SetPixel:
        s += " " + hex(call.color);
        break;
    case DrawCall::Op::SelectPen:
    case DrawCall::Op::LineTo:
    case DrawCall::Op::Polyline:
    case DrawCall::Op::Rectangle:
    case DrawCall::Op::Ellipse:
    case DrawCall::Op::Arc:
    case DrawCall::Op::Pie:
        s += " pen=" + penText(call.state.pen);
        if (call.state.rasterOp == RasterOp::Invert) s += " invert";
        if (call.state.rasterOp == RasterOp::Xor) s += " xor";
        break;
    // The other operations print no more than name and numbers; a changed brush or background
    // shows only in the entry's state.
    default:
        break;
    }
    return s;
}

std::vector<DrawCall> RecordingContext::find(
    DrawCall::Op op, const std::function<bool(const DrawCall&)>& pred) const
{
    std::vector<DrawCall> out;
    // An empty pred lets every call of the kind through; it is tested first, as calling an empty
    // std::function throws.
    for (const DrawCall& c : calls_)
        if (c.op == op && (!pred || pred(c))) out.push_back(c);
    return out;
}

const DrawCall* RecordingContext::findText(std::string_view text) const
{
    // The pointer leads into calls_, so it holds only until the next recorded call or clear,
    // either of which may move or drop the entries.
    for (const DrawCall& c : calls_)
        if (c.op == DrawCall::Op::TextOut && c.text == text) return &c;
    return nullptr;
}

std::string RecordingContext::dump() const
{
    std::string s;
    for (const DrawCall& c : calls_) s += describe(c) + "\n";
    return s;
}

void RecordingContext::add(DrawCall::Op op, std::vector<int> args, std::string text, Color color)
{
    // state_ is copied as it stands now, which is why setters must update the base class before
    // they call this.
    calls_.push_back(DrawCall{op, std::move(args), std::move(text), color, state_});
}

Pen RecordingContext::selectPen(const Pen& pen)
{
    Pen old = DrawContext::selectPen(pen);
    add(DrawCall::Op::SelectPen, {});
    return old;
}

Brush RecordingContext::selectBrush(const Brush& brush)
{
    Brush old = DrawContext::selectBrush(brush);
    add(DrawCall::Op::SelectBrush, {});
    return old;
}

Font RecordingContext::selectFont(const Font& font)
{
    Font old = DrawContext::selectFont(font);
    add(DrawCall::Op::SelectFont, {});
    return old;
}

Color RecordingContext::setTextColor(Color color)
{
    Color old = DrawContext::setTextColor(color);
    add(DrawCall::Op::TextColor, {});
    return old;
}

Color RecordingContext::setBkColor(Color color)
{
    Color old = DrawContext::setBkColor(color);
    add(DrawCall::Op::BkColor, {});
    return old;
}

BkMode RecordingContext::setBkMode(BkMode mode)
{
    BkMode old = DrawContext::setBkMode(mode);
    add(DrawCall::Op::BkMode, {});
    return old;
}

TextAlign RecordingContext::setTextAlign(TextAlign align)
{
    TextAlign old = DrawContext::setTextAlign(align);
    add(DrawCall::Op::TextAlign, {});
    return old;
}

RasterOp RecordingContext::setRasterOp(RasterOp op)
{
    RasterOp old = DrawContext::setRasterOp(op);
    add(DrawCall::Op::RasterOp, {});
    return old;
}

void RecordingContext::moveTo(int x, int y)
{
    DrawContext::moveTo(x, y);
    add(DrawCall::Op::MoveTo, {x, y});
}

void RecordingContext::drawLine(Point from, Point to)
{
    // The start is stored too, so the entry can be read without looking back for the moveTo or
    // line before it.
    add(DrawCall::Op::LineTo, {from.x, from.y, to.x, to.y});
}

void RecordingContext::polyline(std::span<const Point> points)
{
    // Logged even with fewer than two points or a null pen, where PainterContext draws nothing.
    std::vector<int> args;
    for (const Point& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    add(DrawCall::Op::Polyline, std::move(args));
}

void RecordingContext::rectangle(const Rect& r)
{
    add(DrawCall::Op::Rectangle, {r.left, r.top, r.right, r.bottom});
}

void RecordingContext::ellipse(const Rect& r)
{
    add(DrawCall::Op::Ellipse, {r.left, r.top, r.right, r.bottom});
}

void RecordingContext::arc(const Rect& r, Point start, Point end)
{
    add(DrawCall::Op::Arc, {r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y});
}

void RecordingContext::pie(const Rect& r, Point start, Point end)
{
    add(DrawCall::Op::Pie, {r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y});
}

void RecordingContext::fillRect(const Rect& r, Color color)
{
    add(DrawCall::Op::FillRect, {r.left, r.top, r.right, r.bottom}, {}, color);
}

void RecordingContext::setPixel(int x, int y, Color color)
{
    add(DrawCall::Op::SetPixel, {x, y}, {}, color);
}

void RecordingContext::textOut(int x, int y, std::string_view text)
{
    add(DrawCall::Op::TextOut, {x, y}, std::string(text));
}

int RecordingContext::fontHeight() const
{
    const Font& f = state_.font;
    // A point size wins over a height, as in PainterContext::applyFont; a negative height counts
    // by its size.
    return f.pointTenths > 0 ? logicalPointHeight(f.pointTenths) : std::abs(f.height);
}

Size RecordingContext::textExtent(std::string_view text)
{
    const int h = fontHeight();
    // The halving comes first and drops the remainder: height 13 gives 6 per character, so five
    // characters measure 30, not 32. Each byte counts as one character.
    return Size{static_cast<int>(text.size()) * (h / 2), h};
}

void RecordingContext::drawImage(int x, int y, const QImage& image)
{
    // A 30 by 20 image at 5,5 is logged as 5,5 30,20, while the overload below logs the corners
    // 5,5 35,25 for the same area.
    add(DrawCall::Op::Image, {x, y, image.width(), image.height()});
}

void RecordingContext::drawImage(const Rect& target, const QImage& image)
{
    (void)image;
    add(DrawCall::Op::Image, {target.left, target.top, target.right, target.bottom});
}

} // namespace platform

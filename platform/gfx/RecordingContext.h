#pragma once
// A drawing context that draws nothing and logs every call in logical coordinates, with
// the state in force at the time, so that tests can check what a drawing routine did.
// Text extents follow a fixed metric: the font's logical height, and half of it per
// character.

#include "platform/gfx/DrawContext.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct DrawCall {
    enum class Op {
        SelectPen, SelectBrush, SelectFont, TextColor, BkColor, BkMode, TextAlign, RasterOp,
        MoveTo, LineTo, Polyline, Rectangle, Ellipse, Arc, Pie, FillRect, SetPixel, TextOut,
        Image
    };
    Op op;
    // MoveTo: x, y. LineTo: x1, y1, x2, y2 (from the current point). Polyline: x, y pairs.
    // Rectangle, Ellipse, FillRect, Image (scaled): left, top, right, bottom; Image at a
    // point: x, y, width, height in pixels. Arc, Pie: the rectangle, then start and end
    // points. SetPixel, TextOut: x, y. Selections and settings: none (see state).
    std::vector<int> args;
    std::string text;  // TextOut
    Color color = 0;   // FillRect, SetPixel
    DrawState state;   // the state after the call
};

const char* opName(DrawCall::Op op);
// One line such as "LineTo 50,100 50,300 pen=solid/2/#ff0000"; colours are written as
// their 0xBBGGRR numbers.
std::string describe(const DrawCall& call);

class RecordingContext : public DrawContext {
public:
    explicit RecordingContext(MapMode mode = MapMode::Pixels, int pixelsPerInch = 96)
        : DrawContext(mode, pixelsPerInch)
    {
    }

    const std::vector<DrawCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // The recorded calls of one kind, optionally filtered.
    std::vector<DrawCall> find(DrawCall::Op op,
                               const std::function<bool(const DrawCall&)>& pred = {}) const;
    // Texts written, in order.
    std::vector<DrawCall> texts() const { return find(DrawCall::Op::TextOut); }
    // The first TextOut of exactly this text, or nullptr.
    const DrawCall* findText(std::string_view text) const;
    std::string dump() const;

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    Font selectFont(const Font& font) override;
    Color setTextColor(Color color) override;
    Color setBkColor(Color color) override;
    BkMode setBkMode(BkMode mode) override;
    TextAlign setTextAlign(TextAlign align) override;
    RasterOp setRasterOp(RasterOp op) override;

    void moveTo(int x, int y) override;
    void polyline(std::span<const Point> points) override;
    void rectangle(const Rect& r) override;
    void ellipse(const Rect& r) override;
    void arc(const Rect& r, Point start, Point end) override;
    void pie(const Rect& r, Point start, Point end) override;
    void fillRect(const Rect& r, Color color) override;
    void setPixel(int x, int y, Color color) override;
    void textOut(int x, int y, std::string_view text) override;
    Size textExtent(std::string_view text) override;
    void drawImage(int x, int y, const QImage& image) override;
    void drawImage(const Rect& target, const QImage& image) override;

protected:
    void drawLine(Point from, Point to) override;

private:
    void add(DrawCall::Op op, std::vector<int> args, std::string text = {}, Color color = 0);
    int fontHeight() const;

    std::vector<DrawCall> calls_;
};

} // namespace platform

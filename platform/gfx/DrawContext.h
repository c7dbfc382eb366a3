#pragma once
// The drawing context every window and printout draws through.
//
// Coordinates are logical integers in one of two mappings:
//  - Pixels: one unit is one device pixel, y grows downward from the top left corner.
//  - TenthMillimetres: one unit is 0.1 mm, y grows upward from the page top at 0, so points
//    on the page have negative y; a point x, y in millimetres lies at (10 x, -10 y).
// The mapping is applied coordinate by coordinate; text and images are placed at mapped
// points and never mirrored.
//
// Like a device context of old, it holds a selected pen, brush and font, text settings, a
// raster operation and a current point. Each select/set call returns the previous value so
// that a drawing routine can restore what it found (see DrawStateSaver).

#include <QImage>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A colour value 0x00BBGGRR (red in the low byte). The high byte is ignored when drawing.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

enum class MapMode { Pixels, TenthMillimetres };

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Edges in logical units; right and bottom are exclusive on screen.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Dot draws one-pixel lines of alternating set and skipped pixels, whatever the width.
enum class PenStyle { Solid, Dot, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // logical units; 0 and 1 draw one device pixel wide
    Color color = 0;

    static Pen solid(Color color, int width = 1) { return Pen{PenStyle::Solid, width, color}; }
    static Pen dotted(Color color) { return Pen{PenStyle::Dot, 1, color}; }
    static Pen null() { return Pen{PenStyle::Null, 1, 0}; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = 0xFFFFFF;

    static Brush solid(Color color) { return Brush{BrushStyle::Solid, color}; }
    static Brush null() { return Brush{BrushStyle::Null, 0}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font either by point size (taken relative to the device: the pixel mapping's dots an
// inch, 96 on screen, or the page's 0.1 mm on paper) or by cell height and average width in
// logical units.
struct Font {
    std::string face = "Arial";
    int pointTenths = 80;  // 0 when the font is given by height
    int height = 0;        // logical units, used when pointTenths is 0
    int width = 0;         // average character width in logical units, 0 = natural
    int weight = 400;      // 400 normal, 700 bold
    bool italic = false;

    static Font points(std::string face, int points)
    {
        Font f;
        f.face = std::move(face);
        f.pointTenths = points * 10;
        return f;
    }
    static Font cell(std::string face, int height, int width = 0, int weight = 400)
    {
        Font f;
        f.face = std::move(face);
        f.pointTenths = 0;
        f.height = height;
        f.width = width;
        f.weight = weight;
        return f;
    }
    friend bool operator==(const Font&, const Font&) = default;
};

// Horizontal anchor of text; the anchor point is always the top of the text cell.
enum class TextAlign { Left, Center, Right };
enum class BkMode { Transparent, Opaque };
// Invert turns every pixel a pen or brush touches into its complement, whatever the colour;
// Xor combines the pen's colour with the pixel by exclusive or. Either way, drawing the
// same figure twice restores the picture (cursor lines).
enum class RasterOp { Copy, Invert, Xor };

// Everything a drawing call depends on besides its arguments.
struct DrawState {
    Pen pen;
    Brush brush;
    Font font;
    Color textColor = 0x000000;
    Color bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
    TextAlign align = TextAlign::Left;
    RasterOp rasterOp = RasterOp::Copy;
};

class DrawContext {
public:
    // In the pixel mapping, pixelsPerInch is the device's resolution: fonts given by points
    // take that many pixels an inch (96 on screen, the printer's own for a page in its
    // pixels). The 0.1 mm mapping has 254 units an inch.
    explicit DrawContext(MapMode mode, int pixelsPerInch = 96)
        : mode_(mode), pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96)
    {
    }
    virtual ~DrawContext() = default;
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    MapMode mapMode() const { return mode_; }
    bool isPaper() const { return mode_ == MapMode::TenthMillimetres; }
    // Logical units an inch: the pixel mapping's resolution, or 254 on paper.
    int unitsPerInch() const { return isPaper() ? 254 : pixelsPerInch_; }

    // --- selections, each returning what was selected before ---
    virtual Pen selectPen(const Pen& pen);
    virtual Brush selectBrush(const Brush& brush);
    virtual Font selectFont(const Font& font);
    virtual Color setTextColor(Color color);
    virtual Color setBkColor(Color color);
    virtual BkMode setBkMode(BkMode mode);
    virtual TextAlign setTextAlign(TextAlign align);
    virtual RasterOp setRasterOp(RasterOp op);

    const DrawState& state() const { return state_; }
    const Pen& pen() const { return state_.pen; }
    const Font& font() const { return state_.font; }
    Point currentPosition() const { return current_; }

    // --- lines with the current point ---
    virtual void moveTo(int x, int y);
    // A line from the current point with the selected pen; the end becomes the current point.
    // A one-pixel line leaves out its end pixel, so lines joined end to start (and inverted
    // ones) cover each pixel once.
    virtual void lineTo(int x, int y);
    // Lines through the points in order; the current point is left alone.
    virtual void polyline(std::span<const Point> points) = 0;

    // --- figures: outline with the pen, inside with the brush ---
    virtual void rectangle(const Rect& r) = 0;
    virtual void ellipse(const Rect& r) = 0;
    // The arc of the ellipse in r counter-clockwise (as seen) from the radial through start
    // to the radial through end; equal radials give the whole ellipse.
    virtual void arc(const Rect& r, Point start, Point end) = 0;
    // The same arc closed by two radii and filled with the brush.
    virtual void pie(const Rect& r, Point start, Point end) = 0;
    // Fills r with a colour; no outline, the selected brush is left alone.
    virtual void fillRect(const Rect& r, Color color) = 0;
    virtual void setPixel(int x, int y, Color color) = 0;

    // --- text (Windows-1252 bytes), anchored at the top of the cell ---
    virtual void textOut(int x, int y, std::string_view text) = 0;
    // Width and height of the text in the selected font, in logical units (both >= 0).
    virtual Size textExtent(std::string_view text) = 0;

    // --- images ---
    // Copies the image in one piece, one image pixel to one device pixel, its top left
    // corner at the logical point.
    virtual void drawImage(int x, int y, const QImage& image) = 0;
    // Copies the image scaled into the logical rectangle.
    virtual void drawImage(const Rect& target, const QImage& image) = 0;

    // Height in logical units of a font of the given point size on this context.
    int logicalPointHeight(int pointTenths) const;

protected:
    // Called by lineTo with the line to draw, before the current point moves.
    virtual void drawLine(Point from, Point to) = 0;

    DrawState state_;
    Point current_;

private:
    MapMode mode_;
    int pixelsPerInch_;
};

// Saves every selection of a context and restores it on destruction.
class DrawStateSaver {
public:
    explicit DrawStateSaver(DrawContext& dc) : dc_(dc), saved_(dc.state()) {}
    ~DrawStateSaver();
    DrawStateSaver(const DrawStateSaver&) = delete;
    DrawStateSaver& operator=(const DrawStateSaver&) = delete;

private:
    DrawContext& dc_;
    DrawState saved_;
};

} // namespace platform

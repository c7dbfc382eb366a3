#pragma once
// The drawing context over a QPainter: a widget at paint time, an off-screen image, a PDF
// page or a printer page.

#include "platform/gfx/DrawContext.h"

#include <QPainter>
#include <QPoint>

namespace platform {

class PainterContext : public DrawContext {
public:
    // Draws through an active painter, which stays the caller's; its state is saved here
    // and restored when the context ends. In the 0.1 mm mapping the device resolution is
    // taken from the painter's device (an image's dots per metre, a PDF writer's resolution).
    // In the pixel mapping, pixelsPerInch sizes the fonts given by points (see DrawContext).
    PainterContext(QPainter& painter, MapMode mode, int pixelsPerInch = 96);
    ~PainterContext() override;

    // Logical point to device pixel and back (the 0.1 mm mapping rounds to the nearest).
    QPoint toDevice(Point p) const;
    Point toLogical(QPoint p) const;
    // Device pixels for a logical length.
    int deviceLength(int logical) const;
    double unitsToDevice() const { return scale_; }

    Pen selectPen(const Pen& pen) override;
    Brush selectBrush(const Brush& brush) override;
    Font selectFont(const Font& font) override;
    RasterOp setRasterOp(RasterOp op) override;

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
    void applyPen();
    void applyBrush();
    void applyFont();
    // The device rectangle of a logical one, normalised, right and bottom exclusive.
    QRect deviceRect(const Rect& r) const;
    // The rectangle a pen outline follows (one pixel inside the exclusive edges).
    QRect outlineRect(const Rect& r) const;
    bool arcAngles(const Rect& r, Point start, Point end, int& startAngle, int& span) const;

    QPainter& painter_;
    double scale_ = 1.0;  // device pixels per logical unit
};

namespace detail {
struct PainterHolder {
    explicit PainterHolder(QImage& image) : ownPainter(&image) {}
    QPainter ownPainter;
};
} // namespace detail

// A painter context over an image, holding its own painter for as long as it lives.
// For the 0.1 mm mapping give the image its resolution (see makePageImage).
class ImageContext : private detail::PainterHolder, public PainterContext {
public:
    explicit ImageContext(QImage& image, MapMode mode = MapMode::Pixels, int pixelsPerInch = 96)
        : detail::PainterHolder(image), PainterContext(ownPainter, mode, pixelsPerInch)
    {
    }
};

// An off-screen bitmap: an opaque image of the given size filled with a colour, to draw a
// chart into and copy onto its control in one piece.
QImage makeBitmap(int width, int height, Color fill = 0xFFFFFF);

// An image whose pixels are the 0.1 mm units of a page (254 dots an inch), filled white:
// a point x, y in millimetres lies at pixel (10 x, 10 y).
QImage makePageImage(int widthMm, int heightMm);

QColor toQColor(Color color);
Color fromQColor(const QColor& color);

} // namespace platform

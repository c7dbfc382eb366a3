/*
 * Paints the small pictures of the simulation windows in code: a legend, an air dial and the
 * display signs. Each function fills a new image with the button colour of the current palette,
 * draws on it in pixels and returns it by value, so a picture keeps the colours of the moment it
 * was made.
 */
#include "kovenwin/windows/SimPictures.h"

#include "kovenwin/core/Convert.h"
#include "platform/gfx/PainterContext.h"

#include <QApplication>
#include <QPalette>

#include <cmath>
#include <numbers>
#include <string>

using namespace platform;

namespace {

Color face() { return fromQColor(QApplication::palette().color(QPalette::Button)); }

QImage blank(int w, int h) { return makeBitmap(w, h, face()); }

// Centres the text on the point: the alignment handles x, and half the text height is taken off y.
void textIn(DrawContext& dc, int x, int y, int points, const std::string& text, Color color, bool bold = false)
{
    Font f = Font::points("Arial", points);
    if (bold)
        f.weight = 700;
    dc.selectFont(f);
    dc.setTextColor(color);
    dc.setBkMode(BkMode::Transparent);
    dc.setTextAlign(TextAlign::Center);
    dc.textOut(x, y - dc.textExtent(text).cy / 2, text);
}

} // namespace

QImage FactorLegendPicture()
{
    QImage image = blank(40, 14);
    ImageContext dc(image);
    // Micro-bubbles: three small circles.
    dc.selectPen(Pen::solid(rgb(128, 0, 0)));
    dc.selectBrush(Brush::null());
    dc.ellipse(Rect{2, 7, 7, 12});
    dc.ellipse(Rect{5, 2, 9, 6});
    dc.ellipse(Rect{7, 8, 11, 12});
    // Cold: a thermometer.
    dc.selectPen(Pen::solid(rgb(0, 0, 255)));
    dc.moveTo(19, 2);
    dc.lineTo(19, 9);
    dc.selectBrush(Brush::solid(rgb(0, 0, 255)));
    dc.ellipse(Rect{17, 8, 22, 13});
    // Workload: a weight.
    dc.fillRect(Rect{28, 6, 37, 8}, rgb(255, 0, 0));
    dc.fillRect(Rect{28, 3, 30, 11}, rgb(255, 0, 0));
    dc.fillRect(Rect{35, 3, 37, 11}, rgb(255, 0, 0));
    return image;
}

// Kind 0 is the bare dial with ticks, 1 adds labels in litres, and any other kind labels the same
// positions in cubic feet.
QImage AirDialPicture(int kind)
{
    QImage image = blank(62, 62);
    ImageContext dc(image);
    const int c = 31;
    dc.selectPen(Pen::solid(rgb(128, 128, 128)));
    dc.selectBrush(Brush::solid(rgb(255, 255, 255)));
    dc.ellipse(Rect{c - 30, c - 30, c + 31, c + 31});
    // Ticks every 5 of 60, long ones every 10; 0 at the bottom, clockwise.
    for (int v = 0; v < 60; v += 5) {
        // Starting at a quarter turn puts 0 at the bottom because y grows downwards; 15 then falls
        // on the left, 30 at the top and 45 on the right.
        const double a = std::numbers::pi / 2 + v / 60.0 * 2 * std::numbers::pi;
        const int inner = v % 10 == 0 ? 24 : 27;
        dc.moveTo(c + int(std::lround(std::cos(a) * inner)), c + int(std::lround(std::sin(a) * inner)));
        dc.lineTo(c + int(std::lround(std::cos(a) * 30)), c + int(std::lround(std::sin(a) * 30)));
    }
    if (kind == 0)
        return image;
    for (int litres = 0; litres < 60; litres += 10) {
        const double a = std::numbers::pi / 2 + litres / 60.0 * 2 * std::numbers::pi;
        const int x = c + int(std::lround(std::cos(a) * 17));
        const int y = c + int(std::lround(std::sin(a) * 17));
        // A cubic foot is about 28.3 litres, so the 10 litre mark reads 0.35 and the 30 litre mark
        // 1.06; zero is written without decimals.
        const std::string label = kind == 1 ? std::to_string(litres) : RealToText(litres / 28.3, litres == 0 ? 0 : 2);
        textIn(dc, x, y, 5, label, rgb(0, 0, 0));
    }
    textIn(dc, c, c - 9, 5, kind == 1 ? "l/min" : "cft/min", rgb(128, 128, 128));
    return image;
}

// AscImg is an upward arrow, and the two unit signs are plain letters. All other names get a
// coloured box with bold white text, and a name that is not recognised ends up as the green NO D
// sign.
QImage DisplaySignPicture(std::string_view name)
{
    const Color ink = rgb(0, 0, 0);
    if (name == "AscImg") {
        QImage image = blank(12, 12);
        ImageContext dc(image);
        dc.selectPen(Pen::solid(ink, 2));
        dc.moveTo(6, 11);
        dc.lineTo(6, 2);
        dc.moveTo(2, 6);
        dc.lineTo(6, 2);
        dc.lineTo(10, 6);
        return image;
    }
    if (name == "mImg" || name == "ftImg") {
        QImage image = blank(14, 16);
        ImageContext dc(image);
        textIn(dc, 7, 9, 7, name == "mImg" ? "m" : "ft", ink);
        return image;
    }
    const bool cns = name == "CNSImg";
    QImage image = blank(24, cns ? 8 : 12);
    ImageContext dc(image);
    const Color box = name == "DecoStopImg" ? rgb(255, 0, 0) : cns ? rgb(0, 0, 255) : rgb(0, 128, 0);
    dc.fillRect(Rect{0, 0, 24, cns ? 8 : 12}, box);
    // The y given is half the box height, 4 of 8 for CNS and 6 of 12 otherwise, so it must change
    // along with the image size.
    textIn(dc, 12, cns ? 4 : 6, cns ? 5 : 6, name == "DecoStopImg" ? "STOP" : cns ? "CNS" : "NO D", rgb(255, 255, 255), true);
    return image;
}

/*
 * Recolours the area joined to the top-left pixel by a flood fill in four directions. Seed points
 * wait on a stack of their own, so a large area costs heap memory and not call depth.
 */
#include "kovenwin/dialogs/Background.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <vector>

void FillBackground(QImage& image)
{
    if (image.isNull())
        return;
    // The fill reads and writes scan lines as 32-bit QRgb values, which other formats do not hold.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb from = image.pixel(0, 0);
    const QRgb to = QApplication::palette().color(QPalette::Button).rgb();
    // With equal colours a filled pixel would still match, and neighbouring lines would push each
    // other forever.
    if (from == to)
        return;
    const int w = image.width();
    const int h = image.height();
    auto at = [&image](int x, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)) + x; };
    // Line by line: each run of the colour is filled whole, and the runs above and below it
    // that touch it are visited next.
    std::vector<QPoint> stack{{0, 0}};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        int x = p.x();
        const int y = p.y();
        // Another run may have filled this seed while it waited.
        if (*at(x, y) != from)
            continue;
        while (x > 0 && *at(x - 1, y) == from)
            --x;
        // One seed is enough for each unbroken stretch in a neighbouring line; a gap resets the
        // flag, so the next stretch gets its own.
        bool above = false, below = false;
        for (; x < w && *at(x, y) == from; ++x) {
            *at(x, y) = to;
            if (y > 0) {
                const bool match = *at(x, y - 1) == from;
                if (match && !above)
                    stack.emplace_back(x, y - 1);
                above = match;
            }
            if (y + 1 < h) {
                const bool match = *at(x, y + 1) == from;
                if (match && !below)
                    stack.emplace_back(x, y + 1);
                below = match;
            }
        }
    }
}

#pragma once
// Positions and sizes of the form are kept in twips, 15 to the pixel on a 96-dpi screen.

#include <QRect>

#include <cmath>

namespace presko {

inline constexpr int twipsPerPixel = 15;

// The pixel of a twips coordinate, to the nearest.
inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// A twips rectangle in pixels. Edges are converted, not sizes, so that two controls that
// meet in twips meet on screen and a bottom edge held fixed in twips stays put.
inline QRect twipsRect(double left, double top, double width, double height)
{
    const int x0 = twipsToPixels(left);
    const int y0 = twipsToPixels(top);
    const int x1 = twipsToPixels(left + width);
    const int y1 = twipsToPixels(top + height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace presko

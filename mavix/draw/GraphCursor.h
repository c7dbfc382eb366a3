#pragma once
// The cursor line that the chart dialogs move over their profiles as the mouse moves: a
// vertical line at the mouse and, with the cross-hair setting (theSettings.m_crosshair),
// a horizontal one. Lines are drawn with the inverting raster operation, so drawing one
// again removes it; the owner draws its chart afresh under a shown line only after
// MarkNotDrawn, and tracks the last position again to bring the line back.

#include "platform/gfx/DrawContext.h"

class CGraphCursor {
public:
    CGraphCursor() = default;
    virtual ~CGraphCursor() = default;

    // The plot in the owner's client coordinates, edges included; bottom 0 means not set.
    void SetPlotRect(const platform::Rect& plot);
    bool IsPlotRectSet() const { return m_bottom != 0; }

    // Moves the line to the point (owner's client coordinates). drawing is the same plot
    // in dc's coordinates. Returns 1 when the point lies in the plot, with the 1-based
    // position in it in *position (when given); 0 otherwise.
    int Track(platform::DrawContext& dc, const platform::Rect& drawing, platform::Point point,
              platform::Point* position);

    // The picture under the lines is drawn afresh: no line is on it any more.
    void MarkNotDrawn();

    int m_shown = 0;        // a vertical line is on the screen
    int m_crossShown = 0;   // a horizontal line is on the screen
    int m_lastX = 0;        // the shown line's position, owner's client coordinates
    int m_lastY = 0;
    int m_left = 0;         // the plot, owner's client coordinates
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;

private:
    void DrawVertical(platform::DrawContext& dc, const platform::Rect& drawing) const;
    void DrawHorizontal(platform::DrawContext& dc, const platform::Rect& drawing) const;
};

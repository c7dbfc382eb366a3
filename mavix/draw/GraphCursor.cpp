#include "mavix/draw/GraphCursor.h"

#include "mavix/core/AppSettings.h"

void CGraphCursor::SetPlotRect(const platform::Rect& plot)
{
    m_left = plot.left;
    m_top = plot.top;
    m_right = plot.right;
    m_bottom = plot.bottom;
}

void CGraphCursor::MarkNotDrawn()
{
    m_shown = 0;
    m_crossShown = 0;
}

// Both lines run from one edge of the drawing rectangle to the other, the far edge left
// out (one-pixel lines leave out their end).
void CGraphCursor::DrawVertical(platform::DrawContext& dc, const platform::Rect& drawing) const
{
    const int x = drawing.left + m_lastX - m_left;
    dc.moveTo(x, drawing.bottom);
    dc.lineTo(x, drawing.top);
}

void CGraphCursor::DrawHorizontal(platform::DrawContext& dc, const platform::Rect& drawing) const
{
    const int y = drawing.top + m_lastY - m_top;
    dc.moveTo(drawing.left, y);
    dc.lineTo(drawing.right, y);
}

int CGraphCursor::Track(platform::DrawContext& dc, const platform::Rect& drawing,
                        platform::Point point, platform::Point* position)
{
    if (!IsPlotRectSet())
        return 0;
    platform::DrawStateSaver saver(dc);
    dc.setRasterOp(platform::RasterOp::Invert);
    dc.selectPen(platform::Pen::solid(0));

    if (m_shown) {
        DrawVertical(dc, drawing);
        if (m_crossShown)
            DrawHorizontal(dc, drawing);
    }
    m_crossShown = 0;

    if (point.x >= m_left && point.x <= m_right && point.y >= m_top && point.y <= m_bottom) {
        m_lastX = point.x;
        m_lastY = point.y;
        DrawVertical(dc, drawing);
        if (theSettings.m_crosshair) {
            DrawHorizontal(dc, drawing);
            m_crossShown = 1;
        }
        m_shown = 1;
        if (position)
            *position = platform::Point{point.x - m_left + 1, point.y - m_top + 1};
        return 1;
    }
    // Outside: the vertical line stays where the mouse left the plot.
    if (m_shown)
        DrawVertical(dc, drawing);
    return 0;
}

// The cursor line over a chart image: which pixels each move inverts, what leaving and
// re-entering the plot leave behind, the cross-hair setting and an unset plot.
#include "mavix/core/AppSettings.h"
#include "mavix/draw/GraphCursor.h"
#include "platform/gfx/PainterContext.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using platform::Point;
using platform::Rect;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The owner's plot at (40, 28)-(120, 90); the same plot in the image at (10, 8)-(90, 70).
const Rect kPlot{40, 28, 120, 90};
const Rect kDrawing{10, 8, 90, 70};
constexpr platform::Color kBackground = 0x604020;

class GraphCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theSettings = CAppSettings();
        image = platform::makeBitmap(100, 80, kBackground);
        original = image.copy();
        cursor.SetPlotRect(kPlot);
    }

    int Move(int x, int y, Point* position = nullptr)
    {
        platform::ImageContext dc(image);
        return cursor.Track(dc, kDrawing, Point{x, y}, position);
    }

    // The pixels that differ from the untouched image; each must be inverted.
    Pixels Changed() const
    {
        Pixels out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb now = image.pixel(x, y) & 0xFFFFFF;
                const QRgb was = original.pixel(x, y) & 0xFFFFFF;
                if (now != was) {
                    EXPECT_EQ(now, ~was & 0xFFFFFF) << x << "," << y;
                    out.insert({x, y});
                }
            }
        return out;
    }

    // Image column x from the plot's bottom up to its top, the top left out.
    static Pixels Column(int x)
    {
        Pixels out;
        for (int y = kDrawing.top + 1; y <= kDrawing.bottom; ++y)
            out.insert({x, y});
        return out;
    }
    // Image row y from the plot's left up to its right, the right left out.
    static Pixels Row(int y)
    {
        Pixels out;
        for (int x = kDrawing.left; x < kDrawing.right; ++x)
            out.insert({x, y});
        return out;
    }
    // Both lines; their crossing is inverted twice and so unchanged.
    static Pixels Cross(int x, int y)
    {
        Pixels out = Column(x);
        for (const auto& p : Row(y))
            if (!out.erase(p))
                out.insert(p);
        return out;
    }

    CGraphCursor cursor;
    QImage image;
    QImage original;
};

} // namespace

TEST_F(GraphCursorTest, MovesInvertTheLinesAndLeavingKeepsOnlyTheColumn)
{
    struct Step {
        int x, y;
        int inside;
        Pixels expected;
        const char* what;
    };
    const Step steps[] = {
        {60, 50, 1, Cross(30, 30), "first move: column and row, the crossing unchanged"},
        {61, 52, 1, Cross(31, 32), "the old lines are gone"},
        {40, 28, 1, Cross(10, 8), "the top left corner of the plot"},
        {120, 90, 1, Cross(90, 70), "the bottom right corner: both lines are on the plot's edges"},
        {70, 60, 1, Cross(40, 40), "back inside"},
        {130, 60, 0, Column(40), "leaving: the column stays, the row is gone"},
        {135, 10, 0, Column(40), "further out: nothing changes"},
        {75, 35, 1, Cross(45, 15), "re-entering: the old column is removed exactly"},
        {39, 35, 0, Column(45), "out at the left"},
        {41, 27, 0, Column(45), "above the plot"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Point position{-1, -1};
        EXPECT_EQ(Move(s.x, s.y, &position), s.inside);
        EXPECT_EQ(Changed(), s.expected);
        if (s.inside)
            EXPECT_EQ(position, (Point{s.x - kPlot.left + 1, s.y - kPlot.top + 1}));
        else
            EXPECT_EQ(position, (Point{-1, -1}));
    }
    EXPECT_EQ(cursor.m_shown, 1);
    EXPECT_EQ(cursor.m_crossShown, 0);
}

TEST_F(GraphCursorTest, WithoutCrossHairOnlyColumnsAreDrawn)
{
    theSettings.m_crosshair = 0;
    EXPECT_EQ(Move(60, 50), 1);
    EXPECT_EQ(Changed(), Column(30));
    EXPECT_EQ(Move(90, 80), 1);
    EXPECT_EQ(Changed(), Column(60));
    EXPECT_EQ(cursor.m_crossShown, 0);
}

TEST_F(GraphCursorTest, UnsetPlotDrawsNothingAndReportsNoPosition)
{
    CGraphCursor unset;
    Point position{-1, -1};
    platform::ImageContext dc(image);
    EXPECT_EQ(unset.Track(dc, kDrawing, Point{60, 50}, &position), 0);
    EXPECT_EQ(unset.Track(dc, kDrawing, Point{0, 0}, &position), 0);
    EXPECT_EQ(position, (Point{-1, -1}));
    EXPECT_EQ(unset.m_shown, 0);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(GraphCursorTest, SweepAcrossAndOutLeavesOneColumn)
{
    for (int x = 30; x <= 130; ++x)
        Move(x, 40 + x % 7);
    EXPECT_EQ(Changed(), Column(90));  // where the mouse left, at the right edge
}

TEST_F(GraphCursorTest, MarkNotDrawnForgetsTheLinesOfARepaintedChart)
{
    Move(60, 50);
    image = original.copy();  // the owner paints its chart afresh
    cursor.MarkNotDrawn();
    EXPECT_EQ(Move(70, 60), 1);  // nothing is removed: only the new lines
    EXPECT_EQ(Changed(), Cross(40, 40));
}

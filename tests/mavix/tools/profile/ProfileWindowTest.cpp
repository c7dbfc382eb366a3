// The profile window driven offscreen: its list, the display that follows the mouse over
// the plot in both unit systems, the sample under a column, the buttons' enabling, a dive
// without profile and an empty logbook.
#include "ProfileFixture.h"

#include <cmath>

namespace {

// 90 samples at 10 m with a peak of 20 m over samples 30 to 33, work level 3 throughout:
// each sample breathes 20 l/min * 0.9 * (depth / 10 + 1) / 3, 12 l at 10 m and 18 l at
// 20 m, from the 2400 l of a 12 l tank at 200 bar.
DiveRecord PeakDive(int number)
{
    DiveRecord rec = ComputerDive(number, 90, [](int i) { return i >= 30 && i <= 33 ? 20.0f : 10.0f; });
    for (int i = 0; i < 90; ++i)
        rec.samples[i].workLevel = 3;
    return rec;
}

} // namespace

TEST_F(ProfileWindowTest, ListShowsEveryDiveWithItsProfileKindAndSelectsTheCurrentOne)
{
    DiveRecord handMade = ComputerDive(12, 30, SquareProfile(30, 15));
    for (int i = 0; i < 8; ++i)
        handMade.rawHeader[i] = static_cast<std::uint16_t>(i % 2 ? 0 : 2927 + i);
    Fill({ComputerDive(7, 60, SquareProfile(60, 20)), DiveWithoutProfile(9), handMade}, 2);
    Open();
    EXPECT_EQ(Driver().count(1039), 3);
    EXPECT_EQ(Driver().itemText(1039, 0), "P\t00007");
    EXPECT_EQ(Driver().itemText(1039, 1), " \t00009");
    EXPECT_EQ(Driver().itemText(1039, 2), "H\t00012");
    EXPECT_EQ(Driver().selected(1039), 1);
    EXPECT_EQ(theProfileListRefill, 0);
    EXPECT_EQ(Driver().text(1364), "m");
    EXPECT_EQ(Driver().text(1360), "l/min");

    // Choosing a dive makes it current, starts the cursor over and shows its fields.
    window->m_cursorSample = 40;
    Driver().choose(1039, 0);
    EXPECT_EQ(theLogbook.m_currentDive, 1);
    EXPECT_EQ(window->m_cursorSample, 0);
    EXPECT_EQ(Driver().text(1053), "20.0");
    EXPECT_EQ(Driver().text(1147), "0:");
}

TEST_F(ProfileWindowTest, DisplayFollowsTheMouseInBothUnits)
{
    Fill({PeakDive(1)}, 1);
    struct Case {
        int metric;
        int sample;  // the column is chosen to fall on it; 91 is the plot's right edge
        const char *minute, *depth, *maxDepth, *pressure;
    };
    const Case cases[] = {
        {1, 0, "0:", "10.0", "10.0", "199 bar"},        // 2388 l left
        {1, 45, "15:", "10.0", "20.0", "152 bar"},      // 42 * 12 + 4 * 18 = 576 l breathed
        {1, 91, "30:", "0.0", "20.0", "108 bar"},       // past the samples: empty ones
        {0, 0, "0:", "33", "33", "2885 psi"},
        {0, 45, "15:", "33", "66", "2204 psi"},
        {0, 91, "30:", "0", "66", "1566 psi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "metric " << c.metric << " sample " << c.sample);
        theSettings.m_metric = c.metric;
        Open();
        const int w = PlotWidth();
        const int column = c.sample == 91 ? w : std::max(1, (c.sample * w + 90) / 91);
        MoveToColumn(column);
        EXPECT_EQ(window->m_cursorSample, c.sample);
        EXPECT_EQ(Driver().text(1147), c.minute);
        EXPECT_EQ(Driver().text(1148), c.depth);
        EXPECT_EQ(Driver().text(1146), c.maxDepth);
        EXPECT_EQ(Driver().text(1149), c.pressure);
        EXPECT_EQ(Driver().text(1364), c.metric ? "m" : "ft");
        EXPECT_EQ(Driver().text(1367), c.metric ? "bar" : "psi");
    }
}

TEST_F(ProfileWindowTest, ColumnsMapToSamplesAcrossTheWholePlotOfAFullDive)
{
    // 636 samples, the record's limit: the right edge reaches 637, two past the last.
    Fill({ComputerDive(1, 636, SquareProfile(636, 30))}, 1);
    Open();
    const int w = PlotWidth();
    ASSERT_GT(w, 100);
    MoveToColumn(1);
    EXPECT_EQ(window->m_cursorSample, 637 / w);
    MoveToColumn(w / 2);
    EXPECT_NEAR(window->m_cursorSample, 318, 637.0 / w + 1);  // the middle of the curve
    MoveToColumn(w);
    EXPECT_EQ(window->m_cursorSample, 637);
    EXPECT_EQ(Driver().text(1147), "212:");
    EXPECT_EQ(Driver().text(1148), "0.0");
    EXPECT_EQ(Driver().text(1146), "30.0");
    EXPECT_FALSE(Driver().text(1149).empty());
    // Beside the plot nothing moves.
    Driver().moveMouse(QPoint(window->m_cursor.m_right + 5, window->m_cursor.m_top + 5));
    EXPECT_EQ(window->m_cursorSample, 637);
}

TEST_F(ProfileWindowTest, ButtonsFollowTheDiveAndTheClipboard)
{
    Fill({ComputerDive(1, 60, SquareProfile(60, 20)), DiveWithoutProfile(2)}, 1);
    Open();
    auto buttons = [&] {
        return std::vector<bool>{Driver().isEnabled(1019), Driver().isEnabled(1020),
                                 Driver().isEnabled(1021), Driver().isEnabled(1023)};
    };
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, false, true}));
    Driver().click(1019);
    EXPECT_EQ(theProfileClipboard.GetPointCount(), 61);
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false, true}));
    Driver().click(1020);
    EXPECT_EQ(theProfileClipboard.shown, 1);
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true, true}));
    Driver().choose(1039, 1);  // no samples: nothing to copy or paste onto
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true, false}));
    Driver().click(1021);
    EXPECT_EQ(theProfileClipboard.shown, 0);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false, false}));
    Driver().click(1019);  // disabled: the clipboard keeps the first dive
    EXPECT_EQ(theProfileClipboard.GetPointCount(), 61);
}

TEST_F(ProfileWindowTest, DiveWithoutProfileIsGreyWithEmptyTexts)
{
    Fill({DiveWithoutProfile(1)}, 1);
    Open();
    Driver().moveMouse(QPoint(window->m_cursor.m_left + 50, window->m_cursor.m_top + 50));
    for (int id : {1147, 1146, 1148, 1149})
        EXPECT_EQ(Driver().text(id), "") << id;
    EXPECT_EQ(Driver().text(1053), "18.0");
    for (int id : {1067, 1140}) {
        const QImage image = Driver().shownImage(id);
        ASSERT_FALSE(image.isNull());
        for (QPoint p : {QPoint(1, 1), QPoint(image.width() / 2, image.height() / 2),
                         QPoint(image.width() - 2, image.height() - 2)})
            EXPECT_EQ(image.pixel(p) & 0xFFFFFF, 0xC0C0C0u) << id;
    }
    // No level bars: only the grey and the icons.
    const QImage bars = Driver().shownImage(1152);
    EXPECT_EQ(bars.pixel(10, 70) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(window->m_cursorSample, 0);
}

TEST_F(ProfileWindowTest, EmptyLogbookShowsAnEmptyListAndIgnoresItsSelection)
{
    Open();
    EXPECT_EQ(Driver().count(1039), 0);
    Driver().choose(1039, 0);
    Driver().moveMouse(QPoint(window->m_cursor.m_left + 50, window->m_cursor.m_top + 50));
    EXPECT_EQ(theLogbook.m_currentDive, 0);
    EXPECT_EQ(Driver().text(1147), "");
    EXPECT_FALSE(Driver().isEnabled(1019));
    Driver().click(1);
    EXPECT_TRUE(Driver().ended());
}

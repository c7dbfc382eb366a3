// The frames of a printed page and the summary's cutting of texts, on a recording canvas
// of a 300-dpi printer.
#include "WindowsHarness.h"

#include "kovenwin/windows/PrintDlg.h"
#include "platform/gfx/RecordingContext.h"

using platform::Rect;

TEST(PrintFrames, SetupPageOnA300DpiPageWithItsOffsets)
{
    const TPrinterGeometry page{2480, 3508, 50, 50, 300, 300};
    EXPECT_EQ(SetupPage(page, true), (Rect{186, 228, 2194, 1645}));
    EXPECT_EQ(SetupPage(page, false), (Rect{186, 1754 + 59 - 50, 2194, 1754 + 1476 - 50}));
    // Without offsets on a 600-dpi page the frames stay 170 x 120 mm.
    const TPrinterGeometry fine{4960, 7016, 0, 0, 600, 600};
    const Rect upper = SetupPage(fine, true);
    EXPECT_EQ(upper.right - upper.left, 2 * 2008);
    EXPECT_EQ(upper.bottom - upper.top, 2953 - 118);
    // A printable area that starts further in than the frame: the frame starts at its edge.
    const TPrinterGeometry narrow{2480, 3508, 300, 400, 300, 300};
    EXPECT_EQ(SetupPage(narrow, true).left, 0);
    EXPECT_EQ(SetupPage(narrow, true).top, 0);
}

TEST(PrintFrames, FitTextCutsToTheColumnLessTwoZeros)
{
    platform::RecordingContext dc(platform::MapMode::Pixels, 300);
    TLogbookPrint run(dc, {}, TPrinterGeometry{2480, 3508, 0, 0, 300, 300}, TPrintDlg::Summary, 1, {});
    dc.selectFont(platform::Font::points("Arial", 11));
    const int zero = dc.textExtent("0").cx;  // 23 pixels of the recording metric
    struct Case {
        std::string text;
        int width;
        std::string want;
    };
    const Case cases[] = {
        {"Walensee", 10 * zero, "Walensee"},
        {"Walensee", 8 * zero, "Walens"},
        {"Walensee", 3 * zero, "W"},
        {"Walensee", 2 * zero, ""},
        {"Walensee", zero, ""},
        {"", 10 * zero, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.FitText(c.text, c.width), c.want) << c.width / zero;
}

TEST(PrintFrames, FramesGoUpperThenLowerAndAPageForEveryOtherFrame)
{
    platform::RecordingContext dc(platform::MapMode::Pixels, 300);
    int pages = 1;
    TLogbookPrint run(dc, [&pages] { ++pages; }, TPrinterGeometry{2480, 3508, 50, 50, 300, 300}, TPrintDlg::TextOnly, 1,
                      {});
    run.PrintFrame("Dive no. 1", "Deco.log");
    EXPECT_EQ(run.Frame().top, 228);
    EXPECT_EQ(run.LineHeight(), 46);  // 11 points at 300 dpi
    EXPECT_EQ(run.Frame().bottom, 1645 - 2 * 46);
    run.PrintFrame("Dive no. 2", "Deco.log");
    EXPECT_EQ(run.Frame().top, 1763);
    EXPECT_EQ(pages, 1);
    run.PrintFrame("Dive no. 3", "Deco.log");
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(run.Frame().top, 228);
    // Each frame: its rectangle one pixel wider, the footer's line and texts.
    const auto frames = dc.find(platform::DrawCall::Op::Rectangle);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{186, 228, 2195, 1645}));
    EXPECT_EQ(frames[0].state.pen, platform::Pen::solid(0, 3));
    const platform::DrawCall* right = dc.findText("Deco.log");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->state.align, platform::TextAlign::Right);
    EXPECT_EQ(right->args, (std::vector<int>{2194 - dc.textExtent("O").cx, 1645 - 92 + 23}));
}

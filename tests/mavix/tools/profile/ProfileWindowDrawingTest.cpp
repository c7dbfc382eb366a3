// What the profile window draws: the second profile pasted over the first, shared by the
// next window, the level bars and their icons, the cursor line after a resize.
#include "ProfileFixture.h"

#include <QRect>

namespace {

constexpr ColorRef kProfile = 0x0000FF;  // red
constexpr ColorRef kClip = 0x00FF00;     // green
constexpr QRgb Rgb(ColorRef c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The pixels of a colour in an image.
std::vector<QPoint> PixelsOf(const QImage& image, ColorRef color)
{
    std::vector<QPoint> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (Rgb(color) & 0xFFFFFF))
                out.push_back(QPoint(x, y));
    return out;
}

class ProfileDrawingTest : public ProfileWindowTest {
protected:
    void SetUp() override
    {
        ProfileWindowTest::SetUp();
        theSettings.m_grid = 0;
        theSettings.m_dataWindow = 0;
        theSettings.m_profileColors[0] = kProfile;
        theSettings.m_profileColors[1] = kClip;
    }
};

} // namespace

TEST_F(ProfileDrawingTest, PastedCopyLiesOnTheProfileAndEndsAtTheSurfaceOneSampleLater)
{
    // 60 samples at 10 m: the profile's last drawn point is sample 60, at the surface.
    Fill({ComputerDive(1, 60, [](int) { return 10.0f; }), ComputerDive(2, 30, SquareProfile(30, 40))}, 1);
    Open();
    const QImage alone = Driver().shownImage(1067);
    EXPECT_TRUE(PixelsOf(alone, kClip).empty());
    Driver().click(1019);
    Driver().click(1020);
    const QImage both = Driver().shownImage(1067);
    const std::vector<QPoint> clip = PixelsOf(both, kClip);
    ASSERT_GT(clip.size(), 100u);
    for (const QPoint& p : clip)
        ASSERT_EQ(alone.pixel(p) & 0xFFFFFF, Rgb(kProfile) & 0xFFFFFF) << p.x() << "," << p.y();
    // x(60) on a plot of width - 50 from 26 with 60 samples; y(0) is the plot's top, 24.
    const int w = both.width();
    const int x60 = 26 + (w - 50);
    int right = 0;
    for (const QPoint& p : clip)
        right = std::max(right, p.x());
    EXPECT_NEAR(right, x60, 2);
    bool atSurface = false;
    for (const QPoint& p : clip)
        atSurface = atSurface || (p.x() >= x60 - 2 && p.y() <= 26);
    EXPECT_TRUE(atSurface);

    // The clipboard's shown flag is the same for the next window, on another dive.
    window.reset();
    theLogbook.m_currentDive = 2;
    Open();
    EXPECT_TRUE(Driver().isEnabled(1021));
    EXPECT_FALSE(PixelsOf(Driver().shownImage(1067), kClip).empty());
    Driver().click(1021);
    EXPECT_TRUE(PixelsOf(Driver().shownImage(1067), kClip).empty());
}

TEST_F(ProfileDrawingTest, LevelBarsShowTheCursorSamplesLevelsOverTheirIcons)
{
    DiveRecord rec = ComputerDive(1, 90, [](int) { return 10.0f; });
    rec.samples[0].firstLevel = 18;  // 18 * 70 / 36 = 35
    rec.samples[0].workLevel = 11;   // 11 * 70 / 22 = 35
    rec.samples[0].thirdLevel = 30;  // as it is: 30
    rec.samples[45].firstLevel = 50; // beyond the scales: 70 high
    rec.samples[45].workLevel = 30;
    Fill({rec}, 1);
    Open();
    auto color = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    const QRgb grey = qRgb(0x80, 0x80, 0x80) & 0xFFFFFF;
    const QRgb yellow = qRgb(0xFF, 0xFF, 0) & 0xFFFFFF;
    const QRgb blue = qRgb(0, 0, 0x80) & 0xFFFFFF;
    const QRgb red = qRgb(0xFF, 0, 0) & 0xFFFFFF;

    QImage bars = Driver().shownImage(1152);  // the cursor starts on sample 0
    struct Probe {
        int x, y;
        QRgb color;
    };
    const Probe probes[] = {
        {5, 74, yellow}, {30, 45, yellow}, {30, 44, grey}, {4, 74, grey}, {31, 74, grey},
        {36, 74, blue},  {61, 40, blue},   {61, 39, grey}, {62, 60, grey},
        {67, 74, red},   {92, 40, red},    {92, 39, grey}, {93, 74, grey}, {50, 75, grey},
        // Icons, 8 x 8 at (14, 77), (45, 77) and (76, 77).
        {15, 78, yellow}, {14, 78, grey}, {17, 80, yellow}, {21, 84, grey},
        {46, 77, blue},   {47, 77, grey}, {48, 77, blue}, {52, 84, grey},
        {76, 79, red},    {83, 79, red},  {76, 78, grey}, {79, 84, red}, {78, 84, grey},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(color(bars, p.x, p.y), p.color) << p.x << "," << p.y;

    // Sample 45: the blue and red bars reach the top of their scales, 70 pixels.
    const int w = PlotWidth();
    MoveToColumn((45 * w + 90) / 91);
    ASSERT_EQ(window->m_cursorSample, 45);
    bars = Driver().shownImage(1152);
    EXPECT_EQ(color(bars, 40, 5), blue);
    EXPECT_EQ(color(bars, 40, 4), grey);
    EXPECT_EQ(color(bars, 80, 5), red);
    EXPECT_EQ(color(bars, 10, 74), grey);  // third level 0
}

TEST_F(ProfileDrawingTest, ResizeKeepsTheSampleUnderTheSamePlotFractionAndTheCursorLine)
{
    Fill({ComputerDive(1, 90, SquareProfile(90, 20))}, 1);
    Open();
    auto columnOf = [&](int sample) { return (sample * PlotWidth() + 90) / 91; };
    MoveToColumn(columnOf(40));
    EXPECT_EQ(window->m_cursorSample, 40);
    const QSize before = window->control(1067)->size();

    window->resize(window->width() + 230, window->height() + 120);
    Pump();
    EXPECT_EQ(window->control(1067)->size(), before + QSize(230, 120));
    EXPECT_EQ(window->control(1140)->geometry().top(), window->control(1067)->geometry().bottom() + 1);
    // The list, the chart and the strip end 8 pixels inside the window's outer edges.
    const QRect outer = window->frameGeometry();
    QWidget* list = window->control(1039);
    QWidget* strip = window->control(1140);
    EXPECT_EQ(list->mapToGlobal(QPoint(0, list->height())).y(), outer.bottom() + 1 - 8);
    EXPECT_EQ(strip->mapToGlobal(QPoint(strip->width(), strip->height())),
              QPoint(outer.right() + 1 - 8, outer.bottom() + 1 - 8));
    // The plot follows the chart: the same fraction of it gives the same sample.
    MoveToColumn(columnOf(40));
    EXPECT_EQ(window->m_cursorSample, 40);
    MoveToColumn(PlotWidth());
    EXPECT_EQ(window->m_cursorSample, 91);

    // The line stands in the resized chart at the mouse: one inverted column beside the
    // picture the chart has without it.
    const QImage shown = Driver().shownImage(1067);
    window->m_cursorSample = 0;
    window->Redraw();  // no cursor to put back
    const QImage bare = Driver().shownImage(1067);
    const int x = window->m_cursor.m_right - window->m_cursor.m_left + 26;
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int cx = 0; cx < shown.width(); ++cx)
            if (shown.pixel(cx, y) != bare.pixel(cx, y)) {
                ++changed;
                EXPECT_EQ(shown.pixel(cx, y) & 0xFFFFFF, ~bare.pixel(cx, y) & 0xFFFFFF);
            }
    EXPECT_GT(changed, shown.height() - 60);
    EXPECT_NE(shown.pixel(x, shown.height() / 2), bare.pixel(x, shown.height() / 2));
}

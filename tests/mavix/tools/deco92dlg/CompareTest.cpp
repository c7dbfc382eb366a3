// The no-decompression comparison: a curve for each table whose switch is set, switches
// kept for the run, colours from its colour dialog; and that dialog's preview drawn from
// the same limits as before.
#include "Deco92Fixture.h"

#include "mavix/draw/Chart.h"
#include "mavix/ui/ColorDlgs.h"
#include "platform/gfx/PainterContext.h"

namespace {

constexpr int kSwitches[] = {1025, 1026, 1027, 1028, 1029};

QRgb RgbOf(ColorRef c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF; }

int PixelsOf(const QImage& image, ColorRef color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == RgbOf(color))
                ++n;
    return n;
}

} // namespace

TEST_F(Deco92Test, ComparisonDrawsTheCurveOfEachTableWhoseSwitchIsSet)
{
    // Five colours of their own, none of them the chart's.
    const ColorRef curves[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0};
    std::copy(std::begin(curves), std::end(curves), theSettings.m_nullColors);
    auto shown = [&](CNoDecoCompareDlg& dlg) {
        platform::DialogDriver drv(dlg);
        const QImage image = drv.shownImage(CNoDecoCompareDlg::kIdChart);
        std::vector<bool> out;
        for (ColorRef c : curves)
            out.push_back(PixelsOf(image, c) > 50);
        return out;
    };
    {
        CNoDecoCompareDlg dlg;
        platform::DialogDriver drv(dlg);
        Pump();
        for (int id : kSwitches)
            EXPECT_TRUE(drv.isChecked(id)) << id;
        EXPECT_EQ(shown(dlg), (std::vector<bool>{true, true, true, true, true}));
        drv.click(1026);
        drv.click(1029);
        EXPECT_EQ(shown(dlg), (std::vector<bool>{true, false, true, true, false}));
        drv.click(1026);
        drv.click(1025);
        EXPECT_EQ(shown(dlg), (std::vector<bool>{false, true, true, true, false}));
        drv.click(CNoDecoCompareDlg::kIdQuit);
        EXPECT_TRUE(drv.ended());
    }
    // The switches last for the run.
    CNoDecoCompareDlg again;
    platform::DialogDriver drv(again);
    Pump();
    EXPECT_EQ(shown(again), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_FALSE(drv.isChecked(1025));
    EXPECT_FALSE(drv.isChecked(1029));

    // "&Couleur" takes the dialog's colours over on OK.
    platform::UiScript script;
    script.handleModal([](platform::Dialog& d) {
        platform::DialogDriver colours(d);
        colours.click(1027);  // US Navy: slot 2
        colours.click(1032);
        colours.click(1);
    });
    script.answerColor(0x004080C0);
    drv.click(CNoDecoCompareDlg::kIdColor);
    EXPECT_EQ(theSettings.m_nullColors[2], 0x004080C0u);
    EXPECT_GT(PixelsOf(drv.shownImage(CNoDecoCompareDlg::kIdChart), 0x004080C0), 50);
    EXPECT_EQ(PixelsOf(drv.shownImage(CNoDecoCompareDlg::kIdChart), curves[2]), 0);
}

TEST_F(Deco92Test, TableColourPreviewIsDrawnAsBeforeFromTheComparisonsLimits)
{
    // The preview as it was drawn from its own copies of the first five limits.
    const double sea[] = {142, 72, 44, 31, 23};
    const double mountain[] = {116, 61, 39, 27, 20};
    const double navy[] = {200, 100, 60, 50, 40};
    const double low[] = {141, 70, 49, 38, 29};
    const double high[] = {98, 51, 36, 28, 23};
    const ColorRef* colors = theSettings.m_nullColors;
    const int w = 320;
    const int h = 240;
    QImage before = platform::makeBitmap(w, h, 0xFFFFFF);
    {
        platform::ImageContext dc(before);
        dc.fillRect(platform::Rect{0, 0, w, h}, colors[5]);
        CChart chart(colors[7], colors[6], 48, 24, w - 60, h - 48);
        chart.SetRanges(0, 4, 0, 200);
        chart.SetYStep(20);
        chart.DrawTableAxes(dc, 5);
        const double* tables[] = {sea, mountain, navy, low, high};
        for (int t = 0; t < 5; ++t)
            chart.DrawTableCurve(dc, colors[t], 2, tables[t], 5);
    }
    QImage now = platform::makeBitmap(w, h, 0xFFFFFF);
    {
        platform::ImageContext dc(now);
        CTableColorDlg::DrawPreview(dc, w, h, colors);
    }
    EXPECT_EQ(now, before);
}

// The monthly dialog: the 48 counts and the scale as whole numbers, the stacked bars and
// the legend in the statistics colours, read from the controls as they are painted.
#include "tests/mavix/stats/CountFixture.h"

#include "mavix/stats/dialogs/MonthStatDlg.h"
#include "platform/base/Cp1252.h"
#include "platform/ui/TestDriver.h"

#include <QImage>

namespace {

using counttest::CountTest;
using counttest::DayOf;
using counttest::Dive;
using counttest::kFresh;
using counttest::kSea;
using platform::DialogDriver;

const QColor kFreshColour(0, 0, 255);
const QColor kSeaColour(255, 0, 0);
const QColor kChamberColour(0, 255, 0);

class MonthStatDlgTest : public CountTest {
protected:
    void SetUp() override
    {
        CountTest::SetUp();
        theSettings.m_statColors[0] = 0xFF0000;  // blue
        theSettings.m_statColors[1] = 0x0000FF;  // red
        theSettings.m_statColors[2] = 0x00FF00;  // green
        // May over two years: 3 fresh, 2 sea, 1 chamber; one December dive; one undated.
        std::vector<DiveRecord> dives;
        for (int i = 0; i < 3; ++i)
            dives.push_back(Dive(DayOf(1 + i, 5, 2022 + i % 2), "", "", "", kFresh));
        for (int i = 0; i < 2; ++i)
            dives.push_back(Dive(DayOf(10 + i, 5, 2023), "", "", "", kSea));
        dives.push_back(Dive(DayOf(20, 5, 2023), "", "", "", 0));
        dives.push_back(Dive(DayOf(24, 12, 2023), "", "", "", kFresh | kSea));
        dives.push_back(Dive(0, "", "", "", kSea));
        Fill(dives);
    }
};

TEST_F(MonthStatDlgTest, CountsShowAsWholeNumbersAgainstTheScale)
{
    CMonthStatDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(platform::fromQString1252(dlg.windowTitle()), "Comportement de plong\xE9" "e mensuel");
    EXPECT_EQ(drv.text(1331), "10");
    // May: 1184 + 6 * 4.
    EXPECT_EQ(drv.text(1208), "6");
    EXPECT_EQ(drv.text(1209), "3");
    EXPECT_EQ(drv.text(1210), "2");
    EXPECT_EQ(drv.text(1211), "1");
    // December, marked both ways.
    EXPECT_EQ(drv.text(1250), "1");
    EXPECT_EQ(drv.text(1251), "1");
    EXPECT_EQ(drv.text(1252), "1");
    EXPECT_EQ(drv.text(1253), "0");
    EXPECT_EQ(drv.text(1184), "0");
}

TEST_F(MonthStatDlgTest, BarsStackChamberSeaAndFreshFromTheLeft)
{
    CMonthStatDlg dlg;
    DialogDriver drv(dlg);
    // May's bar: chamber 1, sea 2, fresh 3 of 10.
    const QImage may = dlg.renderControl(1212);
    ASSERT_FALSE(may.isNull());
    const int w = may.width();
    const int y = may.height() / 2;
    EXPECT_EQ(may.pixelColor(w * 5 / 100, y), kChamberColour);
    EXPECT_EQ(may.pixelColor(w * 20 / 100, y), kSeaColour);
    EXPECT_EQ(may.pixelColor(w * 45 / 100, y), kFreshColour);
    EXPECT_NE(may.pixelColor(w * 80 / 100, y), kFreshColour);
    // The painted control shows the same bar inside its frame.
    const QImage shown = drv.grabControl(1212);
    EXPECT_EQ(shown.pixelColor(shown.width() * 45 / 100, shown.height() / 2), kFreshColour);
    // A month without dives shows no bar.
    const QImage january = dlg.renderControl(1188);
    EXPECT_NE(january.pixelColor(2, january.height() / 2), kChamberColour);
    EXPECT_NE(january.pixelColor(2, january.height() / 2), kFreshColour);

    // The legend is filled whole with the three colours.
    const QColor legend[] = {kFreshColour, kSeaColour, kChamberColour};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QImage swatch = dlg.renderControl(1306 + k);
        EXPECT_EQ(swatch.pixelColor(1, 1), legend[k]);
        EXPECT_EQ(swatch.pixelColor(swatch.width() - 2, swatch.height() - 2), legend[k]);
    }
}

TEST_F(MonthStatDlgTest, AnEmptyLogbookHasAScaleOfTenAndNoBars)
{
    Fill({});
    CMonthStatDlg dlg;
    DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(1331), "10");
    EXPECT_EQ(drv.text(1208), "0");
    const QImage may = dlg.renderControl(1212);
    EXPECT_NE(may.pixelColor(2, may.height() / 2), kChamberColour);
}

} // namespace

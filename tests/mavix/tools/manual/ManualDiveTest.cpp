// The hand-made profile: its build and consumption, and the manual dive dialog (160)
// offscreen: OK's raw rows and the profile kind after a load, dragging a sample, the
// profile clipboard with the profile window, deleting the profile, the refused long dive.
#include "tests/mavix/tools/merge/RawDives.h"

#include "mavix/core/DiveFields.h"
#include "mavix/tools/ManualProfile.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/dialogs/ManualDiveDlg.h"
#include "mavix/tools/dialogs/ProfileDlg.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// A dive entered by hand: maximum depth and dive time, a 12 l tank, 150 bar used.
DiveRecord HandDive(int number, std::int16_t maxDepth, std::int16_t diveTime)
{
    // Stored numbers are hundredths: maxDepth 3000 is 30 m, tankVolume 1200 is 12 l, pressureUsed
    // 15000 is 150 bar. No profile is added here; the dialog has to build one from depth and time.
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = Day(5, 6, 2007);
    rec.startTime = 600;
    rec.maxDepth = maxDepth;
    rec.diveTime = diveTime;
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    return rec;
}

std::string Format1(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

class ManualDiveTest : public RawDiveTest {
protected:
    void SetUp() override
    {
        RawDiveTest::SetUp();
        // The clipboard is a global: a profile left by an earlier test would change which buttons
        // start enabled.
        theProfileClipboard = CProfileClipboard();
    }
    void TearDown() override
    {
        // The driver was built on a reference to the dialog, so it goes first.
        driver.reset();
        window.reset();
        theProfileClipboard = CProfileClipboard();
        RawDiveTest::TearDown();
    }

    CManualDiveDlg& Open(int current = 1)
    {
        // The dialog's constructor takes no dive, so the current dive is set before it. The old
        // driver is dropped before the window it refers to is replaced.
        theLogbook.m_currentDive = current;
        driver.reset();
        window = std::make_unique<CManualDiveDlg>();
        driver = std::make_unique<DialogDriver>(*window);
        return *window;
    }

    // The dialog point over sample s at the depth d (display units) of the chart.
    QPoint Over(int s, double d) const
    {
        const CGraphCursor& c = window->m_cursor;
        // Pixels per sample and per depth unit. Aiming at s + 0.5 hits the middle of the sample's
        // strip: with a plot 630 pixels wide and 63 samples, e is 10 and sample 9 gives column 95.
        // Columns and rows count from 1 at the plot's edge, hence the - 1 in the point.
        const double e = static_cast<double>(c.m_right - c.m_left + 1) / window->m_sampleCount;
        const double e2 = static_cast<double>(c.m_bottom - c.m_top + 1) / window->m_yMax;
        const int column = static_cast<int>(std::ceil((s + 0.5) * e));
        const int row = static_cast<int>(std::lround(d * e2));
        return QPoint(c.m_left + column - 1, c.m_top + row - 1);
    }

    std::unique_ptr<CManualDiveDlg> window;
    std::unique_ptr<DialogDriver> driver;
};

} // namespace

TEST(ManualProfileTest, BuiltProfileGoesDownAlongAndUp)
{
    ManualDepths depths;
    // Three samples a minute and one minute more: 3 * (20 + 1) = 63. The descent starts from 1.3 m
    // and adds 3.33 m a sample, so index 7 is 1.3 + 8 * 3.33 = 27.94; the ninth step would reach
    // 31.27 and is cut to 30.
    ASSERT_EQ(BuildManualProfile(depths, 3000, 20), 63);
    EXPECT_NEAR(depths[0], 4.63f, 1e-4);
    EXPECT_NEAR(depths[1], 7.96f, 1e-4);
    EXPECT_NEAR(depths[7], 27.94f, 1e-4);
    for (int i = 8; i <= 52; ++i)
        EXPECT_EQ(depths[static_cast<std::size_t>(i)], 30.0f) << i;
    // The ascent uses the same step: 30 - 3.33 = 26.67 at index 53 and 30 - 9 * 3.33 = 0.03 at
    // index 61.
    EXPECT_NEAR(depths[53], 26.67f, 1e-4);
    EXPECT_NEAR(depths[61], 0.03f, 1e-4);
    EXPECT_EQ(depths[62], 0.0f);

    // One minute is too short to reach 30 m, so the profile turns after three samples. The array
    // still holds the 20-minute profile, 24.61 m at index 6; the 0 checked there shows that the
    // build also clears the value after its own six.
    ASSERT_EQ(BuildManualProfile(depths, 3000, 1), 6);
    const float triangle[] = {4.63f, 7.96f, 11.29f, 7.96f, 4.63f, 1.3f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(depths[static_cast<std::size_t>(i)], triangle[i], 1e-4) << i;
    EXPECT_EQ(depths[6], 0.0f);

    EXPECT_EQ(BuildManualProfile(depths, 3000, 211), 636);
    EXPECT_EQ(BuildManualProfile(depths, 3000, -5), 0);
}

TEST(ManualProfileTest, ConsumptionOfTheEditedSamples)
{
    DiveRecord rec = HandDive(1, 3000, 20);
    // Samples are stored as negative depths, while the average comes back positive. 12 l at 150
    // bar is 1800 l, the pressure at 15 m is 2.5 bar, and 63 thirds of a minute less 0.33 make
    // 20.67 minutes: 1800 / 2.5 / 20.67 is about 34.8 l/min.
    rec.sampleCount = 63;
    for (int i = 0; i < 63; ++i)
        rec.samples[i].depth = -15.0f;
    EXPECT_FLOAT_EQ(AverageDepthAndSac(rec), 15.0f);
    EXPECT_NEAR(rec.airConsumption, 1800.0 / 2.5 / (63 * 0.33333334 - 0.33), 1e-3);
    EXPECT_NEAR(rec.airConsumption, 34.8f, 0.05f);

    // Without a pressure used the consumption stays.
    rec.pressureUsed = DiveRecord::kEmpty;
    rec.airConsumption = 7.0f;
    AverageDepthAndSac(rec);
    EXPECT_EQ(rec.airConsumption, 7.0f);
}

TEST_F(ManualDiveTest, OkWritesHandMadeRowsThatLoadAsSuch)
{
    Fill({HandDive(1, 3000, 20)});
    CManualDiveDlg& dlg = Open();
    EXPECT_EQ(dlg.m_sampleCount, 63);
    // Sample 0 holds the 1.3 m the descent starts from. Built value i goes to sample i + 1 with
    // its sign turned, so sample 9 is the first at 30 m.
    EXPECT_EQ(dlg.m_work.samples[0].depth, -1.3f);
    EXPECT_EQ(dlg.m_work.samples[0].workLevel, 3);
    EXPECT_NEAR(dlg.m_work.samples[9].depth, -30.0f, 1e-4);
    EXPECT_EQ(dlg.m_work.samples[9].workLevel, 6);
    EXPECT_EQ(driver->text(1053), "30.0");
    EXPECT_FALSE(driver->text(1058).empty());
    const float built[] = {dlg.m_work.samples[1].depth, dlg.m_work.samples[2].depth,
                           dlg.m_work.samples[3].depth};
    driver->click(1);
    EXPECT_TRUE(driver->ended());

    const DiveRecord& rec = Dive(1);
    // 17 bytes that are not in rawData, the 5-byte prefix, 21 rows of 7 bytes and the first 2
    // bytes of row 21: 17 + 5 + 147 + 2 = 171.
    EXPECT_EQ(rec.rawLength, 171);
    EXPECT_EQ(rec.rawHead, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rec.rawHeader[i], 2927 + i);
    EXPECT_EQ(rec.altitudeClass, 1);
    const std::uint8_t prefix[5] = {0, 0, 0, 0x40, 0x90};
    EXPECT_EQ(std::memcmp(rec.rawData, prefix, 5), 0);
    // Row 0: the first three built values, flag bit 5 in each second byte, level 0x20.
    for (int k = 0; k < 3; ++k) {
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        // The encoder gets a positive depth, so the sample's sign is turned back. A row is three
        // byte pairs and a level byte, which puts row 0's level at 5 + 6 = 11.
        EncodeRawDepth(first, second, -built[k]);
        EXPECT_EQ(rec.rawData[5 + 2 * k], first);
        EXPECT_EQ(rec.rawData[6 + 2 * k], second | 0x20);
    }
    EXPECT_EQ(rec.rawData[11], 0x20);
    // 23 rows after the prefix: what lies beyond the 154 stored bytes is cleared.
    // Row 21 begins with the sample after the profile, at 0 m.
    EXPECT_EQ(rec.rawData[152], 0x00);
    EXPECT_EQ(rec.rawData[153], 0x20);
    for (int i = 154; i < DiveRecord::kRawDataSize; ++i)
        ASSERT_EQ(rec.rawData[i], 0) << i;
    EXPECT_EQ(theLogbook.IsModified(), 1);

    Reload();
    EXPECT_EQ(theLogbook.GetProfileKind(1), 2);
    EXPECT_EQ(CDiveFields().ProfileKindLetter(theLogbook.GetProfileKind(1)), 'H');
    // Raw depths come in steps of 0.15625 m: 30 m is exactly 192 steps, while 4.63 m is 29.6 steps
    // and loads as 29.
    EXPECT_EQ(Dive(1).samples[9].depth, -30.0f);
    EXPECT_EQ(Dive(1).samples[1].depth, -4.53125f);  // 4.63 m in raw units
    EXPECT_TRUE(theLogbook.CanDrawManualProfile(1));
}

TEST_F(ManualDiveTest, DraggingSetsTheSampleAndStopsAtTheMaximumDepth)
{
    Fill({HandDive(1, 2000, 30)});
    CManualDiveDlg& dlg = Open();
    ASSERT_TRUE(dlg.m_cursor.IsPlotRectSet());
    // Sample 40 dragged to 10 m, then sample 50 below the bottom (20 m).
    ASSERT_GT(dlg.m_yMax, 20);
    // Kept to show that the mean is worked out again on a drag: sample 40 rises from the 20 m
    // bottom to 10 m, so the mean must fall.
    const float mean = dlg.m_work.meanDepth;
    driver->moveMouse(Over(40, 10.0), true);
    EXPECT_EQ(dlg.m_cursorSample, 40);
    // The mouse points at whole pixel rows, so the depth is compared loosely. Sample 40 lies 13
    // minutes and a third into the dive, hence the minute in 1147.
    EXPECT_NEAR(dlg.m_work.samples[40].depth, -10.0f, 0.3f);
    EXPECT_LT(dlg.m_work.meanDepth, mean);
    EXPECT_EQ(driver->text(1147), "13:");
    EXPECT_EQ(driver->text(1148), Format1(-dlg.m_work.samples[40].depth));
    driver->moveMouse(Over(50, dlg.m_yMax - 0.5), true);
    EXPECT_EQ(dlg.m_cursorSample, 50);
    EXPECT_EQ(dlg.m_work.samples[50].depth, -20.0f);
    // A move without the button changes nothing.
    const float before = dlg.m_work.samples[60].depth;
    driver->moveMouse(Over(60, 5.0), false);
    EXPECT_EQ(dlg.m_cursorSample, 60);
    EXPECT_EQ(dlg.m_work.samples[60].depth, before);
    // Nothing reaches the logbook before OK.
    EXPECT_EQ(Dive(1).rawLength, 0);
    driver->click(2);
    EXPECT_EQ(Dive(1).rawLength, 0);
    EXPECT_EQ(theLogbook.IsModified(), 0);
}

TEST_F(ManualDiveTest, CopiedProfileIsPastedInTheProfileWindow)
{
    Fill({HandDive(1, 3000, 20), RawDive(2, 30, Square(30, 18))});
    CManualDiveDlg& dlg = Open(1);
    // 1020 needs a clipboard profile that is not shown yet, and SetUp left the clipboard empty.
    EXPECT_FALSE(driver->isEnabled(1020));
    driver->click(1019);
    // Sample 0 and the 63 after it, copied with the same index and sign.
    EXPECT_EQ(theProfileClipboard.GetPointCount(), 64);
    EXPECT_EQ(theProfileClipboard.depths[9], dlg.m_work.samples[9].depth);
    EXPECT_EQ(theProfileClipboard.flags[9], 0);
    EXPECT_TRUE(driver->isEnabled(1020));
    driver->click(2);

    theLogbook.m_currentDive = 2;
    CProfileDlg profile(nullptr);
    DialogDriver other(profile);
    ASSERT_TRUE(other.isEnabled(1020));
    other.click(1020);
    EXPECT_EQ(theProfileClipboard.shown, 1);
    EXPECT_TRUE(other.isEnabled(1021));
    other.click(1);

    // The shown profile is the manual dialog's second profile too, until erased.
    Open(1);
    EXPECT_TRUE(driver->isEnabled(1021));
    EXPECT_FALSE(driver->isEnabled(1020));
    driver->click(1021);
    EXPECT_EQ(theProfileClipboard.shown, 0);
}

TEST_F(ManualDiveTest, Deco92PlansTheDiveUpToTheCursorAsSecondProfile)
{
    Fill({HandDive(1, 2400, 30)});
    CManualDiveDlg& dlg = Open();
    ASSERT_TRUE(driver->isEnabled(1023));
    // In the first minute: nothing.
    driver->moveMouse(Over(2, 5.0));
    ASSERT_LE(dlg.m_cursorSample, 3);
    driver->click(1023);
    EXPECT_EQ(theProfileClipboard.shown, 0);
    EXPECT_EQ(theProfileClipboard.GetPointCount(), 0);
    // Twenty minutes at 24 m: the plan is the shown second profile.
    driver->moveMouse(Over(60, 5.0));
    ASSERT_EQ(dlg.m_cursorSample, 60);
    driver->click(1023);
    EXPECT_EQ(theProfileClipboard.shown, 1);
    // Samples 0 to 60 alone make 61 points, so the plan is at least as long as the dive up to the
    // cursor.
    EXPECT_GT(theProfileClipboard.GetPointCount(), 60);
    EXPECT_TRUE(driver->isEnabled(1021));
    EXPECT_FALSE(driver->isEnabled(1020));
}

TEST_F(ManualDiveTest, DeletingTheProfileAsksFirst)
{
    DiveRecord dive = HandDive(1, 3000, 20);
    Fill({dive});
    // A hand-made profile stored first.
    Open();
    driver->click(1);
    // A copy, not a reference, because the deletion below changes the record in the logbook.
    const DiveRecord stored = Dive(1);
    ASSERT_EQ(stored.rawLength, 171);

    UiScript script;
    script.answerMessage(Answer::Cancel);
    Open();
    EXPECT_EQ(window->m_sampleCount, stored.sampleCount);  // the stored samples are kept
    driver->click(1022);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Effacer vraiment le profil?");
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_FALSE(driver->ended());
    // Compared byte for byte, so a cancelled question may not touch a field outside the profile
    // either.
    EXPECT_EQ(std::memcmp(&Dive(1), &stored, sizeof stored), 0);

    script.answerMessage(Answer::Ok);
    driver->click(1022);
    EXPECT_TRUE(driver->ended());
    // The dialog ends with the cancel result although the question was answered with OK; the
    // deletion is in the logbook by then.
    EXPECT_EQ(driver->result(), platform::kResultCancel);
    EXPECT_EQ(Dive(1).rawLength, 0);
    EXPECT_EQ(Dive(1).sampleCount, 0);
    EXPECT_EQ(Dive(1).samples[9].depth, 0.0f);
    for (std::uint8_t byte : Dive(1).rawData)
        ASSERT_EQ(byte, 0);
    EXPECT_EQ(Dive(1).meanDepth, stored.meanDepth);
    EXPECT_EQ(theLogbook.GetProfileKind(1), 0);
}

TEST_F(ManualDiveTest, LongDivesTakeNoHandMadeProfile)
{
    // The values in the braces need one common type, so both literals are made std::int16_t to
    // match kEmpty.
    for (std::int16_t minutes : {std::int16_t{212}, std::int16_t{-3}, DiveRecord::kEmpty}) {
        Fill({HandDive(1, 3000, minutes)});
        theLogbook.m_currentDive = 1;
        UiScript script;
        script.answerMessage(Answer::Ok);
        CManualDiveDlg dlg;
        EXPECT_EQ(dlg.runModal(), platform::kResultCancel);
        EXPECT_TRUE(script.modals().empty());
        ASSERT_EQ(script.messages().size(), 1u) << minutes;
        EXPECT_EQ(script.messages()[0].text,
                  "Un profil manuel demande une dur\xE9" "e de plong\xE9" "e de 0 \xE0 211 minutes.");
    }
    // 211 minutes open, and their rows fit.
    Fill({HandDive(1, 3000, 211)});
    Open();
    EXPECT_EQ(window->m_sampleCount, 636);
    driver->click(1);
    // 1508 bytes: 17 outside rawData, the 5-byte prefix, 212 rows of 7 bytes and 2 bytes of the
    // next row.
    EXPECT_EQ(Dive(1).rawLength, 7 * 211 + 31);
}

TEST_F(ManualDiveTest, Screenshot)
{
    DiveRecord dive = HandDive(1, 2400, 35);
    Fill({dive, RawDive(2, 30, Square(30, 18))});
    // Dive 2's profile is copied in its own window first, so that the picture of dive 1 shows a
    // second profile. The braces close that window before the manual dialog opens.
    theLogbook.m_currentDive = 2;
    {
        CProfileDlg profile(nullptr);
        DialogDriver other(profile);
        other.click(1019);
        other.click(1);
    }
    Open(1);
    driver->click(1020);
    driver->moveMouse(Over(45, 14.0), true);
    driver->moveMouse(Over(46, 15.0), true);
    driver->moveMouse(Over(70, 3.0), false);
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    EXPECT_TRUE(driver->saveImage(dir.filePath(QStringLiteral("dlg-160.png")).toStdString()));
}

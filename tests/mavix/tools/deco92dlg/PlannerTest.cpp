// The planner: plans as the text of its result, the run's plan kept from one opening to
// the next, the enabling of its fields and buttons, the chart and the second profile it
// shares with the other windows.
#include "Deco92Fixture.h"

#include "mavix/tools/dialogs/ProfileDlg.h"

#include <cstdio>

namespace {

// The result text as the planner shows it.
struct Result {
    // Minutes. The total is the bottom time plus the ascent and leaves the residual time out: 12
    // min in group B after 30 min gives 12 + 8 = 20, although 7 more minutes count for the
    // schedule.
    int total, ascent;
    const char* group;
    // The limit depends on depth and table, not on the time spent: 30 m gives 14 min at sea level
    // and 13 at a mountain lake. noFly is in hours, the other two in minutes.
    int residual, limit, noFly;
    int stops[5];  // 15, 12, 9, 6, 3 m
    // left and loss add up to the starting pressure, and left goes below zero when the air runs
    // out: 74 + 126 and -16 + 216 both make 200. The figures fit left being cut to a whole number
    // first: 1880 / 15 takes 125.33 bar, which leaves 74.67, so 74 and 126.
    int left, loss, air;
};

// The result is compared as a whole string, so tabs, blanks and the leading newline count as much
// as the numbers. The stops go in deepest first, in the order of the array.
std::string TextOf(const Result& r)
{
    char text[1024];
    // The accented letters are single Latin-1 bytes, not UTF-8. The first literal is broken after
    // \xE9 because the "e" that follows is a hex digit and would be read as part of the escape;
    // before a colon no break is needed.
    std::snprintf(text, sizeof text,
                  "\n Dur\xE9" "e:\t\t%d min\n temps de remont\xE9:\t\t%d min\n groupe de pression:\t%s\n"
                  " ajout:\t\t%d min\n Dans la courbe:\t\t%d min\n do not fly:\t\t%d Heure\n"
                  " palier\t15 m:\t%d min\n palier\t12 m:\t%d min\n palier\t 9 m:\t%d min\n"
                  " palier\t 6 m:\t%d min\n palier\t 3 m:\t%d min\n pression restante:\t\t%d bar\n"
                  " perte de pression:\t\t%d bar\n Cons. air:\t\t%d barl\n",
                  r.total, r.ascent, r.group, r.residual, r.limit, r.noFly, r.stops[0], r.stops[1],
                  r.stops[2], r.stops[3], r.stops[4], r.left, r.loss, r.air);
    return text;
}

// Besides being the expected text, this marks a case as a failure: the test derives the expected
// validity and button states from comparing with it.
const std::string kFailed = "\n Tabelle nicht ausreichend";

// Air use, cylinder and pressure of no air data.
#define NO_AIR "0", "0", "0"

} // namespace

// Each case is planned in a fresh opening, then checked in three places that must agree: the text
// shown, the validity kept in the run's plan, and the buttons that need a valid result.
TEST_F(Deco92Test, PlansShowTheirResultsAndFailuresTheirText)
{
    struct Case {
        const char* what;
        PlanInput in;
        std::string text;
    };
    // Residual minutes are added to the bottom time before the schedule is looked up. At 30 m, B
    // after 30 min makes 12 + 7 = 19, which gets the same stop and group as a plain 20 min dive;
    // after 90 min it is 12 + 5 = 17, with a 2 min stop and group E; after 91 min nothing is added
    // and no stop is left.
    const Case cases[] = {
        {"30 m 20 min, 20 l/min, 15 l at 200 bar",
         {"30", "20", 0, false, nullptr, nullptr, "20", "15", "200"},
         TextOf({28, 8, "F", 0, 14, 30, {0, 0, 0, 0, 5}, 74, 126, 1880})},
        {"30 m 20 min without air data", {"30", "20", 0, false, nullptr, nullptr, NO_AIR},
         TextOf({28, 8, "F", 0, 14, 30, {0, 0, 0, 0, 5}, 0, 0, 0})},
        {"B after 1 min: column 5", {"30", "12", 0, true, "B", "1", NO_AIR},
         TextOf({20, 8, "F", 7, 14, 30, {0, 0, 0, 0, 5}, 0, 0, 0})},
        {"B after 30 min: column 5, typed in small letters", {"30", "12", 0, true, "b", "30", NO_AIR},
         TextOf({20, 8, "F", 7, 14, 30, {0, 0, 0, 0, 5}, 0, 0, 0})},
        {"B after 90 min: column 6", {"30", "12", 0, true, "B", "90", NO_AIR},
         TextOf({17, 5, "E", 5, 14, 24, {0, 0, 0, 0, 2}, 0, 0, 0})},
        {"B after 91 min: no residual time", {"30", "12", 0, true, "B", "91", NO_AIR},
         TextOf({15, 3, "D", 0, 14, 18, {0, 0, 0, 0, 0}, 0, 0, 0})},
        {"a group letter outside B to G", {"30", "12", 0, true, "A", "30", NO_AIR},
         TextOf({15, 3, "D", 0, 14, 18, {0, 0, 0, 0, 0}, 0, 0, 0})},
        {"not repetitive: group and interval ignored", {"30", "12", 0, false, "B", "30", NO_AIR},
         TextOf({15, 3, "D", 0, 14, 18, {0, 0, 0, 0, 0}, 0, 0, 0})},
        {"13 m: the residual row (12 m) lies above the schedule row (15 m)",
         {"13", "10", 0, true, "B", "30", NO_AIR},
         TextOf({12, 2, "F", 28, 72, 30, {0, 0, 0, 0, 0}, 0, 0, 0})},
        {"G after 20 min at 13 m: 20 + 80 min is more than the row holds",
         {"13", "20", 0, true, "G", "20", NO_AIR}, kFailed},
        {"one minute at 60 m", {"60", "1", 0, false, nullptr, nullptr, NO_AIR},
         TextOf({11, 10, "E", 0, 3, 24, {0, 0, 0, 1, 3}, 0, 0, 0})},
        {"42 m 22 min: the air runs out", {"42", "22", 0, false, nullptr, nullptr, "20", "15", "200"},
         TextOf({49, 27, "G", 0, 7, 36, {0, 0, 3, 6, 13}, -16, 216, 3242})},
        {"a cylinder without pressure and air use: 200 bar and 20 l/min",
         {"30", "20", 0, false, nullptr, nullptr, "0", "15", "0"},
         TextOf({28, 8, "F", 0, 14, 30, {0, 0, 0, 0, 5}, 74, 126, 1880})},
        {"an air use that is no number reads as 0", {"30", "20", 0, false, nullptr, nullptr, "vingt", "15", "200"},
         TextOf({28, 8, "F", 0, 14, 30, {0, 0, 0, 0, 5}, 74, 126, 1880})},
        {"mountain lake, 30 m 20 min", {"30", "20", 1, false, nullptr, nullptr, NO_AIR},
         TextOf({30, 10, "F", 0, 13, 30, {0, 0, 0, 0, 7}, 0, 0, 0})},
        {"over 63 m", {"64", "5", 0, false, nullptr, nullptr, NO_AIR}, kFailed},
        {"longer than the row's last entry", {"30", "43", 0, false, nullptr, nullptr, NO_AIR}, kFailed},
        {"mountain lake at 61 m", {"61", "5", 1, false, nullptr, nullptr, NO_AIR}, kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The plan and the first-use mark outlive the dialog, so both are put back before it
        // opens. Otherwise a case that leaves fields at nullptr would calculate with what the case
        // before it typed.
        theDeco92Plan = Deco92Plan();
        theDeco92FirstUse = 1;
        Open();
        Calculate(c.in);
        EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), c.text);
        // The flag compares equal to true only when it is exactly 1, so another non-zero value
        // would fail here.
        EXPECT_EQ(theDeco92Plan.resultValid, c.text != kFailed);
        EXPECT_EQ(Driver().isEnabled(CDeco92Dlg::kIdPrint), c.text != kFailed);
        EXPECT_EQ(Driver().isEnabled(CDeco92Dlg::kIdCopy), c.text != kFailed);
        EXPECT_FALSE(Driver().ended());  // the dialog stays open
    }
}

TEST_F(Deco92Test, DefaultsComeAtTheFirstOpeningAndThePlanStaysForTheRun)
{
    // With no mean consumption in the logbook the air use falls back to its own default, 20.0,
    // which the table below expects.
    theLogbook.m_meanConsumption = 0.0f;
    Open();
    struct Field {
        int id;
        const char* text;
    };
    const Field defaults[] = {{CDeco92Dlg::kIdDepth, "50"},     {CDeco92Dlg::kIdBottomTime, "12"},
                              {CDeco92Dlg::kIdCylinder, "15"},  {CDeco92Dlg::kIdPressure, "200"},
                              {CDeco92Dlg::kIdAirUse, "20.0"},  {CDeco92Dlg::kIdInterval, "0"},
                              {CDeco92Dlg::kIdGroup, ""},       {CDeco92Dlg::kIdResult, ""}};
    for (const Field& f : defaults)
        EXPECT_EQ(Driver().text(f.id), f.text) << f.id;
    EXPECT_TRUE(Driver().isChecked(CDeco92Dlg::kIdSeaLevel));
    EXPECT_FALSE(Driver().isChecked(CDeco92Dlg::kIdRepetitive));
    // Opening the dialog uses up the first-use mark; later openings therefore keep the plan
    // instead of filling in defaults again.
    EXPECT_EQ(theDeco92FirstUse, 0);

    // Values that differ from the defaults, so that finding them after the next opening cannot be
    // mistaken for defaults filled in anew.
    Calculate({"12", "40", 1, false, nullptr, nullptr, "18.5", "12.5", "230"});
    const std::string result = Driver().text(CDeco92Dlg::kIdResult);
    // Stops the test if the plan failed; the comparison after reopening should be about a real
    // result, not the failure text.
    ASSERT_NE(result.find("groupe de pression:\tE"), std::string::npos);
    Open();  // another opening keeps what the last one left
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdDepth), "12");
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdCylinder), "12.5");
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdAirUse), "18.5");
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdPressure), "230");
    EXPECT_TRUE(Driver().isChecked(CDeco92Dlg::kIdMountain));
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), result);
    // The button follows the validity stored with the plan, not whether this opening has
    // calculated.
    EXPECT_TRUE(Driver().isEnabled(CDeco92Dlg::kIdPrint));
    // Not calculated in this opening: no chart until "&Calculer".
    EXPECT_TRUE(Driver().shownImage(CDeco92Dlg::kIdChart).isNull());

    // A mean consumption the logbook computed since takes the air use over and resets the
    // result.
    theLogbook.m_meanConsumption = 17.5f;
    // The mark is what makes an opening take the new mean over. The opening clears it, so the
    // result is reset once for each new mean; depth and the other inputs stay.
    theLogbook.m_meanConsumptionNew = 1;
    Open();
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdAirUse), "17.5");
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), "");
    EXPECT_FALSE(Driver().isEnabled(CDeco92Dlg::kIdPrint));
    EXPECT_EQ(theLogbook.m_meanConsumptionNew, 0);
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdDepth), "12");

    // The first opening of a run with a mean consumption takes it as air use.
    theDeco92Plan = Deco92Plan();
    theDeco92FirstUse = 1;
    // The mark for a new mean is already 0 here, so 16.0 can only arrive through the first-use
    // path, which also brings the depth back to 50.
    theLogbook.m_meanConsumption = 16.0f;
    Open();
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdAirUse), "16.0");
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdDepth), "50");
}

TEST_F(Deco92Test, FieldsAndButtonsFollowTheRepetitiveSwitchTheResultAndTheClipboard)
{
    Open();
    // Gives the states in the order of the ids, so one comparison covers a whole row of buttons
    // and a failure prints the full row.
    auto enabled = [&](std::initializer_list<int> ids) {
        std::vector<bool> out;
        for (int id : ids)
            out.push_back(Driver().isEnabled(id));
        return out;
    };
    EXPECT_EQ(enabled({1004, 1005}), (std::vector<bool>{false, false}));
    Driver().click(CDeco92Dlg::kIdRepetitive);  // at once, without "&Calculer"
    EXPECT_EQ(enabled({1004, 1005}), (std::vector<bool>{true, true}));
    Driver().click(CDeco92Dlg::kIdRepetitive);
    EXPECT_EQ(enabled({1004, 1005}), (std::vector<bool>{false, false}));

    // Chart, print, copy, paste, erase.
    const std::initializer_list<int> buttons = {1018, 11, 1019, 1020, 1021};
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{false, false, false, false, false}));
    Calculate({"30", "20"});
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{true, true, true, false, false}));
    Driver().click(CDeco92Dlg::kIdCopy);
    // The clipboard gets one point more than sampleCount; a copy that stopped at sampleCount would
    // lose the last point of the profile.
    EXPECT_EQ(theProfileClipboard.GetPointCount(), theDeco92Plan.profile.sampleCount + 1);
    // Copying alone shows nothing yet: it only makes paste available, and erase stays off until
    // the profile is shown.
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{true, true, true, true, false}));
    Driver().click(CDeco92Dlg::kIdPaste);
    EXPECT_EQ(theProfileClipboard.shown, 1);
    // Paste and erase change places, since the profile is now shown.
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{true, true, true, false, true}));
    Calculate({"64", "20"});  // a failure keeps the clipboard's profile shown
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{false, false, false, false, true}));
    Driver().click(CDeco92Dlg::kIdErase);
    EXPECT_EQ(theProfileClipboard.shown, 0);
    // Erasing does not bring paste back, although the clipboard was filled by the earlier copy.
    EXPECT_EQ(enabled(buttons), (std::vector<bool>{false, false, false, false, false}));
}

// A good plan is made first, and each refused input must then leave its text, profile and chart
// exactly as they were. Zero is refused silently, a field that cannot be read with one message.
TEST_F(Deco92Test, NothingIsPlannedWithoutDepthOrTimeOrFromAFieldThatIsNoNumber)
{
    Open();
    Calculate({"30", "20"});
    const std::string result = Driver().text(CDeco92Dlg::kIdResult);
    const QImage chart = Driver().shownImage(CDeco92Dlg::kIdChart);
    ASSERT_FALSE(chart.isNull());
    const int samples = theDeco92Plan.profile.sampleCount;
    struct Case {
        PlanInput in;
        const char* message;  // nullptr: none
    };
    // The cases share one opening, and a field left at nullptr keeps the text of the case before.
    // That is why the last case types 15 into the cylinder again: the "15,5" before it would
    // otherwise raise a message of its own. Depth and cylinder ask for a number, time and interval
    // for a whole number.
    const Case cases[] = {
        {{"0", "20"}, nullptr},
        {{"30", "0"}, nullptr},
        {{"", "20"}, "Entrez un nombre."},
        {{"30", ""}, "Entrez un nombre entier."},
        {{"30", "20", 0, false, nullptr, nullptr, nullptr, "15,5"}, "Entrez un nombre."},
        {{"30", "20", 0, true, "B", "une heure", nullptr, "15"}, "Entrez un nombre entier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "0");
        // A new script for each case starts with an empty list of messages, and its prepared
        // answer closes the message box that would otherwise wait for a click.
        platform::UiScript script;
        script.answerMessage(platform::Answer::Ok);
        Calculate(c.in);
        EXPECT_EQ(script.messages().size(), c.message ? 1u : 0u);
        // The count above is only an EXPECT and does not stop the test, so the list is checked
        // again before its first entry is read.
        if (c.message && !script.messages().empty()) {
            EXPECT_EQ(script.messages()[0].text, c.message);
        }
        EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), result);
        EXPECT_EQ(theDeco92Plan.profile.sampleCount, samples);
        EXPECT_EQ(Driver().shownImage(CDeco92Dlg::kIdChart), chart);
        EXPECT_FALSE(Driver().ended());
    }
}

TEST_F(Deco92Test, AFailedPlanHidesTheChartAndKeepsTheProfileBeforeIt)
{
    Open();
    Calculate({"30", "20"});
    ASSERT_FALSE(Driver().shownImage(CDeco92Dlg::kIdChart).isNull());
    // A copy by value, because the planner works on the global plan that the next calculation
    // could overwrite.
    const Deco92Profile before = theDeco92Plan.profile;
    // 50 min is beyond the 30 m row, where 43 min is already too long.
    Calculate({"30", "50"});
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), "\n Tabelle nicht ausreichend");
    EXPECT_TRUE(Driver().shownImage(CDeco92Dlg::kIdChart).isNull());
    EXPECT_FALSE(Driver().isEnabled(CDeco92Dlg::kIdPrint));
    EXPECT_FALSE(Driver().isEnabled(CDeco92Dlg::kIdCopy));
    EXPECT_EQ(theDeco92Plan.profile.sampleCount, before.sampleCount);
    // Compares the whole depth array, not just the samples in use, so a failed plan that wrote
    // anywhere into it would be noticed.
    EXPECT_TRUE(std::equal(std::begin(before.depths), std::end(before.depths),
                           std::begin(theDeco92Plan.profile.depths)));
}

TEST_F(Deco92Test, TheChartIsInMetresWhateverTheUnitsAndTheCursorFollowsTheMouse)
{
    Open();
    Calculate({"24", "45"});
    const QImage metric = Driver().shownImage(CDeco92Dlg::kIdChart);
    ASSERT_FALSE(metric.isNull());
    // The chart must be calculated again after the switch, as the image taken before would prove
    // nothing. The same "24" is typed, and the equal image shows it is still read and drawn in
    // metres.
    theSettings.m_metric = 0;
    Calculate({"24", "45"});
    EXPECT_EQ(Driver().shownImage(CDeco92Dlg::kIdChart), metric);
    EXPECT_EQ(theSettings.m_metric, 0);

    // The plan's colour, the decompression line's and the background's are there.
    const ColorRef* colors = theSettings.m_profileColors;
    // A ColorRef holds red in its lowest byte and a QRgb holds it in the third, so the channels
    // are taken apart and put together again. The mask drops the alpha byte, which a ColorRef does
    // not have.
    auto has = [&](const QImage& image, ColorRef color) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF) & 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_TRUE(has(metric, colors[0]));
    EXPECT_TRUE(has(metric, colors[3]));
    EXPECT_FALSE(has(metric, colors[1]));  // no second profile

    // A vertical line where the mouse is, and nothing else moves.
    const CGraphCursor& c = planner->m_cursor;
    ASSERT_TRUE(c.IsPlotRectSet());
    const QWidget* chart = Driver().control(CDeco92Dlg::kIdChart);
    // The plot rectangle is in the dialog's coordinates: the chart control's corner plus a margin
    // of 24 pixels.
    EXPECT_EQ(c.m_left, chart->x() + 24);
    EXPECT_EQ(c.m_top, chart->y() + 24);
    const int x = c.m_left + 100;
    Driver().moveMouse(QPoint(x, c.m_top + 10));
    const QImage tracked = Driver().shownImage(CDeco92Dlg::kIdChart);
    // Back from dialog to image coordinates. The pointer is 100 pixels right of the plot's left
    // edge, so the column is 24 + 100 = 124.
    const int column = x - chart->x();
    int changed = 0;
    for (int yy = 0; yy < tracked.height(); ++yy)
        for (int xx = 0; xx < tracked.width(); ++xx)
            if (tracked.pixel(xx, yy) != metric.pixel(xx, yy)) {
                ++changed;
                EXPECT_TRUE(xx == column || !theSettings.m_crosshair || yy == c.m_top + 10 - chart->y())
                    << xx << "," << yy;
            }
    // Without this the loop would also pass if the mouse had drawn nothing at all.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(theDeco92Plan.resultValid, 1);
}

TEST_F(Deco92Test, TheSecondProfileIsSharedWithTheProfileWindowAndAHandOverLeavesThePlan)
{
    // A dive pasted in the profile window is the planner's second profile too.
    DiveRecord dive;
    // Sets the record up first; the fields the test needs are filled in afterwards and would be
    // lost the other way round.
    CLogbook::InitDive(dive);
    dive.diveNumber = 1;
    dive.rawLength = 40;
    dive.rawHeader[0] = 1;
    dive.sampleCount = 90;
    // A symmetrical dive with depths stored as negative metres: 2 m per sample down to 24 m,
    // level, and up again. Sample 5 gives -10, sample 50 gives -24 and sample 85, four from the
    // end, gives -8.
    for (int i = 0; i < 90; ++i)
        dive.samples[i].depth = -static_cast<float>(std::min(i, 89 - i) < 12 ? std::min(i, 89 - i) * 2 : 24);
    // The same 24 m in two units: hundredths of a metre here, whole metres in the next field.
    dive.maxDepth = 2400;
    dive.profileMaxDepth = 24;
    theLogbook.m_dives = {dive};
    // The counts are fields of their own and do not follow the list, so they are set by hand to
    // match its single dive.
    theLogbook.m_diveCount = 1;
    theLogbook.m_headerCount = 1;
    theLogbook.m_currentDive = 1;
    {
        CProfileDlg window(nullptr);
        platform::DialogDriver drv(window);
        Pump();
        drv.click(CProfileDlg::kIdCopy);
        drv.click(CProfileDlg::kIdPaste);
    }
    Open();
    Calculate({"30", "20"});
    const ColorRef clip = theSettings.m_profileColors[1];
    const QRgb clipRgb = qRgb(clip & 0xFF, (clip >> 8) & 0xFF, (clip >> 16) & 0xFF) & 0xFFFFFF;
    // Fetches the image anew at each call, so it can be asked before and after a click.
    auto showsClip = [&] {
        const QImage image = Driver().shownImage(CDeco92Dlg::kIdChart);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == clipRgb)
                    return true;
        return false;
    };
    EXPECT_TRUE(showsClip());
    Driver().click(CDeco92Dlg::kIdErase);
    EXPECT_FALSE(showsClip());
    EXPECT_EQ(theProfileClipboard.shown, 0);

    // And the other way: the plan copied and pasted here is the profile window's second
    // profile.
    Driver().click(CDeco92Dlg::kIdCopy);
    Driver().click(CDeco92Dlg::kIdPaste);
    {
        CProfileDlg window(nullptr);
        platform::DialogDriver drv(window);
        Pump();
        const QImage image = drv.shownImage(CProfileDlg::kIdChart);
        int clipPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                clipPixels += (image.pixel(x, y) & 0xFFFFFF) == clipRgb ? 1 : 0;
        // Well above a few stray pixels, so a real curve must have been drawn in the second
        // profile's colour.
        EXPECT_GT(clipPixels, 100);
        drv.click(CProfileDlg::kIdErase);
    }
    EXPECT_EQ(theProfileClipboard.shown, 0);

    // The profile window's hand-over fills the clipboard with its own plan; the planner
    // copies and keeps its own.
    const Deco92Plan before = theDeco92Plan;
    {
        CProfileDlg window(nullptr);
        platform::DialogDriver drv(window);
        Pump();
        const CGraphCursor& c = window.m_cursor;
        // The middle of the plot lies in the level part of the dive, so the cursor picks a sample
        // at 24 m.
        drv.moveMouse(QPoint(c.m_left + (c.m_right - c.m_left) / 2, (c.m_top + c.m_bottom) / 2));
        // Guards the division by 3 below, three samples making a minute: a sample above 3 gives a
        // bottom time of at least 1 min. Sample 45, for instance, would give 15.
        ASSERT_GT(window.m_cursorSample, 3);
        EXPECT_TRUE(drv.isEnabled(CProfileDlg::kIdDeco));
        drv.click(CProfileDlg::kIdDeco);
        EXPECT_EQ(theProfileClipboard.shown, 1);
        // The expected hand-over is planned separately from the same depth and time, the rest left
        // at its defaults, so the run's own plan is not touched by the check.
        Deco92Plan handed;
        handed.depth = 24;
        handed.bottomTime = window.m_cursorSample / 3;
        ASSERT_TRUE(CDeco92Planner::Plan(handed));
        EXPECT_EQ(theProfileClipboard.GetPointCount(), handed.profile.sampleCount + 1);
        // The two plans must differ in length, or the point count checked after the last copy
        // could not tell which of them was copied.
        EXPECT_NE(theProfileClipboard.GetPointCount(), before.profile.sampleCount + 1);
        drv.click(CProfileDlg::kIdErase);
    }
    Open();
    EXPECT_EQ(Driver().text(CDeco92Dlg::kIdResult), before.resultText);
    Driver().click(CDeco92Dlg::kIdCopy);
    EXPECT_EQ(theProfileClipboard.GetPointCount(), before.profile.sampleCount + 1);
    EXPECT_TRUE(std::equal(std::begin(before.profile.depths), std::end(before.profile.depths),
                           theProfileClipboard.depths));
}

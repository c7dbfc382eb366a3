// The chart windows of dive counts read by control id: band rows, percentages, summaries
// and labels in both unit systems, the year choice and its up-down control, the depth
// source, and the scrolled rows of years, months and air consumption.
#include "StatDlgFixture.h"

#include "mavix/stats/dialogs/StatAirDlgs.h"
#include "mavix/stats/dialogs/StatCountDlgs.h"
#include "platform/ui/UpDown.h"

using namespace stattest;

namespace {

// A row takes six ids in sequence: total, fresh, sea and chamber at offsets 0 to 3, the bar at 4,
// and at 5 the label of the next row. Row 1, column 2 is 1184 + 6 + 2 = 1192.
int Value(int row, int column) { return 1184 + 6 * row + column; }
// The id just before the row's first value. It serves the scrolled charts of years and months; the
// depth and temperature charts have their labels at other ids, from 1369 on.
int Label(int row) { return 1183 + 6 * row; }

// The texts come in the order total, fresh, sea, chamber. The air charts have no chamber column
// and pass 3.
std::vector<std::string> RowTexts(const platform::DialogDriver& drv, int row, int columns = 4)
{
    std::vector<std::string> out;
    for (int c = 0; c < columns; ++c)
        out.push_back(drv.text(Value(row, c)));
    return out;
}

using Texts = std::vector<std::string>;

class CountDlgsTest : public StatDlgTest {
protected:
    // Four dives: 12.50 m fresh and sea (2023), 40.00 m chamber, 9.00 m fresh, 20.00 m sea
    // without date.
    void FillFour()
    {
        // Depths are in centimetres and temperatures in hundredths of a degree. This dive carries
        // both water bits, so it counts once in the total but in the fresh and the sea column
        // alike.
        DiveRecord both = Dive(Day(1, 5, 2023), kFresh | kSea);
        both.maxDepth = 1250;
        both.meanDepth = 8.5f;
        DiveRecord chamber = Dive(Day(2, 5, 2024), 0);
        chamber.maxDepth = 4000;
        chamber.diveTime = 95;
        chamber.waterTemperature = -150;
        DiveRecord fresh = Dive(Day(3, 5, 2024), kFresh);
        fresh.maxDepth = 900;
        // A duration of 0 is a value like others: it lands in the first band and becomes the
        // minimum.
        fresh.diveTime = 0;
        // The dive without date counts among all dives but belongs to no year, so year mode leaves
        // it out.
        Fill({both, chamber, fresh, Dive(DiveRecord::kNoDate)});
    }
};

} // namespace

TEST_F(CountDlgsTest, DepthChartShowsRowsSharesAndSummaries)
{
    FillFour();
    CStatDepthDlg chart;
    platform::DialogDriver drv = Open(chart);
    EXPECT_EQ(chart.Window()->corner(), QPoint(200, 100));
    EXPECT_EQ(drv.text(1369), "- 05 m");
    EXPECT_EQ(drv.text(1379), "- 55 m");
    EXPECT_EQ(drv.text(1384), "> 65 m");
    EXPECT_EQ(drv.text(1381), "m");
    // Bands include their upper limit: 9 m is in row 1 (to 10 m), 12.5 m in row 2 (to 15 m), and
    // exactly 40 m in row 7 (to 40 m).
    EXPECT_EQ(RowTexts(drv, 1), (Texts{"1", "1", "0", "0"}));
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"1", "1", "1", "0"}));  // both water bits
    EXPECT_EQ(RowTexts(drv, 7), (Texts{"1", "0", "0", "1"}));
    EXPECT_EQ(drv.text(1331), "10");
    // Sums with one decimal, means with two, extremes with one; a column without dives 0.
    EXPECT_EQ(drv.text(1310), "81.5");
    // The total sums to 12.5 + 40 + 9 + 20 = 81.5, and a quarter of it is 20.375, shown as 20.38.
    // The fresh mean further down is (12.5 + 9) / 2 = 10.75.
    EXPECT_EQ(drv.text(1314), "20.38");
    EXPECT_EQ(drv.text(1311), "9.0");
    EXPECT_EQ(drv.text(1312), "40.0");
    EXPECT_EQ(drv.text(1267), "10.75");
    EXPECT_EQ(drv.text(1319), "40.0");
    EXPECT_FALSE(drv.isEnabled(1417));

    // Percentages of the logbook's dives, from the figures gathered: no new gathering.
    theLogbook.m_dives[0].maxDepth = 6000;
    drv.click(1028);
    // One dive of four gives 25.0 in each column it belongs to. Row 2 still holds the dive
    // although its record now says 60 m, which shows that switching to percentages only formats
    // the stored counts again.
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"25.0", "25.0", "25.0", "0.0"}));
    drv.click(1027);
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"1", "1", "1", "0"}));

    // The mean depth leaves out the dives without one (the new depth is gathered too).
    drv.click(1030);
    EXPECT_EQ(RowTexts(drv, 1), (Texts{"1", "1", "1", "0"}));
    EXPECT_EQ(drv.text(1310), "8.5");
    // Going back to the maximum depth gathers anew, so the changed record now appears at 60 m, in
    // row 11.
    drv.click(1029);
    EXPECT_EQ(RowTexts(drv, 11), (Texts{"1", "1", "1", "0"}));
}

TEST_F(CountDlgsTest, ImperialLabelsAndSummaries)
{
    theSettings.m_metric = 0;
    FillFour();
    {
        CStatDepthDlg chart;
        platform::DialogDriver drv = Open(chart);
        EXPECT_EQ(drv.text(1369), "- 16 ft");
        // The labels go up by 16 ft for each 5 m band, 8 * 16 = 128 in row 7, whereas the
        // summaries convert the value itself: 40 m becomes 131.2 ft.
        EXPECT_EQ(drv.text(1376), "-128 ft");
        EXPECT_EQ(drv.text(1384), ">208 ft");
        EXPECT_EQ(drv.text(1364), "ft");
        EXPECT_EQ(drv.text(1312), "131.2");  // 40 m
        EXPECT_EQ(chart.PrintedRowLabels()[7], "- 128 ft");
    }
    {
        CStatTempDlg chart;
        platform::DialogDriver drv = Open(chart);
        // The literal is split because F is a hex digit and would otherwise be read as part of the
        // \xB0 escape.
        EXPECT_EQ(drv.text(1369), "- 36 \xB0" "F");
        EXPECT_EQ(drv.text(1379), "> 84 \xB0" "F");
        EXPECT_EQ(drv.text(1362), "\xB0" "F");
        EXPECT_EQ(RowTexts(drv, 0), (Texts{"1", "0", "0", "1"}));  // -1.5 degC
        // -1.5 * 1.8 + 32 = 29.3, both for the chamber column and for the smallest of all dives.
        EXPECT_EQ(drv.text(1319), "29.3");
        EXPECT_EQ(drv.text(1311), "29.3");
        EXPECT_EQ(drv.text(1312), "59.0");
    }
}

TEST_F(CountDlgsTest, DurationSummariesInMinutesAndHours)
{
    FillFour();
    CStatDurationDlg chart;
    platform::DialogDriver drv = Open(chart);
    EXPECT_EQ(RowTexts(drv, 0), (Texts{"1", "1", "0", "0"}));  // the 0-minute dive
    EXPECT_EQ(RowTexts(drv, 9), (Texts{"1", "0", "0", "1"}));  // 95 minutes
    // 40 + 95 + 0 + 40 = 175 minutes, or 02:55, and 175 / 4 = 43.75. The two dives without a set
    // duration have 40 minutes from the fixture. The fresh column sums to 40 + 0, hence 00:40
    // below.
    EXPECT_EQ(drv.text(1310), "175");
    EXPECT_EQ(drv.text(1313), "02:55");
    EXPECT_EQ(drv.text(1314), "43.75");
    EXPECT_EQ(drv.text(1311), "0");
    EXPECT_EQ(drv.text(1312), "95");
    EXPECT_EQ(drv.text(1244), "00:40");
}

TEST_F(CountDlgsTest, YearFieldTakesOnlyYearsOfTheLogbook)
{
    FillFour();
    CStatDepthDlg chart;
    platform::DialogDriver drv = Open(chart);
    auto* spin = chart.Window()->controlAs<platform::UpDownControl>(1417);
    ASSERT_NE(spin, nullptr);
    // The range comes from the dated dives alone.
    EXPECT_EQ(spin->minimum(), 2023);
    EXPECT_EQ(spin->maximum(), 2024);

    drv.click(1026);
    EXPECT_TRUE(drv.isEnabled(1417));
    // Year mode begins with the latest year. 2024 holds the 40 m and the 9 m dive, so row 2,
    // filled by the dive of 2023, drops to zero.
    EXPECT_EQ(drv.text(1416), "2024");
    EXPECT_EQ(RowTexts(drv, 1), (Texts{"1", "1", "0", "0"}));
    EXPECT_EQ(RowTexts(drv, 2), (Texts{"0", "0", "0", "0"}));
    drv.click(1028);
    EXPECT_EQ(drv.text(Value(1, 0)), "50.0");  // of the year's two dives

    // Years just past either end, a year far off and a text that is no number: after each one the
    // field shows the last accepted year and the figures stay.
    for (const char* refused : {"2025", "2022", "1999", "abc"}) {
        drv.setText(1416, refused);
        EXPECT_EQ(drv.text(1416), "2024") << refused;
        EXPECT_EQ(drv.text(Value(1, 0)), "50.0") << refused;
    }
    drv.step(1417, -1);
    EXPECT_EQ(drv.text(1416), "2023");
    EXPECT_EQ(drv.text(Value(2, 0)), "100.0");
    drv.step(1417, -1);  // the first year is the lowest
    EXPECT_EQ(drv.text(1416), "2023");
    drv.setText(1416, "2024");
    EXPECT_EQ(drv.text(Value(1, 0)), "50.0");
    // In year mode the bars keep the scale of all dives.
    EXPECT_EQ(drv.text(1331), "10");

    // Back to all dives with percentages still chosen, so the share is 1 of 4 again instead of 1
    // of the year's dives.
    drv.click(1024);
    EXPECT_FALSE(drv.isEnabled(1417));
    EXPECT_EQ(drv.text(Value(2, 0)), "25.0");
}

TEST_F(CountDlgsTest, YearRowsScrollWithinTheirYears)
{
    // The years hold 1, 2, 3, 4, 1, ... dives, beginning with a sea dive and alternating. 2024
    // gives 34 % 4 = 2, so three dives: sea, fresh, sea.
    std::vector<DiveRecord> dives;
    for (int year = 1990; year <= 2024; ++year)
        for (int n = 0; n <= (year - 1990) % 4; ++n)
            dives.push_back(Dive(Day(1 + n, 6, year), n % 2 ? kFresh : kSea));
    Fill(dives);
    CStatYearDlg chart;
    platform::DialogDriver drv = Open(chart);
    // The scroll position is the year in the bottom row. With 20 rows the lowest is 1990 + 19 =
    // 2009, which keeps the top row from going before the first year.
    EXPECT_EQ(drv.scrollMinimum(), 2009);
    EXPECT_EQ(drv.scrollMaximum(), 2024);
    EXPECT_EQ(drv.scrollPos(), 2024);
    EXPECT_EQ(drv.text(Label(0)), "2005");
    EXPECT_EQ(drv.text(Label(19)), "2024");
    EXPECT_EQ(RowTexts(drv, 19), (Texts{"3", "1", "2", "0"}));
    EXPECT_EQ(drv.text(1303), "2.5");  // 86 dives in 35 years
    EXPECT_EQ(drv.text(1331), "10");

    using platform::ScrollCode;
    struct Step {
        ScrollCode code;
        int thumb;  // for a drag
        int bottom;
    } steps[] = {
        {ScrollCode::LineDown, 0, 2024}, {ScrollCode::LineUp, 0, 2023},
        {ScrollCode::PageUp, 0, 2022},   {ScrollCode::Top, 0, 2009},
        {ScrollCode::LineUp, 0, 2009},   {ScrollCode::PageDown, 0, 2010},
        {ScrollCode::ThumbTrack, 2015, 2015}, {ScrollCode::Bottom, 0, 2024},
    };
    // Each step starts from where the one before it ended, so their order matters. A page moves by
    // a single year here, and a line past either end leaves the position unchanged.
    for (const Step& s : steps) {
        if (s.code == ScrollCode::ThumbTrack)
            drv.dragThumb(s.thumb);
        else
            drv.scroll(s.code);
        EXPECT_EQ(drv.scrollPos(), s.bottom);
        EXPECT_EQ(drv.text(Label(19)), std::to_string(s.bottom));
    }
    drv.scroll(ScrollCode::Top);
    EXPECT_EQ(drv.text(Label(0)), "1990");
    EXPECT_EQ(RowTexts(drv, 0), (Texts{"1", "0", "1", "0"}));
}

TEST_F(CountDlgsTest, MonthRowsEndWithThisMonth)
{
    Fill({Dive(Day(9, 2, 2022)), Dive(Day(3, 6, 2024), kFresh), Dive(Day(4, 6, 2024))});
    CStatMonthDlg chart;
    platform::DialogDriver drv = Open(chart);
    // Positions count months from the first one with dives: February 2022 is 1 and June 2024 is
    // 29. The lowest is 24 because 24 rows are shown.
    EXPECT_EQ(drv.scrollMinimum(), 24);
    EXPECT_EQ(drv.scrollMaximum(), 29);
    EXPECT_EQ(drv.text(Label(23)), "06.2024");
    EXPECT_EQ(drv.text(Label(0)), "07.2022");
    EXPECT_EQ(RowTexts(drv, 23), (Texts{"2", "1", "1", "0"}));
    // Three dives over the two months that have dives; the empty months between them do not lower
    // the mean.
    EXPECT_EQ(drv.text(1327), "1.5");
    drv.scroll(platform::ScrollCode::Top);
    EXPECT_EQ(drv.text(Label(0)), "02.2022");
    EXPECT_EQ(RowTexts(drv, 0), (Texts{"1", "0", "1", "0"}));
}

TEST_F(CountDlgsTest, AirRowsShowMeansAndExtremes)
{
    Fill(AirDives());
    {
        CStatAirYearDlg chart;
        platform::DialogDriver drv = Open(chart);
        EXPECT_EQ(drv.text(Label(19)), "2024");
        EXPECT_EQ(RowTexts(drv, 19, 3), (Texts{"15.5", "10.0", "21.0"}));
        EXPECT_EQ(RowTexts(drv, 18, 3), (Texts{"", "", ""}));  // no consumption in 2023
        // This fits a mean taken dive by dive, (30 + 10 + 21) / 3. Averaging the yearly means 30
        // and 15.5 would give 22.75.
        EXPECT_EQ(drv.text(1303), "20.3");
        EXPECT_EQ(drv.text(1305), "25.5");
        EXPECT_EQ(drv.text(1306), "10.0");  // "Min:"
        EXPECT_EQ(drv.text(1309), "21.0");
        EXPECT_EQ(drv.text(1311), "30.0");  // "Max:"
        EXPECT_EQ(drv.text(1312), "10.0");
        EXPECT_EQ(drv.text(1331), "40");
        // Above the overall mean in colour 4, else 3; a year without dives has no bar.
        platform::Dialog& w = *chart.Window();
        // 2024 with 15.5 lies below the mean of 20.3, and 2022 with 30 above it. For 2023 two
        // distant points of the bar control have the same colour, so nothing is drawn there.
        EXPECT_EQ(Pixel(w, 1188 + 6 * 19, 2, 2), theSettings.m_statColors[3]);
        EXPECT_EQ(Pixel(w, 1188 + 6 * 17, 2, 2), theSettings.m_statColors[4]);
        EXPECT_EQ(Pixel(w, 1188 + 6 * 18, 2, 2), Pixel(w, 1188 + 6 * 18, 200, 2));
        EXPECT_EQ(Pixel(w, 1320, 2, 2), theSettings.m_statColors[4]);
    }
    theSettings.m_metric = 0;
    {
        CStatAirMonthDlg chart;
        platform::DialogDriver drv = Open(chart);
        EXPECT_EQ(drv.text(Label(23)), "06.2024");
        // 0.74 cubic feet are about 21 litres, and the 1.06 further down about 30. Row 20 is three
        // months before June.
        EXPECT_EQ(RowTexts(drv, 20, 3), (Texts{"0.74", "", "0.74"}));  // March, cft/min
        EXPECT_EQ(drv.text(1319), "0.74");  // "Min:" sea
        EXPECT_EQ(drv.text(1330), "1.06");  // "Max:"
        EXPECT_EQ(drv.text(1334), "2");
    }
}

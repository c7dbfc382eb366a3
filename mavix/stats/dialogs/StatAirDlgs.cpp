/*
 * Fills, paints and prints two scrolled charts of air consumption, one keyed by year and one by
 * month index. The shared helpers work on a CStatAccumulator; each dialog hands them itself, its
 * table of control ids and a lambda that turns a screen row into a key. Screen and paper read the
 * same buckets, totals and summaries, so these have to be gathered first. Printing runs through
 * PrintPagedRows of the base, which is given the chart's own members for the print position.
 */
#include "mavix/stats/dialogs/StatAirDlgs.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/stats/dialogs/StatPrint.h"
#include "mavix/stats/dialogs/StatRows.h"
#include "mavix/ui/UiHelper.h"

#include "ui_dlg175.h"
#include "ui_dlg176.h"

#include <cstdio>
#include <functional>

using platform::DataExchange;

namespace {

// The ids of the three overall rows and of the axis (1331) recur in kAirYearLayout: this table
// sets up the template, that one tells where to write and paint. An id changed in one has to
// change in the other; the month tables are paired in the same way.
const StatRowLayout kAirYearRows{20, 3, true, {}, {},
    {{"\xD8:", {1303, 1304, 1305}, 1308}, {"Min:", {1306, 1307, 1309}, 1314},
     {"Max:", {1311, 1312, 1313}, 1320}},
    1331};
const StatRowLayout kAirMonthRows{24, 3, true, {}, {},
    {{"\xD8:", {1327, 1328, 1329}, 1247}, {"Min:", {1307, 1313, 1319}, 1325},
     {"Max:", {1330, 1331, 1332}, 1333}},
    1334};

// CStatChartDlg keeps a reference to its template and no copy, so these objects have to live as
// long as a dialog may still create its window.
const platform::DialogTemplate kTemplate175{175, &SetupStatChart<Ui::Dlg175, kAirYearRows>};
const platform::DialogTemplate kTemplate176{176, &SetupStatChart<Ui::Dlg176, kAirMonthRows>};

// Filled by position in the order of StatAirLayout: for the year chart 1308, 1314 and 1320 are the
// bars of the mean, minimum and maximum, and the last three numbers are string ids.
const StatAirLayout kAirYearLayout{1331, {1303, 1304, 1305}, 1308, {1306, 1307, 1309}, 1314,
                                   {1311, 1312, 1313}, 1320, 62640, 62641, 62647};
const StatAirLayout kAirMonthLayout{1334, {1327, 1328, 1329}, 1247, {1307, 1313, 1319}, 1325,
                                    {1330, 1331, 1332}, 1333, 62645, 62646, 62648};

// Right edges of the printed columns, in the same order as StatBucket::value: all, fresh, sea.
constexpr double kAirColumns[3] = {50, 80, 110};

// Asked anew for each number, so the texts follow the units in force when they are written.
int AirDecimals() { return CStatAccumulator::Imperial() ? 2 : 1; }

// A consumption as the controls show it: empty for none.
std::string AirText(float value) { return StatPrintNumber(value, AirDecimals()); }

using KeyOfRow = std::function<int(int row)>;

// Writes the controls and reads none, so callers return early on a read. keyOf maps a row from the
// top (0) to the key of its bucket, and labelOf turns that key into the row's label.
void ExchangeAirRows(DataExchange& dx, CStatAccumulator& acc, int rows, const KeyOfRow& keyOf,
                     const std::function<std::string(int key)>& labelOf,
                     const StatAirLayout& layout)
{
    using A = CStatAccumulator;
    acc.m_shown = 1;
    for (int r = 0; r < rows; ++r) {
        const int key = keyOf(r);
        StatBucket b;
        acc.GetBucket(key, b);
        dx.show(StatLabelId(r), labelOf(key));
        for (int c = 0; c < 3; ++c)
            dx.show(StatValueId(r, c), AirText(b.value[c]));
    }
    // The mean row comes from the total bucket, the extremes from the summaries; index c means the
    // same column in both.
    StatBucket total;
    acc.GetTotal(total);
    for (int c = 0; c < 3; ++c) {
        dx.show(layout.mean[c], AirText(total.value[c]));
        dx.show(layout.minimum[c], AirText(acc.m_summaries[c].minimum));
        dx.show(layout.maximum[c], AirText(acc.m_summaries[c].maximum));
    }
    dx.show(layout.axis, A::FormatNumber(acc.m_axisMax, 0));
}

// Draws from the stored figures without gathering, with m_axisMax as the common scale, so the bars
// of the rows and of the overall lines can be compared.
void PaintAirBars(platform::Dialog& wnd, CStatAccumulator& acc, int rows, const KeyOfRow& keyOf,
                  const StatAirLayout& layout)
{
    const ColorRef* colors = theSettings.m_statColors;
    StatBucket total;
    acc.GetTotal(total);
    for (int r = 0; r < rows; ++r) {
        StatBucket b;
        acc.GetBucket(keyOf(r), b);
        // The colour depends on column 0 against the overall mean, and the test is strict: with a
        // mean of 15, a row of 17 gets colors[4], while a row of exactly 15 gets colors[3].
        theUiHelper.DrawBarWithTwoLanes(wnd, StatBarId(r), b.value[0], b.value[1], b.value[2],
                                        acc.m_axisMax,
                                        b.value[0] > total.value[0] ? colors[4] : colors[3]);
    }
    const StatSummary* s = acc.m_summaries;
    theUiHelper.DrawBarWithTwoLanes(wnd, layout.meanBar, total.value[0], total.value[1],
                                    total.value[2], acc.m_axisMax, colors[3]);
    theUiHelper.DrawBarWithTwoLanes(wnd, layout.minimumBar, s[0].minimum, s[1].minimum,
                                    s[2].minimum, acc.m_axisMax, colors[3]);
    theUiHelper.DrawBarWithTwoLanes(wnd, layout.maximumBar, s[0].maximum, s[1].maximum,
                                    s[2].maximum, acc.m_axisMax, colors[4]);
}

// The top of an air-consumption page: sub-title with the unit, the column headers.
void BeginAirPage(CStatPage& page, const StatAirLayout& layout)
{
    // The sub-title's placeholder takes the unit text, so the rows below print bare numbers.
    page.SelectFont(11);
    page.Left(15, StatText(layout.subTitle, {StatAirUnit()}));
    page.NewLine();
    page.SelectFont(9);
    page.Left(15, StringTable::Load(layout.firstHeader));
    const unsigned titles[3] = {62629, 62546, 62547};
    for (int c = 0; c < 3; ++c)
        page.Right(kAirColumns[c], StringTable::Load(titles[c]));
    page.NewLine(1.5);
}

// Leaves the line open: PrintPagedRows starts the new line after each row and then tests whether
// another fits.
void PrintAirRow(CStatPage& page, CStatAccumulator& acc, int key, const std::string& label)
{
    StatBucket b;
    acc.GetBucket(key, b);
    page.Left(15, label);
    for (int c = 0; c < 3; ++c)
        page.Right(kAirColumns[c], AirText(b.value[c]));
}

// The last page's lines: the overall means, then the fresh and sea extremes.
void PrintAirTotals(CStatPage& page, CStatAccumulator& acc)
{
    StatBucket total;
    acc.GetTotal(total);
    page.Left(15, StringTable::Load(62642) + ":");
    for (int c = 0; c < 3; ++c)
        page.Right(kAirColumns[c], AirText(total.value[c]));
    page.NewLine();
    page.Left(15, StringTable::Load(62643) + ":");
    // Starting at 1 leaves the first column blank, and kAirColumns[c] keeps the other two under
    // their headers.
    for (int c = 1; c < 3; ++c)
        page.Right(kAirColumns[c], StatPrintNumber(acc.m_summaries[c].minimum, 1));
    page.NewLine();
    page.Left(15, StringTable::Load(62644) + ":");
    for (int c = 1; c < 3; ++c)
        page.Right(kAirColumns[c], StatPrintNumber(acc.m_summaries[c].maximum, 1));
}

// Lets PrintPagedRows skip the empty keys before the first one with a value.
bool HasConsumption(CStatAccumulator& acc, int key)
{
    StatBucket b;
    acc.GetBucket(key, b);
    return b.value[0] != 0.0f;
}

// The format has to take two ints, month before year: March 2024 with "%02d.%04d" gives "03.2024".
std::string MonthLabel(const CStatMonthRows& rows, int index, const char* format)
{
    int month = 0;
    int year = 0;
    rows.MonthOfIndex(index, month, year);
    char label[32];
    std::snprintf(label, sizeof label, format, month, year);
    return label;
}

} // namespace

// ---------------------------------------------------------------- per year

CStatAirYearDlg::CStatAirYearDlg() : CStatScrolledDlg(kTemplate175) {}

void CStatAirYearDlg::DoDataExchange(DataExchange& dx)
{
    if (dx.fromControls())
        return;
    // The bottom key belongs to the last row and the others count back from it: with 20 rows and a
    // bottom of 2010, row 0 is 1991 and row 19 is 2010. PaintBars has to use the same mapping, or
    // bars and numbers would part.
    ExchangeAirRows(
        dx, *this, kRowsShown, [this](int r) { return m_bottomYear - (kRowsShown - 1) + r; },
        [](int year) { return std::to_string(year); }, kAirYearLayout);
}

void CStatAirYearDlg::PaintBars()
{
    PaintAirBars(Wnd(), *this, kRowsShown,
                 [this](int r) { return m_bottomYear - (kRowsShown - 1) + r; }, kAirYearLayout);
}

void CStatAirYearDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, kAirYearLayout.title);
    BeginAirPage(page, kAirYearLayout);
    // The braces give first key, last key, resume position, started flag and more-pages flag;
    // PrintsPage tests the same m_morePages.
    PrintPagedRows(
        page, info.currentPage,
        {m_chartFirstYear, m_lastYear, m_printYear, m_printStarted, m_morePages},
        [this](int year) { return HasConsumption(*this, year); },
        [this, &page](int year) { PrintAirRow(page, *this, year, std::to_string(year) + ":"); },
        [this, &page] { PrintAirTotals(page, *this); });
}

// ---------------------------------------------------------------- per month

CStatAirMonthDlg::CStatAirMonthDlg() : CStatScrolledDlg(kTemplate176) {}

void CStatAirMonthDlg::DoDataExchange(DataExchange& dx)
{
    if (dx.fromControls())
        return;
    // Keys here are month indices, not dates; MonthLabel turns them into text. With the bottom at
    // LowestBottom, which is kRowsShown, row 0 has index 1.
    ExchangeAirRows(
        dx, *this, kRowsShown, [this](int r) { return m_bottomIndex - (kRowsShown - 1) + r; },
        [this](int index) { return MonthLabel(*this, index, "%02d.%04d"); }, kAirMonthLayout);
}

void CStatAirMonthDlg::PaintBars()
{
    PaintAirBars(Wnd(), *this, kRowsShown,
                 [this](int r) { return m_bottomIndex - (kRowsShown - 1) + r; }, kAirMonthLayout);
}

void CStatAirMonthDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, kAirMonthLayout.title);
    BeginAirPage(page, kAirMonthLayout);
    // Month indices run from 1 to m_monthCount, so the first key is the constant 1.
    PrintPagedRows(
        page, info.currentPage, {1, m_monthCount, m_printIndex, m_printStarted, m_morePages},
        [this](int index) { return HasConsumption(*this, index); },
        [this, &page](int index) {
            // Pads the year with blanks on paper, where the screen pads with zeros; four-digit
            // years look the same in both.
            PrintAirRow(page, *this, index, MonthLabel(*this, index, "%02d.%4d"));
        },
        [this, &page] { PrintAirTotals(page, *this); });
}

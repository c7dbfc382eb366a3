/*
 * Shows and prints dive counts in two families of charts: scrolled rows per year or month, and
 * fixed bands of depth, duration or temperature. The scrolled charts wrap their differences in a
 * ScrolledCounts, which the shared exchange, paint and print helpers take. The band charts share
 * CStatBandDlg, with a StatBandLayout for their control ids and overrides for row labels and
 * summary lines. Figures are gathered first, then painted and written; the air charts reuse the
 * scrolling and paging code here.
 */
#include "mavix/stats/dialogs/StatCountDlgs.h"

#include "mavix/core/StringTable.h"
#include "mavix/stats/dialogs/StatPrint.h"
#include "mavix/stats/dialogs/StatRows.h"
#include "mavix/ui/UiHelper.h"

#include "ui_dlg163.h"
#include "ui_dlg164.h"
#include "ui_dlg165.h"
#include "ui_dlg167.h"
#include "ui_dlg168.h"

#include <algorithm>
#include <cstdio>

using platform::DataExchange;

namespace {

enum : unsigned {
    IDS_TOTAL = 62629,
    IDS_FRESH = 62546,
    IDS_SEA = 62547,
    IDS_CHAMBER = 62587,
    IDS_MEAN = 62642,
    IDS_SUM = 62673,
};

// One set of ids serves all the templates of this file, so the shared exchange code can address
// the axis without a layout entry.
enum : int { IDC_AXIS = 1331, IDC_COUNT = 1027, IDC_PERCENT = 1028 };

// The ids of the mean row are repeated in YearRows and MonthRows (1303 and 1308, 1327 and 1333)
// and have to agree with them.
const StatRowLayout kYearRows{20, 4, true, {}, {}, {{"\xD8:", {1303, 1304, 1305, 1306}, 1308}}, IDC_AXIS};
const StatRowLayout kMonthRows{24, 4, true, {}, {}, {{"\xD8:", {1327, 1328, 1329, 1330}, 1333}}, IDC_AXIS};
// The depth and temperature rows have label controls whose texts LabelRows sets at run time, since
// they depend on the units. The duration rows have fixed texts, as minutes read the same in both
// unit systems.
const StatRowLayout kDepthRows{
    14, 4, false, {1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378, 1379, 1382, 1383, 1384},
    {}, {}, IDC_AXIS};
const StatRowLayout kDurationRows{10, 4, false, {},
    {"- 10 min", "- 20 min", "- 30 min", "- 40 min", "- 50 min", "- 60 min", "- 70 min",
     "- 80 min", "- 90 min", "> 90 min"},
    {}, IDC_AXIS};
const StatRowLayout kTempRows{
    11, 4, false, {1369, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377, 1378, 1379}, {}, {}, IDC_AXIS};

// The dialogs hold these by reference, so they have to outlive them.
const platform::DialogTemplate kTemplate163{163, &SetupStatChart<Ui::Dlg163, kYearRows>};
const platform::DialogTemplate kTemplate164{164, &SetupStatChart<Ui::Dlg164, kMonthRows>};
const platform::DialogTemplate kTemplate165{165, &SetupStatChart<Ui::Dlg165, kDepthRows>};
const platform::DialogTemplate kTemplate167{167, &SetupStatChart<Ui::Dlg167, kDurationRows>};
const platform::DialogTemplate kTemplate168{168, &SetupStatChart<Ui::Dlg168, kTempRows>};

// An id of 0 stands for a control that the chart does not have; DoDataExchange skips it. The
// arrays follow the order of the summaries, one entry for each of the four columns.
const StatBandLayout kDepthLayout{{1310, 1321, 1322, 1323}, {0, 0, 0, 0},
                                  {1314, 1267, 1268, 1269}, {1311, 1315, 1317, 1319},
                                  {1312, 1316, 1318, 1320}, 1, 2, 62670, 62671, 62672, 62608};
const StatBandLayout kDurationLayout{{1310, 1321, 1322, 1323}, {1313, 1244, 1245, 1246},
                                     {1314, 1247, 1248, 1249}, {1311, 1315, 1317, 1319},
                                     {1312, 1316, 1318, 1320}, 0, 2, 62697, 62698, 62699, 62509};
const StatBandLayout kTempLayout{{0, 0, 0, 0}, {0, 0, 0, 0}, {1314, 1252, 1253, 1254},
                                 {1311, 1315, 1317, 1319}, {1312, 1316, 1318, 1320}, 1, 1,
                                 62664, 62665, 62666, 62667};

// The number columns of the printouts (right edges in millimetres).
constexpr double kYearColumns[4] = {50, 80, 110, 140};
// The right edge of the percentage; the count ends 15 further left. For the first column that is
// 40 for the count and 55 for the percentage.
constexpr double kBandColumns[4] = {55, 90, 125, 160};

// Leaves the line open for the caller to end. There are four titles, so count must not exceed 4.
void PrintColumnHeader(CStatPage& page, unsigned first, const double (&columns)[4], int count)
{
    const unsigned titles[4] = {IDS_TOTAL, IDS_FRESH, IDS_SEA, IDS_CHAMBER};
    page.Left(15, StringTable::Load(first));
    for (int c = 0; c < count; ++c)
        page.Right(columns[c], StringTable::Load(titles[c]));
}

// The text of a band's upper bound as the labels show it: two digits at least.
std::string BoundText(int bound)
{
    char buf[16];
    // The width is a minimum: 5 becomes "05", while 112 stays "112".
    std::snprintf(buf, sizeof buf, "%02d", bound);
    return buf;
}

} // namespace

// Picks one member out of all four summaries, so one line printer serves sums, means and extremes.
// The array is returned by value: a pointer from data() on the unnamed result is good only until
// the end of the full expression, which is enough for the calls to PrintSummaryLine below.
std::array<float, 4> SummaryFigures(const StatSummary (&summaries)[4], float StatSummary::*field)
{
    return {summaries[0].*field, summaries[1].*field, summaries[2].*field, summaries[3].*field};
}

// ---------------------------------------------------------------- scrolled rows

void CStatScrolledDlg::OnInitDialog()
{
    // The base places the window; then the scroll bar takes its range and position from the chart.
    // The key of the bottom row is the scroll position itself, so no conversion is needed in
    // either direction.
    CStatChartDlg::OnInitDialog();
    Wnd().setVScrollRange(LowestBottom(), HighestBottom());
    Wnd().setVScrollPos(BottomKey());
    Wnd().onVScroll([this](platform::ScrollCode code, int position) {
        using platform::ScrollCode;
        // A reference into the chart: assigning to it below moves the rows for painting, writing
        // and the next scroll.
        int& bottom = BottomKey();
        int next = bottom;
        // Page codes move by a single row, just as line codes do. Codes not listed leave the
        // handler without any change.
        switch (code) {
        case ScrollCode::LineDown:
        case ScrollCode::PageDown: next = bottom + 1; break;
        case ScrollCode::LineUp:
        case ScrollCode::PageUp: next = bottom - 1; break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack: next = position; break;
        case ScrollCode::Top: next = LowestBottom(); break;
        case ScrollCode::Bottom: next = HighestBottom(); break;
        default: return;
        }
        // std::clamp needs its lower bound not to exceed the upper one, and a short logbook can
        // break that. With a lowest bottom of 24 and only 10 months, the inner max raises the
        // upper bound to 24, so the position stays at 24.
        next = std::clamp(next, LowestBottom(), std::max(LowestBottom(), HighestBottom()));
        // Repaints only on a real move, which spares the work when scrolling against an end.
        if (next != bottom) {
            bottom = next;
            PaintBars();
            UpdateData(false);
        }
        // Set even if nothing moved, so that the thumb returns to the clamped position after a
        // drag beyond it.
        Wnd().setVScrollPos(bottom);
    });
    PaintBars();
}

// Prints the rows of one page and, after the last row, the totals. Pages have to come in order:
// each later page resumes from the position and started flag in rows. If page 1 covers 2000 to
// 2006 of a chart ending in 2010, the position becomes 2007 and more becomes 1.
void CStatScrolledDlg::PrintPagedRows(CStatPage& page, int pageNumber, PagedRows rows,
                                      const std::function<bool(int)>& hasValue,
                                      const std::function<void(int)>& printRow,
                                      const std::function<void()>& printTotals)
{
    // Page 1 starts over whatever an earlier printout left behind.
    if (pageNumber == 1) {
        rows.position = rows.first;
        rows.started = 0;
    }
    for (int key = rows.position; key <= rows.last; ++key) {
        // Drops the empty keys before the first one with a value. Once started, later empty keys
        // are printed, so gaps inside the range stay visible. With no value at all, the page gets
        // just the totals.
        if (!rows.started && !hasValue(key))
            continue;
        rows.started = 1;
        printRow(key);
        page.NewLine();
        // The page breaks only while keys remain. After the last row the totals follow on the same
        // page, even if no further line fits, so no page holds totals alone for lack of room.
        if (!page.LineFits() && key < rows.last) {
            rows.position = key + 1;
            rows.more = 1;
            return;
        }
    }
    rows.more = 0;
    printTotals();
}

// ---------------------------------------------------------------- per year and month

namespace {

// The rows of the dives per year or per month as the window and the printout show them.
struct ScrolledCounts {
    // Holds a reference to the chart, and the key and label functions made below may capture it
    // too, so a value of this type must not outlive the chart. It is built anew for each exchange,
    // paint or page.
    CStatAccumulator& acc;
    int rows;
    std::function<int(int row)> keyOf;
    std::function<std::string(int key, bool printed)> labelOf;
    int meanFirst;  // the "Ø:" row's four controls from here
    int meanBar;
};

void ExchangeCounts(DataExchange& dx, const ScrolledCounts& v)
{
    if (dx.fromControls())
        return;
    // Marks the figures as shown before the first control is written.
    v.acc.m_shown = 1;
    for (int r = 0; r < v.rows; ++r) {
        const int key = v.keyOf(r);
        dx.show(StatLabelId(r), v.labelOf(key, false));
        // The row texts come ready from the chart, while the mean row below is formatted here with
        // one decimal, since a mean of counts is seldom whole.
        const auto texts = v.acc.CountRowTexts(key);
        for (int c = 0; c < 4; ++c)
            dx.show(StatValueId(r, c), texts[std::size_t(c)]);
    }
    StatBucket total;
    v.acc.GetTotal(total);
    // Relies on the four mean controls having consecutive ids: from 1303 these are 1303 to 1306.
    for (int c = 0; c < 4; ++c)
        dx.show(v.meanFirst + c, CStatAccumulator::FormatNumber(total.value[c], 1));
    dx.show(IDC_AXIS, CStatAccumulator::FormatNumber(v.acc.m_axisMax, 0));
}

// The bars get columns 1 to 3 (fresh, sea, chamber) and not the total in column 0. The mean's bar
// uses the same scale as the rows.
void PaintCounts(platform::Dialog& wnd, const ScrolledCounts& v)
{
    for (int r = 0; r < v.rows; ++r) {
        StatBucket b;
        v.acc.GetBucket(v.keyOf(r), b);
        theUiHelper.DrawTotalBar(wnd, StatBarId(r), b.value[1], b.value[2], b.value[3],
                                 v.acc.m_axisMax);
    }
    StatBucket total;
    v.acc.GetTotal(total);
    theUiHelper.DrawTotalBar(wnd, v.meanBar, total.value[1], total.value[2], total.value[3],
                             v.acc.m_axisMax);
}

// The top of a page of counts per year or month: the sub-title and the column headers.
void BeginCountPage(CStatPage& page, unsigned subTitle, unsigned firstHeader)
{
    page.SelectFont(11);
    page.Left(15, StringTable::Load(subTitle));
    page.NewLine();
    page.SelectFont(9);
    PrintColumnHeader(page, firstHeader, kYearColumns, 4);
    page.NewLine(1.5);
}

// Column 0 is the total, so one test covers all kinds of dive.
bool HasDives(CStatAccumulator& acc, int key)
{
    StatBucket b;
    acc.GetBucket(key, b);
    return b.value[0] != 0.0f;
}

void PrintCountRow(CStatPage& page, const ScrolledCounts& v, int key)
{
    // Reads the bucket directly and formats plain counts, unlike the screen, which takes its texts
    // from CountRowTexts. The line is left open, as PrintPagedRows ends it.
    StatBucket b;
    v.acc.GetBucket(key, b);
    page.Left(15, v.labelOf(key, true));
    for (int c = 0; c < 4; ++c)
        page.Right(kYearColumns[c], CStatAccumulator::FormatNumber(b.value[c], 0));
}

void PrintCountMean(CStatPage& page, CStatAccumulator& acc)
{
    StatBucket total;
    acc.GetTotal(total);
    page.Left(15, StringTable::Load(IDS_MEAN) + ":");
    for (int c = 0; c < 4; ++c)
        page.Right(kYearColumns[c], CStatAccumulator::FormatNumber(total.value[c], 1));
}

} // namespace

CStatYearDlg::CStatYearDlg() : CStatScrolledDlg(kTemplate163) {}

namespace {

// Row 0 is the oldest year in view and the last row is m_bottomYear: with 20 rows and a bottom of
// 2020, the rows run from 2001 to 2020. The lambda reads m_bottomYear at each call, so it follows
// scrolling.
ScrolledCounts YearRows(CStatYearChart& chart)
{
    return {chart, CStatYearChart::kRowsShown,
            [&chart](int r) { return chart.m_bottomYear - (CStatYearChart::kRowsShown - 1) + r; },
            [](int year, bool printed) { return std::to_string(year) + (printed ? ":" : ""); },
            1303, 1308};
}

// Keys are month indices counted from 1, not calendar months; MonthOfIndex yields the month and
// year for the label. Rows count back from m_bottomIndex as in YearRows.
ScrolledCounts MonthRows(CStatMonthChart& chart)
{
    return {chart, CStatMonthChart::kRowsShown,
            [&chart](int r) { return chart.m_bottomIndex - (CStatMonthChart::kRowsShown - 1) + r; },
            [&chart](int index, bool printed) {
                int month = 0;
                int year = 0;
                chart.MonthOfIndex(index, month, year);
                char label[32];
                std::snprintf(label, sizeof label, printed ? "%02d.%4d" : "%02d.%04d", month, year);
                return std::string(label);
            },
            1327, 1333};
}

} // namespace

void CStatYearDlg::DoDataExchange(DataExchange& dx) { ExchangeCounts(dx, YearRows(*this)); }

void CStatYearDlg::PaintBars() { PaintCounts(Wnd(), YearRows(*this)); }

void CStatYearDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, 62660);
    BeginCountPage(page, 62661, 62647);
    // Kept in a local because the row printer below captures it by reference; it has to last until
    // PrintPagedRows returns.
    const ScrolledCounts rows = YearRows(*this);
    PrintPagedRows(
        page, info.currentPage,
        {m_chartFirstYear, m_lastYear, m_printYear, m_printStarted, m_morePages},
        [this](int year) { return HasDives(*this, year); },
        [&page, &rows](int year) { PrintCountRow(page, rows, year); },
        [this, &page] { PrintCountMean(page, *this); });
}

CStatMonthDlg::CStatMonthDlg() : CStatScrolledDlg(kTemplate164) {}

void CStatMonthDlg::DoDataExchange(DataExchange& dx) { ExchangeCounts(dx, MonthRows(*this)); }

void CStatMonthDlg::PaintBars() { PaintCounts(Wnd(), MonthRows(*this)); }

void CStatMonthDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, 62662);
    BeginCountPage(page, 62663, 62648);
    const ScrolledCounts rows = MonthRows(*this);
    // Starts at index 1, the first month; the resume position is an index too, not a date.
    PrintPagedRows(
        page, info.currentPage, {1, m_monthCount, m_printIndex, m_printStarted, m_morePages},
        [this](int index) { return HasDives(*this, index); },
        [&page, &rows](int index) { PrintCountRow(page, rows, index); },
        [this, &page] { PrintCountMean(page, *this); });
}

// ---------------------------------------------------------------- per band

CStatBandDlg::CStatBandDlg(const platform::DialogTemplate& tmpl, Band band,
                           const StatBandLayout& layout)
    : CStatChartDlg(tmpl), CStatBandChart(band), m_layout(layout)
{
}

bool CStatBandDlg::Create()
{
    // Cleared before the window exists, so text changes in the year field while the controls are
    // being set up do not start a gathering. The first write of the controls sets it again.
    m_shown = 0;
    return CStatChartDlg::Create();
}

void CStatBandDlg::OnInitDialog()
{
    CStatChartDlg::OnInitDialog();
    // The order matters: the figures are gathered before they are written and painted, and the
    // year handlers are installed last, so that the setup itself cannot trigger them.
    Collect();
    UpdateData(false);
    InitYearChoice();
    LabelRows();
    PaintBars();
    InstallYearChoice();
    // The display changes between counts and percentages; the figures stay.
    for (int id : {IDC_COUNT, IDC_PERCENT})
        Wnd().onClicked(id, [this] {
            // The read stores the chosen kind and the write shows the same figures in it. Nothing
            // is gathered or painted, because the bars do not depend on the kind.
            UpdateData(true);
            UpdateData(false);
        });
}

void CStatBandDlg::DoDataExchange(DataExchange& dx)
{
    if (dx.fromControls()) {
        ExchangeYearChoice(dx);
        // Stays -1 when no button is reported; the test below then keeps the previous kind.
        int kind = -1;
        dx.radio({IDC_COUNT, IDC_PERCENT}, kind);
        if (kind == kCount || kind == kPercent)
            m_valueKind = kind;
        return;
    }
    m_shown = 1;
    dx.show(IDC_AXIS, FormatNumber(m_axisMax, 0));
    // Bands count from 1 and screen rows from 0, so row r shows band r + 1; painting and printing
    // use the same shift.
    for (int r = 0; r < BandCount(); ++r) {
        const auto texts = CountRowTexts(r + 1);
        for (int c = 0; c < 4; ++c)
            dx.show(StatValueId(r, c), texts[std::size_t(c)]);
    }
    ExchangeYearChoice(dx);
    dx.radio({IDC_COUNT, IDC_PERCENT}, m_valueKind);
    for (int k = 0; k < 4; ++k) {
        const SummaryTexts t = FormatSummary(m_summaries[k], m_layout.decimals, m_layout.meanDecimals);
        // Pairs each control id with its text, so a single loop can leave out the ids that are 0.
        // The pointers lead into t, which lives for this pass of the loop.
        const std::pair<int, const std::string*> shown[] = {
            {m_layout.sum[std::size_t(k)], &t.sum},
            {m_layout.sumAsTime[std::size_t(k)], &t.sumAsTime},
            {m_layout.mean[std::size_t(k)], &t.mean},
            {m_layout.minimum[std::size_t(k)], &t.minimum},
            {m_layout.maximum[std::size_t(k)], &t.maximum}};
        for (const auto& [id, text] : shown)
            if (id != 0)
                dx.show(id, *text);
    }
}

void CStatBandDlg::PaintBars()
{
    for (int r = 0; r < BandCount(); ++r) {
        StatBucket b;
        GetBucket(r + 1, b);
        theUiHelper.DrawTotalBar(Wnd(), StatBarId(r), b.value[1], b.value[2], b.value[3],
                                 m_axisMax);
    }
}

// Makes one label per band in band order, so that PrintPage can index it by row. Depth and
// temperature bounds are divided by 100 and minutes are taken as they are: a depth bound of 500 in
// metres gives "- 05 m".
std::vector<std::string> CStatBandDlg::PrintedRowLabels() const
{
    std::vector<std::string> labels;
    const int n = BandCount();
    const bool minutes = GetBand() == Band::Duration;
    const std::string unit = minutes ? "min" : (GetBand() == Band::Depth ? StatDepthUnit()
                                                                          : StatTempUnit());
    const int scale = minutes ? 1 : 100;
    for (int k = 1; k < n; ++k)
        labels.push_back("- " + BoundText(Bound(k) / scale) + " " + unit);
    // The last band is open and has no upper bound of its own, so it is named by the bound of the
    // band before it: with ten duration bands and a ninth bound of 90, "> 90 min".
    labels.push_back("> " + BoundText(Bound(n - 1) / scale) + " " + unit);
    return labels;
}

void CStatBandDlg::PrintPage(platform::DrawContext& dc, platform::PrintInfo& info)
{
    CStatPage page(dc, info, m_layout.title);
    page.SelectFont(11);
    // The year goes into the sub-title only when a single year was chosen.
    page.Left(15, m_yearMode ? StatText(m_layout.subTitleYear, {std::to_string(m_year)})
                             : StatText(m_layout.subTitle));
    page.NewLine();
    page.SelectFont(9);
    PrintColumnHeader(page, m_layout.firstHeader, kBandColumns, 4);
    page.NewLine(1.5);
    const std::vector<std::string> labels = PrintedRowLabels();
    const int base = PercentBase();
    for (int r = 0; r < BandCount(); ++r) {
        StatBucket b;
        GetBucket(r + 1, b);
        page.Left(15, labels[std::size_t(r)]);
        for (int c = 0; c < 4; ++c) {
            // An empty cell stays blank on paper, with neither a count nor a percentage.
            if (b.value[c] == 0.0f)
                continue;
            page.Right(kBandColumns[c] - 15, FormatNumber(b.value[c], 0));
            // The base is one number for the whole table, not one per column or row: 3 dives with
            // a base of 12 give a share of 25. A base of 0 gives 0 instead of a division by zero.
            const float share = base != 0 ? b.value[c] * 100.0f / float(base) : 0.0f;
            page.Right(kBandColumns[c], "(" + FormatNumber(share, 1) + "%)");
        }
        page.NewLine();
    }
    page.NewLine();
    PrintSummaries(page);
}

// A value of 0 leaves its column blank, while the others keep their places since each has a fixed
// right edge. The line is ended here, so calls can simply follow one another.
void CStatBandDlg::PrintSummaryLine(CStatPage& page, unsigned label, const float values[4],
                                    int decimals, const std::string& unit)
{
    page.Left(15, StringTable::Load(label) + ":");
    for (int c = 0; c < 4; ++c)
        if (values[c] != 0.0f)
            page.Right(kBandColumns[c], FormatNumber(values[c], decimals) + " " + unit);
    page.NewLine();
}

// ---------------------------------------------------------------- depth

namespace {

// The screen label of a band: "- 05 m", "-112 ft", "> 65 m", ">208 ft".
std::string ScreenBandLabel(char sign, int bound, const std::string& unit)
{
    const std::string digits = BoundText(bound);
    // The blank before a two-digit number makes it as long as a three-digit one, so the labels
    // line up.
    return std::string(1, sign) + (digits.size() < 3 ? " " : "") + digits + " " + unit;
}

void LabelBandRows(platform::Dialog& wnd, const CStatBandChart& chart,
                   const std::vector<int>& labelIds, const std::vector<int>& unitIds,
                   const std::string& unit)
{
    const int n = chart.BandCount();
    // Stops at the shorter of the band count and the label list, so a chart with more bands than
    // controls does not run past the ids. The last band takes '>' and the bound before it: with 14
    // bands, number 14 shows Bound(13).
    for (int k = 1; k <= n && k <= int(labelIds.size()); ++k) {
        const bool last = k == n;
        wnd.setItemText(labelIds[std::size_t(k - 1)],
                        ScreenBandLabel(last ? '>' : '-', chart.Bound(last ? k - 1 : k) / 100, unit));
    }
    for (int id : unitIds)
        wnd.setItemText(id, unit);
}

} // namespace

CStatDepthDlg::CStatDepthDlg() : CStatBandDlg(kTemplate165, Band::Depth, kDepthLayout) {}

void CStatDepthDlg::DoDataExchange(DataExchange& dx)
{
    // The base returns early after its own read, but control comes back here, so the depth source
    // is still read.
    CStatBandDlg::DoDataExchange(dx);
    if (dx.fromControls()) {
        int source = -1;
        dx.radio({1029, 1030}, source);
        if (source == kMaxDepth || source == kMeanDepth)
            m_depthSource = source;
    } else {
        dx.radio({1029, 1030}, m_depthSource);
    }
}

void CStatDepthDlg::OnInitDialog()
{
    CStatBandDlg::OnInitDialog();
    // Another depth source changes the figures themselves, so it takes the full cycle of Regather,
    // unlike the switch between counts and percentages.
    for (int id : {1029, 1030})
        Wnd().onClicked(id, [this] { Regather(); });
}

void CStatDepthDlg::LabelRows()
{
    // Uses the label ids of the same table that set up the template, so the two cannot differ.
    LabelBandRows(Wnd(), *this, kDepthRows.labelIds, {1364, 1365, 1380, 1381}, StatDepthUnit());
}

void CStatDepthDlg::PrintSummaries(CStatPage& page)
{
    const std::string unit = StatDepthUnit();
    // The mean gets two decimals and the other lines one, as in kDepthLayout for the screen.
    PrintSummaryLine(page, IDS_SUM, SummaryFigures(m_summaries, &StatSummary::sum).data(), 1, unit);
    PrintSummaryLine(page, IDS_MEAN, SummaryFigures(m_summaries, &StatSummary::mean).data(), 2, unit);
    PrintSummaryLine(page, 62674, SummaryFigures(m_summaries, &StatSummary::minimum).data(), 1, unit);
    PrintSummaryLine(page, 62675, SummaryFigures(m_summaries, &StatSummary::maximum).data(), 1, unit);
}

// ---------------------------------------------------------------- duration

CStatDurationDlg::CStatDurationDlg()
    : CStatBandDlg(kTemplate167, Band::Duration, kDurationLayout)
{
}

// The sum takes two lines, first in hours and minutes and then in plain minutes, so it cannot go
// through PrintSummaryLine. A column without a sum stays blank in both.
void CStatDurationDlg::PrintSummaries(CStatPage& page)
{
    const auto sums = SummaryFigures(m_summaries, &StatSummary::sum);
    page.Left(15, StringTable::Load(IDS_SUM) + ":");
    for (int c = 0; c < 4; ++c) {
        if (sums[std::size_t(c)] == 0.0f)
            continue;
        std::string hm;
        theUiHelper.FormatHoursMinutes(hm, sums[std::size_t(c)]);
        page.Right(kBandColumns[c], hm);
    }
    page.NewLine();
    for (int c = 0; c < 4; ++c)
        if (sums[std::size_t(c)] != 0.0f)
            page.Right(kBandColumns[c], FormatNumber(sums[std::size_t(c)], 0) + " min");
    page.NewLine();
    // Means keep two decimals; the shortest and longest dives are printed as whole minutes.
    PrintSummaryLine(page, IDS_MEAN, SummaryFigures(m_summaries, &StatSummary::mean).data(), 2, "min");
    PrintSummaryLine(page, 62700, SummaryFigures(m_summaries, &StatSummary::minimum).data(), 0, "min");
    PrintSummaryLine(page, 62701, SummaryFigures(m_summaries, &StatSummary::maximum).data(), 0, "min");
}

// ---------------------------------------------------------------- temperature

CStatTempDlg::CStatTempDlg() : CStatBandDlg(kTemplate168, Band::Temperature, kTempLayout) {}

// The unit text goes into the labels and also into the three separate unit controls.
void CStatTempDlg::LabelRows()
{
    LabelBandRows(Wnd(), *this, kTempRows.labelIds, {1362, 1366, 1368}, StatTempUnit());
}

// There is no line for a sum, since adding up temperatures has no meaning; the screen layout has
// no controls for it either.
void CStatTempDlg::PrintSummaries(CStatPage& page)
{
    const std::string unit = StatTempUnit();
    PrintSummaryLine(page, IDS_MEAN, SummaryFigures(m_summaries, &StatSummary::mean).data(), 1, unit);
    PrintSummaryLine(page, 62668, SummaryFigures(m_summaries, &StatSummary::minimum).data(), 1, unit);
    PrintSummaryLine(page, 62669, SummaryFigures(m_summaries, &StatSummary::maximum).data(), 1, unit);
}

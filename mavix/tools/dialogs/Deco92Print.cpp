// The planner's page (print kind 5): its data, its results and its chart under the page
// header, in the 0.1 mm mapping.
#include "mavix/tools/dialogs/Deco92Dlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/StringTable.h"
#include "mavix/draw/Chart.h"
#include "mavix/ui/UiHelper.h"

#include <algorithm>
#include <cstdio>
#include <string>

using platform::DrawContext;
using platform::Font;

namespace {

// String table ids. The texts of IDS_REPETITIVE_VALUE, IDS_AIR_FULL and IDS_AIR_USE serve as
// printf formats, so their placeholders must match the arguments PrintPage passes in type and
// order.
enum : unsigned {
    IDS_DEPTH = 62675,
    IDS_TITLE = 62705,
    IDS_TITLE_LINE = 62706,
    IDS_DATA = 62707,
    IDS_BOTTOM_TIME = 62708,
    IDS_TABLE = 62709,
    IDS_MOUNTAIN = 62710,
    IDS_SEA_LEVEL = 62711,
    IDS_REPETITIVE = 62712,
    IDS_NO = 62713,
    IDS_REPETITIVE_VALUE = 62714,
    IDS_AIR_DATA = 62715,
    IDS_AIR_FULL = 62716,
    IDS_AIR_USE = 62717,
    IDS_RESULT = 62718,
    IDS_TOTAL = 62719,
    IDS_ASCENT = 62720,
    IDS_GROUP = 62721,
    IDS_RESIDUAL = 62722,
    IDS_LIMIT = 62542,
    IDS_NO_FLY = 62723,
    IDS_STOP = 62724,
    IDS_AIR_USED = 62516,
    IDS_LEFT = 62725,
    IDS_LOSS = 62726,
    IDS_PROFILE = 62591,
};

// Colours hold red in the lowest byte and blue in the highest, hence 0x0000FF for red.
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kRed = 0x0000FF;
constexpr platform::Color kBlue = 0xFF0000;

// Device units of millimetres.
constexpr int Mm(int mm) { return 10 * mm; }

// The arguments go through C varargs: pass c_str(), not a std::string, and match the format's
// types. Results over 255 characters are cut.
template <typename... Args>
std::string Format(const std::string& format, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

// Measures with the font selected and puts the previous one back, so the caller's selection is
// unchanged.
int LineHeight(DrawContext& dc, const Font& font)
{
    const Font old = dc.selectFont(font);
    const int h = dc.textExtent("Ag").cy;
    dc.selectFont(old);
    return h;
}

// Lines of "label: value" under section titles, downward from y.
class PageWriter {
public:
    PageWriter(DrawContext& dc, int y) : m_dc(dc), m_y(y)
    {
        // The weight is set before measuring, so the title height belongs to the font that is
        // really drawn.
        m_title.weight = 600;
        m_lineHeight = LineHeight(dc, m_line);
        m_titleHeight = LineHeight(dc, m_title);
    }
    int Y() const { return m_y; }
    int TitleHeight() const { return m_titleHeight; }

    // The title with its colon; the first line comes a title line and a line below it.
    void Title(unsigned id)
    {
        m_dc.selectFont(m_title);
        m_dc.textOut(Mm(20), m_y, StringTable::Load(id) + ":");
        // y falls as the page goes down. With a title height of 40 and a line height of 35, a
        // title at -300 puts the first line at -375.
        m_y -= m_titleHeight + m_lineHeight;
    }
    // A label (with its colon unless it has one) and its value.
    void Line(const std::string& label, const std::string& value)
    {
        m_dc.selectFont(m_line);
        // The stop labels bring their own colon; the table texts may or may not, so one is added
        // only where it is missing.
        const bool colon = !label.empty() && label.back() == ':';
        m_dc.textOut(Mm(30), m_y, colon ? label : label + ":");
        m_dc.textOut(Mm(79), m_y, value);
        m_y -= m_lineHeight;
    }
    void Line(unsigned id, const std::string& value) { Line(StringTable::Load(id), value); }
    void Skip() { m_y -= m_lineHeight; }

private:
    DrawContext& m_dc;
    int m_y;
    Font m_line = Font::points("Arial", 9);
    Font m_title = Font::points("Arial", 10);
    int m_lineHeight = 0;
    int m_titleHeight = 0;
};

} // namespace

void CDeco92Dlg::PreparePrintDC(DrawContext&, platform::PrintInfo& info)
{
    // True for page 1 only, which ends the job after a single page.
    info.continuePrinting = info.currentPage == 1;
}

void CDeco92Dlg::PrintPage(DrawContext& dc, platform::PrintInfo& info)
{
    const Deco92Plan& plan = theDeco92Plan;
    platform::DrawStateSaver saver(dc);
    dc.selectPen(platform::Pen::solid(kBlack, 1));
    dc.setTextColor(kBlack);
    dc.setBkMode(platform::BkMode::Transparent);
    dc.setTextAlign(platform::TextAlign::Left);
    const int width = info.pageWidth;
    // The header returns the y where the body starts. Widths and heights are passed in whole
    // millimetres, hence the divisions by 10.
    const int y = theUiHelper.PrintHeader(dc, width / 10, StringTable::Load(IDS_TITLE),
                                          StringTable::Load(IDS_TITLE_LINE), "");
    theUiHelper.PrintFooter(dc, width / 10, info.pageHeight / 10, "");
    // Set again because the header and footer have drawn on the same context since.
    dc.setTextAlign(platform::TextAlign::Left);
    // The footer's rule, as the footer draws it.
    const int footerRule = -10 * (info.pageHeight / 10) + LineHeight(dc, Font::points("Arial", 6)) + 10;

    PageWriter page(dc, y);
    page.Title(IDS_DATA);
    page.Line(IDS_DEPTH, Format("%.0f m", plan.depth));
    page.Line(IDS_BOTTOM_TIME, Format("%d min", plan.bottomTime));
    page.Line(IDS_TABLE, StringTable::Load(plan.mountainTable ? IDS_MOUNTAIN : IDS_SEA_LEVEL));
    page.Line(IDS_REPETITIVE, plan.repetitive ? Format(StringTable::Load(IDS_REPETITIVE_VALUE),
                                                       plan.group.c_str(), plan.interval)
                                              : StringTable::Load(IDS_NO));
    // Without an air use there is no air line. The full text needs both cylinder and pressure; if
    // either is 0, only the air use is printed.
    if (plan.airUse != 0) {
        page.Line(IDS_AIR_DATA, plan.cylinder != 0 && plan.pressure != 0
                                    ? Format(StringTable::Load(IDS_AIR_FULL), plan.airUse,
                                             plan.cylinder, plan.pressure)
                                    : Format(StringTable::Load(IDS_AIR_USE), plan.airUse));
    }

    page.Skip();
    page.Title(IDS_RESULT);
    page.Line(IDS_TOTAL, Format("%d min", plan.totalTime));
    page.Line(IDS_ASCENT, Format("%d min", plan.ascentTime));
    page.Line(IDS_GROUP, plan.resultGroup);
    page.Line(IDS_RESIDUAL, Format("%d min", plan.residualTime));
    page.Line(IDS_LIMIT, Format("%d min", plan.noDecoLimit));
    page.Line(IDS_NO_FLY, Format("%d Std.", plan.noFlyHours));
    // Deepest stop first, in the index order of plan.stops: index 0 is 15 m and index 4 is 3 m.
    static const char* const kStopLabels[kDeco92Stops] = {"%s 15 m:", "%s 12 m:", "%s  9 m:",
                                                          "%s  6 m:", "%s  3 m:"};
    const std::string stop = StringTable::Load(IDS_STOP);
    // Stops of 0 minutes are left out, so stops of 0, 0, 3, 5, 10 print just the lines for 9, 6
    // and 3 m.
    for (int s = 0; s < kDeco92Stops; ++s)
        if (plan.stops[s] != 0)
            page.Line(Format(kStopLabels[s], stop.c_str()), Format("%d min", plan.stops[s]));
    if (plan.airUse != 0)
        page.Line(IDS_AIR_USED, Format("%d barl", plan.airUsed));
    // Both pressure lines depend on the loss, so a remaining pressure is printed only when a loss
    // was worked out.
    if (plan.pressureLoss != 0) {
        page.Line(IDS_LEFT, Format("%d bar", plan.remainingPressure));
        page.Line(IDS_LOSS, Format("%d bar", plan.pressureLoss));
    }

    page.Skip();
    // Taken before Title moves the position on, because the chart is placed two title heights
    // below the title's own y.
    const int profileTitle = page.Y();
    page.Title(IDS_PROFILE);
    // The time labels hang below the chart's bottom: keep them off the footer.
    PrintPlanChart(dc, profileTitle - 2 * page.TitleHeight(), width, footerRule + Mm(6));
}

void CDeco92Dlg::PrintPlanChart(DrawContext& dc, int top, int pageWidth, int bottom) const
{
    // As on screen, the units stay metric until the chart is finished.
    const MetricUnits metric;
    const Deco92Profile& profile = theDeco92Plan.profile;
    // Leaves 35 mm free on each side: a page 2100 wide gives a chart 1400 wide, from x 350 to
    // 1750.
    const int chartWidth = pageWidth - Mm(70);
    // Half the width, 700 in that case, unless the space left above bottom is smaller.
    const int height = std::min(chartWidth / 2, top - bottom);
    // A long result list can use up the space; the page is then printed without a chart.
    if (chartWidth <= 0 || height <= 0)
        return;
    const int samples = std::clamp(profile.sampleCount, 0, Deco92Profile::kSamples);
    const int step = ComputeDepthScale(profile.planDepth);
    // The height is negative because the plot extends downward from top while y grows upward.
    CChart chart(kBlack, kBlack, Mm(35), top, chartWidth, -height);
    chart.SetRanges(0, samples, 0, profile.planDepth + step);
    chart.SetYStep(step);
    // The last argument is fixed at 1 here, where the screen chart passes the grid setting.
    chart.DrawProfileAxes(dc, samples + 1, 1);
    int first = -1;
    int last = -1;
    FindDecoSpan(first, last, profile.flags, samples);
    // Drawn along depth 0, and skipped when FindDecoSpan leaves first negative.
    if (first >= 0)
        chart.DrawLine(dc, kRed, 3, first, 0.0, last, 0.0);
    // Both curve colours are blue, so warnings do not stand out on paper. The point count has the
    // same cap as in PlanImage.
    chart.DrawDepthCurve(dc, kBlue, kBlue, 4, profile.depths, profile.flags,
                         std::min(samples + 1, Deco92Profile::kSamples));
}

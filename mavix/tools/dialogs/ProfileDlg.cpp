/*
 * Shows the logbook's current dive as chart, warning lanes, level bars and gauges, and replays it
 * at the sample under the mouse. Two values steer the window: theLogbook.m_currentDive picks the
 * record and m_cursorSample the moment in it. Drawing and exchange read both afresh, so a handler
 * changes them first, then calls exchangeData(false) for texts and buttons and Redraw for the
 * images. Images are built off screen and handed to their controls, and the cursor lines go over
 * the chart's image last. Layout on show or resize and the saving of the window's place wait until
 * initDialog has set m_initialised.
 */
#include "mavix/tools/dialogs/ProfileDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/Units.h"
#include "mavix/draw/Chart.h"
#include "mavix/tools/Deco92.h"
#include "mavix/tools/Gauges.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/ui/ColorDlgs.h"
#include "mavix/ui/DiveDataWnd.h"
#include "mavix/ui/UnitLabels.h"
#include "platform/base/IniProfile.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Controls.h"

#include "ui_dlg138.h"

#include <QResizeEvent>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

const platform::DialogTemplate kTemplate138 = platform::formTemplate<Ui::Dlg138>(138);

// Slots of the profile colours.
enum { kColorProfile = 0, kColorClip = 1, kColorBackground = 2, kColorDeco = 3, kColorText = 4,
       kColorLines = 5, kColorWarnings = 6, kColorSignal = 7 };

// Colours are written with blue in the high byte and red in the low one, so 0x0000FF is red and
// 0x800000 a dark blue.
constexpr platform::Color kNoProfile = 0xC0C0C0;
constexpr platform::Color kBarsBackground = 0x808080;
constexpr platform::Color kYellow = 0x00FFFF;
constexpr platform::Color kDarkBlue = 0x800000;
constexpr platform::Color kRed = 0x0000FF;

// A label's control id, then its metric and its other unit text: 62450 and 62451 are also what
// exchange puts after the tank pressure in bar and in psi.
constexpr UnitLabel kUnitLabels[] = {
    {1364, 62446, 62447}, {1365, 62446, 62447}, {1362, 62448, 62449},
    {1360, 62454, 62455}, {1367, 62450, 62451},
};

// The 8 x 8 icons under the level bars, '#' a set pixel.
constexpr const char* kYellowIcon[8] = {"........", ".#.##.#.", "..#.##..", ".######.",
                                        ".######.", "..####..", ".#.##.#.", "........"};
constexpr const char* kBlueIcon[8] = {".#.###.#", "...#.#..", ".#.#.#.#", "...#.#..",
                                      ".#.###.#", "...###..", ".#.###.#", "...###.."};
constexpr const char* kRedIcon[8] = {"........", ".##..##.", "########", "########",
                                     "########", ".######.", "..####..", "...##..."};

// Dive n of theLogbook in place; a cleared record outside it.
struct DiveAccess : CDiveFields {
    using CDiveFields::DiveOf;
};

// A reference taken here stays with its dive; fetch it again after m_currentDive has changed.
const DiveRecord& CurrentDive() { return DiveAccess::DiveOf(theLogbook.m_currentDive); }

// The samples the record holds, 636 at most.
int SampleCountOf(const DiveRecord& rec)
{
    // Loops over rec.samples run to this count, so a negative stored count becomes 0 and one above
    // 636 becomes 636.
    return std::clamp<int>(rec.sampleCount, 0, DiveRecord::kMaxSamples);
}

// A sample of the record; an empty one past the 636 it holds.
DiveSample SampleAt(const DiveRecord& rec, int i)
{
    // m_cursorSample can pass the last slot, because OnMouseMove spreads count + 1 samples over
    // the plot; index 636 must not reach the array.
    if (i < 0 || i >= DiveRecord::kMaxSamples)
        return DiveSample{};
    return rec.samples[i];
}

// The samples with one empty sample after the 636 the record can hold, so that the
// profile can be drawn over sample count + 1 points.
using PaddedSamples = std::array<DiveSample, DiveRecord::kMaxSamples + 1>;
void CopySamples(const DiveRecord& rec, PaddedSamples& out)
{
    // The record's whole array is copied, whatever its sample count. For a dive of 200 samples
    // out[200] is therefore the record's own slot; only out[636] is sure to be the empty sample
    // from the fill.
    out.fill(DiveSample{});
    std::copy(std::begin(rec.samples), std::end(rec.samples), out.begin());
}

// The format must hold exactly one conversion for a double; longer results are cut at 63
// characters.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The array reference fixes the icon at eight rows, but the length of a row is not checked: each
// string must have at least eight characters.
void DrawIcon(platform::DrawContext& dc, const char* const (&rows)[8], int x, int y,
              platform::Color color)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (rows[r][c] == '#')
                dc.setPixel(x + c, y + r, color);
}

// A bar over x left ... right (both included) rising from y = 74 (included).
void DrawBar(platform::DrawContext& dc, int left, int right, int height, platform::Color color)
{
    // The rectangle's right and bottom edges are exclusive, hence right + 1 and 75. A height of 70
    // fills y = 5 to 74.
    if (height > 0)
        dc.fillRect(platform::Rect{left, 75 - height, right + 1, 75}, color);
}

} // namespace

CProfileDlg::CProfileDlg(CMavixView* view, QWidget* parent)
    : platform::Dialog(kTemplate138, parent), m_view(view)
{
    makeResizable(true);
    // The object exists from here on, but its window is only created by OpenDataWindow. The
    // callback brings its close box back to this dialog.
    m_dataWindow = std::make_unique<CDiveDataWnd>(m_view, this);
    m_dataWindow->m_closed = [this] { OnDataWindowClosed(); };
    // Makes the first OnPaint fill the list; FillList clears the flag, so later paints leave the
    // list alone.
    theProfileListRefill = 1;

    onSelectionChanged(kIdList, [this] { OnListSelection(); });
    onClicked(kIdCopy, [this] { OnCopy(); });
    onClicked(kIdPaste, [this] { OnPaste(); });
    onClicked(kIdErase, [this] { OnErase(); });
    onClicked(kIdColor, [this] { OnColor(); });
    onClicked(kIdDeco, [this] { OnDeco92(); });
    for (int id : {kIdGrid, kIdCrossHair, kIdMeanDepth})
        onClicked(id, [this] { OnDrawingSwitch(); });
    onClicked(kIdDataWindow, [this] { OnDataWindowSwitch(); });
    // Only moves matter here. The point is in the dialog's client coordinates, the same system as
    // the plot given to m_cursor by PlotRect.
    onMouse([this](const platform::MouseInput& in) {
        if (in.action == platform::MouseInput::Action::Move)
            OnMouseMove(platform::Point{in.pos.x(), in.pos.y()});
    });
    ApplyDisplayColors();
}

// Covers a dialog destroyed without closing; if closing has run already, m_destroyed turns this
// call into nothing.
CProfileDlg::~CProfileDlg()
{
    OnDestroy();
}

bool CProfileDlg::initDialog()
{
    platform::Dialog::initDialog();
    WindowPlacement place;
    if (theSettings.RestoreProfileWindowPlacement(place)) {
        platform::WindowPlace p;
        // The stored right and bottom are exclusive, so plain differences give width and height;
        // OnDestroy adds the matching 1.
        p.normal = QRect(place.left, place.top, place.right - place.left, place.bottom - place.top);
        p.maximized = place.showCmd == WindowPlacement::kShowMaximized;
        applyPlace(p);
    }
    if (theSettings.m_dataWindow)
        OpenDataWindow();
    // Set only after the stored place is applied, so a resize caused by applyPlace does no layout.
    // The call below then lays out once for the final size.
    m_initialised = true;
    LayoutControls();
    return true;
}

void CProfileDlg::ApplyDisplayColors()
{
    platform::setControlColors(control(kIdComputerType), 0x4040FF, 0x000000);
    for (int id : {kIdDisplay, kIdMinute, kIdMaxDepth, kIdDepth, kIdPressure})
        platform::setControlColors(control(id), 0x000000, 0x408080);
    platform::setControlColors(control(kIdLevelScale), 0x8000FF, 0x808080);
}

// Serves both directions: exchangeData(false) shows the dive and the switches, exchangeData(true)
// reads the switches back into the settings and m_meanDepthLine. The texts are display only.
void CProfileDlg::exchange(platform::DataExchange& dx)
{
    const int n = theLogbook.m_currentDive;
    const DiveRecord& rec = CurrentDive();

    // 1. Buttons.
    const bool samples = m_fields.GetSampleCount(n) != 0;
    enableItem(kIdCopy, samples);
    // While the clipboard's curve is shown Paste is off and Erase on; Paste also needs stored
    // points and a dive with samples to draw over.
    enableItem(kIdPaste, samples && theProfileClipboard.GetPointCount() != 0 &&
                             !theProfileClipboard.shown);
    enableItem(kIdErase, theProfileClipboard.shown != 0);
    enableItem(kIdDeco, samples);

    // 2. The dive's fields.
    using Formatter = void (CDiveFields::*)(std::string&, int) const;
    // One row per plain text field. A formatter added here must take the string to fill and the
    // dive number, and be const.
    static const std::pair<int, Formatter> kFields[] = {
        {1042, &CDiveFields::FormatDateLongOfDive},   {1044, &CDiveFields::FormatPlaceOfDive},
        {1045, &CDiveFields::FormatSiteOfDive},       {1053, &CDiveFields::FormatMaxDepthOfDive},
        {1054, &CDiveFields::FormatAverageDepthOfDive}, {1056, &CDiveFields::FormatWaterTempOfDive},
        {1058, &CDiveFields::FormatAirConsumptionOfDive},
        {kIdComputerType, &CDiveFields::FormatComputerTypeOfDive},
    };
    std::string text;
    for (const auto& [id, format] : kFields) {
        (m_fields.*format)(text, n);
        dx.show(id, text);
    }

    // 3. The display at the cursor.
    std::string minute, maxDepth, depth, pressure;
    // Without a raw profile the four texts stay empty and are still shown below, which wipes the
    // values of the dive selected before.
    if (m_fields.GetRawProfileLength(n) != 0) {
        const bool metric = theSettings.m_metric != 0;
        char buffer[32];
        // Three samples make a minute, so sample 47 shows as "15:", with the rest of the division
        // dropped.
        std::snprintf(buffer, sizeof buffer, "%d:", m_cursorSample / 3);
        minute = buffer;
        const double deepest = MaxDepthUpTo(m_cursorSample);
        maxDepth = metric ? Format("%.1f", deepest)
                          : Format("%.0f", theUnits.MetresToFeet(static_cast<float>(deepest)));
        // The size of the depth is shown whatever its stored sign, as MaxDepthUpTo does, so the
        // two displays can be compared.
        const float at = std::fabs(SampleAt(rec, m_cursorSample).depth);
        depth = metric ? Format("%.1f", at) : Format("%.0f", theUnits.MetresToFeet(at));
        const double left = RemainingPressure(m_cursorSample);
        // A negative result means no tank and leaves the text empty; an empty tank still shows 0.
        if (left >= 0) {
            if (metric) {
                std::snprintf(buffer, sizeof buffer, "%.0f %s", left,
                              StringTable::Load(62450).c_str());
            } else {
                std::snprintf(buffer, sizeof buffer, "%d %s",
                              theUnits.BarToPsi(static_cast<float>(left)),
                              StringTable::Load(62451).c_str());
            }
            pressure = buffer;
        }
    }
    dx.show(kIdMinute, minute);
    dx.show(kIdMaxDepth, maxDepth);
    dx.show(kIdDepth, depth);
    dx.show(kIdPressure, pressure);

    // 4. The switches.
    dx.check(kIdGrid, theSettings.m_grid);
    dx.check(kIdCrossHair, theSettings.m_crosshair);
    dx.check(kIdDataWindow, theSettings.m_dataWindow);
    dx.check(kIdMeanDepth, m_meanDepthLine);

    // 5. The data window follows.
    if (!dx.fromControls() && theSettings.m_dataWindow && m_dataWindowOpen && m_dataWindow)
        m_dataWindow->ShowFields();
}

// ---------------------------------------------------------------- values at a sample

double CProfileDlg::MaxDepthUpTo(int n) const
{
    const DiveRecord& rec = CurrentDive();
    // The cut to 635 keeps a cursor past the last slot inside the array. A negative n skips the
    // loop and gives 0.
    const int last = std::min(n, DiveRecord::kMaxSamples - 1);
    double deepest = 0;
    for (int i = 0; i <= last; ++i)
        deepest = std::max(deepest, static_cast<double>(std::fabs(rec.samples[i].depth)));
    return deepest;
}

double CProfileDlg::RemainingPressure(int n) const
{
    // The leading :: is needed: inside the class the bare name finds this member, which takes only
    // n.
    return ::RemainingPressure(CurrentDive(), n, GaugeVariant::ProfileWindow);
}

// ---------------------------------------------------------------- drawing

void CProfileDlg::OnPaint()
{
    // The images come first because they are needed at each call, the list only when
    // theProfileListRefill asks for it.
    Redraw();
    if (theProfileListRefill)
        FillList();
}

void CProfileDlg::Redraw()
{
    // DrawChart replaces the image that carries the cursor lines and then calls Track again. Track
    // must know by then that no lines are drawn, or it would deal with lines that the new image
    // lacks.
    m_cursor.MarkNotDrawn();
    DrawLevelBarsAndGauges();
    DrawChart();
    DrawLanes();
}

void CProfileDlg::DrawGauges(int hasProfile, double consumption, double level, double depth,
                             double remainingPressure, double maxMark)
{
    QWidget* panel = control(kIdGauges);
    if (!panel)
        return;
    GaugeValues values;
    values.hasProfile = hasProfile != 0;
    values.consumption = consumption;
    values.level = level;
    values.depth = depth;
    values.remainingPressure = remainingPressure;
    values.maxMark = maxMark;
    setControlImage(kIdGauges, GaugePanelImage(panel->width(), panel->height(), values,
                                               GaugeVariant::ProfileWindow));
}

void CProfileDlg::DrawLevelBarsAndGauges()
{
    const int n = theLogbook.m_currentDive;
    const DiveSample sample = SampleAt(CurrentDive(), m_cursorSample);
    DrawLevelBars();
    // The maximum mark goes in as hundredths of a metre, so a deepest point of 18.5 m is passed as
    // 1850, while the depth itself is in metres.
    DrawGauges(m_fields.GetRawProfileLength(n) != 0, m_fields.GetAirConsumption(n),
               EffectiveWorkLevel(sample.workLevel), sample.depth,
               RemainingPressure(m_cursorSample), MaxDepthUpTo(m_cursorSample) * 100);
}

void CProfileDlg::DrawLevelBars()
{
    QWidget* bars = control(kIdLevelBars);
    if (!bars)
        return;
    QImage image = platform::makeBitmap(std::max(1, bars->width()), std::max(1, bars->height()),
                                        kBarsBackground);
    {
        // The inner block ends the drawing context before the image is moved into the control. The
        // icons are drawn for a dive without a profile too; the bars are not.
        platform::ImageContext dc(image);
        DrawIcon(dc, kYellowIcon, 14, 77, kYellow);
        DrawIcon(dc, kBlueIcon, 45, 77, kDarkBlue);
        DrawIcon(dc, kRedIcon, 76, 77, kRed);
        if (m_fields.GetRawProfileLength(theLogbook.m_currentDive) != 0) {
            const DiveSample s = SampleAt(CurrentDive(), m_cursorSample);
            // thirdLevel is used directly as a height in pixels. The other two are capped and
            // scaled to 70 pixels: a firstLevel of 18 gives 18 * 70 / 36 = 35, and 36 or more
            // gives 70. Multiplying first matters, since 18 / 36 in integers would be 0.
            DrawBar(dc, 5, 30, s.thirdLevel, kYellow);
            DrawBar(dc, 36, 61, std::min<int>(s.firstLevel, 36) * 70 / 36, kDarkBlue);
            DrawBar(dc, 67, 92, std::min<int>(s.workLevel, 22) * 70 / 22, kRed);
        }
    }
    setControlImage(kIdLevelBars, std::move(image));
}

// An off-screen image of the control's size, in the background colour with a raw profile
// and light grey without one.
QImage CProfileDlg::ControlBitmap(const QWidget* control, bool raw) const
{
    // LayoutControls can shrink a control to width or height 0, and a QImage without pixels cannot
    // be drawn on, so each side is at least 1.
    return platform::makeBitmap(std::max(1, control->width()), std::max(1, control->height()),
                                raw ? theSettings.m_profileColors[kColorBackground] : kNoProfile);
}

// A chart over the plot rectangle with the ranges of the current dive's profile: its
// samples across, its maximum depth and a scale step more down.
CChart CProfileDlg::ProfileChart(int left, int top, int width, int height) const
{
    const ColorRef* colors = theSettings.m_profileColors;
    const double deepest = m_fields.GetMaxDepth(theLogbook.m_currentDive);
    // The step is computed from whole metres but added to the exact depth before the cut to int.
    // With a depth of 32.6 and a step of 10, the axis would end at 42. Chart and strip both come
    // through here, which gives them the same x range.
    const int step = ComputeDepthScale(static_cast<int>(deepest));
    CChart chart(colors[kColorLines], colors[kColorText], left, top, width, height);
    chart.SetRanges(0, SampleCountOf(CurrentDive()), 0, static_cast<int>(deepest + step));
    chart.SetYStep(step);
    return chart;
}

void CProfileDlg::DrawChart()
{
    QWidget* chartControl = control(kIdChart);
    if (!chartControl)
        return;
    const int n = theLogbook.m_currentDive;
    const DiveRecord& rec = CurrentDive();
    const bool raw = m_fields.GetRawProfileLength(n) != 0;
    const ColorRef* colors = theSettings.m_profileColors;
    // LayoutControls normally sets the plot. This covers the case where it gave up because the
    // list or the strip is missing.
    if (!m_plotRectSet) {
        m_cursor.SetPlotRect(PlotRect());
        m_plotRectSet = true;
    }
    QImage image = ControlBitmap(chartControl, raw);
    if (raw) {
        platform::ImageContext dc(image);
        const int count = SampleCountOf(rec);
        // 50 is kPlotLeft + kPlotInset and 48 twice kPlotInset, so a control of 650 x 448 gets a
        // plot of 600 x 400. These numbers must agree with PlotRect and PlotDrawingRect, or the
        // cursor would point at the wrong sample.
        CChart chart = ProfileChart(kPlotLeft, kPlotInset, image.width() - 50, image.height() - 48);
        chart.DrawProfileAxes(dc, count + 1, theSettings.m_grid);
        if (count > 0) {
            PaddedSamples samples;
            CopySamples(rec, samples);
            // A first below 0 stands for no decompression stretch. Otherwise the line runs along
            // depth 0, from the first to the last sample of the span.
            int first = -1;
            int last = -1;
            FindDecoSpan(first, last, samples.data(), count);
            if (first >= 0)
                chart.DrawLine(dc, colors[kColorDeco], 2, first, 0.0, last, 0.0);
            // With 636 samples this reads 637 points, which the padded copy holds and the record
            // does not. What is drawn later lies on top, so the clipboard's curve and the mean
            // depth stay visible over the profile.
            chart.DrawProfile(dc, colors[kColorProfile], colors[kColorWarnings], 3, samples.data(),
                              count + 1);
            if (theProfileClipboard.shown)
                chart.DrawDepthCurve(dc, colors[kColorClip], colors[kColorWarnings], 2,
                                     theProfileClipboard.depths, theProfileClipboard.flags,
                                     theProfileClipboard.GetPointCount());
            if (m_meanDepthLine) {
                const double mean = m_fields.GetAverageDepth(n);
                chart.DrawLine(dc, colors[kColorLines], 2, 0, mean, count, mean);
            }
        }
    }
    // The image must be in the control before RedrawCursor, which draws on the control's image.
    setControlImage(kIdChart, std::move(image));
    if (raw)
        RedrawCursor();
}

void CProfileDlg::DrawLanes()
{
    QWidget* strip = control(kIdLanes);
    if (!strip)
        return;
    const int n = theLogbook.m_currentDive;
    const bool raw = m_fields.GetRawProfileLength(n) != 0;
    QImage image = ControlBitmap(strip, raw);
    if (raw) {
        platform::ImageContext dc(image);
        const ColorRef* colors = theSettings.m_profileColors;
        const int count = SampleCountOf(CurrentDive());
        // The legend and the lanes must get the same value, so that the lane names match the lines
        // beside them.
        const int air = m_fields.HasAirIntegrationOfDive(n);
        // Left edge and width are those of the chart's plot, which puts a sample at the same x in
        // both; only the vertical margin is smaller, 4 pixels above and below.
        CChart chart = ProfileChart(kPlotLeft, 4, image.width() - 50, image.height() - 8);
        chart.DrawLaneLegend(dc, air);
        if (count > 0) {
            PaddedSamples samples;
            CopySamples(CurrentDive(), samples);
            chart.DrawWarningLanes(dc, colors[kColorWarnings], colors[kColorSignal], 3,
                                   samples.data(), count + 1, air);
        }
    }
    setControlImage(kIdLanes, std::move(image));
}

platform::Rect CProfileDlg::PlotRect() const
{
    // Callers check that the chart control exists. The right edge uses left + width because
    // QRect::right() is one less: a chart at x = 100 and 650 wide gives a plot from 126 to 726,
    // 600 pixels as in DrawChart.
    const QRect g = control(kIdChart)->geometry();
    return platform::Rect{g.left() + kPlotLeft, g.top() + kPlotInset,
                          g.left() + g.width() - kPlotInset, g.top() + g.height() - kPlotInset};
}

platform::Rect CProfileDlg::PlotDrawingRect() const
{
    const QWidget* chart = control(kIdChart);
    return platform::Rect{kPlotLeft, kPlotInset, chart->width() - kPlotInset,
                          chart->height() - kPlotInset};
}

void CProfileDlg::RedrawCursor()
{
    // Sample 0 counts as no position: after a new dive is selected the chart stays without cursor
    // lines until the mouse moves over it.
    if (m_cursorSample == 0 || !control(kIdChart))
        return;
    drawOverControl(kIdChart, [this](platform::DrawContext& dc) {
        m_cursor.Track(dc, PlotDrawingRect(), m_lastMouse, nullptr);
    });
}

// ---------------------------------------------------------------- the mouse

void CProfileDlg::OnMouseMove(platform::Point point)
{
    const int n = theLogbook.m_currentDive;
    if (m_fields.GetRawProfileLength(n) == 0 || !control(kIdChart))
        return;
    platform::Point position;
    int inside = 0;
    drawOverControl(kIdChart, [&](platform::DrawContext& dc) {
        inside = m_cursor.Track(dc, PlotDrawingRect(), point, &position);
    });
    if (inside) {
        // The sample under the pixel column: the plot's width stands for sample count + 1
        // samples, so the right edge reaches sample count + 1.
        const int width = m_cursor.m_right - m_cursor.m_left + 1;
        const int count = SampleCountOf(CurrentDive());
        // Multiplying before dividing keeps the fraction: with 300 samples and a width of 601, x =
        // 200 gives 200 * 301 / 601 = 100.
        if (width > 0)
            m_cursorSample = static_cast<int>(static_cast<long long>(position.x) * (count + 1) / width);
        // Kept only for points inside the plot, so RedrawCursor puts the lines back where they
        // last stood on it.
        m_lastMouse = point;
        DrawLevelBarsAndGauges();
    }
    // Also runs for a point outside the plot; m_cursorSample is unchanged then, and the display
    // goes on showing the last sample.
    exchangeData(false);
}

// ---------------------------------------------------------------- list and labels

void CProfileDlg::FillList()
{
    platform::ListBox list(control(kIdList));
    list.setTabStops({8});
    list.resetContent();
    // Dives count from 1 and list rows from 0, hence the - 1 for the selection below and the + 1
    // in OnListSelection.
    for (int i = 1; i <= theLogbook.m_diveCount; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%c\t%05d",
                      m_fields.ProfileKindLetter(theLogbook.GetProfileKind(i)),
                      m_fields.GetDiveNumber(i));
        list.addString(line);
    }
    list.setCurrentSelection(theLogbook.m_currentDive - 1);
    focusItem(kIdList);
    theProfileListRefill = 0;
    SetUnitLabels();
}

void CProfileDlg::SetUnitLabels()
{
    SetUnitLabelsOf(*this, kUnitLabels);
}

// ---------------------------------------------------------------- handlers

void CProfileDlg::PostMainViewPaint() const
{
    // Called after a change of the current dive or the profile colours, which reach beyond this
    // window; without an observer nothing happens.
    if (CLogbookObserver* view = theLogbook.Observer())
        view->PostViewPaint();
}

void CProfileDlg::OnListSelection()
{
    if (theLogbook.m_diveCount <= 0)
        return;
    const int row = platform::ListBox(control(kIdList)).currentSelection();
    if (row < 0)
        return;
    theLogbook.m_currentDive = row + 1;
    // The old position belongs to the dive just left. It must be reset before the texts and images
    // are made, which read it.
    m_cursorSample = 0;
    exchangeData(false);
    Redraw();
    PostMainViewPaint();
}

void CProfileDlg::OnCopy()
{
    const DiveRecord& rec = CurrentDive();
    const int count = SampleCountOf(rec);
    if (m_fields.GetSampleCount(theLogbook.m_currentDive) == 0)
        return;
    // Both arrays start as zeros, and count + 1 points are stored: 120 samples give 121 points,
    // the last with depth 0 and no flags. This matches the count + 1 points of the dive's own
    // profile.
    std::array<double, CProfileClipboard::kPoints> depths{};
    std::array<std::uint8_t, CProfileClipboard::kPoints> flags{};
    for (int i = 0; i < count; ++i) {
        depths[i] = rec.samples[i].depth;
        flags[i] = rec.samples[i].flags;
    }
    theProfileClipboard.Store(count + 1, depths, flags);
    exchangeData(false);
}

void CProfileDlg::OnPaste()
{
    // Only the flag changes; DrawChart takes the curve from the clipboard. Selecting another dive
    // here leaves the flag set, so the curve can be compared with several dives.
    theProfileClipboard.shown = 1;
    exchangeData(false);
    Redraw();
}

void CProfileDlg::OnErase()
{
    // The stored points stay, so Paste can bring the curve back.
    theProfileClipboard.shown = 0;
    exchangeData(false);
    Redraw();
}

void CProfileDlg::OnDeco92()
{
    // The dive up to the cursor, planned and shown as second profile; nothing when the
    // cursor is in the first minute or the tables hold no plan for it.
    if (!PlanDiveUpToCursor(CurrentDive(), m_cursorSample))
        return;
    exchangeData(false);
    Redraw();
}

void CProfileDlg::OnColor()
{
    CProfileColorDlg dlg(this);
    if (dlg.runModal() == platform::kResultOk) {
        // Only OK copies the work colours over those in use; any other result leaves them as they
        // were. The chart is redrawn either way.
        std::copy_n(theSettings.m_profileColorsWork, CAppSettings::kProfileColors,
                    theSettings.m_profileColors);
        PostMainViewPaint();
    }
    Redraw();
}

void CProfileDlg::OnDrawingSwitch()
{
    // Reads the controls first, because both the saving and the drawing take the switches from the
    // settings. The mean-depth line is not saved: it belongs to this dialog and starts switched
    // off.
    exchangeData(true);
    SaveSwitches();
    Redraw();
}

void CProfileDlg::OnDataWindowSwitch()
{
    exchangeData(true);
    SaveSwitches();
    if (theSettings.m_dataWindow) {
        OpenDataWindow();
        // The window is open now, so this exchange passes the dive on to it as well.
        exchangeData(false);
    } else {
        CloseDataWindow();
    }
    m_dataWindowOpen = theSettings.m_dataWindow != 0;
}

void CProfileDlg::OnDataWindowClosed()
{
    // The data window's close box turns the switch off.
    theSettings.m_dataWindow = 0;
    SaveSwitches();
    m_dataWindowOpen = false;
    if (m_dataWindow) {
        m_dataWindow->m_closed = nullptr;
        m_dataWindow->hide();
        // After release the pointer is empty, so OpenDataWindow builds a new window the next time.
        m_dataWindow.release()->deleteLater();  // it is inside its own close event
    }
    exchangeData(false);
}

void CProfileDlg::OpenDataWindow()
{
    // Both ways of closing leave the pointer empty, and a new object needs its callback set again.
    if (!m_dataWindow) {
        m_dataWindow = std::make_unique<CDiveDataWnd>(m_view, this);
        m_dataWindow->m_closed = [this] { OnDataWindowClosed(); };
    }
    m_dataWindow->Create();
    m_dataWindow->ShowFields();
    m_dataWindowOpen = true;
}

void CProfileDlg::CloseDataWindow()
{
    // Deletes the window at once, which is only possible outside its own events; its close box
    // goes through OnDataWindowClosed instead.
    m_dataWindow.reset();
    m_dataWindowOpen = false;
}

void CProfileDlg::SaveSwitches() const
{
    platform::IniProfileEdit ini(platform::currentProfile());
    // The section and key names are part of the settings file's format; under a changed name the
    // values already saved would not be found.
    ini.writeInt("Ansicht", "Raster", theSettings.m_grid);
    ini.writeInt("Ansicht", "Fadenkreuz", theSettings.m_crosshair);
    ini.writeInt("Ansicht", "Datenfenster", theSettings.m_dataWindow);
    // A setting that cannot be written now is written with the others at the end.
    ini.commit();
}

// ---------------------------------------------------------------- size and end

void CProfileDlg::LayoutControls()
{
    QWidget* list = control(kIdList);
    QWidget* chart = control(kIdChart);
    QWidget* strip = control(kIdLanes);
    if (!list || !chart || !strip)
        return;
    // The window's outer edges in client coordinates: the frame beyond the client area
    // counts, as it does for the edges of the window rectangle.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int right = width() + (frame.right() - client.right());
    const int bottom = height() + (frame.bottom() - client.bottom());

    const QRect l = list->geometry();
    // With a client height of 600 and a frame of 8 pixels, bottom is 608; a list at y = 10 becomes
    // 608 - 10 - 8 = 590 high and ends at 600.
    list->setGeometry(l.left(), l.top(), l.width(), std::max(0, bottom - l.top() - 8));
    const QRect c = chart->geometry();
    const int w = std::max(0, right - c.left() - 8);
    // The strip keeps its height and the chart takes what is left: with bottom 608, top 50 and a
    // strip of 80, the chart is 470 high and the strip runs from 520 to 600. Tiny windows end at
    // 0, not below.
    const int h = std::max(0, (bottom - 8 - c.top()) - strip->height());
    chart->setGeometry(c.left(), c.top(), w, h);
    strip->setGeometry(c.left(), c.top() + h, w, strip->height());

    // The plot moved with the chart; the lines on the old image are gone.
    m_cursor.SetPlotRect(PlotRect());
    m_cursor.MarkNotDrawn();
    m_plotRectSet = true;
}

void CProfileDlg::showEvent(QShowEvent* event)
{
    platform::Dialog::showEvent(event);
    // The frame around the window is known once it is shown.
    if (m_initialised)
        LayoutControls();
    // The first drawing happens here, since resizeEvent does not draw while the window is hidden.
    OnPaint();
}

void CProfileDlg::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    if (!m_initialised)
        return;
    // The layout is kept up even while hidden. The images have the size of their controls, so a
    // visible window needs new ones after it.
    LayoutControls();
    if (isVisible())
        Redraw();
}

void CProfileDlg::closing()
{
    OnDestroy();
}

// Reached from closing and from the destructor, and works once. A dialog that never got through
// initDialog has no place worth saving and is left out.
void CProfileDlg::OnDestroy()
{
    if (m_destroyed || !m_initialised)
        return;
    m_destroyed = true;
    const platform::WindowPlace p = place();
    WindowPlacement placement;
    placement.showCmd = p.maximized ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
    placement.left = p.normal.left();
    placement.top = p.normal.top();
    // QRect::right() is left + width - 1. For left 100 and width 800 it is 899, stored as 900, and
    // initDialog gets 800 back; without the + 1 the window would shrink by a pixel each time.
    placement.right = p.normal.right() + 1;
    placement.bottom = p.normal.bottom() + 1;
    theSettings.SaveProfileWindowPlacement(placement);
    // The setting itself stays on, so the next profile window opens the data window again, unlike
    // the data window's close box, which turns it off.
    if (theSettings.m_dataWindow)
        CloseDataWindow();
    m_dataWindowOpen = false;
}

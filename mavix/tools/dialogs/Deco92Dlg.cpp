/*
 * Edits, calculates and draws theDeco92Plan, which outlives the dialog, so a later opening starts
 * from the last inputs and result. exchange moves values between the plan and the controls and
 * also decides which of them are enabled. OnOK reads the fields, plans, stores the result text and
 * shows everything again. Invalidate chooses between the chart rendered by PlanImage and an empty
 * picture. Handlers that change the profile clipboard call Invalidate and then
 * exchangeData(false), so that the picture and the buttons both follow.
 */
#include "mavix/tools/dialogs/Deco92Dlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/draw/Chart.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/ui/ColorDlgs.h"
#include "platform/gfx/PainterContext.h"
#include "platform/ui/Controls.h"

#include "ui_dlg131.h"

#include <QShowEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const platform::DialogTemplate kTemplate131 = platform::formTemplate<Ui::Dlg131>(131);

// Slots of the profile colours.
enum { kColorProfile = 0, kColorClip = 1, kColorBackground = 2, kColorDeco = 3, kColorText = 4,
       kColorLines = 5, kColorWarnings = 6 };

// The air use is written with one decimal and read as far as the text is a number; a text
// that is none reads as 0.
void ExchangeAirUse(platform::DataExchange& dx, int id, double& value)
{
    // After an earlier field has failed, the value is left as it was.
    if (dx.failed())
        return;
    platform::Dialog& dialog = dx.dialog();
    if (!dx.fromControls()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f", value);
        dialog.setItemText(id, text);
        return;
    }
    const std::string text = dialog.itemText(id);
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", which isfinite turns into 0; "18.5 l" reads as 18.5.
    value = end != text.c_str() && std::isfinite(read) ? read : 0.0;
}

} // namespace

CDeco92Dlg::CDeco92Dlg(QWidget* parent) : platform::Dialog(kTemplate131, parent)
{
    Deco92Plan& plan = theDeco92Plan;
    // The defaults are applied once per run, and before the check below, so a newly computed
    // consumption overrides the one they set.
    if (theDeco92FirstUse) {
        plan.ApplyDefaults(theLogbook.m_meanConsumption);
        theDeco92FirstUse = 0;
    }
    // A new mean consumption makes the kept result out of date, so the result is dropped with it.
    // Clearing the flag lets an air use typed later survive the next opening.
    if (theLogbook.m_meanConsumptionNew) {
        plan.airUse = theLogbook.m_meanConsumption;
        theLogbook.m_meanConsumptionNew = 0;
        plan.resultValid = 0;
        plan.resultText.clear();
    }

    onClicked(kIdRepetitive, [this] { OnRepetitive(); });
    for (int id : {kIdGrid, kIdCrossHair})
        onClicked(id, [this] { OnDrawingSwitch(); });
    onClicked(kIdCopy, [this] { OnCopy(); });
    onClicked(kIdPaste, [this] { OnPaste(); });
    onClicked(kIdErase, [this] { OnErase(); });
    onClicked(kIdColor, [this] { OnColor(); });
    onClicked(kIdPrint, [this] { OnPrint(); });
    onMouse([this](const platform::MouseInput& in) {
        if (in.action == platform::MouseInput::Action::Move)
            OnMouseMove(platform::Point{in.pos.x(), in.pos.y()});
    });
    ApplyResultColors();
}

CDeco92Dlg::~CDeco92Dlg() = default;

// Runs in both directions. The enabling at the end uses the plan after the transfer, so merely
// reading the fields also updates the buttons.
void CDeco92Dlg::exchange(platform::DataExchange& dx)
{
    Deco92Plan& plan = theDeco92Plan;
    dx.check(kIdRepetitive, plan.repetitive);
    dx.radio({kIdSeaLevel, kIdMountain}, plan.mountainTable);
    dx.text(kIdGroup, plan.group, 1);
    dx.number(kIdInterval, plan.interval, INT_MIN, INT_MAX);
    dx.number(kIdPressure, plan.pressure, INT_MIN, INT_MAX);
    dx.number(kIdBottomTime, plan.bottomTime, INT_MIN, INT_MAX);
    dx.real(kIdDepth, plan.depth);
    dx.real(kIdCylinder, plan.cylinder);
    ExchangeAirUse(dx, kIdAirUse, plan.airUse);
    dx.show(kIdResult, plan.resultText);
    dx.check(kIdGrid, theSettings.m_grid);
    dx.check(kIdCrossHair, theSettings.m_crosshair);

    const bool valid = plan.resultValid != 0;
    enableItem(kIdGroup, plan.repetitive != 0);
    enableItem(kIdInterval, plan.repetitive != 0);
    enableItem(kIdChart, valid);
    enableItem(kIdPrint, valid);
    enableItem(kIdCopy, valid);
    // Paste needs a valid result to draw over, a stored curve, and that curve not being on show
    // already.
    enableItem(kIdPaste, valid && theProfileClipboard.GetPointCount() != 0 &&
                             !theProfileClipboard.shown);
    enableItem(kIdErase, theProfileClipboard.shown != 0);
}

// ---------------------------------------------------------------- planning

bool CDeco92Dlg::Plan(Deco92Plan& plan)
{
    // Cleared first, so a failed plan leaves 0 behind and Invalidate removes the chart.
    m_calculated = 0;
    if (!CDeco92Planner::Plan(plan))
        return false;
    m_calculated = 1;
    return true;
}

// Overridden so that the default button calculates and leaves the dialog open.
void CDeco92Dlg::okPressed()
{
    OnOK();
}

void CDeco92Dlg::OnOK()
{
    Deco92Plan& plan = theDeco92Plan;
    if (!exchangeData(true))
        return;
    // Without a depth or a bottom time there is nothing to plan, and the return comes before the
    // result is touched.
    if (plan.depth == 0 || plan.bottomTime == 0)
        return;
    // A cylinder is only useful with a pressure and an air use, so zeros get stand-by values:
    // cylinder 12, pressure 0, air use 0 plans with 200 and 20.0. Without a cylinder both stay as
    // entered.
    if (plan.cylinder != 0) {
        if (plan.pressure == 0)
            plan.pressure = 200;
        if (plan.airUse == 0)
            plan.airUse = 20.0;
    }
    if (Plan(plan)) {
        plan.resultText = CDeco92Planner::ResultText(plan);
        plan.resultValid = 1;
    } else {
        plan.resultText = CDeco92Planner::FailureText();
        plan.resultValid = 0;
    }
    // Writes back the result text together with any values filled in above, and enables the
    // buttons that need a valid result.
    exchangeData(false);
    Invalidate();
}

// ---------------------------------------------------------------- drawing

void CDeco92Dlg::showEvent(QShowEvent* event)
{
    platform::Dialog::showEvent(event);
    Invalidate();
}

// What a repaint of the window shows: the chart while a plan was calculated here and
// holds, else none.
void CDeco92Dlg::Invalidate()
{
    // m_calculated starts at 0 in each new dialog, so a result kept from an earlier opening
    // appears as text without a chart until it is calculated again.
    if (m_calculated && theDeco92Plan.resultValid)
        DrawPlan();
    else
        setControlImage(kIdChart, QImage());
    update();
}

void CDeco92Dlg::ApplyResultColors()
{
    const ColorRef* colors = theSettings.m_profileColors;
    platform::setControlColors(control(kIdResult), colors[kColorText], colors[kColorBackground]);
}

QImage CDeco92Dlg::PlanImage(const Deco92Plan& plan, int width, int height)
{
    // Holds the units at metric until the function returns; the chart calls below must stay within
    // its lifetime.
    const MetricUnits metric;
    const ColorRef* colors = theSettings.m_profileColors;
    const Deco92Profile& profile = plan.profile;
    // At least one pixel each way, so a control without a size still gives an image.
    QImage image = platform::makeBitmap(std::max(1, width), std::max(1, height),
                                        colors[kColorBackground]);
    platform::ImageContext dc(image);
    const int samples = std::clamp(profile.sampleCount, 0, Deco92Profile::kSamples);
    // Samples count intervals, so 40 samples have 41 points, 0 to 40. The cap keeps the curve from
    // reading more than kSamples entries.
    const int points = std::min(samples + 1, Deco92Profile::kSamples);
    const int step = ComputeDepthScale(profile.planDepth);
    CChart chart(colors[kColorLines], colors[kColorText], kPlotInset, kPlotInset,
                 image.width() - 2 * kPlotInset, image.height() - 2 * kPlotInset);
    // The depth axis ends one step below the deepest point: a depth of 30 with a step of 10 gives
    // 0 to 40.
    chart.SetRanges(0, samples, 0, profile.planDepth + step);
    chart.SetYStep(step);
    chart.DrawProfileAxes(dc, samples + 1, theSettings.m_grid);
    int first = -1;
    int last = -1;
    // first stays negative when the flags hold no decompression; otherwise the span is drawn along
    // depth 0.
    FindDecoSpan(first, last, profile.flags, samples);
    if (first >= 0)
        chart.DrawLine(dc, colors[kColorDeco], 2, first, 0.0, last, 0.0);
    chart.DrawDepthCurve(dc, colors[kColorProfile], colors[kColorWarnings], 3, profile.depths,
                         profile.flags, points);
    if (theProfileClipboard.shown)
        chart.DrawDepthCurve(dc, colors[kColorClip], colors[kColorWarnings], 2,
                             theProfileClipboard.depths, theProfileClipboard.flags,
                             theProfileClipboard.GetPointCount());
    return image;
}

void CDeco92Dlg::DrawPlan()
{
    QWidget* chart = control(kIdChart);
    if (!chart)
        return;
    if (!m_plotRectSet) {
        // Set once, at the first drawing, when the chart control is known to exist.
        m_cursor.SetPlotRect(PlotRect());
        m_plotRectSet = true;
    }
    setControlImage(kIdChart, PlanImage(theDeco92Plan, chart->width(), chart->height()));
    // The new picture carries no cursor line, so the cursor must not count on the one drawn
    // before.
    m_cursor.MarkNotDrawn();
}

// The plot in the coordinates of the chart's parent. A chart at left 200 and 400 wide gives 224 to
// 576; left plus width is used because QRect::right() is one less.
platform::Rect CDeco92Dlg::PlotRect() const
{
    const QRect g = control(kIdChart)->geometry();
    return platform::Rect{g.left() + kPlotInset, g.top() + kPlotInset,
                          g.left() + g.width() - kPlotInset, g.top() + g.height() - kPlotInset};
}

// The same plot in the chart's own coordinates, 24 to 376 for that width, for drawing directly on
// the control.
platform::Rect CDeco92Dlg::PlotDrawingRect() const
{
    const QWidget* chart = control(kIdChart);
    return platform::Rect{kPlotInset, kPlotInset, chart->width() - kPlotInset,
                          chart->height() - kPlotInset};
}

void CDeco92Dlg::OnMouseMove(platform::Point point)
{
    if (!control(kIdChart))
        return;
    drawOverControl(kIdChart, [&](platform::DrawContext& dc) {
        m_cursor.Track(dc, PlotDrawingRect(), point, nullptr);
    });
}

// ---------------------------------------------------------------- buttons

void CDeco92Dlg::OnRepetitive()
{
    // Reading the fields is enough: exchange then enables or disables group and interval.
    exchangeData(true);
}

// Reads just the two boxes, so a number still being typed is not parsed by a click here.
void CDeco92Dlg::OnDrawingSwitch()
{
    theSettings.m_grid = isItemChecked(kIdGrid) ? 1 : 0;
    theSettings.m_crosshair = isItemChecked(kIdCrossHair) ? 1 : 0;
    Invalidate();
}

void CDeco92Dlg::OnCopy()
{
    const Deco92Profile& profile = theDeco92Plan.profile;
    // One less than kSamples, so that the count + 1 points stored below never exceed it.
    const int count = std::clamp(profile.sampleCount, 0, Deco92Profile::kSamples - 1);
    theProfileClipboard.Store(count + 1, profile.depths, profile.flags);
    Invalidate();
    exchangeData(false);
}

void CDeco92Dlg::OnPaste()
{
    // Only the flag changes here and in OnErase; the stored points stay, so an erased curve can be
    // pasted again.
    theProfileClipboard.shown = 1;
    Invalidate();
    exchangeData(false);
}

void CDeco92Dlg::OnErase()
{
    theProfileClipboard.shown = 0;
    Invalidate();
    exchangeData(false);
}

void CDeco92Dlg::OnColor()
{
    CProfileColorDlg dlg(this);
    // The chosen colours arrive in the work array and replace the real ones only on OK; a cancel
    // leaves them alone.
    if (dlg.runModal() == platform::kResultOk) {
        std::copy_n(theSettings.m_profileColorsWork, CAppSettings::kProfileColors,
                    theSettings.m_profileColors);
        ApplyResultColors();
    }
    Invalidate();
}

void CDeco92Dlg::OnPrint()
{
    // The job must know its dialog before it starts, since the pages are drawn by this object.
    thePrintJob.SetDialog(CPrintJob::kDeco92, this);
    thePrintJob.Start(CPrintJob::kDeco92);
}

// The old setting is saved in the initializer, before the body overwrites it.
CDeco92Dlg::MetricUnits::MetricUnits() : m_saved(theSettings.m_metric)
{
    theSettings.m_metric = 1;
}

// Restores the setting on every way out of the scope, early returns included.
CDeco92Dlg::MetricUnits::~MetricUnits()
{
    theSettings.m_metric = m_saved;
}

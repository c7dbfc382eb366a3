/*
 * Lets the user shape a depth profile with the mouse while gauges and readouts follow the cursor.
 * initDialog copies the current dive into m_work, builds samples if it has no raw rows and fixes
 * the depth axis; showEvent draws for the first time. OnMouse then turns a chart position into a
 * sample index and, with the left button held, into a new depth. m_cursorSample links the
 * readouts, the gauges and the DECO plan to one sample. okPressed and OnDeleteProfile are the two
 * places that write to the logbook. The second curve comes from the shared theProfileClipboard and
 * is not part of m_work.
 */
#include "mavix/tools/dialogs/ManualDiveDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/Units.h"
#include "mavix/draw/Chart.h"
#include "mavix/tools/Deco92.h"
#include "mavix/tools/Gauges.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/RawProfile.h"
#include "mavix/tools/dialogs/ProfileChartParts.h"
#include "mavix/ui/UnitLabels.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg160.h"

#include <QShowEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const platform::DialogTemplate kTemplate160 = platform::formTemplate<Ui::Dlg160>(160);

enum : unsigned { IDS_DELETE_PROFILE = 62522, IDS_BAR = 62450, IDS_PSI = 62451 };

// Each row names a control, its metric label and its imperial label; the last two rows use the
// same strings as IDS_BAR and IDS_PSI.
constexpr UnitLabel kUnitLabels[] = {
    {1360, 62454, 62455}, {1364, 62446, 62447}, {1365, 62446, 62447},
    {1367, 62450, 62451}, {1385, 62450, 62451},
};

std::string Format(const char* format, double value)
{
    // The format must consume exactly one double; a result longer than 63 characters is cut.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool Metric() { return theSettings.m_metric != 0; }

} // namespace

CManualDiveDlg::CManualDiveDlg(QWidget* parent) : platform::Dialog(kTemplate160, parent)
{
    onClicked(kIdCopy, [this] { OnCopy(); });
    onClicked(kIdPaste, [this] { OnPaste(); });
    onClicked(kIdErase, [this] { OnErase(); });
    onClicked(kIdDeleteProfile, [this] { OnDeleteProfile(); });
    onClicked(kIdDeco, [this] { OnDeco92(); });
    // Both boxes share a handler because OnSwitch reads every box through exchange() anyway.
    for (int id : {kIdGrid, kIdCrossHair})
        onClicked(id, [this] { OnSwitch(); });
    onMouse([this](const platform::MouseInput& in) { OnMouse(in); });
    platform::setControlColors(control(kIdComputerType), 0x4040FF, 0x000000);
    for (int id : {kIdDisplay, kIdMinute, kIdMaxDepth, kIdDepth, kIdPressure})
        platform::setControlColors(control(id), 0x000000, 0x408080);
}

bool CManualDiveDlg::initDialog()
{
    // The index is kept from the opening on, so saving and planning address the same dive even if
    // the logbook's current dive changes meanwhile.
    m_diveIndex = theLogbook.m_currentDive;
    theLogbook.GetDive(m_work, m_diveIndex);
    // The check stands before the profile is built because the dive time determines that profile.
    // Both limits, 0 and kMaxManualDiveTime, are accepted.
    if (m_work.diveTime < 0 || m_work.diveTime > kMaxManualDiveTime) {
        platform::showMessage(parentWidget(),
                              "Un profil manuel demande une dur\xE9" "e de plong\xE9" "e de 0 \xE0 "
                                  + std::to_string(kMaxManualDiveTime) + " minutes.",
                              platform::MessageButtons::Ok, platform::MessageIcon::Warning);
        endDialog(platform::kResultCancel);
        return false;
    }
    // A dive that already has raw rows keeps its samples; only an empty one is given a built
    // profile.
    if (m_work.rawLength == 0) {
        const int count = BuildManualProfile(m_profileDepths);
        FillManualSamples(m_work, m_profileDepths, count);
    }
    // The count later divides the chart width and sets the number of points drawn, so it is held
    // to what the record can store.
    m_sampleCount = std::clamp<int>(m_work.sampleCount, 0, DiveRecord::kMaxSamples);
    const float deepest = m_work.profileMaxDepth;
    // The axis reaches one step past the deepest point: at 30 m with a step of 5 it ends at 35. In
    // feet the depth is converted first, so that the step suits about 98 rather than 30. The scale
    // is set here once and does not follow later edits.
    if (Metric()) {
        m_yStep = ComputeDepthScale(static_cast<int>(deepest));
        m_yMax = static_cast<int>(m_yStep + deepest);
    } else {
        const int feet = static_cast<int>(theUnits.MetresToFeet(deepest));
        m_yStep = ComputeDepthScale(feet);
        m_yMax = feet + m_yStep;
    }
    SetUnitLabelsOf(*this, kUnitLabels);
    return platform::Dialog::initDialog();
}

int CManualDiveDlg::BuildManualProfile(ManualDepths& depths) const
{
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::BuildManualProfile(depths, m_work.maxDepth, m_work.diveTime);
}

float CManualDiveDlg::AverageDepthAndSac()
{
    return ::AverageDepthAndSac(m_work);
}

void CManualDiveDlg::EncodeProfileRows()
{
    ::EncodeProfileRows(m_work, m_profileDepths);
}

DiveSample CManualDiveDlg::SampleAt(int i) const
{
    // An index outside the record yields a zeroed sample, so the readouts and gauges need no range
    // check of their own.
    return i >= 0 && i < DiveRecord::kMaxSamples ? m_work.samples[i] : DiveSample{};
}

double CManualDiveDlg::RemainingPressure(int n) const
{
    return ::RemainingPressure(m_work, n, GaugeVariant::ManualDive);
}

void CManualDiveDlg::exchange(platform::DataExchange& dx)
{
    // Paste needs points that are not yet shown and Erase needs a shown curve, so the two buttons
    // are not enabled together.
    enableItem(kIdPaste, theProfileClipboard.GetPointCount() != 0 && !theProfileClipboard.shown);
    enableItem(kIdErase, theProfileClipboard.shown != 0);

    const bool metric = Metric();
    std::string text;
    m_fields.FormatMaxDepth(text, m_work);
    dx.show(kIdDiveMaxDepth, text);
    dx.show(kIdMaxDepth, text);
    const float mean = m_work.meanDepth;
    dx.show(kIdMeanDepth, metric ? Format("%.1f", mean) : Format("%.0f", theUnits.MetresToFeet(mean)));
    const float consumption = m_work.airConsumption;
    text.clear();
    // A consumption of zero leaves the field blank instead of showing 0.0.
    if (consumption != 0.0f)
        text = metric ? Format("%.1f", consumption)
                      : Format("%.2f", theUnits.LitresToCubicFeet(consumption));
    dx.show(kIdConsumption, text);
    m_fields.FormatComputerType(text, m_work);
    dx.show(kIdComputerType, text);
    m_fields.FormatPressureUsed(text, m_work);
    dx.show(kIdPressureUsed, text);

    char buffer[64];
    // There are three samples a minute, so sample 7 shows as "2:".
    std::snprintf(buffer, sizeof buffer, "%d:", m_cursorSample / 3);
    dx.show(kIdMinute, buffer);
    // Sample depths are stored as negative numbers; -18.5 is displayed as 18.5.
    const float at = std::fabs(SampleAt(m_cursorSample).depth);
    dx.show(kIdDepth, metric ? Format("%.1f", at) : Format("%.0f", theUnits.MetresToFeet(at)));
    text.clear();
    const double left = RemainingPressure(m_cursorSample);
    // A negative pressure means that there is no tank to report on, and the field stays blank.
    if (left >= 0) {
        if (metric)
            std::snprintf(buffer, sizeof buffer, "%.0f %s", left, StringTable::Load(IDS_BAR).c_str());
        else
            std::snprintf(buffer, sizeof buffer, "%d %s", theUnits.BarToPsi(static_cast<float>(left)),
                          StringTable::Load(IDS_PSI).c_str());
        text = buffer;
    }
    dx.show(kIdPressure, text);

    dx.check(kIdGrid, theSettings.m_grid);
    dx.check(kIdCrossHair, theSettings.m_crosshair);
}

// ---------------------------------------------------------------- drawing

void CManualDiveDlg::showEvent(QShowEvent* event)
{
    // The first drawing waits until the dialog is shown, since the image sizes and the plot
    // rectangle are taken from the controls.
    platform::Dialog::showEvent(event);
    DrawGraph();
}

void CManualDiveDlg::DrawGauges(double consumption, double level, double depth,
                                double remainingPressure, double maxMark)
{
    QWidget* panel = control(kIdGauges);
    if (!panel)
        return;
    GaugeValues values;
    values.consumption = consumption;
    values.level = level;
    values.depth = depth;
    values.remainingPressure = remainingPressure;
    values.maxMark = maxMark;
    setControlImage(kIdGauges, GaugePanelImage(panel->width(), panel->height(), values,
                                               GaugeVariant::ManualDive));
}

void CManualDiveDlg::DrawGaugesAtCursor()
{
    // Consumption is the figure for the whole dive, while work level, depth and pressure belong to
    // the sample under the cursor.
    const DiveSample sample = SampleAt(m_cursorSample);
    DrawGauges(m_work.airConsumption, sample.workLevel, sample.depth,
               RemainingPressure(m_cursorSample), m_work.profileMaxDepth);
}

void CManualDiveDlg::DrawGraph()
{
    QWidget* chart = control(kIdChart);
    if (!chart)
        return;
    // The new image replaces the one that carried the cursor, so the cursor has to forget its old
    // drawing before RedrawCursor puts it back.
    m_cursor.MarkNotDrawn();
    DrawGaugesAtCursor();
    // Set at the first drawing and kept; until then OnMouse ignores all input.
    if (!m_plotRectSet) {
        m_cursor.SetPlotRect(PlotRectOf(chart));
        m_plotRectSet = true;
    }
    setControlImage(kIdChart, ProfileChartImage(chart->width(), chart->height(), m_work.samples,
                                                m_sampleCount, m_yMax, m_yStep,
                                                theProfileClipboard.shown != 0));
    RedrawCursor();
}

void CManualDiveDlg::RedrawCursor()
{
    // Sample 0 counts as no position chosen yet, so no cursor is restored.
    if (m_cursorSample != 0)
        TrackOverChart(*this, kIdChart, m_cursor, m_lastMouse, nullptr);
}

// ---------------------------------------------------------------- editing

void CManualDiveDlg::OnMouse(const platform::MouseInput& in)
{
    const platform::Point point{in.pos.x(), in.pos.y()};
    platform::Point position;
    if (!m_plotRectSet || !TrackOverChart(*this, kIdChart, m_cursor, point, &position))
        return;
    // Both edges count, hence the + 1. A plot 400 pixels wide with 100 samples gives e = 4, so
    // position 42 selects sample 10.
    const int width = m_cursor.m_right - m_cursor.m_left + 1;
    const float e = m_sampleCount > 0 ? static_cast<float>(width) / static_cast<float>(m_sampleCount) : 0.0f;
    if (e != 0.0f)
        m_cursorSample = static_cast<int>(static_cast<float>(position.x) / e);
    m_lastMouse = point;

    if (in.leftHeld) {
        // With 300 pixels for 40 m, e2 is 7.5 and position 150 means 20 m. maxDepth is in
        // hundredths of a metre, so a dive with 1850 is held at 18.5 m and -18.5 is stored. In
        // feet the limit is converted for the comparison and the result is turned back into
        // metres.
        const int height = m_cursor.m_bottom - m_cursor.m_top + 1;
        const float e2 = m_yMax > 0 ? static_cast<float>(height) / static_cast<float>(m_yMax) : 0.0f;
        if (e2 != 0.0f) {
            const bool metric = Metric();
            const float bottom = m_work.maxDepth / 100.0f;
            const float limit = metric ? bottom : static_cast<float>(theUnits.MetresToFeet(bottom));
            const float d = std::min(static_cast<float>(position.y) / e2, limit);
            // A cursor past the samples the record holds changes nothing.
            if (m_cursorSample >= 0 && m_cursorSample < DiveRecord::kMaxSamples) {
                m_work.samples[m_cursorSample].depth =
                    metric ? -d : static_cast<float>(theUnits.FeetToMetres(-d));
                m_work.meanDepth = AverageDepthAndSac();
            }
            DrawGraph();
        }
    } else {
        // Without the button the profile is unchanged, so only the gauges are redrawn; the
        // exchange below refreshes the readouts in both cases.
        DrawGaugesAtCursor();
    }
    exchangeData(false);
}

// ---------------------------------------------------------------- buttons

void CManualDiveDlg::OnSwitch()
{
    // The boxes must reach theSettings first, because the chart takes its grid setting from there.
    exchangeData(true);
    DrawGraph();
}

void CManualDiveDlg::OnCopy()
{
    std::array<double, CProfileClipboard::kPoints> depths{};
    const std::array<std::uint8_t, CProfileClipboard::kPoints> flags{};
    for (int i = 0; i < CProfileClipboard::kPoints; ++i)
        depths[static_cast<std::size_t>(i)] = m_work.samples[i].depth;
    // Point 0 is counted in addition to the samples, so 90 samples are stored as 91 points. Depths
    // keep their negative sign.
    theProfileClipboard.Store(m_sampleCount + 1, depths, flags);
    exchangeData(false);
}

void CManualDiveDlg::OnPaste()
{
    // Only the flag changes: the clipboard curve appears over the chart and the dive's own samples
    // stay as they are.
    theProfileClipboard.shown = 1;
    exchangeData(false);
    DrawGraph();
}

void CManualDiveDlg::OnErase()
{
    // Hides the curve but leaves the clipboard's points, so it can be pasted again.
    theProfileClipboard.shown = 0;
    exchangeData(false);
    DrawGraph();
}

void CManualDiveDlg::OnDeco92()
{
    // The stored dive (its maximum depth and altitude class) up to the cursor, planned and
    // shown as second profile; nothing in the first minute or without a plan.
    DiveRecord stored;
    theLogbook.GetDive(stored, m_diveIndex);
    if (!PlanDiveUpToCursor(stored, m_cursorSample))
        return;
    exchangeData(false);
    DrawGraph();
}

void CManualDiveDlg::OnDeleteProfile()
{
    if (platform::showMessageId(this, IDS_DELETE_PROFILE, platform::MessageButtons::OkCancel,
                                platform::MessageIcon::Question) != platform::Answer::Ok)
        return;
    // The length must be zero before the call, so that the whole raw area counts as lying beyond
    // the stored data.
    m_work.rawLength = 0;
    ClearRawBeyondStored(m_work);
    std::memset(m_work.samples, 0, sizeof m_work.samples);
    m_work.sampleCount = 0;
    theLogbook.SetDive(m_work, m_diveIndex);
    // The removal is already in the logbook, so closing with Cancel does not undo it. With no raw
    // rows left, the next opening builds a fresh profile.
    endDialog(platform::kResultCancel);
}

void CManualDiveDlg::okPressed()
{
    if (!exchangeData(true))
        return;
    // Sample 0, the start at 1.3 m, is not encoded.
    for (int i = 0; i < DiveRecord::kMaxSamples - 1; ++i)
        m_profileDepths[static_cast<std::size_t>(i)] = -m_work.samples[i + 1].depth;
    // The loop above shifts by one and flips the sign: -12 in sample 1 becomes 12 in entry 0.
    // Encoding has to precede SetDive, or the logbook would receive the old raw rows.
    EncodeProfileRows();
    theLogbook.SetDive(m_work, m_diveIndex);
    endDialog(platform::kResultOk);
}

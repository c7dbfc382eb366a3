/*
 * Shows a dive's profile with a cross-hair that follows the mouse and lets the user pick the
 * minute at which to cut the dive. OnPaint() sets the plot rectangle that TrackMouse() needs
 * before it can turn a position into a sample. A left click stores the minute and its depth, and
 * the exchange then shows them with the colour from OnCtlColor(). Split() runs the dialog and
 * hands the chosen minute on.
 */
#include "mavix/tools/dialogs/SplitDiveDlg.h"

#include "mavix/draw/Chart.h"
#include "mavix/tools/DiveMergeSplit.h"
#include "mavix/tools/dialogs/ProfileChartParts.h"
#include "platform/ui/Controls.h"

#include "ui_dlg158.h"

#include <QApplication>

#include <algorithm>
#include <string>

namespace {

const platform::DialogTemplate kTemplate158 = platform::formTemplate<Ui::Dlg158>(158);

} // namespace

CSplitDiveDlg::CSplitDiveDlg(int diveIndex, QWidget* parent)
    : platform::Dialog(kTemplate158, parent), m_diveIndex(diveIndex)
{
    onMouse([this](const platform::MouseInput& in) {
        TrackMouse(in.leftHeld, platform::Point{in.pos.x(), in.pos.y()});
    });
}

int CSplitDiveDlg::SampleCount() const
{
    // Keeps a stored count within the bounds of the sample array, whatever the record says.
    return std::clamp(m_fields.GetSampleCount(m_diveIndex), 0, DiveRecord::kMaxSamples);
}

void CSplitDiveDlg::exchange(platform::DataExchange& dx)
{
    // The text shows the member; nothing can change it on the screen.
    if (!dx.fromControls())
        dx.show(kIdMinute, std::to_string(m_chosenMinute));
    const platform::Color color = OnCtlColor();
    // The digits in the hint's colour on the white of their text cell.
    platform::setControlColors(control(kIdMinute), color, 0xFFFFFF);
}

platform::Color CSplitDiveDlg::OnCtlColor() const
{
    const bool atSurface = m_depthAtChoice == 0.0f;
    // There are three samples to a minute. With 90 samples the dive lasts 30 minutes, so minute 20
    // still counts as green and minute 21 does not.
    const bool timeLeft = m_chosenMinute <= SampleCount() / 3 - 10;
    return m_chosenMinute != 0 && atSurface && timeLeft ? kGreen : kRed;
}

void CSplitDiveDlg::showEvent(QShowEvent* event)
{
    platform::Dialog::showEvent(event);
    OnPaint();
}

void CSplitDiveDlg::OnPaint()
{
    QWidget* chart = control(kIdChart);
    if (!chart)
        return;
    m_cursor.MarkNotDrawn();
    // The rectangle is taken once, from the chart control's place; until then TrackMouse() ignores
    // the mouse.
    if (!m_plotRectSet) {
        m_cursor.SetPlotRect(PlotRectOf(chart));
        m_plotRectSet = 1;
    }
    const int count = SampleCount();
    const double deepest = m_fields.GetMaxDepth(m_diveIndex);
    const int step = ComputeDepthScale(static_cast<int>(deepest));
    const DiveSample* samples = count > 0 ? m_fields.GetSamples(m_diveIndex) : nullptr;
    // The depth axis reaches one scale step beyond the deepest point, so the profile does not
    // touch the bottom edge.
    setControlImage(kIdChart, ProfileChartImage(chart->width(), chart->height(), samples, count,
                                                static_cast<int>(deepest + step), step, false));
    RedrawCursor();
}

void CSplitDiveDlg::RedrawCursor()
{
    if (m_cursorSample != 0)
        TrackOverChart(*this, kIdChart, m_cursor, m_lastMouse, nullptr);
}

void CSplitDiveDlg::TrackMouse(bool leftButton, platform::Point point)
{
    platform::Point position;
    if (!m_plotRectSet || !TrackOverChart(*this, kIdChart, m_cursor, point, &position))
        return;
    // Pixels per sample, with one extra slot for the right edge. A plot 600 pixels wide with 199
    // samples gives 3 pixels each, so x 90 is sample 30 and minute 10.
    const float step = static_cast<float>(m_cursor.m_right - m_cursor.m_left + 1) /
                       static_cast<float>(SampleCount() + 1);
    if (step != 0.0f)
        m_cursorSample = static_cast<int>(static_cast<float>(position.x) / step);
    m_lastMouse = point;
    if (leftButton) {
        m_chosenMinute = m_cursorSample / 3;
        // Past the last sample (the plot's right edge) the depth is the surface's.
        const DiveSample* sample =
            m_cursorSample < SampleCount() ? m_fields.GetSample(m_diveIndex, m_cursorSample) : nullptr;
        m_depthAtChoice = sample ? sample->depth : 0.0f;
        exchangeData(false);
    }
}

void CDiveSplitter::Split(int i)
{
    CSplitDiveDlg dlg(i, QApplication::activeWindow());
    // Minute 0 stands for no choice, so OK without a pick leaves the dive whole.
    if (dlg.runModal() == platform::kResultOk && dlg.m_chosenMinute != 0)
        SplitAt(i, dlg.m_chosenMinute);
}

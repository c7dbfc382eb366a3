// What one step of the mouse over the profile window costs beside a full redraw of it.
//
// The window shows a dive of 636 samples, the most a dive holds. One mouse step moves the
// cursor line one pixel column (tracking), and draws the display texts, the level bars
// and the gauges for the sample under it; the chart and the lane strip are not drawn
// again. A full redraw draws all of them. The figure is the ratio of the two, measured in
// this run: far below 1 shows that moving the cursor leaves the chart alone.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/Gauges.h"
#include "mavix/tools/dialogs/ProfileDlg.h"
#include "platform/base/IniProfile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kSamples = 636;
constexpr int kRepeats = 5;

DiveRecord FullDive()
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = 1;
    rec.computerType = 68;
    rec.rawLength = 40;
    rec.rawHeader[0] = 1;
    rec.tankVolume = 1500;
    rec.airConsumption = 18.0f;
    rec.sampleCount = kSamples;
    for (int i = 0; i < kSamples; ++i) {
        rec.samples[i].depth = -static_cast<float>(20 + 15 * std::sin(i / 40.0));
        rec.samples[i].workLevel = static_cast<std::uint8_t>(i % 22);
        rec.samples[i].firstLevel = static_cast<std::uint8_t>(i % 37);
        rec.samples[i].thirdLevel = static_cast<std::uint8_t>(i % 43);
        rec.samples[i].flags = static_cast<std::uint8_t>(i > 500 && i < 600 ? 1 : (i % 50 == 0 ? 8 : 0));
    }
    rec.profileMaxDepth = 35.0f;
    rec.meanDepth = 20.0f;
    rec.maxDepth = 3500;
    return rec;
}

// The best of kRepeats runs of `count` calls of work, per call.
double SecondsEach(int count, const std::function<void(int)>& work)
{
    double best = 1e30;
    for (int r = 0; r < kRepeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            work(i);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, s / count);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir;
    platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
    theSettings.m_dataWindow = 0;
    DiveVocabulary::LoadStrings();
    theLogbook.Reset();
    theLogbook.m_dives = {FullDive()};
    theLogbook.m_diveCount = 1;
    theLogbook.m_currentDive = 1;

    CProfileDlg window(nullptr);
    window.ensureInitialised();
    window.show();
    QApplication::processEvents();

    const CGraphCursor& cursor = window.m_cursor;
    const int width = cursor.m_right - cursor.m_left + 1;
    const int y = (cursor.m_top + cursor.m_bottom) / 2;
    auto step = [&](int i) {
        platform::MouseInput move;
        move.pos = QPoint(cursor.m_left + i % width, y);
        window.notifyMouse(move);
    };
    const double mouse = SecondsEach(width, step);
    const int lastSample = window.m_cursorSample;
    const double redraw = SecondsEach(50, [&](int) { window.Redraw(); });
    GaugeValues values;
    values.consumption = 18;
    values.level = 9;
    values.depth = -20;
    values.remainingPressure = 150;
    values.maxMark = 3000;
    const QWidget* panel = window.control(CProfileDlg::kIdGauges);
    const double gauges = SecondsEach(200, [&](int) {
        (void)GaugePanelImage(panel->width(), panel->height(), values, GaugeVariant::ProfileWindow);
    });

    std::printf("profile window %dx%d, a dive of %d samples under a plot %d pixels wide\n",
                window.width(), window.height(), kSamples, width);
    std::printf("  one mouse step (cursor, texts, level bars, gauges) %10.1f us\n", mouse * 1e6);
    std::printf("    of which the gauge panel, drawn in both          %10.1f us\n", gauges * 1e6);
    std::printf("  one full redraw (bars, gauges, chart, lanes)       %10.1f us\n", redraw * 1e6);
    std::printf("  ratio of a mouse step to a full redraw             %10.3f\n", mouse / redraw);
    std::printf("  sample under the last column: %d (the plot's right edge reaches %d)\n",
                lastSample, kSamples + 1);
    platform::setCurrentProfile("");
    return 0;
}

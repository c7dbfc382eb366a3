#pragma once
// A logbook of dives built from their fields in theLogbook, a private INI profile, and
// the profile window opened on it as the test driver opens a dialog.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/dialogs/ProfileDlg.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/TestDriver.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

// A dive downloaded from a dive computer (type 68, with air integration): `samples`
// samples with the depths (metres, positive) of the function, levels 0, a 12 l tank.
inline DiveRecord ComputerDive(int number, int samples, const std::function<float(int)>& depth)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = theDateUtil.ToDayNumber(5 + number % 20, 6, 2007);
    rec.startTime = 615;
    CopyText(rec.place, sizeof rec.place, "Marseille");
    CopyText(rec.site, sizeof rec.site, "Planier");
    rec.computerType = 68;
    rec.rawLength = 40;
    rec.rawHeader[0] = 1;  // not the hand-made signature
    rec.tankVolume = 1200;
    rec.airConsumption = 20.0f;
    rec.waterTemperature = 1450;
    rec.diveTime = static_cast<std::int16_t>(samples / 3);
    rec.sampleCount = static_cast<std::int16_t>(samples);
    float deepest = 0;
    float sum = 0;
    for (int i = 0; i < samples; ++i) {
        const float d = depth(i);
        rec.samples[i].depth = -d;
        deepest = std::max(deepest, d);
        sum += d;
    }
    rec.profileMaxDepth = deepest;
    rec.meanDepth = samples > 0 ? sum / samples : 0.0f;
    rec.maxDepth = static_cast<std::int16_t>(deepest * 100);
    return rec;
}

// Down to `bottom` metres in a fifth of the dive, back up in the last fifth.
inline std::function<float(int)> SquareProfile(int samples, float bottom)
{
    return [=](int i) {
        const double t = static_cast<double>(i) / std::max(1, samples - 1);
        const double d = t < 0.2 ? bottom * t / 0.2 : (t > 0.8 ? bottom * (1 - t) / 0.2 : bottom);
        return static_cast<float>(d);
    };
}

// A dive with its fields but no profile.
inline DiveRecord DiveWithoutProfile(int number)
{
    DiveRecord rec = ComputerDive(number, 0, [](int) { return 0.0f; });
    rec.rawLength = 0;
    rec.computerType = 0;
    rec.maxDepth = 1800;
    return rec;
}

class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(IniPath());
        theSettings = CAppSettings();
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
        theProfileClipboard = CProfileClipboard();
    }
    void TearDown() override
    {
        window.reset();
        theLogbook.Reset();
        theProfileClipboard = CProfileClipboard();
        platform::setCurrentProfile("");
    }

    std::string IniPath() const { return dir.filePath("Mavix.ini").toStdString(); }

    // Puts the dives into theLogbook as a load would; dive `current` is current.
    static void Fill(const std::vector<DiveRecord>& dives, int current)
    {
        theLogbook.m_dives = dives;
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_currentDive = current;
        theLogbook.m_modified = 0;
    }

    // The window, opened (shown, not modal) as the driver opens a dialog.
    CProfileDlg& Open()
    {
        window = std::make_unique<CProfileDlg>(nullptr);
        driver = std::make_unique<platform::DialogDriver>(*window);
        Pump();
        return *window;
    }
    platform::DialogDriver& Driver() { return *driver; }

    // Moves the mouse to 1-based pixel column p of the plot, at its middle height.
    void MoveToColumn(int p)
    {
        const CGraphCursor& c = window->m_cursor;
        Driver().moveMouse(QPoint(c.m_left + p - 1, (c.m_top + c.m_bottom) / 2));
    }
    int PlotWidth() const { return window->m_cursor.m_right - window->m_cursor.m_left + 1; }

    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QTemporaryDir dir;
    std::unique_ptr<CProfileDlg> window;
    std::unique_ptr<platform::DialogDriver> driver;
};

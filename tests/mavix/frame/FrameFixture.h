#pragma once
// A logbook of a few dives built from their fields in theLogbook, a private INI profile,
// and the main frame around them, for the tests of the view, the data window and the
// frame's commands.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/frame/FrameCommands.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "platform/base/IniProfile.h"
#include "platform/ui/SdiFrame.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

inline std::uint32_t Day(int day, int month, int year)
{
    return theDateUtil.ToDayNumber(day, month, year);
}

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

// A dive with its main fields; a profile of `samples` samples (0: none) down to depth
// metres with decompression flags on samples decoFrom ... decoTo.
inline DiveRecord MakeDive(int number, std::uint32_t date, int startTime, const std::string& place,
                           const std::string& site, int samples = 0, float depth = 20.0f)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = date;
    rec.startTime = static_cast<std::int16_t>(startTime);
    CopyText(rec.place, sizeof rec.place, place);
    CopyText(rec.site, sizeof rec.site, site);
    rec.maxDepth = static_cast<std::int16_t>(depth * 100);
    rec.diveTime = 42;
    rec.waterTemperature = 1450;
    rec.airTemperature = 2100;
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    rec.weights = 600;
    CopyText(rec.partners, sizeof rec.partners, "Anna");
    CopyText(rec.notes1, sizeof rec.notes1, "Belle plong\xE9" "e");
    if (samples > 0) {
        rec.rawLength = 40;
        rec.computerType = 1;
        rec.rawHeader[0] = 1;  // not the hand-made signature
        rec.sampleCount = static_cast<std::int16_t>(samples);
        for (int i = 0; i < samples; ++i) {
            const double t = static_cast<double>(i) / (samples - 1);
            const double d = t < 0.2 ? depth * t / 0.2 : (t > 0.8 ? depth * (1 - t) / 0.2 : depth);
            rec.samples[i].depth = static_cast<float>(-d);
            rec.samples[i].flags = 0;
        }
        rec.profileMaxDepth = depth;
        rec.meanDepth = depth * 0.8f;
    }
    return rec;
}

// The dive edit dialog as the store sees it: confirms, changing the site when asked.
struct ScriptedEditor : CLogbook::DiveEditor {
    bool Edit(DiveRecord& rec, int dive) override
    {
        ++calls;
        lastDive = dive;
        if (!newSite.empty())
            CopyText(rec.site, sizeof rec.site, newSite);
        return confirm;
    }
    int calls = 0;
    int lastDive = -1;
    bool confirm = true;
    std::string newSite;
};

// A document over theLogbook that keeps what the test put there when it is made.
class TestDoc : public platform::SdiDocument {
public:
    bool onNewDocument() override { return true; }
    bool loadDocument(const std::string& path) override { return theLogbookIo.LoadFromPath(path); }
    bool storeDocument(const std::string& path) override { return theLogbookIo.SaveToPath(path); }
};

// The single-document application around the main frame and its view.
class TestApp : public platform::SdiApp {
public:
    TestApp()
    {
        platform::SdiDocTemplate tmpl;
        tmpl.resourceId = 128;
        tmpl.docString = "Mavix\n\nMavix\nType fichier Mavix (*.log)\n.log\nMavix.Document\nMavix Document";
        tmpl.makeDocument = [] { return std::make_unique<TestDoc>(); };
        tmpl.makeFrame = [] { return std::make_unique<CMainFrame>(); };
        tmpl.makeView = [](platform::SdiFrame& frame) { return CMavixView::Make(frame); };
        addDocTemplate(std::move(tmpl));
    }
};

// A key press sent to a widget, as the keyboard would send it.
inline void pressKey(QWidget* target, QKeyCombination key)
{
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(target, &press);
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
        theLogbook.SetDiveEditor(nullptr);
        theQuickSearch = QuickSearchState{};
        theFrameClipboardFull = 0;
        theRevisionDue = 0;
        thePendingLineUpdate = 0;
    }
    void TearDown() override
    {
        CloseApp();
        theLogbook.SetDiveEditor(nullptr);
        theLogbook.Reset();
        platform::setCurrentProfile("");
    }

    // Puts the dives into theLogbook as a load would; the last dive is current.
    void Fill(const std::vector<DiveRecord>& dives, const std::string& path = "carnet.log")
    {
        theLogbook.m_dives = dives;
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_currentDive = theLogbook.m_diveCount;
        theLogbook.m_logbookPath = path;
        theLogbook.RebuildLists(1);
        theLogbook.m_modified = 0;
        theViewListRefill = 1;
    }

    // Dives numbered first ... first + count - 1 on consecutive days.
    void FillNumbered(int count, int first = 1)
    {
        std::vector<DiveRecord> dives;
        for (int i = 0; i < count; ++i)
            dives.push_back(MakeDive(first + i, Day(1 + i, 6, 2020), 600, "Lac", "Nord"));
        Fill(dives);
    }

    // Three dives: two with a profile, one with an empty site.
    void FillThree()
    {
        std::vector<DiveRecord> dives = {
            MakeDive(1, Day(5, 6, 2007), 615, "Marseille", "Planier", 60, 32.0f),
            MakeDive(2, Day(6, 6, 2007), 840, "Annecy", "", 0, 12.0f),
            MakeDive(3, Day(7, 6, 2007), 930, "Cassis", "Figuier", 90, 24.5f),
        };
        dives[2].samples[40].flags = 1;
        dives[2].samples[41].flags = 1;
        Fill(dives);
    }

    CMainFrame& Frame()
    {
        if (!app) {
            app = std::make_unique<TestApp>();
            EXPECT_TRUE(app->onFileNew());
        }
        return *static_cast<CMainFrame*>(app->mainFrame());
    }
    void CloseApp()
    {
        if (app)
            app->destroyWindows();
        app.reset();
    }
    CMavixView& View() { return *Frame().View(); }

    static void Pump()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (int n = 1; n <= theLogbook.m_diveCount; ++n)
            numbers.push_back(theLogbook.GetDiveNumber(n));
        return numbers;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestApp> app;
};

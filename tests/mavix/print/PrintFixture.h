#pragma once
// Dives built from their fields in theLogbook, a private INI profile, and a print client
// that runs thePrintJob as the main view does, for the tests of the dive pages, the
// print-range dialog and the print kinds. Pages go into PDFs in a temporary folder
// through the scripted print dialog.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/print/PrintJob.h"
#include "mavix/print/PrintSelectDlg.h"
#include "platform/base/IniProfile.h"
#include "platform/print/PageLoop.h"
#include "tests/mavix/print/JobClient.h"
#include "platform/print/PrintPreview.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

inline void CopyText(char* field, std::size_t size, const std::string& text)
{
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

enum class Profile { None, Computer, HandMade };

// A dive with its main fields; a profile of `samples` samples down to depth metres.
inline DiveRecord MakeDive(int number, int day, Profile profile = Profile::None, int samples = 90,
                           float depth = 24.0f)
{
    DiveRecord rec;
    CLogbook::InitDive(rec);
    rec.diveNumber = static_cast<std::int16_t>(number);
    rec.date = theDateUtil.ToDayNumber(day, 6, 2007);
    rec.startTime = 600;
    CopyText(rec.place, sizeof rec.place, "Marseille");
    CopyText(rec.site, sizeof rec.site, "Planier " + std::to_string(number));
    rec.maxDepth = static_cast<std::int16_t>(depth * 100);
    rec.diveTime = 42;
    rec.waterTemperature = 1450;
    rec.airTemperature = 2100;
    rec.tankVolume = 1200;
    rec.pressureUsed = 15000;
    CopyText(rec.partners, sizeof rec.partners, "Anna");
    rec.computerType = 31;
    if (profile != Profile::None) {
        rec.rawLength = 40;
        for (int i = 0; i < 6; ++i)
            rec.rawHeader[i] = profile == Profile::HandMade ? std::uint16_t(2927 + i) : std::uint16_t(1 + i);
        if (profile == Profile::HandMade)
            rec.computerType = 0;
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

// What dialog 181 is given: the layout button to click and the range to type.
struct Choice {
    int layout = CPrintJob::kBoxes;
    std::string from;
    std::string to;
    int useLine = -1;  // -1 leaves the check box as it is
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        DiveVocabulary::LoadStrings();
        theLogbook.Reset();
        thePrintJob.Reset();
        thePrintJob.ResetRange();
        thePrintJob.m_layout = CPrintJob::kBoxes;
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
    }
    void TearDown() override
    {
        if (platform::PrintPreview* p = platform::PrintPreview::current())
            p->closePreview();
        QApplication::processEvents();
        theLogbook.Reset();
        platform::setDefaultPrinterStandIn("");
        platform::setCurrentProfile("");
    }

    // The dives in theLogbook as a load would put them; the last dive is current.
    void Fill(const std::vector<DiveRecord>& dives, const std::string& name = "Carnet.log")
    {
        theLogbook.m_dives = dives;
        theLogbook.m_diveCount = static_cast<int>(dives.size());
        theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
        theLogbook.m_currentDive = theLogbook.m_diveCount;
        theLogbook.m_logbookPath = path(name);
        theLogbook.MakeCompanionPaths();
        theLogbook.RebuildLists(1);
    }
    // Dives numbered first ... last, one a day, without profiles.
    void FillNumbered(int first, int last)
    {
        std::vector<DiveRecord> dives;
        for (int n = first; n <= last; ++n)
            dives.push_back(MakeDive(n, 1 + (n - first) % 28));
        Fill(dives);
    }

    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    // Answers dialog 181 with the choice (OK), as a person would.
    void Choose(const Choice& c)
    {
        script.handleModal([c](platform::Dialog& d) {
            platform::DialogDriver drv(d);
            const int buttons[] = {CPrintSelectDlg::kIdBoxes, CPrintSelectDlg::kIdList,
                                   CPrintSelectDlg::kIdCover};
            drv.click(buttons[c.layout]);
            if (!c.from.empty())
                drv.setText(CPrintSelectDlg::kIdFrom, c.from);
            if (!c.to.empty())
                drv.setText(CPrintSelectDlg::kIdTo, c.to);
            if (c.useLine >= 0 && drv.isChecked(CPrintSelectDlg::kIdUseLine) != (c.useLine != 0))
                drv.click(CPrintSelectDlg::kIdUseLine);
            drv.click(1);
        });
    }

    // Prints through dialog 181 and the print dialog into the PDF (pages from ... to of the
    // print dialog, 0: all).
    platform::PrintResult Print(const Choice& c, const std::string& pdf, int from = 0, int to = 0)
    {
        Choose(c);
        script.answerPrint({pdf, "", from, to});
        return platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
    }

    QTemporaryDir dir;
    platform::UiScript script;
    JobClient client;
};

#pragma once
// The main frame around a logbook of a few dives (tests/mavix/frame/FrameFixture.h), with
// the program-run state of the dive tools cleared before each test, and a limit on the
// size of written files that makes a write fail as a full disk would.

#include "tests/mavix/frame/FrameFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "mavix/tools/DiveClipboard.h"
#include "mavix/tools/FillDives.h"
#include "mavix/tools/SearchCriteria.h"
#include "platform/base/FileIo.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <string>
#include <vector>

class ToolsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        theFillValues.Reset();
        theFillValuesCleared = false;
        theSearchCriteria = CLogbook::SearchCriteria();
        theSearchCriteriaCleared = false;
        theSearchMode = 0;
        theDiveClipboard.Clear();
    }
    void TearDown() override
    {
        theDiveClipboard.Clear();
        FrameTest::TearDown();
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    static std::string ReadFile(const std::string& path)
    {
        std::string bytes;
        platform::readWholeFile(path, bytes);
        return bytes;
    }

    // Every line of a list box.
    static std::vector<std::string> Lines(platform::DialogDriver& dlg, int id = 1039)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < dlg.count(id); ++i)
            lines.push_back(dlg.itemText(id, i));
        return lines;
    }

    // The dive at position n (1-based) as the logbook holds it.
    static const DiveRecord& Dive(int n) { return theLogbook.m_dives[static_cast<std::size_t>(n - 1)]; }
};

using fixture::FileSizeLimit;

#pragma once
// The profile and simulation windows without the main window: the language file of the
// program in English, the shipped tables in memory, a dive of a plan in the work buffer.

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/graph/ProfileGraph.h"
#include "kovenwin/model/Model.h"
#include "kovenwin/tables/KvTables.h"
#include "platform/ui/LanguagePack.h"
#include "tests/support/KvRawProfile.h"

#include <gtest/gtest.h>

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop = TDesktopRec();
        ReplayIndex = -1;
        HasProfile = false;
        CurrentDive = nullptr;
        std::string error;
        ASSERT_TRUE(platform::LanguagePack::instance().loadFile(KOVENWIN_LAN, &error)) << error;
        platform::LanguagePack::instance().switchTo("Englisch");
        Model.TableFolder.clear();
        for (const TTableFile* f : kTableFiles)
            Model.Files.Take(*f, KvTableBytes(*f), nullptr);
        Model.OpenRealTables("", nullptr);
        Model.ReadEpsTable("", nullptr);
        DiveBuffer = std::make_unique<TDiveBuffer>();
        GraphState = TGraphState();
    }
    void TearDown() override
    {
        CurrentDive = nullptr;
        HasProfile = false;
        DiveBuffer.reset();
    }
    // The dive of a plan made current, its profile in the work buffer.
    TDiveRec& use(const kvprofile::Plan& plan)
    {
        dive = kvprofile::dive(plan);
        CurrentDive = dive.get();
        HasProfile = true;
        TDiveRec::ComputeProfile(*DiveBuffer, *dive);
        return *dive;
    }
    // The replay over the whole buffer, as in idle time.
    void replayAll()
    {
        ReplayIndex = -1;
        ASSERT_TRUE(Model.ResetModel(*DiveBuffer, CurrentDive, nullptr));
        while (AdvanceReplay(Model) == TReplayAdvance::Stepped) {
        }
    }
    std::unique_ptr<TDiveRec> dive;
};

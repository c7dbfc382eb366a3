// The frame's register commands: a register of its own asks for its file (an open dialog
// that takes a new name) when the setting has none or a refused one, and opens at once
// on an existing file; the certificates and trips read the companions beside the logbook
// in any letter case, refuse a damaged one without opening, and the trips move the main
// view to a dive.
#include "FrameFixture.h"

#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

class RegisterCommandsTest : public FrameTest {
protected:
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Three dives in a logbook with a file of its own.
    void Logbook()
    {
        FillThree();
        const std::string log = Path("carnet.log");
        ASSERT_TRUE(theLogbookIo.SaveToPath(log));
        theLogbook.m_logbookPath = log;
        theLogbook.MakeCompanionPaths();
    }
};

TEST_F(RegisterCommandsTest, ARegisterOfItsOwnAsksForItsFileWhenTheSettingNamesNone)
{
    struct Case {
        int command;
        std::string* setting;
        const char* extension;
        int templateId;
    };
    const Case cases[] = {{32785, &theSettings.m_equipmentFile, "dat", 144},
                          {32792, &theSettings.m_addressFile, "adr", 148},
                          {32811, &theSettings.m_trainingFile, "abn", 183}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        UiScript script;
        // Cancelled: nothing opens.
        script.cancelFile();
        Frame().sendCommand(c.command);
        ASSERT_EQ(script.files().size(), 1u);
        EXPECT_FALSE(script.files()[0].save);
        EXPECT_FALSE(script.files()[0].mustExist);
        EXPECT_EQ(script.files()[0].defaultExt, c.extension);
        EXPECT_EQ(script.files()[0].initialName, std::string("*.") + c.extension);
        EXPECT_TRUE(script.modals().empty());
        EXPECT_TRUE(c.setting->empty());

        // A new name: the setting takes it and the register opens empty.
        const std::string fresh = Path(std::string("neuf.") + c.extension);
        script.answerFile(fresh);
        script.handleModal([&](platform::Dialog& d) {
            DialogDriver drv(d);
            EXPECT_EQ(drv.text(1111), fresh);
            drv.click(1);
        });
        Frame().sendCommand(c.command);
        ASSERT_EQ(script.modals().size(), 1u);
        EXPECT_EQ(script.modals()[0].templateId, c.templateId);
        EXPECT_EQ(*c.setting, fresh);
        EXPECT_FALSE(platform::fileExists(fresh));

        // A file that exists opens at once.
        ASSERT_TRUE(platform::writeFileAtomic(fresh, ""));
        script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(1); });
        Frame().sendCommand(c.command);
        EXPECT_EQ(script.files().size(), 2u);
        EXPECT_EQ(script.modals().size(), 2u);

        // A refused one: its message, then a file is asked for as for a missing one.
        ASSERT_TRUE(platform::writeFileAtomic(fresh, std::string("\x07\x00\x00\x00", 4)));
        script.answerMessage(Answer::Ok);
        script.cancelFile();
        Frame().sendCommand(c.command);
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().back().text.rfind("Le fichier " + fresh + " est refus\xE9: ", 0), 0u);
        EXPECT_EQ(script.files().size(), 3u);
        EXPECT_EQ(script.modals().size(), 2u);
        EXPECT_EQ(*c.setting, fresh);
        EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
    }
}

TEST_F(RegisterCommandsTest, TheCompanionRegistersAreFoundInAnyLetterCaseAndRefusedWhenDamaged)
{
    Logbook();
    // Written by another system in capitals: found beside the logbook.
    platform::LeWriter trips;
    trips.u16(1);
    trips.f32(2.0f);
    std::string trip(656, '\0');
    trip[8] = 2;  // first dive 2
    std::memcpy(&trip[16], "Malte", 5);
    trips.bytes(trip.data(), trip.size());
    ASSERT_TRUE(platform::writeFileAtomic(Path("CARNET.TRP"), trips.buffer()));
    theLogbook.MakeCompanionPaths();
    EXPECT_EQ(theLogbook.m_trpPath, Path("CARNET.TRP"));

    View().GoToDive(3);
    UiScript script;
    script.handleModal([](platform::Dialog& d) {
        DialogDriver drv(d);
        EXPECT_EQ(drv.itemText(1112, 0, 1), "Malte");
        drv.click(11);
        EXPECT_EQ(theLogbook.m_currentDive, 2);
        EXPECT_FALSE(drv.ended());
        drv.click(1);
    });
    Frame().sendCommand(32804);
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].templateId, 154);
    Pump();
    EXPECT_EQ(DialogDriver(View()).selected(CMavixView::kIdList), 1);

    // A damaged .inf: the message, and the dialog does not open.
    const std::string inf = Path("carnet.inf");
    ASSERT_TRUE(platform::writeFileAtomic(inf, std::string("\x64\x00\x05\x00", 4) + std::string(122, '\0')));
    theLogbook.MakeCompanionPaths();
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32784);
    EXPECT_EQ(script.modals().size(), 1u);
    ASSERT_FALSE(script.messages().empty());
    EXPECT_EQ(script.messages().back().text.rfind("Le fichier " + inf + " est refus\xE9: ", 0), 0u);
    EXPECT_EQ(script.unexpected(), std::vector<std::string>{});
}

} // namespace

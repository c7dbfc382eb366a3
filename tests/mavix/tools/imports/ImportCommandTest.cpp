// The two imports from their commands: the file dialog, the dive edit dialog, the dive in
// the logbook, the saved *.log read back field by field and byte by byte, and the same
// depths after a load; the refusals and a cancelled edit that insert nothing.
#include "ImportFiles.h"

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/tools/FileImports.h"
#include "mavix/ui/DiveEditDlg.h"
#include "platform/base/LeArchive.h"

#include <cmath>
#include <cstring>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

class ImportCommandTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        theLogbook.SetDiveEditor(&theDiveEditDlgEditor);
        FillNumbered(2);  // June 2020
    }

    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = Path(name);
        EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
        return path;
    }

    // The depth a raw sample holds for a depth in metres (negative below the surface).
    static float Stored(float depth)
    {
        return -static_cast<float>(std::trunc(-depth * 6.4) * 0.15625);
    }

    // Runs the command with the file chosen and the edit dialog confirmed (or cancelled).
    void Import(UiScript& script, int command, const std::string& path, bool confirm = true)
    {
        script.answerFile(path);
        script.handleModal([confirm](platform::Dialog& d) { DialogDriver(d).click(confirm ? 1 : 2); });
        Frame().sendCommand(command);
    }
};

} // namespace

TEST_F(ImportCommandTest, CitizenDiveThroughTheDialogsIntoTheSavedLogbook)
{
    CitizenFile file;
    const std::string path = Write("plongee.wgm", file.Bytes());
    CCitizenImport expected;
    ASSERT_EQ(expected.BuildFromBytes(file.Bytes()), CCitizenImport::Result::Built);

    UiScript script;
    Import(script, 32829, path);
    ASSERT_EQ(script.files().size(), 1u);
    const platform::FileRequest& request = script.files()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Citizen Dateien (*.wgm)|*.wgm|");
    EXPECT_EQ(request.shownFilter, "Citizen Dateien (*.wgm)");
    EXPECT_EQ(request.defaultExt, "wgm");
    EXPECT_EQ(request.initialName, "*.wgm");
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(script.modals()[0].templateId, 139);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());

    // In June 2007, before the two dives of 2020; numbered before them.
    ASSERT_EQ(theLogbook.m_diveCount, 3);
    EXPECT_EQ(theLogbook.m_currentDive, 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(theLogbook.IsModified(), 1);

    // The *.log, field by field.
    const std::string saved = Path("carnet.log");
    ASSERT_TRUE(theLogbookIo.SaveToPath(saved));
    platform::LeReader ar("", ReadFile(saved));
    ar.skip(6);
    EXPECT_EQ(ar.i16(), 3);
    ar.skip(4);
    char text[256];
    EXPECT_EQ(ar.u16(), 160);
    EXPECT_EQ(ar.u32(), Day(5, 6, 2007));
    EXPECT_EQ(ar.i16(), 615);
    ar.countedText(text, 60);
    EXPECT_STREQ(text, "Lac d'Annecy");
    ar.countedText(text, 60);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(ar.u8(), 1);       // altitude class
    EXPECT_EQ(ar.i16(), 90);     // surface interval
    EXPECT_EQ(ar.u8(), 1);       // weather
    EXPECT_EQ(ar.i16(), 2370);   // air
    EXPECT_EQ(ar.u8(), 0);       // suit
    EXPECT_EQ(ar.i16(), DiveRecord::kEmpty);  // tank
    EXPECT_EQ(ar.i16(), 1840);   // maximum depth
    EXPECT_EQ(ar.i16(), 12);     // dive time
    EXPECT_EQ(ar.i16(), 1450);   // water
    EXPECT_EQ(ar.i16(), DiveRecord::kEmpty);  // pressure used
    ar.skip(4);
    ar.countedText(text, 40);
    ar.countedText(text, 80);
    EXPECT_STREQ(text, "Anna & Bob");
    ar.countedText(text, 255);
    EXPECT_STREQ(text, "Belle visibilit\xE9");
    EXPECT_EQ(ar.u16(), 0);      // alarms
    EXPECT_EQ(ar.i16(), 1);      // dive number, given by the insertion
    EXPECT_EQ(ar.u32(), 0u);     // stamp
    EXPECT_EQ(ar.u8(), 177);     // computer type
    EXPECT_EQ(ar.u8(), 1);       // flags
    ar.skip(6);
    // The raw block, byte by byte: 7 * 12 + 17 long, header words 2926 ....
    const int length = ar.i16();
    ASSERT_EQ(length, 7 * 12 + 17);
    EXPECT_EQ(ar.u8(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ar.u16(), 2926 + i);
    std::string raw(static_cast<std::size_t>(length - 17), '\0');
    ar.bytes(raw.data(), raw.size());
    ASSERT_TRUE(ar.ok());
    EXPECT_EQ(raw, std::string(reinterpret_cast<const char*>(expected.Dive().rawData), raw.size()));
    EXPECT_EQ(raw.substr(0, 5), std::string("\x00\x00\x00\x40\x90", 5));

    // Loaded again: the same depths every minute, but the last two samples of the last
    // minute, which the stored bytes do not reach.
    ASSERT_TRUE(theLogbookIo.LoadFromPath(saved));
    const DiveRecord& back = Dive(1);
    for (int k = 1; k <= 36; ++k) {
        const float depth = k >= 35 ? 0.0f : Stored(expected.Dive().samples[k].depth);
        EXPECT_EQ(back.samples[k].depth, depth) << k;
    }
    EXPECT_EQ(theLogbook.GetProfileKind(1), 1);
}

TEST_F(ImportCommandTest, MaresDiveThroughTheDialogs)
{
    const std::string path = Write("export.txt", MaresText().Text());
    UiScript script;
    Import(script, 32834, path);
    ASSERT_EQ(script.files().size(), 1u);
    EXPECT_EQ(script.files()[0].filter, "Guardian Text Export (*.txt)|*.txt|");
    EXPECT_EQ(script.files()[0].defaultExt, "txt");
    EXPECT_EQ(script.files()[0].initialName, "*.txt");
    ASSERT_EQ(theLogbook.m_diveCount, 3);
    const DiveRecord& rec = Dive(1);
    EXPECT_EQ(rec.maxDepth, 1600);
    EXPECT_EQ(rec.diveTime, 3);
    EXPECT_EQ(rec.rawLength, 38);
    EXPECT_EQ(rec.sampleCount, 10);

    const DiveRecord imported = rec;
    const std::string saved = Path("carnet.log");
    ASSERT_TRUE(theLogbookIo.SaveToPath(saved));
    ASSERT_TRUE(theLogbookIo.LoadFromPath(saved));
    // Three minutes: the stored bytes reach the first sample of the last one.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Dive(1).samples[k].depth, k <= 7 ? Stored(imported.samples[k].depth) : 0.0f) << k;
    EXPECT_EQ(Dive(1).samples[4].depth, -15.9375f);
}

TEST_F(ImportCommandTest, NothingIsInsertedWhenTheFileOrTheEditFails)
{
    CitizenFile foreign;
    foreign.mark = "X";
    struct Case {
        const char* name;
        int command;
        std::string path;
        const char* message;  // nullptr: the edit dialog opens and is cancelled
    };
    const Case cases[] = {
        {"Citizen file missing", 32829, Path("absent.wgm"), "Fichier intouvable"},
        {"Mares file missing", 32834, Path("absent.txt"), "Fichier intouvable"},
        {"not a Citizen file", 32829, Write("autre.wgm", foreign.Bytes()), "Mauvais format"},
        {"edit cancelled", 32829, Write("bonne.wgm", CitizenFile().Bytes()), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript script;
        script.answerFile(c.path);
        if (c.message)
            script.answerMessage(Answer::Ok);
        else
            script.handleModal([](platform::Dialog& d) { DialogDriver(d).click(2); });
        Frame().sendCommand(c.command);
        if (c.message) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.messages()[0].text, c.message);
            EXPECT_TRUE(script.modals().empty());
        } else {
            EXPECT_EQ(script.modals().size(), 1u);
        }
        EXPECT_TRUE(script.unexpected().empty());
        EXPECT_EQ(theLogbook.m_diveCount, 2);
        EXPECT_EQ(theLogbook.IsModified(), 0);
    }

    // A file that cannot be read (here a folder).
    for (int mares : {0, 1}) {
        UiScript script;
        script.answerMessage(Answer::Ok);
        EXPECT_EQ(mares ? CMaresImport().ReadFile(Path("")) : CCitizenImport().ReadFile(Path("")), 0);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.messages()[0].text, "Erreur \xE0 l'ouverture");
        EXPECT_EQ(theLogbook.m_diveCount, 2);
    }

    // A cancelled file dialog: nothing at all.
    UiScript script;
    script.cancelFile();
    Frame().sendCommand(32829);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.modals().empty());
    EXPECT_EQ(theLogbook.m_diveCount, 2);
}

TEST_F(ImportCommandTest, OversizedFileIsCutWithItsMessageFirst)
{
    MaresText file;
    file.general[3].second = "250";
    file.points.assign(250, 8);
    const std::string path = Write("long.txt", file.Text());
    UiScript script;
    script.answerFile(path);
    script.answerMessage(Answer::Ok);
    script.handleModal([&script](platform::Dialog& d) {
        // The message came before the dialog.
        EXPECT_EQ(script.messages().size(), 1u);
        DialogDriver(d).click(1);
    });
    Frame().sendCommand(32834);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "Le profil de ce fichier est trop long pour le carnet: il est coup\xE9 \xE0 la minute 211.");
    ASSERT_EQ(theLogbook.m_diveCount, 3);
    EXPECT_EQ(Dive(1).diveTime, 250);
    EXPECT_EQ(Dive(1).rawLength, 7 * 211 + 17);
}

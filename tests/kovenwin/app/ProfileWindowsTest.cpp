// KOVENWIN with dives that have profiles: the profile window and the three simulation
// windows at their records, the replay in idle time to its end and what it stores, the
// cursor by keys and mouse with the windows following it, dives without profile, and
// table files that are refused.
#include "KovenaHarness.h"

#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/ProgramState.h"
#include "platform/ui/Gauge.h"
#include "kovenwin/graph/ProfileGraph.h"
#include "kovenwin/model/Model.h"
#include "kovenwin/windows/GraphDlg.h"
#include "kovenwin/windows/SimWindows.h"
#include "platform/ui/FormApp.h"
#include "tests/support/KvRawProfile.h"

#include <QDir>
#include <QWidget>

namespace {

kvprofile::Plan nitroxPlan()
{
    return kvprofile::Plan{{{0, 0}, {2, 2.4}, {35, 2.2}, {40, 0.5}, {44, 0.5}, {45, 0}}, kvprofile::Gas::Nitrox32};
}

class ProfileTest : public KovenaTest {
protected:
    // Dive 1 with stops, dive 2 typed in without profile, dive 3 on nitrox, dive 4 with a
    // semi-closed rebreather.
    void writeLogbook(const std::string& name = "Profiles.log")
    {
        TDiveCollection book;
        book.Add(kvprofile::dive(kvprofile::decoPlan(), 1));
        auto typed = TDiveRec::Create();
        typed->Number = 2;
        typed->Date = book.Items(0)->Date + 1;
        book.Add(std::move(typed));
        auto n = kvprofile::dive(nitroxPlan(), 3);
        n->Date = book.Items(0)->Date + 2;
        book.Add(std::move(n));
        auto scr = kvprofile::dive(kvprofile::Plan{{{0, 0}, {2, 2.6}, {30, 2.6}, {33, 0.4}, {38, 0.4}, {39, 0}},
                                                   kvprofile::Gas::Scr},
                                   4);
        scr->Date = book.Items(0)->Date + 3;
        book.Add(std::move(scr));
        std::string error;
        ASSERT_TRUE(book.SaveToFile(path(name), nullptr, true, &error)) << error;
    }
    // Runs the idle hook until it has nothing left; the calls that had work.
    static int idleToEnd()
    {
        int calls = 0;
        while (platform::runIdleHandler() && calls < 5000)
            ++calls;
        return calls;
    }
    static int lastSample() { return DiveBuffer->LastSample; }
};

} // namespace

TEST_F(ProfileTest, AProfileDiveShowsTheFourWindowsAtTheirRecordsAndReplaysToTheEnd)
{
    writeLogbook();
    TDesktopRec rec;
    rec.Windows[TDesktopRec::kGraphWindow] = {20, 180, 620, 500, 0};
    rec.Windows[TDesktopRec::kDiveCompWindow] = {600, 10, 0, 0, 0};
    rec.Windows[TDesktopRec::kTissDataWindow] = {600, 130, 0, 0, 0};
    rec.Windows[TDesktopRec::kFaktDataWindow] = {600, 250, 0, 0, 0};
    writeDesktop(rec);
    TKovena& k = start({path("Profiles.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);

    ASSERT_TRUE(GraphDlg->isShown());
    EXPECT_TRUE(GraphDlg->isMdiChild());
    EXPECT_EQ(GraphDlg->bounds(), QRect(20, 180, 600, 320));
    EXPECT_EQ(GraphDlg->caption(), "Profile of dive 1");
    EXPECT_EQ(DiveComp->bounds().topLeft(), QPoint(600, 10));
    EXPECT_EQ(TissData->bounds().topLeft(), QPoint(600, 130));
    EXPECT_EQ(FaktData->bounds().topLeft(), QPoint(600, 250));
    for (TSimForm* f : {static_cast<TSimForm*>(DiveComp), static_cast<TSimForm*>(TissData), static_cast<TSimForm*>(FaktData)})
        EXPECT_TRUE(f->isShown()) << f->name();
    for (const char* command : {"Graph", "DiveComp", "FaktData", "TissData", "Print"})
        EXPECT_TRUE(d.isEnabled(command)) << command;
    EXPECT_EQ(ReplayIndex, -1);
    EXPECT_EQ(GraphDlg->text("GrPanel").find("Ascent"), std::string::npos);

    // The replay: one sample per idle call, then the end, which stores the summary once.
    EXPECT_EQ(idleToEnd(), lastSample() + 1);
    EXPECT_EQ(ReplayIndex, lastSample() + 1);
    TDiveRec* dive = Logbook->Items(0);
    EXPECT_EQ(dive->Replayed, 1);
    EXPECT_EQ(dive->ReplaySummary & 0x80, 0x80);
    EXPECT_TRUE(dive->DiveType & 0x08);
    EXPECT_TRUE(LogbookChanged);
    EXPECT_NE(GraphDlg->text("GrPanel").find("  -  Ascent " + std::to_string(dive->ReplaySummary & 127) + "'"),
              std::string::npos);
    EXPECT_FALSE(platform::runIdleHandler());  // nothing left: the loop may sleep

    // Saved, read again and replayed again: the bytes do not change any more.
    d.click("Save");
    const std::string saved = read("Profiles.log");
    EXPECT_FALSE(LogbookChanged);
    d.choose("DiveList", 2);
    d.choose("DiveList", 0);
    EXPECT_EQ(ReplayIndex, -1);
    idleToEnd();
    EXPECT_FALSE(LogbookChanged);
    d.click("Save");
    EXPECT_EQ(read("Profiles.log"), saved);

    // The picture: replayed segments in white over the face.
    const QImage picture = GraphDlg->Picture();
    EXPECT_EQ(picture.size(), GraphDlg->window()->size());
    const int x = GraphX(20.0);
    const int y = GraphY(DiveBuffer->Samples[60].DepthPressure() * 10);
    EXPECT_EQ(QColor(picture.pixel(x, y)), QColor(Qt::white));
    stop();
}

TEST_F(ProfileTest, ADiveWithoutProfileHidesTheWindowsAndTheirCommands)
{
    writeLogbook();
    TKovena& k = start({path("Profiles.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    ASSERT_TRUE(GraphDlg->isShown());
    d.choose("DiveList", 1);
    EXPECT_FALSE(GraphDlg->isShown());
    for (TSimForm* f : {static_cast<TSimForm*>(DiveComp), static_cast<TSimForm*>(TissData), static_cast<TSimForm*>(FaktData)})
        EXPECT_FALSE(f->isShown()) << f->name();
    for (const char* command : {"Graph", "DiveComp", "FaktData", "TissData"})
        EXPECT_FALSE(d.isEnabled(command)) << command;
    EXPECT_FALSE(platform::runIdleHandler());
    // The cursor keys are taken from the list and do nothing.
    d.pressKey("DiveList", Qt::Key_Right);
    EXPECT_EQ(d.itemIndex("DiveList"), 1);
    d.choose("DiveList", 2);
    EXPECT_TRUE(GraphDlg->isShown());
    EXPECT_EQ(GraphDlg->caption(), "Profile of dive 3");
    EXPECT_NE(GraphDlg->text("GrPanel").find("Gas Nitrox 32/68"), std::string::npos);
    stop();
}

TEST_F(ProfileTest, KeysAndTheMouseMoveTheCursorAndTheWindowsFollow)
{
    writeLogbook();
    TKovena& k = start({path("Profiles.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    const int last = lastSample();
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        int cursor;
    };
    const Key keys[] = {
        {Qt::Key_Left, {}, 0},                                          // at sample 0 it stays
        {Qt::Key_Right, {}, 1},
        {Qt::Key_Right, Qt::ControlModifier, 4},                        // a minute
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 5},    // Ctrl with Shift: no Ctrl
        {Qt::Key_Left, Qt::ControlModifier, 2},
        {Qt::Key_End, {}, last},
        {Qt::Key_Right, {}, last},                                      // at the end it stays
        {Qt::Key_Right, Qt::ControlModifier, last},
        {Qt::Key_Home, {}, 0},
    };
    for (const Key& key : keys) {
        d.pressKey("DiveList", key.key, key.mods);
        EXPECT_EQ(GraphState.Cursor, key.cursor) << key.key;
    }
    EXPECT_EQ(d.itemIndex("DiveList"), 0);  // the list's own selection does not move
    platform::FormDriver graph(*GraphDlg);
    graph.pressKey("Scroller", Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(GraphState.Cursor, 3);

    // Before the replay the computer shows time and depths only.
    platform::FormDriver computer(*DiveComp);
    EXPECT_EQ(computer.text("Time"), "  1:");
    EXPECT_EQ(computer.text("Deco"), "");
    // The mouse: a press puts the cursor under it, a move with the button held drags it,
    // one without only shows the windows again.
    graph.mouseDown("TGraphDlg", QPoint(GraphX(10.0), 100));
    EXPECT_EQ(GraphState.Cursor, 30);
    graph.mouseMove("TGraphDlg", QPoint(GraphX(20.0), 100), true);
    EXPECT_EQ(GraphState.Cursor, 60);
    graph.mouseUp("TGraphDlg", QPoint(GraphX(20.0), 100));
    graph.mouseMove("TGraphDlg", QPoint(GraphX(5.0), 100), false);
    EXPECT_EQ(GraphState.Cursor, 60);
    EXPECT_EQ(computer.text("Time"), " 20:");
    graph.mouseDown("TGraphDlg", QPoint(0, 100));  // left of the graph: no sample there
    EXPECT_EQ(GraphState.Cursor, 60);

    // The replay passes the cursor: the windows show its sample then.
    idleToEnd();
    const TSample& s = DiveBuffer->Samples[60];
    EXPECT_EQ(computer.text("Deco"), std::to_string(s.CeilingLevel ? s.FirstStopMinutes : s.NoStopMinutes) + ":");
    const auto* t0 = TissData->controlAs<platform::VerticalGauge>("T0");
    EXPECT_EQ(t0->progress(), std::min<int>(s.Loading[0], 100));
    script.answerMessage(platform::Answer::No);
    stop();
}

TEST_F(ProfileTest, SimulationWindowsToggleAndKeepTheirStateInTheDesktopFile)
{
    writeLogbook();
    TKovena& k = start({path("Profiles.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    d.click("TissData");
    EXPECT_FALSE(TissData->isShown());
    EXPECT_EQ(TissData->SimState(), 1);
    d.click("DiveComp");
    d.click("DiveComp");
    EXPECT_TRUE(DiveComp->isShown());
    // A new selection leaves the minimised window minimised.
    d.choose("DiveList", 2);
    EXPECT_FALSE(TissData->isShown());
    stop();
    TDesktopRec back;
    TPathField field{};
    std::string why;
    ASSERT_EQ(LoadDesktopFile(path(kDesktopFileName), back, field, &why), TDesktopRead::Read) << why;
    EXPECT_EQ(back.Windows[TDesktopRec::kTissDataWindow].State, 1);
    EXPECT_EQ(back.Windows[TDesktopRec::kDiveCompWindow].State, 0);
}

TEST_F(ProfileTest, RefusedTablesAreNamedOnceAndTheWindowsWorkWithoutTheReplay)
{
    writeLogbook();
    QFile::remove(dir.filePath("KVREAL.TAB"));
    write("KVDOTOX.TAB", "short");
    TKovena& k = start({path("Profiles.log")});
    ASSERT_EQ(script.messages().size(), 1u);
    const std::string& text = script.messages()[0].text;
    EXPECT_NE(text.find("The table file KvREAL.TAB is missing."), std::string::npos) << text;
    EXPECT_NE(text.find("without replaying"), std::string::npos);
    EXPECT_EQ(script.messages()[0].caption, "Error");
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    EXPECT_TRUE(GraphDlg->isShown());
    EXPECT_EQ(idleToEnd(), 0);
    EXPECT_EQ(ReplayIndex, -1);
    EXPECT_EQ(Logbook->Items(0)->Replayed, 0);
    EXPECT_FALSE(LogbookChanged);
    d.pressKey("DiveList", Qt::Key_End);
    EXPECT_EQ(GraphState.Cursor, lastSample());
    EXPECT_EQ(platform::FormDriver(*DiveComp).text("Deco"), "");
    stop();

    // With the real tables back, the one that is short is named when the dive is shown,
    // once, however often the dive is shown again.
    ASSERT_TRUE(QFile::copy(QString(SUITE_BIN_DIR) + "/KVREAL.TAB", dir.filePath("KVREAL.TAB")));
    TKovena& again = start({path("Profiles.log")});
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_NE(script.messages()[1].text.find("KvDoTox.TAB is too short (5 bytes)"), std::string::npos)
        << script.messages()[1].text;
    platform::FormDriver(again).choose("DiveList", 2);
    platform::FormDriver(again).choose("DiveList", 0);
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(idleToEnd(), 0);
    stop();
}

TEST_F(ProfileTest, Screenshots)
{
    writeLogbook();
    TDesktopRec rec;
    rec.Windows[TDesktopRec::kMainWindow] = {0, 0, 900, 760, 0};
    rec.Windows[TDesktopRec::kGraphWindow] = {0, 330, 700, 660, 0};
    writeDesktop(rec);
    TKovena& k = start({path("Profiles.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    idleToEnd();
    for (int i = 0; i < 12; ++i)
        d.pressKey("DiveList", Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(d.saveImage(shotPath("kovenwin-graph-deco.png")));
    EXPECT_TRUE(platform::FormDriver(*TissData).saveImage(shotPath("kovenwin-tissdata.png")));
    EXPECT_TRUE(platform::FormDriver(*FaktData).saveImage(shotPath("kovenwin-faktdata.png")));
    EXPECT_TRUE(platform::FormDriver(*DiveComp).saveImage(shotPath("kovenwin-divecomp.png")));
    const std::pair<int, const char*> shots[] = {{2, "kovenwin-graph-nitrox.png"}, {3, "kovenwin-graph-scr.png"}};
    for (const auto& [row, name] : shots) {
        d.choose("DiveList", row);
        idleToEnd();
        for (int i = 0; i < 8; ++i)
            d.pressKey("DiveList", Qt::Key_Right, Qt::ControlModifier);
        EXPECT_TRUE(platform::FormDriver(*GraphDlg).saveImage(shotPath(name)));
    }
    EXPECT_NE(GraphDlg->text("GrPanel").find("Gas consumption"), std::string::npos);
    EXPECT_EQ(platform::FormDriver(*DiveComp).text("O2Label"), " 40%");
    script.answerMessage(platform::Answer::No);
    stop();
}

// The commands the frame serves itself: the one-dive clipboard, delete, the quick search,
// renumbering, the time shift, the help popup, the external program, the merge rule, the
// computer-type dialogs, the download and reopening.

#include "FrameFixture.h"

#include "mavix/core/StringTable.h"
#include "mavix/core/LogbookIo.h"
#include "mavix/frame/CommandTable.h"
#include "platform/base/Cp1252.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/FakeTransport.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <map>
#include <set>

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Sends command ids and key presses to the main frame and checks what they do to the global
// logbook, to list control 1039 and to the messages shown. A test first fills theLogbook; the
// application and its frame are built at the first call of Frame() or View(). Where a command
// opens a dialog or a message box, its answers are queued in a UiScript beforehand, because the
// command runs to its end before the test continues. Positions given to the logbook start at 1,
// while m_dives and the list rows start at 0; diveNumber is a separate value that renumbering
// changes.
class FrameCommandsTest : public FrameTest {};

// A ScriptedEditor takes the place of the edit dialog, so the test decides what the edit changes
// and whether it is confirmed, and reads back how often it ran.
TEST_F(FrameCommandsTest, CopyThenPasteOpensTheEditorAndInsertsTheCopyEachTime)
{
    FillThree();
    ScriptedEditor editor;
    theLogbook.SetDiveEditor(&editor);
    theLogbook.m_currentDive = 2;
    // SetUp empties the frame's clipboard, so paste (57637) has nothing to insert yet.
    EXPECT_FALSE(Frame().isCommandEnabled(57637));
    QWidget* focus = DialogDriver(View()).control(1039);
    pressKey(focus, QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    EXPECT_EQ(theFrameClipboardFull, 1);
    EXPECT_EQ(theFrameClipboard.diveNumber, 2);

    editor.newSite = "Copie";
    pressKey(focus, QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert));
    EXPECT_EQ(editor.calls, 1);
    // The pasted dive has no place in the logbook yet, so the editor gets 0 as its position. The
    // editor starts with -1, which shows that the 0 was really passed.
    EXPECT_EQ(editor.lastDive, 0);
    EXPECT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_EQ(theFrameClipboardFull, 1);
    // Second paste: the edited copy again.
    editor.newSite.clear();
    // With newSite empty the editor leaves the record as it comes. The site "Copie" must then come
    // from the clipboard, which has to take over the confirmed edit of the first paste.
    pressKey(focus, QKeyCombination(Qt::ControlModifier, Qt::Key_V));
    EXPECT_EQ(theLogbook.m_diveCount, 5);
    int copies = 0;
    for (int n = 1; n <= 5; ++n)
        copies += std::string(theLogbook.m_dives[static_cast<std::size_t>(n - 1)].site) == "Copie";
    // The copied dive had an empty site, so the two matches are the two pasted records.
    EXPECT_EQ(copies, 2);

    // A cancelled edit inserts nothing.
    editor.confirm = false;
    // The command is sent directly here, without a key; the editor returns false and the count
    // must stay at 5.
    Frame().sendCommand(57637);
    EXPECT_EQ(theLogbook.m_diveCount, 5);
}

// The answers are used in order: F8 meets Cancel and keeps the three dives, Shift+Delete meets Ok
// and leaves two.
TEST_F(FrameCommandsTest, DeleteAsksFirst)
{
    FillThree();
    UiScript script;
    script.answerMessage(Answer::Cancel).answerMessage(Answer::Ok);
    QWidget* focus = DialogDriver(View()).control(1039);
    pressKey(focus, QKeyCombination(Qt::Key_F8));
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    pressKey(focus, QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete));
    EXPECT_EQ(theLogbook.m_diveCount, 2);
    ASSERT_EQ(script.messages().size(), 2u);
    // FillThree leaves the last dive current, hence #3. The literal is split after \xE9 because a
    // hex escape takes in every hex digit that follows, and the next letter, e, is one.
    EXPECT_EQ(script.messages()[0].text, "Plong\xE9" "e #3 vraiment effacer?");
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::OkCancel);
    DialogDriver view(View());
    EXPECT_EQ(view.count(1039), 2);
}

// Dives 2 and 5 are the hits among six, so forward from 1 stops at 2, then 5, and backward from 5
// stops at 2. A search that finds nothing leaves the current dive alone and shows a message.
TEST_F(FrameCommandsTest, QuickSearchForwardAndBackward)
{
    FillNumbered(6);
    for (int n : {2, 5})
        CopyText(theLogbook.m_dives[static_cast<std::size_t>(n - 1)].place, 61, "Nice");
    // Fill makes the last dive current; the forward search needs to start at the first.
    theLogbook.m_currentDive = 1;
    // No search kind yet.
    EXPECT_FALSE(Frame().isCommandEnabled(32796));
    EXPECT_FALSE(Frame().isCommandEnabled(32797));

    theQuickSearch.kind = 0;
    theQuickSearch.SetText("Nice");
    UiScript script;
    // One answer for the failed search forward from dive 5, one for the failed search backward
    // from dive 2.
    script.answerMessage(Answer::Ok).answerMessage(Answer::Ok);
    // A search is set now, so it is the position that disables backward: nothing lies before dive
    // 1.
    EXPECT_FALSE(Frame().isCommandEnabled(32797));  // on dive 1
    Frame().sendCommand(32796);
    EXPECT_EQ(theLogbook.m_currentDive, 2);
    // The list follows the search; dive 2 is row 1 because rows count from 0.
    EXPECT_EQ(DialogDriver(View()).selected(1039), 1);
    Frame().sendCommand(32796);
    EXPECT_EQ(theLogbook.m_currentDive, 5);
    Frame().sendCommand(32796);
    EXPECT_EQ(theLogbook.m_currentDive, 5);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Donn\xE9" "e \xB4" "Nice\xB4 introuvable");
    Frame().sendCommand(32797);
    EXPECT_EQ(theLogbook.m_currentDive, 2);
    Frame().sendCommand(32797);
    EXPECT_EQ(theLogbook.m_currentDive, 2);
    EXPECT_EQ(script.messages().size(), 2u);

    // On the last dive forward is disabled.
    View().GoToDive(6);
    EXPECT_FALSE(Frame().isCommandEnabled(32796));
    EXPECT_TRUE(Frame().isCommandEnabled(32797));
}

// Calls the matching function directly, without a frame, on a single prepared dive.
TEST_F(FrameCommandsTest, QuickSearchKinds)
{
    FillNumbered(3);
    DiveRecord& dive = theLogbook.m_dives[1];
    CopyText(dive.site, sizeof dive.site, "Grotte");
    CopyText(dive.partners, sizeof dive.partners, "Anna, Bob");
    CopyText(dive.activityText, sizeof dive.activityText, "Solo-TG Photo");
    dive.activityBits = 1u << 4;

    struct Case {
        int kind;
        const char* text;
        int activity;
        bool matches;
    };
    // Kinds 0 and 1 compare the whole place or site: "Lac" matches, "La" does not. Kind 2 accepts
    // one name out of the partner list. Kind 3 goes by the activity number: 4 matches through bit
    // 4 of activityBits, 13 matches although bit 13 is clear, and 19 looks for the search text in
    // activityText, so "Photo" matches and "Film" does not.
    const Case cases[] = {
        {0, "Lac", 0, true},      {0, "La", 0, false},     {1, "Grotte", 0, true},
        {1, "Grot", 0, false},    {2, "Bob", 0, true},     {2, "Carl", 0, false},
        {3, "", 4, true},         {3, "", 5, false},       {3, "", 13, true},
        {3, "", 12, false},       {3, "Photo", 19, true},  {3, "Film", 19, false},
    };
    for (const Case& c : cases) {
        QuickSearchState search;
        search.kind = c.kind;
        search.SetText(c.text);
        search.activity = c.activity;
        // The second argument is a position from 1, so 2 means the record prepared above as
        // m_dives[1].
        EXPECT_EQ(QuickSearchMatches(search, 2), c.matches)
            << "kind " << c.kind << " text " << c.text << " activity " << c.activity;
    }
    QuickSearchState activity;
    activity.kind = 3;
    // Without a search text there is nothing to quote, so the message says "Cela" instead.
    EXPECT_EQ(QuickSearchNotFoundText(activity), "Cela est introuvable");

    // The search text is kept to 100 characters.
    QuickSearchState longText;
    longText.SetText(std::string(150, 'x'));
    EXPECT_EQ(longText.text.size(), 100u);
}

// Two steps stand before the change: the dialog for the start number, then a question that repeats
// it. Refusing either must leave the numbers as they are, and the second half of the test refuses
// the question.
TEST_F(FrameCommandsTest, RenumberAllAsksWithTheStartNumber)
{
    FillNumbered(4, 1);
    UiScript script;
    std::string shown;
    // The handler runs inside sendCommand, so it stores the preset text in a local variable to be
    // compared once the command is over.
    script.handleModal([&](platform::Dialog& d) {
        DialogDriver dlg(d);
        shown = dlg.text(1106);
        dlg.setText(1106, "10");
        dlg.click(1);
    });
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32779);
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(Numbers(), (std::vector<int>{10, 11, 12, 13}));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "Num\xE9roter plong\xE9" "es avec N\xA7 de d\xE9part #10?");
    // A row begins with a space, a tab and the number padded to five digits, seven characters in
    // all.
    EXPECT_EQ(DialogDriver(View()).itemText(1039, 0).substr(0, 7), " \t00010");

    // Cancelled at the question: nothing changes.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver dlg(d);
        dlg.setText(1106, "50");
        dlg.click(1);
    });
    script.answerMessage(Answer::Cancel);
    Frame().sendCommand(32779);
    EXPECT_EQ(Numbers(), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(FrameCommandsTest, RenumberRange)
{
    FillNumbered(10, 1);
    UiScript script;
    std::vector<std::string> shown;
    auto range = [&](const char* first, const char* last, const char* start) {
        // The handler runs after this lambda has returned, so the three texts are captured by
        // value; references to the parameters would be dangling by then. shown outlives the
        // handler and can be captured by reference.
        script.handleModal([&shown, first, last, start](platform::Dialog& d) {
            DialogDriver dlg(d);
            shown = {dlg.text(1389), dlg.text(1390), dlg.text(1391)};
            dlg.setText(1389, first);
            dlg.setText(1390, last);
            dlg.setText(1391, start);
            dlg.click(1);
        });
    };
    range("5", "7", "100");
    Frame().sendCommand(32821);
    // The dialog is preset with the logbook's first and last number and a start of 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "10", "1"}));
    // Numbers 5 to 7 become 100 to 102; those after the range keep theirs, so 8 follows 102.
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 100, 101, 102, 8, 9, 10}));
    EXPECT_EQ(DialogDriver(View()).itemText(1039, 4).substr(0, 7), " \t00100");
    // Unlike renumbering the whole logbook, a valid range is applied without a question.
    EXPECT_TRUE(script.messages().empty());

    // Outside the logbook's numbers.
    range("0", "3", "20");
    script.answerMessage(Answer::Ok);
    // The lowest number is 1, so a range from 0 is refused as a whole, even though 1 to 3 exist.
    Frame().sendCommand(32821);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "Donn\xE9" "e hors limite des n\xB0 de plong\xE9" "e");
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4, 100, 101, 102, 8, 9, 10}));

    // The first dive number follows the new numbers.
    range("1", "4", "50");
    Frame().sendCommand(32821);
    // Dives 1 to 4 now carry 50 to 53, and the stored first number has to move along with the
    // first dive.
    EXPECT_EQ(theLogbook.m_firstDiveNumber, 50);

    // A range whose new numbers would pass 32767 is refused.
    range("50", "53", "32765");
    script.answerMessage(Answer::Ok);
    // Four dives from 32765 would end at 32768, one more than a signed 16-bit dive number can
    // hold. Nothing is changed, not even the three that would fit.
    Frame().sendCommand(32821);
    EXPECT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(theLogbook.GetDiveNumber(1), 50);
}

// The dialog takes a time, a sign and a range of dives; a question then repeats them in a fixed
// form before any start time changes.
TEST_F(FrameCommandsTest, TimeShiftAsksAndShiftsTheRange)
{
    FillNumbered(6, 1);
    // The range fields are preset with the current dive, so both are expected to show 3.
    View().GoToDive(3);
    UiScript script;
    std::vector<std::string> shown;
    auto shift = [&](const char* text, bool minus, const char* from, const char* to) {
        script.handleModal([&shown, text, minus, from, to](platform::Dialog& d) {
            DialogDriver dlg(d);
            shown = {dlg.text(1057), dlg.text(1104), dlg.text(1105)};
            dlg.setText(1057, text);
            // 1026 chooses the minus sign, 1024 the plus sign.
            dlg.click(minus ? 1026 : 1024);
            dlg.setText(1104, from);
            dlg.setText(1105, to);
            dlg.click(1);
        });
    };
    shift("1:30", true, "3", "5");
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32780);
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00", "3", "3"}));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Plong\xE9" "e #3 \xE0 #5\navec -01:30 HH:MM corriger?");
    std::vector<int> starts;
    for (const DiveRecord& rec : theLogbook.m_dives)
        starts.push_back(rec.startTime);
    // Start times are minutes of the day: 10:00 is 600, and 90 minutes less gives 510 for dives 3
    // to 5.
    EXPECT_EQ(starts, (std::vector<int>{600, 600, 510, 510, 510, 600}));

    // "90" without a colon is 90 hours.
    shift("90", false, "6", "6");
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32780);
    EXPECT_EQ(script.messages().back().text, "Plong\xE9" "e #6 \xE0 #6\navec +90:00 HH:MM corriger?");
    // 10:00 plus 90 hours is 04:00 four days later.
    EXPECT_EQ(theLogbook.m_dives[5].date, Day(6, 6, 2020) + 4);
    // 600 + 90 * 60 = 6000 minutes, which is 4 days of 1440 and 240 left over. The date must take
    // the days so that the start time stays within one day.
    EXPECT_EQ(theLogbook.m_dives[5].startTime, 240);

    // A wrong range; a shift of 0 does nothing at all.
    shift("1:00", false, "4", "3");
    script.answerMessage(Answer::Ok);
    Frame().sendCommand(32780);
    EXPECT_EQ(script.messages().back().text, "Donn\xE9" "e eronn\xE9" "e");
    // Messages add up over the test, so the count is taken here to show that the zero shift adds
    // neither a question nor an error.
    const std::size_t count = script.messages().size();
    shift("0:00", false, "1", "2");
    Frame().sendCommand(32780);
    EXPECT_EQ(script.messages().size(), count);
    EXPECT_TRUE(script.unexpected().empty());
}

// The item is added as the menu is about to show, which happens again at each opening; three
// openings must still leave a single item.
TEST_F(FrameCommandsTest, HelpPopupGetsTheTipsItemOnce)
{
    QMenu* help = Frame().Popup("&?");
    ASSERT_NE(help, nullptr);
    for (int i = 0; i < 3; ++i)
        emit help->aboutToShow();
    const QList<QAction*> items = help->actions();
    int tips = 0;
    for (QAction* action : items)
        tips += platform::fromQString1252(action->text()) == "Trucs et astuces...";
    EXPECT_EQ(tips, 1);
    ASSERT_GE(items.size(), 2);
    // The item goes in at the top, followed by a separator.
    EXPECT_EQ(items[0]->data().toInt(), 105);
    EXPECT_TRUE(items[1]->isSeparator());
    // Tips belong to the application: enabled once it gives the handler.
    EXPECT_FALSE(Frame().isCommandEnabled(105));
    int shown = 0;
    app->onCommand(105, [&] { ++shown; });
    // The menu is announced again so that the item can pick up its new enabled state before it is
    // triggered. The pointers in items are reused, which relies on the item being kept and not
    // rebuilt.
    emit help->aboutToShow();
    items[0]->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(FrameCommandsTest, ExternalProgramStartsByItsPathAlone)
{
    std::vector<std::string> started;
    // Replaces the real start by a recorder, so nothing runs and the program text can be compared
    // exactly.
    Frame().m_startProgram = [&](const std::string& program, std::string*) {
        started.push_back(program);
        return true;
    };
    QWidget* focus = DialogDriver(View()).control(1039);
    EXPECT_FALSE(Frame().isCommandEnabled(32835));
    theSettings.m_externFile = dir.filePath("missing").toStdString();
    EXPECT_FALSE(Frame().isCommandEnabled(32835));

    // The spaces and the semicolon would split the name if it went through a command line; it has
    // to arrive as one piece. An empty file is enough here, since the command is enabled once the
    // file exists.
    const std::string program = dir.filePath("outil; rm -rf x").toStdString();
    QFile file(QString::fromStdString(program));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    theSettings.m_externFile = program;
    theSettings.m_externName = "Mon outil";
    pressKey(focus, QKeyCombination(Qt::ControlModifier, Qt::Key_F5));
    EXPECT_EQ(started, std::vector<std::string>{program});
    // The menu text is refreshed from m_externName when the menu is initialised, so that step
    // comes before the text is read.
    Frame().initMenuForTest(Frame().Popup("E&xtras"));
    EXPECT_EQ(Frame().findMenuItem(32835)->text(), QStringLiteral("Mon outil"));
}

TEST_F(FrameCommandsTest, ExternalProgramThatCannotStartSaysWhy)
{
    // Started for real: a name with a shell's characters and bytes that are not UTF-8 runs
    // as the very file; files that are not programs are refused with the system's reason.
    const std::string folder = dir.path().toStdString();
    const std::string marker = folder + "/ran";
    struct Case {
        std::string name;
        std::string content;
        bool executable;
        const char* reason;  // nullptr: it starts
    };
    // The first file is a script that creates the marker. The second has the execute permission
    // but is no program and has no #! line; the third is a script without that permission.
    const Case cases[] = {
        {"/outil; rm -rf x \xE9t\xE9", "#!/bin/sh\ntouch '" + marker + "'\n", true, nullptr},
        {"/pas un programme", "texte\n", true, "Exec format error"},
        {"/sans droit", "#!/bin/sh\n", false, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + c.name;
        {
            // Written with the C library so that the raw bytes of the name reach the file system.
            // A QString made from them would replace the bytes that are not valid UTF-8 and name
            // another file.
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fputs(c.content.c_str(), f);
            std::fclose(f);
        }
        ::chmod(path.c_str(), c.executable ? 0755 : 0644);
        theSettings.m_externFile = path;
        // A file that cannot be run still leaves the command enabled; the failure shows when it is
        // started.
        ASSERT_TRUE(Frame().isCommandEnabled(32835));
        UiScript script;
        if (c.reason)
            script.answerMessage(Answer::Ok);
        Frame().sendCommand(32835);
        if (!c.reason) {
            EXPECT_TRUE(script.messages().empty());
            // The program runs on its own; it leaves its mark soon after.
            for (int i = 0; i < 1000 && !QFile::exists(QString::fromStdString(marker)); ++i)
                QThread::msleep(10);
            EXPECT_TRUE(QFile::exists(QString::fromStdString(marker)));
            continue;
        }
        ASSERT_EQ(script.messages().size(), 1u);
        // The message text is in code page 1252, so the path is converted before it is compared.
        EXPECT_EQ(script.messages()[0].text, "Le programme externe " + platform::systemTextTo1252(path)
                                                 + " n'a pas pu \xEAtre d\xE9marr\xE9: " + c.reason);
    }
}

// Merging concerns the current dive and the one after it. The table changes one condition at a
// time: raw data in both, a surface interval of at most 120, a following dive, and type 164 on
// both sides or on neither.
TEST_F(FrameCommandsTest, MergeRule)
{
    struct Case {
        const char* name;
        int type1, type2;
        bool raw1, raw2;
        int interval2;
        int current;
        bool allowed;
    };
    const Case cases[] = {
        {"both profiles, short interval", 1, 1, true, true, 30, 1, true},
        {"interval 120", 1, 1, true, true, 120, 1, true},
        {"interval 121", 1, 1, true, true, 121, 1, false},
        {"interval empty", 1, 1, true, true, DiveRecord::kEmpty, 1, false},
        {"no raw profile", 1, 1, true, false, 30, 1, false},
        {"current is last", 1, 1, true, true, 30, 2, false},
        {"O2 then air", 164, 1, true, true, 30, 1, false},
        {"air then O2", 1, 164, true, true, 30, 1, false},
        {"both O2", 164, 164, true, true, 30, 1, true},
        {"both O2, interval 121", 164, 164, true, true, 121, 1, false},
    };
    for (const Case& c : cases) {
        std::vector<DiveRecord> dives = {MakeDive(1, Day(1, 6, 2020), 600, "Lac", "", 30),
                                         MakeDive(2, Day(1, 6, 2020), 700, "Lac", "", 30)};
        dives[0].computerType = static_cast<std::uint8_t>(c.type1);
        dives[1].computerType = static_cast<std::uint8_t>(c.type2);
        dives[0].rawLength = c.raw1 ? 40 : 0;
        dives[1].rawLength = c.raw2 ? 40 : 0;
        // The stored interval decides, not the start times: a dive from 600 lasting 42 minutes
        // ends at 642, only 58 before 700, yet an interval of 121 refuses the merge.
        dives[1].surfaceInterval = static_cast<std::int16_t>(c.interval2);
        Fill(dives);
        // Set after Fill, which makes the last dive current and would leave nothing to merge with.
        theLogbook.m_currentDive = c.current;
        EXPECT_EQ(MergeAllowed(), c.allowed) << c.name;
    }
}

// Two handlers are queued, one for each dialog; they note the template in the order of the
// commands, and Escape ends the dialog so that sendCommand can return.
TEST_F(FrameCommandsTest, ComputerTypeDialogsOpenFromTheirCommands)
{
    UiScript script;
    std::vector<int> templates;
    for (int i = 0; i < 2; ++i)
        script.handleModal([&](platform::Dialog& d) {
            templates.push_back(d.templateId());
            DialogDriver(d).pressEscape();
        });
    Frame().sendCommand(32830);
    Frame().sendCommand(32823);
    EXPECT_EQ(templates, (std::vector<int>{209, 200}));
}

TEST_F(FrameCommandsTest, DownloadOpensOnTheConfiguredPortAndClosesItAfter)
{
    // The line is shared with the installed transport, so the test can still read its state and
    // its calls after the port has been closed.
    auto line = std::make_shared<platform::FakeLine>();
    platform::FakeTransportInstaller install(line);
    platform::setComDevice(3, "/dev/fake-com3");
    theSettings.m_comPort = 3;
    UiScript script;
    std::vector<int> shown;
    for (int i = 0; i < 2; ++i)
        script.handleModal([&](platform::Dialog& d) {
            shown.push_back(d.templateId());
            // The port is already open while the dialog is up.
            EXPECT_TRUE(line->open);
            DialogDriver(d).pressEscape();
        });
    // Each F5 opens the port anew; it closes when the dialog ends.
    for (int i = 0; i < 2; ++i) {
        pressKey(DialogDriver(View()).control(1039), QKeyCombination(Qt::Key_F5));
        EXPECT_FALSE(line->open);
        EXPECT_EQ(line->calls.back(), "close");
    }
    // The fixture does not reset the device mapping, so port 3 is cleared here to keep later tests
    // off the fake device.
    platform::setComDevice(3, "");
    theSettings.m_comPort = 1;
    EXPECT_EQ(shown, (std::vector<int>{206, 206}));
    EXPECT_EQ(line->device, "/dev/fake-com3");
    EXPECT_EQ(std::count(line->calls.begin(), line->calls.end(), "open /dev/fake-com3"), 2);
}

TEST_F(FrameCommandsTest, ReopenReadsTheFileAgain)
{
    FillThree();
    // Untitled, the logbook has no file, whatever lies in the current folder under its name.
    const QString cwd = QDir::currentPath();
    // The untitled name is relative. Moving into the temporary folder puts a real file of that
    // name within reach, which reopening must still ignore.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(theLogbookIo.SaveToPath("sansnom.log"));
    theLogbook.Reset();
    EXPECT_EQ(theLogbook.m_logbookPath, "sansnom.log");
    FillThree();
    // FillThree sets the path to "carnet.log", so the untitled name has to be put back.
    theLogbook.m_logbookPath = "sansnom.log";
    EXPECT_FALSE(Frame().isCommandEnabled(32836));
    EXPECT_FALSE(Frame().isCommandEnabled(32784));  // nor has it the registers beside a file
    EXPECT_FALSE(theLogbookIo.Reopen());
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    // The temporary folder is removed with the fixture, so the process must not stay in it.
    QDir::setCurrent(cwd);

    const std::string path = dir.filePath("carnet.log").toStdString();
    theLogbook.m_logbookPath = path;
    ASSERT_TRUE(theLogbookIo.SaveToPath(path));
    EXPECT_TRUE(Frame().isCommandEnabled(32836));
    // Written straight into the record, past SetDive, so the logbook does not count as modified
    // and reopening asks nothing. The number read back must be 1 again.
    theLogbook.m_dives[0].diveNumber = 77;
    Frame().sendCommand(32836);
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    EXPECT_EQ(theLogbook.GetDiveNumber(1), 1);
    EXPECT_EQ(DialogDriver(View()).count(1039), 3);
}

// Reopening would lose unsaved changes, so it asks first. The changes must survive both ways it
// can fail: Cancel at the question, and a file that is refused after No.
TEST_F(FrameCommandsTest, ReopenOfAModifiedLogbookAsksFirstAndARefusedFileKeepsTheChanges)
{
    FillThree();
    const std::string path = dir.filePath("carnet.log").toStdString();
    theLogbook.m_logbookPath = path;
    ASSERT_TRUE(theLogbookIo.SaveToPath(path));
    DiveRecord dive;
    theLogbook.GetDive(dive, 1);
    dive.diveNumber = 77;
    // Builds the frame and its document before the change, so that SetDive has a document to mark
    // as modified.
    Frame();
    theLogbook.SetDive(dive, 1);
    ASSERT_TRUE(Frame().document()->isModified());

    UiScript script;
    script.answerMessage(Answer::Cancel);
    Frame().sendCommand(32836);
    EXPECT_EQ(theLogbook.GetDiveNumber(1), 77);  // kept
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::YesNoCancel);

    // The file is damaged now: reading it again is refused, the changes stay unsaved.
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a logbook");
    }
    // No goes on without saving, so the damaged file is read; Ok then closes the message about the
    // refusal.
    script.answerMessage(Answer::No).answerMessage(Answer::Ok);
    Frame().sendCommand(32836);
    EXPECT_EQ(theLogbook.GetDiveNumber(1), 77);
    EXPECT_EQ(theLogbook.m_diveCount, 3);
    // A refused load must not clear the modified mark, or the kept changes could be lost later
    // without a question.
    EXPECT_TRUE(Frame().document()->isModified());
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

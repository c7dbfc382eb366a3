// The single-document frame: the route of commands and their enabling, the frame's keys
// over a focused text field, menus asked when they open, the tool bar at idle time, and
// the command line.
#include "AppFixture.h"

#include <QAction>
#include <QToolBar>

namespace {

namespace cmd = platform::cmd;
using Line = platform::SdiCommandLine;

// Every test begins with a started application whose frame serves kRan and has keys for both ids,
// while kNobody has a key but no handler. The tests watch ran to see whether a command arrived,
// and flip enabled to change the answer of the updater.
class FrameTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        quietStart();
        // This switch starts with a new document and without the splash window, as the command
        // line table below shows.
        ASSERT_TRUE(start({"-Embedding"}));
        frame = theApp.mainFrame();
        frame->onCommand(kRan, [this] { ++ran; });
        // The lambda reads the member each time it is asked, so a changed enabled takes effect at
        // the next question, not at once.
        frame->onUpdate(kRan, [this](platform::CommandUpdate& u) { u.enable(enabled); });
        frame->addAccelerator(QKeySequence(Qt::CTRL | Qt::Key_A), kRan);
        frame->addAccelerator(QKeySequence(Qt::Key_F8), kRan);
        frame->addAccelerator(QKeySequence(Qt::CTRL | Qt::Key_Q), kNobody);
        // The window has to be active before setFocus, as Qt reports a focus widget only within
        // the active window.
        QApplication::setActiveWindow(frame);
        view->edit()->setFocus();
        // Some text is needed, or a select-all reaching the field would leave no selection to
        // notice. The cursor ends up behind it, which is why a typed x gives "abcx".
        view->edit()->setText("abc");
    }

    static constexpr int kRan = 32775;
    static constexpr int kNobody = 32900;
    platform::SdiFrame* frame = nullptr;
    int ran = 0;
    bool enabled = true;
};

TEST_F(FrameTest, CommandsTakeTheRouteFromViewToApplication)
{
    int viewRan = 0;
    // The handler holds a reference to a local variable; it is removed again below, before the
    // variable goes out of scope.
    view->onCommand(kRan, [&] { ++viewRan; });
    EXPECT_TRUE(frame->sendCommand(kRan));
    EXPECT_EQ(viewRan, 1);  // the view comes before the frame
    EXPECT_EQ(ran, 0);
    view->removeCommand(kRan);
    EXPECT_TRUE(frame->sendCommand(kRan));
    EXPECT_EQ(ran, 1);
    // The application serves new, open and the tip of the day; nobody serves kNobody.
    EXPECT_TRUE(frame->isCommandEnabled(cmd::kFileNew));
    EXPECT_TRUE(frame->isCommandEnabled(CMavixApp::kIdTipOfTheDay));
    EXPECT_TRUE(frame->isCommandEnabled(cmd::kFileSave));  // the document's
    EXPECT_FALSE(frame->isCommandEnabled(kNobody));
    // The result tells whether anyone on the route took the command.
    EXPECT_FALSE(frame->sendCommand(kNobody));
}

TEST_F(FrameTest, FrameKeysWinOverTheFocusedTextFieldAndADisabledKeyDoesNothing)
{
    ASSERT_EQ(QApplication::focusWidget(), view->edit());
    EXPECT_TRUE(frame->pressKey(QKeySequence(Qt::CTRL | Qt::Key_A)));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(view->edit()->hasSelectedText());  // the field did not select all
    EXPECT_TRUE(frame->pressKey(QKeySequence(Qt::Key_F8)));
    EXPECT_EQ(ran, 2);

    // Enabling is asked again as the key fires.
    enabled = false;
    // True although the command is disabled: the frame still consumes the key. Passed on, Ctrl+A
    // would select the text in the field.
    EXPECT_TRUE(frame->pressKey(QKeySequence(Qt::CTRL | Qt::Key_A)));
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(view->edit()->hasSelectedText());
    // A command nobody serves: its key does nothing either.
    EXPECT_TRUE(frame->pressKey(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // Other keys reach the field.
    EXPECT_FALSE(frame->pressKey(QKeySequence(Qt::Key_X)));
    // The refused pressKey typed nothing itself, so the event is sent to the field by hand and
    // exactly one x appears.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(view->edit(), &typed);
    EXPECT_EQ(view->edit()->text().toStdString(), "abcx");
}

TEST_F(FrameTest, MenuItemsAreAskedWhenTheMenuOpensAndTheToolBarAtIdleTime)
{
    // The literal is split because a hex escape takes every hex digit that follows, and the e of
    // "es" is one.
    QMenu* menu = frame->addMenu("&Plong\xE9" "es");
    QAction* item = frame->addMenuItem(menu, kRan, "&Editer plong\xE9" "e\tStrg+E");
    frame->addMenuItem(menu, kNobody, "Rien");
    QToolBar* bar = frame->addCommandToolBar("Outils");
    QAction* button = frame->addToolButton(bar, kRan, QIcon(), "Editer");
    // This updater also sets the check mark, which the isChecked test below relies on.
    frame->onUpdate(kRan, [this](platform::CommandUpdate& u) {
        u.enable(enabled);
        u.setCheck(enabled);
    });
    // The label goes in as single-byte text with E9 and comes out of Qt as the UTF-8 pair C3 A9.
    EXPECT_EQ(item->text().toStdString(), "&Editer plong\xC3\xA9" "e\tStrg+E");

    enabled = false;
    frame->initMenuForTest(menu);
    EXPECT_FALSE(item->isEnabled());
    // This item has no updater at all; it is greyed because no handler serves its command.
    EXPECT_FALSE(frame->findMenuItem(kNobody)->isEnabled());
    frame->idleUpdate();
    EXPECT_FALSE(button->isEnabled());

    enabled = true;
    EXPECT_FALSE(item->isEnabled());  // until the menu opens again
    frame->initMenuForTest(menu);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
    frame->idleUpdate();
    EXPECT_TRUE(button->isEnabled());
    button->trigger();
    item->trigger();
    EXPECT_EQ(ran, 2);
}

TEST(SdiCommandLineTest, WordsBecomeAnAction)
{
    struct Case {
        std::vector<std::string> args;
        Line::Action action;
        std::string file;
        bool splash;
    };
    // A switch must match as a whole word, in either case: "/P" prints, but "/p.log" is a file
    // name. A print switch without a file falls back to a new document, and unknown switches are
    // skipped.
    const Case cases[] = {
        {{}, Line::Action::FileNew, "", true},
        {{"/home/x/Log1.log"}, Line::Action::FileOpen, "/home/x/Log1.log", true},
        {{"-p", "a.log"}, Line::Action::FilePrint, "a.log", true},
        {{"/P", "a.log"}, Line::Action::FilePrint, "a.log", true},
        {{"--print", "a.log"}, Line::Action::FilePrint, "a.log", true},
        {{"-pt", "a.log", "Laser", "drv", "port"}, Line::Action::FilePrintTo, "a.log", true},
        {{"-p"}, Line::Action::FileNew, "", true},
        {{"-Embedding"}, Line::Action::FileNew, "", false},
        {{"/automation", "b.log"}, Line::Action::FileOpen, "b.log", false},
        {{"-dde"}, Line::Action::FileNew, "", true},
        {{"/p.log"}, Line::Action::FileOpen, "/p.log", true},
        {{"-x", "c.log"}, Line::Action::FileOpen, "c.log", true},
    };
    for (const Case& c : cases) {
        const Line line = Line::parse(c.args);
        // front() on an empty vector is undefined, so the case without arguments gets a label of
        // its own.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.fileName, c.file) << shown;
        EXPECT_EQ(line.showSplash, c.splash) << shown;
    }
    EXPECT_EQ(Line::parse({"-pt", "a.log", "Laser"}).printerName, "Laser");
}

TEST(SdiRecentFilesTest, KeepsEightEntriesLatestFirstInTheProfile)
{
    QTemporaryDir dir;
    platform::setCurrentProfile(dir.path().toStdString() + "/x.ini");
    platform::SdiRecentFiles recent(8);
    for (int i = 1; i <= 10; ++i)
        recent.add("/l/" + std::to_string(i) + ".log");
    // Ten adds leave 10 down to 3. Adding 5 again moves it to the front without a duplicate,
    // giving 5, 10, 9, 8, 7, 6, 4, 3, so File8 is 3.log.
    recent.add("/l/5.log");
    ASSERT_EQ(recent.entries().size(), 8u);
    EXPECT_EQ(recent.entries()[0], "/l/5.log");
    EXPECT_EQ(recent.entries()[1], "/l/10.log");
    EXPECT_EQ(recent.menuText(0), "&1 /l/5.log");
    ASSERT_TRUE(recent.save());
    platform::SdiRecentFiles again(8);
    again.load();
    EXPECT_EQ(again.entries(), recent.entries());
    const platform::IniProfile ini = platform::IniProfile::current();
    EXPECT_EQ(ini.getString("Recent File List", "File8"), "/l/3.log");
    // The last entry goes first, so the index of the other does not shift. Six entries remain, and
    // save() must also delete the File7 key left from the longer list.
    recent.remove(7);
    recent.remove(0);
    ASSERT_TRUE(recent.save());
    EXPECT_FALSE(ini.hasKey("Recent File List", "File7"));
    EXPECT_EQ(ini.getString("Recent File List", "File1"), "/l/10.log");
    platform::SdiRecentFiles amp(8);
    amp.add("/a&b.log");
    // The path's own ampersand is doubled, since a single one would mark a shortcut letter as in
    // "&1".
    EXPECT_EQ(amp.menuText(0), "&1 /a&&b.log");
    platform::setCurrentProfile("");
}

} // namespace

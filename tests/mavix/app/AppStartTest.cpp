// Mavix's start: the logbook it opens, the title, the order of the start-up windows, the
// recent-file list and the settings written at exit.
#include "AppFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

using platform::Answer;

TEST_F(AppFixture, LogbookOnTheCommandLineOpensWithItsTitleAndTheModifiedMark)
{
    // The INI file is read during the start, so the switches have to be written before it.
    quietStart();
    const std::string log = exampleLogbook("Log1.log");
    ASSERT_TRUE(start({log}));
    EXPECT_EQ(title(), "Log1 - Mavix");
    EXPECT_EQ(theLogbook.m_diveCount, 6);
    EXPECT_EQ(theDoc->pathName(), log);
    EXPECT_TRUE(theApp.mainFrame()->isVisible());
    EXPECT_EQ(view->initialUpdates, 1);

    theDoc->SetModifiedFlag(1);
    EXPECT_EQ(title(), "Log1 * - Mavix");
    EXPECT_TRUE(theApp.mainFrame()->sendCommand(platform::cmd::kFileSave));
    EXPECT_EQ(title(), "Log1 - Mavix");
    EXPECT_EQ(theDoc->IsModified(), 0);
    EXPECT_TRUE(script->unexpected().empty());

    // The exit writes the recent-file list and the settings.
    theApp.ExitInstance();
    EXPECT_EQ(iniValue("Recent File List", "File1"), log);
    // The test never wrote this key, so its value can only come from the exit.
    EXPECT_EQ(iniValue("Ansicht", "Metrisch"), "1");
}

TEST_F(AppFixture, TheLastLogbookOfTheRecentFileListOpensAtStart)
{
    quietStart();
    const std::string log = exampleLogbook("Carnet 2023.log");
    // With no argument on the command line, entry File1 names the logbook to open.
    ini("Recent File List", "File1", log);
    ASSERT_TRUE(start());
    EXPECT_EQ(title(), "Carnet 2023 - Mavix");
    EXPECT_EQ(theLogbook.m_diveCount, 6);
    // The flag is 0 once a logbook was loaded. It decides what "new" does: at 1 it tries the last
    // logbook again, at 0 it gives an empty one.
    EXPECT_EQ(theDoc->m_firstCall, 0);
    ASSERT_FALSE(theApp.recentFiles().entries().empty());
    EXPECT_EQ(theApp.recentFiles().entries().front(), log);

    // After an open (or a save) "new" gives an empty logbook.
    EXPECT_TRUE(theApp.mainFrame()->sendCommand(platform::cmd::kFileNew));
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    EXPECT_EQ(title(), "sansnom - Mavix");
}

TEST_F(AppFixture, AMissingLastLogbookIsTriedAgainByNewUntilOneWasLoaded)
{
    quietStart();
    const std::string log = path("Later.log");
    // Only the list entry exists at this point, not the file. The start goes on with an empty
    // logbook and without a message, unlike a missing file named on the command line.
    ini("Recent File List", "File1", log);
    ASSERT_TRUE(start());
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    EXPECT_EQ(title(), "sansnom - Mavix");
    EXPECT_EQ(theDoc->m_firstCall, 1);
    EXPECT_TRUE(script->messages().empty());

    // This creates the file and also empties the store, so the 6 dives below are read by the "new"
    // command.
    exampleLogbook("Later.log");
    theSettings.m_lastLogbook = log;  // what the store keeps after a load or save
    EXPECT_TRUE(theApp.mainFrame()->sendCommand(platform::cmd::kFileNew));
    EXPECT_EQ(theLogbook.m_diveCount, 6);
    EXPECT_EQ(title(), "Later - Mavix");
    EXPECT_EQ(theDoc->m_firstCall, 0);
}

TEST_F(AppFixture, ALogbookThatCannotBeOpenedEndsTheStart)
{
    quietStart();
    // A path given as an argument is a request: when it fails, a message names the file,
    // InitInstance returns false and no frame is left.
    EXPECT_FALSE(start({path("absent.log")}));
    EXPECT_EQ(theApp.mainFrame(), nullptr);
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_NE(script->messages()[0].text.find("absent.log"), std::string::npos);

    // A damaged one is refused by the store, and the start ends too.
    ASSERT_TRUE(platform::writeFileAtomic(path("bad.log"), std::string("\xA1\x00\x00", 3)));
    EXPECT_FALSE(start({path("bad.log")}));
    EXPECT_EQ(theApp.mainFrame(), nullptr);
}

TEST_F(AppFixture, StartUpShowsWarningThenTipAndTheSplashWindowUnlessEmbedded)
{
    ASSERT_TRUE(platform::writeFileAtomic(path("tips.txt"), "Premier conseil\nDeuxi\xE8me conseil\n"));
    // The tips switch is left out of the INI file, and without it the tips are shown.
    ini("Ansicht", "Warnfenster", "1");
    std::vector<int> order;
    // Each handler answers one box, in the order they were queued. Both must be queued before
    // start(), because the boxes run inside InitInstance. The order to hold is 201, the warning,
    // then 104, the tip.
    script->handleModal([&](platform::Dialog& d) {
        order.push_back(d.templateId());
        d.endDialog(platform::kResultOk);
    });
    script->handleModal([&](platform::Dialog& d) {
        order.push_back(d.templateId());
        d.endDialog(platform::kResultOk);
    });
    ASSERT_TRUE(start());
    EXPECT_EQ(order, (std::vector<int>{201, 104}));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(CSplashWnd::Current()->isVisible());
    // The literal is split because a hex escape takes every hex digit that follows: the "a" of
    // "ais" would be read as part of it.
    EXPECT_EQ(theApp.m_language, "Fran\xE7" "ais");

    // A key is taken by the splash window, which goes away; the view does not see it.
    view->edit()->setFocus();
    // Qt asks with ShortcutOverride before it sends the key press. A new key event starts out
    // accepted, so it is ignored first; otherwise the check below would pass without the splash
    // window doing anything.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    shortcut.ignore();
    QApplication::sendEvent(view->edit(), &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());  // no shortcut takes the key while the window shows
    // The question alone must not end the splash window; only the key press that follows does.
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view->edit(), &key);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(view->edit()->text().toStdString(), "");
    // The same key sent again now reaches the field, which shows that the first one was held back
    // by the splash window and not by the field.
    QApplication::sendEvent(view->edit(), &key);
    EXPECT_EQ(view->edit()->text().toStdString(), "a");
}

TEST_F(AppFixture, EmbeddedOrAutomatedStartsShowNeitherSplashNorTips)
{
    ASSERT_TRUE(platform::writeFileAtomic(path("tips.txt"), "Un conseil\n"));
    // The tips are not switched off and a tips file exists, so an ordinary start would show a tip.
    // Its absence is due to the flag alone.
    ini("Ansicht", "Warnfenster", "0");
    for (const char* flag : {"-Embedding", "/Automation"}) {
        ASSERT_TRUE(start({flag})) << flag;
        EXPECT_EQ(CSplashWnd::Current(), nullptr) << flag;
        EXPECT_TRUE(script->modals().empty()) << flag;
        // The windows have to go before the next round starts the application again.
        theApp.destroyWindows();
    }
}

TEST_F(AppFixture, SplashWindowEndsWithItsTimerOrAClick)
{
    quietStart();
    ASSERT_TRUE(start());
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), splash->Bitmap().size());
    // The timer's handler is called directly, which spares the test the waiting time. The pointer
    // splash must not be used after this.
    splash->OnTimer(CSplashWnd::kTimerId);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Shown again (a second frame), a right click ends it and is consumed.
    theApp.destroyWindows();
    ASSERT_TRUE(start());
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QWidget* frame = theApp.mainFrame();
    // The click goes to the frame and not to the splash window, which has to notice it all the
    // same.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), frame->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &click);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(AppFixture, TheStartUpWarningIsShownWhileItsSettingIsSetAndTheBoxClearsIt)
{
    ini("Tip", "StartUp", "1");
    ini("Ansicht", "Warnfenster", "1");
    script->handleModal([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 201);
        EXPECT_EQ(d.windowTitle().toStdString(), "Attention");
        platform::DialogDriver drv(d);
        EXPECT_TRUE(drv.isChecked(CAddWarningDlg::kIdShowAtStart));
        // The box starts checked because the setting is 1; the click clears it, and button 1 then
        // closes the dialog, which carries the 0 into theSettings.
        drv.click(CAddWarningDlg::kIdShowAtStart);
        drv.click(1);
    });
    ASSERT_TRUE(start());
    ASSERT_EQ(script->modals().size(), 1u);
    EXPECT_EQ(theSettings.m_startWarning, 0);
    theApp.ExitInstance();
    EXPECT_EQ(iniValue("Ansicht", "Warnfenster"), "0");

    // Not shown with the setting at 0.
    theApp.destroyWindows();
    ASSERT_TRUE(start());
    // The list of modals keeps growing over both starts, so a count still at 1 means that the
    // second start showed none. It read the 0 written at exit.
    EXPECT_EQ(script->modals().size(), 1u);
}

TEST_F(AppFixture, TheStoredMainWindowPlaceIsRestoredAndTheProfileFoundInAnyCase)
{
    // The INI file as another system wrote it: the name in capitals.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Window places are stored per screen size, in a section such as "1920x1080", so the name has
    // to be made from the screen the test runs on.
    const std::string section = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
    std::string text = "[Ansicht]\r\nWarnfenster=0\r\n[Tip]\r\nStartUp=1\r\n[" + section + "]\r\n"
                       "MainWindow_x=40\r\nMainWindow_y=30\r\nMainWindow_dx=540\r\nMainWindow_dy=430\r\n";
    ASSERT_TRUE(platform::writeFileAtomic(path("MAVIX.INI"), text));
    ASSERT_TRUE(start());
    EXPECT_EQ(platform::currentProfile(), path("MAVIX.INI"));
    EXPECT_TRUE(script->modals().empty());
    // The stored dx and dy are the right and bottom edges, not a size: 540 - 40 = 500 wide and 430
    // - 30 = 400 high.
    EXPECT_EQ(theApp.mainFrame()->geometry(), QRect(40, 30, 500, 400));
}

TEST_F(AppFixture, AboutBoxAndWarningShowTheirTextsAndColours)
{
    quietStart();
    // Started as embedded, the application shows no splash window that could get in the way of the
    // two dialogs.
    ASSERT_TRUE(start({"-Embedding"}));
    std::string language;
    script->handleModal([&](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), 100);
        language = platform::DialogDriver(d).text(1431);
        d.endDialog(platform::kResultOk);
    });
    EXPECT_TRUE(theApp.mainFrame()->sendCommand(platform::cmd::kAppAbout));
    EXPECT_EQ(language, "Fran\xE7" "ais");

    // Command 32824 shows the warning whatever its setting: red and green texts.
    QColor attention, attach;
    script->handleModal([&](platform::Dialog& d) {
        platform::DialogDriver drv(d);
        // The box shows the setting, which quietStart set to 0, even when the command opens the
        // dialog.
        EXPECT_FALSE(drv.isChecked(CAddWarningDlg::kIdShowAtStart));
        const QImage a = drv.grabControl(CAddWarningDlg::kIdAttention);
        const QImage b = drv.grabControl(CAddWarningDlg::kIdAttach);
        attention = a.pixelColor(1, 1);
        attach = b.pixelColor(1, 1);
        drv.click(1);
    });
    EXPECT_TRUE(theApp.mainFrame()->sendCommand(CMavixApp::kIdCompatibility));
    EXPECT_EQ(attention, QColor(255, 0, 0));
    EXPECT_EQ(attach, QColor(0, 128, 0));
    EXPECT_EQ(theSettings.m_startWarning, 0);
}

} // namespace

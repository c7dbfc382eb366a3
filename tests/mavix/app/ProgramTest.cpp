// Mavix as the program starts it: the main frame and the view of the main window with
// the example logbook, its title, its list, and a picture of the window.
#include "AppFixture.h"

#include "mavix/MavixFrameParts.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "mavix/ui/DiveEditDlg.h"

#include "platform/base/Clock.h"

#include <QDir>
#include <QTimer>

#include <cstdlib>

namespace {

class ProgramTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        UseMavixMainWindow();
    }
    void TearDown() override
    {
        theLogbook.SetDiveEditor(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(ProgramTest, TheExampleLogbookShowsInTheMainWindow)
{
    quietStart();
    const std::string log = exampleLogbook("Exemple.log");
    ASSERT_TRUE(start({log}));
    platform::SdiFrame* frame = theApp.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(title(), "Exemple - Mavix");
    ASSERT_NE(CSplashWnd::Current(), nullptr);  // the main frame brought it up
    CSplashWnd::Current()->OnTimer(CSplashWnd::kTimerId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* mavixView = dynamic_cast<CMavixView*>(frame->view());
    ASSERT_NE(mavixView, nullptr);
    frame->resize(900, 640);
    QCoreApplication::processEvents();
    platform::DialogDriver drv(*mavixView);
    EXPECT_EQ(drv.count(CMavixView::kIdList), 6);
    EXPECT_NE(drv.itemText(CMavixView::kIdList, 0).find("Marseille, Les Moyades"), std::string::npos);

    // A change shows the mark in the title until it is saved.
    DiveRecord dive;
    theLogbook.GetDive(dive, 1);
    std::strcpy(dive.site, "Riou");
    theLogbook.SetDive(dive, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(title(), "Exemple * - Mavix");
    EXPECT_TRUE(frame->sendCommand(platform::cmd::kFileSave));
    EXPECT_EQ(title(), "Exemple - Mavix");
    QCoreApplication::processEvents();
    EXPECT_EQ(drv.text(1037), log);

    // The file menu lists the logbook as its first recent file.
    auto* mainFrame = dynamic_cast<CMainFrame*>(frame);
    ASSERT_NE(mainFrame, nullptr);
    // Editing, new dives and the options run through their dialogs from the start.
    EXPECT_EQ(theLogbook.m_diveEditor, &theDiveEditDlgEditor);
    for (int id : {32775, 32777, 32828})
        EXPECT_TRUE(mainFrame->isCommandEnabled(id)) << id;
    QMenu* fileMenu = mainFrame->Popup("&Fichier");
    ASSERT_NE(fileMenu, nullptr);
    frame->initMenuForTest(fileMenu);
    bool listed = false;
    for (QAction* item : frame->findMenuItems(platform::cmd::kRecentFile1))
        listed = listed || (item->isVisible() && item->text().toStdString() == "&1 " + log);
    EXPECT_TRUE(listed);

    const QImage shot = frame->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(900, 640));
    if (const char* out = std::getenv("MAVIX_SCREENSHOT_DIR")) {
        QDir().mkpath(QString::fromLocal8Bit(out));
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out) + "/mavix-app-start.png"));
    }
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheLoopAndTheExitWritesTheSettings)
{
    quietStart();
    const std::string log = exampleLogbook("Exemple.log");
    ASSERT_TRUE(start({log, "-Embedding"}));
    platform::SdiFrame* frame = theApp.mainFrame();
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    EXPECT_EQ(theApp.run(), 0);
    EXPECT_EQ(theApp.mainFrame(), nullptr);
    EXPECT_EQ(iniValue("Recent File List", "File1"), log);
    EXPECT_EQ(iniValue("Ansicht", "Warnfenster"), "0");
}

TEST_F(ProgramTest, TheStartShowsTheFieldsAndValueListsInTheWordsOfTheStringTable)
{
    quietStart();
    const std::string log = exampleLogbook("Exemple.log");
    {
        // Dive 1 names a special activity beside a word of its own.
        ASSERT_TRUE(theLogbookIo.LoadFromPath(log));
        DiveRecord dive;
        theLogbook.GetDive(dive, 1);
        std::strcpy(dive.activityText, "Pl. solo, Photo");
        theLogbook.SetDive(dive, 1);
        ASSERT_TRUE(theLogbookIo.SaveToPath(log));
        theLogbookIo.New();
    }
    // The built-in words, as before the string table is read.
    WeatherNames[1] = "klar";
    SpecialActivityLongNames[1] = "Solo-TG";
    SpecialActivityShortNames[1] = "Solo";

    ASSERT_TRUE(start({log, "-Embedding"}));
    auto* mavixView = dynamic_cast<CMavixView*>(theApp.mainFrame()->view());
    ASSERT_NE(mavixView, nullptr);
    platform::DialogDriver drv(*mavixView);
    EXPECT_EQ(drv.text(1049), "Beau");  // without waiting for an event of the loop

    std::vector<std::string> others;
    for (int i = 0; i < theOtherActivities.GetCount(); ++i)
        others.push_back(theOtherActivities.GetAt(i));
    EXPECT_EQ(others, std::vector<std::string>{"Photo"});
}

// A logbook the main frame opens (the selection logbook) goes through the document: a
// missing file changes nothing, another one opens after the question about the changes.
TEST_F(ProgramTest, TheFrameOpensALogbookThroughTheDocument)
{
    quietStart();
    const std::string log = exampleLogbook("Exemple.log");
    const std::string other = exampleLogbook("Autre.log");
    ASSERT_TRUE(start({log, "-Embedding"}));
    auto* frame = dynamic_cast<CMainFrame*>(theApp.mainFrame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->m_openLogbookFile);
    EXPECT_FALSE(frame->m_openLogbookFile(path("gone.log")));
    EXPECT_EQ(title(), "Exemple - Mavix");

    theDoc->SetModifiedFlag(1);
    script->answerMessage(platform::Answer::No);
    EXPECT_TRUE(frame->m_openLogbookFile(other));
    EXPECT_EQ(title(), "Autre - Mavix");
    EXPECT_EQ(script->messages().size(), 1u);
    EXPECT_TRUE(script->unexpected().empty());
}

// Start-up looks for a due equipment revision in the inventory file of the settings, at
// the clock's month; the main view announces it once, after its first paint.
TEST_F(ProgramTest, TheStartAnnouncesADueRevisionOnce)
{
    // An item with warn set, next revision March 2024.
    std::string item(357, '\0');
    std::memcpy(&item[1], "D\x82tendeur", 10);
    item[283] = 3;
    item[285] = char(2024 & 0xFF);
    item[286] = char(2024 >> 8);
    item[356] = 1;
    const std::string dat = path("Materiel.dat");
    ASSERT_TRUE(platform::writeFileAtomic(dat, std::string("\x64\x00\x01\x00", 4) + item));
    quietStart();
    ini("Ausr\xFCstung", "File", dat);
    ini("Ausr\xFCstung", "Autocheck", "1");
    const std::string reminder = "ATTENTION\nUne pi\xE8" "ce de ton \xE9quipement\na d\xE9pass\xE9 le d\xE9lai pour la r\xE9vision!";
    for (const auto& [month, announced] : {std::pair{3, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(month);
        script = std::make_unique<platform::UiScript>();
        if (announced)
            script->answerMessage(platform::Answer::Ok);
        platform::Clock::setFixed(platform::fromLocalTime(2024, month, 20, 10));
        ASSERT_TRUE(start({}));
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        theApp.mainFrame()->update();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        int shown = 0;
        for (const platform::ShownMessage& m : script->messages())
            shown += m.text == reminder ? 1 : 0;
        EXPECT_EQ(shown, announced);
        EXPECT_EQ(theRevisionDue, 0);
        EXPECT_TRUE(script->unexpected().empty());
        theApp.destroyWindows();
        if (CSplashWnd* splash = CSplashWnd::Current())
            splash->HideSplashScreen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::Clock::clearFixed();
}

} // namespace

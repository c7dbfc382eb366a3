// New, open, save and save as with their questions and messages; the pending open
// request of a feature.
#include "AppFixture.h"

namespace {

using platform::Answer;
using platform::MessageButtons;
namespace cmd = platform::cmd;

class DocumentTest : public AppFixture {
protected:
    // Both logbooks are written before the start, because exampleLogbook empties the store and
    // would wipe a logbook already open. Each test begins with Log1 open, unmodified, and 6 dives
    // in memory.
    void SetUp() override
    {
        AppFixture::SetUp();
        quietStart();
        log1 = exampleLogbook("Log1.log");
        log2 = exampleLogbook("Log2.log");
        ASSERT_TRUE(start({log1}));
        frame = theApp.mainFrame();
    }
    // Marks the logbook changed as a feature does: one dive fewer.
    void changeLogbook()
    {
        // The count falls from 6 to 5, which lets the tests tell the changed logbook in memory
        // from the file, still at 6.
        theLogbook.RemoveDive(1);
        theDoc->SetModifiedFlag(1);
    }

    std::string log1, log2;
    platform::SdiFrame* frame = nullptr;
};

TEST_F(DocumentTest, NewAsksToSaveAModifiedLogbook)
{
    changeLogbook();
    // Cancel keeps everything.
    script->answerMessage(Answer::Cancel);
    // The command returns true even when the question is cancelled: the result says that it was
    // handled, not that a new logbook was made.
    EXPECT_TRUE(frame->sendCommand(cmd::kFileNew));
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].text, "Enregistrer les modifications de Log1?");
    EXPECT_EQ(script->messages()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_EQ(title(), "Log1 * - Mavix");

    // No gives the empty logbook; the file is unchanged.
    script->answerMessage(Answer::No);
    EXPECT_TRUE(frame->sendCommand(cmd::kFileNew));
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    EXPECT_EQ(title(), "sansnom - Mavix");
    // Reading through the store bypasses the document, so the count is that of the file on disk.
    ASSERT_TRUE(theLogbookIo.LoadFromPath(log1));
    EXPECT_EQ(theLogbook.m_diveCount, 6);
}

TEST_F(DocumentTest, YesSavesBeforeTheNewLogbook)
{
    changeLogbook();
    script->answerMessage(Answer::Yes);
    EXPECT_TRUE(frame->sendCommand(cmd::kFileNew));
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    ASSERT_TRUE(theLogbookIo.LoadFromPath(log1));
    // Five dives in the file prove that the changed logbook was written before it was emptied.
    EXPECT_EQ(theLogbook.m_diveCount, 5);
}

TEST_F(DocumentTest, OpenReadsTheChosenLogbookAndPutsItFirstInTheRecentFiles)
{
    script->answerFile(log2);
    EXPECT_TRUE(frame->sendCommand(cmd::kFileOpen));
    ASSERT_EQ(script->files().size(), 1u);
    EXPECT_FALSE(script->files()[0].save);
    // The filter is a list of pairs, description and pattern, parted by bars and ended by a double
    // bar.
    EXPECT_EQ(script->files()[0].filter, "Type fichier Mavix (*.log)|*.log|Tous les fichiers (*.*)|*.*||");
    EXPECT_EQ(title(), "Log2 - Mavix");
    EXPECT_EQ(theApp.recentFiles().entries(), (std::vector<std::string>{log2, log1}));
    // The view is told again after each successful open: once at the start, once here.
    EXPECT_EQ(view->initialUpdates, 2);

    // Cancelled: nothing changes.
    script->cancelFile();
    EXPECT_TRUE(frame->sendCommand(cmd::kFileOpen));
    EXPECT_EQ(title(), "Log2 - Mavix");
}

TEST_F(DocumentTest, ARefusedFileLeavesTheModifiedLogbookAsItWas)
{
    // The length is given because the zero bytes would otherwise end the string after its first
    // byte.
    ASSERT_TRUE(platform::writeFileAtomic(path("foreign.log"), std::string("\x07\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12)));
    changeLogbook();
    script->answerMessage(Answer::No);  // save changes? No
    script->answerFile(path("foreign.log"));
    EXPECT_TRUE(frame->sendCommand(cmd::kFileOpen));
    // The No gives up the changes only if another logbook takes their place. As the file was
    // refused, the 5 dives, the mark and the recent files all stay.
    EXPECT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_EQ(title(), "Log1 * - Mavix");
    EXPECT_TRUE(theDoc->IsModified());
    EXPECT_NE(theLogbook.RecordedMessages().lastMessage.find("refus"), std::string::npos);
    EXPECT_EQ(theApp.recentFiles().entries().front(), log1);
}

TEST_F(DocumentTest, SaveAsWritesANewFileThatBecomesTheDocument)
{
    const std::string copy = path("Copie.log");
    script->answerFile(copy);
    EXPECT_TRUE(frame->sendCommand(cmd::kFileSaveAs));
    ASSERT_EQ(script->files().size(), 1u);
    EXPECT_TRUE(script->files()[0].save);
    // The suggested name is made from the current title and the default extension.
    EXPECT_EQ(script->files()[0].initialName, "Log1.log");
    EXPECT_EQ(script->files()[0].defaultExt, "log");
    EXPECT_EQ(title(), "Copie - Mavix");
    EXPECT_EQ(theDoc->pathName(), copy);
    EXPECT_EQ(theApp.recentFiles().entries().front(), copy);
    // Loading the copy again shows that the file holds the dives, not just that the title changed.
    ASSERT_TRUE(theLogbookIo.LoadFromPath(copy));
    EXPECT_EQ(theLogbook.m_diveCount, 6);
}

TEST_F(DocumentTest, SavingANewLogbookAsksForItsName)
{
    // The logbook is unmodified, so no question is asked and no answer has to be queued.
    EXPECT_TRUE(frame->sendCommand(cmd::kFileNew));
    theLogbook.InsertDive(theLogbook.m_dives[0]);
    theDoc->SetModifiedFlag(1);
    script->answerFile(path("Neuf.log"));
    EXPECT_TRUE(frame->sendCommand(cmd::kFileSave));
    // A logbook without a path cannot be saved in place, so Save asks for a file as Save As does,
    // and suggests the placeholder title as its name.
    ASSERT_EQ(script->files().size(), 1u);
    EXPECT_EQ(script->files()[0].initialName, "sansnom.log");
    EXPECT_EQ(title(), "Neuf - Mavix");
    EXPECT_TRUE(platform::fileExists(path("Neuf.log")));
    // A save clears the first-call flag: "new" is empty now.
    EXPECT_EQ(theDoc->m_firstCall, 0);
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndKeepsTheModifiedMark)
{
    changeLogbook();
    // The folder does not exist, so the write fails after a name was chosen. Title, path and mark
    // may change only after a successful write.
    script->answerFile(path("no/such/folder/x.log"));
    EXPECT_TRUE(frame->sendCommand(cmd::kFileSaveAs));
    EXPECT_EQ(title(), "Log1 * - Mavix");
    EXPECT_EQ(theDoc->pathName(), log1);
    EXPECT_FALSE(theLogbook.RecordedMessages().lastMessage.empty());
}

TEST_F(DocumentTest, ExitAsksToSaveAndCancelKeepsTheWindow)
{
    changeLogbook();
    script->answerMessage(Answer::Cancel);
    EXPECT_TRUE(frame->sendCommand(cmd::kAppExit));
    EXPECT_TRUE(frame->isVisible());
    script->answerMessage(Answer::No);
    // Closing asks again, since the cancelled exit left the mark set; the No lets the window close
    // without saving.
    EXPECT_TRUE(theApp.closeAllDocuments());
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(DocumentTest, APendingOpenRequestOpensTheLogbookAfterTheQuestion)
{
    changeLogbook();
    script->answerMessage(Answer::No);
    EXPECT_TRUE(theDoc->OpenLogbookFile(log2));
    EXPECT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(title(), "Log2 - Mavix");
    EXPECT_EQ(theLogbook.m_diveCount, 6);
    EXPECT_FALSE(theDoc->IsModified());
    // The request is used up once it was carried out, so that a later open does not repeat it.
    EXPECT_EQ(theOpenRequest, 0);

    // A missing logbook changes nothing and says nothing.
    EXPECT_FALSE(theDoc->OpenLogbookFile(path("gone.log")));
    EXPECT_EQ(title(), "Log2 - Mavix");
    EXPECT_EQ(script->messages().size(), 1u);

    // Cancel at the question keeps the modified logbook.
    changeLogbook();
    script->answerMessage(Answer::Cancel);
    EXPECT_FALSE(theDoc->OpenLogbookFile(log1));
    EXPECT_EQ(title(), "Log2 * - Mavix");
}

TEST_F(DocumentTest, RecentFileEntriesShowInTheMenuAndOpenTheirFile)
{
    QMenu* file = frame->addMenu("&Fichier");
    frame->addMenuItem(file, cmd::kRecentFile1, "Dernier &fichier");
    // Opening Log2 puts it before Log1, which gives the menu two entries to show.
    theApp.openDocumentFile(log2);
    frame->initMenuForTest(file);
    const std::vector<QAction*> first = frame->findMenuItems(cmd::kRecentFile1);
    ASSERT_EQ(first.size(), 2u);  // the placeholder, hidden, and entry 1
    // The placeholder and entry 1 share a command id, and the test does not rely on their order:
    // it takes the visible one.
    QAction* entry1 = first[0]->isVisible() ? first[0] : first[1];
    EXPECT_EQ(entry1->text().toStdString(), "&1 " + log2);
    // The entries have consecutive ids from kRecentFile1 on, so entry 2 is at + 1.
    QAction* entry2 = frame->findMenuItem(cmd::kRecentFile1 + 1);
    ASSERT_NE(entry2, nullptr);
    EXPECT_EQ(entry2->text().toStdString(), "&2 " + log1);
    EXPECT_TRUE(entry2->isEnabled());
    // This also reorders the list: Log1 moves to the front and Log2 becomes entry 2. That is why
    // the deleted Log2 is chosen below with the same id, kRecentFile1 + 1.
    entry2->trigger();
    EXPECT_EQ(title(), "Log1 - Mavix");

    // An entry whose file is gone leaves the list when chosen.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(log2)));
    EXPECT_TRUE(frame->sendCommand(cmd::kRecentFile1 + 1));
    EXPECT_EQ(theApp.recentFiles().entries(), (std::vector<std::string>{log1}));
    EXPECT_EQ(title(), "Log1 - Mavix");
}

TEST_F(DocumentTest, ADroppedFileIsOpened)
{
    QMimeData data;
    // The events keep only a pointer to the data, so it has to outlive both of them.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(log2))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // In a real drag, Qt delivers a drop only to a widget that accepted the enter event, so the
    // frame has to accept this one.
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    EXPECT_EQ(title(), "Log2 - Mavix");
}

TEST_F(DocumentTest, ThePrintVerbOpensAndEndsTheStartWhenPrintingIsMissing)
{
    // SetUp has already started the application, so its windows go before it is started with other
    // arguments.
    theApp.destroyWindows();
    // Start returns false by design: the print verb opens the file, tries to print it and does not
    // stay open. The usual test frame has no print command, hence the message.
    EXPECT_FALSE(start({"-p", log2}));
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_NE(script->messages()[0].text.find("imprimer"), std::string::npos);
    EXPECT_FALSE(theApp.printedFromCommandLine());

    // With printing there, the document is printed and the start ends all the same.
    int prints = 0;
    theApp.destroyWindows();
    // These frame parts replace the fixture's: a plain frame that does know the print command, and
    // no view. The counter shows that the command reached it.
    CMavixApp::SetFrameParts(
        [&prints] {
            auto frame = std::make_unique<platform::SdiFrame>();
            frame->onCommand(cmd::kFilePrintDirect, [&prints] { ++prints; });
            return frame;
        },
        {});
    EXPECT_FALSE(start({"/p", log2}));
    EXPECT_TRUE(theApp.printedFromCommandLine());
    EXPECT_EQ(prints, 1);
    // The count is still that of the first attempt, so printing raised no further message.
    EXPECT_EQ(script->messages().size(), 1u);
}

} // namespace

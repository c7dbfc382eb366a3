// Dialog 181: the layout buttons, the range fields (disabled for the cover page, on
// opening and on a click), the focus and the Tab order, the checked numbers, the separator
// setting, and what cancelling, here or in the print dialog, does to the job.
#include "PrintFixture.h"

#include "platform/base/LeArchive.h"

#include <QLineEdit>

namespace {

// The tests drive a dialog by control number through platform::DialogDriver. Some build the dialog
// themselves and set its members before the driver is made, so that the controls can be compared
// with them. Others let printDocument open it, and then the answer must be scripted beforehand,
// because the call returns only after the dialog has been dealt with. Results are read back from
// the globals thePrintJob, theLogbook and theSettings.
int FocusedId(platform::Dialog& d)
{
    return platform::Dialog::idOf(d.focusWidget());
}

TEST_F(PrintTest, TheDialogShowsTheLayoutAndRangeAndDisablesTheRangeForTheCover)
{
    for (int layout : {CPrintJob::kBoxes, CPrintJob::kList, CPrintJob::kCover}) {
        CPrintSelectDlg dlg;
        dlg.m_layout = layout;
        dlg.m_from = 12;
        dlg.m_to = 15;
        platform::DialogDriver drv(dlg);
        // The layout value is the index here, so kBoxes, kList and kCover must stay 0, 1 and 2 in
        // this order: kCover picks 1027, the button clicked below to disable the range.
        const int buttons[] = {1024, 1026, 1027};
        EXPECT_TRUE(drv.isChecked(buttons[layout]));
        EXPECT_EQ(drv.text(1158), "12");
        EXPECT_EQ(drv.text(1159), "15");
        EXPECT_EQ(drv.isEnabled(1158), layout != CPrintJob::kCover);
        EXPECT_EQ(drv.isEnabled(1159), layout != CPrintJob::kCover);
        EXPECT_EQ(FocusedId(dlg), buttons[layout]);
    }
    CPrintSelectDlg dlg;
    platform::DialogDriver drv(dlg);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // e of "es" would become part of \xA9.
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Imprimer Plong\xC3\xA9" "es");
    drv.click(1027);
    EXPECT_FALSE(drv.isEnabled(1158));
    EXPECT_FALSE(drv.isEnabled(1159));
    drv.click(1026);
    EXPECT_TRUE(drv.isEnabled(1158));
    EXPECT_TRUE(drv.isEnabled(1159));
}

TEST_F(PrintTest, TabGoesFromTheLayoutThroughTheRangeToTheButtons)
{
    CPrintSelectDlg dlg;
    dlg.m_layout = CPrintJob::kList;
    platform::DialogDriver drv(dlg);
    // The control focused on opening is the first entry, so five Tabs give six.
    std::vector<int> order{FocusedId(dlg)};
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever control has the focus now, so a step starts where the previous
        // one ended. The layout buttons count as one stop: from 1026 the focus goes straight to
        // 1158.
        drv.pressKey(FocusedId(dlg), Qt::Key_Tab);
        order.push_back(FocusedId(dlg));
    }
    EXPECT_EQ(order, (std::vector<int>{1026, 1158, 1159, 1457, 1, 2}));
}

TEST_F(PrintTest, TheRangeTakesWholeNumbersOnlyAndTheSeparatorIsTheSetting)
{
    struct Case {
        const char* from;
        const char* message;
    };
    // -1 is a whole number, so it gets the range message and not the one for text.
    const Case cases[] = {
        {"douze", "Entrez un nombre entier."},
        {"99999", "Entrez un nombre entier entre 0 et 32767."},
        {"-1", "Entrez un nombre entier entre 0 et 32767."},
    };
    for (const Case& c : cases) {
        CPrintSelectDlg dlg;
        platform::DialogDriver drv(dlg);
        drv.setText(1158, c.from);
        // Counted before the click, because the script keeps the messages of earlier cases.
        const std::size_t shown = script.messages().size();
        drv.click(1);
        ASSERT_EQ(script.messages().size(), shown + 1) << c.from;
        EXPECT_EQ(script.messages().back().text, c.message);
        EXPECT_FALSE(drv.ended()) << c.from;  // the dialog stays open
        EXPECT_EQ(FocusedId(dlg), 1158);
    }
    // The check box is Print/UseLine, written when the dialog ends with OK.
    FillNumbered(1, 3);
    // Starts at 1, so that the 0 read after printing can only come from the cleared check box, the
    // last member of the choice.
    theSettings.m_printUseLine = 1;
    const std::string pdf = path("line.pdf");
    ASSERT_TRUE(Print({CPrintJob::kBoxes, "1", "2", 0}, pdf).printed());
    EXPECT_EQ(theSettings.m_printUseLine, 0);
    CPrintSelectDlg reopened;
    reopened.m_useLine = theSettings.m_printUseLine;
    EXPECT_FALSE(platform::DialogDriver(reopened).isChecked(1457));
}

TEST_F(PrintTest, TheFirstRangeIsTheCurrentDiveAndANewLogbookForgetsTheRange)
{
    FillNumbered(1, 9);
    theLogbook.m_currentDive = 4;
    int from = 0, to = 0;
    // The handler runs while printDocument has the dialog open. It copies the texts out before
    // clicking Cancel, since the dialog is out of reach afterwards.
    script.handleModal([&](platform::Dialog& d) {
        platform::DialogDriver drv(d);
        from = std::stoi(drv.text(1158));
        to = std::stoi(drv.text(1159));
        drv.click(2);
    });
    EXPECT_EQ(platform::printDocument(client, platform::PrintMode::Dialog, nullptr).status,
              platform::PrintResult::Status::Cancelled);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 4);

    ASSERT_TRUE(Print({CPrintJob::kBoxes, "2", "6"}, path("range.pdf")).printed());
    EXPECT_EQ(thePrintJob.m_from, 2);
    // A logbook file that is refused keeps the range; one that loads forgets it, as a
    // new logbook does.
    platform::LeWriter saved(path("Autre.log"));
    ASSERT_TRUE(theLogbook.Save(saved));
    platform::LeReader refused(path("Refuse.log"), "pas un carnet");
    EXPECT_FALSE(theLogbook.Load(refused));
    EXPECT_EQ(thePrintJob.m_from, 2);
    EXPECT_EQ(thePrintJob.m_to, 6);
    platform::LeReader loaded;
    ASSERT_TRUE(loaded.open(path("Autre.log")));
    ASSERT_TRUE(theLogbook.Load(loaded));
    EXPECT_EQ(thePrintJob.m_from, -1);
    EXPECT_EQ(thePrintJob.m_to, -1);
    // Loading has already left -1 in both, so a range is put back; otherwise the checks after
    // Reset would pass even if it did nothing.
    thePrintJob.m_from = thePrintJob.m_to = 3;
    theLogbook.Reset();
    EXPECT_EQ(thePrintJob.m_from, -1);
    EXPECT_EQ(thePrintJob.m_to, -1);
}

TEST_F(PrintTest, CancellingHereOrInThePrintDialogResetsTheJob)
{
    FillNumbered(1, 5);
    // The job keeps a bare pointer to this local object, which is why a cancelled job must drop
    // it. The overrides can be empty because no page is printed.
    struct Registered : CPrintable {
        void PreparePrintDC(platform::DrawContext&, platform::PrintInfo&) override {}
        void PrintPage(platform::DrawContext&, platform::PrintInfo&) override {}
    } dialog;
    for (bool inPrintDialog : {false, true}) {
        // Registered again in the second pass, because the first cancel has cleared it.
        thePrintJob.SetDialog(CPrintJob::kTrips, &dialog);
        if (inPrintDialog) {
            Choose({CPrintJob::kBoxes, "1", "5"});
            script.cancelPrint();
        } else {
            script.handleModal([](platform::Dialog& d) { platform::DialogDriver(d).click(2); });
        }
        const platform::PrintResult r = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
        EXPECT_EQ(r.status, platform::PrintResult::Status::Cancelled);
        EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
        EXPECT_EQ(thePrintJob.Dialog(CPrintJob::kTrips), nullptr);
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(PrintTest, AnEmptyLogbookPrintsAndPreviewsNothingSilently)
{
    // No dives are filled in first. The status is the same as for a user's cancel, so the empty
    // script lists below are what show that no dialog or message appeared.
    EXPECT_EQ(platform::printDocument(client, platform::PrintMode::Dialog, nullptr).status,
              platform::PrintResult::Status::Cancelled);
    EXPECT_EQ(platform::openPrintPreview(client, nullptr), nullptr);
    EXPECT_TRUE(script.modals().empty());
    EXPECT_TRUE(script.prints().empty());
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

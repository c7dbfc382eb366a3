// The planner and the comparison from the main window's commands: the planner prints its
// page through the view, and its closing clears the shown second profile.
#include "../FrameFixture.h"

#include "mavix/tools/Deco92.h"
#include "mavix/tools/ProfileClipboard.h"
#include "mavix/tools/dialogs/Deco92Dlg.h"
#include "mavix/tools/dialogs/NoDecoCompareDlg.h"
#include "platform/print/Printer.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

// Drives two modal tools from the main window with scripted answers. Globals are reset first, then
// the answers are queued, and only then is each command sent, since a dialog is worked by its
// handler while it is open. The first handler calculates, copies, pastes and prints before
// quitting; the checks after it read the clipboard and the PDF.
TEST_F(FrameTest, PlannerPrintsThroughTheViewAndClosingItClearsTheSecondProfile)
{
    FillThree();
    Frame().show();
    Pump();
    // These globals outlive a single test, so the later checks on the clipboard need a known
    // start.
    theProfileClipboard = CProfileClipboard();
    theDeco92Plan = Deco92Plan();
    theDeco92FirstUse = 1;
    platform::setDefaultPrinterStandIn("none");
    const std::string pdf = dir.filePath("plan.pdf").toStdString();

    platform::UiScript script;
    // Queued ahead of the planner's handler because printing happens inside it; 0, 0 asks for all
    // pages.
    script.answerPrint({pdf, "", 0, 0});
    script.handleModal([](platform::Dialog& d) {
        ASSERT_EQ(d.templateId(), 131);
        platform::DialogDriver planner(d);
        planner.setText(CDeco92Dlg::kIdDepth, "30");
        planner.setText(CDeco92Dlg::kIdBottomTime, "20");
        planner.click(CDeco92Dlg::kIdCalculate);
        planner.click(CDeco92Dlg::kIdCopy);
        planner.click(CDeco92Dlg::kIdPaste);
        // Checked while the planner is open, so the 0 after closing proves a change.
        EXPECT_EQ(theProfileClipboard.shown, 1);
        planner.click(CDeco92Dlg::kIdPrint);
        Pump();  // the print command posted to the view runs
        planner.click(CDeco92Dlg::kIdQuit);
    });
    ASSERT_TRUE(Frame().isCommandEnabled(32771));
    Frame().sendCommand(32771);
    Pump();
    ASSERT_EQ(script.modals().size(), 1u);
    EXPECT_EQ(theProfileClipboard.shown, 0);
    EXPECT_NE(theProfileClipboard.GetPointCount(), 0);  // the copy stays
    EXPECT_EQ(pdftest::pageCount(pdf), 1);
    EXPECT_NE(pdftest::text(pdf, 1).find("do not fly:"), std::string::npos);

    script.handleModal([](platform::Dialog& d) {
        // EXPECT, unlike ASSERT, still lets the Quit click run on a mismatch.
        EXPECT_EQ(d.templateId(), 134);
        platform::DialogDriver(d).click(CNoDecoCompareDlg::kIdQuit);
    });
    ASSERT_TRUE(Frame().isCommandEnabled(32772));
    Frame().sendCommand(32772);
    Pump();
    // The script counts dialogs cumulatively: planner, then comparison.
    EXPECT_EQ(script.modals().size(), 2u);
    platform::setDefaultPrinterStandIn("");
}

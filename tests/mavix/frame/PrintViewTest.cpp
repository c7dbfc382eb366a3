// The view's printing: 57607 by menu, Ctrl+P and the tool bar, 57609's preview, and the
// print-kind protocol with a dialog of its own: Start runs once the button handler has
// returned, inside the dialog's modal loop; StartNow returns after the last page; the job
// is reset at the end; a destroyed dialog prints nothing; one that always continues stops
// at the bound.
#include "FrameFixture.h"

#include "mavix/print/PrintJob.h"
#include "platform/print/PageLoop.h"
#include "platform/print/PrintPreview.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

using platform::DialogDriver;

void PrintButtonTemplate(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* button = new QPushButton(QStringLiteral("&Imprimer"), dialog);
    button->setObjectName(QStringLiteral("c11"));
    layout->addWidget(button);
}
const platform::DialogTemplate kPrintingTemplate{900, &PrintButtonTemplate};

// A register dialog as the print kinds see it: its print button stores it under its kind
// and starts the job; it prints a numbered line a page.
class PrintingDialog : public platform::Dialog, public CPrintable {
public:
    explicit PrintingDialog(int kind, bool now = false) : Dialog(kPrintingTemplate), kind_(kind)
    {
        onClicked(11, [this, now] {
            thePrintJob.SetDialog(kind_, this);
            if (now) {
                thePrintJob.StartNow(kind_);
                pagesWhenStartReturned = int(printed.size());
            } else {
                thePrintJob.Start(kind_);
                pagesWhenStartReturned = int(printed.size());
            }
            handlerReturned = true;
        });
    }
    void PreparePrintDC(platform::DrawContext&, platform::PrintInfo& info) override
    {
        if (always)
            info.continuePrinting = true;
        else
            info.continuePrinting = info.currentPage <= pages;
    }
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        printed.push_back(info.currentPage);
        whilePrinting.push_back(handlerReturned && isVisible() && !isEnded());
        dc.textOut(200, -200, "Voyage " + std::to_string(info.currentPage));
    }

    int pages = 2;
    bool always = false;
    bool handlerReturned = false;
    int pagesWhenStartReturned = -1;
    std::vector<int> printed;
    std::vector<bool> whilePrinting;

private:
    int kind_;
};

class PrintViewTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        thePrintJob.Reset();
        thePrintJob.ResetRange();
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
    }
    void TearDown() override
    {
        if (platform::PrintPreview* p = platform::PrintPreview::current())
            p->closePreview();
        Pump();
        platform::setDefaultPrinterStandIn("");
        FrameTest::TearDown();
    }
    std::string pdf(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    void ChooseBoxes(const std::string& from, const std::string& to)
    {
        script.handleModal([from, to](platform::Dialog& d) {
            DialogDriver drv(d);
            drv.click(1024);
            drv.setText(1158, from);
            drv.setText(1159, to);
            drv.click(1);
        });
    }
    platform::UiScript script;
};

TEST_F(PrintViewTest, PrintRunsFromTheMenuTheKeyAndTheToolBar)
{
    FillThree();
    CMainFrame& frame = Frame();
    frame.show();
    frame.idleUpdate();
    std::vector<std::string> files;
    auto expectPrinted = [&](const std::string& name) {
        EXPECT_EQ(pdftest::pageCount(pdf(name)), 2) << name;
        EXPECT_NE(pdftest::text(pdf(name), 2).find("Num\xC3\xA9ro Pl.: 3"), std::string::npos) << name;
    };

    ChooseBoxes("1", "3");
    script.answerPrint({pdf("menu.pdf"), "", 0, 0});
    QAction* item = frame.findMenuItem(57607);
    ASSERT_NE(item, nullptr);
    item->trigger();
    expectPrinted("menu.pdf");

    ChooseBoxes("1", "3");
    script.answerPrint({pdf("key.pdf"), "", 0, 0});
    EXPECT_TRUE(frame.pressKey(QKeySequence(QStringLiteral("Ctrl+P"))));
    expectPrinted("key.pdf");

    ChooseBoxes("1", "3");
    script.answerPrint({pdf("button.pdf"), "", 0, 0});
    bool triggered = false;
    for (QAction* a : frame.ToolBar()->actions())
        if (!a->isSeparator() && a->data().toInt() == 57607) {
            EXPECT_TRUE(a->isEnabled());
            a->trigger();
            triggered = true;
        }
    EXPECT_TRUE(triggered);
    expectPrinted("button.pdf");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(PrintViewTest, ThePreviewShowsTheDivePagesAndEndsTheJobWhenClosed)
{
    FillThree();
    ChooseBoxes("1", "3");
    EXPECT_TRUE(Frame().sendCommand(57609));
    platform::PrintPreview* preview = platform::PrintPreview::current();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->hasPage(2));
    EXPECT_FALSE(preview->hasPage(3));
    EXPECT_FALSE(preview->pageImage(1).isNull());
    preview->closePreview();
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
    EXPECT_TRUE(script.prints().empty());
}

TEST_F(PrintViewTest, StartPrintsOnceTheButtonHandlerHasReturnedInsideTheModalDialog)
{
    FillThree();
    Frame();
    PrintingDialog dialog(CPrintJob::kTrips);
    script.answerPrint({pdf("trips.pdf"), "", 0, 0});
    script.handleModal([](platform::Dialog& d) {
        DialogDriver(d).click(11);
        Pump();  // the dialog's modal loop runs the posted command
        d.endDialog(platform::kResultOk);
    });
    dialog.runModal();
    EXPECT_EQ(dialog.pagesWhenStartReturned, 0);
    EXPECT_EQ(dialog.printed, (std::vector<int>{1, 2}));
    EXPECT_EQ(dialog.whilePrinting, (std::vector<bool>{true, true}));
    EXPECT_EQ(pdftest::pageCount(pdf("trips.pdf")), 2);
    // The job is reset at the end.
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
    EXPECT_EQ(thePrintJob.Dialog(CPrintJob::kTrips), nullptr);
}

TEST_F(PrintViewTest, StartNowReturnsAfterTheLastPage)
{
    FillThree();
    Frame();
    PrintingDialog dialog(CPrintJob::kStatistics, true);
    dialog.pages = 3;
    script.answerPrint({pdf("statistics.pdf"), "", 0, 0});
    script.handleModal([](platform::Dialog& d) {
        DialogDriver(d).click(11);
        d.endDialog(platform::kResultOk);
    });
    dialog.runModal();
    EXPECT_EQ(dialog.pagesWhenStartReturned, 3);
    EXPECT_EQ(pdftest::pageCount(pdf("statistics.pdf")), 3);
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
}

TEST_F(PrintViewTest, ADestroyedDialogPrintsNothingAndAnEndlessOneStopsAtTheBound)
{
    FillThree();
    Frame();
    {
        auto dialog = std::make_unique<PrintingDialog>(CPrintJob::kAddresses);
        DialogDriver(*dialog).click(11);  // the command is posted ...
        dialog.reset();                   // ... and the dialog is gone before it runs
        EXPECT_EQ(thePrintJob.Dialog(CPrintJob::kAddresses), nullptr);
        Pump();
    }
    EXPECT_TRUE(script.prints().empty());  // nothing to print: no print dialog
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);

    PrintingDialog endless(CPrintJob::kEquipment);
    endless.always = true;
    thePrintJob.SetDialog(CPrintJob::kEquipment, &endless);
    thePrintJob.m_kind = CPrintJob::kEquipment;
    EXPECT_TRUE(Frame().sendCommand(57609));
    platform::PrintPreview* preview = platform::PrintPreview::current();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->hasPage(platform::kPageBound));
    EXPECT_FALSE(preview->hasPage(platform::kPageBound + 1));
    preview->closePreview();
    EXPECT_EQ(thePrintJob.Dialog(CPrintJob::kEquipment), nullptr);
}

} // namespace

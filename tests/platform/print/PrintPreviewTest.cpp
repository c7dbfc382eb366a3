// The preview window through a client of three pages: it opens without blocking, shows
// and turns pages, one or two at a time, zooms, prints through the print dialog and
// closes, ending the run once; an endless client ends at the bound.
#include "platform/gfx/RecordingContext.h"
#include "platform/print/PrintPreview.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::PrintPreview;
using Button = platform::PrintPreview::Button;

namespace {

// Opens a preview on a client that has either three pages or no end, clicks its buttons and checks
// the status text, page images, recorded drawing and printed PDF. The client's counters show how
// the run is shared: the preview prepares it once, printing from the preview goes on with that
// same run, and endPrinting comes once when the preview closes. PrintPreview::current() tells
// whether a preview is open.
struct ThreePages : platform::PrintClient {
    bool endless = false;
    int prepares = 0, ends = 0;
    bool preparePrinting(platform::PrintInfo& info) override
    {
        ++prepares;
        // The last page is set before doPreparePrinting, and the print dialog opened later from
        // the preview offers it as its maximum.
        if (!endless)
            info.setMaxPage(3);
        return platform::doPreparePrinting(info);
    }
    void preparePage(platform::DrawContext&, platform::PrintInfo& info) override
    {
        if (endless)
            info.continuePrinting = true;
    }
    void printPage(platform::DrawContext& dc, platform::PrintInfo& info) override
    {
        dc.textOut(200, -200, "Page " + std::to_string(info.currentPage));
        // Units are 0.1 mm with y growing upwards, so the square runs 100 mm right and down from
        // the top left corner. Red is the low byte of the colour. The square covers the text drawn
        // before it, which is why the tests look for the text in a recording or a PDF and not in
        // the image.
        dc.fillRect(platform::Rect{0, 0, 1000, -1000}, 0x0000FF);
    }
    void endPrinting(platform::PrintInfo&) override { ++ends; }
};

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::runPrintSettings() = platform::PrintSettings{};
        // With no default printer, the preview has to open without one, and printed pages go only
        // where the scripted dialog sends them.
        platform::setDefaultPrinterStandIn("none");
    }
    void TearDown() override
    {
        if (PrintPreview* p = PrintPreview::current())
            p->closePreview();
        QApplication::processEvents();
        platform::setDefaultPrinterStandIn("");
        platform::runPrintSettings() = platform::PrintSettings{};
    }
    platform::UiScript script;
};

TEST_F(PrintPreviewTest, ThePreviewShowsTurnsZoomsAndPrintsItsPages)
{
    ThreePages client;
    PrintPreview* preview = platform::openPrintPreview(client, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PrintPreview::current(), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(script.prints().empty());  // no print dialog before a preview
    EXPECT_TRUE(preview->info().preview);

    // The first page at 72 dots an inch: an A4 sheet, the client's red square at its corner.
    EXPECT_EQ(preview->statusText(), "Page 1");
    const QImage page = preview->pageImage(1);
    EXPECT_EQ(page.size(), QSize(595, 842));
    // At 72 dots an inch 100 mm are about 283 pixels, so (10, 10) lies inside the square and (400,
    // 600) outside.
    EXPECT_EQ(page.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(400, 600), QColor(255, 255, 255));
    EXPECT_FALSE(preview->button(Button::Previous)->isEnabled());
    EXPECT_TRUE(preview->button(Button::Next)->isEnabled());

    preview->button(Button::Next)->click();
    EXPECT_EQ(preview->currentPage(), 2);
    platform::RecordingContext rec(platform::MapMode::TenthMillimetres);
    EXPECT_TRUE(preview->drawPage(2, rec));
    EXPECT_NE(rec.findText("Page 2"), nullptr);
    EXPECT_FALSE(preview->drawPage(4, rec));

    // The pair starts at the current page and is not fixed to 1-2, 3-4: from page 2 it shows 2-3.
    // Next is then disabled because page 3, the last, is already in view.
    preview->button(Button::TwoPages)->click();
    EXPECT_EQ(preview->statusText(), "Pages 2-3");
    EXPECT_FALSE(preview->button(Button::Next)->isEnabled());
    preview->button(Button::Previous)->click();
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(preview->statusText(), "Pages 1-2");

    preview->button(Button::ZoomIn)->click();
    EXPECT_EQ(preview->resolution(), 96);
    // 210 mm / 25.4 * 96 gives 793.7, rounded to 794.
    EXPECT_EQ(preview->pageImage(1).width(), 794);
    preview->button(Button::ZoomOut)->click();
    preview->button(Button::ZoomOut)->click();
    EXPECT_EQ(preview->resolution(), 48);

    // Print: the print dialog, all pages into its PDF, and the preview closes.
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("preview.pdf")).toStdString();
    // The answer must be queued before the click, which opens the dialog and returns after the
    // pages are written. The range 0, 0 asks for all pages.
    script.answerPrint({pdf, "", 0, 0});
    preview->button(Button::Print)->click();
    ASSERT_EQ(script.prints().size(), 1u);
    EXPECT_EQ(script.prints()[0].maxPage, 3);
    EXPECT_EQ(pdftest::pageCount(pdf), 3);
    EXPECT_NE(pdftest::text(pdf, 3).find("Page 3"), std::string::npos);
    EXPECT_EQ(PrintPreview::current(), nullptr);
    EXPECT_EQ(client.prepares, 1);
    EXPECT_EQ(client.ends, 1);
}

TEST_F(PrintPreviewTest, ClosingEndsTheRunOnceAndACancelledPrintKeepsThePreview)
{
    ThreePages client;
    PrintPreview* preview = platform::openPrintPreview(client, nullptr);
    ASSERT_NE(preview, nullptr);
    script.cancelPrint();
    EXPECT_EQ(preview->printPages().status, platform::PrintResult::Status::Cancelled);
    EXPECT_EQ(PrintPreview::current(), preview);
    // The preview still draws from the client after a cancelled print, so the run must not end
    // yet.
    EXPECT_EQ(client.ends, 0);
    preview->button(Button::Close)->click();
    QApplication::processEvents();
    EXPECT_EQ(PrintPreview::current(), nullptr);
    EXPECT_EQ(client.ends, 1);
}

TEST_F(PrintPreviewTest, AnEndlessClientEndsAtTheBoundAndThePaperFollowsPrintSetup)
{
    // Orientation 0 keeps the upright default. A5 is 148 x 210 mm, which at 72 dots an inch gives
    // the 420 x 595 pixels expected below.
    script.answerPrintSetup({"", "", "A5", 0});
    ASSERT_TRUE(platform::runPrintSetup(nullptr));
    ThreePages client;
    client.endless = true;
    PrintPreview* preview = platform::openPrintPreview(client, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->hasPage(platform::kPageBound));
    // The client asks to continue on every page, so only the bound can refuse this one.
    EXPECT_FALSE(preview->hasPage(platform::kPageBound + 1));
    EXPECT_EQ(preview->pageImage(1).size(), QSize(420, 595));
    preview->closePreview();
    EXPECT_EQ(client.ends, 1);
}

} // namespace

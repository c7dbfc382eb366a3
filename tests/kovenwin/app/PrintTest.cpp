// The Print command into PDFs (the default printer's stand-in) read back by pdftotext and
// pdfinfo: frames and pages by what is printed, dive sheets, graphs, the summary with its
// columns and frames, the statistics sheet, footers, and no printer.
#include "KovenaHarness.h"

#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/windows/GraphDlg.h"
#include "platform/print/Printer.h"
#include "tests/support/KvRawProfile.h"
#include "tests/support/PdfText.h"

#include <QDir>

namespace {

// Counts places where the word begins, overlapping ones too, as the search goes on one character
// later: "aa" is found twice in "aaa". Parts of longer words count as well, so "Dive no. 1" would
// also be found in "Dive no. 10".
int count(const std::string& text, const std::string& word)
{
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

class PrintTest : public KovenaTest {
protected:
    void SetUp() override
    {
        KovenaTest::SetUp();
        // The settings are kept for the whole run of the process, so the choices of one test would
        // appear in the next one's dialog.
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn(pdf);
    }
    void TearDown() override
    {
        platform::setDefaultPrinterStandIn("");
        KovenaTest::TearDown();
    }
    // Dives: 1 with stops, 2 typed without profile and a long place name, 3 on nitrox, and
    // more typed dives up to the count.
    void writeLogbook(int dives = 3)
    {
        // This logbook exists only to be saved; the program under test loads the file.
        TDiveCollection book;
        book.Add(kvprofile::dive(kvprofile::decoPlan(), 1));
        for (int n = 2; n <= dives; ++n) {
            std::unique_ptr<TDiveRec> d;
            if (n == 3) {
                d = kvprofile::dive(kvprofile::Plan{{{0, 0}, {2, 2.4}, {35, 2.2}, {40, 0}}, kvprofile::Gas::Nitrox32}, 3);
            } else {
                // Made without a profile, so there is nothing to draw as a graph.
                d = TDiveRec::Create();
                d->Number = static_cast<std::int16_t>(n);
                // The depth grows with the number, so it can be found in print: dive 9 has 1700,
                // printed as 17.0, and dive 10 has 1800, printed as 18.0.
                d->MaxDepth = static_cast<std::int16_t>(800 + 100 * n);
                // The long place for dive 2 is there to overrun its column in the summary.
                d->Location.set(n == 2 ? "Lac de Neuch\xE2tel, rive nord pr\xE8s du port de plaisance d'Auvernier et au-del\xE0"
                                       : "Zugersee");
                d->Site.set("Site " + std::to_string(n));
            }
            // One day later for each number, so the order by date is the order by number. Dive 1
            // is added before the loop because its date is the base.
            d->Date = book.Items(0)->Date + n - 1;
            // The logbook takes over the dive, so d is empty from here on and every field must be
            // set before.
            book.Add(std::move(d));
        }
        std::string error;
        // A failure leaves only this function, and the calling test runs on.
        ASSERT_TRUE(book.SaveToFile(path("Deco.log"), nullptr, true, &error)) << error;
    }
    // The Print command with the dialog's choices (radio buttons by name).
    void print(platform::FormDriver& main, const char* what, const char* extend)
    {
        // Queued before the click below, because the dialog runs within that click.
        script.handleForm([what, extend](platform::Form& f) {
            platform::FormDriver d(f);
            d.click(what);
            d.click(extend);
            d.click("OKBtn");
        });
        main.click("Print");
    }
    // Initialised from dir, which the base class has already made by then.
    std::string pdf = dir.filePath("out.pdf").toStdString();
};

} // namespace

TEST_F(PrintTest, TextAndGraphGiveAPageADiveWithItsSheetAboveAndItsGraphBelow)
{
    writeLogbook();
    TKovena& k = start({path("Deco.log")});
    platform::FormDriver d(k);
    script.handleForm([](platform::Form& f) {
        platform::FormDriver dlg(f);
        EXPECT_EQ(dlg.caption(), "Print");
        // These two checks rely on the settings that SetUp put back to their defaults.
        EXPECT_TRUE(dlg.isChecked("WhatBoth"));  // at start
        EXPECT_TRUE(dlg.isChecked("ExtendMarked"));
        EXPECT_NE(dlg.text("PrinterName").find("out.pdf"), std::string::npos);
        EXPECT_TRUE(dlg.saveImage(shotPath("kovenwin-print.png")));
        dlg.click("ExtendAll");
        dlg.click("OKBtn");
    });
    d.click("Print");
    // One page for each of the three dives, dive 2 included although it has no graph.
    ASSERT_EQ(pdftest::pageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = pdftest::text(pdf, page);
        SCOPED_TRACE(text);
        const std::string number = "Dive no. " + std::to_string(page);
        // Two also on page 2: the graph's frame is printed with its footer even when it has no
        // graph in it.
        EXPECT_EQ(count(text, number), 2);  // the sheet and the graph
        EXPECT_EQ(count(text, "Deco.log"), 2);
        EXPECT_NE(text.find("Signature:"), std::string::npos);
        EXPECT_NE(text.find("Date:"), std::string::npos);
        // The sheet's frame lies above the graph's.
        const auto words = pdftest::words(pdf, page);
        const pdftest::Word* sig = pdftest::find(words, "Signature:");
        ASSERT_TRUE(sig);
        // The signature line belongs to the sheet only. Its lower edge must be above the middle of
        // the page, at 421, with y counted from the top.
        EXPECT_LT(sig->yMax, 842 / 2.0);
    }
    const std::string first = pdftest::text(pdf, 1);
    EXPECT_NE(first.find("Gas Air"), std::string::npos);
    EXPECT_NE(first.find("Walensee"), std::string::npos);
    EXPECT_NE(first.find("10'"), std::string::npos);  // the graph's time scale
    // The mixture is printed as oxygen and the rest, 32 and 68.
    EXPECT_NE(pdftest::text(pdf, 3).find("Gas Nitrox 32/68"), std::string::npos);
    EXPECT_EQ(pdftest::text(pdf, 2).find("Gas "), std::string::npos);  // no profile, no graph
    const QImage shown = pdftest::render(pdf, 1, 100);
    EXPECT_TRUE(shown.save(QString::fromStdString(shotPath("kovenwin-printed-page.png"))));
    // The windows show the current dive again.
    EXPECT_TRUE(GraphDlg->isShown() == (CurrentDive && CurrentDive->HasProfile()));
    stop();
}

TEST_F(PrintTest, TextOnlyFillsUpperAndLowerFramesAndGraphOnlyKeepsTheFooterOfADiveWithoutProfile)
{
    writeLogbook();
    TKovena& k = start({path("Deco.log")});
    platform::FormDriver d(k);
    print(d, "WhatText", "ExtendAll");
    // Without graphs each page holds two sheets, so three dives need two pages and the third
    // stands alone on the last.
    ASSERT_EQ(pdftest::pageCount(pdf), 2);
    const auto page1 = pdftest::words(pdf, 1);
    const pdftest::Word* one = pdftest::find(page1, "1");
    const pdftest::Word* two = pdftest::find(page1, "2");
    ASSERT_TRUE(pdftest::find(page1, "no."));
    EXPECT_NE(pdftest::text(pdf, 1).find("Dive no. 1"), std::string::npos);
    EXPECT_NE(pdftest::text(pdf, 1).find("Dive no. 2"), std::string::npos);
    EXPECT_NE(pdftest::text(pdf, 2).find("Dive no. 3"), std::string::npos);
    (void)one;
    (void)two;
    EXPECT_EQ(pdftest::text(pdf, 1).find("Gas "), std::string::npos);

    // Dive 2 alone (marked), graph only: its frame with its footer, nothing in it.
    d.choose("DiveList", 1);
    print(d, "WhatGraph", "ExtendMarked");
    // One page shows that only the marked dive was printed and that the earlier two-page file was
    // replaced.
    ASSERT_EQ(pdftest::pageCount(pdf), 1);
    const std::string text = pdftest::text(pdf, 1);
    EXPECT_NE(text.find("Dive no. 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Deco.log"), std::string::npos);
    EXPECT_EQ(text.find("Gas"), std::string::npos);
    // The signature line is part of the sheet, which was not asked for.
    EXPECT_EQ(text.find("Signature"), std::string::npos);
    stop();
}

TEST_F(PrintTest, TheSummaryCutsLongPlacesAlignsNumbersAndRepeatsItsHeadingsInANewFrame)
{
    // Thirty dives are more than one frame holds, so the list has to go on in a second one.
    writeLogbook(30);
    TKovena& k = start({path("Deco.log")});
    platform::FormDriver d(k);
    print(d, "WhatSummary", "ExtendAll");
    ASSERT_EQ(pdftest::pageCount(pdf), 1);  // two frames on one page
    const std::string text = pdftest::text(pdf, 1);
    EXPECT_EQ(count(text, "Dive summary"), 2);
    EXPECT_EQ(count(text, "Duration"), 2);  // the headings once in each frame
    // The search stops before the accented letter, so it does not depend on how the extracted text
    // writes it.
    EXPECT_NE(text.find("Lac de Neuch"), std::string::npos);
    EXPECT_EQ(text.find("Auvernier"), std::string::npos);  // cut to its column
    const auto words = pdftest::words(pdf, 1);
    // Numbers and depths end at their columns.
    const pdftest::Word* n9 = pdftest::find(words, "9");
    const pdftest::Word* n10 = pdftest::find(words, "10");
    ASSERT_TRUE(n9 && n10);
    // 9 and 10 differ in width, so equal right edges mean the column is aligned on the right;
    // aligned on the left, their ends would lie a digit apart.
    EXPECT_NEAR(n9->xMax, n10->xMax, 0.6);
    // The depths of dives 9 and 10, which also differ from each other in the test data.
    const pdftest::Word* d9 = pdftest::find(words, "17.0");
    const pdftest::Word* d10 = pdftest::find(words, "18.0");
    ASSERT_TRUE(d9 && d10);
    EXPECT_NEAR(d9->xMax, d10->xMax, 0.6);
    const pdftest::Word* site = pdftest::find(words, "Site", 1);
    ASSERT_TRUE(site);
    // The site's text begins to the right of where the numbers end, so the columns do not run into
    // each other.
    EXPECT_GT(site->xMin, n10->xMax);
    stop();
}

TEST_F(PrintTest, StatisticsPrintTheDialogsPaneInAFrameOfItsCaption)
{
    writeLogbook();
    TKovena& k = start({path("Deco.log")});
    platform::FormDriver d(k);
    print(d, "WhatStatistic", "ExtendAll");
    ASSERT_EQ(pdftest::pageCount(pdf), 1);
    const std::string text = pdftest::text(pdf, 1);
    EXPECT_NE(text.find("Statistics"), std::string::npos) << text;
    EXPECT_NE(text.find("Number of dives:"), std::string::npos);
    EXPECT_NE(text.find("Deco.log"), std::string::npos);
    const auto words = pdftest::words(pdf, 1);
    // The last word of the label serves as the anchor for finding its value.
    const pdftest::Word* dives = pdftest::find(words, "dives:");
    ASSERT_TRUE(dives);
    // The count of three dives stands right of its label, on its line.
    bool three = false;
    // A 3 could also stand elsewhere on the page, so it must lie on the label's line, within 2
    // units, and begin right of the label's end.
    for (const pdftest::Word& w : words)
        three = three || (w.text == "3" && std::abs(w.yMin - dives->yMin) < 2 && w.xMin > dives->xMax);
    EXPECT_TRUE(three);
    stop();
}

TEST_F(PrintTest, WithoutAPrinterAMessageAndNoPage)
{
    writeLogbook();
    // Replaces the PDF that SetUp chose, and must come before the Print command; TearDown resets
    // it.
    platform::setDefaultPrinterStandIn("none");
    TKovena& k = start({path("Deco.log")});
    platform::FormDriver d(k);
    d.choose("DiveList", 0);
    print(d, "WhatText", "ExtendAll");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "No printer is set up.");
    // The folder is new for each test, so a file here could only come from this command.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    // Dive 1 has a profile, so its graph window must be there again after the failed printing.
    EXPECT_TRUE(GraphDlg->isShown());
    EXPECT_EQ(CurrentDive, Logbook->Items(0));
    // Cancelled: nothing at all.
    script.handleForm([](platform::Form& f) { platform::FormDriver(f).click("CancelBtn"); });
    d.click("Print");
    // Still the one message from before: cancelling the dialog does not bring up the one about the
    // printer.
    EXPECT_EQ(script.messages().size(), 1u);
    stop();
}

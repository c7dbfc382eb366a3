// The desktop's print verb through the real start: -p prints the logbook directly after
// dialog 181, onto the default printer or, without one, into a PDF beside the logbook
// that never replaces a file; -pt names the printer; whether a page was printed is what
// the program's exit status tells. And print setup from the application.
#include "AppFixture.h"

#include "mavix/MavixFrameParts.h"
#include "mavix/print/PrintJob.h"
#include "platform/print/Printer.h"
#include "tests/support/PdfText.h"

namespace {

class PrintVerbTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        UseMavixMainWindow();
        quietStart();
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
        thePrintJob.ResetRange();
        log = exampleLogbook("Exemple.log");
    }
    void TearDown() override
    {
        platform::setDefaultPrinterStandIn("");
        AppFixture::TearDown();
    }
    // Dialog 181 answered with dive boxes of the whole example logbook, or cancelled.
    void AnswerRange(bool ok = true)
    {
        script->handleModal([ok](platform::Dialog& d) {
            platform::DialogDriver drv(d);
            EXPECT_EQ(d.templateId(), 181);
            drv.click(1024);
            drv.setText(1158, "1");
            drv.setText(1159, "6");
            drv.click(ok ? 1 : 2);
        });
    }
    bool Verb(std::vector<std::string> args)
    {
        const bool started = start(std::move(args));
        theApp.destroyWindows();
        return started;
    }
    std::string messagesText() const
    {
        std::string all;
        for (const platform::ShownMessage& m : script->messages())
            all += m.text + "\n";
        return all;
    }
    std::string log;
};

TEST_F(PrintVerbTest, WithoutAPrinterThePagesGoIntoAPdfBesideTheLogbookThatReplacesNothing)
{
    AnswerRange();
    script->answerMessage(platform::Answer::Ok);
    EXPECT_FALSE(Verb({"-p", log}));  // the start ends after printing
    EXPECT_TRUE(theApp.printedFromCommandLine());
    const std::string first = path("Exemple.pdf");
    EXPECT_EQ(pdftest::pageCount(first), 3);
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].text,
              "Aucune imprimante: les pages sont enregistr\xE9" "es dans " + first + ".");
    std::string before;
    ASSERT_TRUE(platform::readWholeFile(first, before));

    AnswerRange();
    script->answerMessage(platform::Answer::Ok);
    EXPECT_FALSE(Verb({"-p", log}));
    EXPECT_TRUE(theApp.printedFromCommandLine());
    EXPECT_EQ(pdftest::pageCount(path("Exemple-2.pdf")), 3);
    std::string after;
    ASSERT_TRUE(platform::readWholeFile(first, after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(script->unexpected().empty()) << script->unexpected().front();
}

TEST_F(PrintVerbTest, TheDefaultPrinterTakesThePagesWithoutAWord)
{
    const std::string printer = path("printer.pdf");
    platform::setDefaultPrinterStandIn(printer);
    AnswerRange();
    EXPECT_FALSE(Verb({"-p", log}));
    EXPECT_TRUE(theApp.printedFromCommandLine());
    EXPECT_EQ(pdftest::pageCount(printer), 3);
    EXPECT_TRUE(script->messages().empty()) << messagesText();
    EXPECT_FALSE(platform::fileExists(path("Exemple.pdf")));
}

TEST_F(PrintVerbTest, AnUnknownPrinterAMissingLogbookOrACancelPrintNothing)
{
    const std::string failed = "Impossible d'imprimer " + log + ".";
    // -pt with a printer the system does not have: no range is asked.
    EXPECT_FALSE(Verb({"-pt", log, "Imprimante qui n'existe pas"}));
    EXPECT_FALSE(theApp.printedFromCommandLine());
    EXPECT_TRUE(script->modals().empty());
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].text, failed);

    // A logbook that cannot be opened.
    const std::string missing = path("Absent.log");
    EXPECT_FALSE(Verb({"-p", missing}));
    EXPECT_FALSE(theApp.printedFromCommandLine());
    EXPECT_NE(messagesText().find("Impossible d'imprimer " + missing + "."), std::string::npos)
        << messagesText();

    // Cancelling the range prints nothing and says nothing more.
    const std::size_t shown = script->messages().size();
    AnswerRange(false);
    EXPECT_FALSE(Verb({"-p", log}));
    EXPECT_FALSE(theApp.printedFromCommandLine());
    EXPECT_EQ(script->messages().size(), shown);
    EXPECT_FALSE(platform::fileExists(path("Exemple.pdf")));
}

TEST_F(PrintVerbTest, PrintSetupIsTheApplicationsAndLastsForTheRun)
{
    ASSERT_TRUE(start({log}));
    platform::SdiFrame* frame = theApp.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isCommandEnabled(platform::cmd::kFilePrintSetup));
    script->answerPrintSetup({"", "", "A5", 2});
    EXPECT_TRUE(frame->sendCommand(platform::cmd::kFilePrintSetup));
    ASSERT_TRUE(platform::runPrintSettings().page.pageSize.has_value());
    EXPECT_EQ(platform::runPrintSettings().page.pageSize->id(), QPageSize::A5);
    EXPECT_EQ(platform::runPrintSettings().page.orientation, QPageLayout::Landscape);
}

} // namespace

// The page loop through a client that counts its calls: printing into PDFs through the
// scripted print dialog and directly onto the default printer's stand-in, page ranges,
// the base rule, the page bound, print setup's paper, and printers that cannot start.
#include "platform/print/PageLoop.h"
#include "platform/print/Printer.h"
#include "platform/ui/UiScript.h"
#include "tests/support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>

using platform::PrintInfo;
using platform::PrintMode;
using platform::PrintResult;
using platform::PrintTarget;

namespace {

// Pages 1 ... pages, each with its number written on it. With knownLast the client sets
// the last page; otherwise it decides page by page (or leaves it to the base rule).
struct PagesClient : platform::PrintClient {
    enum class Rule { KnownLast, PageByPage, BaseRule, Always };
    int pages = 3;
    Rule rule = Rule::KnownLast;
    bool draw = true;

    int prepares = 0, begins = 0, ends = 0;
    std::vector<int> printed;   // pages drawn
    std::vector<int> laidOut;   // pages before the chosen range, measured only
    PrintInfo seen;

    bool preparePrinting(PrintInfo& info) override
    {
        ++prepares;
        if (rule == Rule::KnownLast)
            info.setMaxPage(pages);
        return platform::doPreparePrinting(info);
    }
    void beginPrinting(platform::DrawContext&, PrintInfo& info) override
    {
        ++begins;
        seen = info;
    }
    void preparePage(platform::DrawContext&, PrintInfo& info) override
    {
        if (rule == Rule::PageByPage)
            info.continuePrinting = info.currentPage <= pages;
        else if (rule == Rule::Always)
            info.continuePrinting = true;
    }
    void printPage(platform::DrawContext& dc, PrintInfo& info) override
    {
        (info.laidOutOnly ? laidOut : printed).push_back(info.currentPage);
        if (!draw)
            return;
        dc.textOut(200, -200, "Page " + std::to_string(info.currentPage));
        dc.moveTo(0, 0);
        dc.lineTo(info.pageWidth, -info.pageHeight);
    }
    void endPrinting(PrintInfo&) override { ++ends; }
};

class PageLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
    }
    void TearDown() override
    {
        platform::setDefaultPrinterStandIn("");
        platform::runPrintSettings() = platform::PrintSettings{};
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    static bool exists(const std::string& p) { return QFile::exists(QString::fromStdString(p)); }

    PrintResult printTo(platform::PrintClient& client, const std::string& pdf, int from = 0, int to = 0)
    {
        script.answerPrint({pdf, "", from, to});
        return platform::printDocument(client, PrintMode::Dialog, nullptr);
    }

    QTemporaryDir dir;
    platform::UiScript script;
};

TEST_F(PageLoopTest, PagesGoIntoThePdfChosenInThePrintDialog)
{
    PagesClient client;
    const std::string pdf = path("three.pdf");
    const PrintResult r = printTo(client, pdf);
    EXPECT_EQ(r.status, PrintResult::Status::Printed);
    EXPECT_EQ(r.pages, 3);
    EXPECT_EQ(r.target, PrintTarget::pdf(pdf));
    EXPECT_EQ(client.printed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(client.begins, 1);
    EXPECT_EQ(client.ends, 1);
    // The dialog offered the pages the client knew.
    ASSERT_EQ(script.prints().size(), 1u);
    EXPECT_EQ(script.prints()[0].maxPage, 3);
    // A PDF is A4 without margins: the page rectangle is the whole sheet in 0.1 mm.
    EXPECT_EQ(client.seen.pageWidth, 2100);
    EXPECT_EQ(client.seen.pageHeight, 2970);
    EXPECT_EQ(pdftest::pageCount(pdf), 3);
    EXPECT_EQ(pdftest::pageSizeMm(pdf), std::make_pair(210, 297));
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(pdftest::text(pdf, page).find("Page " + std::to_string(page)), std::string::npos);
    // The text stands where it was put: 20 mm from the left edge and from the top.
    const auto words = pdftest::words(pdf, 2);
    const pdftest::Word* w = pdftest::find(words, "Page");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(pdftest::mm(w->xMin), 20.0, 0.3);
    EXPECT_NEAR(pdftest::mm(w->yMin), 20.0, 1.0);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(PageLoopTest, TheLoopFollowsTheRangeTheLastPageAndTheBaseRule)
{
    struct Case {
        PagesClient::Rule rule;
        int pages, from, to;
        std::vector<int> printed;
    };
    using R = PagesClient::Rule;
    const Case cases[] = {
        {R::KnownLast, 5, 2, 3, {2, 3}},
        {R::KnownLast, 5, 4, 9, {4, 5}},     // the range ends at the last page
        {R::PageByPage, 4, 0, 0, {1, 2, 3, 4}},
        {R::PageByPage, 4, 3, 0, {3, 4}},
        {R::BaseRule, 4, 0, 0, {1}},         // an unknown last page: the first page only
        {R::BaseRule, 4, 2, 3, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        PagesClient client;
        client.rule = c.rule;
        client.pages = c.pages;
        const std::string pdf = path("range" + std::to_string(i++) + ".pdf");
        const PrintResult r = printTo(client, pdf, c.from, c.to ? c.to : (c.from ? platform::kPageBound : 0));
        EXPECT_EQ(client.printed, c.printed) << "case " << i;
        EXPECT_EQ(client.ends, 1) << "case " << i;
        // The pages before the range were laid out, in order, unless the run ended first.
        if (!c.printed.empty()) {
            for (int p = 1; p < c.from; ++p)
                EXPECT_EQ(client.laidOut.at(size_t(p - 1)), p) << "case " << i;
        }
        if (c.printed.empty()) {
            // Nothing to print: no file is left behind and nothing counts as printed.
            EXPECT_EQ(r.status, PrintResult::Status::Nothing);
            EXPECT_FALSE(exists(pdf));
        } else {
            EXPECT_EQ(r.status, PrintResult::Status::Printed) << "case " << i;
            EXPECT_EQ(pdftest::pageCount(pdf), int(c.printed.size())) << "case " << i;
        }
    }
}

// A client that carries its place from page to page, as a register does: each page takes
// the records that fit its height in its own text measure, from where the last one ended.
struct RecordsClient : platform::PrintClient {
    int records = 40;
    int next = 0;
    bool preparePrinting(PrintInfo& info) override { return platform::doPreparePrinting(info); }
    void beginPrinting(platform::DrawContext&, PrintInfo&) override { next = 0; }
    void preparePage(platform::DrawContext&, PrintInfo& info) override
    {
        info.continuePrinting = next < records;
    }
    void printPage(platform::DrawContext& dc, PrintInfo& info) override
    {
        dc.selectFont(platform::Font::points("Arial", 10));
        const int line = dc.textExtent("Record").cy;
        for (int y = 200; y + line < info.pageHeight - 200 && next < records; y += line * 8, ++next)
            dc.textOut(200, -y, "Record " + std::to_string(next + 1));
    }
};

TEST_F(PageLoopTest, ALaterFirstPageStartsWhereAWholePrintWould)
{
    RecordsClient whole;
    const std::string all = path("all.pdf");
    ASSERT_GE(printTo(whole, all).pages, 4);
    RecordsClient part;
    const std::string two = path("two.pdf");
    const PrintResult r = printTo(part, two, 2, 3);
    EXPECT_EQ(r.pages, 2);
    ASSERT_EQ(pdftest::pageCount(two), 2);
    EXPECT_EQ(pdftest::text(two, 1), pdftest::text(all, 2));
    EXPECT_EQ(pdftest::text(two, 2), pdftest::text(all, 3));
    EXPECT_EQ(pdftest::text(two, 1).find("Record 1\n"), std::string::npos);
}

TEST_F(PageLoopTest, AClientThatAlwaysContinuesStopsAtTheBound)
{
    // From a page near the bound, so that the run stays short.
    PagesClient client;
    client.rule = PagesClient::Rule::Always;
    client.draw = false;
    const std::string pdf = path("endless.pdf");
    const PrintResult r = printTo(client, pdf, platform::kPageBound - 4, platform::kPageBound + 10);
    EXPECT_EQ(r.pages, 5);
    EXPECT_EQ(client.printed.front(), platform::kPageBound - 4);
    EXPECT_EQ(client.printed.back(), platform::kPageBound);
    EXPECT_EQ(pdftest::pageCount(pdf), 5);
}

TEST_F(PageLoopTest, CancellingThePrintDialogPrintsNothing)
{
    PagesClient client;
    script.cancelPrint();
    const PrintResult r = platform::printDocument(client, PrintMode::Dialog, nullptr);
    EXPECT_EQ(r.status, PrintResult::Status::Cancelled);
    EXPECT_TRUE(client.printed.empty());
    EXPECT_EQ(client.begins, 0);
    EXPECT_EQ(client.ends, 0);  // a client that cancels ends its own run
}

TEST_F(PageLoopTest, PrintDirectGoesToTheDefaultPrintersStandInWithoutADialog)
{
    const std::string pdf = path("default.pdf");
    platform::setDefaultPrinterStandIn(pdf);
    EXPECT_EQ(platform::defaultPrinter(), PrintTarget::pdf(pdf));
    PagesClient client;
    const PrintResult r = platform::printDocument(client, PrintMode::Direct, nullptr);
    EXPECT_EQ(r.status, PrintResult::Status::Printed);
    EXPECT_TRUE(script.prints().empty());
    EXPECT_EQ(pdftest::pageCount(pdf), 3);

    // The environment names the stand-in when no test has set one.
    platform::setDefaultPrinterStandIn("");
    qputenv("SUITE_PRINTER", "none");
    EXPECT_TRUE(platform::defaultPrinter().isNone());
    qunsetenv("SUITE_PRINTER");
}

TEST_F(PageLoopTest, PrintSetupsPaperAndOrientationLastForTheRun)
{
    script.answerPrintSetup({"", "", "A5", 2});
    EXPECT_TRUE(platform::runPrintSetup(nullptr));
    PagesClient client;
    const std::string pdf = path("a5.pdf");
    printTo(client, pdf);
    EXPECT_EQ(pdftest::pageSizeMm(pdf), std::make_pair(210, 148));
    EXPECT_EQ(client.seen.pageWidth, 2100);
    EXPECT_EQ(client.seen.pageHeight, 1480);

    // A cancelled setup keeps what the run had; a PDF chosen there is the run's printer.
    script.cancelPrintSetup();
    EXPECT_FALSE(platform::runPrintSetup(nullptr));
    const std::string chosen = path("chosen.pdf");
    script.answerPrintSetup({"", chosen, "", 0});
    EXPECT_TRUE(platform::runPrintSetup(nullptr));
    EXPECT_EQ(platform::runPrinter(), PrintTarget::pdf(chosen));
    PagesClient direct;
    EXPECT_TRUE(platform::printDocument(direct, PrintMode::Direct, nullptr).printed());
    EXPECT_EQ(pdftest::pageSizeMm(chosen), std::make_pair(210, 148));
}

TEST_F(PageLoopTest, APrinterThatCannotStartSaysSoAndNothingCountsAsPrinted)
{
    struct Case {
        platform::PrintAnswer answer;
        const char* reason;
    };
    const Case cases[] = {
        {{"", "Imprimante qui n'existe pas", 0, 0}, "n'existe pas"},
        {{path("missing/folder/x.pdf"), "", 0, 0}, "dossier"},
    };
    for (const Case& c : cases) {
        PagesClient client;
        script.answerPrint(c.answer);
        const std::size_t shown = script.messages().size();
        const PrintResult r = platform::printDocument(client, PrintMode::Dialog, nullptr);
        EXPECT_EQ(r.status, PrintResult::Status::Failed);
        EXPECT_FALSE(r.printed());
        EXPECT_TRUE(client.printed.empty());
        EXPECT_EQ(client.ends, 1);
        ASSERT_EQ(script.messages().size(), shown + 1);
        EXPECT_NE(script.messages().back().text.find(c.reason), std::string::npos)
            << script.messages().back().text;
    }
    // Print direct without any printer.
    PagesClient client;
    const PrintResult none = platform::printDocument(client, PrintMode::Direct, nullptr,
                                                     {PrintTarget{}, false});
    EXPECT_EQ(none.status, PrintResult::Status::Failed);
}

TEST_F(PageLoopTest, APdfThatCannotBeWrittenLeavesTheOldFileWhole)
{
    const std::string pdf = path("old.pdf");
    {
        QFile old(QString::fromStdString(pdf));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // A file-size limit makes the write fail as a full disk would, whoever runs the test.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = 16;
    PagesClient client;
    script.answerPrint({pdf, "", 0, 0});
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const PrintResult r = platform::printDocument(client, PrintMode::Dialog, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(r.status, PrintResult::Status::Failed);
    EXPECT_EQ(client.ends, 1);
    ASSERT_FALSE(script.messages().empty());
    EXPECT_NE(script.messages().back().text.find("old.pdf"), std::string::npos);
    QFile old(QString::fromStdString(pdf));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

} // namespace

// The direct job: pages drawn one after another in device pixels onto the run's printer
// (here the default printer's stand-in, a PDF), its geometry, and jobs that cannot start.
#include "platform/print/DirectPrintJob.h"
#include "tests/support/PdfText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::DirectPrintJob;
using platform::PrintTarget;

namespace {

class DirectPrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn(pdf);
    }
    void TearDown() override
    {
        platform::setDefaultPrinterStandIn("");
        platform::runPrintSettings() = platform::PrintSettings{};
    }
    QTemporaryDir dir;
    // The initializer calls dir.filePath, so dir has to stay declared above: members are built in
    // declaration order.
    std::string pdf = dir.filePath("job.pdf").toStdString();
};

} // namespace

TEST_F(DirectPrintJobTest, PagesInDevicePixelsGoToTheRunsPrinter)
{
    DirectPrintJob job;
    job.setTitle("Kovena");
    std::string error;
    ASSERT_TRUE(job.begin(&error)) << error;
    EXPECT_TRUE(job.isPrinting());
    EXPECT_EQ(job.target(), PrintTarget::pdf(pdf));
    // A4 (595 x 842 points) without margins: the whole sheet is printable.
    const int dpi = job.dpiX();
    EXPECT_EQ(job.dpiY(), dpi);
    // There are 72 points to the inch: at 600 dpi, for example, 595 points come to about 4958
    // pixels. The margin of 2 absorbs rounding.
    EXPECT_NEAR(job.pageSize().cx, 595 / 72.0 * dpi, 2);
    EXPECT_NEAR(job.pageSize().cy, 842 / 72.0 * dpi, 2);
    EXPECT_EQ(job.printingOffset(), (platform::Point{0, 0}));
    EXPECT_EQ(job.printableSize(), job.pageSize());
    EXPECT_EQ(job.canvas().unitsPerInch(), dpi);

    platform::DrawContext& dc = job.canvas();
    dc.selectFont(platform::Font::points("Arial", 11));
    const int inch = dpi;
    dc.textOut(inch, inch, "first");
    dc.moveTo(0, 0);
    dc.lineTo(job.pageSize().cx, job.pageSize().cy);
    ASSERT_TRUE(job.newPage());
    EXPECT_EQ(&job.canvas(), &dc);  // the same canvas, its font kept
    EXPECT_EQ(dc.font(), platform::Font::points("Arial", 11));
    // In points this is 2 * 72 = 144 across and 3 * 72 = 216 down, the figures checked on page 2
    // below.
    dc.textOut(2 * inch, 3 * inch, "second");
    EXPECT_EQ(job.pageNumber(), 2);
    ASSERT_TRUE(job.end(&error)) << error;
    EXPECT_FALSE(job.isPrinting());

    EXPECT_EQ(pdftest::pageCount(pdf), 2);
    const auto first = pdftest::words(pdf, 1);
    const pdftest::Word* w = pdftest::find(first, "first");
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->xMin, 72, 1.5);  // one inch from the left
    EXPECT_NEAR(w->yMin, 72, 4);    // the top of its cell one inch down
    const auto second = pdftest::words(pdf, 2);
    const pdftest::Word* s = pdftest::find(second, "second");
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->xMin, 144, 1.5);
    EXPECT_NEAR(s->yMin, 216, 4);
    EXPECT_NE(pdftest::run("pdfinfo", {QString::fromStdString(pdf)}).find("Kovena"), std::string::npos);
}

TEST_F(DirectPrintJobTest, AJobThatCannotStartOrIsAbortedWritesNothing)
{
    {
        DirectPrintJob none{PrintTarget{}};
        std::string error;
        EXPECT_FALSE(none.begin(&error));
        EXPECT_EQ(error, "aucune imprimante");
        EXPECT_FALSE(none.isPrinting());
        EXPECT_FALSE(none.newPage());
        EXPECT_FALSE(none.end(&error));
    }
    {
        DirectPrintJob missing{PrintTarget::printer("no such printer here")};
        std::string error;
        EXPECT_FALSE(missing.begin(&error));
        EXPECT_FALSE(error.empty());
    }
    {
        DirectPrintJob aborted;
        ASSERT_TRUE(aborted.begin(nullptr));
        aborted.canvas().textOut(10, 10, "gone");
        aborted.abort();
        EXPECT_FALSE(aborted.isPrinting());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

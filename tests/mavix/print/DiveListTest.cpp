// The dive list printed into PDFs: header, footer, right-aligned columns, rows that never
// pass the footer's rule, and pages that start where page 1 left off in a whole print, in
// a page range and in the preview.
#include "PrintFixture.h"

#include "platform/gfx/RecordingContext.h"

namespace {

// The dive numbers of a list page: the words that end 20 mm from the left edge.
std::vector<int> RowNumbers(const std::string& pdf, int page)
{
    std::vector<int> numbers;
    for (const pdftest::Word& w : pdftest::words(pdf, page))
        if (std::abs(pdftest::mm(w.xMax) - 20.0) < 0.3 && !w.text.empty() &&
            std::isdigit(static_cast<unsigned char>(w.text[0])))
            numbers.push_back(std::stoi(w.text));
    return numbers;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n)
        v.push_back(n);
    return v;
}

TEST_F(PrintTest, TheListHasItsHeaderFooterAndColumns)
{
    std::vector<DiveRecord> dives = {MakeDive(9, 3), MakeDive(10, 4)};
    dives[1].diveTime = 125;
    dives[1].maxDepth = 4250;
    Fill(dives);
    const std::string pdf = path("columns.pdf");
    ASSERT_TRUE(Print({CPrintJob::kList, "9", "10"}, pdf).printed());
    const std::string text = pdftest::text(pdf, 1);
    EXPECT_NE(text.find("Liste des plong\xC3\xA9" "es"), std::string::npos);
    EXPECT_NE(text.find("<Carnet.log> Ausgedruckt am: "), std::string::npos);

    const auto words = pdftest::words(pdf, 1);
    auto x = [&](const std::string& word, bool right, int nth = 0) {
        const pdftest::Word* w = pdftest::find(words, word, nth);
        EXPECT_NE(w, nullptr) << word;
        return w ? pdftest::mm(right ? w->xMax : w->xMin) : -1.0;
    };
    // Headings and values: numbers right at 20 mm, duration right at 123, depth right at
    // 133; the others from their left edge.
    EXPECT_NEAR(x("Pl.-Nr.", true), 20, 0.3);
    EXPECT_NEAR(x("10", true), 20, 0.3);
    EXPECT_NEAR(x("Date", false), 23, 0.3);
    EXPECT_NEAR(x("04.06.07", false), 23, 0.3);
    EXPECT_NEAR(x("Heure", false), 38, 0.3);
    EXPECT_NEAR(x("Lieu", false), 49, 0.3);
    EXPECT_NEAR(x("Endroit", false), 81, 0.3);
    EXPECT_NEAR(x("Dur\xC3\xA9" "e", true), 123, 0.3);
    EXPECT_NEAR(x("02:05", true), 123, 0.3);
    EXPECT_NEAR(x("Prof.", true), 133, 0.3);
    EXPECT_NEAR(x("42.5", true), 133, 0.3);
    EXPECT_NEAR(x("Partenaire", false), 135, 0.3);
    EXPECT_NEAR(x("Anna", false, 1), 135, 0.3);
}

TEST_F(PrintTest, ListPagesStartWhereTheRowsOfPageOneEnd)
{
    FillNumbered(1, 200);
    const std::string pdf = path("list.pdf");
    ASSERT_TRUE(Print({CPrintJob::kList, "5", "190"}, pdf).printed());
    const std::vector<int> first = RowNumbers(pdf, 1);
    const int rows = int(first.size());
    ASSERT_GT(rows, 20);
    EXPECT_EQ(first, Range(5, 4 + rows));
    EXPECT_EQ(theLogbook.m_printListCount, rows);
    const int pages = pdftest::pageCount(pdf);
    EXPECT_EQ(pages, (186 + rows - 1) / rows);
    for (int k = 2; k <= pages; ++k)
        EXPECT_EQ(RowNumbers(pdf, k).front(), 5 + rows * (k - 1)) << "page " << k;
    EXPECT_EQ(RowNumbers(pdf, pages).back(), 190);

    // No row passes the footer's rule, which lies 1 mm above the footer's text.
    const auto words = pdftest::words(pdf, 1);
    const pdftest::Word* footer = pdftest::find(words, "Ausgedruckt");
    ASSERT_NE(footer, nullptr);
    double lowest = 0;
    for (const pdftest::Word& w : words)
        if (&w != footer && w.yMax < footer->yMin)
            lowest = std::max(lowest, w.yMax);
    EXPECT_LT(pdftest::mm(lowest), pdftest::mm(footer->yMin) - 1.0);

    // Pages 2 and 3 alone hold what they hold in the whole print.
    const std::string part = path("pages23.pdf");
    ASSERT_TRUE(Print({CPrintJob::kList, "5", "190"}, part, 2, 3).printed());
    ASSERT_EQ(pdftest::pageCount(part), 2);
    EXPECT_EQ(RowNumbers(part, 1), RowNumbers(pdf, 2));
    EXPECT_EQ(RowNumbers(part, 2), RowNumbers(pdf, 3));

    // And so does the preview, whatever page it shows first.
    Choose({CPrintJob::kList, "5", "190"});
    platform::PrintPreview* preview = platform::openPrintPreview(client, nullptr);
    ASSERT_NE(preview, nullptr);
    for (int k : {3, 2, pages}) {
        platform::RecordingContext rec(platform::MapMode::TenthMillimetres);
        ASSERT_TRUE(preview->drawPage(k, rec));
        const std::string number = std::to_string(5 + rows * (k - 1));
        EXPECT_NE(rec.findText(number), nullptr) << "page " << k;
    }
    EXPECT_FALSE(preview->hasPage(pages + 1));
    preview->closePreview();
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
}

} // namespace

// Dive boxes printed into PDFs through dialog 181 and the print dialog, read back by page:
// two boxes a page, the separator line, the range limited to the logbook, duplicate
// numbers, the places of a box's texts, and its chart and lane strip by profile kind.
#include "PrintFixture.h"

#include "mavix/print/DivePages.h"
#include "platform/base/LeArchive.h"
#include "platform/gfx/RecordingContext.h"

namespace {

// The dive numbers of the box headers on a page, in order.
std::vector<int> BoxNumbers(const std::string& pdf, int page)
{
    std::vector<int> numbers;
    const auto words = pdftest::words(pdf, page);
    for (std::size_t i = 0; i + 2 < words.size(); ++i)
        if (words[i].text == "Num\xC3\xA9ro" && words[i + 1].text == "Pl.:")
            numbers.push_back(std::stoi(words[i + 2].text));
    return numbers;
}

// Whether the row of pixels at y mm is dark at x mm (a page rendered at 254 dots an inch:
// ten pixels a millimetre).
bool DarkAt(const QImage& page, double xMm, double yMm)
{
    const QColor c = page.pixelColor(int(xMm * 10), int(yMm * 10));
    return c.lightness() < 128;
}

bool DarkNear(const QImage& page, double xMm, double yMm)
{
    for (int dy = -3; dy <= 3; ++dy)
        if (DarkAt(page, xMm, yMm + dy / 10.0))
            return true;
    return false;
}

TEST_F(PrintTest, BoxesPrintTwoDivesAPageWithTheSeparatorWhenSet)
{
    FillNumbered(1, 30);
    struct Case {
        const char* from;
        const char* to;
        int useLine;
        std::vector<std::vector<int>> pages;
    };
    const Case cases[] = {
        {"10", "13", 1, {{10, 11}, {12, 13}}},
        {"10", "12", 1, {{10, 11}, {12}}},
        {"10", "12", 0, {{10, 11}, {12}}},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string pdf = path("boxes" + std::to_string(i++) + ".pdf");
        ASSERT_TRUE(Print({CPrintJob::kBoxes, c.from, c.to, c.useLine}, pdf).printed());
        ASSERT_EQ(pdftest::pageCount(pdf), int(c.pages.size())) << pdf;
        for (std::size_t p = 0; p < c.pages.size(); ++p)
            EXPECT_EQ(BoxNumbers(pdf, int(p) + 1), c.pages[p]) << pdf << " page " << p + 1;
        // The separator crosses the page at half its height, on the page with one box too.
        const QImage last = pdftest::render(pdf, int(c.pages.size()), 254);
        EXPECT_EQ(DarkNear(last, 5, 148.5), c.useLine == 1) << pdf;
        EXPECT_EQ(theSettings.m_printUseLine, c.useLine);
    }
    // The range is kept for the next run.
    EXPECT_EQ(thePrintJob.m_from, 10);
    EXPECT_EQ(thePrintJob.m_to, 12);
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
}

TEST_F(PrintTest, TheRangeIsLimitedToTheLogbookAndDuplicatesTakeTheFirstDive)
{
    FillNumbered(1, 30);
    const std::string pdf = path("limited.pdf");
    ASSERT_TRUE(Print({CPrintJob::kBoxes, "50", "20"}, pdf).printed());
    EXPECT_EQ(thePrintJob.m_from, 20);
    EXPECT_EQ(thePrintJob.m_to, 20);
    EXPECT_EQ(BoxNumbers(pdf, 1), (std::vector<int>{20}));

    // Renumbered dives: 1, 2, 7, 8, 2, 3. The first dive carrying 2 is taken; a last dive
    // before the first cancels without a word.
    std::vector<DiveRecord> dives;
    int day = 1;
    for (int n : {1, 2, 7, 8, 2, 3})
        dives.push_back(MakeDive(n, day++));
    Fill(dives);
    const std::string dup = path("duplicates.pdf");
    ASSERT_TRUE(Print({CPrintJob::kBoxes, "2", "3"}, dup).printed());
    EXPECT_EQ(BoxNumbers(dup, 1), (std::vector<int>{2, 7}));
    EXPECT_EQ(BoxNumbers(dup, 2), (std::vector<int>{8, 2}));
    EXPECT_EQ(BoxNumbers(dup, 3), (std::vector<int>{3}));

    // Dives 1, 5, 3, 4, 2, 6: the dive numbered 5 comes before the one numbered 4.
    dives.clear();
    day = 1;
    for (int n : {1, 5, 3, 4, 2, 6})
        dives.push_back(MakeDive(n, day++));
    Fill(dives);
    const std::size_t dialogs = script.prints().size();
    Choose({CPrintJob::kBoxes, "4", "5"});
    const platform::PrintResult r = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
    EXPECT_EQ(r.status, platform::PrintResult::Status::Cancelled);
    EXPECT_EQ(script.prints().size(), dialogs);  // no print dialog for the cancelled run
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(thePrintJob.m_kind, CPrintJob::kDives);
}

TEST_F(PrintTest, ABoxPlacesItsTextsWhereTheLayoutSays)
{
    std::vector<DiveRecord> dives = {MakeDive(7, 5, Profile::Computer), MakeDive(8, 6)};
    dives[0].surfaceInterval = 95;
    dives[0].computerType = 68;
    Fill(dives);
    const std::string pdf = path("places.pdf");
    ASSERT_TRUE(Print({CPrintJob::kBoxes, "7", "8"}, pdf).printed());
    const auto words = pdftest::words(pdf, 1);
    auto at = [&](const std::string& text, int nth = 0) {
        const pdftest::Word* w = pdftest::find(words, text, nth);
        EXPECT_NE(w, nullptr) << text;
        return w ? *w : pdftest::Word{};
    };
    using pdftest::mm;
    // The head 1 mm below the box's top (7 mm), the file name right-aligned at 188 mm.
    EXPECT_NEAR(mm(at("Num\xC3\xA9ro").xMin), 23.0, 0.3);
    EXPECT_NEAR(mm(at("Num\xC3\xA9ro").yMin), 8.0, 0.5);
    EXPECT_NEAR(mm(at("<Carnet.log>").xMax), 188.0, 0.3);
    // The second box's head 12 mm below the middle of the page, plus 1.
    EXPECT_NEAR(mm(at("Num\xC3\xA9ro", 1).yMin), 148.5 + 12 + 1, 0.5);
    // Labels at 23 and 90 mm, values at 40, 55, 117, 130 and 167 mm, units at 140 mm, the
    // computer right-aligned at 186 mm.
    const struct {
        const char* text;
        double x;
        bool right;
    } places[] = {
        {"Date:", 23, false}, {"Ma,", 40, false}, {"Heure:", 90, false}, {"10:00", 117, false},
        {"Intervalle:", 150, false}, {"01:35", 167, false}, {"Lieu:", 23, false},
        {"Marseille", 40, false}, {"Site:", 90, false}, {"Planier", 117, false},
        {"21.0", 130, false}, {"\xC2\xB0" "C", 140, false}, {"24.0", 55, false}, {"m", 65, false},
        {"00:42", 130, false}, {"bar", 65, false}, {"l/min", 140, false},
        {"Partenaires:", 23, false}, {"Anna", 55, false}, {"Zevra", 186, true},
        {"Signature/Cachet:", 23, false},
    };
    for (const auto& p : places) {
        const pdftest::Word w = at(p.text);
        EXPECT_NEAR(mm(p.right ? w.xMax : w.xMin), p.x, 0.3) << p.text;
    }
    // The rows follow one another from the rule below the head, in the Part's order.
    EXPECT_LT(at("Date:").yMin, at("Lieu:").yMin);
    EXPECT_LT(at("Lieu:").yMin, at("Niveau").yMin);
    EXPECT_LT(at("Alarmes:").yMin, at("Partenaires:").yMin);
    EXPECT_LT(at("Partenaires:").yMax, at("Signature/Cachet:").yMin);
}

TEST_F(PrintTest, TheChartAndTheLaneStripFollowTheProfile)
{
    std::vector<DiveRecord> dives = {MakeDive(1, 1), MakeDive(2, 2, Profile::HandMade),
                                     MakeDive(3, 3, Profile::Computer),
                                     MakeDive(4, 4, Profile::Computer)};
    dives[3].computerType = 68;  // with air integration: the fifth lane
    Fill(dives);
    const std::string pdf = path("profiles.pdf");
    ASSERT_TRUE(Print({CPrintJob::kBoxes, "1", "4"}, pdf).printed());
    // Page 1: no profile (no chart), hand-made (chart, no strip); page 2: computer profiles.
    auto count = [&](int page, const std::string& word) {
        int n = 0;
        for (const pdftest::Word& w : pdftest::words(pdf, page))
            n += w.text == word;
        return n;
    };
    EXPECT_EQ(count(1, "2\xC2\xB4"), 1);  // one chart's minute labels
    EXPECT_EQ(count(1, "RBT"), 0);
    EXPECT_EQ(count(2, "2\xC2\xB4"), 2);
    EXPECT_EQ(count(2, "RBT"), 2);
    EXPECT_EQ(count(2, "AMV"), 2);
    EXPECT_EQ(count(2, "NTD"), 1);

    // Blue curve pixels in the chart of the hand-made profile, none beside the dive
    // without profile.
    const QImage img = pdftest::render(pdf, 1, 254);
    auto blue = [&](double top, double bottom) {
        int n = 0;
        for (int y = int(top * 10); y < int(bottom * 10); ++y)
            for (int x = 960; x < 1860; ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        return n;
    };
    EXPECT_EQ(blue(60, 115), 0);
    EXPECT_GT(blue(148.5 + 12 + 50, 148.5 + 12 + 108), 100);
}

TEST_F(PrintTest, TheBoxDrawsItsLinesWithTheColoursAndWidthsOfTheLayout)
{
    std::vector<DiveRecord> dives = {MakeDive(1, 1, Profile::Computer)};
    dives[0].computerType = 68;
    for (int i = 30; i < 40; ++i)
        dives[0].samples[i].flags = 1;       // decompression
    dives[0].samples[50].flags = 1u << 3;     // lane 0 and a warning segment
    dives[0].samples[60].flags = 1u << 5;     // lane 4, the fifth lane
    Fill(dives);
    platform::RecordingContext dc(platform::MapMode::TenthMillimetres);
    PrintDiveBox(dc, 1, -70);
    auto lines = [&](platform::Color color, int width) {
        return dc.find(platform::DrawCall::Op::LineTo, [&](const platform::DrawCall& c) {
            return c.state.pen.color == color && c.state.pen.width == width;
        });
    };
    // The frame from (20, 7) to (190, 132) mm.
    const auto frame = dc.find(platform::DrawCall::Op::LineTo, [](const platform::DrawCall& c) {
        return c.args == std::vector<int>{200, -70, 1900, -70};
    });
    EXPECT_EQ(frame.size(), 1u);
    const auto deco = lines(0x0000FF, 3);
    ASSERT_EQ(deco.size(), 1u);
    EXPECT_EQ(deco[0].args[1], deco[0].args[3]);  // along the surface
    EXPECT_GT(lines(0xFF0000, 2).size(), 80u);     // the profile
    EXPECT_FALSE(lines(0x400080, 2).empty());      // its warning segment
    const auto lanes = lines(0x400080, 3);
    ASSERT_EQ(lanes.size(), 1u);
    const auto fifth = lines(0x00C0FF, 3);
    ASSERT_EQ(fifth.size(), 1u);
    // The strip from 112 to 124 mm below the box top: lane 0 near its top, lane 4 lowest.
    EXPECT_LE(lanes[0].args[1], -70 - 1120);
    EXPECT_LT(fifth[0].args[1], lanes[0].args[1]);
    EXPECT_GE(fifth[0].args[1], -70 - 1240);
}

TEST_F(PrintTest, TheCoverIsOnePageCentredWithTheOwnerLinesWhateverTheRange)
{
    FillNumbered(1, 3);
    // The certificates file beside the logbook names the diver and the club.
    platform::LeWriter inf(theLogbook.m_infPath);
    inf.u16(100);
    inf.u16(0);
    std::string name = "Marc Lefort";
    name.resize(61, '\0');
    std::string club = "Club de plong\x82" "e";
    club.resize(61, '\0');
    inf.bytes(name.data(), 61);
    inf.bytes(club.data(), 61);
    ASSERT_TRUE(inf.save());

    const std::string pdf = path("cover.pdf");
    ASSERT_TRUE(Print({CPrintJob::kCover, "abc", "xyz"}, pdf).printed());
    EXPECT_EQ(pdftest::pageCount(pdf), 1);
    EXPECT_EQ(script.prints().back().maxPage, 1);
    const auto words = pdftest::words(pdf, 1);
    const pdftest::Word* title = pdftest::find(words, "Carnet");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(pdftest::mm((title->xMin + title->xMax) / 2), 105.0, 0.5);
    EXPECT_NEAR(pdftest::mm(title->yMin), 29.7, 1.5);
    const pdftest::Word* diver = pdftest::find(words, "Lefort");
    const pdftest::Word* clubWord = pdftest::find(words, "plong\xC3\xA9" "e");
    ASSERT_NE(diver, nullptr);
    ASSERT_NE(clubWord, nullptr);
    EXPECT_LT(title->yMax, diver->yMin);
    EXPECT_LT(diver->yMax, clubWord->yMin);
    const pdftest::Word* marc = pdftest::find(words, "Marc");
    ASSERT_NE(marc, nullptr);
    EXPECT_NEAR(pdftest::mm((marc->xMin + diver->xMax) / 2), 105.0, 0.5);
    // The line across the middle.
    EXPECT_TRUE(DarkNear(pdftest::render(pdf, 1, 254), 5, 148.5));
}

} // namespace

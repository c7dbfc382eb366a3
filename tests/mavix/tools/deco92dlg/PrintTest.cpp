// The plan printed as print kind 5 into a PDF through the page loop, read back with the
// poppler tools: one page, its header and footer, its sections with their lines in order,
// and the chart on the page above the footer.
#include "Deco92Fixture.h"

#include "platform/print/Printer.h"
#include "tests/mavix/print/PrintFixture.h"  // JobClient

#include <QRegularExpression>

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Runs of blanks as one, for comparing.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        out.push_back(QString::fromStdString(line).replace(blanks, QStringLiteral(" ")).trimmed().toStdString());
    }
    return out;
}

// Every expected line appears, in order, each as a line of its own.
void ExpectLinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    std::size_t at = 0;
    for (const std::string& want : expected) {
        std::size_t found = at;
        while (found < lines.size() && lines[found] != want)
            ++found;
        EXPECT_LT(found, lines.size()) << "missing, or out of order: \"" << want << "\"";
        if (found < lines.size())
            at = found + 1;
    }
}

bool HasLine(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0)
            return true;
    return false;
}

} // namespace

class Deco92PrintTest : public Deco92Test {
protected:
    void SetUp() override
    {
        Deco92Test::SetUp();
        thePrintJob.Reset();
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("none");
        thePrintJob.m_postCommand = [this](int) {
            script.answerPrint({pdf, "", 0, 0});
            result = platform::printDocument(client, platform::PrintMode::Dialog, nullptr);
        };
    }
    void TearDown() override
    {
        thePrintJob.m_postCommand = nullptr;
        thePrintJob.Reset();
        platform::runPrintSettings() = platform::PrintSettings{};
        platform::setDefaultPrinterStandIn("");
        Deco92Test::TearDown();
    }

    // Plans and prints into a new PDF; its page's lines.
    std::vector<std::string> PrintPlan(const PlanInput& in, const char* name)
    {
        pdf = dir.filePath(QString::fromLatin1(name)).toStdString();
        Open();
        Calculate(in);
        Driver().click(CDeco92Dlg::kIdPrint);
        EXPECT_TRUE(result.printed());
        EXPECT_EQ(pdftest::pageCount(pdf), 1);
        return Lines(pdftest::text(pdf, 1));
    }

    // The rows of pixels (at dpi) the blue plan curve and the red decompression line take,
    // and the top of the footer's text.
    struct Placement {
        int curveTop = -1, curveBottom = -1, redRows = 0, footerTop = -1, width = 0, height = 0;
        int curveLeft = -1, curveRight = -1;
    };
    Placement Place(int dpi = 60) const
    {
        Placement p;
        const QImage page = pdftest::render(pdf, 1, dpi);
        p.width = page.width();
        p.height = page.height();
        for (int y = 0; y < page.height(); ++y) {
            bool red = false;
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.blue() > 180 && c.red() < 90 && c.green() < 90) {
                    if (p.curveTop < 0)
                        p.curveTop = y;
                    p.curveBottom = y;
                    p.curveLeft = p.curveLeft < 0 ? x : std::min(p.curveLeft, x);
                    p.curveRight = std::max(p.curveRight, x);
                }
                if (c.red() > 180 && c.blue() < 90 && c.green() < 90)
                    red = true;
            }
            p.redRows += red ? 1 : 0;
        }
        for (const pdftest::Word& w : pdftest::words(pdf, 1))
            if (w.text == "Ausgedruckt")
                p.footerTop = int(w.yMin * dpi / 72.0);
        return p;
    }

    JobClient client;
    platform::UiScript script;
    std::string pdf;
    platform::PrintResult result;
};

TEST_F(Deco92PrintTest, ARepetitivePlanWithAirPrintsEverySectionInOrder)
{
    const auto lines = PrintPlan({"30", "12", 0, true, "B", "30", "20", "15", "200"}, "repetitive.pdf");
    ExpectLinesInOrder(lines, {
        "Calcul de plong\xC3\xA9" "e",
        "d'apr\xC3\xA8s DECO \xC2\xB4" "92",
        "Donn\xC3\xA9" "e:",
        "Max. Prof.: 30 m",
        "temps su fond: 12 min",
        "Tableau: Niveau de la mer",
        "Plong\xC3\xA9" "es succesives: Groupe de pression: B Intervale de surface 30 min",
        "Donn\xC3\xA9" "es air: Cons.Moy 20.0 l/min Bout. 15.0 200 bar",
        "R\xC3\xA9sultat:",
        "Dur\xC3\xA9" "e: 20 min",
        "temps de remont\xC3\xA9: 8 min",
        "groupe de pression: F",
        "ajout: 7 min",
        "Dans la courbe: 14 min",
        "do not fly: 30 Std.",
        "palier 3 m: 5 min",
        "Cons. air: 1240 barl",
        "pression restante: 117 bar",
        "perte de pression: 83 bar",
        "Profil:",
    });
    // Only the stops that have minutes; one colon each.
    for (const char* stop : {"palier 15 m", "palier 12 m", "palier 9 m", "palier 6 m"})
        EXPECT_FALSE(HasLine(lines, stop)) << stop;
    EXPECT_FALSE(HasLine(lines, "palier 3 m::"));
    // The footer names no logbook.
    EXPECT_TRUE(HasLine(lines, "Ausgedruckt am: "));
    EXPECT_FALSE(HasLine(lines, "<"));

    // For a person to look at.
    EXPECT_TRUE(pdftest::render(pdf, 1, 100).save(QString::fromStdString(ShotPath("deco92-print.png"))));

    const Placement p = Place();
    ASSERT_GE(p.curveTop, 0);
    EXPECT_GT(p.redRows, 0);
    EXPECT_LT(p.curveBottom, p.footerTop);
    EXPECT_GT(p.curveLeft, 0);
    EXPECT_LT(p.curveRight, p.width - 1);
}

TEST_F(Deco92PrintTest, AirLinesFollowWhatTheAirDataHold)
{
    // No air data: neither the air line of the data nor the results'.
    auto lines = PrintPlan({"60", "1", 0, false, nullptr, nullptr, "0", "0", "0"}, "noair.pdf");
    ExpectLinesInOrder(lines, {"Plong\xC3\xA9" "es succesives: non", "R\xC3\xA9sultat:",
                               "palier 6 m: 1 min", "palier 3 m: 3 min", "Profil:"});
    for (const char* absent : {"Donn\xC3\xA9" "es air", "Cons. air", "pression restante", "perte de pression"})
        EXPECT_FALSE(HasLine(lines, absent)) << absent;

    // An air use without a tank: the consumption alone, the air used, no pressures.
    lines = PrintPlan({"24", "45", 0, false, nullptr, nullptr, "18", "0", "0"}, "notank.pdf");
    ExpectLinesInOrder(lines, {"Donn\xC3\xA9" "es air: Cons.Moy 18.0 l/min", "R\xC3\xA9sultat:",
                               "palier 6 m: 2 min", "palier 3 m: 13 min", "Cons. air: 3234 barl", "Profil:"});
    for (const char* absent : {"pression restante", "perte de pression"})
        EXPECT_FALSE(HasLine(lines, absent)) << absent;
    EXPECT_TRUE(HasLine(lines, "Tableau: Niveau de la mer"));
}

TEST_F(Deco92PrintTest, TheChartEndsAboveTheFooterOnALandscapePage)
{
    platform::runPrintSettings().page.orientation = QPageLayout::Landscape;
    PrintPlan({"24", "45", 1, true, "C", "40", "20", "15", "200"}, "landscape.pdf");
    const Placement p = Place();
    ASSERT_GT(p.width, p.height);
    ASSERT_GE(p.curveTop, 0);
    EXPECT_LT(p.curveBottom, p.footerTop);
    EXPECT_GT(p.curveTop, p.height / 3);  // below the text, drawn downward
}

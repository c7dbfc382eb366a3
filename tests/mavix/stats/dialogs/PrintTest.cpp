// Printouts of the charts through the launcher's "&Imprimer", into PDFs read back with
// pdftotext: a band chart's page with its owner lines, labels, shares and summaries; a
// month chart over several pages; the four sections of a value-kind chart; the activity
// chart's two pages; the air-consumption lines.
#include "StatDlgFixture.h"

#include "mavix/stats/dialogs/StatValueDlgs.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <QFile>

#include <regex>
#include <sstream>

using namespace stattest;

namespace {

// A plain search that does not run blanks together, so the part must stand in the text exactly as
// pdftotext spaces it.
bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The first line of a text that begins with the word, its blanks run together; empty when
// none does.
std::string LineOf(const std::string& text, const std::string& first)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may end without a line break.
        if (end == std::string::npos)
            end = text.size();
        std::string line;
        // A blank is kept only after another character, which drops the indent and shrinks column
        // gaps to one blank: "  - 05 m    1" becomes "- 05 m 1".
        for (std::size_t i = start; i < end; ++i)
            if (text[i] != ' ' || (!line.empty() && line.back() != ' '))
                line += text[i];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        // The word must be followed by a blank or the end of the line, so that "Typ" does not
        // match a line beginning with "Types".
        if (line.compare(0, first.size(), first) == 0 &&
            (line.size() == first.size() || line[first.size()] == ' '))
            return line;
        start = end + 1;
    }
    return {};
}


class PrintTest : public StatDlgTest {
protected:
    // Prints the chart chosen through the launcher into the PDF.
    void PrintChart(int choice, const std::string& pdf, bool yearMode = false, int year = 0)
    {
        // The choice has to be set before the launcher is built, since the launcher opens its
        // chart from it.
        theStatChartChoice = choice;
        CStatisticDlg dlg;
        platform::DialogDriver drv(dlg);
        // The year is set in the open chart window, before printing closes it; the printout takes
        // over the mode and the year.
        if (yearMode) {
            platform::DialogDriver chart(*dlg.Chart(choice).Window());
            chart.click(1026);
            chart.setText(1416, std::to_string(year));
        }
        // The answer must be waiting before the click, because the print dialog runs inside that
        // click.
        script.answerPrint({Pdf(pdf), "", 0, 0});
        drv.click(11);
        EXPECT_TRUE(result.printed());
        // Printing closes the chart, so this checks that it has been opened again.
        EXPECT_NE(dlg.Chart(choice).Window(), nullptr);
        EXPECT_TRUE(script.unexpected().empty());
    }
    // The certificates file beside the logbook, with the owner's lines.
    void WriteOwner(const std::string& name, const std::string& club)
    {
        // Two 16-bit numbers come first, then two text fields of 61 bytes each filled up with
        // zeros, 126 bytes in all. The padding is a subtraction of sizes, so a text must not be
        // longer than its field.
        platform::LeWriter w;
        w.u16(100);
        w.u16(0);
        for (const std::string* t : {&name, &club}) {
            w.bytes(t->data(), t->size());
            w.zeros(61 - t->size());
        }
        QFile f(QString::fromStdString(theLogbook.m_infPath));
        // A failed assertion leaves only this helper; the calling test goes on and would then miss
        // the owner's lines.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.buffer().data(), qint64(w.buffer().size()));
    }
};

} // namespace

TEST_F(PrintTest, DepthChartOnOnePageWithSharesAndSummaries)
{
    // One dive in fresh water, two at sea and one in the chamber, so that the columns differ: 4.5
    // m, 12.5 m and 70 m, and 11 m.
    DiveRecord a = Dive(Day(1, 5, 2023), kFresh);
    a.maxDepth = 450;
    DiveRecord b = Dive(Day(2, 5, 2024), kSea);
    b.maxDepth = 1250;
    DiveRecord c = Dive(Day(3, 5, 2024), kSea);
    c.maxDepth = 7000;
    DiveRecord d = Dive(Day(4, 5, 2024), 0);
    d.maxDepth = 1100;
    Fill({a, b, c, d});
    // The byte 0x82 in the file is printed as é. The literal is split so that the following e is
    // not taken as another hex digit.
    WriteOwner("Marie Dupont", "Club de plong\x82" "e Antibes");
    PrintChart(2, "depth.pdf");
    ASSERT_EQ(pdftest::pageCount(Pdf("depth.pdf")), 1);
    const std::string text = pdftest::text(Pdf("depth.pdf"));
    EXPECT_TRUE(Has(text, "Statistique profondeur de plongée"));
    EXPECT_TRUE(Has(text, "Marie Dupont"));
    EXPECT_TRUE(Has(text, "Club de plongée Antibes"));
    EXPECT_TRUE(Has(text, "Nombre de plongées par profondeur"));
    EXPECT_EQ(LineOf(text, "Prof."), "Prof. Total Eau douce Eau de mer Chambre -déco");
    // Columns without dives stay blank on paper and vanish when blanks are run together. These two
    // entries are therefore the total and the fresh column; the text alone does not tell which
    // column a number stands in.
    EXPECT_EQ(LineOf(text, "- 05 m"), "- 05 m 1 (25.0%) 1 (25.0%)");
    // 12.5 m and 11 m share this band: 2 of 4 dives in total, one at sea and one in the chamber.
    EXPECT_EQ(LineOf(text, "- 15 m"), "- 15 m 2 (50.0%) 1 (25.0%) 1 (25.0%)");
    EXPECT_EQ(LineOf(text, "- 10 m"), "- 10 m");  // no dives: no numbers
    EXPECT_EQ(LineOf(text, "> 65 m"), "> 65 m 1 (25.0%) 1 (25.0%)");
    // 4.5 + 12.5 + 70 + 11 = 98.0. At sea it is 12.5 + 70 = 82.5, with a mean of 41.25 in the next
    // line.
    EXPECT_EQ(LineOf(text, "Somme:"), "Somme: 98.0 m 4.5 m 82.5 m 11.0 m");
    EXPECT_EQ(LineOf(text, "Moyenne:"), "Moyenne: 24.50 m 4.50 m 41.25 m 11.00 m");
    EXPECT_EQ(LineOf(text, "Min. Prof.:"), "Min. Prof.: 4.5 m 4.5 m 12.5 m 11.0 m");
    EXPECT_EQ(LineOf(text, "Max. Prof.:"), "Max. Prof.: 70.0 m 4.5 m 70.0 m 11.0 m");
    EXPECT_TRUE(Has(text, "<Carnet.log> Ausgedruckt am: 15.06.2024"));

    // Year mode: the year's dives and the year in the sub-title.
    PrintChart(2, "depth-2023.pdf", true, 2023);
    const std::string year = pdftest::text(Pdf("depth-2023.pdf"));
    EXPECT_TRUE(Has(year, "Nombre de plongées par profondeur en 2023"));
    // The share is taken of the year's single dive, not of all four.
    EXPECT_EQ(LineOf(year, "- 05 m"), "- 05 m 1 (100.0%) 1 (100.0%)");
    EXPECT_EQ(LineOf(year, "- 15 m"), "- 15 m");
}

TEST_F(PrintTest, DurationSumsInHoursAndMinutes)
{
    DiveRecord a = Dive(Day(1, 5, 2024), kSea);
    a.diveTime = 95;
    Fill({a, Dive(Day(2, 5, 2024), kSea)});
    PrintChart(3, "duration.pdf");
    const std::string text = pdftest::text(Pdf("duration.pdf"));
    EXPECT_EQ(LineOf(text, "> 90 min"), "> 90 min 1 (50.0%) 1 (50.0%)");
    // 95 minutes and the 40 of the fixture's dive make 135, or 02:15. The sum takes two lines, the
    // second in minutes, and each value appears twice because both dives are at sea.
    EXPECT_EQ(LineOf(text, "Somme:"), "Somme: 02:15 H:M 02:15 H:M");
    EXPECT_EQ(LineOf(text, "135 min"), "135 min 135 min");
    EXPECT_EQ(LineOf(text, "Min. Durée:"), "Min. Durée: 40 min 40 min");
}

TEST_F(PrintTest, MonthChartContinuesOnLaterPagesWithTheMeanOnlyOnTheLast)
{
    std::vector<DiveRecord> dives;
    // m + 11 counts months from January 2007. m = 0 gives 11, so December 2007; m = 209 gives 220,
    // so month 1 + 4 of year 2007 + 18, May 2025.
    for (int m = 0; m < 210; ++m)
        dives.push_back(Dive(Day(10, 1 + (m + 11) % 12, 2007 + (m + 11) / 12), kSea));
    dives.push_back(Dive(Day(11, 6, 2024), kFresh));
    Fill(dives);  // December 2007 ... May 2025; the months after this one are out
    PrintChart(1, "months.pdf");
    const int pages = pdftest::pageCount(Pdf("months.pdf"));
    // At least three pages, so that there is one between the first and the last. The exact number
    // is left open.
    ASSERT_GE(pages, 3);
    std::vector<std::vector<std::string>> labels;  // the month labels of each page
    // The label must open the line and be followed by a blank, which keeps the print date in
    // "Ausgedruckt am: 15.06.2024" from counting as a month.
    const std::regex label(R"(^\s*(\d\d\.\d{4})\s)");
    for (int p = 1; p <= pages; ++p) {
        const std::string text = pdftest::text(Pdf("months.pdf"), p);
        EXPECT_TRUE(Has(text, "Statitiques mensuels")) << p;
        EXPECT_EQ(Has(text, "Moyenne:"), p == pages) << p;
        labels.emplace_back();
        std::istringstream lines(text);
        std::string line;
        std::smatch m;
        while (std::getline(lines, line))
            if (std::regex_search(line, m, label))
                labels.back().push_back(m[1]);
        // The checks after the loop take the first and last label of each page, which an empty
        // list does not have.
        ASSERT_FALSE(labels.back().empty()) << p;
    }
    EXPECT_EQ(labels[0].front(), "12.2007");
    EXPECT_EQ(labels.back().back(), "06.2024");
    // Each page goes on with the month after the last one of the page before.
    for (int p = 1; p < pages; ++p) {
        const std::string& before = labels[std::size_t(p - 1)].back();
        int month = std::stoi(before.substr(0, 2));
        int year = std::stoi(before.substr(3));
        // December is followed by January of the next year, so a page may also break at the turn
        // of a year.
        if (++month > 12) {
            month = 1;
            ++year;
        }
        char next[32];
        std::snprintf(next, sizeof next, "%02d.%04d", month, year);
        EXPECT_EQ(labels[std::size_t(p)].front(), next) << p;
    }
    const std::string last = pdftest::text(Pdf("months.pdf"), pages);
    // Unlike the band charts, this one prints its zeros.
    EXPECT_EQ(LineOf(last, "06.2024"), "06.2024 2 1 1 0");
    // 200 dives up to June 2024 over 199 months give 1.005, shown as 1.0, and the single fresh
    // dive gives 0.005, shown as 0.0.
    EXPECT_EQ(LineOf(last, "Moyenne:"), "Moyenne: 1.0 0.0 1.0 0.0");
}

TEST_F(PrintTest, YearChartStartsAtTheFirstYearWithDives)
{
    Fill({Dive(Day(1, 1, 2019)), Dive(Day(1, 1, 2021), kFresh), Dive(Day(2, 1, 2021))});
    PrintChart(0, "years.pdf");
    const std::string text = pdftest::text(Pdf("years.pdf"));
    EXPECT_TRUE(Has(text, "Jahresstatistik"));
    EXPECT_FALSE(Has(text, "2018:"));
    EXPECT_EQ(LineOf(text, "2019:"), "2019: 1 0 1 0");
    // The year without dives gets its row of zeros but stays out of the mean: 3 dives over 2 years
    // are 1.5, where 3 years would give 1.0.
    EXPECT_EQ(LineOf(text, "2020:"), "2020: 0 0 0 0");
    EXPECT_EQ(LineOf(text, "Moyenne:"), "Moyenne: 1.5 0.5 1.0 0.0");
}

TEST_F(PrintTest, ValueKindChartPrintsItsFourSections)
{
    // Both dives use the same suit, one in fresh water and one in the chamber, so a single row has
    // to show two dives with different values and an empty sea column.
    DiveRecord a = Dive(Day(1, 5, 2023), kFresh);
    a.suit = 2;
    a.maxDepth = 1000;
    a.diveTime = 30;
    a.airConsumption = 12.0f;
    DiveRecord b = Dive(Day(2, 5, 2024), 0);
    b.suit = 2;
    b.maxDepth = 3000;
    b.diveTime = 50;
    b.airConsumption = 16.0f;
    Fill({a, b});
    theStatChartChoice = 5;
    {
        CStatisticDlg dlg;
        platform::DialogDriver drv(dlg);
        platform::DialogDriver chart(*dlg.Chart(5).Window());
        // The window is left on another kind and figure than the printout needs: the paper shows
        // all four sections whatever the window displays.
        chart.click(1030);  // the window shows durations
        chart.click(1140);  // their minima
        script.answerPrint({Pdf("suits.pdf"), "", 0, 0});
        drv.click(11);
        ASSERT_TRUE(result.printed());
        // The window comes back with its kind, gathered again.
        platform::DialogDriver back(*dlg.Chart(5).Window());
        EXPECT_TRUE(back.isChecked(1030));
        // Row 1, fresh column: the 30 minutes of the only fresh dive. Suit 2 is row 1, as the rows
        // start at 0.
        EXPECT_EQ(back.text(1184 + 6 * 1 + 1), "30.0");
    }
    ASSERT_EQ(pdftest::pageCount(Pdf("suits.pdf")), 1);
    const std::string text = pdftest::text(Pdf("suits.pdf"));
    EXPECT_TRUE(Has(text, "Statistique Combinaison modèle"));
    for (const char* title : {"Nombre de plongées par combinaison", "Profondeur par combinaison [m]",
                              "Durée par combinaison [min]", "Cons.Moy par combinaison [l/min]"})
        EXPECT_TRUE(Has(text, title)) << title;
    EXPECT_EQ(LineOf(text, "Shorty"), "Shorty 2 (100.0%) 1 (50.0%) 1 (50.0%)");
    // The depth section: mean, smallest and largest for each column with values.
    const std::size_t depth = text.find("Profondeur par combinaison");
    // "Combinaison" and "Shorty" begin lines in several sections and LineOf returns the first
    // match, so the text is cut at the section's title before searching.
    const std::string depthPart = text.substr(depth);
    EXPECT_EQ(LineOf(depthPart, "Combinaison"),
              "Combinaison Total Eau douce Eau de mer Chambre -déco");
    // Three numbers for each filled column: total 20.0, 10.0, 30.0, then fresh 10.0 and chamber
    // 30.0 three times over. The sea column is blank.
    EXPECT_EQ(LineOf(depthPart, "Shorty"),
              "Shorty 20.0 10.0 30.0 10.0 10.0 10.0 30.0 30.0 30.0");
    // Air consumption has no chamber column.
    const std::string airPart = text.substr(text.find("Cons.Moy par combinaison"));
    EXPECT_EQ(LineOf(airPart, "Combinaison"), "Combinaison Total Eau douce Eau de mer");
    // The chamber dive has no column here but still counts in the total: (12 + 16) / 2 = 14.0.
    EXPECT_EQ(LineOf(airPart, "Shorty"),
              "Shorty 14.0 12.0 16.0 12.0 12.0 12.0");

    // Year mode: the year comes first in the titles.
    PrintChart(5, "suits-2024.pdf", true, 2024);
    const std::string year = pdftest::text(Pdf("suits-2024.pdf"));
    EXPECT_TRUE(Has(year, "Profondeur par combinaison en 2024 [m]"));
    EXPECT_TRUE(Has(year, "Nombre de plongées par combinaison en 2024"));
}

TEST_F(PrintTest, DiveTypeAndWeatherHeadings)
{
    // Bit 0x100 beside the water bit puts the dive in the "Nitrox" row, while the sea bit still
    // decides its column.
    DiveRecord a = Dive(Day(1, 5, 2024), kSea | 0x100);
    a.weather = 1;
    Fill({a});
    PrintChart(7, "types.pdf");
    const std::string types = pdftest::text(Pdf("types.pdf"));
    EXPECT_EQ(LineOf(types, "Typ"), "Typ Gesamt Süßwasser Meerwasser Druckkammer");
    EXPECT_EQ(LineOf(types, "Nitrox"), "Nitrox 1 (100.0%) 1 (100.0%)");
    EXPECT_TRUE(Has(types, "Plongée 1"));
    PrintChart(6, "weather.pdf");
    const std::string weather = pdftest::text(Pdf("weather.pdf"));
    // LineOf returns the whole line, so this also shows that the weather chart has no chamber
    // column.
    EXPECT_EQ(LineOf(weather, "Temps"), "Temps Total Eau douce Eau de mer");
}

TEST_F(PrintTest, ActivityChartOnTwoPages)
{
    DiveRecord d = Dive(Day(1, 5, 2024), kSea);
    d.activityBits = 0x010;  // night
    d.airConsumption = 18.0f;
    // The free text counts under "Autres" beside the night bit, so this one dive fills two rows
    // with 100.0% each.
    SetText(d.activityText, sizeof d.activityText, "Wrack");
    Fill({d});
    PrintChart(8, "activities.pdf");
    ASSERT_EQ(pdftest::pageCount(Pdf("activities.pdf")), 2);
    // The pages are read apart, as the whole text would not show which two sections share a page.
    const std::string one = pdftest::text(Pdf("activities.pdf"), 1);
    const std::string two = pdftest::text(Pdf("activities.pdf"), 2);
    for (const std::string* page : {&one, &two})
        EXPECT_TRUE(Has(*page, "Statistique activités de plongée"));
    EXPECT_TRUE(Has(one, "Nombre de plongées par activité"));
    EXPECT_TRUE(Has(one, "Profondeur par activité [m]"));
    EXPECT_EQ(LineOf(one, "Pl. de nuit"), "Pl. de nuit 1 (100.0%) 1 (100.0%)");
    EXPECT_EQ(LineOf(one, "Autres"), "Autres 1 (100.0%) 1 (100.0%)");
    EXPECT_TRUE(Has(two, "Durée par activité [min]"));
    EXPECT_TRUE(Has(two, "Cons.Moy par activité [l/min]"));
    EXPECT_FALSE(Has(two, "Nombre de plongées par activité"));
}

TEST_F(PrintTest, AirChartsEndWithMeanMinimumAndMaximum)
{
    Fill(AirDives());
    PrintChart(9, "air-years.pdf");
    const std::string years = pdftest::text(Pdf("air-years.pdf"));
    EXPECT_TRUE(Has(years, "Cons.Moy Statistiques annuels"));
    EXPECT_TRUE(Has(years, "Moyenne Cons.Moy par année [l/min]"));
    // The total and the sea column; the fresh one is blank. 2023 has no consumption but keeps its
    // line, with the label alone.
    EXPECT_EQ(LineOf(years, "2022:"), "2022: 30.0 30.0");
    EXPECT_EQ(LineOf(years, "2023:"), "2023:");
    EXPECT_EQ(LineOf(years, "2024:"), "2024: 15.5 10.0 21.0");
    EXPECT_EQ(LineOf(years, "Moyenne:"), "Moyenne: 20.3 10.0 25.5");
    // The minimum and maximum lines have only the fresh and the sea value, while the mean line
    // above them starts with the total.
    EXPECT_EQ(LineOf(years, "Minimum:"), "Minimum: 10.0 21.0");
    EXPECT_EQ(LineOf(years, "Maximum:"), "Maximum: 10.0 30.0");

    PrintChart(10, "air-months.pdf");
    const std::string months = pdftest::text(Pdf("air-months.pdf"));
    EXPECT_TRUE(Has(months, "Moyenne Cons.Moy par mois [l/min]"));
    EXPECT_EQ(LineOf(months, "03.2022"), "03.2022 30.0 30.0");
    // The rows begin with March 2022, the first month with a consumption, and no empty month is
    // printed before it.
    EXPECT_FALSE(Has(months, "02.2022"));
}

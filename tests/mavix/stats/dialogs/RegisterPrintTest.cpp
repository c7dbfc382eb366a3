// The registers printed into PDFs and read back: columns at their millimetres, titles and
// owner lines, rows that break above the footer's rule onto a second page, the training's
// closing line on the last page only (on a page of its own when it would reach the
// footer), an empty register on one page, and the owner lines on the logbook's cover.
#include "RegisterDlgFixture.h"

#include "mavix/print/PrintSelectDlg.h"

namespace {

using namespace regfix;
using platform::Answer;
using platform::DialogDriver;

// The left edge of a word in millimetres; -1 when the page has no such word.
double Left(const std::vector<pdftest::Word>& words, const std::string& text, int nth = 0)
{
    // A word that is absent yields a null pointer, so it is tested before its xMin is converted
    // from PDF units. The -1 can match no column, because the expected left edges in this file all
    // start at 16 mm.
    const pdftest::Word* w = pdftest::find(words, text, nth);
    return w ? pdftest::mm(w->xMin) : -1.0;
}

// The words of a page that begin at the x position (millimetres).
std::vector<std::string> WordsAt(const std::string& pdf, int page, double xMm)
{
    // When the position given is the left edge of a column, the result holds the first word of
    // each cell in it, so its size counts the printed rows. A second word in the same cell starts
    // further right and is left out.
    std::vector<std::string> out;
    for (const pdftest::Word& w : pdftest::words(pdf, page))
        if (std::abs(pdftest::mm(w.xMin) - xMm) < 0.3)
            out.push_back(w.text);
    return out;
}

class RegisterPrintTest : public RegisterDlgTest {};

TEST_F(RegisterPrintTest, EachRegisterPrintsItsColumnsAtTheirMillimetres)
{
    // The address, training and equipment registers are found through the paths in the settings,
    // while the two Carnet files are only written under their names. All five exist before the
    // first dialog is made.
    theSettings.m_addressFile = Write("Amis.adr", File(100, std::vector<Address>{
        {"Anna", "Meier", "", "Rue Haute 3", "1000", "Bruxelles", "", "025110000"}}));
    theSettings.m_trainingFile = Write("Cours.abn", File(110, std::vector<Training>{
        {"Cours", Midnight(1, 5, 2024), Midnight(3, 5, 2024), 4, 10, 3}, {"Nuit", 0, Midnight(7, 6, 2024), 1, 2, 3}}));
    theSettings.m_equipmentFile = Write("Materiel.dat", File(100, std::vector<Item>{
        {0, "Detendeur", "Anna", "", "Premier", "", "Second"}}));
    Write("Carnet.inf", File(100, std::vector<Certificate>{{"", "Niveau", Midnight(2, 6, 2019)}}, Owner("Marc", "Club")));
    Write("Carnet.trp", TripFile({{Midnight(1, 8, 2023), 0, 12, 345, "Egypte"}}));

    // The factory delays construction until the loop reaches the case, so only one register dialog
    // is alive at a time.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CRegisterDlg>()> make;
        int button;
        const char* title;
        std::vector<std::pair<const char*, double>> words;  // word, left edge in mm
    };
    // The words are the printed forms of the records above: the training's 4, 10 and 3 come out as
    // 4/10/3, and the trip's dives 12 and 345 are padded to 00012-00345. "Nuit" has 0 as its first
    // date, so its second, 07.06.2024, is expected in the date column at 16 mm. The comma belongs
    // to the word wherever two fields are joined, as in "Meier,".
    const Case cases[] = {
        {"adr", [] { return std::make_unique<CAddressListDlg>(); }, 11, "Liste",
         {{"Meier,", 16}, {"1000", 76}, {"025110000", 136}}},
        {"abn", [] { return std::make_unique<CTrainingDlg>(); }, 11, "Suivi",
         {{"01.05.2024", 16}, {"Cours", 54}, {"4/10/3", 145}, {"07.06.2024", 16}}},
        {"dat", [] { return std::make_unique<CInventoryDlg>(); }, 11, "Equipement",
         {{"Detendeur", 16}, {"Premier,", 76}, {"Anna", 136}}},
        {"inf", [] { return std::make_unique<CCertificatesDlg>(); }, 11, "Brevets", {{"02.06.2019", 20}, {"Niveau", 40}}},
        {"trp", [] { return std::make_unique<CTripsDlg>(); }, 12, "Vacances",
         {{"01.08.2023", 20}, {"Egypte", 40}, {"00012-00345", 140}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = c.make();
        DialogDriver drv(*dlg);
        const std::string out = PrintTo(drv, std::string(c.name) + ".pdf", c.button);
        EXPECT_TRUE(lastPrint.printed());
        EXPECT_EQ(pdftest::pageCount(out), 1);
        const auto words = pdftest::words(out, 1);
        EXPECT_NE(pdftest::find(words, c.title), nullptr);
        EXPECT_NE(pdftest::find(words, "Ausgedruckt"), nullptr);
        for (const auto& [word, x] : c.words)
            EXPECT_NEAR(Left(words, word), x, 0.3) << word;
        drv.click(CRegisterDlg::IDC_QUIT);
    }
}

TEST_F(RegisterPrintTest, TitlesCarryTheOwnerLinesSavedOrAsTheyStandInTheCertificates)
{
    // The file holds é as the DOS code page byte 82, and the text read back from the PDF is UTF-8,
    // where the same letter is C3 A9. The checks below therefore cover the conversion as well as
    // the owner lines.
    Write("Carnet.inf", File(100, std::vector<Certificate>{{"", "Niveau"}}, Owner("Ren\x82 Caille", "Calanques")));
    Write("Carnet.trp", TripFile({{0, 0, 1, 2, "Malte"}}));
    theSettings.m_trainingFile = Write("Cours.abn", File(110, std::vector<Training>{{"Cours"}}));
    for (bool trips : {true, false}) {
        SCOPED_TRACE(trips ? "trips" : "training");
        std::unique_ptr<CRegisterDlg> dlg;
        if (trips)
            dlg = std::make_unique<CTripsDlg>();
        else
            dlg = std::make_unique<CTrainingDlg>();
        DialogDriver drv(*dlg);
        // Both passes write owner.pdf, which works because the text is taken out before the next
        // pass prints.
        const std::string text = pdftest::text(PrintTo(drv, "owner.pdf", trips ? 12 : 11), 1);
        EXPECT_NE(text.find(trips ? "Vacances et voyages" : "Suivi pour instructeur"), std::string::npos);
        EXPECT_NE(text.find("Ren\xC3\xA9 Caille"), std::string::npos);
        EXPECT_NE(text.find("Calanques"), std::string::npos);
        drv.click(CRegisterDlg::IDC_QUIT);
    }

    // The certificates print the owner lines being edited, before they are saved.
    CCertificatesDlg dlg;
    DialogDriver drv(dlg);
    drv.enter(CCertificatesDlg::IDC_CLUB, "Club Nouveau");
    const std::string text = pdftest::text(PrintTo(drv, "certificates.pdf"), 1);
    EXPECT_NE(text.find("Brevets et S\xC3\xA9minaire"), std::string::npos);
    EXPECT_NE(text.find("Club Nouveau"), std::string::npos);
    EXPECT_NE(text.find("<Carnet.inf> Ausgedruckt am:"), std::string::npos);
    // The saved header still has the old club although the page showed the new one, so printing
    // must not write the edited lines to the file.
    OwnerHeader saved;
    CCertificatesDlg::GetOwnerHeader(saved);
    EXPECT_STREQ(saved.club, "Calanques");
    // The club was changed and not saved, so quitting asks a question. The answer has to be queued
    // before the click.
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
}

TEST_F(RegisterPrintTest, ALongRegisterBreaksAboveTheFooterOntoASecondPage)
{
    std::vector<Address> addresses;
    // Numbers from 100 to 179 all have three digits, so alphabetical and numerical order agree and
    // the sequence can be checked name by name.
    for (int i = 0; i < 80; ++i)
        addresses.push_back({"P", "N" + std::to_string(100 + i)});
    theSettings.m_addressFile = Write("Amis.adr", File(100, addresses));
    CAddressListDlg dlg;
    DialogDriver drv(dlg);
    const std::string out = PrintTo(drv, "long.pdf");
    ASSERT_EQ(pdftest::pageCount(out), 2);
    std::vector<std::string> names;
    for (int page = 1; page <= 2; ++page) {
        const auto words = pdftest::words(out, page);
        const pdftest::Word* footer = pdftest::find(words, "Ausgedruckt");
        ASSERT_NE(footer, nullptr);
        // The footer's rule lies 1 mm above its text; no row reaches it.
        for (const pdftest::Word& w : words)
            if (std::abs(pdftest::mm(w.xMin) - 16) < 0.3) {
                // The y values grow down the page: yMax is the bottom of the row and yMin the top
                // of the footer text.
                EXPECT_LT(pdftest::mm(w.yMax), pdftest::mm(footer->yMin) - 1.0) << w.text;
                names.push_back(w.text);
            }
        EXPECT_NE(pdftest::find(words, "Liste"), nullptr);
    }
    // The size is asserted because the loop below indexes 80 entries. It also shows that no row
    // was lost or printed twice at the page break.
    ASSERT_EQ(names.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(names[std::size_t(i)], "N" + std::to_string(100 + i) + ",");
    // The second page starts where the first ended.
    EXPECT_GT(WordsAt(out, 1, 16).size(), 40u);
    drv.click(CRegisterDlg::IDC_QUIT);
}

TEST_F(RegisterPrintTest, TheTrainingClosingLineFollowsTheLastRecordOnly)
{
    // Each call rewrites Cours.abn before it opens a new dialog, so the records of an earlier call
    // cannot leak into the next print. Every record carries 1, 2 and 3 for theory, practice and
    // persons, so n records must total n, 2n and 3n.
    auto print = [this](int records, const std::string& name) {
        std::vector<Training> t;
        for (int i = 0; i < records; ++i)
            t.push_back({"A" + std::to_string(i), 0, 0, 1, 2, 3});
        theSettings.m_trainingFile = Write("Cours.abn", File(110, t));
        CTrainingDlg dlg;
        DialogDriver drv(dlg);
        const std::string out = PrintTo(drv, name);
        drv.click(CRegisterDlg::IDC_QUIT);
        return out;
    };
    const std::string closing = "Heure de cours th\xC3\xA9orie:";

    const std::string shortOne = print(3, "short.pdf");
    ASSERT_EQ(pdftest::pageCount(shortOne), 1);
    EXPECT_NE(pdftest::text(shortOne, 1).find(closing + " 3, pratique: 6, personnes: 9"), std::string::npos);

    // The totals on page two cover all 80 records (80, 160, 240), including those printed on page
    // one.
    const std::string two = print(80, "two.pdf");
    ASSERT_EQ(pdftest::pageCount(two), 2);
    EXPECT_EQ(pdftest::text(two, 1).find(closing), std::string::npos);
    EXPECT_NE(pdftest::text(two, 2).find(closing + " 80, pratique: 160, personnes: 240"), std::string::npos);

    // Exactly a page of records: the closing line would reach the footer and gets a page
    // of its own.
    const int perPage = int(WordsAt(two, 1, 54).size());
    const std::string full = print(perPage, "full.pdf");
    ASSERT_EQ(pdftest::pageCount(full), 2);
    EXPECT_EQ(int(WordsAt(full, 1, 54).size()), perPage);
    EXPECT_EQ(pdftest::text(full, 1).find(closing), std::string::npos);
    EXPECT_NE(pdftest::text(full, 2).find(closing), std::string::npos);
    // Page two has no course name at 54 mm, so the closing line moved over without taking a record
    // along.
    EXPECT_TRUE(WordsAt(full, 2, 54).empty());
}

TEST_F(RegisterPrintTest, AnEmptyRegisterPrintsOnePage)
{
    CTripsDlg dlg;
    DialogDriver drv(dlg);
    // Deleting asks for confirmation, so the answer is queued before the click.
    script.answerMessage(Answer::Ok);
    drv.click(CRegisterDlg::IDC_DELETE);  // the blank trip
    ASSERT_EQ(drv.count(CRegisterDlg::IDC_LIST), 0);
    const std::string out = PrintTo(drv, "empty.pdf", CTripsDlg::IDC_PRINT_TRIPS);
    EXPECT_TRUE(lastPrint.printed());
    EXPECT_EQ(pdftest::pageCount(out), 1);
    const std::string text = pdftest::text(out, 1);
    EXPECT_NE(text.find("Vacances et voyages"), std::string::npos);
    EXPECT_NE(text.find("<Carnet.trp> Ausgedruckt am:"), std::string::npos);
    // Deleting the blank trip counts as a change, and quitting asks about it.
    script.answerMessage(Answer::No);
    drv.click(CRegisterDlg::IDC_QUIT);
}

TEST_F(RegisterPrintTest, TheCoverPageShowsTheOwnerLinesTheCertificatesSaved)
{
    {
        CCertificatesDlg dlg;
        DialogDriver drv(dlg);
        // Text typed into the dialog has é as the Windows byte E9, unlike the byte 82 in the
        // register files written above. The cover must show the same letter after saving and
        // reading back.
        drv.enter(CCertificatesDlg::IDC_DIVER_NAME, "Ren\xE9 Caille");
        drv.enter(CCertificatesDlg::IDC_CLUB, "Club des Calanques");
        drv.click(CRegisterDlg::IDC_SAVE);
        // The lines have just been saved, so no answer is queued for quitting.
        drv.click(CRegisterDlg::IDC_QUIT);
    }
    theLogbook.m_dives = {MakeDive(1, 3)};
    theLogbook.m_diveCount = 1;
    theLogbook.m_currentDive = 1;
    // The selection dialog opens while the document is being printed, so its handler and the print
    // answer that names the output file are both queued before printDocument runs.
    script.handleModal([](platform::Dialog& d) {
        DialogDriver select(d);
        select.click(CPrintSelectDlg::kIdCover);
        select.click(1);
    });
    const std::string out = path("cover.pdf");
    script.answerPrint({out, "", 0, 0});
    // The kind is set before printing starts, since the print job is what tells the page loop what
    // to print.
    thePrintJob.m_kind = CPrintJob::kDives;
    ASSERT_TRUE(platform::printDocument(client, platform::PrintMode::Dialog, nullptr).printed());
    const std::string text = pdftest::text(out, 1);
    EXPECT_NE(text.find("Ren\xC3\xA9 Caille"), std::string::npos);
    EXPECT_NE(text.find("Club des Calanques"), std::string::npos);
}

} // namespace

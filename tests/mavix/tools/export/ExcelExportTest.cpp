// The spreadsheet export: the files byte for byte in table and profile mode, the command's
// checks before anything is written, a failing write, and the dialog's controls.

#include "tests/mavix/tools/ToolsFixture.h"

#include "mavix/tools/ExcelExport.h"
#include "mavix/tools/dialogs/ExcelExportDlg.h"

namespace {

using platform::Answer;
using platform::DialogDriver;
using platform::UiScript;

// Checks the spreadsheet export at two levels. The first tests call the table and profile
// functions directly and compare the returned text; the later ones send the menu command, with a
// script that supplies the file name, works the dialog and answers the messages. The command takes
// its starting choice from theSettings and stores a valid choice back there, so a second export
// depends on the first. FillExport must come before the exports that use its three dives, whose
// odd values serve to reach particular formatting rules.
constexpr std::uint32_t kAllFields = (1u << 19) - 1;

class ExcelExportTest : public ToolsTest {
protected:
    // Dive 1 with every field; dive 2 plain; dive 3 with a profile of 240 samples.
    void FillExport()
    {
        // 615 minutes is 10:15 in the table, and the DOS byte 0x82 in the place must come out as
        // 0xE9.
        DiveRecord a = MakeDive(1, Day(5, 6, 2007), 615, "Cap R\x82" "dris", "Planier");
        // The maximum depth is held in hundredths of a metre, so 3150 is written as 31.5.
        a.maxDepth = 3150;
        // 21.25 lies exactly between two tenths; the table expects 21.2.
        a.meanDepth = 21.25f;
        a.airConsumption = 17.5f;
        a.altitudeClass = 2;
        a.weather = 1;
        a.suit = 4;
        a.diveTypeBits = (1u << 2) | (1u << 7);
        a.activityBits = (1u << 4) | (1u << 11);
        CopyText(a.partners, sizeof a.partners, "Anna; Bob \"Bobby\"");
        DiveRecord b = MakeDive(2, Day(6, 6, 2007), 840, "Annecy", "");
        // An empty maximum depth must give an empty column, with its separator still written, and
        // not a number.
        b.maxDepth = DiveRecord::kEmpty;
        DiveRecord c = MakeDive(3, Day(7, 6, 2007), 930, "Cassis", "Figuier", 240, 24.5f);
        // One sample that differs from the constant 24.5 m, so that its line can be found: at 20
        // seconds a sample, sample 200 lies at 4000 s, or 1:06:40.
        c.samples[200].depth = -12.34f;
        Fill({a, b, c});
    }

    // Runs the export command: the file, then the dialog as act leaves it.
    void Export(const std::string& path, const std::function<void(DialogDriver&)>& act,
                UiScript& script)
    {
        // The answers are queued before the command is sent, because the command meets the file
        // question and the dialog while it runs.
        script.answerFile(path);
        script.handleModal([act](platform::Dialog& d) {
            DialogDriver dlg(d);
            act(dlg);
            dlg.click(1);
        });
        Frame().sendCommand(32822);
    }

    static void Fields(DialogDriver& dlg, std::initializer_list<int> bits)
    {
        // A click toggles a box, so a bit already set from the settings would be cleared here.
        for (int bit : bits)
            dlg.click(CExcelExportDlg::kFieldBoxes[bit]);
    }
};

TEST_F(ExcelExportTest, TableModeWithEachSeparator)
{
    FillExport();
    const CExportFields fields;
    // Table lines, the heading included, end with a separator before the line break.
    EXPECT_EQ(ExportDiveTable(fields, 1, 3, (1u << 0) | (1u << 5), '\t'),
              "Num\xE9ro\tMaxProf.\t\r\n1\t31.5\t\r\n2\t\t\r\n3\t24.5\t\r\n");

    // Every field, separated by semicolons: the place converted from the DOS code page,
    // the partners between quotes (they hold the separator and quotes).
    const std::string table = ExportDiveTable(fields, 1, 1, kAllFields, ';');
    // The mask covers bits 0 to 18, which gives the nineteen columns here; the profile bit 19 is
    // not among them.
    EXPECT_EQ(table,
              "Num\xE9ro;Date;Heure;Lieu;Endroit;MaxProf.;DProf;Heure;Cons.Moy;Niveau d'altitude;"
              "Temps;Combinaison;Type de plong\xE9" "e;Activit\xE9;Partenaire;Bouteille;Cons. air;"
              "Temp. eau;Temp. air;\r\n"
              "1;05.06.07;10:15;Cap R\xE9" "dris;Planier;31.5;21.2;00:42;17.5;900 m ... 1750 m;"
              "Beau;Humide 2p.;Dans la courbe, Eau de mer;Pl. de nuit, Pl. photo;"
              "\"Anna; Bob \"\"Bobby\"\"\";12.0;150;14.5;21.0;\r\n");
    // With tabs the partners need no quotes but for their own quote marks.
    EXPECT_NE(ExportDiveTable(fields, 1, 1, 1u << 14, '\t').find("\"Anna; Bob \"\"Bobby\"\"\"\t"),
              std::string::npos);
}

TEST_F(ExcelExportTest, TableRangesFollowTheNumbersNotThePositions)
{
    // Out of number order: 3, 1, 2.
    std::vector<DiveRecord> dives = {MakeDive(3, Day(1, 6, 2020), 600, "C", ""),
                                     MakeDive(1, Day(2, 6, 2020), 600, "A", ""),
                                     MakeDive(2, Day(3, 6, 2020), 600, "B", "")};
    Fill(dives);
    const CExportFields fields;
    // By position, the range 1 to 2 would give dives 3 and 1.
    EXPECT_EQ(ExportDiveTable(fields, 1, 2, (1u << 0) | (1u << 3), '\t'),
              "Num\xE9ro\tLieu\t\r\n1\tA\t\r\n2\tB\t\r\n");

    // Numbered from 101: the range and the profile's dive by number.
    FillNumbered(30, 101);
    // Index 19 carries the number 101 + 19 = 120, the dive whose profile is asked for below.
    theLogbook.m_dives[19].sampleCount = 0;
    CopyText(theLogbook.m_dives[19].place, 61, "Vingt");
    EXPECT_EQ(ExportDiveTable(fields, 105, 106, 1u << 0, '\t'), "Num\xE9ro\t\r\n105\t\r\n106\t\r\n");
    std::string profile;
    ASSERT_TRUE(ExportDiveProfile(fields, profile, 120, (1u << 0) | (1u << 3), '\t', 0, 0));
    EXPECT_EQ(profile, "Num\xE9ro\t120\r\nLieu\tVingt\r\nProfil\tSeconde\tProfondeur\r\n");
    EXPECT_FALSE(ExportDiveProfile(fields, profile, 99, 1u, '\t', 0, 0));
    // The string still held the profile of dive 120, so a failed call must clear it.
    EXPECT_TRUE(profile.empty());
}

TEST_F(ExcelExportTest, ProfileModeInBothTimeFormatsSignsAndUnits)
{
    FillExport();
    const CExportFields fields;
    struct Case {
        bool metric;
        int sign;
        int timeFormat;
        const char* sample200;
    };
    // Sign 0 keeps depths negative and sign 1 writes them positive; time format 0 is plain seconds
    // and 1 is h:mm:ss. In imperial units 12.34 m is 40.5 feet.
    const Case cases[] = {
        {true, 0, 0, "\t4000\t-12.3\r\n"},
        {true, 1, 1, "\t1:06:40\t12.3\r\n"},
        {false, 1, 0, "\t4000\t40.5\r\n"},
        {false, 0, 1, "\t1:06:40\t-40.5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.metric) + std::to_string(c.sign) + std::to_string(c.timeFormat));
        theSettings.m_metric = c.metric ? 1 : 0;
        std::string out;
        ASSERT_TRUE(ExportDiveProfile(fields, out, 3, (1u << 0) | (1u << 5) | kExportProfileBit, '\t',
                                      c.sign, c.timeFormat));
        // In feet the maximum depth has no decimal, 24.5 m giving 80, while the sample depths keep
        // one.
        const std::string head = std::string("Num\xE9ro\t3\r\nMaxProf.\t") +
                                 (c.metric ? "24.5" : "80") +
                                 "\r\nProfil\tSeconde\tProfondeur\r\n";
        ASSERT_EQ(out.substr(0, head.size()), head);
        // One line a sample, 20 seconds apart; the field lines end without a separator.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + 240);
        const std::string first = c.timeFormat ? "\t0:00:00\t" : "\t0\t";
        EXPECT_EQ(out.substr(head.size(), first.size()), first);
        EXPECT_NE(out.find(c.sample200), std::string::npos);
    }
    // A dive without samples: its fields and the profile header only; semicolons.
    std::string out;
    // The profile heading is written even though the profile bit is not in the mask.
    ASSERT_TRUE(ExportDiveProfile(fields, out, 2, 1u << 3, ';', 0, 0));
    EXPECT_EQ(out, "Lieu;Annecy\r\nProfil;Seconde;Profondeur\r\n");
}

TEST_F(ExcelExportTest, TheCommandWritesTheFileAndKeepsTheSettings)
{
    FillExport();
    const std::string path = Path("export.xls");
    UiScript script;
    std::vector<std::string> shown;
    Export(path, [&](DialogDriver& dlg) {
        shown = {dlg.text(1389), dlg.text(1390), dlg.text(1394)};
        // Read before anything is changed, these are the starting choices: the whole range 1 to 3,
        // tab as separator, table mode.
        EXPECT_EQ(dlg.selected(1391), 0);
        EXPECT_TRUE(dlg.isChecked(1024));
        EXPECT_TRUE(dlg.isChecked(1027));
        EXPECT_FALSE(dlg.isEnabled(1024));
        Fields(dlg, {0, 3});
        dlg.choose(1391, 1);
        dlg.setText(1389, "2");
    }, script);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "3", "Derni\xE8re plong\xE9" "e"}));
    ASSERT_EQ(script.files().size(), 1u);
    EXPECT_TRUE(script.files()[0].save);
    EXPECT_EQ(script.files()[0].defaultExt, "xls");
    EXPECT_EQ(script.files()[0].initialName, "*.xls");
    // First number 2 with the last left at 3, and separator choice 1, which is the semicolon.
    EXPECT_EQ(ReadFile(path), "Num\xE9ro;Lieu;\r\n2;Annecy;\r\n3;Cassis;\r\n");
    EXPECT_EQ(theSettings.m_excelFields, (1 << 0) | (1 << 3));
    EXPECT_EQ(theSettings.m_excelSeparator, 1);
    EXPECT_EQ(theSettings.m_excelSign, 0);
    EXPECT_EQ(theSettings.m_excelTimeFormat, 0);

    // The next export starts with them; the profile of dive 3, positive, "0:00:00".
    script.answerMessage(Answer::Yes);  // the file exists: replace it
    Export(path, [&](DialogDriver& dlg) {
        EXPECT_TRUE(dlg.isChecked(CExcelExportDlg::kFieldBoxes[3]));
        EXPECT_EQ(dlg.selected(1391), 1);
        dlg.click(1065);
        EXPECT_TRUE(dlg.isEnabled(1026));
        // In profile mode the first number is closed and the remaining number field means the one
        // dive to export; it still holds 3, hence the profile of dive 3.
        EXPECT_FALSE(dlg.isEnabled(1389));
        EXPECT_FALSE(dlg.isEnabled(1395));
        EXPECT_EQ(dlg.text(1394), "Plong\xE9" "e");
        dlg.click(1026);
        dlg.click(1028);
    }, script);
    const std::string head = "Num\xE9ro;3\r\nLieu;Cassis\r\nProfil;Seconde;Profondeur\r\n;0:00:00;0.0\r\n";
    EXPECT_EQ(ReadFile(path).substr(0, head.size()), head);
    // The two field bits come from the first export, as this one clicked no field box; the profile
    // mode adds bit 19.
    EXPECT_EQ(theSettings.m_excelFields, (1 << 0) | (1 << 3) | (1 << 19));
    EXPECT_EQ(theSettings.m_excelSign, 1);
    EXPECT_EQ(theSettings.m_excelTimeFormat, 1);
    // Saved at exit with the other settings.
    ASSERT_TRUE(theSettings.Save());
    // Read from the stored profile, not from theSettings, so the values must really have been
    // saved.
    const platform::IniProfile ini(platform::currentProfile());
    EXPECT_EQ(ini.getInt("Excel", "Felder", 0), (1 << 0) | (1 << 3) | (1 << 19));
    EXPECT_EQ(ini.getInt("Excel", "Trenn", 0), 1);
}

TEST_F(ExcelExportTest, RefusalsAndAFailedWriteLeaveTheFileAsItWas)
{
    FillExport();
    const std::string path = Path("kept.xls");
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> act;
        const char* message;
        bool failWrite;
    };
    const Case cases[] = {
        {"first below the first dive", [](DialogDriver& d) { Fields(d, {0}); d.setText(1389, "0"); },
         "Donn\xE9" "e hors limite des n\xB0 de plong\xE9" "e", false},
        {"last beyond the last dive", [](DialogDriver& d) { Fields(d, {0}); d.setText(1390, "4"); },
         "Donn\xE9" "e hors limite des n\xB0 de plong\xE9" "e", false},
        {"no field", [](DialogDriver&) {}, "Aucun champs n'est d\xE9" "fini", false},
        {"a profile of a missing number",
         [](DialogDriver& d) {
             Fields(d, {0, 19});
             // The range check does not refuse -5 in profile mode; the failure comes later, when
             // no dive has that number.
             d.setText(1390, "-5");
         },
         nullptr, false},
        {"a write that fails", [](DialogDriver& d) { Fields(d, {0}); },
         "n'a pas pu \xEAtre enregistr\xE9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a chosen field, and a value other than 0 afterwards shows that
        // the command stored the choice.
        theSettings.m_excelFields = 0;
        ASSERT_TRUE(platform::writeFileAtomic(path, "before"));
        UiScript script;
        script.answerMessage(Answer::Yes);  // replace the existing file
        script.answerMessage(Answer::Ok);
        {
            // The limit is made just before the OK click, so that it is in force for the write,
            // and it is destroyed at the end of this block, before the file is read back.
            std::unique_ptr<FileSizeLimit> limit;
            script.handleModal([&](platform::Dialog& d) {
                DialogDriver dlg(d);
                c.act(dlg);
                if (c.failWrite)
                    limit = std::make_unique<FileSizeLimit>();
                dlg.click(1);
            });
            script.answerFile(path);
            Frame().sendCommand(32822);
        }
        EXPECT_TRUE(script.unexpected().empty());
        // The question about replacing the file comes first, then the refusal or the write error.
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_NE(script.messages()[0].text.find("existe d\xE9j\xE0"), std::string::npos);
        // A null message stands for the text about a dive that was not found.
        const std::string expected = c.message ? c.message : "Plong\xE9" "e pas trouv\xE9";
        EXPECT_NE(script.messages()[1].text.find(expected), std::string::npos)
            << script.messages()[1].text;
        EXPECT_EQ(ReadFile(path), "before");
        // Only a valid choice is kept.
        const bool valid = std::string(c.name) == "a write that fails" ||
                           std::string(c.name) == "a profile of a missing number";
        // The choice counts as valid once the dialog's checks pass, so it is kept even when the
        // dive is missing or the write fails.
        EXPECT_EQ(theSettings.m_excelFields != 0, valid);
    }
}

} // namespace

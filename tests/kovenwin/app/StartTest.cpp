// KOVENWIN's start: the logbook of the command line, of the desktop file or none; the
// desktop file at start and at exit; the language file.
#include "KovenaHarness.h"

#include "kovenwin/core/ProgramState.h"
#include "platform/base/FileIo.h"
#include "setup/installation/Installation.h"
#include "platform/ui/LanguagePack.h"

namespace {

TEST_F(KovenaTest, StartsWithTheArgumentOrTheDesktopsLogbookOrNone)
{
    write("a.log", logbook({1, 2, 3}));
    write("b.log", logbook({7, 8}));
    TDesktopRec rec;
    rec.LastLogbook = path("b.log");
    writeDesktop(rec);

    TKovena& k = start({path("a.log")});
    EXPECT_EQ(k.caption(), "Kovena [" + path("a.log") + "]");
    EXPECT_EQ(rows(), (std::vector<std::string>{"0001", "0002", "0003"}));
    EXPECT_EQ(CurrentDive, Logbook->Items(2));
    EXPECT_TRUE(k.isReady());
    stop();
    // It is the last logbook now.
    TDesktopRec saved;
    TPathField field;
    ASSERT_EQ(ReadDesktopBytes(read(kDesktopFileName), saved, field), TDesktopRead::Read);
    EXPECT_EQ(saved.LastLogbook, path("a.log"));

    // An argument that is no file: the desktop's logbook.
    writeDesktop(rec);
    start({path("missing.log")});
    EXPECT_EQ(rows(), (std::vector<std::string>{"0007", "0008"}));
    program.reset();

    // Neither: the empty logbook.
    std::remove(path(kDesktopFileName).c_str());
    TKovena& empty = start();
    EXPECT_EQ(empty.caption(), "Kovena [NONAME.LOG]");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(CurrentDive, nullptr);
    platform::FormDriver d(empty);
    EXPECT_FALSE(d.isEnabled("DeleteButton"));
    EXPECT_FALSE(d.isEnabled("Renumber"));
    EXPECT_TRUE(d.isEnabled("NewButton"));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(KovenaTest, RelativeLogbookOfTheDesktopIsInTheProgramFolder)
{
    write("EXAMPLE.LOG", logbook({1}));
    TDesktopRec rec;
    rec.LastLogbook = "example.log";  // letter case ignored there
    writeDesktop(rec);
    start();
    EXPECT_EQ(rows(), (std::vector<std::string>{"0001"}));
    EXPECT_EQ(Desktop.LastLogbook, path("EXAMPLE.LOG"));
}

TEST_F(KovenaTest, AnInterruptedInstallationIsFinishedBeforeTheDesktopFileIsRead)
{
    // An installation stopped after its journal: both new files are whole beside the old
    // ones, so the start puts them in place and reads the new desktop file.
    TDesktopRec before;
    before.Language = 0;
    writeDesktop(before);
    write(kInstallationLead, "old program");
    TDesktopRec installed;
    installed.Language = 2;
    const std::string bytes = DesktopBytes(installed, PathField(installed.LastLogbook));
    const std::vector<platform::FileBytes> set = {{path(kInstallationLead), "new program"},
                                                  {path(kDesktopFileName), bytes}};
    platform::setFileSetFault(5, platform::FileSetFault::Stop);  // two new, two old, journal
    platform::writeFilesAtomic(set);
    ASSERT_TRUE(platform::fileSetFaultFired());
    ASSERT_TRUE(platform::fileExists(platform::fileSetJournalPath(path(kInstallationLead))));
    ASSERT_EQ(read(kDesktopFileName).substr(0, 4), DesktopBytes(before, PathField(before.LastLogbook)).substr(0, 4));

    start();
    EXPECT_EQ(Desktop.Language, 2);
    EXPECT_EQ(read(kInstallationLead), "new program");
    EXPECT_FALSE(platform::fileExists(platform::fileSetJournalPath(path(kInstallationLead))));
}

TEST_F(KovenaTest, DesktopFileDefaultsRoundTripAndDamage)
{
    // Missing: the defaults, written whole at exit.
    start();
    EXPECT_EQ(Desktop.Language, 1);
    stop();
    std::string bytes = read(kDesktopFileName);
    ASSERT_EQ(bytes.size(), 174u);
    EXPECT_EQ(bytes, DesktopBytes(TDesktopRec(), PathField("NONAME.LOG")));

    // A file of another size is refused with a message; the defaults are used.
    write(kDesktopFileName, std::string(173, '\x02'));
    start();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("173 bytes"), std::string::npos);
    EXPECT_EQ(script.messages()[0].caption, "Fehler");  // before the language file is read
    EXPECT_EQ(Desktop.Units, 0);
    stop();
    EXPECT_EQ(read(kDesktopFileName).size(), 174u);
}

TEST(DesktopFile, FieldsOutOfRangeAloneTakeTheirDefaults)
{
    TDesktopRec rec;
    rec.Units = 1;
    rec.Language = 4;
    rec.PortSel = 0x32;
    rec.RtsLine = 1;
    rec.DivesChoice = 1;
    rec.Reserved = 0x1234;
    rec.TimeMask = {3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 'z'};  // bytes after the text kept
    rec.Windows[2] = {-5, 10, 300, 200, 2};
    rec.LastLogbook = "/x/y.log";
    std::string bytes = DesktopBytes(rec, PathField("ignored"));
    ASSERT_EQ(bytes.size(), 174u);
    EXPECT_EQ(bytes.substr(0, 9), std::string("\x08/x/y.log"));
    EXPECT_EQ(static_cast<unsigned char>(bytes[86]), 0x34);
    EXPECT_EQ(static_cast<unsigned char>(bytes[87]), 0x12);

    TDesktopRec back;
    TPathField field{};
    ASSERT_EQ(ReadDesktopBytes(bytes, back, field), TDesktopRead::Read);
    EXPECT_EQ(DesktopBytes(back, field), bytes);
    const TPathField asRead = field;
    EXPECT_EQ(back.Windows[2], rec.Windows[2]);

    // Out of range: units 2, language 5, port nibbles A and F, state 3, path length 81.
    std::string bad = bytes;
    bad[81] = 2;
    bad[82] = 5;
    bad[83] = char(0xAF);
    bad[120 + 9 * 2 + 8] = 3;
    TDesktopRec r;
    ASSERT_EQ(ReadDesktopBytes(bad, r, field), TDesktopRead::Read);
    EXPECT_EQ(r.Units, 0);
    EXPECT_EQ(r.Language, 1);
    EXPECT_EQ(r.PortSel, 0x01);
    EXPECT_EQ(r.Windows[2].State, 0);
    EXPECT_EQ(r.Windows[2].Left, -5);
    EXPECT_EQ(r.Reserved, 0x1234);
    EXPECT_EQ(r.LastLogbook, "/x/y.log");
    bad[0] = 81;
    ASSERT_EQ(ReadDesktopBytes(bad, r, field), TDesktopRead::Read);
    EXPECT_EQ(r.LastLogbook, "NONAME.LOG");
    EXPECT_EQ(r.Units, 0);
    std::string why;
    EXPECT_EQ(ReadDesktopBytes(bytes + "x", r, field, &why), TDesktopRead::Refused);
    EXPECT_FALSE(why.empty());

    // A path longer than 80 bytes stays whole in memory; the file keeps the one read.
    TDesktopRec longPath = back;
    longPath.LastLogbook = "/" + std::string(100, 'p') + ".log";
    EXPECT_EQ(DesktopBytes(longPath, asRead).substr(0, 9), std::string("\x08/x/y.log"));
}

TEST_F(KovenaTest, LanguageFileCompleteInFiveLanguages)
{
    platform::LanguageFileResult r = platform::readLanguageFile(path("KOVENWIN.LAN"));
    ASSERT_TRUE(r.ok) << r.line << ": " << r.reason;
    ASSERT_EQ(r.texts.languages(), std::vector<std::string>(LanguageNames.begin(), LanguageNames.end()));
    // Every language has the keys of the first, each with a text.
    const char* forms[] = {"TKovena",   "TOptions",  "TAboutBox", "TTransferWin", "TGraphDlg",     "TPrintDlg",
                           "TStartDlg", "TDiveType", "TActivity", "TEditDlg",     "TDispDlg",      "TSelectDialog",
                           "TStatistic", "TTimezone", "TComOpt"};
    for (const char* form : forms) {
        const auto* german = r.texts.section("Deutsch", form);
        ASSERT_TRUE(german) << form;
        for (const std::string& lang : r.texts.languages()) {
            const auto* section = r.texts.section(lang, form);
            ASSERT_TRUE(section) << lang << " " << form;
            EXPECT_EQ(section->size(), german->size()) << lang << " " << form;
            for (const auto& [key, text] : *german)
                EXPECT_FALSE(r.texts.text(lang, form, key).empty()) << lang << " " << form << " " << key;
        }
    }
    struct Placeholder {
        const char* form;
        const char* key;
        const char* mark;
    };
    const Placeholder placeholders[] = {{"TKovena", "HasChanged", "%s"}, {"TKovena", "NotFound", "%s"},
                                        {"TKovena", "Delete", "%d"}, {"TKovena", "LogbookSaveAs.Overwrite", "%s"},
                                        {"TEditDlg", "Title", "%d"}};
    for (const std::string& lang : r.texts.languages())
        for (const Placeholder& p : placeholders)
            EXPECT_NE(r.texts.text(lang, p.form, p.key).find(p.mark), std::string::npos)
                << lang << " " << p.key;
    // Every key of this part is there, under its form.
    for (const char* key : {"HasChanged", "Save", "Open", "Import", "Export", "SaveAs", "NotFound", "Delete"})
        EXPECT_FALSE(r.texts.text("Italiano", "TKovena", key).empty()) << key;
}

TEST_F(KovenaTest, DamagedLanguageFileIsRefusedAndTheFormsStayGerman)
{
    write("KOVENWIN.LAN", "[Englisch:TKovena]\r\nNew.Caption=&New\r\nbroken line\r\n");
    TKovena& k = start();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("line 3"), std::string::npos);
    EXPECT_EQ(k.text("New"), "&Neu");
    EXPECT_EQ(k.Text("Save"), "");
    EXPECT_FALSE(k.languageFileProblem().empty());
}

} // namespace

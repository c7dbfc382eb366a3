// SR.DSK at start and at exit (the defaults, the language, places and port, the reserved
// byte, the interface and language dialogs' choices, the transfer dialog's place), the
// ruled bad files, the splash screen, and the language dialog translating every window
// and message box at once.
#include "SirulHarness.h"

#include "sirulwin/app/ProgramState.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "setup/installation/Installation.h"
#include "sirulwin/core/HistoryFile.h"

#include <QDir>

using platform::Answer;

namespace {

TSrDeskRec recordOf(std::uint8_t portSel, std::uint8_t reserved, std::uint8_t language, int mainLeft, int mainTop,
                    int transferLeft, int transferTop)
{
    TSrDeskRec r;
    r.PortSel = portSel;
    r.Reserved = reserved;
    r.Language = language;
    r.MainLeft = static_cast<std::int16_t>(mainLeft);
    r.MainTop = static_cast<std::int16_t>(mainTop);
    r.TransferLeft = static_cast<std::int16_t>(transferLeft);
    r.TransferTop = static_cast<std::int16_t>(transferTop);
    return r;
}

TEST_F(SirulTest, WithoutSrDeskTheDefaultsAndAWholeRecordAtExit)
{
    std::remove(path(kSrDeskFileName).c_str());
    TSr& s = start();
    EXPECT_EQ(SrDesk, TSrDeskRec());
    EXPECT_EQ(s.bounds().topLeft(), QPoint(0, 0));
    EXPECT_EQ(s.text("ActionsItem"), "&Dive Computer");
    EXPECT_FALSE(program->splashWasShown());
    stop();
    EXPECT_EQ(read(kSrDeskFileName), SrDeskBytes(TSrDeskRec()));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SirulTest, AnInterruptedInstallationIsUndoneBeforeSrDeskIsRead)
{
    // An installation stopped after its journal whose new program went missing: it cannot
    // be finished, so the start puts the old files back and reads the old SR.DSK.
    writeDesk(recordOf(0x09, 0, 1, 30, 40, 50, 60));
    write(kInstallationLead, "old program");
    // FileBytes only views its bytes: they must outlive the set.
    const std::string newDesk = SrDeskBytes(recordOf(0x09, 0, 3, 1, 2, 3, 4));
    const std::vector<platform::FileBytes> set = {
        {path(kInstallationLead), "new program"}, {path(kSrDeskFileName), newDesk}};
    platform::setFileSetFault(5, platform::FileSetFault::Stop);  // two new, two old, journal
    platform::writeFilesAtomic(set);
    ASSERT_TRUE(platform::fileSetFaultFired());
    // The new program is renamed into place, then lost before the new SR.DSK follows.
    std::rename(path("." + std::string(kInstallationLead) + "~new").c_str(), path(kInstallationLead).c_str());
    std::remove(path("." + std::string(kSrDeskFileName) + "~new").c_str());

    start();
    EXPECT_EQ(SrDesk.Language, 1);
    EXPECT_EQ(read(kInstallationLead), "old program");
    EXPECT_FALSE(platform::fileExists(platform::fileSetJournalPath(path(kInstallationLead))));
}

TEST_F(SirulTest, TheRecordAtStartAndTheChoicesAtExit)
{
    writeDesk(recordOf(0x09, 0xA5, 2, 30, 40, 50, 60));  // AUTO, the box last on COM9
    TSr& s = start();
    platform::FormDriver d = driver();
    EXPECT_EQ(s.bounds().topLeft(), QPoint(30, 40));
    EXPECT_EQ(program->transfer().bounds().topLeft(), QPoint(50, 60));
    EXPECT_EQ(program->transfer().bounds().size(), QSize(270, 171));
    EXPECT_EQ(s.bounds().size(), QSize(432, 537));
    EXPECT_EQ(d.text("ActionsItem"), "&Ordinateur de plong\xE9" "e");
    // The diver moves the transfer dialog while it runs.
    exchange("ReadBtn", [](platform::Form& f) { f.setBounds(QRect(70, 80, 270, 171)); });
    EXPECT_EQ(SrDesk.PortSel, 0x09);

    // The serial port dialog: AUTO and the ports there are; the low nibble stays.
    script.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        EXPECT_EQ(o.items("ComPort"), (std::vector<std::string>{"AUTO", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
                                                               "COM7", "COM8", "COM9"}));
        EXPECT_EQ(o.itemIndex("ComPort"), 0);
        o.choose("ComPort", 4);
        o.click("OKBtn");
    });
    d.click("InterfaceItem");
    EXPECT_EQ(SrDesk.PortSel, 0x49);
    script.handleForm([](platform::Form& f) {
        EXPECT_EQ(platform::FormDriver(f).itemIndex("ComPort"), 4);
        platform::FormDriver(f).choose("ComPort", 0);
        platform::FormDriver(f).click("CancelBtn");
    });
    d.click("InterfaceItem");
    EXPECT_EQ(SrDesk.PortSel, 0x49);

    script.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        EXPECT_EQ(o.itemIndex("LangSel"), 2);
        o.click("LangGerman");
        o.click("OKBtn");
    });
    d.click("Language");
    s.setBounds(QRect(-20, 15, 432, 537));
    stop();
    EXPECT_EQ(read(kSrDeskFileName), SrDeskBytes(recordOf(0x49, 0xA5, 1, -20, 15, 70, 80)));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(SirulTest, BadDesktopFilesAsRuled)
{
    // Too short: said, the defaults, and a whole record at exit.
    write(kSrDeskFileName, std::string("\x90\x00\x01\x05\x00", 5));
    script.answerMessage(Answer::Ok);
    start();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find(path(kSrDeskFileName)), std::string::npos) << script.messages()[0].text;
    EXPECT_NE(script.messages()[0].text.find("5 bytes"), std::string::npos);
    EXPECT_EQ(SrDesk, TSrDeskRec());
    stop();
    EXPECT_EQ(read(kSrDeskFileName), SrDeskBytes(TSrDeskRec()));

    // Longer: the first 11 bytes; a language above 4 is English; a chosen port beyond
    // those there (nine here) is AUTO.
    write(kSrDeskFileName, SrDeskBytes(recordOf(0xB9, 7, 9, 11, 12, 13, 14)) + std::string(30, '\x55'));
    TSr& s = start();
    EXPECT_EQ(SrDesk, recordOf(0x09, 7, 0, 11, 12, 13, 14));
    EXPECT_EQ(s.text("ActionsItem"), "&Dive Computer");
    stop();
    EXPECT_EQ(read(kSrDeskFileName), SrDeskBytes(recordOf(0x09, 7, 0, 11, 12, 13, 14)));
    EXPECT_EQ(script.messages().size(), 1u);

    // In a folder whose name has an accent, the box names the file as typed.
    const std::string folder = path("Plong\xC3\xA9" "es");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    platform::setProgramDir(folder);
    fixture::writeFile(folder + "/" + kSrDeskFileName, std::string("\x90", 1));
    script.answerMessage(Answer::Ok);
    start();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[1].text.rfind(platform::systemTextTo1252(folder + "/" + kSrDeskFileName) + " is damaged", 0), 0u)
        << script.messages()[1].text;
    stop();
}

TEST_F(SirulTest, TheSplashShowsItsPictureForThreeSeconds)
{
    write("SIRULWIN.BMP", "");  // any letter case; the picture may even be empty
    int interval = 0;
    script.handleForm([&](platform::Form& f) {
        auto& splash = static_cast<TSplashScreen&>(f);
        interval = splash.Timer1.interval();
        EXPECT_TRUE(splash.Timer1.isEnabled());
        EXPECT_EQ(f.bounds().size(), QSize(480, 332));
        splash.Timer1.fire();
    });
    start();
    EXPECT_TRUE(program->splashWasShown());
    EXPECT_EQ(interval, 3000);
    ASSERT_EQ(script.forms().size(), 1u);
    EXPECT_EQ(script.forms()[0].name, "TSplashScreen");
}

TEST_F(SirulTest, TheLanguageDialogTranslatesEveryWindowAtOnce)
{
    TSr& s = start();
    platform::FormDriver d = driver();
    exchange("ReadBtn");
    script.handleForm([](platform::Form& f) {
        platform::FormDriver(f).click("LangItalian");
        platform::FormDriver(f).click("OKBtn");
    });
    d.click("Language");
    EXPECT_EQ(d.text("ActionsItem"), "&Computer subacqueo");
    EXPECT_EQ(d.text("ReadItem"), "&Leggi");
    EXPECT_EQ(d.hint("ReadBtn"), "Leggi");
    EXPECT_EQ(d.text("Units"), "Unit\xE0 di misura");
    EXPECT_EQ(d.items("Units"), (std::vector<std::string>{"Metrico", "Anglosassone"}));
    EXPECT_EQ(d.text("lLung"), "Allarme affanno");
    EXPECT_EQ(d.text("VO2panel"), "basso (1.75 l/min O2)");
    EXPECT_EQ(s.caption(), "Sirula [054321]");  // the caption is no text of the pack

    peer.changeSettings([](boxpeer::SettingsComputer& c) { c.errorCode = 4; });
    script.answerMessage(Answer::Ok);
    std::string caption, status;
    exchange("ReadBtn", [&](platform::Form& f) {
        caption = f.caption();
        status = f.text("ComPanel");
    });
    EXPECT_EQ(caption, "Leggi");
    EXPECT_EQ(status, "Ferolink collegato con COM9");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Necessario controllo in Azienda!");
    EXPECT_EQ(script.messages()[0].caption, "Errore");
    EXPECT_EQ(script.messages()[0].buttonTexts, std::vector<std::string>{"OK"});

    // Spanish: the buzzer's items in the order of the others; English back again.
    for (const char* language : {"LangSpanish", "LangEnglish"}) {
        script.handleForm([language](platform::Form& f) {
            platform::FormDriver(f).click(language);
            platform::FormDriver(f).click("OKBtn");
        });
        d.click("Language");
        if (std::string(language) == "LangSpanish") {
            EXPECT_EQ(d.items("Buzzer"), (std::vector<std::string>{"Desconectar", "Conectar"}));
            EXPECT_EQ(d.text("VO2panel"), "baso (1.75 l/min O2)");
        }
    }
    EXPECT_EQ(d.text("Buzzer"), "Buzzer");
    EXPECT_EQ(d.hint("ReadBtn"), "");
    EXPECT_EQ(d.hint("WriteBtn"), "Write");
    EXPECT_EQ(d.text("VO2panel"), "low (1.75 l/min O2)");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(SirulTest, AHistoryThatCannotTakeTheReadIsToldAndKept)
{
    write(kHistoryFileName, "old");
    start();
    exchange("ReadBtn");
    EXPECT_EQ(read(kHistoryFileName).substr(0, 3), "old");
    EXPECT_EQ(read(kHistoryFileName).size(), 31u);
    // A folder in its place: the append fails and says so.
    std::remove(path(kHistoryFileName).c_str());
    ASSERT_TRUE(QDir(dir.path()).mkdir(kHistoryFileName));
    script.answerMessage(Answer::Ok);
    exchange("ReadBtn");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find("MemData.HST"), std::string::npos);
    EXPECT_EQ(driver().caption(), "Sirula [054321]");  // the read itself is shown
}

} // namespace

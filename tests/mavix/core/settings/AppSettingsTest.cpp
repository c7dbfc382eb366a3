/*
 * Exercises CAppSettings against real INI files: bytes are written to disk, loaded, checked field
 * by field, saved, and compared again. The fixture points the process-wide program folder and
 * current profile at a private folder, so Load and Save find their files without being given a
 * path. Two helpers fill and compare the same fields, while window places, stored per screen size
 * through calls of their own, have a separate test. Load also adds to the global theComputerTypes,
 * which is why the fixture resets that table before and after a test.
 */
#include "mavix/core/AppSettings.h"

#include "mavix/core/ComputerTypes.h"
#include "mavix/core/StringTable.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every test works in a folder of its own: the program folder (for Ctyp.ini) and the
// current profile Mavix.ini in it.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("suite-settings-" + std::to_string(::getpid()))
               / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A process id can come round again, so leftovers of an earlier run are cleared; a stale
        // Mavix.ini would spoil the tests that expect no file.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        platform::setProgramDir(dir_.string());
        platform::setCurrentProfile(ini().string());
        theComputerTypes = CComputerTypes();
    }
    void TearDown() override
    {
        // The paths and the computer type table outlive the test object, so they are reset here;
        // the folder itself stays on disk.
        platform::setCurrentProfile("");
        platform::setProgramDir("");
        theComputerTypes = CComputerTypes();
    }

    fs::path ini() const { return dir_ / "Mavix.ini"; }
    void writeIni(const std::string& bytes) const
    {
        ASSERT_TRUE(platform::writeFileAtomic(ini().string(), bytes));
    }
    std::string iniBytes() const
    {
        std::string bytes;
        platform::readWholeFile(ini().string(), bytes);
        return bytes;
    }
    // Stands for a program start: a new object, the screen size, then Load. The size comes first
    // because it names the section that holds the window places, for example 1024x768.
    static CAppSettings loaded(int width = 1024, int height = 768)
    {
        CAppSettings s;
        s.SetScreenSize(width, height);
        s.Load();
        return s;
    }

    fs::path dir_;
};

// Gives every setting that Save writes a value of its own, none of them a default.
void fillEverything(CAppSettings& s)
{
    // Byte 0xFC stands alone here, which is not valid UTF-8, so the round trip also shows that
    // text passes through as single bytes.
    s.m_equipmentFile = "C:\\Tauchen\\Ausr\xFCstung.dat";
    s.m_addressFile = "adr.adr";
    s.m_trainingFile = "ausb.abn";
    s.m_revisionCheck = 1;
    for (int i = 0; i < CAppSettings::kProfileColors; ++i)
        s.m_profileColors[i] = ColorRef(0x010203 * (i + 1));
    for (int i = 0; i < CAppSettings::kNullColors; ++i)
        s.m_nullColors[i] = ColorRef(0x112233 + i);
    for (int i = 0; i < CAppSettings::kStatColors; ++i)
        s.m_statColors[i] = ColorRef(0xFFFFFF - i);
    s.m_profilePreview = 0;
    s.m_restorePlaces = 0;
    s.m_grid = 0;
    s.m_crosshair = 0;
    s.m_dataWindow = 0;
    s.m_metric = 0;
    s.m_excelFields = 0x3FF;
    s.m_excelSeparator = 2;
    s.m_excelSign = 1;
    s.m_excelTimeFormat = 3;
    s.m_startWarning = 0;
    s.m_advanced = 0;
    s.m_currency = "\x80";  // the euro sign
    // Widths must stay within 8 to 500, or Load would put -1 in their place. Index 40, the last
    // one with a key, gets 10 + 40 * 7 = 290.
    for (int i = 0; i < CAppSettings::kColumnWidths; ++i)
        s.m_columnWidths[i] = 10 + i * 7;
    // The highest port that Load keeps; 9 falls back to 1.
    s.m_comPort = 8;
    s.m_importType = 179;
    s.m_importSystem = 1;
    s.m_externFile = "/usr/bin/planner";
    s.m_externName = "&Planer";
    s.m_browser = "/usr/bin/browser";
    s.m_lastSerNum = "12345";
    s.m_lastComputerType = "Zevra";
    s.m_lastDiveCount = "17";
    s.m_lastBattery = "OK";
    s.m_lastBeeper = "an";
    s.m_lastUnitSystem = "metrisch";
    s.m_lastPpO2 = "1.4";
    s.m_lastReserve = "50";
    s.m_lastBreathing = "3";
    s.m_rawDump = 1;
    s.m_defaultUse = 1;
    s.m_defaultLevel = 2;
    s.m_defaultSuitType = 3;
    s.m_defaultSuit = "Halbtrocken 7 mm";
    s.m_defaultTankVolume = 1200;
    s.m_defaultTankMaterial = 1;
    s.m_defaultWeights = 850;
    s.m_defaultDiveType = 0x84;
    s.m_printUseLine = 0;
    s.m_clockBackground = 0;
}

// Compares the fields that fillEverything sets. A new setting belongs in both helpers, or the
// round trip passes without looking at it. The last logbook and the window places are not
// compared.
void expectSameSettings(const CAppSettings& a, const CAppSettings& b)
{
// #m puts the field name into the failure message, and EXPECT lets the comparison go on, so one
// run lists all fields that differ.
#define SAME(m) EXPECT_EQ(a.m, b.m) << #m
    SAME(m_equipmentFile);
    SAME(m_addressFile);
    SAME(m_trainingFile);
    SAME(m_revisionCheck);
    for (int i = 0; i < CAppSettings::kProfileColors; ++i)
        SAME(m_profileColors[i]);
    for (int i = 0; i < CAppSettings::kNullColors; ++i)
        SAME(m_nullColors[i]);
    for (int i = 0; i < CAppSettings::kStatColors; ++i)
        SAME(m_statColors[i]);
    SAME(m_profilePreview);
    SAME(m_restorePlaces);
    SAME(m_grid);
    SAME(m_crosshair);
    SAME(m_dataWindow);
    SAME(m_metric);
    SAME(m_excelFields);
    SAME(m_excelSeparator);
    SAME(m_excelSign);
    SAME(m_excelTimeFormat);
    SAME(m_startWarning);
    SAME(m_advanced);
    SAME(m_currency);
    for (int i = 0; i < CAppSettings::kColumnWidths; ++i)
        SAME(m_columnWidths[i]);
    SAME(m_comPort);
    SAME(m_importType);
    SAME(m_importSystem);
    SAME(m_externFile);
    SAME(m_externName);
    SAME(m_browser);
    SAME(m_lastSerNum);
    SAME(m_lastComputerType);
    SAME(m_lastDiveCount);
    SAME(m_lastBattery);
    SAME(m_lastBeeper);
    SAME(m_lastUnitSystem);
    SAME(m_lastPpO2);
    SAME(m_lastReserve);
    SAME(m_lastBreathing);
    SAME(m_rawDump);
    SAME(m_defaultUse);
    SAME(m_defaultLevel);
    SAME(m_defaultSuitType);
    SAME(m_defaultSuit);
    SAME(m_defaultTankVolume);
    SAME(m_defaultTankMaterial);
    SAME(m_defaultWeights);
    SAME(m_defaultDiveType);
    SAME(m_printUseLine);
    SAME(m_clockBackground);
#undef SAME
}

} // namespace

TEST_F(AppSettingsTest, FreshStartGivesTheDefaultsAndSaveCreatesTheFile)
{
    const CAppSettings s = loaded();
    // Never loaded, so it holds what the constructor sets; the caption is copied across because
    // Load takes it from the string table.
    CAppSettings built;
    built.m_externName = s.m_externName;
    expectSameSettings(s, built);  // Load without a file changes nothing but the caption
    EXPECT_EQ(s.m_lastLogbook, "");
    EXPECT_EQ(s.m_profileColors[0], 0x800000u);
    EXPECT_EQ(s.m_profileColors[7], 0x00C0FFu);
    EXPECT_EQ(s.m_profileColorsWork[2], 0xC0FFFFu);
    EXPECT_EQ(s.m_nullColors[5], 0x80FFFFu);
    EXPECT_EQ(s.m_statColors[1], 0x4040FFu);
    EXPECT_EQ(s.m_statColorsDefault[4], 0x008000u);
    EXPECT_EQ(s.m_currency, "DM");
    EXPECT_EQ(s.m_comPort, 1);
    EXPECT_EQ(s.m_importType, 177);
    EXPECT_EQ(s.m_advanced, 1);
    EXPECT_EQ(s.m_metric, 1);
    EXPECT_EQ(s.m_restorePlaces, 1);
    EXPECT_EQ(s.m_printUseLine, 1);
    for (int w : s.m_columnWidths)
        EXPECT_EQ(w, -1);
    EXPECT_EQ(s.m_screenSection, "1024x768");
    EXPECT_FALSE(s.m_mainPlace.valid);
    EXPECT_FALSE(s.m_statMainPos.valid);
    WindowPlacement place;
    EXPECT_EQ(s.RestoreMainWindowPlacement(place), 0);
    int x = 5, y = 6;
    EXPECT_EQ(s.RestoreStatSubWindowPos(x, y), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(s.m_externName, StringTable::Load(62783));

    CAppSettings saved = s;
    std::string error;
    ASSERT_TRUE(saved.Save(&error)) << error;
    const platform::IniProfile file(ini().string());
    for (const char* section : {"Color List Profil", "Color List Nullzeiten", "Color List Statistik",
                                "Fenster", "Ansicht", "Ausr\xFCstung", "Adressen",
                                "Ausbildungsnachweis", "Excel", "Tabelle", "Transfer", "Import",
                                "ExternApplication", "Default", "Print"})
        EXPECT_TRUE(file.hasSection(section)) << section;
    // Save adds neither section here; the one for the screen size comes into being when a window
    // place is saved.
    EXPECT_FALSE(file.hasSection("Recent File List"));
    EXPECT_FALSE(file.hasSection("1024x768"));
    // The fallback 0 differs from the stored -1, so a missing key would fail the check.
    EXPECT_EQ(file.getInt("Tabelle", "CTypSp04", 0), -1);
    EXPECT_EQ(file.getString("Ansicht", "W\xE4hrung"), "DM");
    // The computer types went to Ctyp.ini beside the program.
    EXPECT_EQ(platform::IniProfile((dir_ / "Ctyp.ini").string()).getString("164", "Name"),
              "Corvex Zevra O2");
}

TEST_F(AppSettingsTest, EmptyExternalCaptionShowsTheStringTableText)
{
    writeIni("[ExternApplication]\r\nName=\r\n");
    std::string text;
    if (!StringTable::Find(62783, text))
        GTEST_SKIP() << "string 62783 is not in the string table";
    EXPECT_EQ(loaded().m_externName, "&Programme externe      Strg+F5");
}

TEST_F(AppSettingsTest, WrittenFileReadsBackTheSameSettings)
{
    // Starts from a constructed object, not a loaded one, so the file holds only what Save writes.
    CAppSettings s;
    s.SetScreenSize(1024, 768);
    fillEverything(s);
    ASSERT_TRUE(s.Save());
    const std::string first = iniBytes();

    CAppSettings back = loaded();
    expectSameSettings(s, back);
    // Saving what was read changes no byte.
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(iniBytes(), first);
    // Keys the file spells as ints: colours in decimal.
    EXPECT_EQ(platform::IniProfile(ini().string()).getString("Color List Profil", "Clipprofil"),
              std::to_string(0x010203 * 2));
}

TEST_F(AppSettingsTest, ReadsAHandWrittenFileInOtherLetterCase)
{
    // Mixes bare line feeds, blanks around the equals sign and names in another letter case. The
    // case match must include letters above 0x7F, such as 0xDC against 0xFC. The literal is broken
    // after \xFC because the hex escape would otherwise take in the b and e that follow.
    writeIni("[RECENT FILE LIST]\n"
             "file1 = C:\\Logs\\Urlaub.log\n"
             "[AUSR\xDCSTUNG]\n"
             "FILE=D:\\Ausr\xFCstung.dat\n"
             "autocheck=1\n"
             "[ansicht]\n"
             "W\xC4HRUNG = \x80\n"
             "METRISCH=0\n"
             "erweitert=0\n"
             "[color list statistik]\n"
             "S\xDC\xDFWASSER=255\n"
             "\xFC" "berschnitt=0x00FF00\n"
             "[transfer]\n"
             "com=3\n"
             "SERNUM= 4711 \n"
             "[import]\n"
             "TYP=178\n"
             "[default]\n"
             "anzug=Trocki\n"
             "[1280X1024]\n"
             "mainwindow_x=10\nMAINWINDOW_Y=20\nMainWindow_DX=810\nMainWindow_dy=620\n"
             "MainWindow_Maximized=1\n");
    const CAppSettings s = loaded(1280, 1024);
    EXPECT_EQ(s.m_lastLogbook, "C:\\Logs\\Urlaub.log");
    EXPECT_EQ(s.m_equipmentFile, "D:\\Ausr\xFCstung.dat");
    EXPECT_EQ(s.m_revisionCheck, 1);
    EXPECT_EQ(s.m_currency, "\x80");
    EXPECT_EQ(s.m_metric, 0);
    EXPECT_EQ(s.m_advanced, 0);
    EXPECT_EQ(s.m_statColors[0], 255u);
    EXPECT_EQ(s.m_statColors[4], 0x00FF00u);
    EXPECT_EQ(s.m_statColors[1], 0x4040FFu);  // absent: default
    EXPECT_EQ(s.m_comPort, 3);
    EXPECT_EQ(s.m_lastSerNum, "4711");
    EXPECT_EQ(s.m_importType, 178);
    EXPECT_EQ(s.m_defaultSuit, "Trocki");
    WindowPlacement place;
    ASSERT_EQ(s.RestoreMainWindowPlacement(place), 1);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    // The _dx and _dy keys hold the right and bottom edges, not a width and height: 810 comes back
    // as it is, not as 10 + 810.
    EXPECT_EQ(place.right, 810);
    EXPECT_EQ(place.bottom, 620);
    EXPECT_EQ(place.showCmd, WindowPlacement::kShowMaximized);

    // Saving keeps the file's own spelling of sections and keys, and its other lines.
    CAppSettings again = s;
    ASSERT_TRUE(again.Save());
    const std::string bytes = iniBytes();
    // Save must change values in place. Writing under its own spelling would leave a second
    // section for the same settings; the search for [Ausr\xFCstung] below rules that out.
    EXPECT_NE(bytes.find("[AUSR\xDCSTUNG]\nFILE=D:\\Ausr\xFCstung.dat\nautocheck=1\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("file1 = C:\\Logs\\Urlaub.log\n"), std::string::npos);
    EXPECT_NE(bytes.find("MainWindow_Maximized=1\n"), std::string::npos);
    EXPECT_EQ(bytes.find("[Ausr\xFCstung]"), std::string::npos);
}

TEST_F(AppSettingsTest, OutOfRangeValuesTakeTheDefaults)
{
    // Column widths are kept from 8 to 500: 8 and 500 pass, 7 and 501 do not, and neither does
    // text such as abc. Ports are kept from 1 to 8.
    writeIni("[Tabelle]\r\nTabSp03=5\r\nTabSp04=900\r\nTabSp05=8\r\nTabSp06=500\r\n"
             "TabSp07=501\r\nTabSp08=7\r\nCTypSp04=120\r\nNachwSp01=abc\r\n"
             "[Transfer]\r\nCom=9\r\n");
    CAppSettings s = loaded();
    // TabSp00 is the index of the group's first column in the shared array, so adding 3 reaches
    // the value of key TabSp03.
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 3], -1);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 4], -1);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 5], 8);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 6], 500);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 7], -1);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::TabSp00 + 8], -1);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::CTypSp00 + 4], 120);
    EXPECT_EQ(s.m_columnWidths[CAppSettings::NachwSp00 + 1], -1);
    EXPECT_EQ(s.m_comPort, 1);
    writeIni("[Transfer]\r\nCom=0\r\n");
    EXPECT_EQ(loaded().m_comPort, 1);
}

TEST_F(AppSettingsTest, ColumnWidthKeysFollowTheFile)
{
    // All column widths share one array, with the groups laid end to end. Tpl2Sp01 is index 16
    // because its group starts at 15, and CTypSp04 is 36 + 4 = 40. Adding a column to one group
    // would shift the indexes of the groups after it. The indexes 41 and -1 lie outside the array
    // and give an empty key.
    const struct {
        int index;
        const char* key;
    } cases[] = {{0, "TabSp00"},     {10, "TabSp10"},    {11, "AnzSp00"},   {12, "AnzSp01"},
                 {13, "Tpl1Sp00"},   {16, "Tpl2Sp01"},   {17, "Part1Sp00"}, {20, "Part2Sp01"},
                 {21, "InhSp00"},    {23, "InhSp02"},    {24, "AusrSp00"},  {27, "AusrSp03"},
                 {28, "AdrSp00"},    {31, "UrlSp00"},    {34, "NachwSp00"}, {35, "NachwSp01"},
                 {36, "CTypSp00"},   {40, "CTypSp04"},   {41, ""},          {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CAppSettings::ColumnWidthKey(c.index), c.key) << c.index;
}

TEST_F(AppSettingsTest, WindowPlacesBelongToTheScreenSize)
{
    CAppSettings s = loaded(1024, 768);
    WindowPlacement main;
    main.showCmd = WindowPlacement::kShowMaximized;
    main.left = 5;
    main.top = 6;
    main.right = 805;
    main.bottom = 606;
    ASSERT_TRUE(s.SaveMainWindowPlacement(main));
    // Saved as maximized on purpose; this window has no maximized key, so it must come back as
    // normal.
    WindowPlacement data{WindowPlacement::kShowMaximized, 1, 2, 300, 400};
    ASSERT_TRUE(s.SaveDataWindowPlacement(data));
    ASSERT_TRUE(s.SaveStatMainWindowPos(40, 50));
    // Comparing the whole file shows that the three calls wrote at once, without Save, and added
    // their own keys and no other setting.
    EXPECT_EQ(iniBytes(),
              "[1024x768]\r\nMainWindow_x=5\r\nMainWindow_y=6\r\nMainWindow_dx=805\r\n"
              "MainWindow_dy=606\r\nMainWindow_maximized=1\r\n"
              "CDisplWindow_x=1\r\nCDisplWindow_y=2\r\nCDisplWindow_dx=300\r\nCDisplWindow_dy=400\r\n"
              "StatMainWindow_x=40\r\nStatMainWindow_y=50\r\n");

    CAppSettings back = loaded(1024, 768);
    WindowPlacement got;
    ASSERT_EQ(back.RestoreMainWindowPlacement(got), 1);
    EXPECT_EQ(got.showCmd, WindowPlacement::kShowMaximized);
    EXPECT_EQ(got.right, 805);
    WindowPlacement gotData;
    ASSERT_EQ(back.RestoreDataWindowPlacement(gotData), 1);
    EXPECT_EQ(gotData.showCmd, WindowPlacement::kShowNormal);  // no maximized state
    EXPECT_EQ(gotData.bottom, 400);
    int x = 0, y = 0;
    ASSERT_EQ(back.RestoreStatMainWindowPos(x, y), 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(back.RestoreProfileWindowPlacement(got), 0);
    EXPECT_EQ(back.RestoreTableWindowPlacement(got), 0);
    EXPECT_EQ(back.RestoreStatSubWindowPos(x, y), 0);

    // With restoring off the places stay in the file but are not applied.
    ASSERT_TRUE(platform::IniProfile(ini().string()).writeInt("Fenster", "Position", 0));
    CAppSettings off = loaded(1024, 768);
    // Load reads the place whatever the switch says; it is the restore calls that respect it.
    EXPECT_TRUE(off.m_mainPlace.valid);
    EXPECT_EQ(off.RestoreMainWindowPlacement(got), 0);
    EXPECT_EQ(off.RestoreStatMainWindowPos(x, y), 0);
    ASSERT_TRUE(off.Save());
    EXPECT_EQ(platform::IniProfile(ini().string()).getInt("1024x768", "MainWindow_dx", 0), 805);

    // Another screen size: a section of its own with default places; the old one stays.
    CAppSettings other = loaded(1920, 1080);
    // The file still says Position=0. Restoring is switched on here so that the 0 below comes from
    // the missing section and not from the switch.
    other.m_restorePlaces = 1;
    EXPECT_EQ(other.RestoreMainWindowPlacement(got), 0);
    WindowPlacement table{WindowPlacement::kShowNormal, 0, 0, 640, 480};
    ASSERT_TRUE(other.SaveTableWindowPlacement(table));
    const platform::IniProfile file(ini().string());
    // The fallback -1 tells a written 0 from a missing key; unlike the data window, this one has a
    // maximized key.
    EXPECT_EQ(file.getInt("1920x1080", "TabWindow_maximized", -1), 0);
    EXPECT_EQ(file.getInt("1024x768", "MainWindow_x", -1), 5);

    // A zero right or bottom edge is no valid place; -1 is no valid corner.
    writeIni("[800x600]\r\nProfilWindow_x=1\r\nProfilWindow_y=1\r\nProfilWindow_dx=0\r\n"
             "ProfilWindow_dy=100\r\nStatSubWindow_x=-1\r\nStatSubWindow_y=30\r\n");
    CAppSettings small = loaded(800, 600);
    EXPECT_FALSE(small.m_profilePlace.valid);
    EXPECT_FALSE(small.m_statSubPos.valid);
}

TEST_F(AppSettingsTest, LoadAddsTheUserComputerTypes)
{
    // The name is in capitals while Save writes Ctyp.ini, so on a case-sensitive file system Load
    // has to find the file whatever its case.
    ASSERT_TRUE(platform::writeFileAtomic((dir_ / "CTYP.INI").string(),
                                          "[68]\r\nName=Mein Computer\r\n[201]\r\nName=Eigen\r\nGas=2\r\n"));
    loaded();
    std::string name;
    ASSERT_EQ(theComputerTypes.GetName(name, 68), 1);
    EXPECT_EQ(name, "Mein Computer");
    EXPECT_EQ(theComputerTypes.IsOxygen(201), 1);
    // Code 68 is built in and is only renamed, while 201 is new: 17 + 1 = 18.
    EXPECT_EQ(theComputerTypes.GetCount(), 18);
}

TEST_F(AppSettingsTest, FailedSaveIsReported)
{
    // The folder "missing" is never created, so nothing can be written there. Load still works, as
    // it does without a file.
    platform::setCurrentProfile((dir_ / "missing" / "Mavix.ini").string());
    CAppSettings s = loaded();
    std::string error;
    EXPECT_FALSE(s.Save(&error));
    EXPECT_FALSE(error.empty());
    WindowPlacement place{WindowPlacement::kShowNormal, 0, 0, 10, 10};
    EXPECT_FALSE(s.SaveMainWindowPlacement(place, &error));
}

#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::IniProfile;
using platform::IniProfileEdit;

namespace {

fs::path freshFolder(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("suite-ini-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string readBytes(const fs::path& file)
{
    std::string bytes;
    platform::readWholeFile(file.string(), bytes);
    return bytes;
}

// Writes in place, as another program would (same inode).
void writeInPlace(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file written by hand: LF line ends, odd spacing, duplicates, a comment, a key before
// any section, Windows-1252 names, and no line end at the very end.
const std::string kHandFile =
    "top=1\n"
    "; Ansicht=comment\n"
    "[ Ansicht ]  trailing\n"
    "  Raster =  0  \n"
    "raster=5\n"
    "Quoted = \"  DM  \"\n"
    "Empty=\n"
    "\n"
    "[ansicht]\n"
    "Metrisch=0\n"
    "[Ausr\xFC" "stung]\r\n"
    "File=C:\\Taucher\\ausr.dat\r\n"
    "Autocheck=1";

} // namespace

TEST(IniProfile, ReadsByTheRulesOfTheProfileCalls)
{
    const fs::path file = freshFolder("read") / "hand.ini";
    writeInPlace(file, kHandFile);
    const IniProfile ini(file.string());

    // Letter case of sections and keys does not matter; the first match wins, also over a
    // later section of the same name.
    EXPECT_EQ(ini.getInt("ANSICHT", "RASTER", 9), 0);
    EXPECT_EQ(ini.getInt("Ansicht", "Metrisch", 9), 9);
    // Windows-1252 capitals fold onto their small letters.
    EXPECT_EQ(ini.getString("AUSR\xDCSTUNG", "file"), "C:\\Taucher\\ausr.dat");
    EXPECT_EQ(ini.getInt("ausr\xFCstung", "Autocheck", 0), 1);
    // Trimmed, and one pair of quotes dropped.
    EXPECT_EQ(ini.getString("Ansicht", "Quoted"), "  DM  ");
    // An empty value is a value for the string call and the default for the int call.
    EXPECT_TRUE(ini.hasKey("Ansicht", "Empty"));
    EXPECT_EQ(ini.getString("Ansicht", "Empty", "x"), "");
    EXPECT_EQ(ini.getInt("Ansicht", "Empty", 42), 42);
    // Comments and keys before the first section belong to no section.
    EXPECT_FALSE(ini.hasKey("Ansicht", "; Ansicht"));
    EXPECT_FALSE(ini.hasKey("", "top"));
    EXPECT_EQ(ini.getString("Nowhere", "Raster", "def"), "def");
    EXPECT_EQ(IniProfile((file.parent_path() / "missing.ini").string()).getInt("A", "B", 7), 7);
}

TEST(IniProfile, FoldsOnlyLetters)
{
    using platform::profileNamesEqual;
    EXPECT_TRUE(profileNamesEqual("\x8A\x8C\x8E\x9F\xC0\xDE", "\x9A\x9C\x9E\xFF\xE0\xFE"));
    EXPECT_FALSE(profileNamesEqual("\xD7", "\xF7"));  // multiplication and division signs
    EXPECT_FALSE(profileNamesEqual("\xDF", "ss"));
    EXPECT_FALSE(profileNamesEqual("[", "{"));
}

TEST(IniProfile, ParsesIntegersLikeTheProfileCall)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"-1", -1},        {" +17 ", 17},      {"12abc", 12},        {"abc", 0},
        {"", std::nullopt}, {"   ", std::nullopt}, {"0x800000", 0x800000}, {"0XfF", 255},
        {"0xFFFFFFFF", -1}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::parseProfileInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(IniProfile, WriteChangesOnlyItsLine)
{
    const fs::path file = freshFolder("write") / "hand.ini";
    writeInPlace(file, kHandFile);
    const IniProfile ini(file.string());

    // An existing key: its line is rewritten with the key as spelled, its LF end kept.
    ASSERT_TRUE(ini.writeInt("ANSICHT", "raster", 2));
    std::string expected = kHandFile;
    expected.replace(expected.find("  Raster =  0  \n"), 16, "Raster=2\n");
    EXPECT_EQ(readBytes(file), expected);

    // A new key goes after the last non-blank line of the first matching section, with CR LF.
    ASSERT_TRUE(ini.writeString("ansicht", "Neu", "x y"));
    expected.insert(expected.find("Empty=\n") + 7, "Neu=x y\r\n");
    EXPECT_EQ(readBytes(file), expected);

    // A key in the last section, whose last line had no line end.
    ASSERT_TRUE(ini.writeInt("Ausr\xFCstung", "Zahl", -3));
    expected += "\r\nZahl=-3\r\n";
    EXPECT_EQ(readBytes(file), expected);

    // A new section is appended after a blank line.
    ASSERT_TRUE(ini.writeString("Neu", "K", "\xE9t\xE9"));
    expected += "\r\n[Neu]\r\nK=\xE9t\xE9\r\n";
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_EQ(ini.getString("NEU", "k"), "\xE9t\xE9");
}

TEST(IniProfile, CreatesTheFileOnWrite)
{
    const fs::path file = freshFolder("create") / "new.ini";
    const IniProfile ini(file.string());
    ASSERT_TRUE(ini.writeString("Recent File List", "File1", "C:\\a.log"));
    ASSERT_TRUE(ini.writeInt("Recent File List", "File2", 5));
    EXPECT_EQ(readBytes(file), "[Recent File List]\r\nFile1=C:\\a.log\r\nFile2=5\r\n");

    // Reading a CR LF file gives values without the CR.
    EXPECT_EQ(ini.getString("recent file list", "FILE1"), "C:\\a.log");
}

TEST(IniProfile, ProfileOfTheDesktopWritesNewLinesWithLf)
{
    const fs::path file = freshFolder("lf") / "mimeapps.list";
    const IniProfile ini(file.string(), platform::IniLineEnd::Lf);
    ASSERT_TRUE(ini.writeString("Default Applications", "text/plain", "editor.desktop"));
    ASSERT_TRUE(ini.writeString("Added Associations", "a/b", "x.desktop;"));
    ASSERT_TRUE(ini.writeString("Default Applications", "application/x-y", "z.desktop"));
    EXPECT_EQ(readBytes(file), "[Default Applications]\ntext/plain=editor.desktop\napplication/x-y=z.desktop\n"
                               "\n[Added Associations]\na/b=x.desktop;\n");
    // A line that has its own end keeps it.
    writeInPlace(file, "[Default Applications]\r\ntext/plain=old\r\n");
    ASSERT_TRUE(ini.writeString("Default Applications", "text/plain", "new"));
    ASSERT_TRUE(ini.writeString("Default Applications", "a/c", "c"));
    EXPECT_EQ(readBytes(file), "[Default Applications]\r\ntext/plain=new\r\na/c=c\n");
}

TEST(IniProfile, DeletesKeysAndSections)
{
    const fs::path file = freshFolder("delete") / "d.ini";
    writeInPlace(file, "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n");
    const IniProfile ini(file.string());
    ASSERT_TRUE(ini.deleteKey("a", "X"));
    ASSERT_TRUE(ini.deleteSection("b"));
    EXPECT_EQ(readBytes(file), "[A]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n");
    // Deleting what is not there changes nothing and is no failure.
    ASSERT_TRUE(ini.deleteKey("A", "nope"));
    ASSERT_TRUE(ini.deleteSection("nope"));
    EXPECT_EQ(readBytes(file), "[A]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n");
}

TEST(IniProfile, RefusesWhatCannotBeOneLine)
{
    const fs::path file = freshFolder("refuse") / "r.ini";
    writeInPlace(file, "[A]\nx=1\n");
    const IniProfile ini(file.string());
    std::string error;
    EXPECT_FALSE(ini.writeString("A", "x", "two\r\n[lines]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ini.writeString("A", "k=v", "1"));
    EXPECT_FALSE(ini.writeString("A]", "k", "1"));
    EXPECT_FALSE(ini.writeString("", "k", "1"));
    EXPECT_EQ(readBytes(file), "[A]\nx=1\n");

    // One refused change stops the whole edit.
    IniProfileEdit edit(file.string());
    EXPECT_TRUE(edit.writeInt("A", "y", 2));
    EXPECT_FALSE(edit.writeString("A", "z", "a\nb"));
    EXPECT_FALSE(edit.commit());
    EXPECT_EQ(readBytes(file), "[A]\nx=1\n");
}

TEST(IniProfile, ReportsAFailedWriteAndKeepsTheOldFile)
{
    const fs::path dir = freshFolder("fail");
    std::string error;
    EXPECT_FALSE(IniProfile((dir / "no" / "such" / "x.ini").string()).writeInt("A", "b", 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(IniProfile("").writeInt("A", "b", 1));

    // A path that exists but cannot be read as a file is not replaced.
    fs::create_directories(dir / "folder.ini");
    EXPECT_FALSE(IniProfile((dir / "folder.ini").string()).writeInt("A", "b", 1));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));
}

TEST(IniProfile, SeesChangesMadeByOthers)
{
    const fs::path file = freshFolder("cache") / "c.ini";
    const IniProfile ini(file.string());
    ASSERT_TRUE(ini.writeInt("A", "x", 1));
    EXPECT_EQ(ini.getInt("A", "x", 0), 1);

    // Another program rewrites the file in place with the same size.
    writeInPlace(file, "[A]\r\nx=2\r\n");
    const auto later = fs::last_write_time(file) + std::chrono::seconds(2);
    fs::last_write_time(file, later);
    EXPECT_EQ(ini.getInt("A", "x", 0), 2);

    // A longer file, and a file removed.
    writeInPlace(file, "[A]\r\nx=33\r\n");
    EXPECT_EQ(ini.getInt("A", "x", 0), 33);
    fs::remove(file);
    EXPECT_EQ(ini.getInt("A", "x", 0), 0);
}

TEST(IniProfile, EditAppliesManyChangesInOneWrite)
{
    const fs::path file = freshFolder("edit") / "e.ini";
    writeInPlace(file, "[Keep]\nthis=line\n");
    IniProfileEdit edit(file.string());
    for (int i = 0; i < 100; ++i)
        edit.writeInt("Tabelle", "K" + std::to_string(i), i);
    EXPECT_EQ(edit.getInt("tabelle", "k42", -1), 42);
    EXPECT_EQ(IniProfile(file.string()).getInt("Tabelle", "K42", -1), -1);  // not yet written
    ASSERT_TRUE(edit.commit());
    EXPECT_EQ(IniProfile(file.string()).getInt("Tabelle", "K99", -1), 99);
    EXPECT_EQ(readBytes(file).substr(0, 18), "[Keep]\nthis=line\n\r");

    // clear() replaces the whole file.
    IniProfileEdit fresh(file.string());
    fresh.clear();
    fresh.writeInt("Only", "one", 1);
    ASSERT_TRUE(fresh.commit());
    EXPECT_EQ(readBytes(file), "[Only]\r\none=1\r\n");
}

TEST(IniProfile, CurrentProfileCanBeSwitched)
{
    const fs::path dir = freshFolder("current");
    platform::setCurrentProfile((dir / "Ctyp.ini").string());
    EXPECT_EQ(IniProfile::current().path(), (dir / "Ctyp.ini").string());
    ASSERT_TRUE(IniProfile::current().writeInt("0", "Gas", 0));
    EXPECT_TRUE(fs::exists(dir / "Ctyp.ini"));

    // Back to the default: Mavix.ini beside the program.
    platform::setCurrentProfile("");
    const std::string def = platform::currentProfile();
    EXPECT_EQ(fs::path(def).filename().string(), "Mavix.ini");
}

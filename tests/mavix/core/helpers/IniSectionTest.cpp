#include "mavix/core/IniSection.h"

#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string writeIni(const char* name, const std::string& bytes)
{
    const fs::path dir = fs::temp_directory_path() / ("suite-ini-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(platform::writeFileAtomic(path, bytes));
    return path;
}

std::string value(const CIniSection& ini, const std::string& key)
{
    std::string out = "<absent>";
    ini.GetString(out, key);
    return out;
}

const char* const kFile =
    "; Guardian export\r\n"
    "[Other]\r\n"
    "Depth=99\r\n"
    "[DIVE] trailing text\r\n"
    "; a remark with [brackets] does not end the section\r\n"
    "Depth   =   42   ; metres\r\n"
    "\tTemp\t=\t18\r\n"
    "NoEquals\r\n"
    "  Lead=7\r\n"
    "Empty =\r\n"
    "depth=1\r\n"
    "Number=  -12xyz\r\n"
    "Big=99999999999\r\n"
    "\r\n"
    "   \r\n"
    "Text=a = b\r\n"
    "[Next]\r\n"
    "After=1\r\n";

} // namespace

TEST(IniSection, ReadsKeysAndValuesOfOneSection)
{
    CIniSection ini(writeIni("a.txt", kFile));
    ASSERT_EQ(ini.LoadSection("dive"), 1); // capitals in the file, small letters asked
    EXPECT_EQ(value(ini, "Depth"), "42");   // first entry wins over "depth=1"
    EXPECT_EQ(value(ini, "DEPTH"), "42");
    EXPECT_EQ(value(ini, "Temp"), "<absent>"); // the tab became a leading blank
    EXPECT_EQ(value(ini, " Temp"), "18");
    EXPECT_EQ(value(ini, "NoEquals"), "");
    EXPECT_EQ(value(ini, "Lead"), "<absent>"); // leading blanks stay part of the key
    EXPECT_EQ(value(ini, "  Lead"), "7");
    EXPECT_EQ(value(ini, "Empty"), "");
    EXPECT_EQ(value(ini, "Text"), "a = b");
    EXPECT_EQ(value(ini, "After"), "<absent>"); // the next section ended this one
    EXPECT_EQ(ini.Count(), 9);

    int n = 5;
    EXPECT_EQ(ini.GetInt(n, "Depth"), 1);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(ini.GetInt(n, "Number"), 1);
    EXPECT_EQ(n, -12);
    EXPECT_EQ(ini.GetInt(n, "NoEquals"), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ini.GetInt(n, "Big"), 1);
    EXPECT_EQ(n, INT_MAX);
    n = 5;
    EXPECT_EQ(ini.GetInt(n, "Missing"), 0);
    EXPECT_EQ(n, 5);

    // Loading another section forgets the first.
    ASSERT_EQ(ini.LoadSection("Other"), 1);
    EXPECT_EQ(value(ini, "Depth"), "99");
    EXPECT_EQ(value(ini, "NoEquals"), "<absent>");
}

TEST(IniSection, MissingFileOrSectionIsEmpty)
{
    CIniSection missing("/nonexistent/folder/x.ini");
    EXPECT_EQ(missing.LoadSection("Dive"), 0);
    std::string out = "keep";
    EXPECT_EQ(missing.GetString(out, "Depth"), 0);
    EXPECT_EQ(out, "keep");

    CIniSection ini(writeIni("b.txt", "[Dive]\n; only a remark\n\n[Empty]\n[Last]\nA=1"));
    EXPECT_EQ(ini.LoadSection("Nope"), 0);
    EXPECT_EQ(ini.LoadSection("Dive"), 0);  // no entries: not found
    EXPECT_EQ(ini.LoadSection("Empty"), 0);
    EXPECT_EQ(ini.LoadSection("Last"), 1);  // last line without a line feed
    EXPECT_EQ(value(ini, "a"), "1");
    EXPECT_EQ(ini.LoadSection("Las"), 0);   // the header is matched with its bracket
    ini.Clear();
    EXPECT_EQ(value(ini, "A"), "<absent>");
}

TEST(IniSection, LongLinesAndOddBytesStayWhole)
{
    const std::string longValue(400, 'v');
    CIniSection ini(writeIni("c.txt", "[S]\nLong=" + longValue + "\nK=a" + std::string(1, '\0') +
                                          "b\nL=\x84\xE1\n"));
    ASSERT_EQ(ini.LoadSection("s"), 1);
    EXPECT_EQ(value(ini, "long"), longValue);
    EXPECT_EQ(value(ini, "K"), "a");        // a line ends at a NUL
    EXPECT_EQ(value(ini, "l"), "\x84\xE1"); // bytes are kept as they are
    EXPECT_EQ(ini.Count(), 3);
}

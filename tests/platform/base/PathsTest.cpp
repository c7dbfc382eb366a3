/*
 * Checks how paths are split, joined and made absolute, and how files are found when their letter
 * case differs from the name asked for. The lookups run on real files in a temporary folder,
 * because the result has to carry the spelling found on disk. The program folder comes from an
 * explicit setting first, then from the environment, then from the place of the executable.
 */
#include "platform/base/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Old content is removed first, so files left by an earlier run cannot satisfy a lookup.
fs::path freshFolder(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("suite-paths-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void touch(const fs::path& file)
{
    std::ofstream(file) << "x";
}

// The program folder setting and the environment variable hold for the whole process. They are
// cleared after each test, also when one stops early at a failed ASSERT.
class ProgramDirTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::setProgramDir("");
        ::unsetenv("SUITE_PROGRAM_DIR");
    }
};

} // namespace

TEST(Paths, SplitsWithBothSeparators)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    };
    // The folder keeps its last separator, so folder, name and ext joined give the path back. The
    // extension starts at the last dot behind the last separator of either kind: "c.tar.gz" gives
    // "c.tar" and ".gz", while the dot in "dir.d/noext" counts for nothing.
    const Case cases[] = {
        {"x/Log1.log", "x/", "Log1", ".log"},
        {"C:\\MAVIX\\DATA\\Log1.LOG", "C:\\MAVIX\\DATA\\", "Log1", ".LOG"},
        {"a\\b/c.tar.gz", "a\\b/", "c.tar", ".gz"},
        {"dir.d/noext", "dir.d/", "noext", ""},
        {"Log1.log", "", "Log1", ".log"},
        {"dir/", "dir/", "", ""},
        {"/.hidden", "/", "", ".hidden"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const platform::PathParts parts = platform::splitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.ext, c.ext) << c.path;
    }
}

TEST(Paths, CompanionKeepsFolderAndName)
{
    EXPECT_EQ(platform::companionPath("x/Log1.log", ".add"), "x/Log1.add");
    // An extension given without its dot gets one.
    EXPECT_EQ(platform::companionPath("x/Log1.log", "add"), "x/Log1.add");
    // The dot in the folder name is not taken for the start of an extension, so nothing is cut
    // off.
    EXPECT_EQ(platform::companionPath("x.y\\Log1", ".add"), "x.y\\Log1.add");
    EXPECT_EQ(platform::companionPath("x/Log1.log", ""), "x/Log1");
    EXPECT_EQ(platform::joinPath("a", "b"), "a/b");
    EXPECT_EQ(platform::joinPath("a/", "b"), "a/b");
    EXPECT_EQ(platform::joinPath("", "b"), "b");
}

TEST(Paths, AbsolutePathsKeepTheirBytes)
{
    const std::string cwd = fs::current_path().string();
    struct Case {
        std::string in, out;
    };
    // Going up from the root stays at the root, and an empty path stays empty instead of becoming
    // the current folder. The lone byte E9 is not valid UTF-8 and has to pass through unchanged.
    const Case cases[] = {
        {"/a/b/../c/./d.log", "/a/c/d.log"},
        {"//a///b/", "/a/b"},
        {"/..", "/"},
        {"x/Plong\xE9" "e.log", cwd + "/x/Plong\xE9" "e.log"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::absolutePath(c.in), c.out) << c.in;
}

TEST(Paths, FindsFilesWithoutRegardToLetterCase)
{
    const fs::path dir = freshFolder("case");
    touch(dir / "KVREAL.TAB");
    fs::create_directory(dir / "Sub");
    const auto found = platform::findFileNoCase(dir.string(), "KvREAL.TAB");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (dir / "KVREAL.TAB").string());
    // A name that is only the beginning of a file's name is no match.
    EXPECT_FALSE(platform::findFileNoCase(dir.string(), "KvREAL.TA").has_value());
    EXPECT_FALSE(platform::findFileNoCase(dir.string(), "sub").has_value()); // a folder
    EXPECT_FALSE(platform::findFileNoCase((dir / "missing").string(), "x").has_value());
    EXPECT_FALSE(platform::findFileNoCase(dir.string(), "").has_value());

    // An exact match wins over other spellings.
    touch(dir / "KvREAL.TAB");
    // Two files now differ only in letter case, so the search may not stop at the first one that
    // folds to the name.
    EXPECT_EQ(*platform::findFileNoCase(dir.string(), "KvREAL.TAB"), (dir / "KvREAL.TAB").string());

    // Letters beyond ASCII fold too.
    touch(dir / "\xC3\x9C" "BUNG.TXT");
    // The bytes are the UTF-8 forms of the capital and the small u with umlaut. value_or turns a
    // missing result into a failed comparison instead of reading an empty optional.
    EXPECT_EQ(platform::findFileNoCase(dir.string(), "\xC3\xBC" "bung.txt").value_or(""),
              (dir / "\xC3\x9C" "BUNG.TXT").string());

    // Names that are not UTF-8 are told apart by their bytes: another logbook's companion
    // whose name differs in such a byte is not this one's.
    touch(dir / "Caf\xE9.add");
    EXPECT_FALSE(platform::findFileNoCase(dir.string(), "Caf\xE8.add").has_value());
    // The ASCII letters around such a byte still fold.
    EXPECT_EQ(platform::findFileNoCase(dir.string(), "CAF\xE9.ADD").value_or(""),
              (dir / "Caf\xE9.add").string());

    // Log1.log is never created, so only its folder matters here. An existing file comes back with
    // its spelling on disk, a missing one with the name as given.
    EXPECT_EQ(platform::besideFile((dir / "Log1.log").string(), "kvreal.tab"),
              (dir / "KVREAL.TAB").string());
    EXPECT_EQ(platform::besideFile((dir / "Log1.log").string(), "Log1.add"),
              (dir / "Log1.add").string());
}

TEST_F(ProgramDirTest, IsTheExecutableFolderUnlessPointedElsewhere)
{
    // This must run before the variable is set, and it needs an environment that does not set it
    // already. Both sides are made canonical so that symbolic links make no difference.
    EXPECT_EQ(fs::canonical(platform::programDir()), fs::canonical(SUITE_BIN_DIR));

    const fs::path envDir = freshFolder("env");
    ::setenv("SUITE_PROGRAM_DIR", (envDir.string() + "/").c_str(), 1);
    // The variable takes effect although programDir() was called before, and its trailing slash is
    // dropped.
    EXPECT_EQ(platform::programDir(), envDir.string());

    const fs::path setDir = freshFolder("set");
    platform::setProgramDir(setDir.string());
    EXPECT_EQ(platform::programDir(), setDir.string());

    touch(setDir / "MAVIX.INI");
    EXPECT_EQ(platform::besideProgram("Mavix.ini"), (setDir / "MAVIX.INI").string());
    EXPECT_EQ(platform::besideProgram("New.cst"), (setDir / "New.cst").string());

    platform::setProgramDir("");
    // Clearing the setting uncovers the variable, which is still set.
    EXPECT_EQ(platform::programDir(), envDir.string());
}

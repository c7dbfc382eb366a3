// The installer's steps without windows: the typed folder, the folders made and removed
// again, the overwrite switch, and the medium made from a build folder of small files.
#include "setup/core/InstallSteps.h"
#include "setup/core/Medium.h"

#include "platform/base/FileIo.h"
#include "platform/setup/LzFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(InstallSteps, TypedFolderIsAbsoluteAfterTheHomeFolder)
{
    const char* old = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string saved = old ? old : "";
    ::setenv("HOME", "/home/diver", 1);
    struct Case {
        const char* typed;
        const char* folder;
    };
    // An empty result means the folder is refused. Only a tilde alone or before a slash stands for
    // the home folder, so ~diver/x is refused like any relative path. Slashes at the end go,
    // except when the path is the root itself; double ones inside stay.
    const Case cases[] = {
        {"~", "/home/diver"},           {"~/KOVENWIN", "/home/diver/KOVENWIN"},
        {"/opt/KOVENWIN/", "/opt/KOVENWIN"}, {"/opt//x//", "/opt//x"},
        {"/", "/"},                     {"KOVENWIN", ""},
        {"~diver/x", ""},               {"", ""},
        {"C:\\KOVENWIN", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveFolder(c.typed), c.folder) << c.typed;
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(InstallSteps, MakeDirectoryMakesTheParentsAndTellsThem)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::vector<std::string> made;
    EXPECT_EQ(MakeDirectory(base + "/a/b/c", &made), 0);
    // The list runs from the outermost new folder to the innermost and leaves out base, which was
    // there before.
    EXPECT_EQ(made, (std::vector<std::string>{base + "/a", base + "/a/b", base + "/a/b/c"}));
    EXPECT_EQ(MakeDirectory(base + "/a/b/c", &made), 0);
    // Folders that exist already count as success but are not added, so a later clean-up touches
    // only what these calls made.
    EXPECT_EQ(made.size(), 3u);
    ASSERT_TRUE(platform::writeFileAtomic(base + "/a/b/file", "x"));
    std::string reason;
    // A file in the folder's place is a failure, whether it is the last part of the path or one
    // before it. The list may be null.
    EXPECT_EQ(MakeDirectory(base + "/a/b/file", nullptr, &reason), 1);
    EXPECT_EQ(MakeDirectory(base + "/a/b/file/d", nullptr, &reason), 1);
    EXPECT_EQ(reason, "Not a directory");
    // Only empty folders go.
    RemoveEmptyFolders(made);
    // The file written above keeps b, and with it a, although both are in the list; only the empty
    // c is removed.
    EXPECT_TRUE(QDir(QString::fromStdString(base + "/a/b")).exists());
    EXPECT_FALSE(QDir(QString::fromStdString(base + "/a/b/c")).exists());
}

TEST(InstallSteps, ExpandCopyKeepsAnExistingFileWithoutOverwrite)
{
    QTemporaryDir dir;
    const std::string source = dir.filePath("KOVENWIN.LA_").toStdString();
    const std::string target = dir.filePath("kovenwin.lan").toStdString();
    std::string packed;
    ASSERT_TRUE(platform::lzCompress("texts", 'N', packed));
    ASSERT_TRUE(platform::writeFileAtomic(source, packed));
    ASSERT_TRUE(platform::writeFileAtomic(target, "old"));
    TExpandedFile expanded;
    // The name asked for differs from the existing file in letter case only and still counts as
    // that file, so code 1 comes back as for the exact name.
    EXPECT_EQ(ExpandCopy(source, dir.filePath("KOVENWIN.LAN").toStdString(), false, &expanded), 1);
    EXPECT_EQ(ExpandCopy(source, target, false, &expanded), 1);
    EXPECT_STREQ(CopyErrorText(1), "File already exist and switch = 0");
    // With overwrite the file in the folder keeps its letter case.
    ASSERT_EQ(ExpandCopy(source, dir.filePath("KOVENWIN.LAN").toStdString(), true, &expanded), 0);
    EXPECT_EQ(expanded.destination, target);
    // ExpandCopy describes its result in expanded, and PlaceFiles takes it from there; the target
    // is read only after both steps.
    ASSERT_TRUE(PlaceFiles({expanded}, {}));
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile(target, bytes));
    EXPECT_EQ(bytes, "texts");
    // The source and the one target. A second file in the other spelling or a hidden temporary one
    // would make it three.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

class MediumTest : public ::testing::Test {
protected:
    // Gives every source different bytes, so a mix-up of files shows. The 300 equal letters make
    // each one compress well, which the size check below needs. The medium folder is deliberately
    // not created here.
    void SetUp() override
    {
        build = dir.filePath("bin").toStdString();
        out = dir.filePath("medium").toStdString();
        QDir(dir.path()).mkpath("bin");
        for (const TMediumSource& s : kMediumSources)
            put(s.buildName, std::string("bytes of ") + s.buildName + std::string(300, 'z'));
        put("setup", "the installer");
    }
    void put(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(platform::writeFileAtomic(build + "/" + name, bytes));
    }

    QTemporaryDir dir;
    std::string build, out;
};

TEST_F(MediumTest, MissingSourcesAreNamedAndNothingIsWritten)
{
    std::remove((build + "/sirulwin").c_str());
    std::remove((build + "/KVASC.TAB").c_str());
    const TMediumResult result = MakeMedium(build, build + "/setup", out);
    EXPECT_FALSE(result.ok);
    // The names come in an order of MakeMedium's own, not the one in which the files were removed,
    // and one call reports them all.
    EXPECT_EQ(result.missing, (std::vector<std::string>{"KVASC.TAB", "sirulwin"}));
    // Not even the folder is made, so the sources must be checked before the first write.
    EXPECT_FALSE(QDir(QString::fromStdString(out)).exists());
}

TEST_F(MediumTest, FilesAreCompressedUnderTheirMediumNamesBesideTheInstaller)
{
    // Names in the build folder are found in any letter case.
    std::rename((build + "/KOVENWIN.BMP").c_str(), (build + "/KovenWin.bmp").c_str());
    const TMediumResult result = MakeMedium(build, build + "/setup", out);
    ASSERT_TRUE(result.ok) << result.error;
    // The twelve compressed files and the installer.
    EXPECT_EQ(result.written.size(), 13u);
    for (const TMediumSource& s : kMediumSources) {
        const std::string medium = out + "/" + MediumName(s.installName);
        std::string packed, expanded, name;
        ASSERT_TRUE(platform::readWholeFile(medium, packed)) << medium;
        ASSERT_EQ(platform::lzExpandBytes(packed, expanded), platform::kLzDone);
        EXPECT_EQ(expanded, std::string("bytes of ") + s.buildName + std::string(300, 'z'));
        EXPECT_LT(packed.size(), expanded.size());
        // The medium name has lost its last letter, as in KOVENWIN.LA_ for KOVENWIN.LAN. The full
        // name can be had again only because the compressed file stores that letter.
        ASSERT_EQ(platform::lzExpandedName(medium, name), platform::kLzDone);
        EXPECT_EQ(name, s.installName);
    }
    struct stat st {};
    ASSERT_EQ(::stat((out + "/setup").c_str(), &st), 0);
    // The source was written as plain data with no execute bit asked for, so MakeMedium has to see
    // to it that the owner can start the copy.
    EXPECT_NE(st.st_mode & 0100, 0u);
}

} // namespace

/*
 * Checks that files are written whole or not at all, alone and as a pair, and that reading gives
 * back the exact bytes. Each test works in its own emptied folder, provokes a failure through a
 * size limit, a missing folder or a folder in the way, and then looks at the old bytes and at
 * leftover files.
 */
#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The process id keeps parallel runs apart, and emptying the folder first removes what an earlier
// run with the same id left, which would upset the entry counts.
fs::path freshFolder(const char* name)
{
    fs::path dir = fs::temp_directory_path() / ("suite-fileio-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

} // namespace

TEST(FileIo, WritesAndReadsBackExactBytes)
{
    const fs::path file = freshFolder("rw") / "a.bin";
    // The explicit length is needed because the text starts with a zero byte, where a plain C
    // string would end.
    const std::string bytes("\x00\x01\xff\r\n text", 10);
    ASSERT_TRUE(platform::writeFileAtomic(file.string(), bytes));
    std::string back;
    ASSERT_TRUE(platform::readWholeFile(file.string(), back));
    EXPECT_EQ(back, bytes);
    EXPECT_TRUE(platform::fileExists(file.string()));
}

TEST(FileIo, FailedWriteLeavesOldFileWhole)
{
    const fs::path dir = freshFolder("full");
    const fs::path file = dir / "keep.bin";
    ASSERT_TRUE(platform::writeFileAtomic(file.string(), "old"));

    // A file-size limit makes the write of the new bytes fail as a full disk would,
    // whoever runs the test.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit is lowered, so the process may raise it again. SIGXFSZ is ignored above
    // because it would otherwise end the process instead of letting the write fail.
    tight.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string error;
    const bool written = platform::writeFileAtomic(file.string(), std::string(4096, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    std::string back;
    ASSERT_TRUE(platform::readWholeFile(file.string(), back));
    EXPECT_EQ(back, "old");
    // One entry means that only keep.bin itself is there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(FileIo, WriteIntoMissingFolderFails)
{
    const fs::path file = freshFolder("missing") / "no" / "such" / "x.bin";
    std::string error;
    EXPECT_FALSE(platform::writeFileAtomic(file.string(), "x", &error));
    EXPECT_FALSE(platform::fileExists(file.string()));
    // Starts filled, to show that a failed read empties the string.
    std::string back = "junk";
    EXPECT_FALSE(platform::readWholeFile(file.string(), back));
    EXPECT_TRUE(back.empty());
}

TEST(FileIo, JointWriteReplacesAllOrNone)
{
    const fs::path dir = freshFolder("joint");
    const fs::path a = dir / "a.log";
    const fs::path b = dir / "a.add";
    ASSERT_TRUE(platform::writeFileAtomic(a.string(), "old a"));
    // The first file exists and the second does not, so this covers replacing and creating in one
    // call.
    ASSERT_TRUE(platform::writeFilesAtomic({{a.string(), "new a"}, {b.string(), "new b"}}));
    std::string back;
    ASSERT_TRUE(platform::readWholeFile(a.string(), back));
    EXPECT_EQ(back, "new a");
    ASSERT_TRUE(platform::readWholeFile(b.string(), back));
    EXPECT_EQ(back, "new b");

    // The second file cannot be written: the first keeps its old bytes.
    fs::remove(b);
    // A folder with something in it now has the second file's name, so no file can be renamed onto
    // it.
    fs::create_directories(b / "x");
    std::string error;
    // 99 is no index of the pair, so the 1 expected below must have been set by the call.
    std::size_t failed = 99;
    EXPECT_FALSE(platform::writeFilesAtomic({{a.string(), "newer a"}, {b.string(), "newer b"}}, &error, &failed));
    EXPECT_EQ(failed, 1u);
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(platform::readWholeFile(a.string(), back));
    EXPECT_EQ(back, "new a");
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        (void)entry;
        ++entries;
    }
    // The two are a.log and the folder a.add.
    EXPECT_EQ(entries, 2);
}

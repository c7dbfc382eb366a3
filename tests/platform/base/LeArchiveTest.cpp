/*
 * Checks that LeWriter and LeReader agree on the little-endian layout of numbers, counted texts
 * and raw bytes, first in memory and then through a file on disk. The bytes carry no field marks,
 * so the reader has to ask for the same widths in the same order as they were written. Reading
 * past the end yields zeros for the lacking bytes and sets a failure that stays set, so a caller
 * can read a whole record and check once.
 */
#include "platform/base/LeArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(LeArchive, WriterAndReaderAgreeOnEveryWidth)
{
    platform::LeWriter w;
    w.u8(0xAB);
    w.i8(-2);
    w.u16(0x1234);
    w.i16(-32768);
    w.u32(0xDEADBEEF);
    w.i32(-5);
    w.f32(-1.3f);
    w.countedText("abc");
    w.bytes("xy", 2);
    w.zeros(3);
    // -2 is stored as FE, and 0x1234 puts its low byte 34 before 12.
    EXPECT_EQ(w.buffer().substr(0, 4), std::string("\xAB\xFE\x34\x12", 4));

    platform::LeReader r("p.log", w.buffer());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i8(), -2);
    EXPECT_EQ(r.u16(), 0x1234);
    EXPECT_EQ(r.i16(), -32768);
    EXPECT_EQ(r.u32(), 0xDEADBEEFu);
    EXPECT_EQ(r.i32(), -5);
    EXPECT_EQ(r.f32(), -1.3f);
    // The limit of 7 leaves the eighth byte for the closing NUL.
    char text[8];
    EXPECT_EQ(r.countedText(text, 7), 3u);
    EXPECT_STREQ(text, "abc");
    char two[2];
    r.bytes(two, 2);
    EXPECT_EQ(std::string(two, 2), "xy");
    r.skip(3);
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.path(), "p.log");
}

TEST(LeArchive, ShortReadsGiveZerosAndStickyFailure)
{
    platform::LeReader r("", std::string("\x01\x02\x03", 3));
    EXPECT_EQ(r.u16(), 0x0201);
    EXPECT_EQ(r.u32(), 0x03u);  // one byte left: the rest reads as zero
    EXPECT_TRUE(r.failed());
    // Once failed, the reader goes on giving zeros.
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u16(), 0);
    EXPECT_TRUE(r.failed());

    platform::LeReader b("", std::string("\x05", 1));
    char buf[4] = {'a', 'a', 'a', 'a'};
    b.bytes(buf, 4);
    // The length is given because the expected bytes contain NULs.
    EXPECT_EQ(std::string(buf, 4), std::string("\x05\0\0\0", 4));
    EXPECT_TRUE(b.failed());
}

TEST(LeArchive, CountedTextConsumesAllAndKeepsTheLimit)
{
    // The count byte says ten, but the limit is four. The call stores "0123", returns the full
    // count and steps over all ten characters, so the next read finds the Z.
    std::string bytes(1, '\x0A');
    bytes += "0123456789Z";
    platform::LeReader r("", bytes);
    char text[5];
    EXPECT_EQ(r.countedText(text, 4), 10u);
    EXPECT_STREQ(text, "0123");
    EXPECT_EQ(r.u8(), 'Z');
    EXPECT_TRUE(r.ok());

    // A count beyond the end: what is there, NUL-terminated, and a failure.
    platform::LeReader s("", std::string("\x09" "ab", 3));
    char t[16];
    s.countedText(t, 15);
    EXPECT_STREQ(t, "ab");
    EXPECT_TRUE(s.failed());

    platform::LeWriter w;
    w.countedText(std::string(300, 'q'));
    // The count is a single byte, so 300 characters are cut to 255, which makes 256 bytes with the
    // count.
    EXPECT_EQ(w.buffer().size(), 256u);
    EXPECT_EQ(static_cast<unsigned char>(w.buffer()[0]), 255u);
}

TEST(LeArchive, SavesThroughTheFileAndOpensBack)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("suite-learchive-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "a.bin").string();
    platform::LeWriter w(path);
    w.u32(42);
    ASSERT_TRUE(w.save());
    platform::LeReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_EQ(r.u32(), 42u);

    platform::LeReader missing;
    std::string error;
    EXPECT_FALSE(missing.open((dir / "none.bin").string(), &error));
    EXPECT_TRUE(missing.failed());
    EXPECT_FALSE(error.empty());

    // The parent folders do not exist, so the failure shows up in save() and not in the
    // constructor.
    platform::LeWriter bad((dir / "no" / "such" / "x.bin").string());
    EXPECT_FALSE(bad.save(&error));
    fs::remove_all(dir);
}

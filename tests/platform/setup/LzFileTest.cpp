// Compressed files of the medium: expansion of data stated item by item, each way a file can
// be refused, and round trips through the compressor and the streamed expansion.
#include "platform/setup/LzFile.h"

#include "platform/base/FileIo.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// A compressed file stated as its header and its items; the flag bytes are made from the
// items, eight to a group.
class Lz {
public:
    // The header is 14 bytes: eight signature bytes, the mode, the last character of the original
    // name and the expanded length, low byte first. The length is taken from the caller and not
    // from the items, so a test can state data that is too long or too short for it.
    explicit Lz(std::uint32_t length, char lastChar = 'E', char mode = 'A')
    {
        head_ = std::string("\x53\x5A\x44\x44\x88\xF0\x27\x33", 8);
        head_ += mode;
        head_ += lastChar;
        for (int shift = 0; shift < 32; shift += 8)
            head_ += static_cast<char>((length >> shift) & 0xFF);
    }
    Lz& lit(const std::string& text)
    {
        for (char c : text)
            item(true, std::string(1, c));
        return *this;
    }
    // The position is a place in the 4096-byte window, not a distance back; the first expanded
    // byte lands at 4080. Its low eight bits go in the first byte, and its upper four share the
    // second with the length less 3, so lengths run from 3 to 18. For position 4080 and length 4
    // the bytes are F0 and F1.
    Lz& ref(unsigned position, unsigned length)
    {
        std::string two;
        two += static_cast<char>(position & 0xFF);
        two += static_cast<char>(((position >> 4) & 0xF0) | (length - 3));
        item(false, two);
        return *this;
    }
    std::string bytes() const { return head_ + data_; }

private:
    void item(bool literal, const std::string& bytes)
    {
        // A flag byte is put ahead of every eight items, and its bits are filled in as they come,
        // lowest first. Three literals and a reference leave 0x07. Items are counted, not bytes,
        // so a reference of two bytes takes one bit.
        if (count_ % 8 == 0) {
            flagsAt_ = data_.size();
            data_ += '\0';
        }
        if (literal)
            data_[flagsAt_] = static_cast<char>(data_[flagsAt_] | (1 << (count_ % 8)));
        ++count_;
        data_ += bytes;
    }

    std::string head_;
    std::string data_;
    // An index and not a pointer, because data_ may move when it grows.
    std::size_t flagsAt_ = 0;
    int count_ = 0;
};

// For kLzReadFailed, a non-empty expanded is what the streamed expansion has written before the
// data ran out.
struct Fixture {
    const char* what;
    std::string source;
    int code;
    std::string expanded;
};

TEST(LzFile, ExpandsLiteralsReferencesAndRuns)
{
    const std::string magic("\x53\x5A\x44\x44\x88\xF0\x27\x33", 8);
    // The window begins as blanks, so a reference to places not yet written gives spaces; one at
    // 4094 of length 4 reads 4094, 4095, 0 and 1. A reference may also run into its own output:
    // after ab, position 4080 with length 8 repeats ab four times. The half reference is cut at 19
    // because header, flag byte, three literals and two bytes make 20.
    const Fixture fixtures[] = {
        {"two groups of literals, the last one partial", Lz(10).lit("HelloWorld").bytes(), kLzDone, "HelloWorld"},
        {"a reference to earlier bytes", Lz(9).lit("abcdX").ref(4080, 4).bytes(), kLzDone, "abcdXabcd"},
        {"a reference into the first blanks", Lz(4).ref(0, 3).lit("X").bytes(), kLzDone, "   X"},
        {"a reference across the window's end", Lz(5).ref(4094, 4).lit("!").bytes(), kLzDone, "    !"},
        {"an overlapping run", Lz(10).lit("ab").ref(4080, 8).bytes(), kLzDone, "ababababab"},
        {"a longest reference", Lz(20).lit("xy").ref(4080, 18).bytes(), kLzDone, "xyxyxyxyxyxyxyxyxyxy"},
        {"an empty file", Lz(0).bytes(), kLzDone, ""},
        {"bytes after the expanded length", Lz(3).lit("abcde").bytes(), kLzDone, "abc"},
        {"no header: stored as it is", "plain text\n", kLzDone, "plain text\n"},
        {"a short header", magic.substr(0, 7), kLzReadFailed, ""},
        {"a header one byte short", Lz(5).bytes().substr(0, 13), kLzReadFailed, ""},
        {"data ending early", Lz(10).lit("abcde").bytes(), kLzReadFailed, "abcde"},
        {"a reference cut in half", Lz(10).lit("abc").ref(4080, 3).bytes().substr(0, 19), kLzReadFailed, "abc"},
        {"an unknown mode", Lz(3, 'E', 'B').lit("abc").bytes(), kLzWriteFailed, ""},
    };
    QTemporaryDir dir;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        std::string out = "junk";
        EXPECT_EQ(lzExpandBytes(f.source, out), f.code);
        if (f.code == kLzDone) {
            EXPECT_EQ(out, f.expanded);
        }

        // The streamed expansion between files gives the same code and bytes.
        const std::string in = dir.filePath("in").toStdString(), outPath = dir.filePath("out").toStdString();
        ASSERT_TRUE(writeFileAtomic(in, f.source));
        const int source = ::open(in.c_str(), O_RDONLY);
        // O_TRUNC matters because the fixtures share this path, and a longer result of the one
        // before would leave its tail.
        const int destination = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string error;
        EXPECT_EQ(lzExpandStream(source, destination, &error), f.code);
        ::close(source);
        ::close(destination);
        std::string streamed;
        ASSERT_TRUE(readWholeFile(outPath, streamed));
        if (f.code == kLzDone) {
            EXPECT_EQ(streamed, f.expanded);
        } else {
            EXPECT_FALSE(error.empty());
        }
        if (f.code == kLzReadFailed && !f.expanded.empty()) {
            EXPECT_EQ(streamed, f.expanded) << "what could be expanded was written";
        }
    }
}

TEST(LzFile, ExpandedNameTakesTheRecordedLastCharacter)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::string bytes;
        int code;
        const char* name;
    };
    // A recorded zero byte is a success without a name, as is a file without the header. A path
    // separator or a control character is refused, and the name is then emptied, not left as junk.
    const Case cases[] = {
        {"a letter", Lz(0, 'E').bytes(), kLzDone, "KOVENWIN.EXE"},
        {"none recorded", Lz(0, '\0').bytes(), kLzDone, ""},
        {"no header", "MZ plain", kLzDone, ""},
        {"a separator", Lz(0, '/').bytes(), kLzDestinationFailed, ""},
        {"a backslash", Lz(0, '\\').bytes(), kLzDestinationFailed, ""},
        {"a control character", Lz(0, '\x1F').bytes(), kLzDestinationFailed, ""},
        {"a short header", Lz(0).bytes().substr(0, 9), kLzReadFailed, ""},
    };
    const std::string path = dir.filePath("KOVENWIN.EX_").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(path, c.bytes));
        std::string name = "junk";
        EXPECT_EQ(lzExpandedName(path, name), c.code);
        EXPECT_EQ(name, c.name);
    }
    std::string name;
    EXPECT_EQ(lzExpandedName(dir.filePath("MISSING.EX_").toStdString(), name), kLzSourceFailed);
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Random bytes whose second half repeats the first.
std::string halfRepeated(std::size_t n)
{
    // The half is rounded up so that odd sizes are covered: 4095 takes two halves of 2048 and
    // drops the last byte. The seed is the size, so a failure can be repeated.
    const std::string half = randomBytes((n + 1) / 2, unsigned(n));
    return (half + half).substr(0, n);
}

TEST(LzFile, RoundTripsThroughTheCompressorAndTheStreamedExpansion)
{
    std::string text;
    // The numbers come round every 37 lines, about 1285 bytes, so the repeat lies within the
    // 4096-byte window.
    for (int i = 0; i < 400; ++i)
        text += "Dive " + std::to_string(i % 37) + " at the reef, 18 m, 42 min\r\n";
    std::string program;
    ASSERT_TRUE(readWholeFile("/proc/self/exe", program));
    struct Case {
        const char* what;
        std::string bytes;
        bool shrinks;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"one byte", "x", false},
        {"blanks", std::string(10000, ' '), true},
        {"zeros", std::string(10000, '\0'), true},
        {"random", randomBytes(100000, 1), false},
        {"text", text, true},
        {"4095 bytes", halfRepeated(4095), true},
        {"4096 bytes", halfRepeated(4096), true},
        {"4097 bytes", halfRepeated(4097), true},
        {"a built program", program, true},
    };
    QTemporaryDir dir;
    const std::string in = dir.filePath("in").toStdString(), out = dir.filePath("out").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string compressed;
        ASSERT_TRUE(lzCompress(c.bytes, 'E', compressed));
        if (c.shrinks) {
            EXPECT_LT(compressed.size(), c.bytes.size() * 9 / 10);
        }
        // Never more than the header and one flag byte for eight literals.
        EXPECT_LE(compressed.size(), kLzHeaderSize + c.bytes.size() + (c.bytes.size() + 7) / 8);

        ASSERT_TRUE(writeFileAtomic(in, compressed));
        const int source = ::open(in.c_str(), O_RDONLY);
        const int destination = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(lzExpandStream(source, destination), kLzDone);
        ::close(source);
        ::close(destination);
        std::string back;
        ASSERT_TRUE(readWholeFile(out, back));
        // Compared as a bool so that a mismatch prints two sizes and not the whole contents, which
        // for the program may be large.
        EXPECT_TRUE(back == c.bytes) << back.size() << " bytes instead of " << c.bytes.size();
    }
}

} // namespace

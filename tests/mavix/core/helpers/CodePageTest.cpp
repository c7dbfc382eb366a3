#include "mavix/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::string toAnsi(std::string s)
{
    theCodePage.ToAnsi(s);
    return s;
}

std::string toOem(std::string s)
{
    theCodePage.ToOem(s);
    return s;
}

} // namespace

TEST(CodePage, ConvertsEveryLetterPairBothWays)
{
    // The 32 pairs as the files and the interface know them: DOS byte, Windows byte.
    const unsigned char pairs[32][2] = {
        {0x8E, 0xC4}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x84, 0xE4}, {0x94, 0xF6}, {0x81, 0xFC},
        {0xE1, 0xDF}, {0xA0, 0xE1}, {0x85, 0xE0}, {0x83, 0xE2}, {0x82, 0xE9}, {0x8A, 0xE8},
        {0x88, 0xEA}, {0x89, 0xEB}, {0x90, 0xC9}, {0xA2, 0xF3}, {0x95, 0xF2}, {0x93, 0xF4},
        {0xA3, 0xFA}, {0x97, 0xF9}, {0x96, 0xFB}, {0xA1, 0xED}, {0x8D, 0xEC}, {0x8C, 0xEE},
        {0x8B, 0xEF}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0x87, 0xE7}, {0x80, 0xC7}, {0x27, 0xB4},
        {0xEF, 0x60}, {0xA7, 0xB0},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(CCodePage::AnsiOf(p[0]), p[1]) << std::hex << int(p[0]);
        EXPECT_EQ(CCodePage::OemOf(p[1]), p[0]) << std::hex << int(p[1]);
    }
}

TEST(CodePage, ConvertsTextsInPlace)
{
    // "Übung süß" in DOS bytes and back; á (DOS 0xA0) becomes 0xE1 and is not looked up
    // again (0xE1 would be ß as a DOS byte).
    EXPECT_EQ(toAnsi("\x9A" "bung s\x81\xE1 \xA0"), "\xDC" "bung s\xFC\xDF \xE1");
    EXPECT_EQ(toOem("\xDC" "bung s\xFC\xDF \xE1"), "\x9A" "bung s\x81\xE1 \xA0");
    EXPECT_EQ(toAnsi(""), "");
    EXPECT_EQ(toAnsi("Plain ASCII 123"), "Plain ASCII 123");

    char buf[] = "d'\x81";
    theCodePage.ToAnsi(buf);
    EXPECT_STREQ(buf, "d\xB4\xFC");
    theCodePage.ToOem(buf);
    EXPECT_STREQ(buf, "d'\x81");

    std::string s = "\x84 long " + std::string(700, 'x');
    theCodePage.ToAnsiStr(s);
    EXPECT_EQ(s, "\xE4 long " + std::string(700, 'x'));
    theCodePage.ToOemStr(s);
    EXPECT_EQ(s, "\x84 long " + std::string(700, 'x'));
}

TEST(CodePage, ApostropheAndAccentsAreNotInverse)
{
    // An apostrophe read from a file shows as an acute accent ...
    EXPECT_EQ(toAnsi("'"), "\xB4");
    // ... an apostrophe typed in the interface is stored as it is and so comes back acute.
    EXPECT_EQ(toOem("'"), "'");
    EXPECT_EQ(toAnsi(toOem("'")), "\xB4");
    // An acute accent typed is stored as an apostrophe.
    EXPECT_EQ(toOem("\xB4"), "'");
    // A grave accent typed is stored as 0xEF and shows again as a grave accent.
    EXPECT_EQ(toOem("`"), "\xEF");
    EXPECT_EQ(toAnsi("\xEF"), "`");
    // The ordinal sign shows as a degree sign.
    EXPECT_EQ(toAnsi("\xA7"), "\xB0");
}

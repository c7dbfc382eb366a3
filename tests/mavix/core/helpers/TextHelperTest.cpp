/*
 * Checks the in-place trimming, cutting and replacing of characters, each for a std::string and
 * for a char buffer.
 */
#include "mavix/core/TextHelper.h"

#include <gtest/gtest.h>

TEST(TextHelper, TrimsOnlyTrailingBlanks)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Blanks alone count, not other white space: trimming stops at the tab in the last case, and a
    // text of nothing but blanks becomes empty.
    const Case cases[] = {{"ab  ", "ab"}, {"   ", ""}, {"", ""}, {" a b", " a b"}, {"a\t ", "a\t"}};
    for (const Case& c : cases) {
        std::string s = c.in;
        theTextHelper.TrimRight(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        theTextHelper.TrimRight(buf);
        EXPECT_STREQ(buf, c.out);
    }
}

TEST(TextHelper, CutsAtTheFirstOccurrence)
{
    std::string s = "key=value=x";
    // CutAt returns where the character stood and drops it with the rest. If it is not found, the
    // result is npos and the text stays.
    EXPECT_EQ(theTextHelper.CutAt(s, '='), 3u);
    EXPECT_EQ(s, "key");
    EXPECT_EQ(theTextHelper.CutAt(s, ';'), CTextHelper::npos);
    EXPECT_EQ(s, "key");

    char buf[] = "a;b;c";
    EXPECT_EQ(theTextHelper.CutAt(buf, ';'), 1u);
    EXPECT_STREQ(buf, "a");
    EXPECT_EQ(theTextHelper.CutAt(buf, 'x'), CTextHelper::npos);
}

TEST(TextHelper, ReplacesEveryOccurrence)
{
    std::string s = "a\tb\t\tc";
    theTextHelper.ReplaceChar(s, '\t', ' ');
    EXPECT_EQ(s, "a b  c");
    char buf[] = "1,5,7";
    theTextHelper.ReplaceChar(buf, ',', '.');
    EXPECT_STREQ(buf, "1.5.7");
}

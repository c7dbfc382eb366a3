#include "platform/base/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = platform::toQString1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(platform::fromQString1252(text), all);
}

TEST(Cp1252, MapsTheSpecialRangeAndLatin1)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},     {0x80, 0x20AC},   {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090},   {0x9D, 0x009D},   {0x92, 0x2019}, {0x96, 0x2013}, {0x9F, 0x0178},
        {0x8A, 0x0160},   {0x99, 0x2122},   {0xA0, 0x00A0}, {0xB4, 0x00B4}, {0xDF, 0x00DF},
        {0xE4, 0x00E4},   {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(platform::unicodeToCp1252(c.unicode), int(c.byte)) << int(c.byte);
    }
    EXPECT_EQ(platform::toQString1252("\xC4pfel \x80"), QString::fromUtf8("Äpfel €"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 is a C1 control the code page puts elsewhere (0x80 is the euro sign); the
    // emoji is one character of two UTF-16 units and gives one '?'.
    const QString text = QString::fromUtf8("a\xC2\x80 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD0\x96z");
    EXPECT_EQ(platform::fromQString1252(text), "a? \x80 ? ?z");
    EXPECT_EQ(platform::unicodeToCp1252(0x0080), -1);
    EXPECT_EQ(platform::unicodeToCp1252(0x1F600), -1);
    EXPECT_EQ(platform::fromQString1252(QString()), "");
}

TEST(Cp1252, SystemTextsShowInTheCodePage)
{
    // A path typed on this system and an error text in the user's language (UTF-8), and
    // bytes of another encoding, which show with a mark instead of vanishing.
    EXPECT_EQ(platform::systemTextTo1252("/home/ana/Plong\xC3\xA9" "es/\xC3\x89t\xC3\xA9.log"),
              "/home/ana/Plong\xE9" "es/\xC9t\xE9.log");
    EXPECT_EQ(platform::systemTextTo1252("Aucun espace disponible sur le p\xC3\xA9riph\xC3\xA9rique"),
              "Aucun espace disponible sur le p\xE9riph\xE9rique");
    EXPECT_EQ(platform::systemTextTo1252("Plong\xE9" "e.log"), "Plong?e.log");
}

// The language file: what it holds, what it refuses (naming the line), and its bounds.
#include "platform/base/LanguageFile.h"

#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(LanguageFile, ReadsSectionsKeysAndTextsAsWritten)
{
    // The line ends are mixed on purpose: LF, CR LF and none at the end. The literal is split
    // after \xE7 because the a that follows is a hex digit and would otherwise become part of the
    // escape.
    LanguageFileResult r = parseLanguageFile(
        "; comment\n"
        "\n"
        "[Fran\xE7" "ais:TKovena]\r\n"
        ".Caption=Kovena\r\n"
        "Speed.Items.3=  a=b  \r\n"
        "Empty=\n"
        "   \t\n"
        "[Deutsch:TKovena]\n"
        "HasChanged=Das Logbuch %s wurde ge\xE4ndert.");  // no line end at the end
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.texts.languages(), (std::vector<std::string>{"Fran\xE7" "ais", "Deutsch"}));
    // A key ends at the first equals sign, and the text after it is kept as it stands, so the
    // second equals sign and the blanks on both sides survive while the CR LF is dropped.
    EXPECT_EQ(r.texts.text("Fran\xE7" "ais", "TKovena", "Speed.Items.3"), "  a=b  ");
    EXPECT_EQ(r.texts.text("Fran\xE7" "ais", "TKovena", "Empty"), "");
    EXPECT_EQ(r.texts.text("Deutsch", "TKovena", "HasChanged"),
              "Das Logbuch %s wurde ge\xE4ndert.");
    // A key held only by another section reads as an empty text, just as the present but empty
    // entry above does, so text() alone cannot tell the two apart.
    EXPECT_EQ(r.texts.text("Deutsch", "TKovena", ".Caption"), "");
    EXPECT_EQ(r.texts.text("Englisch", "TKovena", "HasChanged"), "");
    // Three entries from the first section and one from the second; the comment and the blank
    // lines do not count.
    EXPECT_EQ(r.texts.entryCount(), 4u);

    // What the texts write reads back the same.
    LanguageFileResult again = parseLanguageFile(r.texts.toFile());
    ASSERT_TRUE(again.ok) << again.reason;
    // The two written forms are compared with each other and not with the input, whose comment,
    // blank lines and mixed line ends are not entries.
    EXPECT_EQ(again.texts.toFile(), r.texts.toFile());
    EXPECT_EQ(again.texts.text("Fran\xE7" "ais", "TKovena", "Speed.Items.3"), "  a=b  ");
}

TEST(LanguageFile, RefusesDamagedFilesNamingTheLine)
{
    struct Case {
        std::string bytes;
        int line;
    };
    std::string longLine = "[A:F]\nk=" + std::string(1100, 'x') + "\n";
    std::string manyLanguages;
    for (int i = 0; i < 17; ++i)
        manyLanguages += "[L" + std::to_string(i) + ":F]\nk=v\n";
    // Lines count from 1. The case with a NUL gives its length, 11, because a plain literal would
    // end at the NUL and leave the valid entry k=a.
    const Case cases[] = {
        {"k=v\n", 1},                          // before any section
        {"[Deutsch:TKovena]\nno equals\n", 2},  // neither section nor entry
        {"[Deutsch]\n", 1},                    // no form
        {"[Deutsch:TKo vena]\n", 1},           // blank in a form name
        {"[:TKovena]\n", 1},                   // empty language
        {"[" + std::string(21, 'L') + ":F]\n", 1},
        {"[Deutsch:F] x\n", 1},                // text after the section
        {"[A:F]\nk=v\nk=w\n", 3},              // a key twice
        {"[A:F]\n=v\n", 2},                    // empty key
        {"[A:F]\nk y=v\n", 2},                 // blank in a key
        {"[A:F]\nk=a\x01" "b\n", 2},           // control character
        {"[A:F]\nk=a\rb\n", 2},                // lone carriage return
        {std::string("[A:F]\nk=a\0b\n", 11), 2},
        {longLine, 2},
        {manyLanguages, 33},
    };
    for (const Case& c : cases) {
        LanguageFileResult r = parseLanguageFile(c.bytes);
        EXPECT_FALSE(r.ok) << c.bytes.substr(0, 40);
        EXPECT_EQ(r.line, c.line) << c.bytes.substr(0, 40) << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty());
        // A refusal leaves no texts at all, even when good lines came first, as k=v does before
        // the repeated key.
        EXPECT_TRUE(r.texts.empty());
    }
    LanguageFileResult big = parseLanguageFile(std::string(LanguageTexts::kMaxFileBytes + 1, ';'));
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.line, 0);
}

TEST(LanguageFile, ReadsFromDiskAndRefusesWhatIsNotThere)
{
    QTemporaryDir dir;
    std::string path = dir.filePath("KOVENWIN.LAN").toStdString();
    EXPECT_FALSE(readLanguageFile(path).ok);
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next read. Binary mode keeps the CR LF as written.
    std::ofstream(path, std::ios::binary) << "[Englisch:TKovena]\r\nSave=Save it?\r\n";
    LanguageFileResult r = readLanguageFile(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.texts.text("Englisch", "TKovena", "Save"), "Save it?");
}

TEST(LanguageFile, CompiledInTextsFollowTheFileRules)
{
    LanguageTexts t;
    EXPECT_TRUE(t.set("English", "TSr", "Caption.Hint", "x"));
    EXPECT_FALSE(t.set("Eng:lish", "TSr", "k", "x"));
    // A dot is refused in a form name but allowed in a key, as Caption.Hint shows.
    EXPECT_FALSE(t.set("English", "T.Sr", "k", "x"));
    EXPECT_FALSE(t.set("English", "TSr", "k", "two\nlines"));
    EXPECT_TRUE(t.set("English", "TSr", "Caption.Hint", "y"));  // replaced
    // The refused calls left nothing behind, and the second set() of the same key replaced its
    // text, whereas a key given twice in a file is an error.
    EXPECT_EQ(t.entryCount(), 1u);
    EXPECT_EQ(t.text("English", "TSr", "Caption.Hint"), "y");
}

} // namespace

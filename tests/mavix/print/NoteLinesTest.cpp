// The notes of a dive box cut into lines of at most 40 characters.
#include "mavix/print/DivePages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Rep(char c, int n) { return std::string(std::size_t(n), c); }

// The first lines as expected, then empty ones up to the count.
std::vector<std::string> Lines(std::vector<std::string> first, std::size_t count)
{
    first.resize(count);
    return first;
}

TEST(NoteLines, AreCutAtTheLastBlankOfTheirFirstFortyCharacters)
{
    struct Case {
        const char* what;
        std::string notes;
        std::vector<std::string> lines;  // simple mode, 7 lines
    };
    const Case cases[] = {
        {"empty", "", Lines({}, 7)},
        {"short", "Belle plong\xE9" "e", Lines({"Belle plong\xE9" "e"}, 7)},
        {"45 letters", Rep('A', 45), Lines({Rep('A', 40), Rep('A', 5)}, 7)},
        {"a blank at 40", Rep('A', 39) + " " + Rep('B', 10), Lines({Rep('A', 39) + " ", Rep('B', 10)}, 7)},
        {"a blank at 41", Rep('A', 40) + " " + Rep('B', 10), Lines({Rep('A', 40), Rep('B', 10)}, 7)},
        {"a blank at 31", Rep('A', 30) + " " + Rep('B', 20), Lines({Rep('A', 30), Rep('B', 20)}, 7)},
        {"two blanks", "un deux " + Rep('C', 36), Lines({"un deux", Rep('C', 36)}, 7)},
        {"leading blanks", "   " + Rep('A', 45), Lines({Rep('A', 40), Rep('A', 5)}, 7)},
        {"only blanks", Rep(' ', 50), Lines({}, 7)},
        {"line breaks are blanks", "Un\r\nDeux\tTrois", Lines({"Un  Deux Trois"}, 7)},
        {"more than seven lines", Rep('X', 400), Lines({Rep('X', 40), Rep('X', 40), Rep('X', 40),
                                                        Rep('X', 40), Rep('X', 40), Rep('X', 40),
                                                        Rep('X', 40)}, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NoteLines(c.notes, false), c.lines) << c.what;
}

TEST(NoteLines, TheAdvancedModeGoesOnWhileTheLineBeforeHeldText)
{
    // Eight lines at least; then more up to 14 while the line before is not empty.
    EXPECT_EQ(NoteLines("Court", true), Lines({"Court"}, 8));
    EXPECT_EQ(NoteLines(Rep('X', 40 * 8), true).size(), 9u);   // the ninth follows, empty
    EXPECT_EQ(NoteLines(Rep('X', 40 * 8), true).back(), "");
    EXPECT_EQ(NoteLines(Rep('X', 40 * 10 + 3), true).size(), 12u);
    const std::vector<std::string> full = NoteLines(Rep('X', 1000), true);
    ASSERT_EQ(full.size(), 14u);
    EXPECT_EQ(full.back(), Rep('X', 40));
}

} // namespace

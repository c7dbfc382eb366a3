// The forecast history file byte for byte: lines added to a fresh file, the wrap from
// slot 99 to 0 and after it, entries removed from the middle and the only one, the display
// texts and the 49-character cut, damaged files refused and left alone, a failed write.
#include "CountFixture.h"
#include "tests/support/ByteFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "mavix/stats/ForecastHistory.h"
#include "platform/base/FileIo.h"

namespace {

using counttest::CountTest;

struct Slot {
    std::uint32_t stamp;
    std::string text;  // DOS code page
};

std::string FileOf(int next, int wrapped, const std::vector<Slot>& cells)
{
    fixture::Bytes b;
    b.u16(static_cast<unsigned>(next)).u16(static_cast<unsigned>(wrapped));
    for (const Slot& s : cells)
        b.u32(s.stamp).raw(s.text).fill(50 - s.text.size());
    return b.s;
}

// Lines "L0", "L1", ... with stamps 1000 + i on the even ones.
std::vector<Slot> Numbered(int from, int to)
{
    std::vector<Slot> cells;
    for (int i = from; i < to; ++i)
        cells.push_back({i % 2 == 0 ? 1000u + static_cast<std::uint32_t>(i) : 0u, "L" + std::to_string(i)});
    return cells;
}

class ForecastHistoryTest : public CountTest {
protected:
    void SetUp() override
    {
        CountTest::SetUp();
        path = Path("Carnet.prg");
        history.SetPath(path);
    }

    void Write(const std::string& bytes) { ASSERT_TRUE(platform::writeFileAtomic(path, bytes)); }
    std::string Bytes() const
    {
        std::string bytes;
        platform::readWholeFile(path, bytes);
        return bytes;
    }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < history.GetLineCount(); ++i)
            texts.push_back(history.GetLineText(i));
        return texts;
    }

    std::string path;
    CForecastHistory history;
};

TEST_F(ForecastHistoryTest, LinesAddedToAFreshFileAndTheirDisplayTexts)
{
    // 15 June 2024 12:00 in Paris.
    const std::int64_t now = platform::fromLocalTime(2024, 6, 15, 12);
    EXPECT_TRUE(history.Read());
    EXPECT_EQ(history.GetLineCount(), 0);
    ASSERT_TRUE(history.AppendLine(now, "Calcul: de  1.2023 (sans mois actuel)", 1));
    ASSERT_TRUE(history.AppendLine(now, "    200 plong\xE9" "es atteintes le 17.03.2025", 0));
    const std::string expected =
        FileOf(2, 0, {{static_cast<std::uint32_t>(now), "Calcul: de  1.2023 (sans mois actuel)"},
                      {0, "    200 plong\x82" "es atteintes le 17.03.2025"}});
    EXPECT_EQ(Bytes(), expected);

    ASSERT_TRUE(history.Read());
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "15.06.2024\tCalcul: de  1.2023 (sans mois actuel)",
                           "\t    200 plong\xE9" "es atteintes le 17.03.2025"}));

    // An empty history is its header; adding to it gives the same bytes.
    ASSERT_TRUE(CForecastHistory::CreateEmpty(path));
    EXPECT_EQ(Bytes(), std::string(4, '\0'));
    history.AppendLines({{now, "Calcul: de  1.2023 (sans mois actuel)", 1},
                         {now, "    200 plong\xE9" "es atteintes le 17.03.2025", 0}});
    EXPECT_EQ(Bytes(), expected);

    // A stamp after 2038 still shows its date.
    EXPECT_EQ(CForecastHistory::DisplayText(CForecastHistory::MakeLine(
                  static_cast<std::uint32_t>(platform::fromLocalTime(2100, 2, 1, 9)), "x")),
              "01.02.2100\tx");
}

TEST_F(ForecastHistoryTest, TextsAreCutAt49CharactersAndKeptInTheDosCodePage)
{
    const std::string sixty(60, 'a');
    ASSERT_TRUE(history.AppendLine(5, sixty + "b", 0));
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), 4u + 54u);
    EXPECT_EQ(bytes.substr(8, 50), std::string(49, 'a') + '\0');
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));  // no stamp with the flag off

    // Stored bytes come back as Windows text: DOS 0xE1 is the sharp s.
    Write(FileOf(1, 0, {{0, "Stra\xE1" "e"}}));
    ASSERT_TRUE(history.Read());
    EXPECT_EQ(history.GetLineText(0), "\tStra\xDF" "e");
    // A foreign line of 50 characters without NUL shows whole.
    Write(FileOf(1, 0, {{0, std::string(50, 'z')}}));
    ASSERT_TRUE(history.Read());
    EXPECT_EQ(history.GetLineText(0), "\t" + std::string(50, 'z'));
}

TEST_F(ForecastHistoryTest, TheRingWrapsAfterSlot99AndReadsFromOldestToNewest)
{
    Write(FileOf(98, 0, Numbered(0, 98)));
    ASSERT_TRUE(history.AppendLines({{7, "N98", 1}, {7, "N99", 0}}));
    std::vector<Slot> cells = Numbered(0, 98);
    cells.push_back({7, "N98"});
    cells.push_back({0, "N99"});
    EXPECT_EQ(Bytes(), FileOf(0, 1, cells));

    // The 51st entry goes over cells 0 and 1, the oldest.
    ASSERT_TRUE(history.AppendLines({{8, "N100", 1}, {8, "N101", 0}}));
    cells[0] = {8, "N100"};
    cells[1] = {0, "N101"};
    EXPECT_EQ(Bytes(), FileOf(2, 1, cells));
    ASSERT_TRUE(history.Read());
    ASSERT_EQ(history.GetLineCount(), 100);
    EXPECT_EQ(history.GetLineText(0), "01.01.1970\tL2");
    EXPECT_EQ(history.GetLineText(97), "\tN99");
    EXPECT_EQ(history.GetLineText(98), "01.01.1970\tN100");
    EXPECT_EQ(history.GetLineText(99), "\tN101");
}

TEST_F(ForecastHistoryTest, RemovingAnEntryRewritesTheRestFromSlotZero)
{
    // The middle entry of three; the sharp s stays the byte it was.
    Write(FileOf(6, 0, {{10, "A1"}, {0, "A2"}, {20, "B1 \xE1"}, {0, "B2"}, {30, "C1"}, {0, "C2"}}));
    ASSERT_TRUE(history.Read());
    ASSERT_TRUE(history.RemoveEntry(1));
    EXPECT_EQ(Bytes(), FileOf(4, 0, {{10, "A1"}, {0, "A2"}, {30, "C1"}, {0, "C2"}}));
    EXPECT_EQ(history.GetLineCount(), 4);

    // An entry that is not there changes nothing.
    ASSERT_TRUE(history.RemoveEntry(2));
    EXPECT_EQ(Bytes(), FileOf(4, 0, {{10, "A1"}, {0, "A2"}, {30, "C1"}, {0, "C2"}}));

    // A wrapped ring comes back unwrapped, oldest first.
    std::vector<Slot> cells = Numbered(0, 100);
    Write(FileOf(2, 1, cells));
    ASSERT_TRUE(history.RemoveEntry(0));  // lines 2 and 3 of the file
    std::vector<Slot> rest = Numbered(4, 100);
    rest.push_back(cells[0]);
    rest.push_back(cells[1]);
    EXPECT_EQ(Bytes(), FileOf(98, 0, rest));

    // Removing the only entry deletes the file.
    Write(FileOf(2, 0, {{10, "A1"}, {0, "A2"}}));
    ASSERT_TRUE(history.RemoveEntry(0));
    EXPECT_FALSE(platform::fileExists(path));
    EXPECT_EQ(history.GetLineCount(), 0);
}

TEST_F(ForecastHistoryTest, DamagedFilesAreRefusedAndLeftAsTheyAre)
{
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"shorter than its header", std::string(3, '\0')},
        {"a part of a slot", FileOf(1, 0, Numbered(0, 1)) + std::string(53, 'x')},
        {"more than 100 lines", FileOf(1, 1, Numbered(0, 101))},
        {"next slot 100", FileOf(100, 0, Numbered(0, 100))},
        {"next slot -1", FileOf(0xFFFF, 0, Numbered(0, 2))},
        {"wrapped flag 2", FileOf(2, 2, Numbered(0, 2))},
        {"next slot not the line count", FileOf(1, 0, Numbered(0, 2))},
        {"wrapped with 98 lines", FileOf(0, 1, Numbered(0, 98))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        EXPECT_FALSE(history.Read());
        EXPECT_EQ(history.GetLineCount(), 0);
        EXPECT_NE(history.Message().find("Carnet.prg"), std::string::npos) << history.Message();
        EXPECT_NE(history.Message().find("refus\xE9"), std::string::npos);

        EXPECT_FALSE(history.AppendLine(1, "x", 1));
        EXPECT_NE(history.Message().find("n'a pas \xE9t\xE9 ajout\xE9"), std::string::npos);
        EXPECT_EQ(Bytes(), c.bytes);
        EXPECT_FALSE(history.RemoveEntry(0));
        EXPECT_NE(history.Message().find("Rien n'a \xE9t\xE9 effac\xE9"), std::string::npos);
        EXPECT_EQ(Bytes(), c.bytes);
    }
}

TEST_F(ForecastHistoryTest, AWriteThatFailsSaysSoAndLeavesTheOldFile)
{
    const std::string old = FileOf(2, 0, {{10, "A1"}, {0, "A2"}});
    Write(old);
    {
        fixture::FileSizeLimit limit;
        EXPECT_FALSE(history.AppendLine(1, "x", 1));
    }
    EXPECT_NE(history.Message().find("n'a pas pu \xEAtre enregistr\xE9"), std::string::npos);
    EXPECT_EQ(Bytes(), old);

    Write(FileOf(4, 0, {{10, "A1"}, {0, "A2"}, {20, "B1"}, {0, "B2"}}));
    ASSERT_TRUE(history.Read());
    {
        fixture::FileSizeLimit limit;
        EXPECT_FALSE(history.RemoveEntry(0));
    }
    EXPECT_EQ(Bytes(), FileOf(4, 0, {{10, "A1"}, {0, "A2"}, {20, "B1"}, {0, "B2"}}));
    EXPECT_EQ(history.GetLineCount(), 4);
}

} // namespace

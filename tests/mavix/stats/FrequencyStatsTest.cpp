// The partner and site lists without their windows: the split of partners texts, the
// counting in order of first appearance, the cuts and the code page, the 50 sub-entries,
// the year mode, both sorts with their ties and the umlaut, and a store beyond the dives.
#include "CountFixture.h"

#include "mavix/stats/FrequencyStats.h"

#include <utility>

namespace {

using counttest::CountTest;
using counttest::Dive;
using counttest::DayOf;

struct SplitCase {
    const char* text;
    std::vector<std::string> names;
};

TEST(SplitPartnerNamesTest, SplitsAtEachSeparatorAsTheCasesSay)
{
    const SplitCase cases[] = {
        {"", {}},
        {"Anne", {"Anne"}},
        {"Anne  ", {"Anne"}},
        {"Anne & Marc", {"Anne", "Marc"}},
        {"Anne,Paul;Eve+Jo", {"Anne", "Paul", "Eve", "Jo"}},
        // A second separator starts the next name.
        {"Anne&&Marc", {"Anne", "&Marc"}},
        // A separator at the start gives an empty first name.
        {"&Marc", {"", "Marc"}},
        // At the end, or followed by one blank only, it adds nothing.
        {"Anne &", {"Anne"}},
        {"Anne & ", {"Anne"}},
        // Only one blank is skipped: the second one starts the name.
        {"Anne,  Marc", {"Anne", " Marc"}},
        {"Anne,  ", {"Anne", ""}},
        {"A;B", {"A", "B"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> names;
        EXPECT_EQ(SplitPartnerNames(c.text, names), static_cast<int>(c.names.size()));
        EXPECT_EQ(names, c.names);
    }
}

using Counted = std::vector<std::pair<std::string, int>>;

Counted Keys(const CFrequencyStats& stats)
{
    Counted out;
    for (const FrequencyEntry& e : stats.m_entries)
        out.emplace_back(e.key, e.diveCount);
    return out;
}

Counted Subs(const FrequencyEntry& e)
{
    Counted out;
    for (int k = 0; k < e.SubCount(); ++k)
        out.emplace_back(e.subTexts[k], e.subCounts[k]);
    return out;
}

class FrequencyStatsTest : public CountTest {};

TEST_F(FrequencyStatsTest, PartnersCountInOrderOfFirstAppearanceAndSortBothWays)
{
    Fill({Dive(DayOf(1, 5, 2023), "Marseille", "Planier", "Anne & Marc"),
          Dive(DayOf(2, 5, 2023), "Nice", "Cap", "Anne & Marc"),
          Dive(DayOf(3, 5, 2023), "Marseille", "Riou", "Marc")});
    CPartnerStats stats;
    stats.Collect();
    EXPECT_EQ(Keys(stats), (Counted{{"Anne", 2}, {"Marc", 3}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"Marseille", 1}, {"Nice", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[1]), (Counted{{"Marseille", 2}, {"Nice", 1}}));
    EXPECT_EQ(stats.m_newSubTexts, 4);  // every first place of an entry
    EXPECT_EQ(stats.m_sortColumn, -1);

    stats.SortByCount();
    EXPECT_EQ(stats.m_sortColumn, 1);
    EXPECT_EQ(Keys(stats), (Counted{{"Marc", 3}, {"Anne", 2}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"Marseille", 2}, {"Nice", 1}}));

    stats.SortByName();
    EXPECT_EQ(stats.m_sortColumn, 0);
    EXPECT_EQ(Keys(stats), (Counted{{"Anne", 2}, {"Marc", 3}}));

    // A new collection is in order of first appearance again; the recorded sort comes back.
    stats.SortByCount();
    stats.Collect();
    EXPECT_EQ(Keys(stats), (Counted{{"Anne", 2}, {"Marc", 3}}));
    stats.ApplySort();
    EXPECT_EQ(Keys(stats), (Counted{{"Marc", 3}, {"Anne", 2}}));
}

TEST_F(FrequencyStatsTest, NamesAreBytesCutAt48AndTakenInTheWindowsCodePage)
{
    const std::string long50(50, 'x');
    // DOS 0x81 is the u with umlaut, 0xFC in the Windows code page.
    Fill({Dive(DayOf(1, 1, 2024), "Lac", "", "Anne, anne, Anne"),
          Dive(DayOf(2, 1, 2024), "Lac", "", long50 + ";J\x81rgen")});
    CPartnerStats stats;
    stats.Collect();
    // Letter case tells names apart; a name twice in one dive counts twice.
    EXPECT_EQ(Keys(stats), (Counted{{"Anne", 2}, {"anne", 1}, {std::string(48, 'x'), 1},
                                    {"J\xFCrgen", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"Lac", 2}}));
}

TEST_F(FrequencyStatsTest, SubTextsAreCutAt60AndStopAt50WhileTheNewCountGrows)
{
    std::vector<DiveRecord> dives;
    for (int i = 0; i < 51; ++i)
        dives.push_back(Dive(DayOf(1, 1, 2024), "Lieu " + std::to_string(i), "", "Anne"));
    dives.push_back(Dive(DayOf(2, 1, 2024), "Lieu 50", "", "Anne"));  // the 51st again
    dives.push_back(Dive(DayOf(3, 1, 2024), "Lieu 7", "", "Anne"));   // a listed one
    dives.push_back(Dive(DayOf(4, 1, 2024), "", "", "Anne"));          // no place
    Fill(dives);
    CPartnerStats stats;
    stats.Collect();
    ASSERT_EQ(stats.EntryCount(), 1);
    const FrequencyEntry& anne = stats.m_entries[0];
    EXPECT_EQ(anne.diveCount, 54);
    EXPECT_EQ(anne.SubCount(), 50);
    EXPECT_EQ(anne.subTexts[49], "Lieu 49");
    EXPECT_EQ(anne.subCounts[7], 2);
    // The 51st place, twice, and the empty place, which is not kept either.
    EXPECT_EQ(stats.m_newSubTexts, 53);

    stats.AddPlace(0, std::string(70, 'p'));
    CSiteStats sites;
    Fill({Dive(DayOf(1, 1, 2024), "Lac", "Nord")});
    sites.Collect();
    sites.AddSite(0, std::string(70, 's'));
    EXPECT_EQ(Subs(sites.m_entries[0]), (Counted{{"Nord", 1}, {std::string(60, 's'), 1}}));
}

TEST_F(FrequencyStatsTest, SitesCountPlacesWithTheirSitesAndTheYearModeLeavesUndatedDivesOut)
{
    Fill({Dive(0, "Lac", "Sans date"),
          Dive(DayOf(1, 7, 1997), "Mer", "Phare"),
          Dive(DayOf(1, 7, 1998), "Lac", "Nord"),
          Dive(DayOf(2, 7, 1998), "Lac", "Nord"),
          Dive(DayOf(3, 7, 1998), "Mer", "Baie"),
          Dive(DayOf(1, 1, 1999), "Lac", "Sud")});
    CSiteStats stats;
    // The first year is that of the first dive with a date.
    EXPECT_EQ(stats.m_firstYear, 1997);
    EXPECT_EQ(stats.m_currentYear, 2024);
    EXPECT_EQ(stats.m_year, 2024);
    stats.Collect();
    EXPECT_EQ(Keys(stats), (Counted{{"Lac", 4}, {"Mer", 2}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"Sans date", 1}, {"Nord", 2}, {"Sud", 1}}));
    EXPECT_EQ(stats.m_newSubTexts, 5);

    stats.m_mode = 1;
    stats.m_year = 1998;
    stats.Collect();
    EXPECT_EQ(Keys(stats), (Counted{{"Lac", 2}, {"Mer", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"Nord", 2}}));
    EXPECT_EQ(stats.m_newSubTexts, 2);
    EXPECT_EQ(stats.SelectedSubCount(), 1);

    // Without any dated dive the first year is the current one.
    Fill({Dive(0, "Lac")});
    EXPECT_EQ(CSiteStats().m_firstYear, 2024);
}

TEST_F(FrequencyStatsTest, SortsBreakCountTiesByNameAndFoldALeadingUmlaut)
{
    // DOS 0x8E is the capital A with umlaut, 0xC4 in the Windows code page.
    Fill({Dive(DayOf(1, 1, 2024), "Zug", "b"), Dive(DayOf(2, 1, 2024), "Af", "a"),
          Dive(DayOf(3, 1, 2024), "\x8Ermel", "c"), Dive(DayOf(4, 1, 2024), "Adler", "d"),
          Dive(DayOf(5, 1, 2024), "zug", "e"), Dive(DayOf(6, 1, 2024), "Af", "b"),
          Dive(DayOf(7, 1, 2024), "Af", "a"), Dive(DayOf(8, 1, 2024), "Zug", "a")});
    CSiteStats stats;
    stats.Collect();
    stats.SortByName();
    EXPECT_EQ(Keys(stats), (Counted{{"Adler", 1}, {"\xC4rmel", 1}, {"Af", 3}, {"Zug", 2}, {"zug", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[2]), (Counted{{"a", 2}, {"b", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[3]), (Counted{{"a", 1}, {"b", 1}}));

    stats.SortByCount();
    EXPECT_EQ(Keys(stats), (Counted{{"Af", 3}, {"Zug", 2}, {"Adler", 1}, {"\xC4rmel", 1}, {"zug", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[0]), (Counted{{"a", 2}, {"b", 1}}));
    EXPECT_EQ(Subs(stats.m_entries[1]), (Counted{{"a", 1}, {"b", 1}}));
}

TEST_F(FrequencyStatsTest, MorePartnersThanDivesAreAllKept)
{
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c)
        text += std::string(1, c) + ",";
    Fill({Dive(DayOf(1, 1, 2024), "Lac", "", text)});
    CPartnerStats stats;
    stats.Collect();
    ASSERT_EQ(stats.EntryCount(), 26);
    EXPECT_EQ(stats.m_entries[25].key, "Z");
    stats.SortByCount();
    EXPECT_EQ(stats.m_entries[0].key, "A");
    EXPECT_EQ(stats.m_entries[25].key, "Z");
}

} // namespace

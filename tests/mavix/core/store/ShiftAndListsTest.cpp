// Time shifts, the value lists that the store fills, and the new-dive defaults.

#include "StoreFixture.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"

#include <string>
#include <vector>

namespace {

// Runs a logbook held in memory through time shifts, list building and new-dive defaults, then
// compares the dives and lists with worked-out results. Fill puts records straight into the book
// and clears its modified mark, so what a test sees afterwards comes from the call under test. The
// value lists, refill marks and settings are globals that outlive a test, so tests empty or seed
// the ones they depend on before calling the book. Entries copies a list in index order, which
// lets one comparison check texts, order and count together.
std::vector<std::string> Entries(const CCountedStrings& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetAt(i));
    return entries;
}

using Texts = std::vector<std::string>;

TEST_F(StoreTest, ShiftTimesIsCalendarArithmetic)
{
    struct Case {
        const char* name;
        std::uint32_t date;
        int start;
        int minutes;
        std::uint32_t newDate;
        int newStart;
    };
    // Start times are minutes since midnight. In the first case 1410 + 60 = 1470, which is 1440 +
    // 30, so the dive lands on the next day at minute 30. The last case goes back two days from 1
    // March 2024 to 28 February, because that year has a 29th.
    const Case cases[] = {
        {"over midnight", Day(10, 6, 2020), 23 * 60 + 30, 60, Day(11, 6, 2020), 30},
        {"back over midnight", Day(11, 6, 2020), 30, -60, Day(10, 6, 2020), 23 * 60 + 30},
        // Paris moves from 02:00 to 03:00 that night: the dive still moves by one hour.
        {"into the spring change", Day(26, 3, 2023), 90, 60, Day(26, 3, 2023), 150},
        {"over the autumn change", Day(29, 10, 2023), 60, 180, Day(29, 10, 2023), 240},
        {"before 1970", Day(1, 6, 1965), 10 * 60, -90, Day(1, 6, 1965), 8 * 60 + 30},
        {"across 1970", Day(31, 12, 1969), 23 * 60, 120, Day(1, 1, 1970), 60},
        {"many days", Day(1, 3, 2024), 0, -2 * 1440, Day(28, 2, 2024), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({MakeDive(c.date, c.start, 1)});
        book->ShiftTimes(1, 1, c.minutes);
        EXPECT_EQ(At(1).date, c.newDate);
        EXPECT_EQ(At(1).startTime, c.newStart);
    }
}

TEST_F(StoreTest, ShiftTimesLeavesDivesWithoutDateOrTimeAndOutsideTheRange)
{
    // Each untouched dive has its own reason: dive 2 has no date, dive 3 no start time, dive 4
    // lies outside the range 1 to 3, and dive 5 has a day number beyond the largest valid one,
    // 999999.
    Fill({MakeDive(Day(1, 6, 2020), 600, 1), MakeDive(DiveRecord::kNoDate, 600, 2),
          MakeDive(Day(3, 6, 2020), DiveRecord::kEmpty, 3), MakeDive(Day(4, 6, 2020), 600, 4),
          MakeDive(1000005, 600, 5)});
    // Fill does not reset these globals, so they are zeroed here; otherwise a mark left by an
    // earlier test could satisfy the checks below.
    theViewListRefill = 0;
    theProfileListRefill = 0;
    book->ShiftTimes(1, 3, 30);
    EXPECT_EQ(At(1).startTime, 630);
    EXPECT_EQ(At(2).date, DiveRecord::kNoDate);
    EXPECT_EQ(At(2).startTime, 600);
    EXPECT_EQ(At(3).startTime, DiveRecord::kEmpty);
    EXPECT_EQ(At(4).startTime, 600);
    book->ShiftTimes(5, 9, 30);  // a range past the end is cut to the logbook
    EXPECT_EQ(At(5).date, 1000005u);
    EXPECT_EQ(At(5).startTime, 600);
    EXPECT_EQ(book->m_modified, 1);
    EXPECT_EQ(theViewListRefill, 1);
    EXPECT_EQ(theProfileListRefill, 1);
    EXPECT_EQ(book->m_previewRefresh, 1);
}

TEST_F(StoreTest, ShiftTimesNeverMakesADateOutOfRange)
{
    // These are the two outermost valid days. Minute 30 - 60 would fall on day 0, and 1400 + 60 =
    // 1460 on day 1000000. Date and time must both stay, since changing the time alone would move
    // the dive within its day.
    Fill({MakeDive(1, 30, 1), MakeDive(999999, 1400, 2)});
    book->ShiftTimes(1, 1, -60);
    EXPECT_EQ(At(1).date, 1u);  // day 0 is no date: left as it was
    EXPECT_EQ(At(1).startTime, 30);
    book->ShiftTimes(2, 2, 60);  // day 1000000 is no date either
    EXPECT_EQ(At(2).date, 999999u);
    EXPECT_EQ(At(2).startTime, 1400);
}

TEST_F(StoreTest, PartnersAreSplitAtEverySeparator)
{
    struct Case {
        const char* text;
        Texts names;
    };
    // The odd rows pin down the exact splitting. Only one space after a separator is dropped, so
    // two spaces leave " Bob", and a second separator directly after the first becomes part of the
    // next name, giving "&Bob". A trailing separator or blank text adds no empty entry.
    const Case cases[] = {
        {"Anna & Bob,Carl; Dora", {"Anna", "Bob", "Carl", "Dora"}},
        {"Anna&&Bob", {"Anna", "&Bob"}},
        {"Anna+Bob ", {"Anna", "Bob"}},
        {"Anna,", {"Anna"}},
        {"Anna, ", {"Anna"}},
        {"Anna,  Bob", {"Anna", " Bob"}},
        {"", {}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // AddPartners adds to what the list already holds, so every case has to start from an
        // empty one.
        thePartners.Init(0);
        book->AddPartners(c.text);
        EXPECT_EQ(Entries(thePartners), c.names);
    }
    thePartners.Init(0);
    book->AddPartners("Anna & Bob");
    book->AddPartners("Bob");
    // Entries keep the order of first appearance, so index 1 is Bob. Being named in both calls
    // raises his count to 2 instead of adding a second entry.
    EXPECT_EQ(thePartners.GetUseCount(1), 2);
}

TEST_F(StoreTest, OtherActivitiesSkipTheSpecialActivityNames)
{
    theOtherActivities.Init(0);
    // Takes one name from the long table and one from the short, so both tables must be consulted
    // for the two to be left out.
    const std::string text = SpecialActivityLongNames[1] + ", Grotte, " +
                             SpecialActivityShortNames[0] + "; Lac";
    book->AddOtherActivities(text.c_str());
    EXPECT_EQ(Entries(theOtherActivities), (Texts{"Grotte", "Lac"}));
}

TEST_F(StoreTest, RebuildListsRefillsTheValueLists)
{
    theSettings.m_metric = 1;
    std::vector<DiveRecord> dives{MakeDive(Day(1, 6, 2020), 600, 1),
                                  MakeDive(Day(2, 6, 2020), 600, 2),
                                  MakeDive(Day(3, 6, 2020), 600, 3)};
    const char* places[] = {"Lac", "Mer", "Lac"};
    const char* sites[] = {"Nord", "Epave", "Sud"};
    for (int i = 0; i < 3; ++i) {
        CopyText(dives[i].place, sizeof dives[i].place, places[i]);
        CopyText(dives[i].site, sizeof dives[i].site, sites[i]);
        dives[i].tankVolume = 1000;
    }
    CopyText(dives[0].partners, sizeof dives[0].partners, "Anna & Bob");
    CopyText(dives[1].activityText, sizeof dives[1].activityText, "Grotte");
    CopyText(dives[2].suitModel, sizeof dives[2].suitModel, "Semi 7mm");
    dives[0].airConsumption = 18.0f;
    dives[2].airConsumption = 22.0f;
    Fill(dives);
    // A marker entry: RebuildLists must leave this list alone, as CollectSitesOfPlace fills it.
    theSitesOfPlace.Init(0);
    theSitesOfPlace.Add("stays");

    book->RebuildLists(1);
    EXPECT_EQ(Entries(thePlaces), (Texts{"Lac", "Mer"}));
    EXPECT_EQ(thePlaces.GetUseCount(0), 2);
    EXPECT_EQ(Entries(theSites), (Texts{"Nord", "Epave", "Sud"}));
    EXPECT_EQ(Entries(thePartners), (Texts{"Anna", "Bob"}));
    EXPECT_EQ(Entries(theOtherActivities), (Texts{"Grotte"}));
    EXPECT_EQ(Entries(theSuitModels), (Texts{"Semi 7mm"}));
    // Stops the test here if the count is wrong, because the next lines read entry 0.
    ASSERT_EQ(theTankVolumes.GetCount(), 1);
    EXPECT_EQ(theTankVolumes.GetUseCount(0), 3);
    // The stored 1000 is shown as 10.0, so the record holds hundredths of the displayed unit.
    // Searching for the number leaves the rest of the text free.
    EXPECT_NE(theTankVolumes.GetAt(0).find("10.0"), std::string::npos);
    EXPECT_EQ(Entries(theSitesOfPlace), (Texts{"stays"}));
    // (18 + 22) / 2 = 20: the dive without a consumption is left out of the mean. Counted as zero
    // it would pull the result down to about 13.3.
    EXPECT_FLOAT_EQ(book->m_meanConsumption, 20.0f);
    EXPECT_EQ(book->m_meanConsumptionNew, 1);

    // Without lists only the totals are recomputed.
    thePlaces.Add("extra");
    // Lac and Mer plus "extra" make three; a refill would have brought the count back to two.
    book->RebuildLists(0);
    EXPECT_EQ(thePlaces.GetCount(), 3);
}

TEST_F(StoreTest, RebuildListsOfAnEmptyLogbookEmptiesThem)
{
    // The old entry and the total of 99 are planted so that the zeros below prove clearing, not
    // just an untouched start.
    thePlaces.Init(0);
    thePlaces.Add("old");
    book->m_totalDiveTime = 99;
    book->RebuildLists(1);
    EXPECT_EQ(thePlaces.GetCount(), 0);
    EXPECT_EQ(book->m_totalDiveTime, 0);
}

TEST_F(StoreTest, CollectSitesOfPlace)
{
    std::vector<DiveRecord> dives{MakeDive(Day(1, 6, 2020)), MakeDive(Day(2, 6, 2020)),
                                  MakeDive(Day(3, 6, 2020)), MakeDive(Day(4, 6, 2020))};
    // The last place differs from the first only in the case of its initial, and its site "Bas"
    // must not be found for "Zürich": the comparison is case-sensitive. A hex escape runs on
    // through every hex digit, so it ends properly here only because "r" is not one.
    const char* places[] = {"Z\x81rich", "Lac", "Z\x81rich", "z\x81rich"};  // DOS u-umlaut
    const char* sites[] = {"Nord", "Sud", "Quai", "Bas"};
    for (int i = 0; i < 4; ++i) {
        CopyText(dives[i].place, sizeof dives[i].place, places[i]);
        CopyText(dives[i].site, sizeof dives[i].site, sites[i]);
    }
    Fill(dives);
    book->CollectSitesOfPlace("Z\xFCrich");  // as the interface shows it
    EXPECT_EQ(Entries(theSitesOfPlace), (Texts{"Nord", "Quai"}));
    // An empty name selects the sites of all dives. The call after it finds no match and must
    // leave nothing behind from these four.
    book->CollectSitesOfPlace("");
    EXPECT_EQ(Entries(theSitesOfPlace), (Texts{"Nord", "Sud", "Quai", "Bas"}));
    book->CollectSitesOfPlace("Mer");
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);
}

// Gives every new-dive default a known value and puts the user settings back afterwards, since
// they are global and would otherwise carry over into later tests.
class DefaultsTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        saved = std::make_unique<Saved>(Saved{theSettings.m_defaultUse, theSettings.m_defaultLevel,
                                              theSettings.m_defaultSuitType, theSettings.m_defaultSuit,
                                              theSettings.m_defaultTankVolume,
                                              theSettings.m_defaultTankMaterial,
                                              theSettings.m_defaultWeights,
                                              theSettings.m_defaultDiveType});
        theSettings.m_defaultUse = 1;
        theSettings.m_defaultLevel = 2;
        theSettings.m_defaultSuitType = 3;
        theSettings.m_defaultSuit = "Trockenanzug mit sehr langem Namen";
        theSettings.m_defaultTankVolume = 1500;
        theSettings.m_defaultTankMaterial = 1;
        theSettings.m_defaultWeights = 800;
        // All 16 bits are set so that the test can see which of them reach the dive.
        theSettings.m_defaultDiveType = 0xFFFF;
    }
    void TearDown() override
    {
        theSettings.m_defaultUse = saved->use;
        theSettings.m_defaultLevel = saved->level;
        theSettings.m_defaultSuitType = saved->suitType;
        theSettings.m_defaultSuit = saved->suit;
        theSettings.m_defaultTankVolume = saved->tankVolume;
        theSettings.m_defaultTankMaterial = saved->tankMaterial;
        theSettings.m_defaultWeights = saved->weights;
        theSettings.m_defaultDiveType = saved->diveType;
    }
    // SetUp fills this by position, so the member order must match its list. Most members are int,
    // and a swapped pair would compile yet restore values into the wrong settings.
    struct Saved {
        int use, level, suitType;
        std::string suit;
        int tankVolume, tankMaterial, weights, diveType;
    };
    std::unique_ptr<Saved> saved;
};

TEST_F(DefaultsTest, AppliesEachGivenDefault)
{
    DiveRecord rec = MakeDive(Day(1, 6, 2020));
    rec.diveTypeBits = 0x0100;
    book->ApplyNewDiveDefaults(rec);
    EXPECT_EQ(rec.altitudeClass, 2);
    EXPECT_EQ(rec.suit, 3);
    EXPECT_STREQ(rec.suitModel, "Trockenanzug mit sehr lan");  // 25 characters
    EXPECT_EQ(rec.tankVolume, 1500);
    EXPECT_EQ(rec.tankMaterial, 1);
    EXPECT_EQ(rec.weights, 800);
    // Of the default 0xFFFF only 0x00FC gets through, and 0x0100 | 0x00FC = 0x01FC; bits 0, 1 and
    // 9 to 15 are dropped.
    EXPECT_EQ(rec.diveTypeBits, 0x01FC);  // bits 2-7 added, bit 8 kept

    // Second round: a class already in the record wins over the default 2, while an empty suit
    // text and a weight of 0 count as no default and leave the fields empty.
    rec = MakeDive(Day(1, 6, 2020));
    rec.altitudeClass = 4;
    theSettings.m_defaultSuit.clear();
    theSettings.m_defaultWeights = 0;
    theSettings.m_defaultTankVolume = 40000;  // does not fit: the largest value instead
    book->ApplyNewDiveDefaults(rec);
    EXPECT_EQ(rec.altitudeClass, 4);
    EXPECT_STREQ(rec.suitModel, "");
    EXPECT_EQ(rec.weights, DiveRecord::kEmpty);
    EXPECT_EQ(rec.tankVolume, 32766);
}

TEST_F(DefaultsTest, NothingWhenDefaultsAreOff)
{
    // The other defaults keep their values from SetUp, so this switch alone must hold them back
    // and leave the record as MakeDive cleared it.
    theSettings.m_defaultUse = 0;
    DiveRecord rec = MakeDive(Day(1, 6, 2020));
    book->ApplyNewDiveDefaults(rec);
    EXPECT_EQ(rec.altitudeClass, 0);
    EXPECT_EQ(rec.suit, 0);
    EXPECT_STREQ(rec.suitModel, "");
    EXPECT_EQ(rec.tankVolume, DiveRecord::kEmpty);
    EXPECT_EQ(rec.tankMaterial, 0);
    EXPECT_EQ(rec.weights, DiveRecord::kEmpty);
    EXPECT_EQ(rec.diveTypeBits, 0);
}

} // namespace

// The search predicates, and the edit, new-dive and edit-and-insert flows through the
// dive editor.

#include "StoreFixture.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"
#include "platform/base/Clock.h"

#include <functional>

namespace {

using Criteria = CLogbook::SearchCriteria;

// Sets up two dives for the predicates. Dive 1 carries a value for the criteria tried below, and
// dive 2 has no date, which shows how a missing value behaves.
class SearchTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        DiveRecord dive = MakeDive(Day(15, 7, 2021), 600, 1);
        CopyText(dive.place, sizeof dive.place, "Lac");
        CopyText(dive.site, sizeof dive.site, "Nord");
        CopyText(dive.partners, sizeof dive.partners, "Anna & Bob");
        CopyText(dive.activityText, sizeof dive.activityText, "Grotte");
        dive.maxDepth = 2500;
        dive.diveTime = 45;
        // Consumption and its limits are compared at one decimal: 19.96 counts as 20.0, so a
        // minimum of 20.0 matches, and so does a maximum of 19.95, itself rounded to 20.0, while
        // 20.1 and 19.9 do not.
        dive.airConsumption = 19.96f;
        dive.weather = 2;
        dive.suit = 3;
        dive.altitudeClass = 1;
        dive.tankVolume = 1200;
        dive.diveTypeBits = 0x0084;  // no-decompression, sea water
        dive.activityBits = 0x0011;  // leisure, night
        Fill({dive, MakeDive(DiveRecord::kNoDate, 600, 2)});
    }
};

TEST_F(SearchTest, MatchAllWithoutCriteriaMatchesNothing)
{
    // With no criterion set, MatchAll does not return the 1 that an empty condition would suggest,
    // so a blank search finds no dive.
    EXPECT_EQ(book->MatchAll(1, Criteria{}), 0);
    EXPECT_EQ(book->MatchAny(1, Criteria{}), 0);
}

TEST_F(SearchTest, EachCriterionAloneMatchesOrNot)
{
    struct Case {
        const char* name;
        std::function<void(Criteria&)> set;
        int matches;  // for dive 1, by MatchAll and MatchAny alike
    };
    // Date and depth limits include the limit itself. Place has to be equal in full and in letter
    // case, while partner and activity text need only a part, so Bo finds Bob.
    const Case cases[] = {
        {"date from same day", [](Criteria& c) { c.dateFrom = Day(15, 7, 2021); }, 1},
        {"date from later", [](Criteria& c) { c.dateFrom = Day(16, 7, 2021); }, 0},
        {"date to same day", [](Criteria& c) { c.dateTo = Day(15, 7, 2021); }, 1},
        {"date to earlier", [](Criteria& c) { c.dateTo = Day(14, 7, 2021); }, 0},
        {"place", [](Criteria& c) { c.place = "Lac"; }, 1},
        {"place is whole", [](Criteria& c) { c.place = "La"; }, 0},
        {"place letter case", [](Criteria& c) { c.place = "lac"; }, 0},
        {"site", [](Criteria& c) { c.site = "Nord"; }, 1},
        {"depth min", [](Criteria& c) { c.depthMin = 2500; }, 1},
        {"depth min above", [](Criteria& c) { c.depthMin = 2501; }, 0},
        {"depth max", [](Criteria& c) { c.depthMax = 2500; }, 1},
        {"depth max below", [](Criteria& c) { c.depthMax = 2499; }, 0},
        {"partner part", [](Criteria& c) { c.partner = "Bo"; }, 1},
        {"partner absent", [](Criteria& c) { c.partner = "Carl"; }, 0},
        {"activity text part", [](Criteria& c) { c.activityText = "rot"; }, 1},
        {"weather", [](Criteria& c) { c.weather = 2; }, 1},
        {"weather other", [](Criteria& c) { c.weather = 3; }, 0},
        {"suit", [](Criteria& c) { c.suit = 3; }, 1},
        {"altitude", [](Criteria& c) { c.altitudeClass = 1; }, 1},
        {"tank volume exact", [](Criteria& c) { c.tankVolume = 1200; }, 1},
        {"tank volume other", [](Criteria& c) { c.tankVolume = 1201; }, 0},
        {"dive time range", [](Criteria& c) { c.diveTimeMin = 30; c.diveTimeMax = 60; }, 1},
        {"dive time max alone", [](Criteria& c) { c.diveTimeMax = 60; }, 1},
        {"dive time above range", [](Criteria& c) { c.diveTimeMin = 46; c.diveTimeMax = 60; }, 0},
        {"consumption min at one decimal", [](Criteria& c) { c.consumptionMin = 20.0f; }, 1},
        {"consumption min above", [](Criteria& c) { c.consumptionMin = 20.1f; }, 0},
        {"consumption max", [](Criteria& c) { c.consumptionMax = 19.95f; }, 1},
        {"consumption max below", [](Criteria& c) { c.consumptionMax = 19.9f; }, 0},
        {"dive-type bit", [](Criteria& c) { c.diveTypeBits = 0x0080; }, 1},
        {"dive-type bit absent", [](Criteria& c) { c.diveTypeBits = 0x0040; }, 0},
        {"activity bits", [](Criteria& c) { c.activityBits = 0x0010; }, 1},
        {"activity bit absent", [](Criteria& c) { c.activityBits = 0x0002; }, 0},
        {"activity bit beyond 11 ignored", [](Criteria& c) { c.activityBits = 0x1000; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case keeps out the fields of the last one. With a single criterion,
        // all and any mean the same, hence one expected value for both calls.
        Criteria criteria;
        c.set(criteria);
        EXPECT_EQ(book->MatchAll(1, criteria), c.matches);
        EXPECT_EQ(book->MatchAny(1, criteria), c.matches);
    }
}

TEST_F(SearchTest, MatchAllNeedsEveryCriterionMatchAnyOne)
{
    Criteria c;
    c.place = "Lac";
    c.weather = 5;
    EXPECT_EQ(book->MatchAll(1, c), 0);
    EXPECT_EQ(book->MatchAny(1, c), 1);
    c.weather = 2;
    EXPECT_EQ(book->MatchAll(1, c), 1);

    Criteria bits;
    // Each bit counts as a criterion of its own. The dive has 0x0084 but not 0x0040, so MatchAll
    // fails on the missing bit, while one of the others is enough for MatchAny.
    bits.diveTypeBits = 0x0084 | 0x0040;  // one bit the dive lacks
    EXPECT_EQ(book->MatchAll(1, bits), 0);
    EXPECT_EQ(book->MatchAny(1, bits), 1);
}

TEST_F(SearchTest, DiveTimeRangeOfMatchAny)
{
    Criteria c;
    c.diveTimeMin = 30;
    c.diveTimeMax = 60;
    EXPECT_EQ(book->MatchAny(1, c), 1);
    // Minimum and maximum form one criterion here. 61 is above the minimum of 30, so MatchAny
    // would return 1 if that limit counted alone; the time has to lie within both.
    book->m_dives[0].diveTime = 61;
    EXPECT_EQ(book->MatchAny(1, c), 0);
    book->m_dives[0].diveTime = DiveRecord::kEmpty;
    Criteria max;
    max.diveTimeMax = 60;
    EXPECT_EQ(book->MatchAny(1, max), 0);  // never with an empty time
    EXPECT_EQ(book->MatchAll(1, max), 0);
}

TEST_F(SearchTest, EmptyValuesNeverMeetARange)
{
    book->m_dives[0].maxDepth = DiveRecord::kEmpty;
    // 0.0 stands for no consumption. Taken as a plain number it would pass a maximum of 30, so an
    // empty value must be ruled out, not just compared.
    book->m_dives[0].airConsumption = 0.0f;
    Criteria depth;
    depth.depthMax = 5000;
    EXPECT_EQ(book->MatchAll(1, depth), 0);
    EXPECT_EQ(book->MatchAny(1, depth), 0);
    Criteria consumption;
    consumption.consumptionMax = 30.0f;
    EXPECT_EQ(book->MatchAll(1, consumption), 0);
    EXPECT_EQ(book->MatchAny(1, consumption), 0);
}

TEST_F(SearchTest, DiveWithoutDateMeetsNoDateCriterion)
{
    Criteria from;
    from.dateFrom = Day(1, 1, 2000);
    EXPECT_EQ(book->MatchAll(2, from), 0);
    EXPECT_EQ(book->MatchAny(2, from), 0);
    EXPECT_EQ(book->MatchAll(1, from), 1);
}

TEST_F(SearchTest, SpecialActivitiesByNameOrByBit)
{
    std::string solo = SpecialActivityLongNames[1];
    // Activity text is kept in the DOS code page, so the name is converted before it is copied in.
    // The index in the name table is also the bit number in the criterion: name 1 goes with 1u <<
    // 1.
    theCodePage.ToOem(solo);
    CopyText(book->m_dives[0].activityText, sizeof book->m_dives[0].activityText, solo);
    book->m_dives[1].specialActivityBits = 1u << 2;  // chamber, kept as a bit

    Criteria soloWanted;
    soloWanted.specialActivities = 1u << 1;
    EXPECT_EQ(book->MatchAll(1, soloWanted), 1);
    EXPECT_EQ(book->MatchAny(1, soloWanted), 1);
    EXPECT_EQ(book->MatchAll(2, soloWanted), 0);

    Criteria chamber;
    chamber.specialActivities = 1u << 2;
    EXPECT_EQ(book->MatchAll(2, chamber), 1);
    EXPECT_EQ(book->MatchAny(2, chamber), 1);
    EXPECT_EQ(book->MatchAny(1, chamber), 0);

    Criteria both;
    // Dive 1 has only the first of the two, by name, which satisfies MatchAny but not MatchAll.
    both.specialActivities = (1u << 1) | (1u << 2);
    EXPECT_EQ(book->MatchAll(1, both), 0);
    EXPECT_EQ(book->MatchAny(1, both), 1);
}

TEST_F(SearchTest, OutsideTheLogbookNothingMatches)
{
    Criteria c;
    c.place = "Lac";
    EXPECT_EQ(book->MatchAll(0, c), 0);
    EXPECT_EQ(book->MatchAny(3, c), 0);
}

// A dive editor that applies a change and answers as told.
struct ScriptedEditor : CLogbook::DiveEditor {
    // Notes the date before the change, so a test sees what the logbook handed over. The change is
    // applied even when confirm is false, which lets a test show that a cancelled edit is dropped.
    // An empty change is skipped, as calling an empty std::function throws.
    bool Edit(DiveRecord& rec, int dive) override
    {
        ++calls;
        seenDive = dive;
        seenDate = rec.date;
        if (change)
            change(rec);
        return confirm;
    }
    std::function<void(DiveRecord&)> change;
    bool confirm = true;
    int calls = 0;
    // -1 means not called yet, since 0 is what the logbook passes for a dive without a position.
    int seenDive = -1;
    std::uint32_t seenDate = 0;
};

class EditTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        book->SetDiveEditor(&editor);
        FillNumbered(3, 1);
        book->RebuildLists(1);
        // One entry is put in so that the tests can see the edit flows empty this list.
        theSitesOfPlace.Init(0);
        theSitesOfPlace.Add("Nord");
    }
    // The fixed time is set through a static call and would otherwise last into later tests;
    // TearDown runs even after a failed assertion.
    void TearDown() override { platform::Clock::clearFixed(); }
    ScriptedEditor editor;
};

TEST_F(EditTest, EditCurrentDiveInPlaceUpdatesItsLine)
{
    book->m_currentDive = 2;
    // A new place does not affect the order, so the dive stays at 2 and its line is asked for; the
    // value lists still follow, which puts Lac into thePlaces.
    editor.change = [](DiveRecord& rec) { CopyText(rec.place, sizeof rec.place, "Lac"); };
    EXPECT_TRUE(book->EditCurrentDive());
    EXPECT_EQ(editor.seenDive, 2);
    EXPECT_STREQ(At(2).place, "Lac");
    EXPECT_EQ(observer.pendingLine, 2);
    EXPECT_EQ(thePlaces.GetAt(0), "Lac");
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);
}

TEST_F(EditTest, EditCurrentDiveMovesItWhenItsDateChanged)
{
    book->m_currentDive = 1;
    // The new date is later than dives 2 and 3, so the dive moves from 1 to 3 and stays the
    // current one.
    editor.change = [](DiveRecord& rec) { rec.date = Day(1, 1, 2021); };
    EXPECT_TRUE(book->EditCurrentDive());
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(At(3).date, Day(1, 1, 2021));
    EXPECT_EQ(book->m_currentDive, 3);
}

TEST_F(EditTest, CancelledEditChangesNothingButEmptiesTheSitesOfPlace)
{
    book->m_currentDive = 1;
    editor.confirm = false;
    // The editor changes its record and then declines, so the unchanged stored date shows that it
    // worked on a copy.
    editor.change = [](DiveRecord& rec) { rec.date = Day(1, 1, 2021); };
    EXPECT_FALSE(book->EditCurrentDive());
    EXPECT_EQ(At(1).date, Day(1, 6, 2020));
    EXPECT_EQ(book->m_modified, 0);
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);

    EXPECT_FALSE(book->NewDive());
    DiveRecord rec = MakeDive(Day(1, 1, 2021));
    EXPECT_FALSE(book->EditAndInsertDive(rec));
    EXPECT_EQ(book->m_diveCount, 3);
    EXPECT_EQ(book->m_modified, 0);
}

TEST_F(EditTest, NewDivesStartOnTodayThenOnTheLastEnteredDay)
{
    // This is 12:00 UTC, far from midnight, so a time zone a few hours off still gives 10 May.
    platform::Clock::setFixed(1715342400);  // 10 May 2024, 14:00 in Paris
    editor.change = [](DiveRecord& rec) {
        rec.date = Day(1, 5, 2024);
        CopyText(rec.site, sizeof rec.site, "Quai");
    };
    EXPECT_TRUE(book->NewDive());
    EXPECT_EQ(editor.seenDive, 0);
    EXPECT_EQ(editor.seenDate, Day(10, 5, 2024));
    EXPECT_EQ(book->m_diveCount, 4);
    EXPECT_EQ(book->m_currentDive, 4);
    EXPECT_EQ(At(4).diveNumber, 4);
    EXPECT_EQ(theSites.GetCount(), 1);
    EXPECT_EQ(theSites.GetAt(0), "Quai");

    // Without a change the editor confirms the record as handed over. Its date is now 1 May, taken
    // from the dive just entered, not the 10 May of the fixed clock.
    editor.change = nullptr;
    EXPECT_TRUE(book->NewDive());
    EXPECT_EQ(editor.seenDate, Day(1, 5, 2024));
    EXPECT_EQ(theSites.GetUseCount(0), 1);  // the new dive has no site
}

TEST_F(EditTest, EditAndInsertDiveInsertsTheConfirmedCopy)
{
    // 15:00 on 2 June falls after dive 2 at 10:00 and before dive 3, so the new dive gets position
    // 3 and the old number 3 becomes 4. The partner text is split at the comma into two list
    // entries.
    DiveRecord rec = MakeDive(Day(2, 6, 2020), 900);
    CopyText(rec.partners, sizeof rec.partners, "Anna, Bob");
    EXPECT_TRUE(book->EditAndInsertDive(rec));
    EXPECT_EQ(editor.seenDive, 0);
    EXPECT_EQ(book->m_currentDive, 3);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(thePartners.GetCount(), 2);
    EXPECT_EQ(theSitesOfPlace.GetCount(), 0);
}

TEST_F(EditTest, WithoutAnEditorNothingHappens)
{
    // A null editor is allowed: both flows then return false and leave the logbook unmodified.
    book->SetDiveEditor(nullptr);
    book->m_currentDive = 1;
    EXPECT_FALSE(book->EditCurrentDive());
    EXPECT_FALSE(book->NewDive());
    EXPECT_EQ(book->m_modified, 0);
}

} // namespace

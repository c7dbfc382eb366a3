/*
 * Tests the order, numbering and limits of a dive collection built in memory, without files except
 * for the byte buffers that are merged. Sorting, adding and merging all assign numbers, so most
 * tests check the positions and numbers that result. Two things outlive a collection, the Desktop
 * settings and the start number callback, and the fixture resets both after each test.
 */
#include "KovenFixtures.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/base/LeArchive.h"

#include <gtest/gtest.h>

namespace {

// Makes a dive with just the fields that ordering and merging look at. A stamp of 0 stands for a
// typed dive, any other for one from a computer.
std::unique_ptr<TDiveRec> dive(std::int32_t date, int time, int number, std::int32_t stamp = 0)
{
    auto d = std::make_unique<TDiveRec>();
    d->Date = date;
    d->Time = static_cast<std::int16_t>(time);
    d->Number = static_cast<std::int16_t>(number);
    d->Stamp = stamp;
    return d;
}

std::vector<int> numbers(const TDiveCollection& book)
{
    std::vector<int> n;
    for (int i = 0; i < book.Count(); ++i)
        n.push_back(book[i]->Number);
    return n;
}

class OrderTest : public ::testing::Test {
protected:
    // The callback set in one test refers to local variables of that test, so it must not remain
    // in place for the next one. DivesChoice is likewise global and would change what AddNew
    // accepts.
    void TearDown() override
    {
        Desktop = TDesktopRec();
        TDiveCollection::SetStartNumberAsker(nullptr);
    }
};

} // namespace

TEST_F(OrderTest, SortByDateNumbersFromTheDiveThatStoodFirst)
{
    TDiveCollection book;
    book.Add(dive(102, 0, 5));
    book.Add(dive(100, 0, 3));
    book.Add(dive(101, 0, 4));
    book.SortByDate();
    // The start number is taken from the dive at position 0 before the sort, date 102 with number
    // 5, not from the earliest or the lowest one.
    EXPECT_EQ(book.StartNumber, 5);
    EXPECT_EQ(book[0]->Date, 100);
    EXPECT_EQ(book[2]->Date, 102);
    EXPECT_EQ(numbers(book), (std::vector<int>{5, 6, 7}));

    // One dive: nothing at all happens.
    TDiveCollection one;
    one.Add(dive(100, 0, 9));
    one.SortByDate();
    EXPECT_EQ(one.StartNumber, 0);
    EXPECT_EQ(one[0]->Number, 9);

    // Equal dates order by time; equal date and time keep their order.
    TDiveCollection same;
    same.Add(dive(100, 600, 1));
    // Sorting renumbers the dives, so afterwards the number no longer tells which of the two equal
    // ones this was; its address does. The sort moves the pointers, not the records.
    TDiveRec* first = same[0];
    same.Add(dive(100, 600, 2));
    same.Add(dive(100, 500, 3));
    same.SortByDate();
    EXPECT_EQ(same[0]->Time, 500);
    EXPECT_EQ(same[1], first);
    // The number takes no part in the comparison, and the date outweighs the time: day 1 at minute
    // 5 comes before day 2 at minute 0.
    EXPECT_EQ(TDiveCollection::CompareDives(*dive(1, 5, 0), *dive(1, 5, 9)), 0);
    EXPECT_EQ(TDiveCollection::CompareDives(*dive(1, 5, 0), *dive(2, 0, 0)), -1);
    EXPECT_EQ(TDiveCollection::CompareDives(*dive(1, 6, 0), *dive(1, 5, 0)), 1);
}

TEST_F(OrderTest, NumberingGapsAndLimits)
{
    TDiveCollection book;
    EXPECT_FALSE(book.NumberingHasGaps());
    // An empty logbook proposes its start number as it is. Once there are dives, the last number
    // decides and the start number 12 no longer matters.
    EXPECT_EQ(book.NextDiveNumber(), 0);
    book.StartNumber = 12;
    EXPECT_EQ(book.NextDiveNumber(), 12);
    // Number 3 is left out, which is the gap; the next number still follows the 6.
    for (int n : {1, 2, 4, 5, 6})
        book.Add(dive(100 + n, 0, n));
    EXPECT_TRUE(book.NumberingHasGaps());
    EXPECT_EQ(book.NextDiveNumber(), 7);
    book.Renumber(1);
    EXPECT_FALSE(book.NumberingHasGaps());
    EXPECT_EQ(numbers(book), (std::vector<int>{1, 2, 3, 4, 5}));

    // Numbers stay at 32766: 32767 means no value and nothing wraps.
    book.Renumber(32764);
    // Five dives from 32764 would reach 32768, which a signed 16-bit number cannot hold. The last
    // three share 32766 instead, and the next number stays there too.
    EXPECT_EQ(numbers(book), (std::vector<int>{32764, 32765, 32766, 32766, 32766}));
    EXPECT_EQ(book.NextDiveNumber(), 32766);
}

TEST_F(OrderTest, AddNewDiscardsKnownAndOlderComputerDives)
{
    struct Case {
        const char* what;
        std::int32_t stamp;
        std::int32_t reference;
        std::uint8_t divesChoice;
        TDiveCollection::TAddResult want;
    };
    using R = TDiveCollection::TAddResult;
    // A known stamp is discarded under either choice. The reference counts only for choice 0,
    // where a computer dive has to be strictly newer: 400 against 400 is discarded. A typed dive
    // is exempt, or its 0 against 0 would be discarded by the same rule.
    const Case cases[] = {
        {"typed dive", 0, 0, 0, R::Added},
        {"newer computer dive", 500, 400, 0, R::Added},
        {"older computer dive, only newer wanted", 300, 400, 0, R::Discarded},
        {"older computer dive, all wanted", 300, 400, 1, R::Added},
        {"equal stamp, only newer wanted", 400, 400, 0, R::Discarded},
        {"stamp in the logbook, only newer wanted", 1000, 0, 0, R::Discarded},
        {"stamp in the logbook, all wanted", 1000, 0, 1, R::Discarded},
    };
    for (const Case& c : cases) {
        Desktop.DivesChoice = c.divesChoice;
        TDiveCollection book;
        // The logbook holds number 8 with stamp 1000, so an accepted dive gets 9 and the last two
        // cases meet a stamp already present.
        book.Add(dive(100, 0, 8, 1000));
        EXPECT_EQ(book.AddNew(dive(200, 0, 0, c.stamp), c.reference), c.want) << c.what;
        EXPECT_EQ(book.Count(), c.want == R::Added ? 2 : 1) << c.what;
        if (c.want == R::Added) {
            EXPECT_EQ(book[1]->Number, 9) << c.what;
        }
    }
}

TEST_F(OrderTest, ThirtyTwoThousandSevenHundredSixtySevenDivesAtMost)
{
    TDiveCollection book;
    for (int i = 0; i < TDiveCollection::kMaxDives; ++i)
        book.Add(dive(100, 0, i));
    EXPECT_EQ(book.AddNew(dive(100, 0, 0), 0), TDiveCollection::TAddResult::Full);
    EXPECT_EQ(book.Count(), TDiveCollection::kMaxDives);

    // An import that would pass the limit adds nothing; its computer dives already in the
    // logbook do not count.
    book.Delete(0);
    book.Items(0)->Stamp = 77;
    kfix::Dive known, fresh;
    known.stamp = 77;
    // Two dives are new and one place is free, so the import is refused before any is added. The
    // two fresh ones are identical but have stamp 0, and typed dives are not recognised as
    // duplicates.
    platform::LeReader in("", kfix::logBytes({known, fresh, fresh}));
    TLoadError error;
    EXPECT_FALSE(book.Merge(in, true, &error));
    EXPECT_EQ(error.kind, TLoadError::Kind::TooManyDives);
    EXPECT_EQ(book.Count(), TDiveCollection::kMaxDives - 1);
    platform::LeReader fits("", kfix::logBytes({known, fresh}));
    // With one fresh dive the limit is reached exactly, which is allowed. Counting the known dive
    // as well would have refused this import.
    EXPECT_TRUE(book.Merge(fits, true, &error));
    EXPECT_EQ(book.Count(), TDiveCollection::kMaxDives);
}

TEST_F(OrderTest, MergeTakesNewDivesWithTheNextNumbersAndClearedBlocks)
{
    TDiveCollection book;
    book.Add(dive(100, 0, 20, 1000));
    book.Items(0)->Companion = std::string(550, 'K');
    kfix::Dive known, typed, computer, twice;
    known.stamp = 1000;
    computer.stamp = 2000;
    twice.stamp = 2000;  // the same dive twice in the file: once
    typed.number = 99;
    // Stamps are compared with the logbook and also with the dives taken earlier from the same
    // file. Of four dives two remain: the typed one, whose own 99 gives way to 21, and the first
    // with stamp 2000, which gets 22.
    platform::LeReader in("", kfix::logBytes({known, typed, computer, twice}));
    ASSERT_TRUE(book.Merge(in, true));
    ASSERT_EQ(book.Count(), 3);
    EXPECT_EQ(numbers(book), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(book[2]->Stamp, 2000);
    EXPECT_TRUE(book[1]->Companion.empty());
    EXPECT_EQ(book[0]->Companion, std::string(550, 'K'));
}

TEST_F(OrderTest, AskStartNumberGoesThroughTheDialog)
{
    TDiveCollection book;
    book.Add(dive(100, 0, 3));
    book.Add(dive(101, 0, 4));
    int n = 3;
    EXPECT_FALSE(book.AskStartNumber(n));  // no dialog: Cancel
    // Cancel does not leave the argument as it was but sets it to 1.
    EXPECT_EQ(n, 1);

    int shownDefault = 0, shownCount = 0;
    bool confirm = true;
    // The variables are captured by reference, so changing confirm later turns the same callback
    // from OK into Cancel.
    TDiveCollection::SetStartNumberAsker([&](int& number, int count) {
        shownDefault = number;
        shownCount = count;
        number = 40;
        return confirm;
    });
    n = 3;
    EXPECT_TRUE(book.AskStartNumber(n));
    EXPECT_EQ(n, 40);
    EXPECT_EQ(shownDefault, 3);
    EXPECT_EQ(shownCount, 2);
    confirm = false;
    EXPECT_FALSE(book.AskStartNumber(n));
    // The callback has written 40 here as well, but a refused dialog discards its number.
    EXPECT_EQ(n, 1);
}

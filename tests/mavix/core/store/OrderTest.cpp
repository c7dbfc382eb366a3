// Order and numbering of the dives under insert, move, remove and renumber, and the
// signals that the main view receives.

#include "StoreFixture.h"

#include "mavix/core/CountedStrings.h"

namespace {

using Ints = std::vector<int>;

TEST_F(StoreTest, AppendingToAnEmptyLogbookGivesNumberOne)
{
    // The record brings number 99, but InsertDive assigns the number itself: the first dive of an
    // empty logbook gets 1.
    ASSERT_TRUE(book->InsertDive(MakeDive(Day(1, 6, 2020), 600, 99)));
    EXPECT_EQ(book->m_diveCount, 1);
    EXPECT_EQ(book->m_headerCount, 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{1}));
    EXPECT_EQ(book->m_currentDive, 1);
}

TEST_F(StoreTest, InsertPlacesAndNumbersTheNewDive)
{
    struct Case {
        const char* name;
        std::uint32_t date;  // the three dives are on 1, 2 and 3 June 2020 at 10:00
        int startTime;
        int position;
        Ints numbers;
    };
    // Start times are minutes after midnight: 900 is 15:00, 500 is 08:20. Dives sort by date, then
    // start time. An equal key goes behind the existing dive, an empty start time behind the timed
    // dive of its day, and a missing date before the dated dives. The numbers are the same in each
    // case, because the run starts at 5, the first dive's old number, wherever the new dive lands.
    const Case cases[] = {
        {"before the first", Day(1, 5, 2020), 600, 1, {5, 6, 7, 8}},
        {"between second and third", Day(2, 6, 2020), 900, 3, {5, 6, 7, 8}},
        {"same date and time goes after", Day(2, 6, 2020), 600, 3, {5, 6, 7, 8}},
        {"earlier the same day", Day(2, 6, 2020), 500, 2, {5, 6, 7, 8}},
        {"empty start time is last of its day", Day(2, 6, 2020), DiveRecord::kEmpty, 3,
         {5, 6, 7, 8}},
        {"after the last", Day(1, 7, 2020), 600, 4, {5, 6, 7, 8}},
        {"without date goes first", DiveRecord::kNoDate, 600, 1, {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillNumbered(3, 5);
        // 1234 must not survive: at position 1 the new dive takes 5, and the old 5, 6 and 7 become
        // 6, 7 and 8.
        ASSERT_TRUE(book->InsertDive(MakeDive(c.date, c.startTime, 1234)));
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(book->m_currentDive, c.position);
        EXPECT_EQ(At(c.position).date, c.date);
        EXPECT_EQ(At(c.position).startTime, c.startTime);
        EXPECT_EQ(book->m_diveCount, 4);
        EXPECT_EQ(book->m_headerCount, 4);
    }
}

TEST_F(StoreTest, AppendingAfterNumberFortyGivesFortyOne)
{
    FillNumbered(1, 40);
    book->InsertDive(MakeDive(Day(1, 1, 2021)));
    EXPECT_EQ(Numbers(), (Ints{40, 41}));
}

TEST_F(StoreTest, DatedDiveGoesAfterTheDivesWithoutDate)
{
    FillNumbered(2, 1);
    book->InsertDive(MakeDive(DiveRecord::kNoDate));
    ASSERT_EQ(At(1).date, DiveRecord::kNoDate);
    // 15 May lies before both June dives, yet the undated dive keeps position 1, so the dated one
    // lands at 2.
    book->InsertDive(MakeDive(Day(15, 5, 2020)));
    EXPECT_EQ(Dates(), (std::vector<std::uint32_t>{DiveRecord::kNoDate, Day(15, 5, 2020),
                                                   Day(1, 6, 2020), Day(2, 6, 2020)}));
    EXPECT_EQ(book->m_currentDive, 2);
}

TEST_F(StoreTest, InsertRefusesTheDiveBeyondTheLimit)
{
    std::vector<DiveRecord> dives(CLogbook::kMaxDives, MakeDive(Day(1, 1, 2000)));
    Fill(dives);
    dives.clear();
    // A refused insert leaves the counts and the modified flag as they were and records a single
    // message that names 32767.
    EXPECT_FALSE(book->InsertDive(MakeDive(Day(2, 1, 2000))));
    EXPECT_EQ(book->m_diveCount, CLogbook::kMaxDives);
    EXPECT_EQ(book->m_headerCount, CLogbook::kMaxDives);
    EXPECT_EQ(book->m_modified, 0);
    EXPECT_EQ(book->RecordedMessages().messageCount, 1);
    EXPECT_NE(book->RecordedMessages().lastMessage.find("32767"), std::string::npos);
}

TEST_F(StoreTest, NumbersSaturateInsteadOfWrapping)
{
    // Dive numbers are signed 16-bit. After 32766 and 32767 the next would be 32768, which does
    // not fit, so the number stays at 32767 and repeats. An insert at the front pushes the whole
    // run up and adds one more 32767.
    FillNumbered(2, 32766);
    book->InsertDive(MakeDive(Day(1, 1, 2021)));
    EXPECT_EQ(Numbers(), (Ints{32766, 32767, 32767}));
    book->InsertDive(MakeDive(Day(1, 1, 2000)));
    EXPECT_EQ(Numbers(), (Ints{32766, 32767, 32767, 32767}));
}

TEST_F(StoreTest, InsertRefreshesAndRebuildsTotals)
{
    FillNumbered(2, 1);
    // Written straight into the array, these values reach the totals only if the insert adds up
    // all dives again: 30 + 45 = 75 minutes and (20 + 16) / 2 = 18. The second dive has neither
    // value and does not pull the mean down.
    book->m_dives[0].diveTime = 30;
    book->m_dives[0].airConsumption = 20.0f;
    DiveRecord rec = MakeDive(Day(1, 1, 2021));
    rec.diveTime = 45;
    rec.airConsumption = 16.0f;
    theViewListRefill = 0;
    book->InsertDive(rec);
    EXPECT_EQ(book->m_totalDiveTime, 75);
    EXPECT_FLOAT_EQ(book->m_meanConsumption, 18.0f);
    EXPECT_EQ(book->m_meanConsumptionNew, 1);
    EXPECT_EQ(book->m_modified, 1);
    EXPECT_EQ(observer.documentModified, 1);
    EXPECT_EQ(observer.viewUpdates, 1);
    EXPECT_EQ(theViewListRefill, 1);
    EXPECT_EQ(book->m_previewRefresh, 1);
}

TEST_F(StoreTest, RemoveRenumbersTheLaterDives)
{
    FillNumbered(4, 10);
    book->m_currentDive = 4;
    // The later dives close the gap and take 11 and 12. The current position 4 would now lie past
    // the end; it becomes 3, which is still the dive of 4 June.
    book->RemoveDive(2);
    EXPECT_EQ(Numbers(), (Ints{10, 11, 12}));
    EXPECT_EQ(Dates(), (std::vector<std::uint32_t>{Day(1, 6, 2020), Day(3, 6, 2020),
                                                   Day(4, 6, 2020)}));
    EXPECT_EQ(book->m_headerCount, 3);
    EXPECT_EQ(book->m_currentDive, 3);
    EXPECT_EQ(book->m_modified, 1);
    EXPECT_EQ(observer.documentModified, 1);
}

TEST_F(StoreTest, RemoveRebuildsTheValueLists)
{
    std::vector<DiveRecord> dives{MakeDive(Day(1, 6, 2020), 600, 1),
                                  MakeDive(Day(2, 6, 2020), 600, 2)};
    CopyText(dives[0].place, sizeof dives[0].place, "Lac");
    CopyText(dives[1].place, sizeof dives[1].place, "Mer");
    Fill(dives);
    book->RebuildLists(1);
    ASSERT_EQ(thePlaces.GetCount(), 2);
    book->RemoveDive(1);
    // Lac belonged to dive 1 alone, so it has to leave the list together with that dive.
    ASSERT_EQ(thePlaces.GetCount(), 1);
    EXPECT_EQ(thePlaces.GetAt(0), "Mer");
}

TEST_F(StoreTest, RemovingTheLastDiveLeavesAnEmptyLogbook)
{
    FillNumbered(1, 1);
    book->RemoveDive(1);
    EXPECT_EQ(book->m_diveCount, 0);
    EXPECT_EQ(book->m_headerCount, 0);
    EXPECT_EQ(book->m_currentDive, 0);
    EXPECT_EQ(book->m_totalDiveTime, 0);
    ASSERT_TRUE(book->InsertDive(MakeDive(Day(1, 1, 2021))));
    EXPECT_EQ(Numbers(), (Ints{1}));
}

TEST_F(StoreTest, OperationsOutsideTheLogbookDoNothing)
{
    // Valid positions here are 1 and 2. SetDive, RemoveDive and MoveDive ignore 0 and 3 without a
    // change or a signal, and MoveDive checks its source as well as its target.
    FillNumbered(2, 1);
    DiveRecord rec = MakeDive(Day(1, 1, 2021), 600, 77);
    book->SetDive(rec, 0);
    book->SetDive(rec, 3);
    book->RemoveDive(0);
    book->RemoveDive(3);
    book->MoveDive(rec, 1, 3);
    book->MoveDive(rec, 0, 1);
    EXPECT_EQ(Numbers(), (Ints{1, 2}));
    EXPECT_EQ(book->m_modified, 0);
    EXPECT_EQ(observer.documentModified, 0);

    // The leftover text makes it visible that a failed GetDive blanks the record instead of
    // leaving old values in it.
    std::strcpy(rec.place, "x");
    EXPECT_EQ(book->GetDive(rec, 3), 0);
    EXPECT_EQ(rec.diveNumber, 0);
    EXPECT_EQ(rec.date, DiveRecord::kNoDate);
    EXPECT_STREQ(rec.place, "");
    EXPECT_EQ(book->GetDive(rec, 2), 1);
    EXPECT_EQ(rec.diveNumber, 2);
    EXPECT_EQ(book->GetDiveNumber(0), 0);
    EXPECT_EQ(book->GetSurfaceInterval(3), DiveRecord::kEmpty);
}

TEST_F(StoreTest, SetDiveAsksForTheLineOfTheDiveItChanged)
{
    FillNumbered(3, 1);
    book->m_currentDive = 1;
    DiveRecord rec;
    book->GetDive(rec, 2);
    rec.surfaceInterval = 75;
    book->SetDive(rec, 2);
    EXPECT_EQ(book->GetSurfaceInterval(2), 75);
    EXPECT_EQ(observer.pendingLine, 2);
    EXPECT_EQ(book->m_currentDive, 1);
    EXPECT_EQ(observer.documentModified, 1);
    EXPECT_EQ(observer.viewUpdates, 1);
    EXPECT_EQ(book->IsModified(), 1);

    // The totals follow each edit (the dives had no time and no consumption); the list is
    // not refilled for it.
    struct Edit {
        int dive;
        int diveTime;
        float consumption;
        int number;
    };
    theViewListRefill = 0;
    // Empty times and zero consumptions are left out: 50 + 30 = 80 minutes gives 1:20, and (20 +
    // 10) / 2 = 15, where counting dive 2 would give 10. Dive 1 also supplies the first number,
    // 40.
    for (const Edit e : {Edit{1, 50, 20.0f, 40}, Edit{2, 30, 0.0f, 2}, Edit{3, DiveRecord::kEmpty, 10.0f, 3}}) {
        book->GetDive(rec, e.dive);
        rec.diveTime = static_cast<std::int16_t>(e.diveTime);
        rec.airConsumption = e.consumption;
        rec.diveNumber = static_cast<std::int16_t>(e.number);
        book->SetDive(rec, e.dive);
    }
    EXPECT_EQ(book->m_totalDiveTime, 80);
    EXPECT_EQ(book->FormatTotalDiveTime(), "1:20");
    EXPECT_FLOAT_EQ(book->m_meanConsumption, 15.0f);
    EXPECT_EQ(book->m_firstDiveNumber, 40);
    EXPECT_EQ(theViewListRefill, 0);
}

TEST_F(StoreTest, EditedDiveMovesToItsNewPlace)
{
    FillNumbered(5, 1);
    DiveRecord rec;
    book->GetDive(rec, 2);
    rec.date = Day(1, 1, 2021);
    // The second argument is the record's own position, whose old entry does not count. So the
    // latest date gives 5, the last place, and not 6.
    const int to = book->FindInsertPosition(rec, 2);
    ASSERT_EQ(to, 5);
    // Dives 3 to 5 each move up one place to fill position 2. Numbers belong to positions, not to
    // dives, so the run 1 to 5 stays as it was.
    book->MoveDive(rec, 2, to);
    EXPECT_EQ(Numbers(), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(Dates(), (std::vector<std::uint32_t>{Day(1, 6, 2020), Day(3, 6, 2020),
                                                   Day(4, 6, 2020), Day(5, 6, 2020),
                                                   Day(1, 1, 2021)}));
    EXPECT_EQ(book->m_currentDive, 5);
    EXPECT_EQ(book->m_modified, 1);
}

TEST_F(StoreTest, EditedDiveMovesForward)
{
    FillNumbered(5, 20);
    DiveRecord rec;
    book->GetDive(rec, 4);
    rec.date = Day(1, 6, 2020);
    rec.startTime = 300;  // before dive 1 on the same day
    const int to = book->FindInsertPosition(rec, 4);
    ASSERT_EQ(to, 1);
    book->MoveDive(rec, 4, to);
    EXPECT_EQ(Numbers(), (Ints{20, 21, 22, 23, 24}));
    EXPECT_EQ(At(1).startTime, 300);
    EXPECT_EQ(At(2).date, Day(1, 6, 2020));
    EXPECT_EQ(At(5).date, Day(5, 6, 2020));
}

TEST_F(StoreTest, FindInsertPosition)
{
    FillNumbered(5, 1);
    DiveRecord rec;
    book->GetDive(rec, 3);
    EXPECT_EQ(book->FindInsertPosition(rec, 3), 3);  // unchanged
    rec.date = Day(2, 6, 2020);
    rec.startTime = 700;
    EXPECT_EQ(book->FindInsertPosition(rec, 3), 3);  // still between 2 and 4
    // 08:20 is before dive 2, at 10:00 on the same day, so the position drops to 2.
    rec.startTime = 500;
    EXPECT_EQ(book->FindInsertPosition(rec, 3), 2);
    rec.date = DiveRecord::kNoDate;
    EXPECT_EQ(book->FindInsertPosition(rec, 3), 1);
    book->GetDive(rec, 3);
    // Position 0 names no dive, and the result is 1 although 3 June sorts after dives 1 and 2. A
    // caller must not take this as the place for a new dive.
    EXPECT_EQ(book->FindInsertPosition(rec, 0), 1);
}

TEST_F(StoreTest, RenumberAll)
{
    FillNumbered(3, 7);
    theViewListRefill = 0;
    theProfileListRefill = 0;
    book->m_previewRefresh = 0;
    ASSERT_TRUE(book->RenumberAll(100));
    EXPECT_EQ(Numbers(), (Ints{100, 101, 102}));
    EXPECT_EQ(book->m_firstDiveNumber, 100);
    EXPECT_EQ(book->m_modified, 1);
    EXPECT_EQ(theViewListRefill, 1);
    EXPECT_EQ(theProfileListRefill, 1);
    EXPECT_EQ(book->m_previewRefresh, 1);

    // Three dives from 32765 end exactly at 32767, the highest number that fits.
    ASSERT_TRUE(book->RenumberAll(32765));
    EXPECT_EQ(Numbers(), (Ints{32765, 32766, 32767}));
}

TEST_F(StoreTest, RenumberRefusesNumbersBeyondSixteenBits)
{
    FillNumbered(3, 7);
    // The third dive would get 32768. The refusal is for the whole run: not even the first two
    // dives are renumbered.
    EXPECT_FALSE(book->RenumberAll(32766));
    EXPECT_EQ(Numbers(), (Ints{7, 8, 9}));
    EXPECT_EQ(book->m_modified, 0);
    EXPECT_EQ(book->RecordedMessages().messageCount, 1);
}

TEST_F(StoreTest, TotalDiveTimeText)
{
    std::vector<DiveRecord> dives{MakeDive(Day(1, 6, 2020)), MakeDive(Day(2, 6, 2020)),
                                  MakeDive(Day(3, 6, 2020))};
    dives[0].diveTime = 65;
    dives[1].diveTime = 60;  // dive 3 has no time
    dives[0].diveNumber = 12;
    Fill(dives);
    book->RebuildLists(0);
    std::string out;
    // 65 + 60 = 125 minutes, shown as hours and two-digit minutes. The optional argument receives
    // the same text that is returned. With no consumption stored, the mean below is 0.
    EXPECT_EQ(book->FormatTotalDiveTime(&out), "2:05");
    EXPECT_EQ(out, "2:05");
    EXPECT_EQ(book->m_firstDiveNumber, 12);
    EXPECT_EQ(book->m_meanConsumptionNew, 0);
    EXPECT_FLOAT_EQ(book->m_meanConsumption, 0.0f);
}

TEST_F(StoreTest, DeleteAsksFirst)
{
    FillNumbered(3, 40);
    book->m_currentDive = 2;
    CRecordedMessages& messages = book->RecordedMessages();

    messages.answer = false;
    EXPECT_FALSE(book->DeleteCurrentDive());
    EXPECT_EQ(book->m_diveCount, 3);
    EXPECT_EQ(book->m_modified, 0);
    // The question shows the dive number, 41, not the position, 2. The blank after it keeps #41
    // from matching a longer number such as #410.
    EXPECT_NE(messages.lastQuestion.find("#41 "), std::string::npos) << messages.lastQuestion;

    messages.answer = true;
    EXPECT_TRUE(book->DeleteCurrentDive());
    EXPECT_EQ(Numbers(), (Ints{40, 41}));

    // The first deletion turned the old number 42 into 41 at position 2, so the question names the
    // same number for another dive.
    EXPECT_TRUE(book->DeleteDive(2));
    EXPECT_NE(messages.lastQuestion.find("#41 "), std::string::npos) << messages.lastQuestion;
    EXPECT_EQ(Numbers(), (Ints{40}));
    // One dive is left, so position 2 is refused without a question and the count stays at 3.
    EXPECT_FALSE(book->DeleteDive(2));
    EXPECT_EQ(messages.questionCount, 3);

    book->m_currentDive = 0;
    EXPECT_FALSE(book->DeleteCurrentDive());
    EXPECT_EQ(messages.questionCount, 3);
}

} // namespace

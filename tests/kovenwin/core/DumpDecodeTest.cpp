// Dives from the entries of a transfer reply: header fields, the start from the PC's
// clock, the gas by family; the reply checked whole, the questions it asks and the dives
// it adds to the logbook.

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveDump.h"
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using boxpeer::Bytes;
using boxpeer::DiveEntry;

namespace {

// 10 March 2024, 01:00:00 on the PC.
class FixedClock : public ::testing::Test {
protected:
    // The start of a dive is computed from the PC's clock, so the clock is fixed before today is
    // read from it. Desktop and LogbookChanged are globals that the decoding reads or sets, and
    // they are reset so that no test inherits them.
    void SetUp() override
    {
        platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 10, 1, 0, 0));
        today = platform::todayDayNumber();
        Desktop = TDesktopRec();
        LogbookChanged = false;
    }
    // The start number asker holds a pointer to an Asked object local to a test. It has to be
    // removed here, or a later question would call into a destroyed object.
    void TearDown() override
    {
        platform::Clock::clearFixed();
        TDiveCollection::SetStartNumberAsker({});
        Desktop = TDesktopRec();
    }
    // Decodes a single entry and also checks that the reported length covers all its bytes, since
    // a reply is walked from entry to entry by that length. The clock argument is the dive
    // computer's own counter in half-seconds, not the PC's time.
    static std::unique_ptr<TDiveRec> decode(const DiveEntry& entry, std::int32_t clock = 2000000)
    {
        const Bytes b = entry.bytes();
        std::size_t length = 0;
        auto dive = TDiveRec::CreateFromDump(b.data(), b.size(), clock, length);
        EXPECT_EQ(length, b.size());
        return dive;
    }
    std::int32_t today = 0;
};

DiveEntry entry(std::function<void(DiveEntry&)> change = {})
{
    DiveEntry e;
    if (change)
        change(e);
    return e;
}

} // namespace

TEST_F(FixedClock, EntryHeaderFieldsBecomeTheDivesFields)
{
    auto d = decode(entry([](DiveEntry& e) {
        // The two top bits plus one give the altitude class: 0x46 has 1 there and yields 2, 0xC0
        // has 3 and yields 4. The flags also supply the hundred of the dive time, because the BCD
        // byte 0x23 can hold no more than two digits, hence 123.
        e.flags = 0x46;
        e.diveTimeBcd = 0x23;
        // Hours and minutes are BCD, not binary: 0x01 and 0x30 read as 1 h 30 min, which is 90
        // minutes.
        e.intervalHoursBcd = 0x01;
        e.intervalMinutesBcd = 0x30;
        e.depthRaw = 0x1000;
        // Quarter degrees become hundredths: 48 / 4 is 12 degrees, stored as 1200.
        e.temperature4 = 48;
        e.stamp = 1234567;
        e.profile = Bytes(30, 0x11);
    }));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->AltitudeClass, 2);
    EXPECT_EQ(d->Alarms, 0x46);
    EXPECT_EQ(d->Interval, 90);
    EXPECT_EQ(d->DiveType, 2);
    EXPECT_EQ(d->DiveTime, 123);
    EXPECT_EQ(d->MaxDepth, 1000);
    EXPECT_EQ(d->MinTemp, 1200);
    EXPECT_EQ(d->Stamp, 1234567);
    EXPECT_EQ(d->ComputerType, 0x44);
    EXPECT_EQ(d->AirUsed, 12000);
    EXPECT_EQ(d->AirTemp, TDiveRec::kEmpty);
    EXPECT_EQ(d->TankVolume, TDiveRec::kEmpty);
    EXPECT_EQ(d->Profile, Bytes(30, 0x11));
    EXPECT_EQ(d->Number, 0);
    EXPECT_TRUE(d->Location.empty());

    auto first = decode(entry([](DiveEntry& e) { e.flags = 0xC0; }));
    EXPECT_EQ(first->AltitudeClass, 4);
    EXPECT_EQ(first->Interval, TDiveRec::kEmpty);
    EXPECT_EQ(first->DiveType, 1);
    EXPECT_EQ(first->DiveTime, 42);
    EXPECT_FALSE(first->HasProfile());
}

TEST_F(FixedClock, DepthAndTheClass12PressureRoundHalfToEvenAndTypesWithoutAirSayNone)
{
    // The depth is raw * 1000 / 4096, with ties going to the even number. 256 gives 62.5 and
    // becomes 62, while 768 gives 187.5 and becomes 188. Plain rounding up of halves would fail on
    // the first of these.
    const struct {
        std::uint16_t depthRaw;
        int maxDepth;
    } depths[] = {{0x1000, 1000}, {256, 62}, {768, 188}, {2, 0}, {3, 1}, {0xFFFF, 16000}};
    for (const auto& c : depths)
        EXPECT_EQ(decode(entry([&](DiveEntry& e) { e.depthRaw = c.depthRaw; }))->MaxDepth, c.maxDepth) << c.depthRaw;

    // For type 0x1C the pressure counts in steps of 1.375, rounded to a whole number with ties to
    // even and then stored times 100: 4 gives 5.5 and 600, 12 gives 16.5 and 1600. Type 0x44 takes
    // the byte as it is, times 100. Where no air use is known, because the type has none or the
    // pressure is 0, AirUsed is empty and ComputerType gains 0x100.
    const struct {
        std::uint8_t type, pressure;
        int airUsed;
        unsigned computerType;
    } air[] = {
        {0x1C, 64, 8800, 0x1C},  {0x1C, 4, 600, 0x1C},  {0x1C, 12, 1600, 0x1C},
        {0x1C, 255, 35100, 0x1C}, {0x44, 120, 12000, 0x44}, {0x44, 0, 32767, 0x144},
        {0x1B, 120, 32767, 0x11B}, {0x1D, 120, 32767, 0x11D}, {0x3F, 120, 32767, 0x13F},
        {0x1C, 0, 32767, 0x11C},
    };
    for (const auto& c : air) {
        auto d = decode(entry([&](DiveEntry& e) {
            e.type = c.type;
            e.pressure = c.pressure;
        }));
        // The largest case, 35100, is beyond the 32767 of a signed 16-bit number, so the field is
        // compared as unsigned.
        EXPECT_EQ(static_cast<std::uint16_t>(d->AirUsed), c.airUsed) << int(c.type) << " " << int(c.pressure);
        EXPECT_EQ(d->ComputerType, c.computerType) << int(c.type);
    }
}

TEST_F(FixedClock, TheStartCountsBackFromThePCsClockWithFloorDivisions)
{
    // The computer's clock minus the stamp, in half-seconds, at 01:00:00 on the PC.
    const struct {
        std::int64_t halfSeconds;
        int dayOffset;
        int time;
    } cases[] = {
        {2 * 9000, -1, 22 * 60 + 30},  // 2 h 30 min before
        {2 * 3630, -1, 1439},          // 23:59:30 the day before
        {2 * 3690, -1, 1438},          // 23:58:30
        {2 * 3600, 0, 0},              // midnight
        {2 * 3600 + 1, 0, 0},
        {60, 0, 59},                   // 00:59:30
        {0, 0, 60},
        {-7200, 0, 120},               // the computer's clock an hour behind the stamp
        {-1, 0, 60},
        {-2 * 108000, 1, 7 * 60},      // 30 hours behind: 07:00 tomorrow
        {2 * 86400 * 3 + 2 * 1800, -3, 30},
    };
    for (const auto& c : cases) {
        // The counter is large enough to keep the stamps positive in all these cases; only the
        // difference between clock and stamp matters.
        const std::int32_t clock = 100000000;
        auto d = decode(entry([&](DiveEntry& e) { e.stamp = static_cast<std::int32_t>(clock - c.halfSeconds); }), clock);
        EXPECT_EQ(d->Date, today + c.dayOffset) << c.halfSeconds;
        EXPECT_EQ(d->Time, c.time) << c.halfSeconds;
    }
}

TEST_F(FixedClock, GasMarksFollowTheFamily)
{
    // In this layout byte 23 is the oxygen percentage and the high half of byte 24 is the mode.
    auto oxygenGas = [](std::uint8_t percent, std::uint8_t mode) {
        Bytes p(25, 0);
        p[23] = percent;
        p[24] = static_cast<std::uint8_t>(mode << 4 | 4);
        return p;
    };
    // Here the low half of byte 23 carries the gas code, and there is no byte 24.
    auto nitroxGas = [](std::uint8_t code) {
        Bytes p(24, 0);
        p[23] = static_cast<std::uint8_t>(0x40 | code);
        return p;
    };
    // For 0xA4, modes 0 and 2 mark nitrox unless the percentage is 21, mode 4 marks SCR and mode 1
    // marks nothing. For 0xF4 a code other than 0 marks nitrox. Type 0x44 ignores the same bytes.
    // A ten-byte profile reads as 0 percent in mode 0, which is not 21 and so counts as nitrox,
    // but an empty profile gets no mark at all.
    const struct {
        std::uint8_t type;
        Bytes profile;
        unsigned marks;
    } cases[] = {
        {0xA4, oxygenGas(32, 0), 0x100}, {0xA4, oxygenGas(40, 2), 0x100}, {0xA4, oxygenGas(21, 0), 0},
        {0xA4, oxygenGas(21, 2), 0},     {0xA4, oxygenGas(40, 4), 0x200}, {0xA4, oxygenGas(40, 1), 0},
        {0xF4, nitroxGas(0), 0},         {0xF4, nitroxGas(3), 0x100},     {0x44, nitroxGas(3), 0},
        {0x44, oxygenGas(40, 4), 0},     {0xA4, Bytes(10, 0), 0x100},  // a short profile reads 0 beyond
        {0xA4, {}, 0},
    };
    for (const auto& c : cases) {
        auto d = decode(entry([&](DiveEntry& e) {
            e.type = c.type;
            e.profile = c.profile;
        }));
        // 0x300 keeps just the nitrox and SCR marks, so the other dive type bits cannot disturb
        // the comparison.
        EXPECT_EQ(d->DiveType & 0x300, c.marks) << int(c.type) << " " << c.profile.size();
    }
}

namespace {

// The questions a decoding asked, answered as the test says.
struct Asked {
    int notSupported = 0;
    int otherComputer = 0;
    std::vector<int> startDefaults;
    bool acceptOther = true;
    int startNumber = 1;  // 0: Cancel

    // Installs the start number asker globally as a side effect and returns the other two
    // questions as callbacks. All of them capture this object, so it must stay alive and in place
    // while a decoding runs. A later call from another Asked replaces the asker.
    TDecodeQuestions questions()
    {
        TDiveCollection::SetStartNumberAsker([this](int& n, int) {
            // The suggested number is recorded before the answer overwrites it; returning false
            // means Cancel.
            startDefaults.push_back(n);
            if (startNumber == 0)
                return false;
            n = startNumber;
            return true;
        });
        return TDecodeQuestions{[this] { ++notSupported; },
                                [this] {
                                    ++otherComputer;
                                    return acceptOther;
                                }};
    }
    bool askedNothing() const { return notSupported == 0 && otherComputer == 0 && startDefaults.empty(); }
};

// The call to questions() is an argument, so the asker is in place before the decoding starts. The
// reference is the stamp that separates newer dives from older ones, and 0 lets the positive
// stamps used here count as newer.
TDecodeOutcome decodeReply(const Bytes& reply, TDiveCollection& book, Asked& asked, std::int32_t reference = 0)
{
    return DecodeDiveReply(reply.data(), reply.size(), reference, book, asked.questions());
}

std::unique_ptr<TDiveRec> loggedDive(std::int32_t stamp, std::int32_t date, int number)
{
    auto d = std::make_unique<TDiveRec>();
    d->Stamp = stamp;
    d->Date = date;
    d->Time = 600;
    d->Number = static_cast<std::int16_t>(number);
    return d;
}

} // namespace

TEST_F(FixedClock, AnEmptyReplyAddsAndAsksNothing)
{
    TDiveCollection book;
    Asked asked;
    const Bytes empty = boxpeer::DiveReply(5000, {});
    // The first byte is the low half of the reply's length: 5 is the size of a reply without
    // entries, and the smallest length accepted.
    ASSERT_EQ(empty[0], 5);
    EXPECT_EQ(decodeReply(empty, book, asked).result, TDecodeResult::NothingToDo);
    // Trailing bytes that hold no entry count as none.
    EXPECT_EQ(decodeReply(boxpeer::DiveReply(5000, {}, 0x55, {1, 2, 3}), book, asked).result,
              TDecodeResult::NothingToDo);
    EXPECT_TRUE(asked.askedNothing());
    EXPECT_TRUE(book.Empty());
    EXPECT_FALSE(LogbookChanged);
}

TEST_F(FixedClock, AnEmptyLogbookAsksForTheStartNumberAndTakesTheComputer)
{
    TDiveCollection book;
    Asked asked;
    asked.startNumber = 10;
    const Bytes reply = boxpeer::DiveReply(5000000, {entry([](DiveEntry& e) { e.stamp = 4000000; }),
                                                    entry([](DiveEntry& e) { e.stamp = 4500000; })});
    const TDecodeOutcome out = decodeReply(reply, book, asked);
    EXPECT_EQ(out.result, TDecodeResult::Decoded);
    EXPECT_EQ(out.added, 2);
    // The question comes once per reply, not once per dive, and suggests 1. The answer 10 numbers
    // the first dive and the second continues with 11.
    EXPECT_EQ(asked.startDefaults, std::vector<int>{1});
    EXPECT_EQ(asked.otherComputer, 0);
    EXPECT_EQ(book.Identity, 0x0A1B2Cu);
    ASSERT_EQ(book.Count(), 2);
    EXPECT_EQ(book[0]->Number, 10);
    EXPECT_EQ(book[1]->Number, 11);
    EXPECT_TRUE(LogbookChanged);

    // Cancel leaves the logbook empty, numbered from 1.
    TDiveCollection other;
    Asked cancel;
    cancel.startNumber = 0;
    LogbookChanged = false;
    EXPECT_EQ(decodeReply(reply, other, cancel).result, TDecodeResult::Cancelled);
    EXPECT_TRUE(other.Empty());
    EXPECT_EQ(other.StartNumber, 1);
    // The computer's identity must not be taken over before the diver has answered, so a cancelled
    // transfer leaves it at 0.
    EXPECT_EQ(other.Identity, 0u);
    EXPECT_FALSE(LogbookChanged);
}

TEST_F(FixedClock, AnotherComputersDivesJoinOnlyWhenTheDiverSaysYes)
{
    for (bool yes : {true, false}) {
        TDiveCollection book;
        // A nonzero identity that differs from the reply's is what raises the question. Accepting
        // replaces it with the new computer's; refusing leaves identity and dives as they were.
        // The start number is not asked, since the book already has a dive.
        book.Identity = 0x111111;
        book.Add(loggedDive(100, today - 10, 1));
        Asked asked;
        asked.acceptOther = yes;
        const TDecodeOutcome out = decodeReply(boxpeer::DiveReply(5000000, {entry()}), book, asked, 100);
        EXPECT_EQ(asked.otherComputer, 1);
        EXPECT_TRUE(asked.startDefaults.empty());
        EXPECT_EQ(out.result, yes ? TDecodeResult::Decoded : TDecodeResult::Refused);
        EXPECT_EQ(book.Count(), yes ? 2 : 1);
        EXPECT_EQ(book.Identity, yes ? 0x0A1B2Cu : 0x111111u);
    }
}

TEST_F(FixedClock, StampsInTheLogbookAreSkippedAndOlderDivesOnlyWhenAllAreWanted)
{
    for (std::uint8_t choice : {0, 1}) {
        Desktop.DivesChoice = choice;
        TDiveCollection book;
        book.Identity = 0x0A1B2C;
        book.Add(loggedDive(1000, today - 100, 5));
        Asked asked;
        // With choice 0, stamp 900 is older than the reference 1000 and 1000 is already logged, so
        // 2000 alone is added. With choice 1, 900 joins as well. The repeated 2000 tests that
        // duplicates are also sought among the dives added from this same reply.
        const Bytes reply = boxpeer::DiveReply(
            5000000, {entry([](DiveEntry& e) { e.stamp = 900; }), entry([](DiveEntry& e) { e.stamp = 1000; }),
                      entry([](DiveEntry& e) { e.stamp = 2000; }), entry([](DiveEntry& e) { e.stamp = 2000; })});
        const TDecodeOutcome out = decodeReply(reply, book, asked, 1000);
        EXPECT_TRUE(asked.askedNothing());
        std::vector<std::int32_t> stamps;
        for (int i = 0; i < book.Count(); ++i)
            stamps.push_back(book[i]->Stamp);
        if (choice == 0)
            EXPECT_EQ(stamps, (std::vector<std::int32_t>{1000, 2000}));
        else
            EXPECT_EQ(stamps, (std::vector<std::int32_t>{1000, 900, 2000}));
        EXPECT_EQ(out.added, choice == 0 ? 1 : 2);
        EXPECT_EQ(out.discarded, choice == 0 ? 3 : 2);  // the second 2000 too
        // Numbering goes on from the logged dive 5 and has no gaps for discarded entries: one
        // added dive ends at 6, two end at 7.
        EXPECT_EQ(book.Last()->Number, choice == 0 ? 6 : 7);
    }
}

TEST_F(FixedClock, AnUnsupportedComputerAddsNothing)
{
    TDiveCollection book;
    Asked asked;
    for (std::uint8_t type : {0x01, 0x42, 0xA0, 0xF0}) {
        EXPECT_FALSE(IsSupportedComputer(type));
        EXPECT_EQ(decodeReply(boxpeer::DiveReply(5000, {entry([&](DiveEntry& e) { e.type = type; })}), book, asked).result,
                  TDecodeResult::NotSupported);
    }
    // The same Asked serves all four types, so the count adds up to one message per reply. The
    // type is judged before the start number is asked, although the book is empty.
    EXPECT_EQ(asked.notSupported, 4);
    EXPECT_TRUE(asked.startDefaults.empty());
    EXPECT_TRUE(book.Empty());
    for (std::uint8_t type : {0x00, 0x1B, 0x20, 0x3D, 0x58, 0xA4, 0xF4, 0xFF})
        EXPECT_TRUE(IsSupportedComputer(type)) << int(type);
}

TEST_F(FixedClock, MalformedRepliesAskAndAddNothing)
{
    const Bytes good = boxpeer::DiveReply(5000000, {entry([](DiveEntry& e) { e.profile = Bytes(29, 1); })});
    // Overwrites the little-endian length in the first two bytes and leaves the rest alone, so the
    // stated length no longer matches the data.
    auto withLength = [](Bytes m, std::size_t l) {
        m[0] = static_cast<std::uint8_t>(l);
        m[1] = static_cast<std::uint8_t>(l >> 8);
        return m;
    };
    const struct {
        const char* what;
        Bytes reply;
        // 0 stands for the full size of the reply; another value hides the end of the buffer from
        // the decoder.
        std::size_t size;
    } cases[] = {
        {"an entry past the XOR byte",
         boxpeer::DiveReply(5000000, {entry([](DiveEntry& e) {
                                e.profile = Bytes(29, 1);
                                // The entry claims one byte more than its 29, which would take the
                                // closing XOR byte as profile data.
                                e.forceProfileLength = 30;
                            })}),
         0},
        {"L beyond the bytes", good, good.size() - 1},
        {"L beyond the buffer", withLength(good, 40000), 0},
        {"L below 5", withLength(Bytes{4, 0, 0x55, 1, 2, 3, 4}, 4), 0},
        {"a header cut by the XOR byte", boxpeer::DiveReply(5000000, {entry()}, 0x55, Bytes(17, 0)), 0},
        {"nothing", Bytes{}, 0},
    };
    for (const auto& c : cases) {
        TDiveCollection book;
        Asked asked;
        const std::size_t size = c.size ? c.size : c.reply.size();
        // For the empty reply data() may be null, so the size has to be checked before the first
        // byte is read.
        const TDecodeOutcome out = DecodeDiveReply(c.reply.data(), size, 0, book, asked.questions());
        EXPECT_EQ(out.result, TDecodeResult::Malformed) << c.what;
        EXPECT_TRUE(asked.askedNothing()) << c.what;
        EXPECT_TRUE(book.Empty()) << c.what;
    }
    // Up to three bytes after the last entry are left alone.
    for (std::size_t trailing = 1; trailing <= 3; ++trailing) {
        TDiveCollection book;
        Asked asked;
        EXPECT_EQ(decodeReply(boxpeer::DiveReply(5000000, {entry()}, 0x55, Bytes(trailing, 0)), book, asked).added, 1);
    }
}

TEST_F(FixedClock, ADiveDatedZeroIsDroppedAndTheLogbookStopsAt32767Dives)
{
    // A PC whose today is day 20000 (1654) and a computer clock 20000 days ahead of the
    // stamp give the date 0.
    platform::Clock::setFixed(platform::fromLocalTime(1654, 10, 3, 12, 0, 0));
    const std::int32_t day = platform::todayDayNumber();
    ASSERT_GT(day, 0);
    // Below 24000 days the stamp still fits in 32 bits: 2000000000 - 24000 * 172800 is
    // -2147200000, just above the lowest value. The product itself does not fit, hence the 64-bit
    // factor.
    ASSERT_LT(day, 24000);
    const std::int32_t clock = 2000000000;
    const std::int32_t stamp = static_cast<std::int32_t>(clock - std::int64_t(day) * 2 * 86400);
    TDiveCollection book;
    book.Identity = 0x0A1B2C;
    book.Add(loggedDive(1, 1, 1));
    Asked asked;
    // The second entry is 172800 half-seconds later, exactly one day, and lands on date 1. The
    // stamps can be negative, so the reference is the lowest possible value and neither entry is
    // passed over as too old.
    const TDecodeOutcome dropped = decodeReply(
        boxpeer::DiveReply(clock, {entry([&](DiveEntry& e) { e.stamp = stamp; }),
                                   entry([&](DiveEntry& e) { e.stamp = stamp + 2 * 86400; })}),
        book, asked, INT32_MIN);
    EXPECT_EQ(dropped.added, 1);
    ASSERT_EQ(book.Count(), 2);
    EXPECT_EQ(book.Last()->Date, 1);

    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 10, 1, 0, 0));
    TDiveCollection full;
    full.Identity = 0x0A1B2C;
    // Leaves exactly one free place. The logged stamps stay below the reference 40000 and far
    // below those of the reply, so no entry is lost as a duplicate or as too old.
    for (int i = 0; i < TDiveCollection::kMaxDives - 1; ++i)
        full.Add(loggedDive(i + 1, 100000, i + 1));
    const TDecodeOutcome out = decodeReply(
        boxpeer::DiveReply(5000000, {entry([](DiveEntry& e) { e.stamp = 4000000; }),
                                     entry([](DiveEntry& e) { e.stamp = 4000100; }),
                                     entry([](DiveEntry& e) { e.stamp = 4000200; })}),
        full, asked, 40000);
    // The first entry takes the last place; the other two are not added, and full reports that the
    // limit cut the reply short.
    EXPECT_EQ(out.added, 1);
    EXPECT_TRUE(out.full);
    EXPECT_EQ(full.Count(), TDiveCollection::kMaxDives);
    EXPECT_EQ(full.Last()->Stamp, 4000000);
}

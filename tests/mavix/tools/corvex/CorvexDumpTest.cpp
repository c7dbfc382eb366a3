// The dump decoder on dumps built from their fields: the checksum, which entries are read
// from which slots, every field of an entry, the start time under a fixed clock, and the
// pairing of profiles with dives.

#include "mavix/core/DateUtil.h"
#include "mavix/tools/CorvexDump.h"
#include "platform/base/Clock.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using dumppeer::CorvexDumpBuilder;
using dumppeer::Entry;
using dumppeer::Profile;

namespace {

// Stamps count half-seconds, 120 to the minute. This clock therefore leaves room for dives up to
// 16666 minutes back before a stamp would fall below zero.
constexpr std::uint32_t kClock = 2000000;  // the computer's clock at the dump

// Now: 15 June 2024, 14:00:00 in Paris, plus seconds.
std::int64_t Now(int seconds = 0, int hour = 14, int minute = 0)
{
    // The time is built as local time because the expected start minutes and day numbers below are
    // local too.
    return platform::fromLocalTime(2024, 6, 15, hour, minute, seconds);
}

std::int32_t Day(int day, int month, int year)
{
    return static_cast<std::int32_t>(theDateUtil.ToDayNumber(day, month, year));
}

// A dive entry that many minutes before the dump, with a stamp of its own.
Entry DiveAgo(int minutes, std::uint8_t depthMarker = 0)
{
    // DiveAgo(60) gives the stamp 2000000 - 60 * 120 = 1992800. The stamp is also how the cases
    // tell one dive from another.
    Entry e;
    e.stamp = kClock - static_cast<std::uint32_t>(minutes) * 120;
    e.temperature = static_cast<std::uint8_t>(60 + depthMarker);
    return e;
}

struct Decoded {
    int result = 0;
    std::vector<DumpDive> dives;
};

Decoded Decode(const CorvexDumpBuilder& b)
{
    // Decode reverses the bits of the buffer it is given, so it needs a named, writable copy of
    // the wire bytes.
    std::vector<std::uint8_t> wire = b.wire();
    CCorvexDump dump;
    Decoded d;
    d.result = dump.Decode(wire);
    for (int i = 0; i < dump.GetCount(); ++i) {
        DumpDive dive;
        // An index below GetCount must yield a dive. The check does not stop the loop, so a
        // refused index would still add an entry to the list.
        EXPECT_EQ(dump.GetDive(dive, i), 1);
        d.dives.push_back(dive);
    }
    return d;
}

std::vector<std::uint32_t> Stamps(const Decoded& d)
{
    std::vector<std::uint32_t> s;
    for (const DumpDive& dive : d.dives)
        s.push_back(dive.clockStamp);
    return s;
}

// Which profile (by its header byte) each dive got; 0 for none.
std::vector<int> ProfileHeaders(const Decoded& d)
{
    // A zero can also come from an attached profile whose header byte is zero. Cases where that
    // matters look at profileLength as well.
    std::vector<int> h;
    for (const DumpDive& dive : d.dives)
        h.push_back(dive.profileLength == 0 ? 0 : dive.headerByte);
    return h;
}

Profile ProfileWith(std::uint8_t header, std::vector<std::uint8_t> samples = {1, 2, 3, 4})
{
    // The default has four samples, but the newest profile loses its last byte before the write
    // position. It therefore decodes to three samples, while an older profile, ended by the next
    // 0xFF, keeps all four.
    Profile p;
    p.header = header;
    p.samples = std::move(samples);
    return p;
}

class CorvexDumpTest : public ::testing::Test {
protected:
    // Start times are worked out back from the computer's present time, so without a fixed clock
    // the expected minutes and days would change with each run.
    void SetUp() override { platform::Clock::setFixed(Now()); }
    void TearDown() override { platform::Clock::clearFixed(); }
};

// build changes a fresh builder, and check sees only the decoded result. A case sets now when its
// outcome depends on seconds or on the date.
struct DecodeCase {
    const char* name;
    std::function<void(CorvexDumpBuilder&)> build;
    std::function<void(const Decoded&)> check;
    std::int64_t now = 0;  // 0: 14:00:00
};

} // namespace

TEST_F(CorvexDumpTest, FieldsEntriesAndProfilesAsBuilt)
{
    const DecodeCase cases[] = {
        {"a stored checksum of 0 passes whatever the sum",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(60)});
             b.storedChecksum = 0;
         },
         [](const Decoded& d) {
             EXPECT_EQ(d.result, 1);
             EXPECT_EQ(d.dives.size(), 1u);
         }},
        {"a wrong checksum keeps no dive",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(60)});
             // The stored sum sits low byte first at offsets 2048 and 2049, right after the bytes
             // it covers. One more than the right value is the smallest possible mismatch.
             b.storedChecksum = static_cast<std::uint16_t>(
                 (b.bytes()[2048] | (b.bytes()[2049] << 8)) + 1);
         },
         [](const Decoded& d) {
             EXPECT_EQ(d.result, -1);
             EXPECT_TRUE(d.dives.empty());
         }},
        {"total 5 reads relative entries 32 to 36 only",
         [](CorvexDumpBuilder& b) {
             // All 37 entries are filled, so reading too many would show up as extra stamps. With
             // a total of 5 the first one read is 37 - 5 = 32, which is the dive 1000 - 32 = 968
             // minutes back.
             for (int i = 0; i < 37; ++i)
                 b.SetEntry(i, DiveAgo(1000 - i));
             b.totalDives = 5;
         },
         [](const Decoded& d) {
             std::vector<std::uint32_t> expected;
             for (int i = 32; i < 37; ++i)
                 expected.push_back(kClock - static_cast<std::uint32_t>(1000 - i) * 120);
             EXPECT_EQ(Stamps(d), expected);
         }},
        {"a total of 0 or below reads nothing",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(60)});
             // The entry itself is valid, so the result 0 comes from the total alone. It means a
             // good dump with no dives, unlike the -1 for a wrong checksum.
             b.totalDives = -3;
         },
         [](const Decoded& d) { EXPECT_EQ(d.result, 0); }},
        {"ring start 30 reads relative entry 10 from slot 3",
         [](CorvexDumpBuilder& b) {
             b.ringStart = 30;
             b.totalDives = 27;  // from relative entry 10
             // The entry is written straight to its physical slot, so the decoder's own mapping is
             // tested: (10 + 30) mod 37 = 3. The other 26 entries read yield no dive.
             b.logbookSlots[3] = DiveAgo(77);
         },
         [](const Decoded& d) {
             EXPECT_EQ(Stamps(d), std::vector<std::uint32_t>{kClock - 77 * 120});
         }},
        {"ring start 255 stays inside the ring: slot (i + r) mod 37",
         [](CorvexDumpBuilder& b) {
             b.ringStart = 255;
             b.totalDives = 1;  // relative entry 36: slot (36 + 255) mod 37 = 32
             // 36 + 255 = 291, and 291 - 7 * 37 = 32. Taking 37 off just once would leave 254, far
             // outside the ring, so a full modulo is needed.
             b.logbookSlots[32] = DiveAgo(5);
         },
         [](const Decoded& d) {
             EXPECT_EQ(Stamps(d), std::vector<std::uint32_t>{kClock - 5 * 120});
         }},
        {"flags 0xC6: 125 min, interval 90 min, altitude class 4, no alarm",
         [](CorvexDumpBuilder& b) {
             Entry e = DiveAgo(300);
             // The 0x04 bit adds 100 minutes to the BCD 25. The top two bits hold 3, and the
             // altitude class is one more than that. None of the alarm bits in 0x39 is set.
             e.flags = 0xC6;
             e.diveTimeBcd = 0x25;
             e.intervalHoursBcd = 0x01;
             e.intervalMinutesBcd = 0x30;
             b.AddDives({e});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 1u);
             EXPECT_EQ(d.dives[0].diveTime, 125);
             EXPECT_EQ(d.dives[0].surfaceInterval, 90);
             EXPECT_EQ(d.dives[0].altitudeClass, 4);
             EXPECT_EQ(d.dives[0].alarmBits, 0);
         }},
        {"alarm flags, no interval, BCD digits unchecked, dive time in 8 bits, temperature",
         [](CorvexDumpBuilder& b) {
             Entry alarms = DiveAgo(300);
             alarms.flags = 0x39;  // every alarm, no interval
             // The digits are weighed without a check that they are decimal: 1 * 10 + 15 = 25.
             alarms.diveTimeBcd = 0x1F;
             alarms.temperature = 81;
             Entry wraps = DiveAgo(200);
             wraps.flags = 0x04;
             wraps.diveTimeBcd = 0xFF;  // 165 + 100 in 8 bits
             b.AddDives({alarms, wraps});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             EXPECT_EQ(d.dives[0].alarmBits, 0x39);
             // 0x7FFF stands for no interval, so that it cannot be mistaken for a real interval of
             // zero minutes.
             EXPECT_EQ(d.dives[0].surfaceInterval, 0x7FFF);
             EXPECT_EQ(d.dives[0].diveTime, 25);
             EXPECT_EQ(d.dives[0].waterTemperature, 2025);
             EXPECT_EQ(d.dives[0].altitudeClass, 1);
             // 265 - 256 = 9: the hundred is added within the same 8 bits as the BCD value.
             EXPECT_EQ(d.dives[1].diveTime, 9);
         }},
        {"depths 4096, 3 and 2: 1000 cm, 1 cm, and no dive",
         [](CorvexDumpBuilder& b) {
             Entry deep = DiveAgo(300);
             // The raw depth scales by 1000 / 4096 and is rounded to whole centimetres. Raw 3
             // gives 0.73 and becomes 1, while raw 2 gives 0.49, becomes 0 and is dropped as no
             // dive.
             deep.depthRaw = 4096;
             Entry shallow = DiveAgo(200);
             shallow.depthRaw = 3;
             Entry none = DiveAgo(100);
             none.depthRaw = 2;
             b.AddDives({deep, shallow, none});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             EXPECT_EQ(d.dives[0].maxDepth, 1000);
             EXPECT_EQ(d.dives[1].maxDepth, 1);
         }},
        {"no dive time or no stamp: no dive",
         [](CorvexDumpBuilder& b) {
             Entry noTime = DiveAgo(300);
             noTime.diveTimeBcd = 0;
             Entry noStamp = DiveAgo(200);
             noStamp.stamp = 0;
             // The valid third entry shows that a skipped entry does not end the reading, and that
             // the kept dives close up without a gap.
             b.AddDives({noTime, noStamp, DiveAgo(100)});
         },
         [](const Decoded& d) {
             EXPECT_EQ(Stamps(d), std::vector<std::uint32_t>{kClock - 100 * 120});
         }},
        {"model 0x44: pressure 93 bar, 0 none",
         [](CorvexDumpBuilder& b) {
             b.model = 0x44;
             Entry p = DiveAgo(300);
             p.pressure = 93;
             Entry zero = DiveAgo(200);
             zero.pressure = 0;
             b.AddDives({p, zero});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             // On this model the pressure is simply multiplied by 100, 93 giving 9300. The next
             // entry shows that a raw zero becomes the 0x7FFF marker instead of a drop of zero.
             EXPECT_EQ(d.dives[0].pressureDrop, 9300);
             EXPECT_EQ(d.dives[1].pressureDrop, 0x7FFF);
             EXPECT_EQ(d.dives[0].modelCode, 0x44);
         }},
        {"model 0x4C: scaled pressure truncated, above 32766 held there, 0 none",
         [](CorvexDumpBuilder& b) {
             b.model = 0x4C;
             std::vector<Entry> entries;
             for (std::uint8_t p : {93, 238, 239, 255, 0}) {
                 // Taking the pressure off the minutes gives each entry its own stamp. The ages
                 // then run 207, 62, 61, 45 and 300 minutes, so the list is not in time order, and
                 // the result must follow the order of the entries.
                 Entry e = DiveAgo(300 - p);
                 e.pressure = p;
                 entries.push_back(e);
             }
             b.AddDives(entries);
         },
         [](const Decoded& d) {
             std::vector<int> drops;
             for (const DumpDive& dive : d.dives)
                 drops.push_back(dive.pressureDrop);
             // The scale is about 137.63 for each raw unit. 238 still fits at 32756, but 239 would
             // give about 32894 and is held at 32766. That limit is one below 0x7FFF, so a large
             // drop is never read as none.
             EXPECT_EQ(drops, (std::vector<int>{12799, 32756, 32766, 32766, 0x7FFF}));
         }},
        {"stamp equal to the clock at 14:00:30 starts at 14:00 today",
         [](CorvexDumpBuilder& b) { b.AddDives({DiveAgo(0)}); },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 1u);
             // Seconds round to the nearest minute with the half going down: 30 seconds stay in
             // 14:00, and 31 in the next case move on to 14:01.
             EXPECT_EQ(d.dives[0].startMinute, 14 * 60);
             EXPECT_EQ(d.dives[0].dayNumber, Day(15, 6, 2024));
         },
         Now(30)},
        {"stamp equal to the clock at 14:00:31 starts at 14:01",
         [](CorvexDumpBuilder& b) { b.AddDives({DiveAgo(0)}); },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 1u);
             EXPECT_EQ(d.dives[0].startMinute, 14 * 60 + 1);
         },
         Now(31)},
        {"half-seconds halve toward zero; a clock behind the stamp dates later",
         [](CorvexDumpBuilder& b) {
             Entry odd = DiveAgo(0);
             odd.stamp = kClock - 61;  // 30.5 s before: 30 s
             Entry ahead = DiveAgo(0);
             // The difference from the clock is -14400 half-seconds here and has to be taken as
             // signed. Two hours are then added to 14:00:31, and the 31 seconds round up to 16:01.
             ahead.stamp = kClock + 2 * 3600 * 2;  // two hours after the dump
             b.AddDives({odd, ahead});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             EXPECT_EQ(d.dives[0].startMinute, 14 * 60);  // 14:00:01
             EXPECT_EQ(d.dives[1].startMinute, 16 * 60 + 1);  // 16:00:31
         },
         Now(31)},
        {"23:59:31 is 00:00 of the next day, 23:59:30 stays in its day",
         [](CorvexDumpBuilder& b) {
             Entry late = DiveAgo(0);
             late.stamp = kClock - 60;  // 30 s before midnight
             Entry later = DiveAgo(0);
             later.stamp = kClock - 58;  // 29 s before
             b.AddDives({late, later});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             EXPECT_EQ(d.dives[0].startMinute, 23 * 60 + 59);
             EXPECT_EQ(d.dives[0].dayNumber, Day(15, 6, 2024));
             EXPECT_EQ(d.dives[1].startMinute, 0);
             // The rounding has to come before the split into day and minute. Otherwise 23:59:31
             // would become minute 0 of 15 June, a whole day too early.
             EXPECT_EQ(d.dives[1].dayNumber, Day(16, 6, 2024));
         },
         platform::fromLocalTime(2024, 6, 16, 0, 0, 0)},
        {"three profiles to five dives: dives 2, 3 and 4, the newest to the newest",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(500), DiveAgo(400), DiveAgo(300), DiveAgo(200), DiveAgo(100)});
             b.SetProfiles({ProfileWith(0x31), ProfileWith(0x32), ProfileWith(0x33)});
         },
         [](const Decoded& d) {
             // Pairing runs from the newest end, so the two oldest dives go without. The dump
             // holds no link between a profile and its dive apart from this order.
             EXPECT_EQ(ProfileHeaders(d), (std::vector<int>{0, 0, 0x31, 0x32, 0x33}));
             ASSERT_EQ(d.dives.size(), 5u);
             // The length counts 17 header bytes ahead of the samples. This profile keeps all 4
             // samples because the next profile's 0xFF ends it, not the write position.
             EXPECT_EQ(d.dives[2].profileLength, 17 + 4);
             EXPECT_EQ(std::vector<std::uint8_t>(d.dives[2].samples, d.dives[2].samples + 4),
                       (std::vector<std::uint8_t>{1, 2, 3, 4}));
             EXPECT_EQ(d.dives[3].headerWords[7], 8);
         }},
        {"more profiles than dives: the oldest are left over, the newest pair up",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(200), DiveAgo(100)});
             b.SetProfiles({ProfileWith(0x31), ProfileWith(0x32), ProfileWith(0x33)});
         },
         [](const Decoded& d) { EXPECT_EQ(ProfileHeaders(d), (std::vector<int>{0x32, 0x33})); }},
        {"the byte just before the write position is not taken",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(100)});
             b.SetProfiles({ProfileWith(0x31, {7, 8, 9})});
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 1u);
             EXPECT_EQ(d.dives[0].profileLength, 17 + 2);
             EXPECT_EQ(d.dives[0].samples[1], 8);
             // The sample 9 was the last byte before the write position. Its place reads 0, so the
             // unused part of the sample array is cleared.
             EXPECT_EQ(d.dives[0].samples[2], 0);
         }},
        {"a profile wraps from the ring's end to its start",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(200), DiveAgo(100)});
             std::vector<std::uint8_t> samples;
             for (int i = 0; i < 40; ++i)
                 samples.push_back(static_cast<std::uint8_t>(i));
             // From a start at 1500, the 0xFF and the 17 header bytes reach 1517. Eighteen samples
             // fill the ring up to 1535, and the other 22 go on from index 0.
             b.SetProfiles({ProfileWith(0x31, samples), ProfileWith(0x32, {5, 6, 7})}, 1500);
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             EXPECT_EQ(d.dives[0].headerByte, 0x31);
             EXPECT_EQ(d.dives[0].profileLength, 17 + 40);
             EXPECT_EQ(d.dives[0].samples[39], 39);
             EXPECT_EQ(d.dives[1].profileLength, 17 + 2);
         }},
        {"every 0xFF counts as a profile, a stray one too",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(200), DiveAgo(100)});
             b.SetProfiles({ProfileWith(0x31)});
             // After the write position: the oldest profile, up to the real one's 0xFF.
             b.ring[1000] = 0xFF;
         },
         [](const Decoded& d) {
             ASSERT_EQ(d.dives.size(), 2u);
             // The header byte is read from an empty part of the ring and is 0. The length in the
             // next check is what proves that a profile was attached.
             EXPECT_EQ(d.dives[0].headerByte, 0);
             EXPECT_EQ(d.dives[0].profileLength, 17 + (1536 - 1018) + 100);
             EXPECT_EQ(d.dives[1].headerByte, 0x31);
             EXPECT_EQ(d.dives[1].profileLength, 17 + 3);
         }},
        {"a write position beyond the ring attaches no profile",
         [](CorvexDumpBuilder& b) {
             b.AddDives({DiveAgo(100)});
             b.SetProfiles({ProfileWith(0x31)});
             // The dive itself must still be decoded. A bad write position costs the profiles, not
             // the logbook.
             b.writePosition = 1536 + 300;
         },
         [](const Decoded& d) { EXPECT_EQ(ProfileHeaders(d), std::vector<int>{0}); }},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This replaces the time set by SetUp and is done for each case, so a special time does
        // not carry over to the next one.
        platform::Clock::setFixed(c.now != 0 ? c.now : Now());
        CorvexDumpBuilder b;
        // The clock is set before build runs, because the wrong-checksum case reads the finished
        // bytes while building, and a clock set later would change their sum.
        b.clock = kClock;
        c.build(b);
        c.check(Decode(b));
    }
}

TEST_F(CorvexDumpTest, DecodeReversesTheBytesInPlaceAndDivesAreReadByIndex)
{
    // The builder keeps its own default clock here. The start minute expected further down holds
    // only while that default equals kClock.
    CorvexDumpBuilder b;
    b.AddDives({DiveAgo(200), DiveAgo(100)});
    std::vector<std::uint8_t> wire = b.wire();
    // 0x55 is 0xAA with its bits in reverse order, so this first byte tells the wire form from the
    // decoded form.
    EXPECT_EQ(wire[0], 0x55);
    CCorvexDump dump;
    EXPECT_EQ(dump.GetCount(), 0);
    ASSERT_EQ(dump.Decode(wire), 2);
    EXPECT_EQ(wire, b.bytes());
    EXPECT_EQ(dump.GetCount(), 2);

    DumpDive dive;
    // The fill pattern would reveal any write to the record by a refused call. The indexes tried
    // are one below the range, the count itself and the size of the ring.
    std::memset(&dive, 0x5A, sizeof dive);
    for (int index : {-1, 2, 37}) {
        EXPECT_EQ(dump.GetDive(dive, index), 0) << index;
        EXPECT_EQ(dive.clockStamp, 0x5A5A5A5Au);
    }
    ASSERT_EQ(dump.GetDive(dive, 1), 1);
    EXPECT_EQ(dive.clockStamp, kClock - 100 * 120);
    EXPECT_EQ(dive.dayNumber, Day(15, 6, 2024));
    // 100 minutes before 14:00 is 12:20.
    EXPECT_EQ(dive.startMinute, 12 * 60 + 20);

    // A buffer too short for a dump is refused.
    std::vector<std::uint8_t> shortBuffer(2049, 0);
    // A dump is 2050 bytes, 2048 and the two of the checksum, so this buffer is one byte short.
    // The refusal also discards the two dives decoded earlier, as the count shows.
    EXPECT_EQ(dump.Decode(shortBuffer), -1);
    EXPECT_EQ(dump.GetCount(), 0);
}

TEST_F(CorvexDumpTest, ComputerInfoFromTheSettingsBlock)
{
    CorvexDumpBuilder b;
    b.serial = 0xABCDEF;
    b.model = 244;
    b.totalDives = 312;
    b.alarm = false;
    b.imperial = true;
    b.ppO2Step = 8;
    b.airReserve = 35;
    b.breathing = 70;
    b.battery = 255;
    std::vector<std::uint8_t> wire = b.wire();
    CCorvexDump dump;
    // A total of 312 is more than the ring holds, and its entries are empty, so no dive results.
    // The settings can be read all the same, since 0 is not a failure.
    ASSERT_EQ(dump.Decode(wire), 0);
    DumpInfo info{};
    dump.GetComputerInfo(info);
    EXPECT_EQ(dump.GetSerial(), 0xABCDEFu);
    EXPECT_EQ(info.serial, 0xABCDEFu);
    EXPECT_EQ(info.modelCode, 244);
    EXPECT_EQ(info.totalDives, 312);
    EXPECT_EQ(info.alarmOn, 0);
    EXPECT_EQ(info.imperial, 1);
    EXPECT_FLOAT_EQ(info.maxPpO2, 1.6f);
    EXPECT_EQ(info.airReserve, 35);
    EXPECT_EQ(info.breathingSensitivity, 70);
    // The charge is raw * 100 / 256 percent, cut to hundredths. 255 gives 99.609, which becomes
    // 99.60, whereas rounding would give 99.61.
    EXPECT_FLOAT_EQ(info.battery, 99.6f);

    b.battery = 100;  // 3906.25 hundredths
    b.alarm = true;
    b.imperial = false;
    // The wire has to be built again, both to carry the new settings and because the last Decode
    // reversed the old buffer in place.
    wire = b.wire();
    ASSERT_EQ(dump.Decode(wire), 0);
    dump.GetComputerInfo(info);
    EXPECT_FLOAT_EQ(info.battery, 39.06f);
    EXPECT_EQ(info.alarmOn, 1);
    EXPECT_EQ(info.imperial, 0);
}

TEST(CorvexDumpHelpers, BitOrderAndSum)
{
    std::uint8_t bytes[] = {0x01, 0x80, 0x55, 0xAA, 0x0F, 0x00, 0xFF, 0x12};
    ReverseBitOrder(bytes, sizeof bytes);
    // 0x12 is 00010010 and becomes 01001000, which is 0x48. 0x00 and 0xFF read the same in both
    // directions.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 8),
              (std::vector<std::uint8_t>{0x80, 0x01, 0xAA, 0x55, 0xF0, 0x00, 0xFF, 0x48}));
    std::vector<std::uint8_t> many(300, 0xFF);
    // 300 * 255 = 76500 passes 16 bits and leaves 76500 - 65536 = 10964. A sum over no bytes is 0.
    EXPECT_EQ(Checksum16(many.data(), many.size()), 300 * 255 % 65536);
    EXPECT_EQ(Checksum16(many.data(), 0), 0);
}

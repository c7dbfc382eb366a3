// The download's logic without its window: the nine settings texts, which decoded dives are
// new to the logbook, the list rows, the conversion into logbook records and the import.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/Units.h"
#include "mavix/tools/TransferData.h"
#include "platform/base/Clock.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"
#include "tests/mavix/tools/dumppeer/DiveFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using dumppeer::CorvexDumpBuilder;
using dumppeer::Entry;

namespace {

// Feeds simulated dive computer dumps through CTransferData and checks what ends up in its fields,
// in theSettings and in theLogbook. Tests set up the builder b and the logbook first, then
// construct a CTransferData, because its constructor already reads the last texts from
// theSettings. Decode then fills the texts and picks the first new dive, and rows and import start
// from that index. Settings and logbook are globals shared with other tests, so the fixture resets
// or restores them around each test. kClock is the computer's own tick count at the fixed time of
// day, and dive stamps count back from it.
constexpr std::uint32_t kClock = 2000000;

std::uint32_t Day(int day, int month, int year) { return theDateUtil.ToDayNumber(day, month, year); }

// A dive that starts at hh:mm on 15 June 2024 (the clock at 16:00), and its pressure.
Entry StartingAt(int hour, int minute, std::uint8_t pressure = 120)
{
    // The qualified name reaches the fixture function with three arguments instead of this one.
    // Stamps run at two ticks a second: 11:00 is five hours before 16:00, so its stamp is 2000000
    // - 5 * 3600 * 2 = 1964000.
    Entry e = dumppeer::StartingAt(hour, minute, kClock);
    e.pressure = pressure;
    return e;
}

using dumppeer::LoggedDive;

class TransferDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host clock stands still at the moment the builder's clock reads kClock. Decoding
        // turns stamps into dates and start times relative to now, so with a running clock the
        // expected minutes would drift.
        platform::Clock::setFixed(platform::fromLocalTime(2024, 6, 15, dumppeer::kNowHour, 0, 0));
        theLogbook.Reset();
        // Has to be copied before a test decodes a dump, because a successful decode overwrites
        // the last texts in theSettings. TearDown puts this copy back.
        saved = theSettings;
        b.clock = kClock;
        b.model = 68;
    }
    void TearDown() override
    {
        platform::Clock::clearFixed();
        theLogbook.Reset();
        theSettings = saved;
    }

    // Decodes the builder's dump into data.
    bool Decode(CTransferData& data)
    {
        // A successful decode has a side effect beyond data: it stores the nine texts in
        // theSettings. With a wrong checksum the result is false and both stay as they were.
        std::vector<std::uint8_t> wire = b.wire();
        return data.DecodeDump(wire);
    }

    CorvexDumpBuilder b;
    CAppSettings saved;
};

} // namespace

TEST_F(TransferDataTest, SettingsTextsByComputerTypeGoToTheSettings)
{
    // The serial number is shown in decimal: 10 * 65536 + 11 * 256 + 12 = 658188.
    b.serial = 0x0A0B0C;
    b.totalDives = 0;
    // The battery byte is a fraction of 256: 255 / 256 is 99.6 %, and the whole percent is cut off
    // to 99, not rounded to 100.
    b.battery = 255;
    b.ppO2Step = 8;
    b.airReserve = 35;
    b.breathing = 70;
    // The raw settings are the same in all four cases, so differences in the last three texts come
    // from the model code. The accented letter is one byte, E9, as in Latin-1; the escape ends
    // before the t because t is no hexadecimal digit.
    const struct {
        int model;
        bool imperial;
        bool alarm;
        std::vector<std::string> texts;
    } cases[] = {
        {244, false, true,
         {"658188", "244", "0", "99.6 %", "On", "M\xE9trique", "1.60 bar", "35 bar", "70 %"}},
        {68, true, false, {"658188", "68", "0", "99.6 %", "Off", "Imperial", "", "35 bar", "70 %"}},
        {255, false, true, {"658188", "255", "0", "99.6 %", "On", "M\xE9trique", "1.60 bar", "", ""}},
        {31, false, true, {"658188", "31", "0", "99.6 %", "On", "M\xE9trique", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        b.model = static_cast<std::uint8_t>(c.model);
        b.imperial = c.imperial;
        b.alarm = c.alarm;
        CTransferData data;
        ASSERT_TRUE(Decode(data));
        EXPECT_EQ(std::vector<std::string>(data.m_texts, data.m_texts + 9), c.texts);
        EXPECT_EQ(data.m_batteryPercent, 99);
        // Listed in the order of the m_texts indexes, so that one comparison shows that each text
        // went to its own setting.
        const std::vector<std::string> stored = {
            theSettings.m_lastSerNum,  theSettings.m_lastComputerType, theSettings.m_lastDiveCount,
            theSettings.m_lastBattery, theSettings.m_lastBeeper,       theSettings.m_lastUnitSystem,
            theSettings.m_lastPpO2,    theSettings.m_lastReserve,      theSettings.m_lastBreathing};
        EXPECT_EQ(stored, c.texts);
    }

    // The next download starts from the last one's texts.
    CTransferData next;
    EXPECT_EQ(next.m_texts[CTransferData::SerNum], "658188");
    EXPECT_EQ(next.m_batteryPercent, 99);
    theSettings.m_lastBattery = "";
    EXPECT_EQ(CTransferData().m_batteryPercent, -1);
    theSettings.m_lastBattery = "7.9 %";
    // The percentage is read back from the stored text, and the fraction is dropped here too: 7.9
    // gives 7.
    EXPECT_EQ(CTransferData().m_batteryPercent, 7);
}

TEST_F(TransferDataTest, ABadChecksumChangesNothing)
{
    // Set before data is constructed, since the constructor copies it into m_texts. The value 12
    // differs from the dump's serial, so a decode that wrote anything before checking the sum
    // would show in both places.
    theSettings.m_lastSerNum = "12";
    b.AddDives({StartingAt(10, 0)});
    b.storedChecksum = 1;
    CTransferData data;
    EXPECT_FALSE(Decode(data));
    EXPECT_EQ(theSettings.m_lastSerNum, "12");
    EXPECT_EQ(data.m_texts[CTransferData::SerNum], "12");
    EXPECT_FALSE(data.m_found);
}

TEST_F(TransferDataTest, NewDivesFollowTheNewestLogbookDive)
{
    const std::uint32_t today = Day(15, 6, 2024);
    // firstNew is an index into the decoded dives, and the new ones run from there to the end. The
    // search goes back from the last decoded dive and stops at the first one that is not newer
    // than the newest logbook dive. With 08:00 logged and 07:00, 09:00, 10:00 decoded, it passes
    // 10:00 and 09:00, stops at 07:00 and gives 1.
    const struct {
        const char* name;
        std::vector<DiveRecord> logbook;
        std::vector<Entry> decoded;
        int firstNew;  // -1: none
    } cases[] = {
        {"empty logbook: every dive", {}, {StartingAt(9, 0), StartingAt(11, 0)}, 0},
        {"empty logbook, nothing decoded: nothing found", {}, {}, -1},
        {"same stamp as the newest decoded: nothing",
         {LoggedDive(today, 11 * 60, kClock - 5 * 3600 * 2)},
         {StartingAt(9, 0), StartingAt(11, 0)},
         -1},
        {"newest at 14:05: 14:05 is not new, 14:06 is",
         {LoggedDive(today, 14 * 60 + 5)},
         {StartingAt(13, 0), StartingAt(14, 5), StartingAt(14, 6)},
         2},
        {"one dive newer than the logbook", {LoggedDive(today - 3, 600)}, {StartingAt(9, 0)}, 0},
        {"an older date ends the new dives",
         {LoggedDive(today, 8 * 60)},
         {StartingAt(7, 0), StartingAt(9, 0), StartingAt(10, 0)},
         1},
        {"a newer stamp on an older date still ends them",
         {LoggedDive(today + 1, 8 * 60)},
         {StartingAt(9, 0), StartingAt(10, 0)},
         -1},
        {"newest without a date: new down to its stamp",
         {LoggedDive(DiveRecord::kNoDate, 0, StartingAt(9, 0).stamp)},
         {StartingAt(8, 0), StartingAt(9, 0), StartingAt(10, 0)},
         2},
        {"newest without a date and no stamp met: all new",
         {LoggedDive(DiveRecord::kNoDate, 0, 99)},
         {StartingAt(8, 0), StartingAt(9, 0)},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        theLogbook.Reset();
        for (const DiveRecord& rec : c.logbook)
            ASSERT_TRUE(theLogbook.InsertDive(rec));
        CorvexDumpBuilder dump = b;
        dump.AddDives(c.decoded);
        b = dump;
        CTransferData data;
        ASSERT_TRUE(Decode(data));
        EXPECT_EQ(data.m_firstNew, c.firstNew);
        EXPECT_EQ(data.m_found, c.firstNew >= 0);
        // The row count follows from the index: three decoded dives with firstNew 2 leave one row.
        EXPECT_EQ(data.NewDiveRows().size(),
                  c.firstNew < 0 ? 0u : c.decoded.size() - static_cast<std::size_t>(c.firstNew));
        // A fresh builder keeps the dives of this case out of the next one's dump. It loses what
        // SetUp had set, so clock and model have to be given again.
        b = CorvexDumpBuilder();
        b.clock = kClock;
        b.model = 68;
    }
}

TEST_F(TransferDataTest, RowsInTheComputersUnits)
{
    // Two logged dives make the numbering of the rows go on at 3 and 4. They lie on earlier days,
    // so both decoded dives count as new.
    theLogbook.InsertDive(LoggedDive(Day(1, 6, 2024), 600));
    DiveRecord numbered = LoggedDive(Day(2, 6, 2024), 600);
    theLogbook.InsertDive(numbered);
    Entry deep = StartingAt(9, 5, 93);
    // Raw depth has 10240 / 25 = 409.6 units to the metre, so the 4096 of the other dive is 10.0
    // m, or 32.8 ft, shown as 33 ft.
    deep.depthRaw = 10240;  // 25 m
    // The dive time is binary coded decimal: the hexadecimal digits 4 and 7 read as 47 minutes,
    // not as 71.
    deep.diveTimeBcd = 0x47;
    Entry noDrop = StartingAt(14, 30, 0);
    noDrop.depthRaw = 4096;
    b.AddDives({deep, noDrop});
    // One profile for two dives belongs to the later one, which is why the star stands in the
    // second row.
    b.SetProfiles({dumppeer::Profile{0x21, {}, {1, 2, 3}}});
    for (bool imperial : {false, true}) {
        SCOPED_TRACE(imperial ? "imperial" : "metric");
        b.imperial = imperial;
        CTransferData data;
        ASSERT_TRUE(Decode(data));
        const std::vector<CTransferData::Row> rows = data.NewDiveRows();
        ASSERT_EQ(rows.size(), 2u);
        const std::string date = theDateUtil.FormatDateLong(Day(15, 6, 2024));
        // Feet and psi are worked out with the same unit functions as the program's, so the
        // expected text follows their factors and rounding.
        char deepFeet[16];
        std::snprintf(deepFeet, sizeof deepFeet, "%.0f ft", theUnits.MetresToFeet(25.0f));
        char drop[16];
        std::snprintf(drop, sizeof drop, "%d psi", theUnits.BarToPsi(93.0f));
        const CTransferData::Row first = {"    3", date, "09:05", imperial ? deepFeet : "25.0 m",
                                          "47 Min.", imperial ? drop : "93 bar", ""};
        const CTransferData::Row second = {"    4", date, "14:30", imperial ? "33 ft" : "10.0 m",
                                           "42 Min.", "", "*"};
        EXPECT_EQ(rows[0], first);
        EXPECT_EQ(rows[1], second);
    }
}

TEST_F(TransferDataTest, ConversionTakesEveryFieldAndTheGasWordOfNitroxComputers)
{
    DumpDive d{};
    d.dayNumber = static_cast<std::int32_t>(Day(15, 6, 2024));
    d.startMinute = 605;
    d.altitudeClass = 3;
    d.surfaceInterval = 95;
    d.maxDepth = 2345;
    d.diveTime = 47;
    d.waterTemperature = 1425;
    d.pressureDrop = 0x7FFF;
    d.alarmBits = 0x09;
    d.clockStamp = 123456;
    d.headerByte = 0x21;
    for (int i = 0; i < 8; ++i)
        d.headerWords[i] = static_cast<std::uint16_t>(100 + i);
    // Each sample byte holds its position plus one, so a copied byte tells where it came from. The
    // 200 values fit a byte without wrapping.
    for (int i = 0; i < 200; ++i)
        d.samples[i] = static_cast<std::uint8_t>(i + 1);

    // The profile length counts the header byte and eight header words, 17 bytes, before the
    // samples: 100 - 17 = 83. Nitrox and oxygen models spend two more on the gas word, which
    // leaves 81. At length 19 the gas word is there but no sample; at 18 it does not fit, and the
    // record gets no profile.
    const struct {
        int model;
        int length;
        int rawLength;
        int gasWord;
        int rawBytes;  // copied
    } cases[] = {
        {244, 100, 100, 0x0201, 81},  // nitrox: a gas word and L - 19 bytes
        {164, 100, 100, 0x0201, 81},  // oxygen
        {244, 19, 19, 0x0201, 0},
        {244, 18, 0, 0, 0},           // too short for its gas word: no profile
        {68, 100, 100, 0, 83},
        {68, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " L " + std::to_string(c.length));
        d.modelCode = static_cast<std::uint8_t>(c.model);
        d.profileLength = static_cast<std::uint16_t>(c.length);
        DiveRecord rec;
        // Conversion fills an initialised record. The checks for zero below, in the byte after the
        // last copied one and in the head of a record without a profile, depend on this clearing.
        CLogbook::InitDive(rec);
        CTransferData::ConvertDive(d, rec);
        EXPECT_EQ(rec.date, Day(15, 6, 2024));
        EXPECT_EQ(rec.startTime, 605);
        EXPECT_EQ(rec.altitudeClass, 3);
        EXPECT_EQ(rec.surfaceInterval, 95);
        EXPECT_EQ(rec.maxDepth, 2345);
        EXPECT_EQ(rec.diveTime, 47);
        EXPECT_EQ(rec.waterTemperature, 1425);
        EXPECT_EQ(rec.pressureUsed, 0x7FFF);
        EXPECT_EQ(rec.flags & 1, 1);
        EXPECT_EQ(rec.alarmBits, 0x09);
        EXPECT_EQ(rec.computerStamp, 123456u);
        EXPECT_EQ(rec.computerType, c.model);
        EXPECT_EQ(rec.rawLength, c.rawLength);
        EXPECT_EQ(rec.gasWord, c.gasWord);
        EXPECT_EQ(rec.rawHead, c.rawLength ? 0x21 : 0);
        EXPECT_EQ(rec.rawHeader[7], c.rawLength ? 107 : 0);
        // The gas word takes the first two sample bytes, 1 and 2, low byte first, which makes
        // 0x0201. The raw data then begins with 3, or with 1 on models without a gas word.
        const int offset = c.gasWord ? 3 : 1;  // the first raw byte's value
        for (int i = 0; i < c.rawBytes; ++i)
            ASSERT_EQ(rec.rawData[i], offset + i) << i;
        EXPECT_EQ(rec.rawData[c.rawBytes], 0);
    }
    // An ordinary drop is taken over as it is and leaves bit 0 of the flags clear, while 0x7FFF
    // above sets it. A new record is used so that the bit cannot be left over from the loop.
    d.pressureDrop = 4000;
    DiveRecord rec;
    CLogbook::InitDive(rec);
    CTransferData::ConvertDive(d, rec);
    EXPECT_EQ(rec.pressureUsed, 4000);
    EXPECT_EQ(rec.flags & 1, 0);
}

TEST_F(TransferDataTest, ImportPutsTheNewDivesInOrderWithProfilesAndTheComputerId)
{
    theLogbook.InsertDive(LoggedDive(Day(15, 6, 2024), 8 * 60));
    theLogbook.SetComputerId(5);
    b.serial = 777;
    // The logged 08:00 dive ends the search at 07:00, so index 1 is the first new one. The two
    // profiles go to the last two dives in order: 0x21 to 12:00 and 0x22 to 09:00.
    b.AddDives({StartingAt(7, 0), StartingAt(12, 0), StartingAt(9, 0)});
    b.SetProfiles({dumppeer::Profile{0x21, {}, dumppeer::RawSamples({5, 10, 10, 10, 5, 2.5f}, 0x12)},
                   dumppeer::Profile{0x22, {}, {1, 2, 3}}});
    CTransferData data;
    ASSERT_TRUE(Decode(data));
    ASSERT_EQ(data.m_firstNew, 1);
    EXPECT_EQ(data.ImportNewDives(), 2);
    EXPECT_TRUE(data.m_accepted);
    EXPECT_EQ(theLogbook.GetComputerId(), 777u);
    ASSERT_EQ(theLogbook.m_diveCount, 3);
    std::vector<int> starts;
    std::vector<int> numbers;
    for (int n = 1; n <= 3; ++n) {
        DiveRecord rec;
        theLogbook.GetDive(rec, n);
        starts.push_back(rec.startTime);
        numbers.push_back(rec.diveNumber);
    }
    // The 12:00 dive is decoded before the 09:00 one; the logbook sorts them.
    EXPECT_EQ(starts, (std::vector<int>{8 * 60, 9 * 60, 12 * 60}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    DiveRecord withProfile;
    theLogbook.GetDive(withProfile, 3);
    EXPECT_EQ(withProfile.rawHead, 0x21);
    ASSERT_GT(withProfile.sampleCount, 7);
    // Depths are stored negative. A point at 1.3 m comes before the raw samples, so the first raw
    // 5 m is found at index 1.
    const float depths[] = {-1.3f, -5.0f, -10.0f, -10.0f, -10.0f, -5.0f, -2.5f};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(withProfile.samples[i].depth, depths[i]) << i;
    EXPECT_EQ(withProfile.samples[3].workLevel, 3);

    // Nothing new: nothing imported, the computer id stays.
    theLogbook.SetComputerId(5);
    CTransferData again;
    ASSERT_TRUE(Decode(again));
    EXPECT_FALSE(again.m_found);
    EXPECT_EQ(again.ImportNewDives(), 0);
    EXPECT_EQ(theLogbook.GetComputerId(), 5u);
    EXPECT_EQ(theLogbook.m_diveCount, 3);
}

TEST_F(TransferDataTest, AFullLogbookEndsTheImportWithItsMessageAndKeepsWhatFitted)
{
    // One place left: the first new dive goes in, the second is refused by the store.
    std::vector<DiveRecord> dives(CLogbook::kMaxDives - 1, LoggedDive(Day(15, 6, 2024), 8 * 60));
    // The store is filled through its fields, so the numbers must run from 1 without a gap and
    // both counts must match the vector. The counts are taken before the move, after which the
    // vector's size can no longer be relied on.
    for (std::size_t i = 0; i < dives.size(); ++i)
        dives[i].diveNumber = static_cast<std::int16_t>(i + 1);
    theLogbook.m_diveCount = static_cast<int>(dives.size());
    theLogbook.m_headerCount = static_cast<std::int16_t>(dives.size());
    theLogbook.m_dives = std::move(dives);
    theLogbook.m_currentDive = 1;
    theLogbook.SetComputerId(5);
    b.serial = 778;
    b.AddDives({StartingAt(9, 0), StartingAt(10, 0), StartingAt(11, 0)});
    CTransferData data;
    ASSERT_TRUE(Decode(data));
    ASSERT_EQ(data.m_firstNew, 0);
    const int before = theLogbook.RecordedMessages().messageCount;
    EXPECT_EQ(data.ImportNewDives(), 1);
    EXPECT_EQ(theLogbook.m_diveCount, CLogbook::kMaxDives);
    // Three dives are new and one fits, yet there is a single message: the import ends at the
    // first refusal and does not try the third. The computer id is updated all the same.
    EXPECT_EQ(theLogbook.RecordedMessages().messageCount, before + 1);
    EXPECT_NE(theLogbook.RecordedMessages().lastMessage.find("32767"), std::string::npos);
    EXPECT_EQ(theLogbook.GetComputerId(), 778u);
    DiveRecord last;
    theLogbook.GetDive(last, CLogbook::kMaxDives);
    EXPECT_EQ(last.startTime, 9 * 60);
    EXPECT_EQ(last.diveNumber, CLogbook::kMaxDives);
}

/*
 * Checks loading and saving of a logbook, which is a *.log file with the dives and an optional
 * *.add companion with further fields for them. Fixture dives are turned into file bytes, loaded
 * through theLogbookIo into the global theLogbook, and the saved files are compared with the
 * expected bytes. Further tests damage files or block a save and check that the open logbook and
 * the files on disk stay as they were. The fixture gives each test its own folder and starts it
 * from a new logbook.
 */
#include "LogbookFixtures.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using fixture::Dive;

namespace {

// The result of the read is not checked here; the callers compare the returned bytes with the
// expected ones.
std::string readBytes(const fs::path& p)
{
    std::string bytes;
    platform::readWholeFile(p.string(), bytes);
    return bytes;
}

// ASSERT_TRUE needs a function returning void, and when it fails it leaves this helper, not the
// test that called it.
void writeBytes(const fs::path& p, const std::string& bytes)
{
    ASSERT_TRUE(platform::writeFileAtomic(p.string(), bytes));
}

// Five dives: an air computer with a profile, nitrox and O2 with their gas words, one
// entered by hand and a nitrox one without a profile; texts in the DOS code page, reserved bytes set.
std::vector<Dive> sampleDives()
{
    Dive a;
    a.date = 145000;
    a.startTime = 600;
    a.place = "Lac L\x82man";
    a.site = "Port \x8A";
    a.altitude = 2;
    a.surfaceInterval = 95;
    a.weather = 3;
    a.airTemperature = 2150;
    a.suit = 4;
    a.tankVolume = 1200;
    a.maxDepth = 2000;
    a.diveTime = 42;
    a.waterTemperature = 1400;
    a.pressureUsed = 15000;
    a.diveTypeBits = 0x94;
    a.activityBits = 0x0803;
    a.activityText = "Bio, Nuit";
    a.partners = "J\x81rgen & Ana";
    a.notes1 = std::string(255, 'n');
    a.alarmBits = 0x09;
    a.diveNumber = 17;
    a.stamp = 0x01020304;
    a.computerType = 68;
    a.flags = 1;
    a.reserved = std::string("\x01\x02\x03\x04\x05\x06", 6);
    a.hasProfile = true;
    a.rawHead = 0x5A;
    // Eight different values, so that header words written in the wrong order show up in a byte
    // comparison.
    for (unsigned i = 0; i < 8; ++i)
        a.header[i] = 100 + i;
    a.raw = fixture::prefix() + fixture::group(10, 20, 20, 0x2A) + fixture::group(15, 5, 0, 0x00);
    a.notes2 = "Suite des notes \x85";
    a.weights = 600;
    a.visibility = 1500;
    a.addReserved1 = "\x07\x08";
    a.tankMaterial = 1;
    a.special = 0x0105;
    a.startPressure = 20000;
    a.suitModel = "Semi 7mm";
    a.addReserved2 = std::string(254, '\x11');
    a.reservedWord = 0xBEEF;

    // The copies keep the place, texts, tank and dive time of the first dive, which is why the
    // tests below expect a use count of 3 and three times 42 minutes.
    Dive b = a;
    b.computerType = 244;
    b.diveNumber = 18;
    b.startTime = 900;
    b.withGasWord = true;
    b.gasWord = 0x3221;
    b.diveTypeBits = 0x0100;

    Dive c = a;
    c.computerType = 164;
    c.diveNumber = 19;
    c.withGasWord = true;
    c.gasWord = 0x0064;
    // The true flag builds the prefix and the sample group in the O2 layout, which the reader has
    // to recognise for this dive.
    c.raw = fixture::prefix(true) + fixture::group(5, 12.5, 12.5, 0x12, true);

    Dive d;
    d.diveNumber = 20;
    d.place = std::string(60, 'P');

    Dive e;  // nitrox without a profile: no gas word either
    e.diveNumber = 21;
    e.computerType = 244;
    e.gasWord = 0x1111;
    // The tests address these dives by position, so their order is part of the fixture.
    return {a, b, c, d, e};
}

class LogbookFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process number and test name keep runs side by side apart; a folder left from an earlier
        // run with the same name is removed first.
        dir = fs::temp_directory_path() / ("suite-logbook-" + std::to_string(::getpid()) + "-"
                                           + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // With advanced mode on, saving creates a companion even where none exists; the
        // simple-mode test turns it off.
        theSettings.m_advanced = 1;
        theLogbook.SetMessages(nullptr);
        theLogbook.RecordedMessages() = CRecordedMessages();
        // theLogbook is shared by the whole program, so each test has to begin from a new one.
        theLogbookIo.New();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(LogbookFiles, NewLogbookWritesTheDefaultHeader)
{
    EXPECT_EQ(theLogbook.m_logbookPath, "sansnom.log");
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    // An empty logbook keeps one record without a date in m_dives while m_diveCount is 0, so the
    // size of the vector is not the number of dives.
    EXPECT_EQ(theLogbook.m_dives.size(), 1u);
    EXPECT_EQ(theLogbook.m_dives[0].date, DiveRecord::kNoDate);

    const fs::path log = dir / "neu.log";
    // Saving also derives the *.add and *.inf paths from the chosen name and remembers the *.log
    // as the last logbook.
    ASSERT_TRUE(theLogbookIo.SaveToPath(log.string()));
    EXPECT_EQ(readBytes(log), fixture::logBytes({}));
    EXPECT_EQ(readBytes(dir / "neu.add"), fixture::addBytes({}));
    EXPECT_EQ(theLogbook.m_addPath, (dir / "neu.add").string());
    EXPECT_EQ(theLogbook.m_infPath, (dir / "neu.inf").string());
    EXPECT_EQ(theSettings.m_lastLogbook, log.string());
}

TEST_F(LogbookFiles, LogbookBeforeAnyNewOrOpenIsAnEmptyOne)
{
    // Uses a separate object on which neither New nor Load has run: its constructor alone must
    // give the version, the name and a state that saves as a valid empty file.
    CLogbook fresh;
    EXPECT_EQ(fresh.m_version, 161);
    EXPECT_EQ(fresh.m_logbookPath, "sansnom.log");
    platform::LeWriter w((dir / "fresh.log").string());
    ASSERT_TRUE(fresh.Save(w));
    EXPECT_EQ(readBytes(dir / "fresh.log"), fixture::logBytes({}));
}

TEST_F(LogbookFiles, RoundTripKeepsEveryByte)
{
    const auto dives = sampleDives();
    fixture::Header h;
    // Values other than the defaults, so header fields that a load dropped would be missing from
    // the saved bytes.
    h.computerId = 0xCAFE0001;
    h.wordA = 7;
    h.wordB = 9;
    const std::string log = fixture::logBytes(dives, h);
    const std::string add = fixture::addBytes(dives);
    writeBytes(dir / "Carnet.log", log);
    writeBytes(dir / "Carnet.add", add);

    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "Carnet.log").string()))
        << theLogbook.RecordedMessages().lastMessage;
    ASSERT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_EQ(theLogbook.m_currentDive, 5);
    // The numbering starts from the number of the first dive in the file, not from 1.
    EXPECT_EQ(theLogbook.m_firstDiveNumber, 17);
    EXPECT_EQ(theLogbook.GetComputerId(), 0xCAFE0001u);
    EXPECT_EQ(theLogbook.m_totalDiveTime, 3 * 42);

    const DiveRecord& a = theLogbook.m_dives[0];
    EXPECT_STREQ(a.place, "Lac L\x82man");
    EXPECT_STREQ(a.partners, "J\x81rgen & Ana");
    // The stored length counts 17 bytes besides the raw data, here 19 bytes. With a gas word it
    // counts 19, as for the next dive.
    EXPECT_EQ(a.rawLength, 17 + 19);
    EXPECT_EQ(a.sampleCount, 9);
    EXPECT_EQ(a.weights, 600);
    EXPECT_STREQ(a.suitModel, "Semi 7mm");
    EXPECT_EQ(a.addReservedWord, 0xBEEF);
    EXPECT_EQ(theLogbook.m_dives[1].gasWord, 0x3221);
    EXPECT_EQ(theLogbook.m_dives[1].rawLength, 19 + 19);
    EXPECT_EQ(theLogbook.m_dives[1].sampleCount, 10);  // the bound counts the gas word too
    EXPECT_EQ(theLogbook.m_dives[2].gasWord, 0x0064);
    EXPECT_EQ(theLogbook.m_dives[2].sampleCount, 7);  // O2 layout: one group of 8 bytes
    // Samples hold depth as a negative number, so 12.5 m reads -12.5.
    EXPECT_FLOAT_EQ(theLogbook.m_dives[2].samples[3].depth, -12.5f);
    EXPECT_EQ(theLogbook.m_dives[3].rawLength, 0);
    EXPECT_EQ(theLogbook.m_dives[3].sampleCount, 0);
    EXPECT_EQ(theLogbook.m_dives[4].rawLength, 0);
    EXPECT_EQ(theLogbook.m_dives[4].gasWord, 0);
    EXPECT_GT(theLogbook.m_meanConsumption, 0.0f);
    EXPECT_EQ(theLogbook.m_meanConsumptionNew, 1);
    // The value lists hold the texts of the loaded dives, for the interface.
    ASSERT_EQ(thePlaces.GetCount(), 2);
    // The record keeps the DOS byte 0x82, but the list for the interface holds its Windows
    // counterpart 0xE9.
    EXPECT_EQ(thePlaces.GetAt(0), "Lac L\xE9man");
    EXPECT_EQ(thePlaces.GetUseCount(0), 3);
    EXPECT_EQ(thePartners.GetCount(), 2);
    ASSERT_EQ(theTankVolumes.GetCount(), 1);
    const std::string litres = theTankVolumes.GetAt(0);
    // The list holds finished texts, so a change of units needs a rebuild. The setting is put back
    // before the ASSERT below, which would otherwise leave the test with the wrong units if it
    // failed.
    theSettings.m_metric = 0;
    theLogbook.RebuildTankVolumeList();
    theSettings.m_metric = 1;
    ASSERT_EQ(theTankVolumes.GetCount(), 1);
    EXPECT_NE(theTankVolumes.GetAt(0), litres);
    EXPECT_EQ(theTankVolumes.GetUseCount(0), 3);

    // Set by hand to show that a successful save clears it.
    theLogbook.m_modified = 1;
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "Carnet.log").string()));
    EXPECT_EQ(theLogbook.m_modified, 0);
    EXPECT_EQ(readBytes(dir / "Carnet.log"), log);
    EXPECT_EQ(readBytes(dir / "Carnet.add"), add);
}

TEST_F(LogbookFiles, LongerProfilesKeepTheirFurtherBytesWhereverTheirDiveGoes)
{
    // Profiles beyond the 1600 raw bytes of the record, as the other logbook program writes
    // them for long dives, with and without a gas word.
    auto dives = sampleDives();
    Dive& plain = dives[0];
    plain.raw = fixture::prefix() + std::string(2400, '\x40');
    // Scattered values in an otherwise uniform profile make a shifted, cut or swapped piece
    // visible in the comparison.
    for (std::size_t i = 0; i < plain.raw.size(); i += 7)
        plain.raw[i] = static_cast<char>(i & 0x3F);
    Dive& gas = dives[1];
    gas.raw = fixture::prefix() + std::string(1700, '\x41');
    const std::string log = fixture::logBytes(dives);
    writeBytes(dir / "Long.log", log);
    writeBytes(dir / "Long.add", fixture::addBytes(dives));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "Long.log").string())) << theLogbook.RecordedMessages().lastMessage;

    // The record holds the first 1600 raw bytes: its profile as this program knows it.
    const DiveRecord& first = theLogbook.m_dives[0];
    EXPECT_EQ(first.rawLength, 17 + DiveRecord::kRawDataSize);
    EXPECT_EQ(std::memcmp(first.rawData, plain.raw.data(), DiveRecord::kRawDataSize), 0);
    EXPECT_EQ(theLogbook.m_dives[1].rawLength, 19 + DiveRecord::kRawDataSize);
    EXPECT_GT(first.sampleCount, 0);
    // The saved file has to match in full, so the bytes beyond the first 1600 are kept outside the
    // record and written after it.
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "Long.log").string()));
    EXPECT_EQ(readBytes(dir / "Long.log"), log);

    // Another dive edited, moved before them and a third removed: the long profiles go
    // with their dives.
    DiveRecord moved;
    ASSERT_EQ(theLogbook.GetDive(moved, 4), 1);
    moved.date = 100;
    // Dive numbers count from 1. With the dives a, b, c, d, e, moving number 4 to the front gives
    // d, a, b, c, e, so number 4 is then c and its removal leaves d, a, b, e.
    theLogbook.MoveDive(moved, 4, 1);
    theLogbook.RemoveDive(4);  // the old third dive
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "Long.log").string()));
    Dive movedFixture = dives[3];
    movedFixture.date = 100;
    std::vector<Dive> expected = {movedFixture, dives[0], dives[1], dives[4]};
    // After the move and the removal the dives are numbered without gaps from 17, the first number
    // of the logbook.
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i].diveNumber = 17 + static_cast<int>(i);
    EXPECT_EQ(readBytes(dir / "Long.log"), fixture::logBytes(expected));

    // A dive whose profile this program replaced keeps only the new one.
    DiveRecord changed;
    ASSERT_EQ(theLogbook.GetDive(changed, 2), 1);
    // One changed bit within the raw data is enough for the profile to count as a new one. The old
    // further bytes belong to the old profile, so the saved dive ends after 1600 raw bytes.
    changed.rawData[100] ^= 1;
    theLogbook.SetDive(changed, 2);
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "Long.log").string()));
    expected[1].raw = plain.raw.substr(0, DiveRecord::kRawDataSize);
    expected[1].raw[100] ^= 1;
    EXPECT_EQ(readBytes(dir / "Long.log"), fixture::logBytes(expected));
}

TEST_F(LogbookFiles, EmptyLogbookFileLoadsWithNoCurrentDive)
{
    writeBytes(dir / "vide.log", fixture::logBytes({}));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "vide.log").string()));
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    EXPECT_EQ(theLogbook.m_currentDive, 0);
    EXPECT_EQ(theLogbook.m_firstDiveNumber, 1);
    // Asking for a dive that does not exist gives length 0.
    EXPECT_EQ(theLogbook.GetRawProfileLength(1), 0);
}

TEST_F(LogbookFiles, LongTextsAreCutAndTheRestOfTheFileStillReads)
{
    Dive a;
    a.place = std::string(75, 'x');
    a.partners = std::string(100, 'p');
    Dive b;
    b.place = "Zweite";
    b.diveNumber = 2;
    writeBytes(dir / "long.log", fixture::logBytes({a, b}));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "long.log").string()));
    // The place loses 15 characters and the partners 20. The reader still has to step over them,
    // or the second dive would start in the middle of the first one's text.
    EXPECT_EQ(std::strlen(theLogbook.m_dives[0].place), 60u);
    EXPECT_EQ(std::strlen(theLogbook.m_dives[0].partners), 80u);
    EXPECT_STREQ(theLogbook.m_dives[1].place, "Zweite");
    EXPECT_EQ(theLogbook.m_dives[1].diveNumber, 2);
}

TEST_F(LogbookFiles, ShortCompanionLeavesLaterDivesEmpty)
{
    auto dives = sampleDives();
    writeBytes(dir / "k.log", fixture::logBytes(dives));
    // The companion covers one dive of five. This is no error: the other four get the empty
    // markers in their further fields.
    writeBytes(dir / "k.add", fixture::addBytes({dives[0]}));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "k.log").string()));
    EXPECT_EQ(theLogbook.m_dives[0].weights, 600);
    for (int i = 1; i < 5; ++i) {
        const DiveRecord& r = theLogbook.m_dives[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.weights, DiveRecord::kEmpty);
        EXPECT_EQ(r.visibility, DiveRecord::kEmpty);
        EXPECT_EQ(r.tankStartPressure, DiveRecord::kEmpty);
        EXPECT_STREQ(r.suitModel, "");
    }
}

TEST_F(LogbookFiles, CompanionFoundInAnotherLetterCase)
{
    auto dives = sampleDives();
    writeBytes(dir / "k.log", fixture::logBytes(dives));
    writeBytes(dir / "K.ADD", fixture::addBytes(dives));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "k.log").string()));
    EXPECT_EQ(theLogbook.m_dives[3].weights, 32767);
    EXPECT_EQ(theLogbook.m_dives[0].weights, 600);
    // The path keeps the spelling found on disk, not the name derived from the *.log.
    EXPECT_EQ(theLogbook.m_addPath, (dir / "K.ADD").string());
}

struct Damage {
    const char* name;
    std::string log;
    std::string add;  // empty: no *.add
};

// Builds file pairs with one fault each, so a refusal can be traced to a single check. The first
// group damages the *.log and has no companion; the last five pair a good *.log with a damaged
// *.add.
std::vector<Damage> damagedFiles()
{
    const auto dives = sampleDives();
    const std::string good = fixture::logBytes(dives);
    const std::string add = fixture::addBytes(dives);
    std::vector<Damage> list;

    fixture::Header v;
    v.version = 160;
    list.push_back({"wrong version", fixture::logBytes(dives, v), ""});
    fixture::Header n;
    // Gives 0xFFFF, the 16-bit pattern that reads as -1 when it is taken as signed.
    n.count = -1 & 0xFFFF;
    list.push_back({"negative count", fixture::logBytes({}, n), ""});
    fixture::Header more;
    // Announces six dives where five follow.
    more.count = static_cast<int>(dives.size()) + 1;
    list.push_back({"ends before its count", fixture::logBytes(dives, more), ""});
    list.push_back({"short header", good.substr(0, 7), ""});
    list.push_back({"truncated in a dive", good.substr(0, good.size() - 40), ""});

    Dive shortL;
    shortL.forceLength = 16;
    shortL.raw = std::string(20, '\0');
    list.push_back({"L below 17", fixture::logBytes({shortL}), ""});
    Dive longL;
    longL.hasProfile = true;
    longL.raw = std::string(1601, '\0');
    // The length promises 1601 raw bytes, but the file is cut after 1000 bytes of the dive's later
    // part, so the reader must check the length against what is left.
    list.push_back({"L beyond the bytes", fixture::logBytes({longL}).substr(0, 12 + 52 + 1000), ""});
    Dive gasL;
    gasL.computerType = 244;
    // 18 would be enough for a profile without a gas word. With one, the two extra bytes raise the
    // minimum from 17 to 19.
    gasL.forceLength = 18;
    gasL.raw = std::string(20, '\0');
    list.push_back({"gas word L below 19", fixture::logBytes({gasL}), ""});
    Dive gasLong;
    gasLong.computerType = 244;
    gasLong.withGasWord = true;
    gasLong.hasProfile = true;
    gasLong.raw = std::string(1601, '\0');
    // The largest positive 16-bit length, far more than the 1601 raw bytes that follow.
    gasLong.forceLength = 32767;
    list.push_back({"gas word L beyond the bytes", fixture::logBytes({gasLong}), ""});

    list.push_back({"truncated companion", good, add.substr(0, add.size() - 400)});
    list.push_back({"foreign companion header", good, fixture::addBytes(dives, {}, 595)});
    list.push_back({"companion version", good, fixture::addBytes(dives, {}, 594, 111)});
    list.push_back({"negative companion count", good, fixture::addBytes(dives, -1)});
    list.push_back({"companion shorter than its header", good, add.substr(0, 10)});
    return list;
}

TEST_F(LogbookFiles, DamagedFilesAreRefusedAndNothingChanges)
{
    // A logbook is open before each attempt; it must survive every refusal.
    const auto dives = sampleDives();
    writeBytes(dir / "ok.log", fixture::logBytes(dives));
    writeBytes(dir / "ok.add", fixture::addBytes(dives));

    for (const Damage& d : damagedFiles()) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "ok.log").string()));
        // Neither value is what a fresh load gives, which is 0 and the last dive, 5. A refused
        // load that had begun to overwrite the logbook would therefore be noticed.
        theLogbook.m_modified = 1;
        theLogbook.m_currentDive = 2;
        const std::vector<DiveRecord> before = theLogbook.m_dives;
        theLogbook.RecordedMessages().messageCount = 0;

        const fs::path bad = dir / "bad.log";
        // A companion from the previous round would otherwise be read along with the next bad.log
        // and could cause the refusal itself.
        fs::remove(dir / "bad.add");
        writeBytes(bad, d.log);
        if (!d.add.empty())
            writeBytes(dir / "bad.add", d.add);

        EXPECT_FALSE(theLogbookIo.LoadFromPath(bad.string()));
        EXPECT_EQ(theLogbook.RecordedMessages().messageCount, 1);
        // The message names the *.log even when the damage is in its companion.
        EXPECT_NE(theLogbook.RecordedMessages().lastMessage.find("bad.log"), std::string::npos);
        EXPECT_EQ(theLogbook.m_logbookPath, (dir / "ok.log").string());
        EXPECT_EQ(theLogbook.m_diveCount, 5);
        EXPECT_EQ(theLogbook.m_headerCount, 5);
        EXPECT_EQ(theLogbook.m_currentDive, 2);
        EXPECT_EQ(theLogbook.m_modified, 1);
        EXPECT_EQ(theLogbook.m_version, 161);
        ASSERT_EQ(theLogbook.m_dives.size(), before.size());
        // Compares the records byte by byte, so a change in any field counts, not just in those
        // listed above.
        EXPECT_EQ(std::memcmp(theLogbook.m_dives.data(), before.data(), before.size() * sizeof(DiveRecord)), 0);
        EXPECT_EQ(readBytes(bad), d.log);
        if (!d.add.empty()) {
            EXPECT_EQ(readBytes(dir / "bad.add"), d.add);
        }
    }
}

TEST_F(LogbookFiles, RefusedReopenKeepsTheLogbook)
{
    const auto dives = sampleDives();
    writeBytes(dir / "r.log", fixture::logBytes(dives));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "r.log").string()));
    // The file is there but unreadable as a logbook, so the open one stays as it is. Once the file
    // is gone, as below, Reopen also returns false but leaves a new, empty logbook.
    writeBytes(dir / "r.log", "junk");
    EXPECT_FALSE(theLogbookIo.Reopen());
    EXPECT_EQ(theLogbook.m_diveCount, 5);
    EXPECT_EQ(theLogbook.m_logbookPath, (dir / "r.log").string());

    fs::remove(dir / "r.log");
    EXPECT_FALSE(theLogbookIo.Reopen());
    EXPECT_EQ(theLogbook.m_diveCount, 0);
    EXPECT_EQ(theLogbook.m_logbookPath, "sansnom.log");
}

TEST_F(LogbookFiles, SimpleModeRewritesAnExistingCompanionButCreatesNone)
{
    auto dives = sampleDives();
    writeBytes(dir / "s.log", fixture::logBytes(dives));
    writeBytes(dir / "s.add", fixture::addBytes(dives));
    theSettings.m_advanced = 0;
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "s.log").string()));
    // The companion field is edited in simple mode, and the existing *.add has to take it over, or
    // the two files would disagree about the dive.
    theLogbook.m_dives[3].weights = 450;
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "s.log").string()));
    dives[3].weights = 450;
    EXPECT_EQ(readBytes(dir / "s.add"), fixture::addBytes(dives));

    writeBytes(dir / "t.log", fixture::logBytes(dives));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "t.log").string()));
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "t.log").string()));
    EXPECT_FALSE(fs::exists(dir / "t.add"));
    // Saved under another name, the simple mode leaves no companion there either.
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "s.log").string()));
    ASSERT_TRUE(theLogbookIo.SaveToPath((dir / "u.log").string()));
    EXPECT_FALSE(fs::exists(dir / "u.add"));
    theSettings.m_advanced = 1;
}

TEST_F(LogbookFiles, FailedSaveSaysSoAndKeepsModified)
{
    writeBytes(dir / "f.log", fixture::logBytes(sampleDives()));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "f.log").string()));
    theLogbook.m_modified = 1;
    // The parent folder does not exist, so nothing can be written. The logbook keeps its old path
    // and its modified mark, and the user can save elsewhere.
    EXPECT_FALSE(theLogbookIo.SaveToPath((dir / "missing" / "f.log").string()));
    EXPECT_EQ(theLogbook.m_modified, 1);
    EXPECT_EQ(theLogbook.RecordedMessages().messageCount, 1);
    EXPECT_EQ(theLogbook.m_logbookPath, (dir / "f.log").string());

    // The *.add cannot be written: a folder stands in its place.
    fs::create_directories(dir / "g.add" / "x");
    EXPECT_FALSE(theLogbookIo.SaveToPath((dir / "g.log").string()));
    EXPECT_EQ(theLogbook.m_modified, 1);
    // The count runs on from the first failure, so each failed save adds exactly one message.
    EXPECT_EQ(theLogbook.RecordedMessages().messageCount, 2);
    EXPECT_NE(theLogbook.RecordedMessages().lastMessage.find("g.add"), std::string::npos);
}

TEST_F(LogbookFiles, CompanionThatCannotBeWrittenLeavesTheOldPairInStep)
{
    auto dives = sampleDives();
    const std::string log = fixture::logBytes(dives);
    writeBytes(dir / "p.log", log);
    writeBytes(dir / "p.add", fixture::addBytes(dives));
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "p.log").string()));
    // Both counts have to change together. With one dive fewer, a new *.log would differ from the
    // old bytes, and the final comparison could tell that it had been replaced.
    theLogbook.m_headerCount = theLogbook.m_diveCount = 4;  // the last dive removed
    theLogbook.m_modified = 1;

    // The *.add cannot be replaced: the *.log must not be replaced alone.
    fs::remove(dir / "p.add");
    // A folder that is not empty cannot be replaced by a file, which makes the write fail whatever
    // rights the test runs with.
    fs::create_directories(dir / "p.add" / "x");
    EXPECT_FALSE(theLogbookIo.SaveToPath((dir / "p.log").string()));
    EXPECT_NE(theLogbook.RecordedMessages().lastMessage.find("p.add"), std::string::npos);
    EXPECT_EQ(theLogbook.m_modified, 1);
    EXPECT_EQ(readBytes(dir / "p.log"), log);
}

TEST_F(LogbookFiles, ProfilesKeepTheirLayoutWhenATypeChangesItsGas)
{
    const auto dives = sampleDives();
    const std::string log = fixture::logBytes(dives);
    writeBytes(dir / "g.log", log);
    ASSERT_TRUE(theLogbookIo.LoadFromPath((dir / "g.log").string()));

    // The table of computer types is global, so a copy is kept to put it back afterwards.
    const CComputerTypes saved = theComputerTypes;
    // Swaps the gas of the two types after loading: 244 no longer stands for nitrox and 68 now
    // does. Loaded dives must still be written in the layout they were read in, or their lengths
    // and gas words would change.
    theComputerTypes.Add(244, "Corvex Zevra Nitrox", CComputerTypes::kGasAir, 1, 0, 1, 1);
    theComputerTypes.Add(68, "Corvex Zevra", CComputerTypes::kGasNitrox, 1, 0, 1, 1);
    const bool ok = theLogbookIo.SaveToPath((dir / "g.log").string());
    const DiveRecord fresh = [] {
        DiveRecord r;
        CLogbook::InitDive(r);
        r.computerType = 68;
        return r;
    }();
    // Has to be asked before the table is restored, because the answer for a new dive depends on
    // its current entries.
    const bool freshHasGas = CLogbook::HasGasWord(fresh);
    // The results were stored first and the table goes back before the ASSERT, since a failed one
    // would leave the test with the swapped types still in place.
    theComputerTypes = saved;

    ASSERT_TRUE(ok);
    EXPECT_EQ(readBytes(dir / "g.log"), log);
    EXPECT_TRUE(freshHasGas);  // a new dive follows the table as it stands
}

} // namespace

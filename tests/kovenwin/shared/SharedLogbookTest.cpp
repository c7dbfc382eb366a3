// A logbook passes between the two logbook programs: what one saves, the other opens with
// the same fields, edits and saves, and the first reads back byte for byte.
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveDump.h"
#include "kovenwin/share/ExampleLogbook.h"
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readWholeFile(path, bytes);
    return bytes;
}

std::vector<std::uint8_t> rawProfile(std::size_t rawBytes, bool gasWord, std::uint8_t seed)
{
    // The head byte, eight header words, the gas word where the type has one, the raw bytes.
    std::vector<std::uint8_t> p(17 + (gasWord ? 2 : 0) + rawBytes);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>((i * 31 + seed) & 0xFF);
    return p;
}

// A KOVENWIN logbook stated as fields: a typed dive with notes on two lines and DOS
// letters, a computer dive with a profile Mavix holds whole, a long nitrox dive whose
// profile passes its 1600 raw bytes, and one more computer dive.
std::unique_ptr<TDiveCollection> kovenwinLogbook()
{
    auto book = std::make_unique<TDiveCollection>();
    book->Identity = 0x00C0FFEE;
    book->HasCompanion = true;
    auto add = [&](std::int32_t date, int time, std::int32_t stamp, std::uint16_t type, std::vector<std::uint8_t> profile) {
        auto d = TDiveRec::Create();
        d->Date = date;
        d->Time = static_cast<std::int16_t>(time);
        d->Stamp = stamp;
        d->ComputerType = type;
        d->Profile = std::move(profile);
        d->MaxDepth = 2460;
        d->DiveTime = 48;
        d->MinTemp = 1275;
        d->Location.set("Z\xFCrich");
        d->Site.set("Mythenquai");
        d->Buddy.set("Ana & Bob");
        d->Remarks.set("Erste Zeile\r\nzweite Zeile \xE4");
        d->DiveType = 0x0184;
        d->Activity = 0x0011;
        d->Alarms = 0x09;
        d->Replayed = 1;
        d->ReplaySummary = 0x83;
        d->Extra = 0x01020304;
        book->Add(std::move(d));
    };
    add(150000, 600, 0, 0, {});
    add(150001, 540, 1000, 0x0144, rawProfile(300, false, 1));
    add(150001, 700, 2000, 0x01F4, rawProfile(2400, true, 2));  // nitrox type 0xF4
    add(150002, 480, 3000, 0x0044, rawProfile(40, false, 3));
    book->Renumber(1);
    return book;
}

class SharedLogbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("Shared.log").toStdString();
        theSettings.m_advanced = 1;
        theLogbook.SetMessages(nullptr);
        theLogbookIo.New();
    }

    QTemporaryDir dir_;
    std::string path_;
};

} // namespace

TEST_F(SharedLogbook, SavedByKovenwinOpensInMavixWithTheSameFields)
{
    auto book = kovenwinLogbook();
    ASSERT_TRUE(book->SaveToFile(path_, nullptr, true));
    ASSERT_TRUE(theLogbookIo.LoadFromPath(path_)) << theLogbook.RecordedMessages().lastMessage;
    ASSERT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_EQ(theLogbook.GetComputerId(), 0x00C0FFEEu);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TDiveRec& k = *book->Items(i);
        const DiveRecord& m = theLogbook.m_dives[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.date, static_cast<std::uint32_t>(k.Date));
        EXPECT_EQ(m.startTime, k.Time);
        EXPECT_STREQ(m.place, "Z\x81rich");
        EXPECT_STREQ(m.site, "Mythenquai");
        EXPECT_STREQ(m.partners, "Ana & Bob");
        EXPECT_STREQ(m.notes1, "Erste Zeile\r\nzweite Zeile \x84");
        EXPECT_EQ(m.maxDepth, 2460);
        EXPECT_EQ(m.diveTime, 48);
        EXPECT_EQ(m.waterTemperature, 1275);
        EXPECT_EQ(m.pressureUsed, 32767);
        EXPECT_EQ(m.diveTypeBits, 0x0184);
        EXPECT_EQ(m.activityBits, 0x0011);
        EXPECT_EQ(m.alarmBits, 0x09);
        EXPECT_EQ(m.diveNumber, i + 1);
        EXPECT_EQ(m.computerStamp, static_cast<std::uint32_t>(k.Stamp));
        EXPECT_EQ(m.computerType, k.ComputerType & 0xFF);
        EXPECT_EQ(m.flags, k.ComputerType >> 8);
        EXPECT_EQ(std::memcmp(m.reserved, "\x01\x83\x04\x03\x02\x01", 6), 0);
        EXPECT_EQ(m.weights, 32767);  // cleared companion blocks
        if (k.HasProfile()) {
            const bool gas = k.IsFamilyF();
            const std::size_t lowest = gas ? 19 : 17;
            const std::size_t raw = std::min<std::size_t>(k.Profile.size() - lowest, DiveRecord::kRawDataSize);
            EXPECT_EQ(m.rawLength, static_cast<int>(lowest + raw));
            EXPECT_EQ(m.rawHead, k.Profile[0]);
            EXPECT_EQ(m.rawHeader[0], k.Profile[1] | (k.Profile[2] << 8));
            EXPECT_EQ(std::memcmp(m.rawData, k.Profile.data() + lowest, raw), 0);
        } else {
            EXPECT_EQ(m.rawLength, 0);
        }
    }
}

TEST_F(SharedLogbook, LongProfilesSurviveAnEditAndSaveInMavix)
{
    auto book = kovenwinLogbook();
    ASSERT_TRUE(book->SaveToFile(path_, nullptr, true));

    // Mavix opens it, edits the typed dive and saves it (with its companion).
    ASSERT_TRUE(theLogbookIo.LoadFromPath(path_)) << theLogbook.RecordedMessages().lastMessage;
    DiveRecord typed;
    ASSERT_EQ(theLogbook.GetDive(typed, 1), 1);
    typed.maxDepth = 1830;
    theLogbook.SetDive(typed, 1);
    ASSERT_TRUE(theLogbookIo.SaveToPath(path_));

    // The same edit made in KOVENWIN gives the very bytes Mavix wrote.
    book->Items(0)->MaxDepth = 1830;
    platform::LeWriter expected;
    book->Save(expected, nullptr, nullptr, true);
    EXPECT_EQ(readBytes(path_), expected.buffer());

    // And KOVENWIN reads it back with the long profile whole.
    TLoadError error;
    auto back = TDiveCollection::LoadFromFile(path_, true, &error);
    ASSERT_TRUE(back) << error.message;
    EXPECT_EQ(back->Items(2)->Profile, book->Items(2)->Profile);
    EXPECT_EQ(back->Items(0)->MaxDepth, 1830);
    platform::LeWriter again;
    back->Save(again, nullptr, nullptr, true);
    EXPECT_EQ(again.buffer(), expected.buffer());
}

TEST_F(SharedLogbook, TheExampleLogbookOpensInBothPrograms)
{
    ASSERT_TRUE(WriteExampleLogbook(path_));
    TLoadError error;
    auto book = TDiveCollection::LoadFromFile(path_, true, &error);
    ASSERT_TRUE(book) << error.message;
    ASSERT_GE(book->Count(), 5);
    int typed = 0, withProfile = 0;
    for (int i = 0; i < book->Count(); ++i) {
        typed += book->Items(i)->IsFromComputer() ? 0 : 1;
        withProfile += book->Items(i)->HasProfile() ? 1 : 0;
        EXPECT_EQ(book->Items(i)->Number, 101 + i);
    }
    EXPECT_GE(typed, 1);
    EXPECT_GE(withProfile, 4);

    ASSERT_TRUE(theLogbookIo.LoadFromPath(path_)) << theLogbook.RecordedMessages().lastMessage;
    ASSERT_EQ(theLogbook.m_diveCount, book->Count());
    for (int i = 0; i < book->Count(); ++i) {
        const DiveRecord& m = theLogbook.m_dives[static_cast<std::size_t>(i)];
        if (!book->Items(i)->HasProfile())
            continue;
        // Mavix decodes the raw profile to about the dive's depth and time.
        EXPECT_NEAR(m.profileMaxDepth, m.maxDepth / 100.0, 1.0) << i;
        EXPECT_NEAR(m.sampleCount, m.diveTime * 3, 4) << i;
    }

    // KOVENWIN reads the same bytes as the computer's start state: the air temperature,
    // surface tensions of nitrogen (raised after an earlier dive), a skin temperature and,
    // for the nitrox dives, the gas.
    for (int i = 0; i < book->Count(); ++i) {
        const TDiveRec& dive = *book->Items(i);
        if (!dive.HasProfile())
            continue;
        TDiveBuffer buffer;
        TDiveRec::ComputeProfile(buffer, dive);
        EXPECT_NEAR(buffer.AirTemp, dive.AirTemp / 100.0, 0.25) << i;
        for (double tension : buffer.StartTension) {
            EXPECT_GE(tension, 0.74) << i;
            EXPECT_LE(tension, 1.0) << i;
        }
        EXPECT_DOUBLE_EQ(buffer.StartSkinTemp, 37.0) << i;
        if (dive.IsFamilyF())
            EXPECT_EQ(MixO2Percent, 32) << i;
        else
            EXPECT_DOUBLE_EQ(MixO2Fraction, 0.20703125) << i;
        EXPECT_NEAR(buffer.LastSample, dive.DiveTime * 3 + 1, 2) << i;
    }
}

TEST_F(SharedLogbook, TransferredDivesSavedByKovenwinOpenInMavixWithTheirFields)
{
    // Dives as the interface box hands them over: a model without gas, and a nitrox
    // model with its gas word, both with profiles.
    boxpeer::DiveEntry air;
    air.type = 0x44;
    air.flags = 0x4A;  // interval, decompression warning, altitude class 2
    air.stamp = 4000000;
    boxpeer::RawProfile rows;
    for (int m = 0; m < 30; ++m)
        rows.rows.push_back({boxpeer::DepthWord(1.8), boxpeer::DepthWord(2.2), boxpeer::DepthWord(1.9), 0x21});
    air.profile = rows.bytes();
    boxpeer::DiveEntry nitrox = air;
    nitrox.type = 0xF4;
    nitrox.flags = 0x00;
    nitrox.stamp = 4100000;
    nitrox.pressure = 0;
    rows.family = boxpeer::Family::Nitrox;
    rows.byte23 = 0x46;
    nitrox.profile = rows.bytes();
    const boxpeer::Bytes reply = boxpeer::DiveReply(4200000, {air, nitrox});

    TDiveCollection book;
    TDiveCollection::SetStartNumberAsker([](int& n, int) {
        n = 1;
        return true;
    });
    const TDecodeOutcome out = DecodeDiveReply(reply.data(), reply.size(), 0, book, TDecodeQuestions{});
    TDiveCollection::SetStartNumberAsker({});
    ASSERT_EQ(out.added, 2);
    book.SortByDate();
    ASSERT_TRUE(book.SaveToFile(path_, nullptr, true));

    ASSERT_TRUE(theLogbookIo.LoadFromPath(path_)) << theLogbook.RecordedMessages().lastMessage;
    ASSERT_EQ(theLogbook.m_diveCount, 2);
    EXPECT_EQ(theLogbook.GetComputerId(), 0x0A1B2Cu);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TDiveRec& k = *book.Items(i);
        const DiveRecord& m = theLogbook.m_dives[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.date, static_cast<std::uint32_t>(k.Date));
        EXPECT_EQ(m.startTime, k.Time);
        EXPECT_EQ(m.altitudeClass, k.AltitudeClass);
        EXPECT_EQ(m.surfaceInterval, k.Interval);
        EXPECT_EQ(m.airTemperature, 32767);
        EXPECT_EQ(m.tankVolume, 32767);
        EXPECT_EQ(m.maxDepth, k.MaxDepth);
        EXPECT_EQ(m.diveTime, k.DiveTime);
        EXPECT_EQ(m.waterTemperature, k.MinTemp);
        EXPECT_EQ(m.pressureUsed, k.AirUsed);
        EXPECT_EQ(m.diveTypeBits, k.DiveType);
        EXPECT_EQ(m.alarmBits, k.Alarms);
        EXPECT_EQ(m.diveNumber, k.Number);
        EXPECT_EQ(m.computerStamp, static_cast<std::uint32_t>(k.Stamp));
        EXPECT_EQ(m.computerType, k.ComputerType & 0xFF);
        EXPECT_EQ(m.flags, k.ComputerType >> 8);
        const std::size_t lowest = k.IsFamilyF() ? 19 : 17;
        EXPECT_EQ(m.rawLength, static_cast<int>(k.Profile.size()));
        EXPECT_EQ(m.rawHead, k.Profile[0]);
        EXPECT_EQ(std::memcmp(m.rawData, k.Profile.data() + lowest, k.Profile.size() - lowest), 0);
    }
    EXPECT_EQ(theLogbook.m_dives[0].pressureUsed, 12000);
    EXPECT_EQ(theLogbook.m_dives[1].flags, 1);  // no air-used value from the computer
    EXPECT_EQ(theLogbook.m_dives[1].diveTypeBits & 0x100, 0x100);
}

/*
 * Checks that KOVENWIN logbook bytes survive reading and writing, and that damaged input is
 * refused whole. Expected bytes come from the kfix builders, so a mistake shared by reader and
 * writer still shows as a mismatch. The first tests stay in memory: load turns bytes into a
 * collection and saved turns it back. The CompanionTest cases use real files in a temporary
 * folder, because the *.add is found by the name of the log and its blocks must stay matched with
 * the dives by position.
 */
#include "KovenFixtures.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kfix::Dive;

namespace {

// Gives null when the bytes are refused; the reason is then in *error, if the caller passed one.
// add is handed on as the content of the companion, and null means there is none.
std::unique_ptr<TDiveCollection> load(const std::string& log, const std::string* add = nullptr, TLoadError* error = nullptr)
{
    platform::LeReader in("", log);
    return TDiveCollection::Load(in, add, true, error);
}

// Writes into a buffer instead of a file, so the result can be compared byte for byte with
// kfix::logBytes. marked holds one flag for each dive in list order; null writes them all.
std::string saved(const TDiveCollection& book, const std::vector<bool>* marked = nullptr)
{
    platform::LeWriter out;
    book.Save(out, nullptr, marked, true);
    return out.buffer();
}

std::string readFile(const std::string& path)
{
    std::string bytes;
    platform::readWholeFile(path, bytes);
    return bytes;
}

// Must return void, since ASSERT_TRUE leaves the function it stands in with a plain return. A
// failed write marks the test as failed but ends this helper only, not the calling test.
void writeFile(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
}

// A dive in every field, numbered and dated so that loading keeps it as it is.
Dive fullDive(int number, std::uint32_t date)
{
    Dive d;
    d.date = date;
    d.time = 14 * 60 + 5;
    d.location = "Z\x81rich";
    d.site = "Mythenquai";
    d.altitude = 1;
    d.interval = 95;
    d.weather = 2;
    d.airTemp = 2150;
    d.suit = 4;
    d.tankVolume = 1200;
    d.maxDepth = 2460;
    d.diveTime = 48;
    d.minTemp = 1275;
    d.airUsed = -25536;  // 40000 as unsigned
    d.diveType = 0x0284;
    d.activity = 0x0811;
    d.other = "Fotos";
    d.buddy = "Ana & Bob";
    d.remarks = "Erste Zeile\r\nzweite Zeile";
    d.alarms = 0x39;
    d.number = number;
    d.stamp = 0x01020304;
    // Type byte 0xA3 and flag byte 0x01, so a loss of either half of the word would be noticed.
    d.computerType = 0x1A3;
    d.replayed = 1;
    d.summary = 0x85;
    d.extra = 0xDEADBEEF;
    // The length is given because the second byte is zero: without it the string would end after
    // one byte instead of holding all 8.
    d.profile = std::string("\x07\x00\x10\x20\x30\x40\x50\xFF", 8);
    return d;
}

} // namespace

TEST(LogbookFile, EmptyLogbookKeepsItsIdentityAndWritesTheKnownHeaderWords)
{
    // The header alone is 2 + 4 + 2 + 2 + 2 = 12 bytes. Its last two words are 100 and 20 here,
    // not the usual 1500 and 250, to show below that saving writes the fixed values and not the
    // ones read.
    const std::string file = kfix::logBytes({}, {161, 0x12345678, 0, 100, 20});
    ASSERT_EQ(file.size(), 12u);
    auto book = load(file);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Count(), 0);
    EXPECT_EQ(book->Identity, 0x12345678u);
    EXPECT_EQ(book->StartNumber, 0);
    EXPECT_EQ(saved(*book), kfix::logBytes({}, {161, 0x12345678, 0, 1500, 250}));

    // Merging it adds nothing.
    auto other = load(kfix::logBytes({fullDive(1, 146097)}));
    platform::LeReader in("", file);
    EXPECT_TRUE(other->Merge(in, true));
    EXPECT_EQ(other->Count(), 1);
}

TEST(LogbookFile, EveryFieldSurvivesARoundTrip)
{
    // The last two header words must be 1500 and 250 for the final comparison, as saving writes
    // these whatever was read. The numbers 7 and 8 and the rising dates keep the sort and the
    // renumbering on load from altering a byte.
    const std::string file = kfix::logBytes({fullDive(7, 146097), fullDive(8, 146100)}, {161, 42, -1, 1500, 250});
    auto book = load(file);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Count(), 2);
    const TDiveRec& d = *book->Items(0);
    EXPECT_EQ(d.Date, 146097);
    EXPECT_EQ(d.Time, 845);
    EXPECT_EQ(d.Location.text(), "Z\xFCrich");  // translated from DOS
    EXPECT_EQ(d.AltitudeClass, 1);
    EXPECT_EQ(d.Interval, 95);
    // The file word 40000 is read into a signed 16-bit field: 40000 - 65536 = -25536. Code that
    // shows the value has to take it as unsigned again.
    EXPECT_EQ(d.AirUsed, -25536);
    EXPECT_EQ(d.DiveType, 0x0284);
    EXPECT_EQ(d.Alarms, 0x39);
    EXPECT_EQ(d.Number, 7);
    EXPECT_EQ(d.Stamp, 0x01020304);
    EXPECT_EQ(d.ComputerType, 0x1A3);
    EXPECT_EQ(d.Replayed, 1);
    EXPECT_EQ(d.ReplaySummary, 0x85);
    EXPECT_EQ(d.Extra, 0xDEADBEEFu);
    EXPECT_EQ(d.Profile.size(), 8u);
    EXPECT_EQ(d.Remarks.text(), "Erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(saved(*book), file);
}

TEST(LogbookFile, DatesBefore1950MoveOneCenturyAndNoDateStaysAsItIs)
{
    // Both sides are unsigned, so that values above 0x7FFFFFFF can be written as they stand in the
    // file; the record itself holds a signed date.
    struct Case {
        std::uint32_t stored, read;
    };
    // The move is 36524 days up to 28 February 1900 and 36525 from 1 March on, because 2000 has a
    // 29 February and 1900 has none: 109631 becomes 146155, but the next day, 109632, becomes
    // 146157. Day and month stay the same that way. From 127835 on nothing moves, which also
    // leaves the very large values alone.
    const Case cases[] = {
        {109573, 146097},            // 1 January 1900 -> 1 January 2000
        {109631, 146155},            // 28 February 1900 -> 28 February 2000
        {109632, 146157},            // 1 March 1900 -> 1 March 2000
        {127834, 164359},            // 31 December 1949 moves
        {127835, 127835},            // 1 January 1950 does not
        {1, 36525},
        {0, 0},                      // no date
        {999999, 999999},
        {1000000, 1000000},
        {0xFFFFFFFFu, 0xFFFFFFFFu},  // a cleared Mavix dive
        {0x80000000u, 0x80000000u},
    };
    for (const Case& c : cases) {
        Dive d;
        d.date = c.stored;
        auto book = load(kfix::logBytes({d}));
        ASSERT_TRUE(book) << c.stored;
        EXPECT_EQ(static_cast<std::uint32_t>(book->Items(0)->Date), c.read) << c.stored;
        Dive back = d;
        // The move is not undone on saving: the new file holds the date as read into the record,
        // and the other bytes are those of the old one.
        back.date = c.read;
        EXPECT_EQ(saved(*book), kfix::logBytes({back})) << c.stored;
    }
}

TEST(LogbookFile, DosTextsTranslateBothWaysAndUneditedBytesGoBackAsRead)
{
    Dive d;
    d.location = "\xE1";   // Mavix's DOS sharp s: reads as a-acute, which writes back as 0xA0
    d.site = "\xC4";       // stays
    d.buddy = "\x8E";      // A-grave
    auto book = load(kfix::logBytes({d}));
    ASSERT_TRUE(book);
    TDiveRec& dive = *book->Items(0);
    EXPECT_EQ(dive.Location.text(), "\xE1");
    // Site is the text that can't be told from its byte: 0xC4 on both sides. It serves further
    // down as the field that is set without being changed.
    EXPECT_EQ(dive.Site.text(), "\xC4");
    EXPECT_EQ(dive.Buddy.text(), "\xC0");
    // Encoding the text of Location afresh would give 0xA0 in place of 0xE1. The equality
    // therefore holds only if the record keeps the bytes it read beside the translated text.
    EXPECT_EQ(saved(*book), kfix::logBytes({d}));  // unedited: the bytes read

    // Edited texts are written in the DOS code page.
    dive.Location.set("Z\xFCrich \xE1");
    dive.Site.set("\xC4");                        // the same text: still the bytes read
    dive.Buddy.set("x\x81y");                     // no DOS code: 0xFF
    // Degree sign and e-acute, which have DOS codes: they go out as 0xA7 and 0x82.
    dive.Remarks.set("\xB0\xE9");
    Dive want = d;
    // The a-acute that came from 0xE1 is now written as 0xA0, since an edit gives up the old bytes
    // of the whole text, not just of the changed letters.
    want.location = "Z\x81rich \xA0";
    want.buddy = "x\xFFy";
    want.remarks = "\xA7\x82";
    EXPECT_EQ(saved(*book), kfix::logBytes({want}));

    // Both 0xE1 and 0xA0 read as a-acute, so the text is stable from here on even though the byte
    // has changed.
    auto back = load(saved(*book));
    EXPECT_EQ(back->Items(0)->Location.text(), "Z\xFCrich \xE1");
    EXPECT_EQ(back->Items(0)->Site.text(), "\xC4");
}

TEST(LogbookFile, LoadingSortsByDateAndNumbersFromTheFirstDive)
{
    Dive a, b, c, d;
    // The dive that stands first in the file is the latest by date. Its number 5 becomes the start
    // number before sorting, so the earliest dive ends up with 5 and this one with 8.
    a.date = 146099; a.number = 5;
    b.date = 146097; b.number = 3;
    c.date = 146098; c.number = 4;
    d.date = 146098; d.number = 9; d.site = "second of the day";  // same date and time as c: after it
    auto book = load(kfix::logBytes({a, b, c, d}));
    ASSERT_TRUE(book);
    ASSERT_EQ(book->Count(), 4);
    EXPECT_EQ(book->StartNumber, 5);
    const std::int32_t dates[] = {146097, 146098, 146098, 146099};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(book->Items(i)->Date, dates[i]);
        // The numbers in the file are overwritten in date order: 3, 4, 9, 5 become 5, 6, 7, 8.
        EXPECT_EQ(book->Items(i)->Number, 5 + i);
    }
    EXPECT_EQ(book->Items(2)->Site.text(), "second of the day");
}

TEST(LogbookFile, DamagedAndForeignFilesAreRefused)
{
    Dive withProfile;
    withProfile.profile = "abcdef";
    const std::string good = kfix::logBytes({withProfile, withProfile});
    Dive longProfile = withProfile;
    // One more than the 6 bytes of the profile. As the only dive of its file it has nothing behind
    // it that could be taken for the seventh byte.
    longProfile.forceLength = 7;
    Dive negative = withProfile;
    // As a signed 16-bit length this is -32768, which must be refused before it is used as a size.
    negative.forceLength = 0x8000;
    struct Case {
        const char* what;
        std::string bytes;
        TLoadError::Kind kind;
    };
    // Only a version word that was read in full and differs from 161 counts as a foreign format. A
    // single byte 0xA1 is the low half of a correct version, so that file is damaged, not foreign.
    // The other cases have the right version and fail later, at the header, the count or a dive.
    const Case cases[] = {
        {"other version", kfix::logBytes({withProfile}, {160}), TLoadError::Kind::InvalidFormat},
        {"one byte", std::string("\xA1", 1), TLoadError::Kind::Damaged},
        {"short header", good.substr(0, 10), TLoadError::Kind::Damaged},
        {"count above 32767", kfix::logBytes({}, {161, 0, 40000}), TLoadError::Kind::Damaged},
        {"count beyond the bytes", kfix::logBytes({withProfile}, {161, 0, 3}), TLoadError::Kind::Damaged},
        {"profile beyond the bytes", kfix::logBytes({longProfile}), TLoadError::Kind::Damaged},
        {"negative profile length", kfix::logBytes({negative}), TLoadError::Kind::Damaged},
        {"ends inside a dive", good.substr(0, good.size() - 60), TLoadError::Kind::Damaged},
        {"ends inside a profile", good.substr(0, good.size() - 2), TLoadError::Kind::Damaged},
    };
    for (const Case& c : cases) {
        TLoadError error;
        EXPECT_FALSE(load(c.bytes, nullptr, &error)) << c.what;
        EXPECT_EQ(error.kind, c.kind) << c.what;
        EXPECT_FALSE(error.message.empty()) << c.what;
        if (c.kind == TLoadError::Kind::InvalidFormat) {
            EXPECT_EQ(error.message, "Invalid dataformat");
        }

        // An import of it adds nothing.
        auto book = load(good);
        platform::LeReader in("", c.bytes);
        // Merging is all or nothing. In the case that ends inside a profile the first dive is
        // complete and readable, yet it must not stay behind in the logbook.
        EXPECT_FALSE(book->Merge(in, true, &error)) << c.what;
        EXPECT_EQ(book->Count(), 2) << c.what;
    }
}

TEST(LogbookFile, ExportWritesTheMarkedDivesOnly)
{
    auto book = load(kfix::logBytes({fullDive(1, 146097), fullDive(2, 146098), fullDive(3, 146099), fullDive(4, 146100)}));
    const std::vector<bool> marked = {true, false, true, true};
    // Exported dives keep the numbers 1, 3 and 4; the gap is not closed. The count in the header
    // is that of the dives written, 3, not the 4 in the logbook.
    EXPECT_EQ(saved(*book, &marked),
              kfix::logBytes({fullDive(1, 146097), fullDive(3, 146099), fullDive(4, 146100)}));
}

// Gives each test its own folder, removed with the fixture, and the paths of a log and its
// companion. Neither file exists until a test writes it, since several tests depend on one being
// absent.
class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        log_ = path("Tour.log");
        add_ = path("Tour.add");
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    std::string log_, add_;
};

TEST_F(CompanionTest, BlocksTravelWithTheirDivesThroughInsertDeleteAndReorder)
{
    Dive a = fullDive(1, 146097), b = fullDive(2, 146098), c = fullDive(3, 146099);
    writeFile(log_, kfix::logBytes({a, b, c}));
    // Each block is filled with one letter, so the saved file shows at once which dive a block
    // belongs to.
    writeFile(add_, kfix::addBytes({kfix::taggedBlock('A'), kfix::taggedBlock('B'), kfix::taggedBlock('C')}));
    TLoadError error;
    auto book = TDiveCollection::LoadFromFile(log_, true, &error);
    ASSERT_TRUE(book) << error.message;
    EXPECT_TRUE(book->HasCompanion);

    book->Delete(1);                        // B goes
    book->Items(1)->Date = 146000;          // C now first
    auto typed = TDiveRec::Create();        // a new dive: a cleared block
    typed->Date = 146098;
    ASSERT_EQ(book->AddNew(std::move(typed), 0), TDiveCollection::TAddResult::Added);
    // Before sorting the list is A, C, new dive, with dates 146097, 146000 and 146098; after it C,
    // A, new dive. The blocks have to be written in that order, as nothing in the *.add itself
    // names a dive.
    book->SortByDate();
    ASSERT_TRUE(book->SaveToFile(log_, nullptr, true, &error.message)) << error.message;

    EXPECT_EQ(readFile(add_), kfix::addBytes({kfix::taggedBlock('C'), kfix::taggedBlock('A'), kfix::clearedBlock()}));
    auto back = TDiveCollection::LoadFromFile(log_, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Items(0)->Companion, kfix::taggedBlock('C'));
    EXPECT_EQ(back->Items(1)->Companion, kfix::taggedBlock('A'));

    // Export of the marked dives writes their blocks beside the target.
    const std::vector<bool> marked = {false, true, false};
    const std::string target = path("Export.LOG");
    // The companion name comes from the target, with its extension exchanged in spite of the
    // capitals in .LOG. Only dive A is marked, so just its block goes out.
    ASSERT_TRUE(back->SaveToFile(target, &marked, true));
    EXPECT_EQ(readFile(path("Export.add")), kfix::addBytes({kfix::taggedBlock('A')}));
}

TEST_F(CompanionTest, AShortCompanionGivesClearedBlocksAndADamagedOneIsRefused)
{
    Dive a = fullDive(1, 146097), b = fullDive(2, 146098);
    writeFile(log_, kfix::logBytes({a, b}));
    writeFile(add_, kfix::addBytes({kfix::taggedBlock('A')}));
    auto book = TDiveCollection::LoadFromFile(log_, true);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Items(0)->CompanionBlock(), kfix::taggedBlock('A'));
    // The companion counts one block and holds one, so it is consistent and accepted although the
    // log has two dives. The dive left over answers with the cleared block.
    EXPECT_EQ(book->Items(1)->CompanionBlock(), kfix::clearedBlock());

    // Unlike a log of another version, a companion with a foreign first word or version counts as
    // damaged. The third case differs from the accepted file above only in its count, and the last
    // ends before the count.
    const std::string cases[] = {
        kfix::addBytes({kfix::taggedBlock('A')}, -1, 595),           // foreign
        kfix::addBytes({kfix::taggedBlock('A')}, -1, 594, 111),
        kfix::addBytes({kfix::taggedBlock('A')}, 2),                 // counts a block it lacks
        kfix::addBytes({}).substr(0, 8),
    };
    for (const std::string& add : cases) {
        writeFile(add_, add);
        TLoadError error;
        EXPECT_FALSE(TDiveCollection::LoadFromFile(log_, true, &error));
        EXPECT_EQ(error.kind, TLoadError::Kind::Damaged);
        // The message has to name the companion, because the log that the user opened is in order.
        EXPECT_NE(error.message.find("Tour.add"), std::string::npos) << error.message;
    }
}

TEST_F(CompanionTest, NoCompanionIsMadeButAStaleOneBesideTheTargetIsRewritten)
{
    writeFile(log_, kfix::logBytes({fullDive(1, 146097)}));
    auto book = TDiveCollection::LoadFromFile(log_, true);
    ASSERT_TRUE(book);
    EXPECT_FALSE(book->HasCompanion);
    ASSERT_TRUE(book->SaveToFile(log_, nullptr, true));
    EXPECT_FALSE(platform::fileExists(add_));

    // Another logbook's *.add, in another letter case, beside the target.
    const std::string stale = path("OTHER.ADD");
    writeFile(stale, kfix::addBytes({kfix::taggedBlock('X'), kfix::taggedBlock('Y')}));
    ASSERT_TRUE(book->SaveToFile(path("Other.log"), nullptr, true));
    // The old file is found in spite of its capitals and replaced under that same name. It now has
    // one cleared block for the one dive; left alone, its two blocks would be taken for this
    // logbook's on the next load.
    EXPECT_EQ(readFile(stale), kfix::addBytes({kfix::clearedBlock()}));
    EXPECT_TRUE(book->HasCompanion);
}

TEST_F(CompanionTest, AFailedSaveLeavesBothOldFiles)
{
    const std::string oldLog = kfix::logBytes({fullDive(1, 146097)});
    const std::string oldAdd = kfix::addBytes({kfix::taggedBlock('A')});
    writeFile(log_, oldLog);
    writeFile(add_, oldAdd);
    auto book = TDiveCollection::LoadFromFile(log_, true);
    ASSERT_TRUE(book);
    // Makes the new log differ from the old one, so the comparison at the end can tell whether it
    // was written.
    book->Items(0)->MaxDepth = 999;
    // The companion cannot be replaced: a folder stands where it would go.
    ASSERT_TRUE(QDir(dir_.path()).remove("Tour.add"));
    // The file has to be removed first, as a folder cannot be made under a name in use.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Tour.add"));
    book->HasCompanion = true;
    std::string error;
    EXPECT_FALSE(book->SaveToFile(log_, nullptr, true, &error));
    EXPECT_FALSE(error.empty());
    // The failure lies with the companion, but the log must keep its old bytes too: a new log
    // beside an old companion could pair dives with the wrong blocks.
    EXPECT_EQ(readFile(log_), oldLog);
}

TEST_F(CompanionTest, AMissingFileIsUnreadable)
{
    TLoadError error;
    EXPECT_FALSE(TDiveCollection::LoadFromFile(path("None.log"), true, &error));
    // Told apart from Damaged: the file could not be read at all, so nothing is said about its
    // content.
    EXPECT_EQ(error.kind, TLoadError::Kind::Unreadable);
    EXPECT_NE(error.message.find("None.log"), std::string::npos);
}

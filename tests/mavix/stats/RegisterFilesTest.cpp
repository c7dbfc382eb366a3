// The five register files against fixtures built from their fields: read and written
// back to the same bytes (bytes after NULs included), empty files, the older layouts of
// the trips and certificates, and a table of damaged files per reader, each refused with
// one message and left as it was.
#include "RegisterFixtures.h"

#include "mavix/stats/AddressBook.h"
#include "mavix/stats/Certificates.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/Trips.h"
#include "platform/base/FileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace regfix;

// One reader as the dialogs call it: the file at path into a register and its header.
struct Reader {
    const char* name;
    std::size_t recordSize;
    // Fills reg and header from the file at path. On a refusal, message carries the reason.
    std::function<RegisterLoad(const std::string& path, CRegister& reg, std::string& header,
                               std::string& message)>
        load;
    // The inverse of load: the bytes a save would write for this register and header.
    std::function<std::string(const CRegister& reg, const std::string& header)> build;
};

// Wraps a format that the shared load and build functions handle by themselves. The lambdas
// capture the format by value, so they do not depend on the reference passed in.
Reader Plain(const char* name, const RegisterFormat& format)
{
    return {name, format.recordSize,
            [format](const std::string& path, CRegister& reg, std::string& header, std::string& message) {
                return LoadRegisterFile(path, format, reg, header, message);
            },
            [format](const CRegister& reg, const std::string& header) {
                return BuildRegister(format, header, reg);
            }};
}

// The round-trip test pairs this table with its own list of files by position, so both must keep
// the same order. The damage table looks readers up by name instead.
const Reader kReaders[] = {
    Plain("adr", CAddressBook::kFormat),
    Plain("abn", CTrainingRecord::kFormat),
    Plain("dat", CEquipmentInventory::kFormat),
    {"inf", CCertificates::kRecordSize,
     [](const std::string& path, CRegister& reg, std::string& header, std::string& message) {
         CCertificates c;
         // ReadFile works on the object's own register, so the caller's one is copied in first and
         // out afterwards. Without the copy in, a refused file would hand back an empty register
         // and hide whether the earlier records were kept.
         c.m_register = reg;
         const RegisterLoad result = c.ReadFile(path, message);
         reg = c.m_register;
         header = c.m_owner;
         return result;
     },
     [](const CRegister& reg, const std::string& header) {
         CCertificates c;
         c.m_register = reg;
         c.m_owner = header;
         return c.FileBytes();
     }},
    {"trp", CTrips::kRecordSize,
     [](const std::string& path, CRegister& reg, std::string&, std::string& message) {
         // Trips have no header text, so the header argument is left untouched here and ignored by
         // the build below.
         return CTrips::Load(path, reg, message);
     },
     [](const CRegister& reg, const std::string&) { return CTrips::Build(reg); }},
};

class RegisterFilesTest : public ::testing::Test {
protected:
    // Without a valid directory each path below would be meaningless, so the test stops here.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string p = dir.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(platform::writeFileAtomic(p, bytes));
        return p;
    }
    static std::string Read(const std::string& path)
    {
        std::string b;
        platform::readWholeFile(path, b);
        return b;
    }
    // GoogleTest builds a new fixture for each test, so each gets its own directory, deleted with
    // its files when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(RegisterFilesTest, EachFileReadsAndSavesToItsOwnBytes)
{
    // The last field, "old", lands at the very end of the remarks, after their NUL. A reader that
    // stored only the text would lose it and fail the byte comparison.
    const std::string adr = File(100, std::vector<Address>{
        {"Anna", "Meier", "Dr", "Rue Haute 3", "1000", "Bruxelles", "Belgique", "02 511", "", "", "",
         "anna@example.org", "", "Monitrice", "old"},
        {"Ren\x82", "Caille", "", "", "", "", "", "", "", "", "", "", "", "", ""}});
    // The literal is split after \xE9 because the next letter, e, is also a hex digit and would be
    // taken into the escape. The second record has an activity that fills all 64 bytes without a
    // NUL, and a negative number of hours.
    const std::string abn = File(110, std::vector<Training>{
        {"Plong\xE9" "e de nuit", Midnight(1, 5, 2024), Midnight(3, 5, 2024), 4, 10, 6, "Groupe A", "zz"},
        {std::string(64, 'x'), 0, 0, -3, 2, 0, "", ""}});
    // Kind 42 and the warn byte 7 are odd values on purpose: they must come back as stored, not
    // mapped to a known kind or to 0 and 1.
    const std::string dat = File(100, std::vector<Item>{
        {0, "D\x82tendeur", "Anna", "Shop 2020", "Premier", "S1", "Second", "S2", "", 3, 2023, 3, 2024,
         12.5f, 30.0f, "", 1, "q"},
        {99, "Palmes", "", "", "", "", "", "", "", 0, 0, 0, 0, 0, 0, "", 0, ""},
        {42, "Etrange", "", "", "", "", "", "", "", 0, 0, 0, 0, 0, 0, "", 7, ""}});
    // The 122 owner bytes stand between the count and the first record; load returns them as the
    // header and build puts them back.
    const std::string inf = File(100, std::vector<Certificate>{
        {"Brevetierung", "Niveau 2", Midnight(2, 6, 2019), "Marc", 12.5f, "", "keep"}},
        Owner("Ren\x82 Caille", "Club des Calanques"));
    const std::string trp = TripFile({{Midnight(1, 8, 2023), Midnight(14, 8, 2023), 12, 345, "Egypte",
                                       "Bateau\r\nSafari", "tail"}});
    // Same order as kReaders; entry i is read by reader i.
    const std::string files[] = {adr, abn, dat, inf, trp};
    for (std::size_t i = 0; i < std::size(kReaders); ++i) {
        const Reader& r = kReaders[i];
        SCOPED_TRACE(r.name);
        const std::string path = Write(std::string("reg.") + r.name, files[i]);
        CRegister reg(r.recordSize);
        std::string header;
        std::string message;
        ASSERT_EQ(r.load(path, reg, header, message), RegisterLoad::Loaded) << message;
        EXPECT_GT(reg.Count(), 0);
        EXPECT_EQ(r.build(reg, header), files[i]);
        // Loading must not write to a file that is already in the current layout.
        EXPECT_EQ(Read(path), files[i]);

        // A file of 0 bytes is an empty register; a missing one is missing.
        const std::string empty = Write(std::string("empty.") + r.name, "");
        // reg still holds the records loaded above, so a count of 0 also shows that a load
        // replaces the contents rather than adding to them.
        ASSERT_EQ(r.load(empty, reg, header, message), RegisterLoad::Loaded);
        EXPECT_EQ(reg.Count(), 0);
        EXPECT_EQ(r.load(dir.filePath("none").toStdString(), reg, header, message), RegisterLoad::Missing);
        // An empty path, as when no file has been chosen, is reported like a missing file and not
        // as a refusal.
        EXPECT_EQ(r.load("", reg, header, message), RegisterLoad::Missing);
    }
}

TEST_F(RegisterFilesTest, DamagedFilesAreRefusedWithOneMessageAndLeftAlone)
{
    struct Damage {
        const char* reader;
        const char* what;
        std::string bytes;
    };
    const std::string address = Bytes(Address{"Anna", "Meier"});
    const std::string training = Bytes(Training{"Cours"});
    const std::string item = Bytes(Item{0, "Stab"});
    std::string inf = File(100, std::vector<Certificate>{{"", "Niveau 1"}, {"", "Niveau 2"}}, Owner("A", "B"));
    const std::string trp = TripFile({{0, 0, 1, 2, "Malte"}, {0, 0, 3, 4, "Gozo"}});
    const std::string legacyTrp = LegacyTripFile({{0, 0, 1, 2, "Malte"}});
    // The hand-written headers are little-endian words with explicit lengths, since they contain
    // NULs. 64 00 2C 01 is layout 100 with 300 records promised and one present; 6E 00 is 110, the
    // training layout, put before an address. The cuts are measured from whole files: two
    // trainings take 4 + 2 * 148 = 300 bytes, so 299 lacks one. The long .inf of 1397 bytes is one
    // more than the 1396 of the older block. In the trip header 09 00 is the count and 00 00 00 40
    // is the float 2.0.
    const Damage cases[] = {
        {"adr", "ends inside a record", File(100, std::vector<Address>{{"Anna"}, {"Bob"}}).substr(0, 4 + 494 + 200)},
        {"adr", "count beyond the bytes", std::string("\x64\x00\x2C\x01", 4) + address},
        {"adr", "foreign layout word", std::string("\x6E\x00\x01\x00", 4) + address},
        {"adr", "header cut", std::string("\x64\x00\x01", 3)},
        {"abn", "ends inside a record", File(110, std::vector<Training>{{"A"}, {"B"}}).substr(0, 299)},
        {"abn", "count beyond the bytes", std::string("\x6E\x00\xFF\xFF", 4) + training},
        {"abn", "foreign layout word", std::string("\x64\x00\x01\x00", 4) + training},
        {"dat", "ends inside a record", File(100, std::vector<Item>{{0, "A"}}).substr(0, 360)},
        {"dat", "count beyond the bytes", std::string("\x64\x00\x02\x00", 4) + item},
        {"dat", "foreign layout word", std::string("\x01\x00\x01\x00", 4) + item},
        {"inf", "ends inside a certificate", inf.substr(0, inf.size() - 1)},
        {"inf", "header cut", inf.substr(0, 100)},
        {"inf", "long and not starting with 100", std::string(1397, 'x')},
        {"trp", "ends inside a trip", trp.substr(0, trp.size() - 10)},
        {"trp", "count beyond the bytes", std::string("\x09\x00\x00\x00\x00\x40", 6) + Bytes(Trip{})},
        {"trp", "legacy ends inside a trip", legacyTrp.substr(0, legacyTrp.size() - 1)},
        {"trp", "one byte", std::string("\x01", 1)},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(std::string(d.reader) + ": " + d.what);
        const Reader* r = nullptr;
        for (const Reader& candidate : kReaders)
            if (std::string(candidate.name) == d.reader)
                r = &candidate;
        // A misspelt reader name in the table ends the test here instead of dereferencing null.
        ASSERT_NE(r, nullptr);
        const std::string path = Write(std::string("damaged.") + d.reader, d.bytes);
        CRegister reg(r->recordSize);
        // A record put in beforehand shows that a refused load leaves the register alone, with no
        // half-read records in it.
        ASSERT_TRUE(reg.Append("kept"));
        std::string header;
        std::string message;
        ASSERT_EQ(r->load(path, reg, header, message), RegisterLoad::Refused);
        // rfind from position 0 can only match at the start, so this checks the prefix and leaves
        // the reason after it free. The \xE9 is one Windows code page byte, not UTF-8.
        EXPECT_EQ(message.rfind("Le fichier " + path + " est refus\xE9: ", 0), 0u) << message;
        EXPECT_EQ(reg.Count(), 1);
        // A record is as long as the register's record size, so only its first four bytes are
        // compared.
        EXPECT_EQ(reg.Record(0).substr(0, 4), "kept");
        EXPECT_EQ(Read(path), d.bytes);
    }
}

TEST_F(RegisterFilesTest, LegacyTripsReadIntoTheCurrentLayout)
{
    // Texts up to their NUL within the older fields; what follows stays behind.
    const std::vector<Trip> trips = {{Midnight(1, 8, 2023), Midnight(14, 8, 2023), 12, 345, "Egypte", "Safari", "junk"},
                                     {0, 0, 0, 0, std::string(61, 'D'), std::string(155, 'R')},
                                     {Midnight(2, 2, 2022), 0, 7, 0, "Malte", ""}};
    const std::string path = Write("old.trp", LegacyTripFile(trips));
    CRegister reg(CTrips::kRecordSize);
    std::string message;
    ASSERT_EQ(CTrips::Load(path, reg, message), RegisterLoad::Loaded);
    ASSERT_EQ(reg.Count(), 3);
    // The stale "junk" is gone. Texts that filled their older field without a NUL lose their last
    // character: 61 D become 60 and 155 R become 154, the same size - 1 rule as for other fields.
    const std::vector<Trip> expected = {{Midnight(1, 8, 2023), Midnight(14, 8, 2023), 12, 345, "Egypte", "Safari"},
                                        {0, 0, 0, 0, std::string(60, 'D'), std::string(154, 'R')},
                                        {Midnight(2, 2, 2022), 0, 7, 0, "Malte", ""}};
    // Whole records are compared, so the wider remarks field must be zero after its text as well.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(reg.Record(i), Bytes(expected[std::size_t(i)])) << i;
    EXPECT_EQ(CTrips::RowTexts(reg.At(0)), (std::vector<std::string>{"01.08.2023", "Egypte", "00012-00345"}));
    const std::string saved = CTrips::Build(reg);
    // 2 bytes of count, 4 of layout mark and 3 trips of 656 bytes: 6 + 1968 = 1974.
    EXPECT_EQ(saved.size(), 1974u);
    EXPECT_EQ(saved.substr(0, 6), std::string("\x03\x00\x00\x00\x00\x40", 6));
    // Reading leaves the older file as it is.
    EXPECT_EQ(Read(path), LegacyTripFile(trips));
}

TEST_F(RegisterFilesTest, ALegacyCertificatesFileIsReadConvertedAndReplacedWhenItCanBe)
{
    // The older block has a fixed size: 34 date slots of 11 bytes from offset 70 end at 444, and
    // 34 description slots of 28 bytes from there end at 1396. The test fills slot 4 with a date
    // and a description, and slot 33, the last one, with a description only.
    std::string block(1396, '\0');
    std::memcpy(&block[0], "Ren\x82", 4);
    std::memcpy(&block[70 + 11 * 4], "12.03.1998", 10);
    std::memcpy(&block[444 + 28 * 4], "Niveau 1", 8);
    std::memcpy(&block[444 + 28 * 33], "Nitrox", 6);
    const std::string path = Write("Carnet.inf", block);

    CCertificates c;
    std::string message;
    ASSERT_EQ(c.ReadFile(path, message), RegisterLoad::Loaded);
    // Only the two filled slots become records; the 32 empty ones are skipped. Slot order is kept,
    // and slot 33 arrives without a date.
    ASSERT_EQ(c.m_register.Count(), 2);
    // Stored as the DOS byte 0x82 and returned as the Windows byte 0xE9.
    EXPECT_EQ(c.OwnerText(CCertificates::kDiverName), "Ren\xE9");
    EXPECT_EQ(c.OwnerText(CCertificates::kClub), "");
    EXPECT_EQ(CCertificates::RowTexts(c.m_register.At(0)),
              (std::vector<std::string>{"", "12.03.1998", "Niveau 1"}));
    EXPECT_EQ(CCertificates::RowTexts(c.m_register.At(1)), (std::vector<std::string>{"", "", "Nitrox"}));
    // Reading has already replaced the older file with the converted form, without a separate
    // save.
    EXPECT_EQ(Read(path), c.FileBytes());

    // When the file cannot be written it stays as it was, and is read the same.
    const std::string second = Write("Second.inf", block);
    CCertificates again;
    {
        // The limit must come after Write, which needs 1396 bytes, and end with this block so that
        // later writes work again. With 8 bytes allowed the converted file cannot be written, yet
        // the read still has to report Loaded.
        FileSizeLimit full(8);
        ASSERT_EQ(again.ReadFile(second, message), RegisterLoad::Loaded);
    }
    EXPECT_EQ(again.FileBytes(), c.FileBytes());
    // The older block is still whole, so a later read can convert it again.
    EXPECT_EQ(Read(second), block);
}

} // namespace

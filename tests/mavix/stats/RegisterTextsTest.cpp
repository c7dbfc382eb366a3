// What the registers make of their records without a window: the address orders, the
// training totals and periods, the inventory's revision marks, sort, kinds and costs, the
// start-up revision check over its settings and the clock, and the trips' dive ranges.
#include "RegisterFixtures.h"

#include "mavix/core/AppSettings.h"
#include "mavix/stats/AddressBook.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/stats/TrainingRecord.h"
#include "mavix/stats/Trips.h"
#include "platform/base/Clock.h"
#include "platform/base/FileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace regfix;

// The record type selects the Bytes overload that lays it out; the caller passes the matching
// record size, which the register needs before its first Append.
template <class Rec>
CRegister Register(std::size_t size, const std::vector<Rec>& records)
{
    CRegister reg(size);
    for (const Rec& r : records)
        reg.Append(Bytes(r));
    return reg;
}

TEST(RegisterTextsTest, AddressesFollowTheInterfaceLanguageAndSortByNameBytes)
{
    const std::string a = Bytes(Address{"Anna", "Meier", "", "Rue Haute 3", "1000", "Bruxelles"});
    // The flag chooses the order of the address: false puts the post code before the town and the
    // street last, true starts with the street and ends with the post code. The name column is the
    // same in both.
    EXPECT_EQ(CAddressBook::RowTexts(a.data(), false),
              (std::vector<std::string>{"Meier, Anna", "1000 Bruxelles, Rue Haute 3", ""}));
    EXPECT_EQ(CAddressBook::RowTexts(a.data(), true),
              (std::vector<std::string>{"Meier, Anna", "Rue Haute 3, Bruxelles, 1000", ""}));
    EXPECT_EQ(CAddressBook::PrintTexts(a.data(), false)[1], "1000 Bruxelles");
    EXPECT_EQ(CAddressBook::PrintTexts(a.data(), true)[1], "Bruxelles, 1000");
    EXPECT_EQ(CAddressBook::DeleteName(a.data()), "Anna Meier");
    // The language name must match exactly, capital letter included.
    EXPECT_TRUE(CAddressBook::IsEnglish("English"));
    EXPECT_FALSE(CAddressBook::IsEnglish("english"));

    // DOS 0x99 is an O umlaut, 0x81 a u umlaut; the first name is no second key, and the
    // exchange sort leaves the two Müllers as it happens to.
    CRegister reg = Register(CAddressBook::kRecordSize,
                             std::vector<Address>{{"Zoe", "\x99zdemir"}, {"Jan", "Zimmermann"},
                                                  {"B", "M\x81ller"}, {"A", "M\x81ller"}});
    // Names compare as unsigned DOS bytes: M is 0x4D, Z is 0x5A and the O umlaut 0x99, so
    // \x99zdemir comes last. With signed bytes it would come first.
    CAddressBook::Sort(reg);
    std::vector<std::string> names;
    for (int i = 0; i < reg.Count(); ++i)
        names.push_back(CAddressBook::Text(reg.At(i), CAddressBook::kName) + " " +
                        CAddressBook::Text(reg.At(i), CAddressBook::kFirstName));
    EXPECT_EQ(names, (std::vector<std::string>{"M\xFCller B", "M\xFCller A", "Zimmermann Jan", "\xD6zdemir Zoe"}));
}

TEST(RegisterTextsTest, TrainingTotalsAndPeriods)
{
    CRegister reg = Register(CTrainingRecord::kRecordSize,
                             std::vector<Training>{{"Cours", Midnight(1, 5, 2024), Midnight(3, 5, 2024), 4, 10, 3},
                                                   {"Nuit", 0, Midnight(7, 6, 2024), 6, 2, 5}});
    // Each column is added over both records: theory 4 + 6, practice 10 + 2, persons 3 + 5.
    const CTrainingRecord::Totals t = CTrainingRecord::Sum(reg);
    EXPECT_EQ(t.theory, 10);
    EXPECT_EQ(t.practice, 12);
    EXPECT_EQ(t.persons, 8);
    EXPECT_EQ(CTrainingRecord::PrintTexts(reg.At(0)),
              (std::array<std::string, 3>{"01.05.2024 - 03.05.2024", "Cours", "4/10/3"}));
    // With no start date the period is the end date alone, without a dash. The list row shows only
    // the start, so its date column is empty for the same record.
    EXPECT_EQ(CTrainingRecord::Period(reg.At(1)), "07.06.2024");
    EXPECT_EQ(CTrainingRecord::RowTexts(reg.At(1)), (std::vector<std::string>{"", "Nuit"}));

    // Hours near the 32-bit limit add up beyond it.
    CRegister big = Register(CTrainingRecord::kRecordSize,
                             std::vector<Training>{{"a", 0, 0, 2147483647}, {"b", 0, 0, 2147483647}});
    EXPECT_EQ(CTrainingRecord::Sum(big).theory, 4294967294LL);
}

TEST(RegisterTextsTest, InventoryMarksDueRevisionsInTheListAndAtStart)
{
    struct Case {
        const char* what;
        Item item;
        // The month is passed in, so these checks do not depend on the clock.
        CEquipmentInventory::Month now;
        const char* column;
        bool dueAtStart;
    };
    // A star marks a due revision in the list. The year counts before the month: 11.2023 is past
    // in 1.2024 although 11 is greater than 1. Month 0 is starred in the list but does not count
    // at start, which is why column and dueAtStart are stated separately. A cleared warn byte
    // suppresses the star however old the date, and a year of 0 leaves the column empty.
    const Case cases[] = {
        {"due this month", {0, "D", "", "", "", "", "", "", "", 0, 0, 3, 2024, 0, 0, "", 1}, {3, 2024}, "03.2024*", true},
        {"a month early", {0, "D", "", "", "", "", "", "", "", 0, 0, 3, 2024, 0, 0, "", 1}, {2, 2024}, "03.2024", false},
        {"a year past", {0, "D", "", "", "", "", "", "", "", 0, 0, 11, 2023, 0, 0, "", 1}, {1, 2024}, "11.2023*", true},
        {"month 0", {0, "D", "", "", "", "", "", "", "", 0, 0, 0, 2024, 0, 0, "", 1}, {6, 2024}, "00.2024*", false},
        {"not warned", {0, "D", "", "", "", "", "", "", "", 0, 0, 1, 2020, 0, 0, "", 0}, {6, 2024}, "01.2020", false},
        {"no year", {0, "D", "", "", "", "", "", "", "", 0, 0, 5, 0, 0, 0, "", 1}, {6, 2024}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string rec = Bytes(c.item);
        EXPECT_EQ(CEquipmentInventory::RowTexts(rec.data(), c.now)[3], c.column);
        EXPECT_EQ(CEquipmentInventory::IsDueAtStart(rec.data(), c.now), c.dueAtStart);
        // The same item wrapped in a one-record file must give the same answer as the record by
        // itself.
        EXPECT_EQ(CEquipmentInventory::RevisionDueIn(File(100, std::vector<Item>{c.item}), c.now), c.dueAtStart);
    }
}

TEST(RegisterTextsTest, InventoryKindsSortAndPrintLines)
{
    // A stored 7 and a code outside the table are "Autres" by name; the sort orders by
    // the stored code.
    CRegister reg = Register(CEquipmentInventory::kRecordSize,
                             std::vector<Item>{{99, "Lampe", "Zo\x82"},
                                               {3, "Ordi", "Anna"},
                                               {0, "Second", "Marc"},
                                               {42, "Etrange", "Anna"},
                                               {0, "Premier", "Marc"},
                                               {0, "Vieux", "Anna"},
                                               {7, "Boussole", "Anna"}});
    // Three different codes share one name, so the name cannot be turned back into the stored
    // code.
    EXPECT_EQ(CEquipmentInventory::KindName(7), "Autres");
    EXPECT_EQ(CEquipmentInventory::KindName(42), "Autres");
    EXPECT_EQ(CEquipmentInventory::KindName(99), "Autres");
    EXPECT_EQ(CEquipmentInventory::KindName(1), "Bouteille");
    // The codes end up as 0, 0, 0, 3, 7, 42, 99. Within code 0 the user decides before the
    // article: Vieux belongs to Anna and so precedes Marc's Premier and Second.
    CEquipmentInventory::Sort(reg);
    std::vector<std::string> order;
    for (int i = 0; i < reg.Count(); ++i)
        order.push_back(CEquipmentInventory::Text(reg.At(i), CEquipmentInventory::kArticle));
    EXPECT_EQ(order, (std::vector<std::string>{"Vieux", "Premier", "Second", "Ordi", "Boussole", "Etrange", "Lampe"}));

    const std::string both = Bytes(Item{0, std::string(40, 'A'), "Anna", "", "Premier", "", "Second"});
    const std::string second = Bytes(Item{2, "Stab", "", "", "", "", "Taille M"});
    // The article is cut from 40 to 31 characters for printing. The two lines are joined by a
    // comma only when both have text; the next check has an empty first line and gets the second
    // one bare.
    EXPECT_EQ(CEquipmentInventory::PrintTexts(both.data()),
              (std::array<std::string, 3>{std::string(31, 'A'), "Premier, Second", "Anna"}));
    EXPECT_EQ(CEquipmentInventory::PrintTexts(second.data())[1], "Taille M");
}

TEST(RegisterTextsTest, CostsPerUserAndTotal)
{
    // DOS 0x82 is an e acute: the user shows and is matched as Windows text.
    CRegister reg = Register(CEquipmentInventory::kRecordSize,
                             std::vector<Item>{{0, "D", "Ren\x82", "", "", "", "", "", "", 0, 0, 0, 0, 300.5f, 40.0f},
                                               {99, "P", "anna", "", "", "", "", "", "", 0, 0, 0, 0, 20.0f, 0},
                                               {42, "X", "Anna", "", "", "", "", "", "", 0, 0, 0, 0, 5.0f, 1.0f},
                                               {0, "E", "", "", "", "", "", "", "", 0, 0, 0, 0, 1.0f, 0}});
    // Each user is listed once in the spelling met first, so Anna adds nothing after anna, and the
    // item without a user adds no entry.
    EXPECT_EQ(CEquipmentInventory::Users(reg), (std::vector<std::string>{"Ren\xE9", "anna"}));
    const auto all = CEquipmentInventory::SumCosts(reg, true, "");
    EXPECT_EQ(all.count[0], 2);
    // The codes 99 and 42 are both counted in slot 7, the one for "Autres"; the arrays are not
    // indexed by the stored code.
    EXPECT_EQ(all.count[7], 2);
    // Prices and revisions together: 300.5 + 40 + 20 + 5 + 1 + 1 = 367.5.
    EXPECT_FLOAT_EQ(all.allTotal, 367.5f);
    const auto rene = CEquipmentInventory::SumCosts(reg, false, "Ren\xE9");
    EXPECT_EQ(rene.count[0], 1);
    EXPECT_FLOAT_EQ(rene.total[0], 340.5f);
    EXPECT_FLOAT_EQ(rene.allRevisions, 40.0f);
    const auto anna = CEquipmentInventory::SumCosts(reg, false, "Anna");
    // The user of a sum is matched letter for letter: only the item of 5.0 belongs to Anna, and
    // the 20.0 of anna stays out.
    EXPECT_EQ(anna.count[7], 1);
    EXPECT_FLOAT_EQ(anna.allPrices, 5.0f);
}

TEST(RegisterTextsTest, TheStartUpCheckReadsTheSettingsFileAtTheClocksMonth)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("materiel.dat").toStdString();
    // Item A has month 0 and must not raise the flag by itself; item B is due from March 2024. The
    // February case would fail if A counted.
    ASSERT_TRUE(platform::writeFileAtomic(
        path, File(100, std::vector<Item>{{0, "A", "", "", "", "", "", "", "", 0, 0, 0, 2024, 0, 0, "", 1},
                                          {1, "B", "", "", "", "", "", "", "", 0, 0, 3, 2024, 0, 0, "", 1}})));
    // The settings are global, so the test starts from defaults and puts them back at its end.
    theSettings = CAppSettings();
    theSettings.m_equipmentFile = path;
    theSettings.m_revisionCheck = 1;
    struct Case {
        const char* what;
        int day, month, year;
        int check;
        std::string file;
        int flag;
    };
    const Case cases[] = {
        {"due", 15, 3, 2024, 1, path, 1},
        {"not yet", 28, 2, 2024, 1, path, 0},
        {"check off", 15, 3, 2024, 0, path, 0},
        {"no file", 15, 3, 2024, 1, dir.filePath("none.dat").toStdString(), 0},
        {"no path", 15, 3, 2024, 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Clock::setFixed(platform::fromLocalTime(c.year, c.month, c.day, 12));
        theSettings.m_revisionCheck = c.check;
        theSettings.m_equipmentFile = c.file;
        // A new flag for each case, so a 1 from one case cannot pass for the result of the next.
        int flag = 0;
        CheckRevisionsDue(flag);
        EXPECT_EQ(flag, c.flag);
    }
    // A damaged file raises nothing.
    const std::string damaged = dir.filePath("damaged.dat").toStdString();
    // The clock still stands at 15 March 2024 from the last case, so this item would be due if the
    // file were whole. One missing byte makes the file refused, and the check then answers false.
    std::string bytes = File(100, std::vector<Item>{{0, "A", "", "", "", "", "", "", "", 0, 0, 3, 2024, 0, 0, "", 1}});
    ASSERT_TRUE(platform::writeFileAtomic(damaged, bytes.substr(0, bytes.size() - 1)));
    theSettings.m_equipmentFile = damaged;
    theSettings.m_revisionCheck = 1;
    EXPECT_FALSE(CheckRevisionsDue());
    // A clock left fixed would give later tests in the same program a March 2024 date.
    platform::Clock::clearFixed();
    theSettings = CAppSettings();
}

TEST(RegisterTextsTest, TripsShowTheirDiveRange)
{
    const std::string t = Bytes(Trip{Midnight(1, 8, 2023), 0, 12, 345, "Egypte"});
    // Dive numbers are padded with zeros to five digits, and the row shows only the first day of
    // the trip.
    EXPECT_EQ(CTrips::RowTexts(t.data()), (std::vector<std::string>{"01.08.2023", "Egypte", "00012-00345"}));
    const std::string none = Bytes(Trip{});
    // An empty trip has no date and no destination, but its range is still printed, as zeros.
    EXPECT_EQ(CTrips::PrintTexts(none.data()), (std::array<std::string, 3>{"", "", "00000-00000"}));
}

} // namespace

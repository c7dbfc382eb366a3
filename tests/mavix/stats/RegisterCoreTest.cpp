// The register in memory: the exchange sort against the sort as written out (ties and
// falling keys included), the 16-bit count's limit, fields rewritten only when they
// change, texts that fill their field, and the dates of the registers.
#include "RegisterFixtures.h"

#include "mavix/stats/RegisterFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The sort as the register dialogs describe it, step by step.
std::vector<int> PlainExchangeSort(std::vector<std::uint32_t> keys)
{
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Position k is compared with each later j and swapped at once when j is strictly smaller, so
    // equal keys can change places: keys B, B, A end as A, then the second B, then the first.
    // Writing k + 1 < size rather than k < size - 1 keeps an empty list from wrapping the unsigned
    // size.
    for (std::size_t k = 0; k + 1 < keys.size(); ++k)
        for (std::size_t j = k + 1; j < keys.size(); ++j)
            if (keys[j] < keys[k]) {
                std::swap(keys[j], keys[k]);
                std::swap(order[j], order[k]);
            }
    return order;
}

TEST(RegisterCoreTest, TheExchangeSortLeavesEqualKeysWhereTheSortAsWrittenLeavesThem)
{
    enum class Keys { Random, Falling, FallingPairs, EveryOtherEqual };
    struct Case {
        const char* what;
        int n;
        Keys keys;
        // The modulus for the random keys. The two falling patterns leave it 0, which is fine only
        // because their branches do not divide by it.
        std::uint32_t distinct;
    };
    const Case cases[] = {{"few keys", 300, Keys::Random, 3},          {"many ties", 2000, Keys::Random, 40},
                          {"all equal", 200, Keys::Random, 1},         {"distinct", 700, Keys::Random, 100000},
                          {"falling", 400, Keys::Falling, 0},          {"falling pairs", 400, Keys::FallingPairs, 0},
                          {"every other equal", 1500, Keys::EveryOtherEqual, 60},
                          {"two", 2, Keys::Random, 2},                 {"one", 1, Keys::Random, 5},
                          {"none", 0, Keys::Random, 5}};
    // A fixed seed gives the same keys on each run. The cases share one generator, so adding or
    // moving a case changes the random keys of those after it.
    std::mt19937 random(20240301);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> keys(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i) {
            std::uint32_t& k = keys[std::size_t(i)];
            switch (c.keys) {
            case Keys::Random: k = random() % c.distinct; break;
            case Keys::Falling: k = std::uint32_t(c.n - i); break;
            // Integer division makes neighbours tie: for n = 400 the keys run 200, 199, 199, 198,
            // 198 and so on down to 0.
            case Keys::FallingPairs: k = std::uint32_t((c.n - i) / 2); break;
            // Odd positions hold 30 while even ones hold 0 to 59, so the block of ties has smaller
            // and larger keys swapped across it.
            case Keys::EveryOtherEqual: k = i % 2 ? 30 : random() % c.distinct; break;
            }
        }
        // The orders are compared, not the sorted keys: two sorts that treat ties differently give
        // equal keys but different orders.
        EXPECT_EQ(ExchangeSortOrder(keys), PlainExchangeSort(keys));
    }
}

TEST(RegisterCoreTest, SortOfRecordsMovesWholeRecordsAndSortsRangesAlone)
{
    // Three bytes leave room for two letters and a NUL, so At(i) can be read as a C string below.
    CRegister reg(3);
    for (const char* r : {"B1", "B2", "A", "C", "B3"})
        ASSERT_TRUE(reg.Append(r));
    // Only the letter counts; the digit shows where each of the equal B records went.
    const auto byLetter = [](const char* a, const char* b) { return a[0] < b[0]; };
    // Only the first three: B1, B2, A end as A, B2, B1.
    reg.ExchangeSort(byLetter, 0, 3);
    std::vector<std::string> names;
    for (int i = 0; i < reg.Count(); ++i)
        names.push_back(reg.At(i));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B2", "B1", "C", "B3"}));
    // From A, B2, B1, C, B3 the one swap left is C with B3. B2 stays ahead of B1 because equal
    // keys are not swapped back.
    reg.ExchangeSort(byLetter);
    names.clear();
    for (int i = 0; i < reg.Count(); ++i)
        names.push_back(reg.At(i));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B2", "B1", "B3", "C"}));
}

TEST(RegisterCoreTest, TheCountStopsAt65535AndRemovingMovesTheLaterRecordsDown)
{
    CRegister reg(2);
    std::string records;
    // Each record is its own index, low byte first, so a record's bytes tell where it started.
    for (int i = 0; i < CRegister::kMaxCount; ++i)
        records += std::string{char(i & 0xFF), char(i >> 8)};
    reg.Assign(records, CRegister::kMaxCount);
    EXPECT_TRUE(reg.IsFull());
    EXPECT_FALSE(reg.Append("zz"));
    EXPECT_EQ(reg.Count(), 65535);
    reg.Remove(0);
    EXPECT_EQ(reg.Count(), 65534);
    // The record that was number 1 is now at 0. The explicit length is needed because its second
    // byte is a NUL.
    EXPECT_EQ(reg.Record(0), std::string_view("\x01\x00", 2));
    EXPECT_TRUE(reg.Append("zz"));
    EXPECT_EQ(reg.Record(65534), "zz");
}

TEST(RegisterCoreTest, ATextFieldIsRewrittenOnlyWhenItsTextChanges)
{
    std::string rec(16, '\0');
    regfix::Text(rec, 0, 8, "Anna", "xyz");  // "Anna\0" then stale bytes
    // The result tells whether the field was written. An equal text must leave even the bytes
    // after the NUL alone, or a file would change without an edit.
    EXPECT_FALSE(SetFieldText(rec.data(), 0, 8, "Anna"));
    EXPECT_EQ(rec.substr(5, 3), "xyz");
    EXPECT_TRUE(SetFieldText(rec.data(), 0, 8, "Bob"));
    EXPECT_EQ(rec.substr(0, 8), std::string("Bob\0\0\0\0\0", 8));
    // A text longer than its field keeps size - 1 bytes and its NUL; a field without NUL
    // reads as its first size - 1 bytes.
    EXPECT_TRUE(SetFieldText(rec.data(), 0, 8, "Christophe"));
    EXPECT_EQ(rec.substr(0, 8), std::string("Christo\0", 8));
    // Eight characters leave no NUL, so the field reads as 1234567. Setting that same text counts
    // as no change, and the stored 8 survives.
    regfix::Text(rec, 8, 8, "12345678");
    EXPECT_EQ(FieldText(rec.data(), 8, 8), "1234567");
    EXPECT_FALSE(SetFieldText(rec.data(), 8, 8, "1234567"));
    EXPECT_EQ(rec.substr(8, 8), "12345678");
}

TEST(RegisterCoreTest, DatesZeroAndAllOnesAreNoDateAndTypedDatesOutsideTheFieldStoreZero)
{
    const std::uint32_t may1 = regfix::Midnight(1, 5, 2024);
    EXPECT_EQ(FormatRegisterDate(may1), "01.05.2024");
    EXPECT_EQ(FormatRegisterDate(0), "");
    EXPECT_EQ(FormatRegisterDate(0xFFFFFFFFu), "");
    // Past 2038 the field still carries the date.
    EXPECT_EQ(FormatRegisterDate(regfix::Midnight(2, 3, 2070)), "02.03.2070");
    // All ones gets the key 0 rather than the largest one, so it does not rank as the latest date.
    EXPECT_EQ(RegisterDateKey(0xFFFFFFFFu), 0u);
    EXPECT_EQ(ParseRegisterDate("1.5.2024"), may1);
    EXPECT_EQ(ParseRegisterDate("01.05.24"), may1);
    // Two texts that are no date, a day 0, a date before 1970, and a year beyond what unsigned
    // 32-bit seconds can reach (2106).
    for (const char* none : {"", "abc", "0.5.2024", "31.12.1969", "1.1.2200"})
        EXPECT_EQ(ParseRegisterDate(none), 0u) << none;
    // At 15:00 the clock is 54000 seconds past midnight; RegisterToday must drop them to equal the
    // stored form of a date.
    platform::Clock::setFixed(std::int64_t(may1) + 15 * 3600);
    EXPECT_EQ(RegisterToday(), may1);
    platform::Clock::clearFixed();
}

} // namespace

// The string table, its loader, and the dive vocabulary filled from it.

#include "mavix/core/DateUtil.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/StringTable.h"
#include "mavix/res/StringTableData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The built-in texts, captured before any test loads the string table.
struct InitialTexts : ::testing::Environment {
    static inline std::string suit3, weather2, diveType6, activity5, alarm0, special10,
        shortName4, weekday0, month3;
    // Google Test runs this before the first test, while the tables still hold their compiled-in
    // words. The entries are copied because LoadStrings later writes over the same tables.
    void SetUp() override
    {
        suit3 = SuitNames[3];
        weather2 = WeatherNames[2];
        diveType6 = DiveTypeNames[6];
        activity5 = ActivityNames[5];
        alarm0 = AlarmNames[0];
        special10 = SpecialActivityNames[10];
        shortName4 = SpecialActivityShortNames[4];
        weekday0 = WeekdayNames[0];
        month3 = MonthNames[3];
    }
};
// Registration happens during static initialisation, before main runs the tests. Google Test takes
// ownership of the object, so nothing here deletes it; the variable just gives the call a place to
// run.
[[maybe_unused]] ::testing::Environment* const kInitialTexts =
    ::testing::AddGlobalTestEnvironment(new InitialTexts);

TEST(StringTable, IsSortedWithoutDuplicates)
{
    ASSERT_GT(mavix_res::kStringTableSize, 0u);
    // Strictly smaller neighbours prove order and uniqueness in one pass; the loop starts at 1
    // because entry 0 has no predecessor.
    for (std::size_t i = 1; i < mavix_res::kStringTableSize; ++i)
        EXPECT_LT(mavix_res::kStringTable[i - 1].id, mavix_res::kStringTable[i].id) << "entry " << i;
    for (std::size_t i = 0; i < mavix_res::kStringTableSize; ++i)
        EXPECT_NE(mavix_res::kStringTable[i].text, nullptr);
}

TEST(StringTable, LoadsByNumber)
{
    struct Case {
        unsigned id;
        const char* text;
    };
    // Some literals are split after a hex escape because the escape would swallow the hex digits
    // that follow: \xE9e would be read as one number, not as \xE9 and the letter e.
    const Case cases[] = {
        {62456, "0 m ... 900 m"},
        {62463, "8800 ft ... 13300 ft"},
        {62528, "Acier"},
        {62535, "Etanche"},
        {62540, "Temp\xEAte"},
        {62558, "Pl. rivi\xE8re"},
        {62586, "Donn\xE9" "e manuelles"},
        {62587, "Chambre -d\xE9" "co"},
        {62745, "Lu"},
        {62763, "Mai"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringTable::Load(c.id), c.text) << c.id;

    // A failed Find returns false and leaves the caller's string alone. 62483 lies between numbers
    // that exist, so the lookup has to match exactly and not settle for a neighbour.
    std::string text = "kept";
    EXPECT_FALSE(StringTable::Find(1, text));
    EXPECT_FALSE(StringTable::Find(62483, text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(StringTable::Load(99999), "");
}

TEST(Vocabulary, StartsGermanAndLoadsFrench)
{
    // These are the saved copies, not the live tables, so the result does not depend on whether
    // another test has already loaded the French words.
    EXPECT_EQ(InitialTexts::suit3, "Kombi");
    EXPECT_EQ(InitialTexts::weather2, "bew\xF6" "lkt");
    EXPECT_EQ(InitialTexts::diveType6, "S\xFCsswasser");
    EXPECT_EQ(InitialTexts::activity5, "H\xF6hlen-TG");
    EXPECT_EQ(InitialTexts::alarm0, "AUFSTIEG");
    EXPECT_EQ(InitialTexts::special10, "TG-F\xFChrung");
    EXPECT_EQ(InitialTexts::shortName4, "Pr\xFC" "fTG");
    EXPECT_EQ(InitialTexts::weekday0, "Mo");
    EXPECT_EQ(InitialTexts::month3, "Mrz");

    DiveVocabulary::LoadStrings();

    EXPECT_EQ(TankMaterialNames[0], "");
    EXPECT_EQ(TankMaterialNames[1], "Acier");
    EXPECT_EQ(SuitNames[1], "Pas de Combinaison");
    EXPECT_EQ(SuitNames[5], "Semi-\xE9tanche");
    EXPECT_EQ(WeatherNames[6], "Neige");
    EXPECT_EQ(DiveTypeNames[0], "");
    EXPECT_EQ(DiveTypeNames[2], "Dans la courbe");
    EXPECT_EQ(DiveTypeNames[8], "Nitrox");
    EXPECT_EQ(DiveTypeNames[9], "SCR");
    EXPECT_EQ(ActivityNames[0], "Plong\xE9" "e-loisir");
    EXPECT_EQ(ActivityNames[12], "Autres");
    EXPECT_EQ(ActivityNames[13], "");
    EXPECT_EQ(AlarmNames[0], "REMONTEE");
    EXPECT_EQ(AlarmNames[1], "");
    EXPECT_EQ(AlarmNames[4], "TRAVAIL");
    EXPECT_EQ(SpecialActivityNames[0], "Pl. travail");
    EXPECT_EQ(SpecialActivityNames[11], "Accompagnateur");
    EXPECT_EQ(SpecialActivityNames[12], "");
    EXPECT_EQ(SpecialActivityLongNames[7], "Pl. check");
    EXPECT_EQ(SpecialActivityShortNames[2], "Ch.d\xE9" "co");
    // Entry 4 reads the same before and after loading, as shortName4 above shows, although entry 2
    // is French by now.
    EXPECT_EQ(SpecialActivityShortNames[4], "Pr\xFC" "fTG");

    const char* weekdays[7] = {"Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayNames[i], weekdays[i]);
    // Months are indexed by their number, so entry 0 is blank and 5 is Mai; weekdays start at 0
    // with Monday.
    const char* months[13] = {"", "Jan", "Fev", "Mars", "Avr", "Mai", "Juin",
                              "Juil", "Aout", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(MonthNames[i], months[i]);

    // The long date speaks French now: 5 June 2007 was a Tuesday.
    EXPECT_EQ(theDateUtil.FormatDateLong(theDateUtil.ToDayNumber(5, 6, 2007)), "Ma, 05.Juin.2007");
}

TEST(Vocabulary, WordOutsideTableIsEmpty)
{
    DiveVocabulary::LoadStrings();
    EXPECT_EQ(DiveVocabulary::Word(WeatherNames, 2), "Nuageux");
    // Index 6 still holds a word, 7 gives the empty string, and so do a negative index and a far
    // too large one.
    EXPECT_EQ(DiveVocabulary::Word(WeatherNames, 7), "");
    EXPECT_EQ(DiveVocabulary::Word(WeatherNames, -1), "");
    EXPECT_EQ(DiveVocabulary::Word(TankMaterialNames, 32767), "");
}

} // namespace

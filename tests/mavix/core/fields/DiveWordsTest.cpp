// Words of the coded fields, the activity texts and special activities, notes, the
// computer-type text and the flag-word accessors.

#include "FieldsFixture.h"

#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <string>

namespace {

// Tests of the words and texts CDiveFields makes from coded fields, flag words and free texts, and
// of the way back into the record. Many tests fill a cleared DiveRecord, store it with AddDive and
// ask for a text by the returned dive number; others pass the record straight to an accessor.
// Record texts are expected in the DOS code page and shown texts in the Windows one, so é is \x82
// in a record and \xE9 in an output. Units, mode, abbreviations and the current profile are state
// outside the record, so the order of switches inside a test matters.
const std::string kChamber = "Chambre -d\xE9" "co";

// The words follow the order of the bits and are joined with ", ". When neither water bit (6 or 7)
// is set, the chamber word comes last: bit 2 alone gives "Dans la courbe, " plus the chamber,
// while bits 2 and 7 give no chamber at all. A word of 0 therefore still yields a text, not an
// empty string.
TEST_F(FieldsTest, DiveTypeTextEndsWithChamberWithoutWater)
{
    struct Case {
        std::uint16_t bits;
        std::string text;
    };
    const Case cases[] = {
        {(1 << 2) | (1 << 7), "Dans la courbe, Eau de mer"},
        {1 << 2, "Dans la courbe, " + kChamber},
        {0, kChamber},
        {(1 << 3) | (1 << 5) | (1 << 6) | (1 << 8) | (1 << 9),
         "D\xE9" "compression, Remont\xE9" "es multiples, Eau douce, Nitrox, SCR"},
        {0x0003 | (1 << 6), "Eau douce"},  // bits without a word add nothing
    };
    for (const Case& c : cases) {
        DiveRecord rec = Cleared();
        rec.diveTypeBits = c.bits;
        const int n = AddDive(rec);
        std::string out;
        m_fields.FormatDiveTypeOfDive(out, n);
        EXPECT_EQ(out, c.text) << c.bits;
    }
}

// Dive numbers start at 1, so with a single dive in the logbook 0, 2, -5 and 40000 all miss. Each
// must read like a cleared record instead of failing or reaching past the dives.
TEST_F(FieldsTest, OutsideTheLogbookReadsAsClearedDive)
{
    DiveRecord rec = Cleared();
    SetText(rec.place, "Lac");
    rec.maxDepth = 1000;
    AddDive(rec);
    for (int n : {0, 2, -5, 40000}) {
        std::string out = "stale";
        m_fields.FormatPlaceOfDive(out, n);
        EXPECT_EQ(out, "");
        m_fields.FormatMaxDepthOfDive(out, n);
        EXPECT_EQ(out, "");
        m_fields.FormatDiveTypeOfDive(out, n);
        // Not empty like the others: a cleared type word has no water bit, and that reads as the
        // chamber.
        EXPECT_EQ(out, kChamber);
        EXPECT_EQ(m_fields.GetSampleCount(n), 0);
    }
    // The real dive must still show its place after the failed lookups, so the cleared dive they
    // fell back on must not stick.
    std::string out;
    m_fields.FormatPlaceOfDive(out, 1);
    EXPECT_EQ(out, "Lac");
}

TEST_F(FieldsTest, CodedFieldsShowTheirWords)
{
    DiveRecord rec = Cleared();
    rec.suit = 5;
    rec.weather = 4;
    rec.tankMaterial = 2;
    rec.altitudeClass = 2;
    // Three bits are set but two words are expected below, so not every alarm bit adds a word of
    // its own.
    rec.alarmBits = (1 << 0) | (1 << 1) | (1 << 5);
    // The same record is changed for the second dive further down, so the checks on good hold only
    // if this call stored the values as they are now.
    const int good = AddDive(rec);
    rec.suit = 9;  // codes a damaged file may hold
    rec.weather = 200;
    rec.tankMaterial = -1;
    rec.altitudeClass = 5;
    rec.alarmBits = 0;
    const int bad = AddDive(rec);

    std::string out;
    m_fields.FormatSuitOfDive(out, good);
    EXPECT_EQ(out, "Semi-\xE9tanche");
    m_fields.FormatWeatherOfDive(out, good);
    EXPECT_EQ(out, "Pluie");
    m_fields.FormatTankMaterialOfDive(out, good);
    EXPECT_EQ(out, "Aluminium");
    m_fields.FormatAltitudeOfDive(out, good);
    EXPECT_EQ(out, "900 m ... 1750 m");
    m_fields.FormatAlarmsOfDive(out, good);
    EXPECT_EQ(out, "REMONTEE, SOS");
    SetMetric(false);
    m_fields.FormatAltitudeOfDive(out, good);
    // The imperial range has its own rounded limits: 900 m is about 2953 ft and 1750 m about 5741
    // ft, yet the text says 3000 and 5700.
    EXPECT_EQ(out, "3000 ft ... 5700 ft");

    // These formatters share one signature, so a single loop can check that an unknown code, or an
    // alarm word of 0, gives an empty text. The output is refilled before each call so that a
    // formatter which writes nothing would be noticed.
    for (auto format : {&CDiveFields::FormatSuitOfDive, &CDiveFields::FormatWeatherOfDive,
                        &CDiveFields::FormatTankMaterialOfDive, &CDiveFields::FormatAltitudeOfDive,
                        &CDiveFields::FormatAlarmsOfDive}) {
        out = "stale";
        (m_fields.*format)(out, bad);
        EXPECT_EQ(out, "");
    }
}

// The joined text takes the words of activityBits first, then those of specialActivityBits, then
// the free text converted to the Windows code page. Bits 4 and 11 give night and photo, special
// bits 1 and 8 give solo and boat; bit 14 adds nothing to the expected text.
TEST_F(FieldsTest, ActivitiesJoinBitsSpecialBitsAndText)
{
    DiveRecord rec = Cleared();
    rec.activityBits = (1 << 4) | (1 << 11) | (1 << 14);
    rec.specialActivityBits = (1 << 1) | (1 << 8);
    SetText(rec.activityText, "Epave \x82" "troite");  // DOS é
    const int n = AddDive(rec);
    std::string out;
    m_fields.FormatActivitiesOfDive(out, n);
    EXPECT_EQ(out, "Pl. de nuit, Pl. photo, Pl. solo, Pl. bateau, Epave \xE9troite");
    // The record form returns the free text alone, without the words that come from the bits.
    m_fields.FormatActivityText(out, rec);
    EXPECT_EQ(out, "Epave \xE9troite");
}

// In the simple mode ticked activities become words in front of the free text in activityText, and
// GetSpecialActivityBits reads them back and joins them with the stored bits. Mask 0x0003 becomes
// "Pl. travail, Pl. solo"; with the stored 0x0F00 the reading gives 0x0F03.
TEST_F(FieldsTest, SimpleModeWritesSpecialActivitiesAsWords)
{
    DiveRecord rec = Cleared();
    rec.specialActivityBits = 0x0F00;
    m_fields.SetSpecialActivities("Epave", 0x0003, rec);
    EXPECT_STREQ(rec.activityText, "Pl. travail, Pl. solo, Epave");
    EXPECT_EQ(rec.specialActivityBits, 0x0F00);  // the word is left alone
    EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), 0x0F03);

    // 'Pl. travail, Pl. solo' is 21 characters: 17 more fit after ", ", 18 after ",".
    m_fields.SetSpecialActivities(std::string(17, 'x'), 0x0003, rec);
    EXPECT_EQ(std::string(rec.activityText), "Pl. travail, Pl. solo, " + std::string(17, 'x'));
    m_fields.SetSpecialActivities(std::string(18, 'x'), 0x0003, rec);
    EXPECT_EQ(std::string(rec.activityText), "Pl. travail, Pl. solo," + std::string(18, 'x'));
    // With 19 characters even the short separator gives 21 + 1 + 19 = 41, one more than the 40
    // that fit, so the free text is dropped whole instead of being cut.
    m_fields.SetSpecialActivities(std::string(19, 'x'), 0x0003, rec);
    EXPECT_EQ(std::string(rec.activityText), "Pl. travail, Pl. solo");

    // Abbreviations, in the DOS code page.
    UseActivityAbbreviations = 1;
    // Mask 0x0084 is bits 2 and 7. Their short words replace the text of the previous call and
    // must be recognised on reading too: 0x0084 from the words and 0x0F00 from the record make
    // 0x0F84.
    m_fields.SetSpecialActivities("", 0x0084, rec);
    EXPECT_STREQ(rec.activityText, "Ch.d\x82" "co, Check");
    EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), 0x0F84);

    // A free text alone keeps its first 40 characters.
    m_fields.SetSpecialActivities(std::string(45, 'y'), 0, rec);
    EXPECT_EQ(std::string(rec.activityText), std::string(40, 'y'));
}

// In the advanced mode the ticks go into the bits and activityText holds the free text alone. The
// mask replaces the low byte and the high byte stays: 0x0A5A with 0x0081 becomes 0x0A81.
TEST_F(FieldsTest, AdvancedModeKeepsSpecialActivitiesAsBits)
{
    SetAdvanced(true);
    DiveRecord rec = Cleared();
    rec.specialActivityBits = 0x0A5A;
    m_fields.SetSpecialActivities("Epave", 0x0081, rec);
    EXPECT_EQ(rec.specialActivityBits, 0x0A81);
    EXPECT_STREQ(rec.activityText, "Epave");
    EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), 0x0A81);
}

TEST_F(FieldsTest, SimpleModeClearsAnUntickedActivityLeftAsABit)
{
    // A dive last edited in the advanced mode keeps solo (bit 1) and boat (bit 8) as bits;
    // in the simple mode the diver unticks solo and ticks work.
    DiveRecord rec = Cleared();
    rec.specialActivityBits = 0x0102;
    m_fields.SetSpecialActivities("", 0x0001, rec);
    EXPECT_STREQ(rec.activityText, "Pl. travail");
    // Solo was not ticked, so bit 1 is cleared, or it would come back on the next reading. Bit 8
    // is outside the low byte and stays. Work is stored as a word, not as a bit, and reading both
    // sources gives 0x0101.
    EXPECT_EQ(rec.specialActivityBits, 0x0100);
    EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), 0x0101);
    // A bit still ticked stays.
    rec.specialActivityBits = 0x0002;
    m_fields.SetSpecialActivities("", 0x0002, rec);
    // Solo is now held twice, as a bit and as a word; the reading joins the two, so it still
    // counts once.
    EXPECT_EQ(rec.specialActivityBits, 0x0002);
    EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), 0x0002);
}

TEST_F(FieldsTest, SpecialActivityBitsFromWordsAndBits)
{
    // The text goes into activityText and bits into specialActivityBits; mask is what
    // GetSpecialActivityBits must make of both together.
    struct Case {
        const char* text;  // DOS code page
        std::uint16_t bits;
        std::uint16_t mask;
    };
    // Words are looked for among the parts of the text, and free text such as "Epave" adds no bit.
    // For "Pl. check" with 0xF100 the word gives bit 7 and the record gives bit 8, while bits
    // 12-15 are masked off, which leaves 0x0180.
    const Case cases[] = {
        {"", 0, 0},
        {"Pl. travail, Pl. solo, Epave", 0, 0x0003},
        {"Ch.d\x82" "co", 0, 0x0004},
        {"Examen", 0, 0x0020},
        {"pl. travail", 0, 0},          // letter case counts
        {"Pl. check", 0xF100, 0x0180},  // bits 12-15 are not special activities
        {"Epave", 0x0FFF, 0x0FFF},
    };
    for (const Case& c : cases) {
        DiveRecord rec = Cleared();
        SetText(rec.activityText, c.text);
        rec.specialActivityBits = c.bits;
        EXPECT_EQ(m_fields.GetSpecialActivityBits(rec), c.mask) << c.text;
    }
}

// The text is split at ',', '+', ';' and '&', special activities are left out, and the rest is
// joined with a bare comma. In "Epave  &  Nuit" the blanks before '&' are trimmed and one blank
// after it is skipped; the second stays in front of "Nuit", which gives "Epave, Nuit".
TEST_F(FieldsTest, OtherActivityWordsLeaveOutSpecialActivities)
{
    struct Case {
        const char* dos;
        const char* ansi;
    };
    const Case cases[] = {
        {"Pl. solo, Epave+ Nuit", "Epave,Nuit"},
        {"", ""},
        {"Epave,", "Epave"},
        {"Check;Ch.d\x82" "co & Photo  ", "Photo"},
        {"Epave  &  Nuit", "Epave, Nuit"},  // only one blank after a separator is skipped
        {"\x82" "pave", "\xE9pave"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        m_fields.NormalizeActivityText(out, c.dos);
        EXPECT_EQ(out, c.ansi) << c.dos;
    }
    // Long and short names both count, but the match is exact on letter case, code page and
    // blanks. A trailing blank makes it fail, so a part cut from a longer text has to be trimmed
    // first.
    EXPECT_EQ(IsSpecialActivityName("Pl. solo"), 1);
    EXPECT_EQ(IsSpecialActivityName("Solo"), 1);
    EXPECT_EQ(IsSpecialActivityName("Ch.d\x82" "co"), 1);
    EXPECT_EQ(IsSpecialActivityName("Ch.d\xE9" "co"), 0);  // not in the DOS code page
    EXPECT_EQ(IsSpecialActivityName("solo"), 0);
    EXPECT_EQ(IsSpecialActivityName("Pl. solo "), 0);
    // Both overloads shorten the text in place and touch its end alone: leading blanks stay, and a
    // text of nothing but blanks becomes empty.
    std::string text = "  Nuit   ";
    TrimTrailingBlanks(text);
    EXPECT_EQ(text, "  Nuit");
    char blanks[] = "   ";
    TrimTrailingBlanks(blanks);
    EXPECT_STREQ(blanks, "");
}

// Notes are stored in two parts of up to 255 characters, so 300 characters split into 255 and 45.
// The conversion between code pages is byte for byte, so it doesn't move the split, and formatting
// joins the parts without anything between them.
TEST_F(FieldsTest, NotesSplitIntoTwoPartsAndJoinAgain)
{
    DiveRecord rec = Cleared();
    std::string text(300, 'a');
    text[0] = '\xE9';  // Windows é, stored as DOS 0x82
    text[299] = 'z';
    m_fields.ParseNotes(text, rec);
    EXPECT_EQ(std::string(rec.notes1).size(), 255u);
    EXPECT_EQ(std::string(rec.notes2).size(), 45u);
    EXPECT_EQ(rec.notes1[0], '\x82');
    std::string back;
    m_fields.FormatNotes(back, rec);
    EXPECT_EQ(back, text);

    // A short text must also empty the second part, or the 45 characters of the longer note would
    // show up again behind it.
    m_fields.ParseNotes("short", rec);
    EXPECT_STREQ(rec.notes1, "short");
    EXPECT_STREQ(rec.notes2, "");

    // More than the two parts hold: cut, nothing written beyond them.
    const std::uint8_t weightsBefore[2] = {0x34, 0x12};
    // The weights serve as a marker outside the notes: the bytes 0x34, 0x12 read as 0x1234 on a
    // little-endian machine and must survive the 600-character text, of which 2 x 255 = 510 are
    // kept.
    std::memcpy(&rec.weights, weightsBefore, 2);
    m_fields.ParseNotes(std::string(600, 'n'), rec);
    EXPECT_EQ(std::string(rec.notes1), std::string(255, 'n'));
    EXPECT_EQ(std::string(rec.notes2), std::string(255, 'n'));
    EXPECT_EQ(rec.weights, 0x1234);
}

TEST_F(FieldsTest, PartnersAndTextsConvertBetweenCodePages)
{
    DiveRecord rec = Cleared();
    m_fields.ParsePartners("Ren\xE9 & J\xFCrgen", rec);
    EXPECT_STREQ(rec.partners, "Ren\x82 & J\x81rgen");
    std::string out;
    m_fields.FormatPartners(out, rec);
    EXPECT_EQ(out, "Ren\xE9 & J\xFCrgen");
    // The partners field keeps 80 characters; the rest is cut and the call still stores the text.
    // This value is also the one the dive added below shows.
    m_fields.ParsePartners(std::string(100, 'p'), rec);
    EXPECT_EQ(std::string(rec.partners), std::string(80, 'p'));

    SetText(rec.site, "Ar\x8A" "che");
    SetText(rec.suitModel, "Semi 7mm");
    const int n = AddDive(rec);
    m_fields.FormatSiteOfDive(out, n);
    EXPECT_EQ(out, "Ar\xE8" "che");
    m_fields.FormatSuitModelOfDive(out, n);
    EXPECT_EQ(out, "Semi 7mm");
    m_fields.FormatPartnersOfDive(out, n);
    EXPECT_EQ(out, std::string(80, 'p'));
}

// These values are floats in metric units, unlike the typed fields kept as whole hundredths. An
// air consumption or mean depth of 0 means there is nothing to show, so its text is empty.
TEST_F(FieldsTest, ComputedNumbersOfADive)
{
    DiveRecord rec = Cleared();
    rec.airConsumption = 18.25f;
    rec.meanDepth = 12.5f;
    rec.profileMaxDepth = 20.0f;
    const int n = AddDive(rec);
    rec.airConsumption = 0.0f;
    rec.meanDepth = 0.0f;
    const int none = AddDive(rec);
    // The mean over all dives is held by the logbook, not by a dive, so it is set there directly.
    theLogbook.m_meanConsumption = 20.0f;

    std::string out;
    m_fields.FormatAirConsumptionOfDive(out, n);
    EXPECT_EQ(out, "18.2");
    m_fields.FormatAverageDepthOfDive(out, n);
    EXPECT_EQ(out, "12.5");
    m_fields.FormatMeanAirConsumption(out);
    EXPECT_EQ(out, "20.0");
    // The value comes from profileMaxDepth, the one depth maximum this test sets; the maxDepth
    // field is left cleared.
    EXPECT_DOUBLE_EQ(m_fields.GetMaxDepth(n), 20.0);
    EXPECT_DOUBLE_EQ(m_fields.GetAverageDepth(n), 12.5);
    m_fields.FormatAirConsumptionOfDive(out, none);
    EXPECT_EQ(out, "");
    m_fields.FormatAverageDepthOfDive(out, none);
    EXPECT_EQ(out, "");

    SetMetric(false);
    m_fields.FormatAirConsumptionOfDive(out, n);
    // 18.25 litres are about 0.644 cubic feet, so the imperial text needs two decimals where the
    // metric one has one.
    EXPECT_EQ(out, "0.64");
    m_fields.FormatAverageDepthOfDive(out, n);
    EXPECT_EQ(out, "41");
    EXPECT_NEAR(m_fields.GetMaxDepth(n), 65.617, 0.001);
    EXPECT_DOUBLE_EQ(m_fields.GetAirConsumption(n), 18.25);  // litres in both systems
}

TEST_F(FieldsTest, NumbersAndSamplesOfADive)
{
    DiveRecord rec = Cleared();
    rec.diveNumber = 117;
    rec.rawLength = 40;
    rec.sampleCount = 2;
    rec.samples[1].depth = -3.5f;
    const int n = AddDive(rec);
    EXPECT_EQ(m_fields.GetDiveNumber(n), 117);
    EXPECT_EQ(m_fields.GetRawProfileLength(n), 40);
    EXPECT_EQ(m_fields.GetSampleCount(n), 2);
    // Samples are handed out as a pointer, not as a copy for the caller, so it is checked for null
    // before it is indexed.
    const DiveSample* samples = m_fields.GetSamples(n);
    ASSERT_NE(samples, nullptr);
    EXPECT_FLOAT_EQ(samples[1].depth, -3.5f);
    // The pointer is into the working copy, not the logbook.
    EXPECT_NE(samples, theLogbook.m_dives[0].samples);
    const DiveSample* one = m_fields.GetSample(n, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->depth, -3.5f);
    EXPECT_EQ(m_fields.GetSample(n, -1), nullptr);
    // The tested upper limit is the capacity of the sample array, not this dive's count of 2; an
    // index on either side of the array gives null.
    EXPECT_EQ(m_fields.GetSample(n, DiveRecord::kMaxSamples), nullptr);

    // A number too large for the 16-bit field is held at 32767. A plain cast would turn 40000 into
    // -25536.
    m_fields.SetDiveNumber(40000, rec);
    EXPECT_EQ(rec.diveNumber, 32767);
    m_fields.SetDiveNumber(12, rec);
    EXPECT_EQ(rec.diveNumber, 12);

    EXPECT_EQ(m_fields.ProfileKindLetter(0), ' ');
    EXPECT_EQ(m_fields.ProfileKindLetter(1), 'P');
    EXPECT_EQ(m_fields.ProfileKindLetter(2), 'H');
    EXPECT_EQ(m_fields.ProfileKindLetter(3), ' ');
}

// A computer type is a number whose name may be replaced by an entry in the profile. A type
// without a name shows as "Typ: " and its number, while its model text stays empty.
TEST_F(FieldsTest, ComputerTypeTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string ini = dir.path().toStdString() + "/Mavix.ini";
    ASSERT_TRUE(platform::writeFileAtomic(ini, "[Computertyp]\r\nCT068=Mon Zevra\r\n"));
    // The names are looked up in the current profile, so the file must be written and selected
    // before the first text is asked for.
    platform::setCurrentProfile(ini);

    DiveRecord rec = Cleared();
    const int manual = AddDive(rec);
    rec.computerType = 99;
    const int unknown = AddDive(rec);
    rec.computerType = 68;
    const int renamed = AddDive(rec);
    rec.computerType = 31;
    const int known = AddDive(rec);
    rec.computerType = 177;
    const int imported = AddDive(rec);

    std::string out;
    m_fields.FormatComputerTypeOfDive(out, manual);
    EXPECT_EQ(out, "Donn\xE9" "e manuelles");
    m_fields.FormatComputerModelOfDive(out, manual);
    EXPECT_EQ(out, "Donn\xE9" "e manuelles");
    m_fields.FormatComputerTypeOfDive(out, unknown);
    EXPECT_EQ(out, "Typ: 99");
    m_fields.FormatComputerModelOfDive(out, unknown);
    EXPECT_EQ(out, "");
    m_fields.FormatComputerTypeOfDive(out, renamed);
    EXPECT_EQ(out, "Mon Zevra");
    // The logbook array counts from 0, so index 3 is the fourth dive added, the one held in known.
    m_fields.FormatComputerType(out, theLogbook.m_dives[3]);
    EXPECT_EQ(out, "Corvex Orvan");
    // Just the low byte of the type counts: 31 + 256 = 287 is 0x011F, and 0x1F is 31 again.
    ComputerTypeText(out, 31 + 256);
    EXPECT_EQ(out, "Corvex Orvan");

    EXPECT_EQ(IsManualEntryDive(manual), 1);
    EXPECT_EQ(IsManualEntryDive(known), 0);
    EXPECT_EQ(IsImportedDive(imported), 1);
    EXPECT_EQ(IsImportedDive(known), 0);
    EXPECT_EQ(m_fields.HasAirIntegrationOfDive(renamed), 1);
    EXPECT_EQ(m_fields.HasAirIntegrationOfDive(known), 0);
    EXPECT_EQ(IsNitroxComputerType(244), 1);
    EXPECT_EQ(IsNitroxComputerType(68), 0);
    EXPECT_EQ(IsO2ComputerType(164), 1);
    EXPECT_EQ(IsImportComputerType(179), 1);

    // The current profile outlives this test, but dir deletes its folder on leaving, so the
    // setting must not go on naming that file.
    platform::setCurrentProfile("");
}

// --- flag words -------------------------------------------------------------------------

TEST_F(FieldsTest, TristatesOnRecordsAndFlagWords)
{
    // One three-way choice kept in two neighbouring bits, low and low + 1. The get and set pair
    // works on a record, the getIn and setIn pair on a bare flag word; both must agree.
    struct Tristate {
        const char* name;
        std::uint16_t DiveRecord::*field;
        int low;
        int (CDiveFields::*get)(const DiveRecord&) const;
        void (CDiveFields::*set)(int, DiveRecord&) const;
        int (*getIn)(std::uint16_t);
        void (*setIn)(int, std::uint16_t*);
    };
    const Tristate tristates[] = {
        {"deco", &DiveRecord::diveTypeBits, 2, &CDiveFields::GetDecoState,
         &CDiveFields::SetDecoState, &CDiveFields::GetDecoStateIn, &CDiveFields::SetDecoStateIn},
        {"ascent", &DiveRecord::diveTypeBits, 4, &CDiveFields::GetAscentState,
         &CDiveFields::SetAscentState, &CDiveFields::GetAscentStateIn,
         &CDiveFields::SetAscentStateIn},
        {"water", &DiveRecord::diveTypeBits, 6, &CDiveFields::GetWaterState,
         &CDiveFields::SetWaterState, &CDiveFields::GetWaterStateIn,
         &CDiveFields::SetWaterStateIn},
        {"shore", &DiveRecord::specialActivityBits, 8, &CDiveFields::GetShoreState,
         &CDiveFields::SetShoreState, &CDiveFields::GetShoreStateIn,
         &CDiveFields::SetShoreStateIn},
        {"role", &DiveRecord::specialActivityBits, 10, &CDiveFields::GetRoleState,
         &CDiveFields::SetRoleState, &CDiveFields::GetRoleStateIn, &CDiveFields::SetRoleStateIn},
    };
    for (const Tristate& t : tristates) {
        const std::uint16_t lowBit = static_cast<std::uint16_t>(1u << t.low);
        const std::uint16_t highBit = static_cast<std::uint16_t>(1u << (t.low + 1));
        // For deco, low is 2, so the pair is 0x0004 and 0x0008 and the mask of the other bits is
        // 0xFFF3.
        const std::uint16_t others = static_cast<std::uint16_t>(0xFFFF & ~(lowBit | highBit));
        // state -> bits, on a word whose other bits are all set (they must stay)
        const struct {
            // State 0 sets the low bit, 1 the high bit, and anything else, such as 7, leaves both
            // clear. Starting from 0xFFFF shows that the setter clears the other bit of the pair:
            // deco state 0 gives 0xFFF7.
            int state;
            std::uint16_t bits;
        } sets[] = {{0, lowBit}, {1, highBit}, {2, 0}, {7, 0}};
        for (const auto& s : sets) {
            DiveRecord rec = Cleared();
            rec.*t.field = 0xFFFF;
            (m_fields.*t.set)(s.state, rec);
            EXPECT_EQ(rec.*t.field, others | s.bits) << t.name << " " << s.state;
            std::uint16_t word = 0xFFFF;
            t.setIn(s.state, &word);
            EXPECT_EQ(word, others | s.bits) << t.name << " " << s.state;
        }
        // bits -> state: the high bit wins
        const struct {
            std::uint16_t bits;
            int state;
        } gets[] = {{0, 2}, {lowBit, 0}, {highBit, 1}, {static_cast<std::uint16_t>(lowBit | highBit), 1}};
        for (const auto& g : gets) {
            DiveRecord rec = Cleared();
            rec.*t.field = g.bits;
            EXPECT_EQ((m_fields.*t.get)(rec), g.state) << t.name << " " << g.bits;
            // The same states must come out when the neighbouring bits are all set, so a getter
            // has to look at its own pair alone.
            EXPECT_EQ(t.getIn(static_cast<std::uint16_t>(g.bits | others)), g.state) << t.name;
        }
    }
}

TEST_F(FieldsTest, SingleFlagsOnRecordsAndFlagWords)
{
    struct Flag {
        const char* name;
        std::uint16_t DiveRecord::*field;
        int bit;
        int (CDiveFields::*is)(const DiveRecord&) const;
        void (CDiveFields::*set)(int, DiveRecord&) const;
        int (*isIn)(std::uint16_t);
        void (*setIn)(int, std::uint16_t*);
    };
// Builds a table row by pasting the name into the accessor names: FLAG(Nitrox, diveTypeBits, 8)
// takes IsNitrox, SetNitrox, IsNitroxIn and SetNitroxIn. An accessor that doesn't follow this
// pattern won't compile here.
#define FLAG(name, field, bit)                                                                   \
    Flag { #name, &DiveRecord::field, bit, &CDiveFields::Is##name, &CDiveFields::Set##name,     \
           &CDiveFields::Is##name##In, &CDiveFields::Set##name##In }
    const Flag flags[] = {
        FLAG(Nitrox, diveTypeBits, 8),        FLAG(Scr, diveTypeBits, 9),
        FLAG(LeisureDive, activityBits, 0),   FLAG(ClubDive, activityBits, 1),
        FLAG(TrainingDive, activityBits, 2),  FLAG(InstructionDive, activityBits, 3),
        FLAG(NightDive, activityBits, 4),     FLAG(CaveDive, activityBits, 5),
        FLAG(IceDive, activityBits, 6),       FLAG(SearchDive, activityBits, 7),
        FLAG(WreckDive, activityBits, 8),     FLAG(RiverDive, activityBits, 9),
        FLAG(CurrentDive, activityBits, 10),  FLAG(PhotoDive, activityBits, 11),
    };
#undef FLAG
    // The value 5 shows that any non-zero argument sets the flag, and that it is stored as one bit
    // and read back as 1. Clearing starts from 0xFFFF, so a setter that touched a neighbouring bit
    // would be caught.
    for (const Flag& f : flags) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << f.bit);
        DiveRecord rec = Cleared();
        (m_fields.*f.set)(5, rec);
        EXPECT_EQ(rec.*f.field, bit) << f.name;
        EXPECT_EQ((m_fields.*f.is)(rec), 1) << f.name;
        rec.*f.field = 0xFFFF;
        (m_fields.*f.set)(0, rec);
        EXPECT_EQ(rec.*f.field, 0xFFFF & ~bit) << f.name;
        EXPECT_EQ((m_fields.*f.is)(rec), 0) << f.name;

        std::uint16_t word = 0;
        f.setIn(1, &word);
        EXPECT_EQ(word, bit) << f.name;
        EXPECT_EQ(f.isIn(word), 1) << f.name;
        // With all bits but its own set, the flag must still read as 0.
        EXPECT_EQ(f.isIn(static_cast<std::uint16_t>(~bit)), 0) << f.name;
    }
}

} // namespace

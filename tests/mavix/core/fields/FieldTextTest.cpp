// Numbers, times and dates of a dive as text and back, metric and imperial.

#include "FieldsFixture.h"

#include "mavix/core/DateUtil.h"

#include <functional>
#include <string>

namespace {

using Formatter = std::function<void(const CDiveFields&, std::string&, int)>;

// Checks how CDiveFields turns the stored numbers of a dive into text and typed text back into
// numbers. Tables tie a field name to its record member and its formatter or parser, so a case
// names its field and a lookup finds what to call. The unit system is shared state that both
// directions depend on, so a test sets it before the call. Stored values are 16-bit: minutes for
// times, hundredths of a metric unit for the measures, and 32767 for an empty field. A parser that
// can't store a value returns false and leaves its target alone.
struct FormatCase {
    const char* name;
    bool metric;
    int value;
    const char* text;
};

// The record field of each formatter, written from the case's value.
struct FieldFormatter {
    const char* name;
    std::int16_t DiveRecord::*field;
    void (CDiveFields::*format)(std::string&, const DiveRecord&) const;
};

// Tank volume appears twice, as its plain and its aligned form are two views of one field. The
// tests find rows by name, so a name must be unique and match the one in the cases.
const FieldFormatter kFieldFormatters[] = {
    {"start time", &DiveRecord::startTime, &CDiveFields::FormatStartTime},
    {"interval", &DiveRecord::surfaceInterval, &CDiveFields::FormatSurfaceInterval},
    {"duration", &DiveRecord::diveTime, &CDiveFields::FormatDuration},
    {"max depth", &DiveRecord::maxDepth, &CDiveFields::FormatMaxDepth},
    {"visibility", &DiveRecord::visibility, &CDiveFields::FormatVisibility},
    {"air temp", &DiveRecord::airTemperature, &CDiveFields::FormatAirTemp},
    {"water temp", &DiveRecord::waterTemperature, &CDiveFields::FormatWaterTemp},
    {"tank volume", &DiveRecord::tankVolume, &CDiveFields::FormatTankVolume},
    {"tank aligned", &DiveRecord::tankVolume, &CDiveFields::FormatTankVolumeAligned},
    {"pressure used", &DiveRecord::pressureUsed, &CDiveFields::FormatPressureUsed},
    {"start pressure", &DiveRecord::tankStartPressure, &CDiveFields::FormatStartPressure},
    {"weights", &DiveRecord::weights, &CDiveFields::FormatWeights},
};

// Searches the table by content of the name. An unknown name throws, so a misspelt case fails its
// test instead of running with a wrong formatter.
const FieldFormatter& FormatterNamed(const std::string& name)
{
    for (const FieldFormatter& f : kFieldFormatters) {
        if (name == f.name)
            return f;
    }
    throw std::runtime_error("no formatter " + name);
}

TEST_F(FieldsTest, RecordFieldsFormatMetricAndImperial)
{
    // Imperial texts often drop the decimal: air at 2000 gives "68", but water gives "68.0". 12
    // litres shown as 84 and 15 as 105 are both 7 cubic feet per litre. In the aligned form two
    // blanks stand for a missing leading digit, so "  9.5" is one character longer than "10.0".
    const FormatCase cases[] = {
        {"start time", true, 605, "10:05"},
        {"start time", false, 605, "10:05"},
        {"duration", true, 90, "01:30"},
        {"interval", true, 0, "00:00"},
        {"max depth", true, 1234, "12.3"},
        {"max depth", false, 1004, "33"},
        {"visibility", true, 1500, "15"},
        {"visibility", false, 1500, "49"},
        {"air temp", true, 2000, "20.0"},
        {"air temp", false, 2000, "68"},
        {"water temp", true, -150, "-1.5"},
        {"water temp", false, 2000, "68.0"},
        {"tank volume", true, 1200, "12.0"},
        {"tank volume", false, 1200, "84"},
        {"tank aligned", true, 950, "  9.5"},
        {"tank aligned", true, 990, "  9.9"},
        {"tank aligned", true, 1000, "10.0"},
        {"tank aligned", false, 1200, "  84"},
        {"tank aligned", false, 1500, "105"},
        {"pressure used", true, 20000, "200"},
        {"pressure used", false, 20000, "2900"},
        {"pressure used", false, 100, "15"},
        {"start pressure", true, 20000, "200"},
        {"start pressure", false, 0, "0"},
        {"weights", true, 550, "5.5"},
        {"weights", false, 1000, "22.0"},
    };
    for (const FormatCase& c : cases) {
        SetMetric(c.metric);
        const FieldFormatter& f = FormatterNamed(c.name);
        DiveRecord rec = Cleared();
        rec.*f.field = static_cast<std::int16_t>(c.value);
        std::string out = "stale";
        (m_fields.*f.format)(out, rec);
        EXPECT_EQ(out, c.text) << c.name << (c.metric ? " metric " : " imperial ") << c.value;
    }
}

// The empty mark has to be caught before any conversion; otherwise 32767 would show as a depth of
// some 327.7 m. A cleared record must therefore give empty text in both unit systems.
TEST_F(FieldsTest, EmptyValueFormatsEmptyEverywhere)
{
    for (bool metric : {true, false}) {
        SetMetric(metric);
        const DiveRecord rec = Cleared();
        for (const FieldFormatter& f : kFieldFormatters) {
            std::string out = "stale";
            (m_fields.*f.format)(out, rec);
            EXPECT_EQ(out, "") << f.name << (metric ? " metric" : " imperial");
        }
        std::string out = "stale";
        // The value forms take a plain number instead of a record, so the empty mark is passed in
        // directly.
        m_fields.FormatTankVolumeValue(out, 32767);
        EXPECT_EQ(out, "");
        m_fields.FormatWeightsValue(out, 32767);
        EXPECT_EQ(out, "");
        m_fields.FormatDate(out, rec);
        EXPECT_EQ(out, "");
    }
}

TEST_F(FieldsTest, ValueFormsFollowTheUnits)
{
    std::string out;
    m_fields.FormatTankVolumeValue(out, 1500);
    EXPECT_EQ(out, "15.0");
    m_fields.FormatWeightsValue(out, 450);
    EXPECT_EQ(out, "4.5");
    SetMetric(false);
    m_fields.FormatTankVolumeValue(out, 1500);
    EXPECT_EQ(out, "105");
    m_fields.FormatWeightsValue(out, 450);
    EXPECT_EQ(out, "9.9");
    m_fields.FormatHundredthsLitresAsCubicFeetAligned(out, 32767);
    EXPECT_EQ(out, "");
    // The last argument chooses whole degrees: 0 hundredths Celsius is "32.0" without it and "32"
    // with it.
    m_fields.FormatHundredthsCelsiusAsFahrenheit(out, 0, false);
    EXPECT_EQ(out, "32.0");
    m_fields.FormatHundredthsCelsiusAsFahrenheit(out, 0, true);
    EXPECT_EQ(out, "32");
}

// --- parsers ---------------------------------------------------------------------------

struct FieldParser {
    // The way back from FieldFormatter: parse tells by its result whether the text was accepted,
    // and writes the member named here.
    const char* name;
    std::int16_t DiveRecord::*field;
    bool (CDiveFields::*parse)(const std::string&, DiveRecord&) const;
};

// The aligned tank form has no row, since it is a way of showing the volume and not of typing it.
const FieldParser kFieldParsers[] = {
    {"start time", &DiveRecord::startTime, &CDiveFields::ParseStartTime},
    {"interval", &DiveRecord::surfaceInterval, &CDiveFields::ParseSurfaceInterval},
    {"duration", &DiveRecord::diveTime, &CDiveFields::ParseDuration},
    {"max depth", &DiveRecord::maxDepth, &CDiveFields::ParseMaxDepth},
    {"visibility", &DiveRecord::visibility, &CDiveFields::ParseVisibility},
    {"air temp", &DiveRecord::airTemperature, &CDiveFields::ParseAirTemp},
    {"water temp", &DiveRecord::waterTemperature, &CDiveFields::ParseWaterTemp},
    {"tank volume", &DiveRecord::tankVolume, &CDiveFields::ParseTankVolume},
    {"pressure used", &DiveRecord::pressureUsed, &CDiveFields::ParsePressureUsed},
    {"start pressure", &DiveRecord::tankStartPressure, &CDiveFields::ParseStartPressure},
    {"weights", &DiveRecord::weights, &CDiveFields::ParseWeights},
};

const FieldParser& ParserNamed(const std::string& name)
{
    for (const FieldParser& p : kFieldParsers) {
        if (name == p.name)
            return p;
    }
    throw std::runtime_error("no parser " + name);
}

struct ParseCase {
    const char* name;
    bool metric;
    const char* text;
    int stored;  // kRefused: the parser refuses and the field keeps its value
};
// Lies outside the 16-bit range, so it can't be mistaken for a stored value.
constexpr int kRefused = -99999;
// Differs from every result expected below, so a field that still holds it was not written.
constexpr std::int16_t kBefore = 4321;

TEST_F(FieldsTest, TypedTextsStoreTheirFields)
{
    // Times are hours x 60 + minutes: "7:5" is 425, and "546:06" is 32766, the highest that fits
    // below the empty mark. A typed time of zero is stored as empty. Whole-number entry drops the
    // fraction, so "12.9" gives 1200, and 50 ft, about 15.24 m, gives 1500. A pressure used of 350
    // bar would need 35000 and is refused, while a start pressure that high is held at 32000.
    const ParseCase cases[] = {
        // time entry
        {"duration", true, "1:30", 90},
        {"duration", true, "90", 90},
        {"duration", true, "0:00", 32767},
        {"duration", true, "0", 32767},
        {"duration", true, "", 32767},
        {"start time", true, "0:00", 32767},
        {"start time", true, "23:59", 1439},
        {"start time", false, "7:5", 425},
        {"interval", true, "2:", 120},
        {"interval", true, "abc:10", 32767},
        {"interval", true, "546:06", 32766},
        {"interval", true, "546:07", kRefused},
        {"duration", true, "99999999999999999999", kRefused},
        // decimal entry
        {"max depth", true, "12.34", 1234},
        {"max depth", true, "-100", 32767},
        {"max depth", true, "abc", 0},
        {"max depth", true, "", 32767},
        {"max depth", true, " 7.5m", 750},
        {"max depth", true, "327.66", 32766},
        {"max depth", true, "400", kRefused},
        {"max depth", true, "inf", kRefused},
        {"max depth", true, "1e30", kRefused},
        {"max depth", false, "33", 1004},
        {"max depth", false, "-100", -3046},  // not the empty value
        {"air temp", true, "-2.5", -250},
        {"air temp", false, "68", 2000},
        {"water temp", false, "50", 1000},
        {"tank volume", true, "12", 1200},
        {"tank volume", false, "84", 1200},
        {"weights", true, "5.5", 550},
        {"weights", false, "22", 997},
        // whole-number entry
        {"visibility", true, "12", 1200},
        {"visibility", true, "12.9", 1200},
        {"visibility", false, "50", 1500},
        {"visibility", true, "-100", 32767},
        {"pressure used", true, "200", 20000},
        {"pressure used", true, "327", 32700},
        {"pressure used", true, "350", kRefused},
        {"pressure used", false, "2900", 20000},
        {"pressure used", true, "", 32767},
        {"start pressure", true, "350", 32000},
        {"start pressure", true, "99999999999", 32000},
        {"start pressure", false, "5000", 32000},
        {"start pressure", true, "-400", kRefused},
    };
    for (const ParseCase& c : cases) {
        SetMetric(c.metric);
        const FieldParser& p = ParserNamed(c.name);
        DiveRecord rec = Cleared();
        rec.*p.field = kBefore;
        const bool ok = (m_fields.*p.parse)(c.text, rec);
        const std::string what =
            std::string(c.name) + (c.metric ? " metric '" : " imperial '") + c.text + "'";
        // A refusal is checked twice over: the result is false and the field keeps its earlier
        // value. An accepted text must return true even when it stores the empty mark.
        if (c.stored == kRefused) {
            EXPECT_FALSE(ok) << what;
            EXPECT_EQ(rec.*p.field, kBefore) << what;
        } else {
            EXPECT_TRUE(ok) << what;
            EXPECT_EQ(rec.*p.field, c.stored) << what;
        }
    }
}

TEST_F(FieldsTest, OnlyTheFirst31CharactersAreRead)
{
    DiveRecord rec = Cleared();
    // 31 blanks push the number out of the work area: nothing is read, 0 is stored.
    EXPECT_TRUE(m_fields.ParseMaxDepth(std::string(31, ' ') + "12", rec));
    EXPECT_EQ(rec.maxDepth, 0);
    // 29 blanks and two digits make exactly 31 characters, so the number is still read in full.
    EXPECT_TRUE(m_fields.ParseMaxDepth(std::string(29, ' ') + "12", rec));
    EXPECT_EQ(rec.maxDepth, 1200);
}

// These parsers write an int, yet keep to the range of the 16-bit fields: "400" would be 40000,
// which an int could hold, and is refused with value still 7. In metric units a typed "-100"
// counts as empty.
TEST_F(FieldsTest, ValueParsersWriteAnIntAndRefuseWhatNoFieldHolds)
{
    int value = 7;
    EXPECT_TRUE(m_fields.ParseTankVolumeValue("15", value));
    EXPECT_EQ(value, 1500);
    EXPECT_TRUE(m_fields.ParseTankVolumeValue("", value));
    EXPECT_EQ(value, 32767);
    EXPECT_TRUE(m_fields.ParseWeightsValue("-100", value));
    EXPECT_EQ(value, 32767);
    value = 7;
    EXPECT_FALSE(m_fields.ParseWeightsValue("400", value));
    EXPECT_EQ(value, 7);
    SetMetric(false);
    EXPECT_TRUE(m_fields.ParseTankVolumeValue("105", value));
    EXPECT_EQ(value, 1500);
    EXPECT_TRUE(m_fields.ParseWeightsValue("22", value));
    EXPECT_EQ(value, 997);
}

// Clearing an entry must replace the old number with the empty mark and count as success, for
// every parser in the table and in both unit systems.
TEST_F(FieldsTest, EmptyEntriesRoundTrip)
{
    for (bool metric : {true, false}) {
        SetMetric(metric);
        for (const FieldParser& p : kFieldParsers) {
            DiveRecord rec = Cleared();
            rec.*p.field = kBefore;
            EXPECT_TRUE((m_fields.*p.parse)("", rec)) << p.name;
            EXPECT_EQ(rec.*p.field, 32767) << p.name;
        }
    }
}

TEST_F(FieldsTest, FormattedValuesParseBack)
{
    // What a field shows is what it stores again when the diver leaves it alone, in
    // metric units (the display rounds to its own precision).
    struct Case {
        const char* name;
        int value;
    };
    // The values lie on the precision of their display, or they couldn't come back unchanged: 1230
    // shows as "12.3" and returns as 1230, but 1234 would show the same text and lose its last
    // digit.
    const Case cases[] = {{"max depth", 1230}, {"duration", 47},   {"start time", 605},
                          {"air temp", -250},  {"tank volume", 1500}, {"weights", 450},
                          {"visibility", 800}, {"pressure used", 18000}};
    for (const Case& c : cases) {
        const FieldFormatter& f = FormatterNamed(c.name);
        const FieldParser& p = ParserNamed(c.name);
        DiveRecord rec = Cleared();
        rec.*f.field = static_cast<std::int16_t>(c.value);
        std::string text;
        (m_fields.*f.format)(text, rec);
        // The text is parsed into a fresh record, so the result can't be the number left over from
        // formatting.
        DiveRecord back = Cleared();
        ASSERT_TRUE((m_fields.*p.parse)(text, back)) << c.name;
        EXPECT_EQ(back.*p.field, c.value) << c.name << " '" << text << "'";
    }
}

// --- dates -----------------------------------------------------------------------------

TEST_F(FieldsTest, DatesParseWithTwoDigitYears)
{
    struct Case {
        const char* text;
        int day, month, year;  // 0, 0, 0: no date
    };
    // Two-digit years below 40 belong to 2000 and those from 40 on to 1900; without a year it is
    // 2000. A day past the end of the month runs on, so 32 January is 1 February. A day or month
    // of 0, or a text without numbers, means no date.
    const Case cases[] = {
        {"5.6.07", 5, 6, 2007},   {"5.6.85", 5, 6, 1985},   {"5.6", 5, 6, 2000},
        {"5.6.24", 5, 6, 2024},   {"5.6.39", 5, 6, 2039},   {"5.6.40", 5, 6, 1940},
        {"31.12.1999", 31, 12, 1999}, {"32.1.2007", 1, 2, 2007},
        {"0.6.2001", 0, 0, 0},    {"5.0.2001", 0, 0, 0},    {"", 0, 0, 0},
        {"abc", 0, 0, 0},
    };
    for (const Case& c : cases) {
        DiveRecord rec = Cleared();
        rec.date = 12345;
        EXPECT_TRUE(m_fields.ParseDate(c.text, rec)) << c.text;
        // A text without a date is accepted and must overwrite the 12345 set above with the mark
        // for no date; it is not a refusal.
        if (c.day == 0) {
            EXPECT_EQ(rec.date, DiveRecord::kNoDate) << c.text;
        } else {
            EXPECT_EQ(rec.date, theDateUtil.ToDayNumber(c.day, c.month, c.year)) << c.text;
        }
    }
    // Beyond what a day number can show: refused, the date stays.
    DiveRecord rec = Cleared();
    rec.date = 12345;
    EXPECT_FALSE(m_fields.ParseDate("1.1.9999", rec));
    EXPECT_FALSE(m_fields.ParseDate("99999999999.1.2000", rec));
    // A year far below zero is refused too, never wrapped into a plausible one.
    EXPECT_FALSE(m_fields.ParseDate("1.1.-4294967256", rec));
    // The year tried just above would wrap to 40 in 32 bits, as 4294967296 - 4294967256 = 40, and
    // then pass for 1940. This one is far beyond 32 bits as well.
    EXPECT_FALSE(m_fields.ParseDate("1.1.-99999999999999", rec));
    EXPECT_EQ(rec.date, 12345u);
}

TEST_F(FieldsTest, DatesOfDivesFormatAndSplit)
{
    DiveRecord rec = Cleared();
    rec.date = theDateUtil.ToDayNumber(5, 6, 2007);
    const int n = AddDive(rec);
    std::string out;
    m_fields.FormatDateOfDive(out, n);
    EXPECT_EQ(out, "05.06.2007");
    m_fields.FormatDateShortOfDive(out, n);
    EXPECT_EQ(out, "05.06.07");
    m_fields.FormatDateLongOfDive(out, n);
    EXPECT_EQ(out, "Ma, 05.Juin.2007");
    int d = -1, m = -1, y = -1;
    m_fields.GetDateOfDive(d, m, y, n);
    // Day, month and year are folded into one number: 5 x 10000 + 6 x 100 + 7 = 50607. Taking the
    // year modulo 100 accepts both 7 and 2007.
    EXPECT_EQ(d * 10000 + m * 100 + y % 100, 50607);
    // The three variables still hold the date from the call before, so a sum of 0 shows that they
    // were overwritten.
    m_fields.GetDateOfDive(d, m, y, n + 1);  // outside the logbook: no date
    EXPECT_EQ(d + m + y, 0);
    m_fields.FormatDateOfDive(out, 0);
    EXPECT_EQ(out, "");
}

} // namespace

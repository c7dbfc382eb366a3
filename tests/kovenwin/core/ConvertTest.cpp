/*
 * Checks the conversions between stored dive values and the texts shown for them, in both
 * directions where both exist. Many of these routines read state shared by the whole process: the
 * desktop's units and language, the short date format, the system profile and the clock. The
 * fixture therefore gives each test a known start and puts that state back afterwards, and a test
 * sets what it needs before it calls a conversion. The value 32767 stands for "no value"
 * throughout and is paired with an empty text.
 */
#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/FileIo.h"
#include "platform/base/SystemProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConvertTest : public ::testing::Test {
protected:
    // The profile path names a file in the temporary directory that does not exist until profile()
    // writes it. The fixed clock makes "today" a date the tests can state.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::setSystemProfilePath(dir_.filePath("system.ini").toStdString());
        platform::setShortDateFormat("");
        platform::Clock::setFixed(1686823200);  // 15 June 2023, 12:00 in Paris
    }
    // These settings outlive the fixture object, so without the reset they would reach the next
    // test in the process.
    void TearDown() override
    {
        Desktop = TDesktopRec();
        platform::setShortDateFormat("");
        platform::setSystemProfilePath("");
        platform::Clock::clearFixed();
    }
    void profile(const std::string& text)
    {
        // ASSERT_TRUE leaves just this helper when the write fails; the calling test goes on with
        // its failure recorded.
        ASSERT_TRUE(platform::writeFileAtomic(dir_.filePath("system.ini").toStdString(), text));
        platform::setSystemProfilePath(dir_.filePath("system.ini").toStdString());
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(ConvertTest, MinutesAndTheirTexts)
{
    struct Out {
        int m;
        const char* text;
    };
    // Hours do not wrap at a day, so 7200 gives 120:00, and the sign stands before the whole time:
    // -75 is one hour and 15 minutes below zero.
    for (const Out& c : {Out{75, "01:15"}, Out{0, "00:00"}, Out{1439, "23:59"}, Out{7200, "120:00"},
                         Out{32767, ""}, Out{-75, "-01:15"}})
        EXPECT_EQ(MinutesToText(c.m), c.text) << c.m;

    struct In {
        const char* text;
        int m;
    };
    // Both sides of the colon need a digit, but text after the minutes is ignored and minutes may
    // pass 59. The sign covers the whole time, so "-0:10" is -10 although its hours are 0. The
    // largest time is 546:06, 546 * 60 + 6 = 32766; one minute more would equal the mark for no
    // value.
    const In cases[] = {
        {"1:5", 65},      {"01:15", 75},    {"0:90", 90},     {"120:00", 7200}, {"23:59", 1439},
        {"1:30abc", 90},  {" 2:05", 125},   {"-1:30", -90},  {"-0:10", -10}, {"-01:15", -75},   {"45", 32767},    {"", 32767},
        {"-", 32767},     {"a:10", 32767},  {"1:", 32767},    {"1:x", 32767},   {":30", 32767},
        {"546:06", 32766}, {"546:07", 32767}, {"9999:00", 32767},
    };
    for (const In& c : cases)
        EXPECT_EQ(TextToMinutes(c.text), c.m) << c.text;
}

TEST_F(ConvertTest, UnitValuesInBothUnitSystems)
{
    struct Case {
        int value;
        TUnit unit;
        const char* metric;
        const char* imperial;
    };
    // Values are hundredths of the metric unit: -250 is -2.5 degrees, shown as -3, and -2.5 * 1.8
    // + 32 = 27.5 is shown as 28. The degree strings are split because a hex escape would
    // otherwise take the following C or F as another digit.
    const Case cases[] = {
        {1850, TUnit::Depth, "18.5 m", "61 ft"},
        {1234, TUnit::Depth, "12.3 m", "41 ft"},
        {20000, TUnit::Pressure, "200 bar", "2901 psi"},
        {40000, TUnit::Pressure, "400 bar", "5802 psi"},  // air used, read unsigned
        {1200, TUnit::Volume, "12.0 l", "84.0 cft"},
        {1275, TUnit::Temperature, "13 \xB0" "C", "55 \xB0" "F"},
        {-250, TUnit::Temperature, "-3 \xB0" "C", "28 \xB0" "F"},
        {32767, TUnit::Depth, "", ""},
    };
    for (const Case& c : cases) {
        Desktop.Units = 0;
        EXPECT_EQ(UnitValueToText(c.value, c.unit), c.metric) << c.value;
        Desktop.Units = 1;
        EXPECT_EQ(UnitValueToText(c.value, c.unit), c.imperial) << c.value;
    }

    struct Back {
        const char* text;
        TUnit unit;
        bool imperial;
        int value;
    };
    // The way back starts from the rounded text, so it need not return the first value: 1850 is
    // shown as 61 ft, and 61 / 3.3 gives 1848. The unit may be missing, but a malformed number or
    // one outside 16 bits gives 32767.
    const Back backs[] = {
        {"61 ft", TUnit::Depth, true, 1848},     {"61", TUnit::Depth, true, 1848},
        {"18.5 m", TUnit::Depth, false, 1850},   {"12.3", TUnit::Depth, false, 1230},
        {"13 \xB0" "C", TUnit::Temperature, false, 1300}, {"55 \xB0" "F", TUnit::Temperature, true, 1278},
        {"0.005 m", TUnit::Depth, false, 0},     {"0.015 m", TUnit::Depth, false, 2},  // halves to even
        {"", TUnit::Depth, false, 32767},        {"abc", TUnit::Depth, false, 32767},
        {"1.2.3", TUnit::Depth, false, 32767},   {"0x10", TUnit::Depth, false, 32767},
        {"327.66 m", TUnit::Depth, false, 32766}, {"327.67 m", TUnit::Depth, false, 32767},
        {"400 m", TUnit::Depth, false, 32767},   {"-327.68", TUnit::Depth, false, -32768},
        {"-400", TUnit::Depth, false, 32767},
    };
    for (const Back& c : backs) {
        Desktop.Units = c.imperial ? 1 : 0;
        EXPECT_EQ(TextToUnitValue(c.text, c.unit), c.value) << c.text;
    }
}

TEST_F(ConvertTest, RealToTextRoundsHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding follows the decimal number as written: 1.005 is stored slightly below that value in
    // binary, yet must give 1.01. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {18.5, 1, "18.5"},  {12.34, 1, "12.3"},  {0.05, 1, "0.1"},   {0.25, 1, "0.3"},  {2.5, 0, "3"},
        {-2.5, 0, "-3"},    {9.96, 1, "10.0"},   {0.0, 2, "0.00"},   {-0.04, 1, "0.0"}, {12345.0, 0, "12345"},
        {0.004, 1, "0.0"},  {1.005, 2, "1.01"},  {61.05, 0, "61"},   {99999.95, 1, "100000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealToText(c.value, c.decimals), c.text) << c.value << '/' << c.decimals;
}

TEST_F(ConvertTest, DatesInTheShortFormatWithWeekdaysByLanguage)
{
    const std::int32_t day = static_cast<std::int32_t>(platform::dayNumberOf(2000, 1, 2));  // a Sunday
    EXPECT_EQ(DayToText(day, false), "02.01.2000");
    const char* sunday[] = {"So", "Sun", "Dim", "Dom", "Dom"};
    for (std::uint8_t language = 0; language < 5; ++language) {
        Desktop.Language = language;
        EXPECT_EQ(DayToText(day, true), std::string(sunday[language]) + ", 02.01.2000");
    }
    Desktop.Language = 0;
    // Weekdays count from Sunday as 0, so 6 is Saturday and 4 Thursday. Languages 3 and 4 share
    // "Dom", and Thursday tells them apart.
    EXPECT_EQ(WeekdayAbbreviation(6), "Sa");
    Desktop.Language = 4;
    EXPECT_EQ(WeekdayAbbreviation(4), "Gio");

    for (std::int32_t none : {0, 1000000, -1})
        EXPECT_EQ(DayToText(none, true), "") << none;

    EXPECT_EQ(TextToDay("02.01.2000"), day);
    // An impossible day does not roll over into March.
    EXPECT_EQ(TextToDay("31.02.2000"), platform::dayNumberOf(2023, 6, 15));  // no date: today
    EXPECT_EQ(TextToDay(""), platform::dayNumberOf(2023, 6, 15));
}

TEST_F(ConvertTest, FourDigitYearsFromTheProfilesFormat)
{
    struct Case {
        const char* profile;
        const char* want;
    };
    const Case cases[] = {
        {"dd.MM.yy", "dd.MM.yyyy"}, {"M/d/y", "M/d/yyyy"}, {"yy-MM-dd", "yyyy-MM-dd"},
        {"dd.MM.yyyy", "dd.MM.yyyy"}, {"", "dd.MM.yyyy"},
    };
    for (const Case& c : cases) {
        profile(std::string("[Intl]\r\nsShortDate=") + c.profile + "\r\n");
        // Clears the format left by the case before, so that the result comes from this profile.
        platform::setShortDateFormat("");
        UseFourDigitYear();
        EXPECT_EQ(platform::shortDateFormat(), c.want) << c.profile;
    }
    profile("[Intl]\r\nsShortDate=dd.MM.yy\r\n");
    platform::setShortDateFormat("");
    UseFourDigitYear();
    EXPECT_EQ(DayToText(static_cast<std::int32_t>(platform::dayNumberOf(1999, 12, 31)), false), "31.12.1999");
}

TEST_F(ConvertTest, SmallRoutines)
{
    EXPECT_TRUE(HasFlags(0x39, 0x09));
    EXPECT_FALSE(HasFlags(0x39, 0x06));
    // An empty mask counts as held.
    EXPECT_TRUE(HasFlags(0, 0));
    EXPECT_EQ(FileNameOnly("/home/diver/Logs/Tour.LOG"), "Tour.LOG");
    EXPECT_EQ(FileNameOnly("C:\\KOVENWIN\\EXAMPLE.LOG"), "EXAMPLE.LOG");
    EXPECT_EQ(FileNameOnly("plain.log"), "plain.log");

    const std::string file = dir_.filePath("there.log").toStdString();
    // Asked before the file is written, to see the refusal first.
    EXPECT_FALSE(CanOpenFile(file));
    ASSERT_TRUE(platform::writeFileAtomic(file, "x"));
    EXPECT_TRUE(CanOpenFile(file));
    EXPECT_FALSE(CanOpenFile(""));

    TDiveText text;
    SetPStr(text, std::string(300, 'a'));
    EXPECT_EQ(PStrToText(text).size(), 255u);
    SetPStr(text, "");
    EXPECT_TRUE(text.empty());
}

TEST_F(ConvertTest, RemarkLinesKeepTheirBreaksWithinTheLimit)
{
    // All three kinds of line break count, and an empty text is one empty line, not none. A break
    // at the end thus becomes a last empty line, which lets the text survive the way there and
    // back.
    EXPECT_EQ(RemarksToLines("one\r\ntwo\nthree\rfour"), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(RemarksToLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(LinesToRemarks({"one", "", "", "two"}), "one\r\n\r\n\r\ntwo");  // every line is read
    EXPECT_EQ(LinesToRemarks({""}), "");
    EXPECT_EQ(LinesToRemarks(RemarksToLines("a\r\nb\r\n")), "a\r\nb\r\n");
    // Cut at 255 characters, never inside a line break.
    EXPECT_EQ(LinesToRemarks({std::string(300, 'x')}), std::string(255, 'x'));
    // The break takes two characters: 254 + 2 would pass 255, so the break and the line after it
    // go. With 253 it just fits, and no room is left for "yz".
    EXPECT_EQ(LinesToRemarks({std::string(254, 'x'), "y"}), std::string(254, 'x'));
    EXPECT_EQ(LinesToRemarks({std::string(253, 'x'), "yz"}), std::string(253, 'x') + "\r\n");
}

TEST_F(ConvertTest, NewDivesAndTheirListTexts)
{
    auto dive = TDiveRec::Create();
    EXPECT_EQ(dive->Date, platform::dayNumberOf(2023, 6, 15));
    EXPECT_EQ(dive->Time, 12 * 60);
    for (std::int16_t v : {dive->Interval, dive->AirTemp, dive->TankVolume, dive->MaxDepth, dive->DiveTime,
                           dive->MinTemp, dive->AirUsed})
        EXPECT_EQ(v, 32767);
    // The OR is 0 only if each of these fields is 0.
    EXPECT_EQ(dive->DiveType | dive->Activity | dive->Alarms | dive->Number | dive->Stamp | dive->ComputerType, 0);
    EXPECT_FALSE(dive->HasProfile());
    EXPECT_FALSE(dive->IsFromComputer());

    struct Case {
        int number;
        bool profile;
        const char* text;
    };
    // The number is padded to four digits, but longer and negative ones stay as they are; \xBB
    // marks a dive with a profile.
    for (const Case& c : {Case{12, true, "0012\xBB"}, Case{7, false, "0007"}, Case{12345, false, "12345"},
                          Case{-5, true, "-5\xBB"}, Case{0, false, "0000"}}) {
        dive->Number = static_cast<std::int16_t>(c.number);
        dive->Profile.assign(c.profile ? 3 : 0, 0);
        EXPECT_EQ(dive->NumberText(), c.text) << c.number;
    }

    // The bits above the low byte do not disturb the family: 0x1F3 still counts as F.
    dive->ComputerType = 0x1F3;
    EXPECT_TRUE(dive->IsFamilyF());
    EXPECT_FALSE(dive->IsFamilyA());
    dive->ComputerType = 0xA5;
    EXPECT_TRUE(dive->IsFamilyA());
    // 0x300 joins the bits 0x100 and 0x200, since a dive can be nitrox and SCR at once.
    dive->DiveType = 0x300;
    EXPECT_TRUE(dive->IsNitrox());
    EXPECT_TRUE(dive->IsScr());
}

/*
 * Checks how day numbers and times turn into text and back, and where the short date pattern comes
 * from. Each test runs on a fixture that points the system profile at a temporary folder and holds
 * the clock at one instant, so neither the user's settings nor today's date can change a result. A
 * test writes a profile through the fixture, then reads the pattern in use or passes a pattern of
 * its own. The profile path, the date format and the clock are shared by the whole process, so
 * teardown has to put them back.
 */
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/FileIo.h"
#include "platform/base/SystemProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Narrows to the 32-bit type the parsing table holds, so one helper serves both conversion tables.
std::int32_t day(int y, int m, int d)
{
    return static_cast<std::int32_t>(platform::dayNumberOf(y, m, d));
}

class DateFormatTest : public ::testing::Test {
protected:
    // The profile path is set but no file is written, so a test starts with no profile until it
    // calls writeProfile. An empty format drops an override instead of setting an empty pattern.
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dir_.isValid());
        profile_ = dir_.filePath("system.ini").toStdString();
        platform::setSystemProfilePath(profile_);
        platform::setShortDateFormat("");
        // 15 June 2023, noon in Paris
        platform::Clock::setFixed(1686823200);
    }
    void TearDown() override
    {
        platform::setShortDateFormat("");
        platform::setSystemProfilePath("");
        platform::Clock::clearFixed();
    }
    // Setting the same path again is needed: the format in use is read once, and without this a
    // test that had already asked for it could go on seeing the old one.
    void writeProfile(const std::string& text)
    {
        ASSERT_TRUE(platform::writeFileAtomic(profile_, text));
        platform::setSystemProfilePath(profile_);  // as at a new start
    }

    QTemporaryDir dir_;
    std::string profile_;
};

} // namespace

TEST_F(DateFormatTest, ShortDateComesFromTheProfileWithAGermanDefault)
{
    EXPECT_EQ(platform::profileShortDatePattern(), "");
    EXPECT_EQ(platform::shortDateFormat(), "dd.MM.yyyy");

    // The key sits in the second section and the lines end in CR LF, so the reader has to find the
    // section and keep the line end out of the pattern.
    writeProfile("[windows]\r\nBeep=yes\r\n[Intl]\r\nsShortDate=M/d/yy\r\niDate=0\r\n");
    EXPECT_EQ(platform::profileShortDatePattern(), "M/d/yy");
    EXPECT_EQ(platform::shortDateFormat(), "M/d/yy");

    // The format in use is read once; a program may widen it for its run.
    platform::setShortDateFormat("M/d/yyyy");
    EXPECT_EQ(platform::shortDateFormat(), "M/d/yyyy");
    // The override changes only the format in use; the profile's own pattern is still reported as
    // written.
    EXPECT_EQ(platform::profileShortDatePattern(), "M/d/yy");
    platform::setShortDateFormat("");
    EXPECT_EQ(platform::shortDateFormat(), "M/d/yy");

    // A pattern without day or month cannot show a date: the default stands in.
    writeProfile("[Intl]\r\nsShortDate=yyyy\r\n");
    // The unusable pattern is still returned raw here; the default replaces it only in
    // shortDateFormat.
    EXPECT_EQ(platform::profileShortDatePattern(), "yyyy");
    EXPECT_EQ(platform::shortDateFormat(), "dd.MM.yyyy");
}

TEST_F(DateFormatTest, ProfileLivesInTheConfigurationFolder)
{
    // With an empty path the location is worked out from the environment, which the rest of this
    // test changes.
    platform::setSystemProfilePath("");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(platform::systemProfilePath(), "/somewhere/config/DiveSuite/system.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(platform::systemProfilePath(), std::string(std::getenv("HOME")) + "/.config/DiveSuite/system.ini");
    // An unset variable is removed again and not set to empty, so later tests see the environment
    // as it was.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

// Day 0 is 1 January 1600, so day 1 prints as 02/01/1600. Quoted parts of a pattern are copied
// without their quotes, and upper-case DD and YYYY count like lower-case ones.
TEST_F(DateFormatTest, DayNumbersToTextInEachFormat)
{
    struct Case {
        const char* format;
        std::int64_t n;
        const char* text;
    };
    const Case cases[] = {
        {"dd.MM.yyyy", day(2000, 1, 1), "01.01.2000"}, {"dd.MM.yy", day(2004, 3, 9), "09.03.04"},
        {"M/d/yy", day(1999, 12, 5), "12/5/99"},       {"d.M.yyyy", day(1987, 7, 4), "4.7.1987"},
        {"yyyy-MM-dd", day(2023, 6, 15), "2023-06-15"}, {"dd/MM/yyyy", 1, "02/01/1600"},
        {"d'.' M'.' yyyy", day(2001, 2, 3), "3. 2. 2001"}, {"DD.MM.YYYY", day(2001, 2, 3), "03.02.2001"},
        {"dd.MM.yyyy", 999999, "27.11.4337"},
        // no date: outside the day numbers a date text can stand for
        {"dd.MM.yyyy", 0, ""}, {"dd.MM.yyyy", 1000000, ""}, {"dd.MM.yyyy", -5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::dayNumberToText(c.n, c.format), c.text) << c.format << ' ' << c.n;

    platform::setShortDateFormat("yyyy-MM-dd");
    EXPECT_EQ(platform::dayNumberToText(day(2023, 6, 15)), "2023-06-15");
}

// The pattern decides which number is which: 12/5/99 under M/d/yy is month 12, day 5, year 1999.
// With two numbers the year is the one left out, wherever the pattern has it, so 06-15 under
// yyyy-MM-dd is month 6, day 15.
TEST_F(DateFormatTest, TextToDayNumberByTheFormatsOrderAndSeparator)
{
    struct Case {
        const char* format;
        const char* text;
        std::optional<std::int32_t> want;
    };
    const Case cases[] = {
        {"dd.MM.yyyy", "01.01.2000", day(2000, 1, 1)},
        {"dd.MM.yyyy", " 1 . 2 . 2000 ", day(2000, 2, 1)},
        {"dd.MM.yyyy", "29.02.2000", day(2000, 2, 29)},
        {"dd.MM.yyyy", "1.3", day(2023, 3, 1)},            // missing year: this year
        {"dd.MM.yyyy", "1.3.39", day(2039, 3, 1)},         // two-digit years
        {"dd.MM.yyyy", "1.3.40", day(1940, 3, 1)},
        {"dd.MM.yyyy", "1.3.0", day(2000, 3, 1)},
        {"dd.MM.yyyy", "1.3.0040", std::nullopt},          // year 40 of four digits: before 1600
        {"M/d/yy", "12/5/99", day(1999, 12, 5)},
        {"M/d/yy", "2/29", std::nullopt},                  // 2023 has no 29 February
        {"yyyy-MM-dd", "2023-06-15", day(2023, 6, 15)},
        {"yyyy-MM-dd", "06-15", day(2023, 6, 15)},
        {"dd.MM.yyyy", "02.01.1600", 1},                   // the first and last days a text holds
        {"dd.MM.yyyy", "01.01.1600", std::nullopt},
        {"dd.MM.yyyy", "27.11.4337", 999999},
        {"dd.MM.yyyy", "28.11.4337", std::nullopt},
        {"dd.MM.yyyy", "29.02.1900", std::nullopt},        // not dates of the calendar
        {"dd.MM.yyyy", "31.04.2000", std::nullopt},
        {"dd.MM.yyyy", "0.1.2000", std::nullopt},
        {"dd.MM.yyyy", "1.13.2000", std::nullopt},
        {"dd.MM.yyyy", "1/3/2000", std::nullopt},          // another separator
        {"dd.MM.yyyy", "1.3.2000.", std::nullopt},
        {"dd.MM.yyyy", "1.3.2000.4", std::nullopt},
        {"dd.MM.yyyy", "12", std::nullopt},
        {"dd.MM.yyyy", "", std::nullopt},
        {"dd.MM.yyyy", "a.b.c", std::nullopt},
        {"dd.MM.yyyy", "-1.3.2000", std::nullopt},
        {"dd.MM.yyyy", "1.3.99999999999", std::nullopt},
        {"dd MM yyyy", "3 4 2001", day(2001, 4, 3)},       // blanks as separator
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::textToDayNumber(c.text, c.format), c.want) << c.format << " '" << c.text << "'";

    // Without a format: the one in use.
    writeProfile("[Intl]\r\nsShortDate=M/d/yyyy\r\n");
    // This text reads only by the profile's pattern; the default dd.MM.yyyy would refuse its
    // slashes.
    EXPECT_EQ(platform::textToDayNumber("12/5/1999"), day(1999, 12, 5));
    EXPECT_EQ(platform::todayDayNumber(), day(2023, 6, 15));
}

TEST_F(DateFormatTest, TwentyFourHourTime)
{
    EXPECT_EQ(platform::timeFormat(), "hh:mm:ss");
    EXPECT_EQ(platform::timeText(13, 5, 9), "13:05:09");
    EXPECT_EQ(platform::timeText(0, 0, 0), "00:00:00");
    // The held instant is 10:00 UTC, which is 12:00 in Paris summer time.
    EXPECT_EQ(platform::timeTextNow(), "12:00:00");
}

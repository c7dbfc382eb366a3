// The raw depth encoder and the dives the two imports build from the bytes of their files,
// without a window: fields, samples, raw rows, the cut of oversized files.
#include "ImportFiles.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/tools/FileImports.h"
#include "mavix/tools/RawProfile.h"
#include "platform/base/IniProfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test new settings, a reset logbook and a profile path in a temporary folder of its
// own. The Citizen build depends on the global theSettings, so a unit system left over from one
// test would change the numbers of the next.
class ImportBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and gtest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(dir.isValid());
        platform::setCurrentProfile(dir.filePath("Mavix.ini").toStdString());
        theSettings = CAppSettings();
        theLogbook.Reset();
    }
    void TearDown() override
    {
        theLogbook.Reset();
        // TearDown runs before the fixture's members are destroyed, so the profile path is
        // replaced while the folder of dir still exists.
        platform::setCurrentProfile("");
    }

    static CCitizenImport Citizen(const CitizenFile& file)
    {
        CCitizenImport import;
        // ASSERT_EQ needs a function that returns void, so a failed build is only recorded here
        // and the test goes on with the import as it is.
        EXPECT_EQ(import.BuildFromBytes(file.Bytes()), CCitizenImport::Result::Built);
        return import;
    }
    static CMaresImport Mares(const MaresText& file)
    {
        CMaresImport import;
        import.BuildFromText(file.Text());
        return import;
    }

    QTemporaryDir dir;
};

std::uint32_t Day(int d, int m, int y) { return theDateUtil.ToDayNumber(d, m, y); }

// The depths (positive metres) of samples 1 ... n.
std::vector<float> Depths(const DiveRecord& rec, int n)
{
    std::vector<float> out;
    // Starts at 1 because sample 0 does not come from the file, and reads index n itself, so
    // samples[n] must exist. Depths are stored negative below the surface; a stored 0 may turn
    // into -0.0, which still compares equal to 0.0.
    for (int k = 1; k <= n; ++k)
        out.push_back(-rec.samples[k].depth);
    return out;
}

} // namespace

TEST(RawDepthTest, EncodesSixPointFourUnitsAMetreWithinTenBits)
{
    // The units are cut, not rounded: 1.3 m * 6.4 = 8.32 gives 8, and 0.15 m gives 0.96, so 0. The
    // first byte takes the upper eight of the ten bits: 9 units are 9 >> 2 = 2 and (9 & 3) << 6 =
    // 0x40. 160 m would be 1024 units and is held at 1023.
    const struct {
        float depth;
        std::uint8_t first, second;
    } cases[] = {
        {1.3f, 0x02, 0x00}, {10.0f, 0x10, 0x00}, {0.15f, 0x00, 0x00},
        {1.25f, 0x02, 0x00},    // 8 units
        {1.40625f, 0x02, 0x40}, // 9 units: bits 0-1 in bits 6-7
        {-2.0f, 0x00, 0x00},    // above the surface
        {160.0f, 0xFF, 0xC0},   // 1023 units, 159.84 m
        {500.0f, 0xFF, 0xC0},
    };
    for (const auto& c : cases) {
        // Both bytes start with low bits set, so an encoder that left a byte alone or only merged
        // its bits into it would fail the comparison.
        std::uint8_t first = 0x55;
        std::uint8_t second = 0x55;
        EncodeRawDepth(first, second, c.depth);
        EXPECT_EQ(first, c.first) << c.depth;
        EXPECT_EQ(second, c.second) << c.depth;
    }
}

TEST(RawDepthTest, SplitsAMinuteInThirds)
{
    // The results fit a step of (b - a) / 3 cut toward zero and added once and twice. From 40 to 0
    // the step is -13, giving 27 and 14 rather than a rounded 13; from 0 to 2 it is 0.
    const struct {
        int a, b, first, second;
    } cases[] = {{50, 50, 50, 50}, {100, 160, 120, 140}, {160, 40, 120, 80}, {40, 0, 27, 14},
                 {0, 2, 0, 0}};
    for (const auto& c : cases) {
        int first = -1;
        int second = -1;
        SplitMinuteInThirds(first, second, c.a, c.b);
        EXPECT_EQ(first, c.first) << c.a << " " << c.b;
        EXPECT_EQ(second, c.second) << c.a << " " << c.b;
    }
}

TEST_F(ImportBuildTest, CitizenFieldsRowsAndRawLength)
{
    CitizenFile file;
    theSettings.m_importType = 177;
    const CCitizenImport import = Citizen(file);
    const DiveRecord& rec = import.Dive();
    EXPECT_EQ(rec.date, Day(5, 6, 2007));
    // Minutes since midnight: "10,15" is 10 * 60 + 15.
    EXPECT_EQ(rec.startTime, 615);
    EXPECT_STREQ(rec.place, "Lac d'Annecy");
    EXPECT_STREQ(rec.partners, "Anna & Bob");
    EXPECT_STREQ(rec.notes1, "Belle visibilit\xE9");
    EXPECT_EQ(rec.weather, 1);
    EXPECT_EQ(rec.airTemperature, 2370);  // 23.7 read in single precision
    EXPECT_EQ(rec.surfaceInterval, 90);
    EXPECT_EQ(rec.diveTime, 12);
    // The file states the depth in decimetres and the record keeps centimetres, so 184 becomes
    // 1840. Water likewise goes from tenths to hundredths of a degree, while the air text is a
    // decimal number in whole degrees.
    EXPECT_EQ(rec.maxDepth, 1840);
    EXPECT_EQ(rec.waterTemperature, 1450);
    EXPECT_EQ(rec.flags, 1);
    EXPECT_EQ(rec.computerType, 177);
    EXPECT_EQ(rec.altitudeClass, 1);
    EXPECT_FLOAT_EQ(rec.profileMaxDepth, 18.4f);
    EXPECT_EQ(import.CutMinute(), -1);

    // Sample 0 and one sample a value, the final 0 last; the count leaves that one out.
    ASSERT_EQ(rec.sampleCount, 36);
    // Sample 0 is put in front by the import, so value k of the file, counted from 1, lands in
    // samples[k].
    EXPECT_FLOAT_EQ(rec.samples[0].depth, -1.3f);
    EXPECT_EQ(rec.samples[0].workLevel, 3);
    EXPECT_FLOAT_EQ(rec.samples[1].depth, -3.0f);
    EXPECT_FLOAT_EQ(rec.samples[7].depth, -18.4f);
    EXPECT_EQ(rec.samples[7].workLevel, 6);
    EXPECT_FLOAT_EQ(rec.samples[36].depth, 0.0f);
    float sum = 0;
    // The mean takes in sample 0 and leaves out the final 0, the same 36 samples that sampleCount
    // counts: 460.5 m / 36 is about 12.79 m.
    for (int k = 0; k < 36; ++k)
        sum += rec.samples[k].depth;
    EXPECT_FLOAT_EQ(rec.meanDepth, -sum / 36);

    // 12 minutes: header words 2926 ..., the prefix, raw length 7m + 17; the rows
    // hold the samples with flag bits 0x20 and level bytes 0x20.
    EXPECT_EQ(rec.rawLength, 7 * 12 + 17);
    EXPECT_EQ(rec.rawHead, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(rec.rawHeader[i], 2926 + i);
    const std::uint8_t prefix[5] = {0x00, 0x00, 0x00, 0x40, 0x90};
    EXPECT_EQ(std::memcmp(rec.rawData, prefix, 5), 0);
    // Row 0: 3.0 m (19 units), 6.0 m (38), 9.0 m (57).
    const std::uint8_t row0[7] = {19 >> 2, ((19 & 3) << 6) | 0x20, 38 >> 2, ((38 & 3) << 6) | 0x20,
                                  57 >> 2, ((57 & 3) << 6) | 0x20, 0x20};
    // A row is one minute: three depths of two bytes each, then a level byte. Rows follow the
    // prefix, so row r starts at 5 + 7 * r. The first depth, 19 units, is stored as 0x04 and 0xC0
    // | 0x20 = 0xE0.
    EXPECT_EQ(std::memcmp(rec.rawData + 5, row0, 7), 0);
    // The raw area beyond the 84 stored bytes is zero.
    for (int i = 7 * 12; i < DiveRecord::kRawDataSize; ++i)
        ASSERT_EQ(rec.rawData[i], 0) << i;
}

TEST_F(ImportBuildTest, CitizenEdgeCases)
{
    {
        SCOPED_TRACE("23:50 to 00:20: 30 minutes, 31 rows; the dive time is its own field");
        CitizenFile file;
        file.start = "23,50";
        file.end = "00,20";
        file.diveTime = "00,28";
        const CCitizenImport import = Citizen(file);
        // The end lies before the start, so the span runs over midnight: 20 - 1430 + 1440 = 30
        // minutes.
        EXPECT_EQ(import.m_duration, 30);
        EXPECT_EQ(import.m_rowMinutes, 30);
        EXPECT_EQ(import.Dive().rawLength, 7 * 30 + 17);
        EXPECT_EQ(import.Dive().diveTime, 28);
    }
    {
        SCOPED_TRACE("interval 00:00 is empty");
        CitizenFile file;
        file.interval = "00,00";
        EXPECT_EQ(Citizen(file).Dive().surfaceInterval, DiveRecord::kEmpty);
    }
    {
        SCOPED_TRACE("times that are no times of day: no rows");
        CitizenFile file;
        file.start = "25,00";
        file.end = "00,10";
        const CCitizenImport import = Citizen(file);
        // The build still succeeds; without rows the raw length falls back to the 17 bytes of head
        // and header.
        EXPECT_EQ(import.m_rowMinutes, 0);
        EXPECT_EQ(import.Dive().rawLength, 17);
    }
    {
        SCOPED_TRACE("N = 9: groups 4 and 8 and the final 0");
        CitizenFile file;
        file.depths = {"50", "100", "150"};
        file.groups = 9;
        const CCitizenImport import = Citizen(file);
        // Only every fourth group holds a depth, so nine groups give 9 / 4 = 2 values. The third
        // depth sits in group 12 and is not read, although the file has it.
        EXPECT_EQ(import.m_values, (std::vector<int>{50, 100, 0}));
        EXPECT_EQ(import.Dive().sampleCount, 3);
        EXPECT_EQ(Depths(import.Dive(), 3), (std::vector<float>{5.0f, 10.0f, 0.0f}));
    }
    // Letter case and word order make no difference, and a text that is empty or not recognised
    // gives 0.
    const struct {
        const char* text;
        int weather;
    } weathers[] = {{"FOG RAIN", 4}, {"rain fog", 4}, {"fine", 1}, {"CLOUDY", 2},
                    {"SNOWSTRM", 6}, {"STORM", 5}, {"", 0}, {"WINDY", 0}};
    for (const auto& w : weathers) {
        CitizenFile file;
        file.weather = w.text;
        EXPECT_EQ(Citizen(file).Dive().weather, w.weather) << w.text;
    }
}

TEST_F(ImportBuildTest, CitizenImperialFileConvertsFeetAndFahrenheit)
{
    theSettings.m_importSystem = 1;
    CitizenFile file;
    file.mark = "F";  // the mark is a format test only: the setting gives the units
    file.maxDepth = "33";
    file.air = "77";
    file.water = "60";
    file.depths = {"33", "10"};
    const CCitizenImport import = Citizen(file);
    const DiveRecord& rec = import.Dive();
    EXPECT_EQ(rec.maxDepth, 1004);
    EXPECT_EQ(rec.airTemperature, 2500);
    // 60 F is 15.555... C, cut to 1555 hundredths. The depths are cut as well: 10 feet are 3.048
    // m, kept as 30 decimetres.
    EXPECT_EQ(rec.waterTemperature, 1555);
    EXPECT_FLOAT_EQ(rec.samples[1].depth, -10.0f);  // 100 decimetres
    EXPECT_FLOAT_EQ(rec.samples[2].depth, -3.0f);

    // The same mark read in metric units.
    theSettings.m_importSystem = 0;
    EXPECT_EQ(Citizen(file).Dive().maxDepth, 330);
}

TEST_F(ImportBuildTest, CitizenShortOrForeignFiles)
{
    for (const char* mark : {"X", "", "m"}) {
        CitizenFile file;
        file.mark = mark;
        std::string bytes = file.Bytes();
        // This case stands for a file of no bytes at all; clearing only the mark would leave a
        // full-sized file of spaces and fields.
        if (std::string(mark).empty())
            bytes.clear();
        CCitizenImport import;
        EXPECT_EQ(import.BuildFromBytes(bytes), CCitizenImport::Result::WrongFormat) << mark;
    }

    // A file that ends inside the comment: the fields after it read empty, not as the
    // text of a field before.
    const std::string bytes = CitizenFile().Bytes().substr(0, 100);
    CCitizenImport import;
    ASSERT_EQ(import.BuildFromBytes(bytes), CCitizenImport::Result::Built);
    const DiveRecord& rec = import.Dive();
    EXPECT_STREQ(rec.place, "Lac d'Annecy");
    // The comment starts at offset 90, so a file of 100 bytes holds ten of its characters.
    EXPECT_STREQ(rec.notes1, "Belle visi");
    EXPECT_EQ(rec.startTime, 0);
    EXPECT_EQ(rec.diveTime, 0);
    EXPECT_EQ(rec.maxDepth, 0);
    EXPECT_EQ(rec.airTemperature, 0);
    // A missing interval gives kEmpty, as "00,00" does, while the other missing numbers checked
    // here give 0.
    EXPECT_EQ(rec.surfaceInterval, DiveRecord::kEmpty);
    // The closing 0 is added even when no depth was read, so the list of values is not empty.
    EXPECT_EQ(import.m_values, std::vector<int>{0});
    EXPECT_EQ(rec.rawLength, 17);
}

TEST_F(ImportBuildTest, OversizedFilesAreCut)
{
    {
        SCOPED_TRACE("Citizen: 700 values and 5 hours");
        CitizenFile file;
        file.depths.assign(700, "120");
        file.groups = 9999;  // more than the file holds: read as far as it goes
        file.start = "08,00";
        file.end = "13,00";
        file.diveTime = "05,00";
        const CCitizenImport import = Citizen(file);
        EXPECT_EQ(import.m_values.size(), 635u);
        EXPECT_EQ(import.Dive().sampleCount, 635);
        EXPECT_EQ(import.m_rowMinutes, 210);
        // Both limits apply here, 210 minutes of rows and 635 values, which reach just past minute
        // 211; the earlier minute is reported.
        EXPECT_EQ(import.CutMinute(), 210);
        EXPECT_EQ(import.Dive().rawLength, 7 * 210 + 17);
        EXPECT_EQ(import.Dive().diveTime, 300);
    }
    {
        SCOPED_TRACE("Citizen: 700 values in 30 minutes");
        CitizenFile file;
        file.depths.assign(700, "120");
        file.end = "10,45";
        // From 10:15 to 10:45 the rows fit, so the limit on the values alone sets the cut.
        EXPECT_EQ(Citizen(file).CutMinute(), 211);
    }
    {
        SCOPED_TRACE("Mares: 300 points");
        MaresText file;
        // Index 3 is numpoints in the default list of MaresText; a change in the order of that
        // list breaks this line.
        file.general[3].second = "300";
        file.points.assign(300, 12);
        const CMaresImport import = Mares(file);
        EXPECT_EQ(import.m_points, 211);
        EXPECT_EQ(import.CutMinute(), 211);
        EXPECT_EQ(import.Dive().sampleCount, 3 * 211 + 1);
        EXPECT_EQ(import.Dive().rawLength, 7 * 211 + 17);
        // The dive time follows the stated number of points, not the 211 that are kept.
        EXPECT_EQ(import.Dive().diveTime, 300);
    }
}

TEST_F(ImportBuildTest, MaresPointsInThirdsOfAMinute)
{
    const CMaresImport import = Mares(MaresText());
    // Points are whole metres, one a minute. Each is followed by two values on the way to the
    // next, and the last one runs down to 0, so n points give 3 * n + 1 values.
    EXPECT_EQ(import.m_values, (std::vector<int>{100, 120, 140, 160, 120, 80, 40, 27, 14, 0}));
    const DiveRecord& rec = import.Dive();
    EXPECT_EQ(rec.maxDepth, 1600);
    EXPECT_EQ(rec.diveTime, 3);
    EXPECT_EQ(rec.date, Day(5, 6, 2007));
    EXPECT_EQ(rec.startTime, 615);
    EXPECT_EQ(rec.waterTemperature, 1800);
    EXPECT_EQ(rec.sampleCount, 10);
    EXPECT_EQ(rec.rawLength, 7 * 3 + 17);
    EXPECT_EQ(rec.computerType, 177);
    // Sample 0 shifts the values by one, so samples[4] is the fourth value, the second point of 16
    // m.
    EXPECT_FLOAT_EQ(rec.samples[4].depth, -16.0f);
    EXPECT_EQ(import.CutMinute(), -1);
}

TEST_F(ImportBuildTest, MaresWithoutPointsOrSections)
{
    // The count in numpoints decides, not the keys: p1 is present in the first two cases and is
    // not used.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no numpoints", "[general]\r\ndivedate=05-06-2007\r\n[points]\r\np1=12\r\n"},
        {"negative numpoints", "[general]\r\nnumpoints=-4\r\n[points]\r\np1=12\r\n"},
        {"no sections", "nothing of a dive here\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMaresImport import;
        import.BuildFromText(c.text);
        const DiveRecord& rec = import.Dive();
        EXPECT_EQ(rec.rawLength, 17);
        EXPECT_EQ(rec.sampleCount, 1);
        EXPECT_EQ(rec.maxDepth, 0);
        EXPECT_EQ(rec.diveTime, 0);
        // With no minutes even the prefix is left out; its 0x40 and 0x90 would fail here.
        for (std::uint8_t byte : rec.rawData)
            ASSERT_EQ(byte, 0);
    }
    // Keys without regard to letter case.
    CMaresImport import;
    import.BuildFromText("[General]\r\nNumPoints = 1\r\n[POINTS]\r\nP1=20\r\n");
    // The step from 200 to 0 is -66, cut from -66.7, which gives 134 and 68.
    EXPECT_EQ(import.m_values, (std::vector<int>{200, 134, 68, 0}));
}

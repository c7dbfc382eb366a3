/*
 * Reads a dive from a Citizen or a Mares file and offers it to the user for insertion in the
 * logbook. Each parser first fills its members with limited values, along with the depth list, the
 * row count and the cut minute. It then builds m_dive in a fixed order: StartRecord resets it, the
 * parsed fields are copied in, and FinishRecord derives the samples, raw rows and mean depth. A
 * field set before StartRecord would be lost, and the maximum depth must be in place before
 * FinishRecord. ReadFile adds the error messages and ends in EditAndInsert.
 */
#include "mavix/tools/FileImports.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/IniSection.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/TextHelper.h"
#include "mavix/core/Units.h"
#include "mavix/tools/RawProfile.h"
#include "platform/base/Decimal.h"
#include "platform/base/FileIo.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

enum : unsigned {
    IDS_OPEN_FAILED = 62524,
    IDS_WRONG_FORMAT = 62525,
};

// A 16-bit field that would pass its limit holds the largest valid value (32767 is empty).
std::int16_t Clamp16(long long value)
{
    return static_cast<std::int16_t>(std::clamp<long long>(value, INT16_MIN, DiveRecord::kEmpty - 1));
}

int ClampInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Up to `count` decimal numbers separated by `separator`, as "%d,%d,%d" reads them: the
// numbers not read stay 0.
void ScanNumbers(std::string_view text, char separator, long long* values, int count)
{
    std::size_t pos = 0;
    // Zeroing everything first makes an early return harmless: "12,30" read for three numbers
    // gives 12, 30 and 0.
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != separator)
                return;
            ++pos;
        }
        std::int64_t value = 0;
        if (!platform::scanDecimal(text, pos, value))
            return;
        values[i] = value;
    }
}

long long ScanNumber(std::string_view text)
{
    long long value = 0;
    ScanNumbers(text, ',', &value, 1);
    return value;
}

// "%02d,%02d" or "%02d:%02d" of hours and minutes, in minutes.
long long Minutes(std::string_view text, char separator)
{
    long long hm[2];
    ScanNumbers(text, separator, hm, 2);
    // "01,25" gives 85; a missing minute part counts as 0.
    return hm[0] * 60 + hm[1];
}

std::uint32_t DayNumber(long long day, long long month, long long year)
{
    return theDateUtil.ToDayNumber(ClampInt(day), ClampInt(month), ClampInt(year));
}

void CopyField(char* field, std::size_t size, const std::string& text)
{
    // Leaves room for the NUL, so a longer text is cut to size - 1 characters. The size must be at
    // least 1, or the subtraction wraps around.
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string Text(unsigned id) { return StringTable::Load(id); }

} // namespace

// From 100 to 160 the step is 20, giving 120 and 140; from 100 to 50 it is 16, giving 84 and 68.
// The work is done in 64 bits because the difference of two ints can overflow an int.
void SplitMinuteInThirds(int& first, int& second, int a, int b)
{
    const long long wa = a;
    const long long wb = b;
    if (wa == wb) {
        first = second = a;
    } else if (wa < wb) {
        const long long d = (wb - wa) / 3;
        first = static_cast<int>(wa + d);
        second = static_cast<int>(wa + 2 * d);
    } else {
        const long long d = (wa - wb) / 3;
        first = static_cast<int>(wa - d);
        second = static_cast<int>(wa - 2 * d);
    }
}

// ---------------------------------------------------------------- the record

void CFileImport::StartRecord()
{
    // The new-dive defaults go on top of the initialised record, and the fields of the file are
    // written over both later.
    CLogbook::InitDive(m_dive);
    theLogbook.ApplyNewDiveDefaults(m_dive);
    m_dive.flags = 1;  // no pressure-drop value
    // The type is stored in one byte; without the limits a setting of 256 would wrap to 0.
    m_dive.computerType = static_cast<std::uint8_t>(std::clamp(theSettings.m_importType, 0, 255));
}

void CFileImport::FinishRecord()
{
    DiveSample* s = m_dive.samples;
    // BuildRawRows can read samples past the last value and must find 0 there, so the whole array
    // is cleared.
    std::memset(s, 0, sizeof m_dive.samples);
    // Sample 0 is a fixed start at 1.3 m, so the values of the file begin at sample 1 and one
    // place fewer is left for them.
    s[0].depth = -1.3f;
    s[0].workLevel = 3;
    const int n = std::min<int>(static_cast<int>(m_values.size()), DiveRecord::kMaxSamples - 1);
    for (int k = 1; k <= n; ++k) {
        s[k].depth = -(static_cast<float>(m_values[static_cast<std::size_t>(k - 1)]) * 0.1f);
        s[k].workLevel = 6;
    }
    // Samples 0 ... n are filled but n are counted. The values 50, 60, 70, 0 give n = 4, so the
    // counted samples are 1.3, 5, 6 and 7 m and the closing 0 stays outside.
    m_dive.sampleCount = static_cast<std::int16_t>(n);
    // Centimetres to metres, 1850 to 18.5, from the record's maximum depth; the samples are not
    // searched for it.
    m_dive.profileMaxDepth = static_cast<float>(m_dive.maxDepth * 0.01);
    BuildRawRows();
    m_dive.meanDepth = MeanDepth();
}

void CFileImport::BuildRawRows()
{
    DiveRecord& rec = m_dive;
    // Row size and overhead follow from the record, so its computer type has to be set by now.
    const RawLayout layout = RawLayout::Of(rec);
    rec.rawHead = 0;
    for (int i = 0; i < 8; ++i)
        rec.rawHeader[i] = static_cast<std::uint16_t>(2926 + i);
    WriteRawPrefix(rec);
    if (rec.altitudeClass == 0)
        rec.altitudeClass = 1;
    const int m = std::max(0, m_rowMinutes);
    // Row r takes samples 3r + 1 ... 3r + 3, so row 0 holds samples 1 to 3 and sample 0 appears in
    // no row. One row is written even when m is 0.
    for (int r = 0; r <= m; ++r) {
        float depths[3];
        for (int k = 0; k < 3; ++k) {
            const int sample = 3 * r + 1 + k;
            // The rows take positive depths, hence the minus. A row that reaches past the sample
            // array gets 0 instead of an out-of-bounds read.
            depths[k] = sample < DiveRecord::kMaxSamples ? -rec.samples[sample].depth : 0.0f;
        }
        WriteRawRow(rec, layout, r, depths, 0x20, 0x20);
    }
    // The length counts m groups although m + 1 rows were written: 40 minutes in groups of 7 bytes
    // pass 280.
    SetStoredRawBytes(rec, layout, layout.group * m);
}

float CFileImport::MeanDepth() const
{
    const int n = std::clamp<int>(m_dive.sampleCount, 0, DiveRecord::kMaxSamples);
    if (n == 0)
        return 0.0f;
    float sum = 0.0f;
    for (int k = 0; k < n; ++k)
        sum += m_dive.samples[k].depth;
    // The sum is negative below the surface, so it is negated. The start sample counts too: 1.3,
    // 5, 6 and 7 m give 19.3 / 4 = 4.825 m.
    return -sum / static_cast<float>(n);
}

void CFileImport::EditAndInsert()
{
    // Shown first, so that the user knows of the cut before confirming the dive. The escapes E9
    // and E0 are the accented e and a of Windows-1252.
    if (m_cutMinute >= 0) {
        std::string text = "Le profil de ce fichier est trop long pour le carnet: il est coup\xE9 "
                           "\xE0 la minute ";
        text += std::to_string(m_cutMinute) + ".";
        theLogbook.Messages().ShowMessage(text);
    }
    theLogbook.EditAndInsertDive(m_dive);
}

// ---------------------------------------------------------------- Citizen

namespace {

// The characters of a fixed-width field that are used: at most `used` of them, as far as
// the bytes go, up to the first NUL.
std::string Field(std::string_view bytes, std::size_t offset, std::size_t used)
{
    // substr throws for an offset past the end, so a short file is caught here. A field that
    // starts inside the bytes and runs over their end just comes out shorter.
    if (offset >= bytes.size())
        return {};
    std::string text(bytes.substr(offset, used));
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

std::string TrimmedField(std::string_view bytes, std::size_t offset, std::size_t used)
{
    std::string text = Field(bytes, offset, used);
    theTextHelper.TrimRight(text);
    return text;
}

// The weather index of a word: the last of the words found, in this order, wins.
int WeatherOf(std::string text)
{
    // toupper is undefined for most negative arguments, and accented letters are negative where
    // char is signed; hence the cast.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const struct {
        const char* word;
        int index;
    } kWords[] = {{"SUN", 1}, {"FAIR", 1}, {"FINE", 1}, {"CLOUD", 2}, {"FOG", 3},
                  {"RAIN", 4}, {"STORM", 5}, {"SNOW", 6}};
    int weather = 0;
    // There is no break on a match: "sun, later rain" sets 1, then 4, and ends with 4. A text
    // without a listed word gives 0.
    for (const auto& w : kWords)
        if (text.find(w.word) != std::string::npos)
            weather = w.index;
    return weather;
}

// Hundredths of a degree Celsius of a temperature in degrees Fahrenheit.
int FahrenheitHundredths(long long fahrenheit)
{
    return platform::toHundredths(theUnits.FahrenheitToCelsius(static_cast<float>(fahrenheit)));
}

// Offset of the first 4-byte profile group.
constexpr std::size_t kGroupsAt = 493;

} // namespace

CCitizenImport::Result CCitizenImport::BuildFromBytes(std::string_view bytes)
{
    // Tested before any member is written, so a refused file leaves the object as it was.
    if (bytes.empty() || (bytes[0] != 'M' && bytes[0] != 'F'))
        return Result::WrongFormat;
    // The units follow the import setting; the first byte of the file does not choose them.
    const bool metric = theSettings.m_importSystem == 0;

    long long ymd[3];
    ScanNumbers(Field(bytes, 2, 13), ',', ymd, 3);
    // The file gives year, month, day, while DayNumber takes the day first.
    m_date = DayNumber(ymd[2], ymd[1], ymd[0]);
    m_firstName = TrimmedField(bytes, 39, 20);
    m_secondName = TrimmedField(bytes, 60, 20);
    m_weatherText = TrimmedField(bytes, 81, 8);
    m_weather = WeatherOf(m_weatherText);
    m_comment = TrimmedField(bytes, 90, 200);
    const std::string air = Field(bytes, 291, 9);
    const long long start = Minutes(Field(bytes, 300, 8), ',');
    const long long end = Minutes(Field(bytes, 309, 8), ',');
    const long long interval = Minutes(Field(bytes, 318, 5), ',');
    const long long diveTime = Minutes(Field(bytes, 324, 8), ',');
    const long long depth = ScanNumber(Field(bytes, 337, 4));
    const long long water = ScanNumber(Field(bytes, 345, 4));
    const long long groups = ScanNumber(Field(bytes, 485, 4));

    m_startMinute = Clamp16(start);
    m_endMinute = Clamp16(end);
    // A dive past midnight gets a day added: 23:50 to 00:20 is 20 - 1430 + 1440 = 30 minutes. The
    // unlimited values are used, not the clamped members.
    m_duration = end - start + (end < start ? 1440 : 0);
    // An interval of 0 is stored as empty, a value Clamp16 itself never returns.
    m_surfaceInterval = interval == 0 ? DiveRecord::kEmpty : Clamp16(interval);
    m_diveTime = Clamp16(diveTime);
    if (metric) {
        // A single-precision number, multiplied in double precision.
        m_airTemperature = Clamp16(platform::toHundredths(std::strtof(air.c_str(), nullptr)));
        // Metric files hold decimetres and tenths of a degree, so 185 becomes 1850 cm. The other
        // branch reads whole feet and whole degrees Fahrenheit.
        m_maxDepth = Clamp16(depth * 10);
        m_waterTemperature = Clamp16(water * 10);
    } else {
        m_airTemperature = Clamp16(FahrenheitHundredths(ScanNumber(air)));
        m_maxDepth = Clamp16(platform::toHundredths(theUnits.FeetToMetres(static_cast<float>(depth))));
        m_waterTemperature = Clamp16(FahrenheitHundredths(water));
    }

    // Every fourth group holds a depth, as far as the file goes.
    m_values.clear();
    m_cutMinute = -1;
    bool valuesCut = false;
    // With 12 groups, g takes 3, 7 and 11, at offsets 505, 521 and 537. The group count comes from
    // the file and may promise more than there is, so the end of the bytes also stops the loop.
    for (long long g = 3; g < groups; g += 4) {
        const std::size_t at = kGroupsAt + 4 * static_cast<std::size_t>(g);
        if (at >= bytes.size())
            break;
        // Checked only once a further value is known to exist, so a file with exactly kMaxValues
        // values does not count as cut.
        if (static_cast<int>(m_values.size()) == kMaxValues) {
            valuesCut = true;
            break;
        }
        // Three of the four characters of a group are read. Feet become decimetres: 60 ft is
        // 18.288 m, which truncates to 182.
        const long long v = ScanNumber(Field(bytes, at, 3));
        m_values.push_back(metric ? ClampInt(v)
                                  : platform::truncToInt(theUnits.FeetToMetres(static_cast<float>(v)) * 10.0));
    }
    m_values.push_back(0);

    // The number of rows comes from the clock times, not from the values. Odd times can leave the
    // duration negative even after the added day, hence the floor of 0.
    const long long minutes = std::max<long long>(0, m_duration);
    m_rowMinutes = static_cast<int>(std::min<long long>(minutes, kMaxRowMinutes));
    // The row limit has precedence and names minute 210; when only the values ran out, the minute
    // is 634 / 3 = 211.
    if (minutes > kMaxRowMinutes)
        m_cutMinute = kMaxRowMinutes;
    else if (valuesCut)
        m_cutMinute = kMaxValues / 3;

    StartRecord();
    DiveRecord& rec = m_dive;
    rec.date = m_date;
    rec.startTime = static_cast<std::int16_t>(m_startMinute);
    rec.weather = static_cast<std::uint8_t>(m_weather);
    rec.surfaceInterval = static_cast<std::int16_t>(m_surfaceInterval);
    rec.airTemperature = static_cast<std::int16_t>(m_airTemperature);
    rec.waterTemperature = static_cast<std::int16_t>(m_waterTemperature);
    rec.maxDepth = static_cast<std::int16_t>(m_maxDepth);
    rec.diveTime = static_cast<std::int16_t>(m_diveTime);
    CopyField(rec.place, sizeof rec.place, m_secondName);
    CopyField(rec.partners, sizeof rec.partners, m_firstName);
    CopyField(rec.notes1, sizeof rec.notes1, m_comment);
    FinishRecord();
    return Result::Built;
}

int CCitizenImport::ReadFile(const std::string& path)
{
    std::string bytes;
    if (!platform::readWholeFile(path, bytes)) {
        theLogbook.Messages().ShowMessage(Text(IDS_OPEN_FAILED));
        return 0;
    }
    if (BuildFromBytes(bytes) == Result::WrongFormat) {
        theLogbook.Messages().ShowMessage(Text(IDS_WRONG_FORMAT));
        return 0;
    }
    // The result 1 says that the file was read, not that the user kept the dive.
    EditAndInsert();
    return 1;
}

// ---------------------------------------------------------------- Mares Guardian

void CMaresImport::BuildFromText(const std::string& text)
{
    CIniSection ini("");
    ini.LoadSectionFromText("general", text);
    std::string value;
    // Preset because ScanNumbers runs only when the key is found; without a date, three zeros go
    // to DayNumber.
    long long dmy[3] = {0, 0, 0};
    if (ini.GetString(value, "divedate"))
        ScanNumbers(value, '-', dmy, 3);
    m_date = DayNumber(dmy[0], dmy[1], dmy[2]);
    long long start = 0;
    if (ini.GetString(value, "divetime"))
        start = Minutes(value, ':');
    m_startMinute = Clamp16(start);
    int temperature = 0;
    ini.GetInt(temperature, "temperature");
    m_waterTemperature = Clamp16(temperature * 100LL);
    int points = 0;
    ini.GetInt(points, "numpoints");
    points = std::max(0, points);
    // Taken before the cut, at one point a minute: 250 points store a dive time of 250 while 211
    // points are kept.
    m_diveTime = Clamp16(points);
    m_cutMinute = -1;
    if (points > kMaxPoints) {
        points = kMaxPoints;
        m_cutMinute = kMaxPoints;
    }
    m_points = points;

    ini.LoadSectionFromText("points", text);
    // Keys count from p1. Whole metres become decimetres, 18 to 180, multiplied in 64 bits so that
    // a huge number is limited instead of overflowing.
    auto depthAt = [&ini](int k) {
        int p = 0;
        ini.GetInt(p, "p" + std::to_string(k));
        return ClampInt(p * 10LL);
    };
    m_values.clear();
    m_maxDepth = 0;
    int a = points > 0 ? depthAt(1) : 0;
    for (int k = 1; k <= points; ++k) {
        // Decimetres to centimetres. Checking the points is enough, as the values put between two
        // points never exceed the deeper one.
        if (a * 10LL > m_maxDepth)
            m_maxDepth = Clamp16(a * 10LL);
        // After the last point the profile runs down to 0. The value read here becomes the next a,
        // so each key is read once.
        const int b = k < points ? depthAt(k + 1) : 0;
        int first = 0;
        int second = 0;
        SplitMinuteInThirds(first, second, a, b);
        // Points of 12 and 18 m give 120, 140, 160, then 180, 120, 60, and the closing 0 after the
        // loop makes 3 * points + 1 values.
        m_values.insert(m_values.end(), {a, first, second});
        a = b;
    }
    m_values.push_back(0);
    m_rowMinutes = points;

    StartRecord();
    DiveRecord& rec = m_dive;
    rec.date = m_date;
    rec.startTime = static_cast<std::int16_t>(m_startMinute);
    rec.maxDepth = static_cast<std::int16_t>(m_maxDepth);
    rec.waterTemperature = static_cast<std::int16_t>(m_waterTemperature);
    rec.diveTime = static_cast<std::int16_t>(m_diveTime);
    FinishRecord();
}

int CMaresImport::ReadFile(const std::string& path)
{
    std::string text;
    if (!platform::readWholeFile(path, text)) {
        theLogbook.Messages().ShowMessage(Text(IDS_OPEN_FAILED));
        return 0;
    }
    // There is no format check as for Citizen files: any file that can be read reaches the edit
    // dialog.
    BuildFromText(text);
    EditAndInsert();
    return 1;
}

/*
 * Turns dives of the logbook into separator-delimited text and writes it to a file. ExportToFile
 * settles the separator, then builds the whole text in memory with one of two builders: the table
 * for a range of dive numbers, or the profile of a single dive when the profile bit is set. Both
 * walk the field bits in ascending order, taking titles from kHeaderIds and contents from
 * FieldValue, so those two must stay in step. Dives are read in place from the global theLogbook,
 * which must not change while the text is built.
 */
#include "mavix/tools/ExcelExport.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/Units.h"
#include "platform/base/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CExportFields::~CExportFields() = default;

namespace {

constexpr const char* kLineEnd = "\r\n";
// Three samples make a minute; sample k is written at 20 * k seconds, the first one at 0.
constexpr int kSampleSeconds = 20;

// The column headers of the fields, in bit order.
constexpr unsigned kHeaderIds[kExportFieldCount] = {62504, 62473, 62505, 62467, 62506,
                                                    62507, 62508, 62509, 62510, 62511,
                                                    62512, 62488, 62513, 62514, 62515,
                                                    62485, 62516, 62517, 62518};
constexpr unsigned kProfileHeaderId = 62519;

// The array size bounds the length, so a field filled to its last byte without a NUL is not read
// past its end.
template <std::size_t N>
std::string Ansi(const char (&field)[N])
{
    std::string text(field, strnlen(field, N));
    theCodePage.ToAnsiStr(text);
    return text;
}

// The value of field `bit` of the dive at position n.
std::string FieldValue(const CExportFields& f, int bit, int n)
{
    // Positions count from 1 and the vector from 0. There is no range check here, so n must lie in
    // 1 ... m_diveCount.
    const DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(n - 1)];
    std::string out;
    switch (bit) {
    case 0: out = std::to_string(rec.diveNumber); break;
    case 1: f.FormatDateShort(out, rec); break;
    case 2: f.FormatStartTime(out, rec); break;
    case 3: out = Ansi(rec.place); break;
    case 4: out = Ansi(rec.site); break;
    case 5: f.FormatMaxDepth(out, rec); break;
    case 6: f.FormatAverageDepthOfDive(out, n); break;
    case 7: f.FormatDuration(out, rec); break;
    case 8: f.FormatAirConsumption(out, rec); break;
    case 9: f.FormatAltitudeOfDive(out, n); break;
    case 10: f.FormatWeatherOfDive(out, n); break;
    case 11: f.FormatSuitOfDive(out, n); break;
    case 12: f.FormatDiveTypeOfDive(out, n); break;
    case 13: f.FormatActivitiesOfDive(out, n); break;
    case 14: f.FormatPartners(out, rec); break;
    case 15: f.FormatTankVolume(out, rec); break;
    case 16: f.FormatPressureUsed(out, rec); break;
    case 17: f.FormatWaterTemp(out, rec); break;
    case 18: f.FormatAirTemp(out, rec); break;
    // A new field needs a case above and a header id at the same index; without the case its value
    // stays empty.
    default: break;
    }
    return out;
}

// A value as one cell: quoted when it holds the separator or a quote.
void AppendCell(std::string& out, const std::string& value, char separator)
{
    // With ';' as the separator, the value a;b"c becomes "a;b""c", while a value with neither
    // character goes out unchanged.
    if (value.find(separator) == std::string::npos && value.find('"') == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

bool Chosen(std::uint32_t bits, int bit) { return (bits >> bit) & 1u; }

// The position of the first dive numbered `number`; 0 when none.
int FindDiveNumbered(int number)
{
    // Searches in logbook order, so of two dives with the same number the earlier one is taken.
    for (int n = 1; n <= theLogbook.m_diveCount; ++n)
        if (theLogbook.GetDiveNumber(n) == number)
            return n;
    return 0;
}

// The profile header line: both "%c" become the separator, the line end becomes CR LF.
std::string ProfileHeader(char separator)
{
    std::string text = StringTable::Load(kProfileHeaderId);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a '%' at the very end from being looked past; such a '%', or one
        // before another letter, is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'c') {
            out += separator;
            ++i;
        } else if (text[i] == '\n') {
            out += kLineEnd;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

char ExportSeparator(int separatorIndex) { return separatorIndex == 1 ? ';' : '\t'; }

std::string ExportDiveTable(const CExportFields& fields, int first, int last,
                            std::uint32_t fieldBits, char separator)
{
    std::string out;
    // The header and the rows run the same loop over the same bits, which keeps each value under
    // its title. The last cell also gets a separator, so the lines have equal column counts. The
    // profile bit lies beyond the loop and never becomes a column.
    for (int bit = 0; bit < kExportFieldCount; ++bit)
        if (Chosen(fieldBits, bit)) {
            AppendCell(out, StringTable::Load(kHeaderIds[bit]), separator);
            out += separator;
        }
    out += kLineEnd;
    // Filters by dive number, not by position, so dives that share a number in the range are all
    // written. A range with first above last leaves just the header line.
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        const int number = theLogbook.GetDiveNumber(n);
        if (number < first || number > last)
            continue;
        for (int bit = 0; bit < kExportFieldCount; ++bit)
            if (Chosen(fieldBits, bit)) {
                AppendCell(out, FieldValue(fields, bit, n), separator);
                out += separator;
            }
        out += kLineEnd;
    }
    return out;
}

bool ExportDiveProfile(const CExportFields& fields, std::string& out, int number,
                       std::uint32_t fieldBits, char separator, int sign, int timeFormat)
{
    // Cleared before the search, so the caller's earlier text does not survive when the dive is
    // not found.
    out.clear();
    const int n = FindDiveNumbered(number);
    if (n == 0)
        return false;
    // Each chosen field gets a line of its own here, title first and value second, with no
    // separator after the value.
    for (int bit = 0; bit < kExportFieldCount; ++bit)
        if (Chosen(fieldBits, bit)) {
            AppendCell(out, StringTable::Load(kHeaderIds[bit]), separator);
            out += separator;
            AppendCell(out, FieldValue(fields, bit, n), separator);
            out += kLineEnd;
        }
    out += ProfileHeader(separator);

    const DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(n - 1)];
    // Holds the stored count to the size of the sample array, so a negative or too large count
    // cannot lead the loop outside it.
    const int samples = std::clamp<int>(rec.sampleCount, 0, DiveRecord::kMaxSamples);
    const bool metric = theSettings.m_metric != 0;
    char line[96];
    for (int k = 0; k < samples; ++k) {
        const int t = kSampleSeconds * k;
        float depth = rec.samples[k].depth;
        // Stored depths are negative below the surface, so sign 1 turns -18.5 into 18.5.
        if (sign == 1)
            depth = -depth;
        const double shown = metric ? double(depth) : theUnits.MetresToFeet(depth);
        // Sample 200 lies at 4000 s, which time format 1 writes as 1:06:40 and any other as 4000.
        // The leading separator leaves the first column empty, so time and depth stand in the
        // second and third.
        if (timeFormat == 1)
            std::snprintf(line, sizeof line, "%c%d:%02d:%02d%c%.1f", separator, t / 3600,
                          t / 60 % 60, t % 60, separator, shown);
        else
            std::snprintf(line, sizeof line, "%c%d%c%.1f", separator, t, separator, shown);
        out += line;
        out += kLineEnd;
    }
    return true;
}

ExportResult ExportToFile(const CExportFields& fields, const std::string& path, int first,
                          int last, std::uint32_t fieldBits, int separatorIndex, int sign,
                          int timeFormat, std::string* error)
{
    const char separator = ExportSeparator(separatorIndex);
    std::string text;
    if (fieldBits & kExportProfileBit) {
        // Profile mode takes the dive numbered last and ignores first. Returning before the write
        // is what keeps an existing file intact; error is not set in this case.
        if (!ExportDiveProfile(fields, text, last, fieldBits, separator, sign, timeFormat))
            return ExportResult::DiveNotFound;
    } else {
        text = ExportDiveTable(fields, first, last, fieldBits, separator);
    }
    return platform::writeFileAtomic(path, text, error) ? ExportResult::Written
                                                        : ExportResult::WriteFailed;
}

/*
 * Turns a fixed table of dives into logbook records and saves them as a logbook file. For each
 * table row WriteExampleLogbook fills a record, has fillProfile synthesise raw profile bytes where
 * wanted, lets theLogbook decode them and inserts the dive. The depths come from depthAt, a
 * formula over the dive's duration and greatest depth. The work goes through the shared theLogbook
 * and theLogbookIo, so whatever was loaded there is replaced.
 */
#include "mavix/share/ExampleLogbook.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Values are whole numbers in the small units their names give, and the start counts minutes from
// midnight: 605 is 10:05, a depth of 2460 is 24.60 m.
struct ExampleDive {
    int day, month, year;
    int startMinutes;
    const char* place;   // Windows-1252
    const char* site;
    int maxDepthCm;
    int minutes;
    int waterTempCentiC;
    int airTempCentiC;
    int tankCentiLitres;
    int pressureUsedCentiBar;
    const char* partners;
    const char* notes;
    int visibilityCm;
    int weightsCentiKg;
    bool profile;        // with a dive computer's profile
    bool decoStop;       // the profile carries decompression samples
};

// Rows must stay in order of time, because surface intervals are taken from the row before.
// Literals are split after some \x escapes, since a following letter such as e would otherwise be
// read as another hex digit.
const ExampleDive kDives[] = {
    {12, 6, 2021, 10 * 60 + 5, "Marseille", "Les Moyades", 2460, 48, 1700, 2200, 1500, 13000,
     "Claire, Marc", "Belle plong\xE9" "e sur les tombants, m\xE9rous et barracudas.", 1500, 600, true, false},
    {12, 6, 2021, 15 * 60 + 30, "Marseille", "Planier", 1820, 41, 1800, 2300, 1500, 12000,
     "Claire", "Epave du Chaouen, courant faible.", 1200, 600, true, false},
    {14, 8, 2021, 9 * 60 + 40, "Banyuls", "Cap R\xE9" "dris", 3150, 52, 1600, 2600, 1500, 15000,
     "Marc, Sophie", "Gorgones rouges, d\xE9" "compression de 3 minutes \xE0 3 m.", 2000, 800, true, true},
    {3, 9, 2022, 11 * 60, "Lac du Bourget", "", 1210, 35, 1400, 2100, 1200, 9000,
     "Sophie", "Plong\xE9" "e en lac, eau douce et fra\xEE" "che.", 600, 900, false, false},
    {21, 4, 2023, 14 * 60 + 15, "Port-Cros", "La Gabini\xE8re", 2780, 46, 1500, 1900, 1500, 14000,
     "Claire, Marc, Sophie", "Sortie club, nombreux poissons.", 1800, 700, true, false},
    {22, 4, 2023, 9 * 60 + 50, "Port-Cros", "Le Montremian", 2040, 50, 1500, 1900, 1500, 13000,
     "Claire", "", 1600, 700, true, false},
};

// The field is cleared first and at most size - 1 bytes are copied, so the text always ends in a
// zero byte; a longer text is cut. Conversion comes before the cut, so the limit applies to the
// stored bytes.
void copyText(char* field, std::size_t size, const char* ansi)
{
    std::string text(ansi);
    theCodePage.ToOemStr(text);
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The depth in the raw form's units of 0.15625 m (two bytes, no warning flags).
void appendDepth(std::vector<unsigned char>& raw, double metres, unsigned flags)
{
    // Ten bits of depth, rounded, are split over two bytes: the upper eight, then the lower two
    // above six flag bits. 24.6 m gives 157 units, stored as 39 and 0x40. The limit of 159 m gives
    // 1018 units, which still fits.
    const unsigned units = static_cast<unsigned>(std::clamp(metres, 0.0, 159.0) * 6.4 + 0.5);
    raw.push_back(static_cast<unsigned char>(units >> 2));
    raw.push_back(static_cast<unsigned char>(((units & 3) << 6) | (flags & 0x3F)));
}

// The depth at a moment of the dive: down in three minutes, a stay at the bottom, a slow
// ascent, a stop at 5 m (or a decompression stop at 3 m) and the surface.
double depthAt(const ExampleDive& d, double minute, bool& deco)
{
    const double bottom = d.maxDepthCm / 100.0;
    const double total = d.minutes;
    deco = false;
    if (minute < 3)
        return bottom * minute / 3;
    const double stopEnd = total - 1;
    const double stopStart = stopEnd - 3;
    // For a dive of 48 minutes the ascent starts at 26.4, the stop lasts from 44 to 47, and the
    // last minute leads to the surface.
    const double ascentStart = std::max(4.0, total * 0.55);
    if (minute < ascentStart) {
        // A little up and down at the bottom.
        return bottom - 1.2 * (1 + std::sin(minute * 0.9)) - (minute - 3) * 0.15;
    }
    const double stopDepth = d.decoStop ? 3.0 : 5.0;
    if (minute < stopStart) {
        // Starts from the drifted bottom depth without the sine part: 24.6 - 23.4 * 0.15 = 21.09 m
        // for the first dive.
        const double from = bottom - (ascentStart - 3) * 0.15;
        return from + (stopDepth - from) * (minute - ascentStart) / (stopStart - ascentStart);
    }
    if (minute < stopEnd) {
        deco = d.decoStop;
        return stopDepth;
    }
    return stopDepth * (total - minute);
}

// Builds five leading bytes, then seven for each minute: three depths of two bytes and a level
// byte. A dive of 48 minutes takes 5 + 48 * 7 = 341 bytes.
void fillProfile(DiveRecord& rec, const ExampleDive& d)
{
    std::vector<unsigned char> raw = {0, 0, 0, 64, 144};
    for (int minute = 0; minute < d.minutes; ++minute) {
        // Samples lie at the end of each third of a minute, so the last one falls on the dive's
        // end, where the depth is 0.
        for (int third = 1; third <= 3; ++third) {
            bool deco = false;
            const double depth = depthAt(d, minute + third / 3.0, deco);
            appendDepth(raw, depth, deco ? 1u : 0u);
        }
        // Level byte: a moderate work level (2 x 3) during the bottom time.
        raw.push_back(minute < d.minutes / 2 ? 0x20 : 0x10);
    }
    // Bytes beyond the record's raw area are dropped, and rawLength is taken from the count really
    // copied.
    const std::size_t count = std::min<std::size_t>(raw.size(), DiveRecord::kRawDataSize);
    std::memcpy(rec.rawData, raw.data(), count);
    rec.rawLength = static_cast<std::int16_t>(17 + count);
    rec.rawHead = 0x55;
    for (int i = 0; i < 8; ++i)
        rec.rawHeader[i] = static_cast<std::uint16_t>(0x100 + i);
    rec.rawLayout = DiveRecord::kLayoutPlain;
}

} // namespace

bool WriteExampleLogbook(const std::string& path, std::string* error)
{
    theLogbookIo.New();
    const CDateUtil dates;
    int previousEnd = -1;
    std::uint32_t previousDay = 0;
    for (const ExampleDive& d : kDives) {
        DiveRecord rec;
        CLogbook::InitDive(rec);
        rec.date = dates.ToDayNumber(d.day, d.month, d.year);
        rec.startTime = static_cast<std::int16_t>(d.startMinutes);
        copyText(rec.place, sizeof rec.place, d.place);
        copyText(rec.site, sizeof rec.site, d.site);
        copyText(rec.partners, sizeof rec.partners, d.partners);
        copyText(rec.notes1, sizeof rec.notes1, d.notes);
        rec.altitudeClass = 1;
        rec.weather = 1;
        rec.suit = 4;
        rec.airTemperature = static_cast<std::int16_t>(d.airTempCentiC);
        rec.waterTemperature = static_cast<std::int16_t>(d.waterTempCentiC);
        rec.tankVolume = static_cast<std::int16_t>(d.tankCentiLitres);
        rec.maxDepth = static_cast<std::int16_t>(d.maxDepthCm);
        rec.diveTime = static_cast<std::int16_t>(d.minutes);
        rec.pressureUsed = static_cast<std::int16_t>(d.pressureUsedCentiBar);
        rec.visibility = static_cast<std::int16_t>(d.visibilityCm);
        rec.weights = static_cast<std::int16_t>(d.weightsCentiKg);
        rec.tankMaterial = 1;
        rec.tankStartPressure = 20000;
        copyText(rec.suitModel, sizeof rec.suitModel, "Humide 7 mm");
        // Same day: the interval since the previous dive's end.
        if (rec.date == previousDay && previousEnd >= 0)
            rec.surfaceInterval = static_cast<std::int16_t>(d.startMinutes - previousEnd);
        previousDay = rec.date;
        previousEnd = d.startMinutes + d.minutes;
        // Within the curve or with decompression, one ascent, fresh or sea water.
        const bool lake = std::strncmp(d.place, "Lac", 3) == 0;
        // One bit of each pair is set, plus bit 4: the lake dive without a decompression stop gets
        // 4 + 16 + 64 = 84.
        rec.diveTypeBits = static_cast<std::uint16_t>((d.decoStop ? 1u << 3 : 1u << 2) | (1u << 4) |
                                                      (lake ? 1u << 6 : 1u << 7));
        // A wreck dive, a club dive, or a leisure dive.
        rec.activityBits = std::strstr(d.notes, "Epave") ? 1u << 8
                           : std::strstr(d.notes, "club") ? 1u << 1
                                                          : 1u << 0;
        if (d.profile) {
            rec.computerType = 68;
            fillProfile(rec, d);
            // Must follow fillProfile, which supplies the raw bytes to decode, and precede
            // InsertDive, which takes the finished record.
            theLogbook.DecodeProfile(rec, false);
        }
        if (!theLogbook.InsertDive(rec)) {
            if (error)
                *error = theLogbook.RecordedMessages().lastMessage;
            return false;
        }
    }
    // Reached only after every dive was inserted; an earlier failure returns without saving, with
    // the dives inserted so far still in theLogbook.
    if (!theLogbookIo.SaveToPath(path)) {
        if (error)
            *error = "cannot write " + path + ": " + theLogbook.RecordedMessages().lastMessage;
        return false;
    }
    return true;
}

#pragma once
// The words for the coded fields of a dive: tank material, suit, weather, dive type,
// activities, alarms and special activities. Each table is indexed by a field value or a
// bit number. The tables start with their built-in texts and take the string-table texts
// once at start-up (DiveVocabulary::LoadStrings). Texts are Windows-1252.

#include <array>
#include <cstddef>
#include <string>

extern std::array<std::string, 3> TankMaterialNames;      // index = tank material
extern std::array<std::string, 7> SuitNames;              // index = suit
extern std::array<std::string, 7> WeatherNames;           // index = weather
extern std::array<std::string, 10> DiveTypeNames;         // index = dive-type bit
extern std::array<std::string, 16> ActivityNames;         // index = activity bit
extern std::array<std::string, 8> AlarmNames;             // index = alarm bit
extern std::array<std::string, 16> SpecialActivityNames;  // index = special-activity bit
extern std::array<std::string, 8> SpecialActivityLongNames;  // bits 0-7
extern std::array<std::string, 8> SpecialActivityShortNames; // bits 0-7, abbreviated

// Chooses the short names over the long names when special activities are written into
// the activity text and when the dive edit dialog labels its boxes. Not stored.
extern int UseActivityAbbreviations;

namespace DiveVocabulary {

// Fills the tables (and the weekday and month names of the dates) from the string table.
void LoadStrings();

// The word at `index`, or "" when the index lies outside the table (a damaged file).
template <std::size_t N>
const std::string& Word(const std::array<std::string, N>& table, long long index)
{
    static const std::string empty;
    if (index < 0 || index >= static_cast<long long>(N))
        return empty;
    return table[static_cast<std::size_t>(index)];
}

} // namespace DiveVocabulary

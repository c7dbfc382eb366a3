#pragma once
// Filling a range of dives with chosen values: texts, coded fields, numbers and bits that
// are written into every dive whose number lies in the range. Texts are in the DOS code
// page, numbers metric and scaled as the record keeps them.

#include <cstdint>
#include <string>

struct CFillValues {
    static constexpr std::size_t kPlaceChars = 60;
    static constexpr std::size_t kSiteChars = 60;
    static constexpr std::size_t kSuitModelChars = 25;
    static constexpr std::int16_t kEmpty = 32767;

    int from = 0;                        // dive numbers; 0 = not given
    int to = 0;
    std::string place;                   // written when not empty
    std::string site;
    int weather = 0;                     // written when not 0
    std::int16_t airTemperature = kEmpty; // written when not empty
    int suit = 0;
    std::int16_t tankVolume = kEmpty;
    std::uint16_t diveTypeBits = 0;      // bits 0-9 added to the dive's
    std::uint16_t activityBits = 0;      // bits 0-15 added
    // --- the advanced mode ---
    std::uint16_t specialActivityBits = 0; // bits 0-15 added
    std::int16_t weights = kEmpty;
    int tankMaterial = 0;
    std::string suitModel;

    // Every value cleared.
    void Reset() { *this = CFillValues(); }
    // The values of the advanced mode cleared.
    void ResetAdvanced();
};

// The fill values of the program run: they outlive the dialog.
extern CFillValues theFillValues;
// Cleared once, the first time the fill dialog is built.
extern bool theFillValuesCleared;

// Writes the values into every dive numbered from ... to (bits are added, never removed)
// and stores each with CLogbook::SetDive, changed or not; then the value lists are built
// again. Returns the dives written.
int ApplyFillValues(const CFillValues& values);

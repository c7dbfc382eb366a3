#pragma once
// The trips register of the .trp beside the logbook: trips of 656 bytes behind the count
// and the layout mark 2.0, texts as typed. A file without the mark holds the older trips
// of 232 bytes, read into the current form and written in it by the next save.

#include "mavix/stats/RegisterFile.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class CTrips {
public:
    static constexpr std::size_t kRecordSize = 656;
    static constexpr std::size_t kLegacySize = 232;
    static constexpr float kLayoutMark = 2.0f;

    struct Field {
        std::size_t offset;
        std::size_t size;
    };
    static constexpr std::size_t kDateFrom = 0, kDateTo = 4, kFirstDive = 8, kLastDive = 12;
    static constexpr Field kDestination{16, 61}, kRemarks{77, 579};
    static constexpr Field kLegacyRemarks{77, 155};
    // What the remarks editor takes.
    static constexpr int kRemarksLimit = 343;

    // The trips of a file's bytes, either layout; false with the reason when refused (reg
    // untouched). legacy says which layout was read.
    static bool Parse(std::string_view bytes, CRegister& reg, bool& legacy, std::string& reason);
    // The file in the current layout.
    static std::string Build(const CRegister& reg);
    // Reads the file at path; Missing for an empty path or a missing file, Refused with
    // the message for one that cannot be read or is refused.
    static RegisterLoad Load(const std::string& path, CRegister& reg, std::string& message);

    // The list's columns: date from, destination, dive range "%05d-%05d".
    static std::vector<std::string> RowTexts(const char* rec);
    static std::string DiveRange(const char* rec);
    // The printed columns at 20, 40 and 140 mm.
    static std::array<std::string, 3> PrintTexts(const char* rec);
    // By the date from; trips without one first.
    static void Sort(CRegister& reg);
};

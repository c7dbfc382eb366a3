#pragma once
// The instructor's training record (*.abn): activities of 148 bytes with their period,
// hours and persons, texts as typed (no code-page conversion), and the hour totals.

#include "mavix/stats/RegisterFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CTrainingRecord {
public:
    static constexpr std::size_t kRecordSize = 148;
    static constexpr RegisterFormat kFormat{110, 0, kRecordSize};

    // Offsets and sizes.
    static constexpr std::size_t kActivity = 0, kActivitySize = 64;
    static constexpr std::size_t kDateFrom = 64, kDateTo = 68;
    static constexpr std::size_t kTheory = 72, kPractice = 76, kPersons = 80;
    static constexpr std::size_t kRemarks = 84, kRemarksSize = 64;

    struct Totals {
        std::int64_t theory = 0;
        std::int64_t practice = 0;
        std::int64_t persons = 0;
    };
    // Summed over every record, beyond 32 bits where they need it.
    static Totals Sum(const CRegister& reg);

    // A new record: zeros, dated today.
    static void InitRecord(char* rec);
    // The list's columns: the date from and the activity.
    static std::vector<std::string> RowTexts(const char* rec);
    // The printed period: the date from, " - " and the date to when it is set (the date
    // to alone when the date from is not).
    static std::string Period(const char* rec);
    // The printed columns at 16, 54 and 145 mm.
    static std::array<std::string, 3> PrintTexts(const char* rec);

    // By the date from; records without a date first.
    static void Sort(CRegister& reg);
};

#pragma once
// MemData.HST: every successful read of the computer's settings, one 28-byte record
// after the other in the order of the reads, without a header:
//   0  8  the date and time of the read, an IEEE double, little-endian: the whole part the
//         day number (1 January 0001 is day 1), the fraction the time of day
//   8  20 the settings bytes as read

#include "sirulwin/core/ComputerSettings.h"

#include <cstdint>
#include <string>

constexpr const char* kHistoryFileName = "MemData.HST";
constexpr std::size_t kHistoryRecSize = 28;

struct THistoryRec {
    double DateTime = 0.0;
    TComputerSettings Settings;
};

// The date and time of a local date and time as the record holds them.
double HistoryDateTime(int year, int month, int day, int hour, int minute, int second);
// Now, by the platform's clock.
double HistoryDateTimeNow();

std::string HistoryRecBytes(const THistoryRec& rec);

// The record appended to the file at path, which is created when it is not there. The file
// is replaced whole through a temporary file (its old bytes, then the record), so a failed
// append leaves it as it was; false, with the reason.
bool AppendHistoryFile(const std::string& path, const THistoryRec& rec, std::string* error = nullptr);

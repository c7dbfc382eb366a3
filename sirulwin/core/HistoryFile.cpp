/*
 * Turns a settings read into a 28-byte record and adds it to the history file. HistoryDateTime
 * makes the time stamp, HistoryRecBytes lays it out with the settings bytes, and AppendHistoryFile
 * rewrites the whole file with that record at its end.
 */
#include "sirulwin/core/HistoryFile.h"

#include "platform/base/Clock.h"
#include "platform/base/DayCalendar.h"
#include "platform/base/FileIo.h"

#include <bit>
#include <cstring>

double HistoryDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = platform::dayNumberOf(year, month, day) - platform::dayNumberOf(1, 1, 1) + 1;
    // Dividing by 86400.0 keeps the fraction: 06:00:00 is 21600 seconds, so 0.25, and on 1 January
    // 0001 the result is 1.25.
    return static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

double HistoryDateTimeNow()
{
    const platform::LocalTime t = platform::localNow();
    return HistoryDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::string HistoryRecBytes(const THistoryRec& rec)
{
    std::string b(kHistoryRecSize, '\0');
    const auto bits = std::bit_cast<std::uint64_t>(rec.DateTime);
    // Shifting makes the low byte come first on any host; 1.0 ends in F0 3F.
    for (int i = 0; i < 8; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    for (std::size_t i = 0; i < kReadAddressCount; ++i)
        b[8 + i] = static_cast<char>(rec.Settings.Bytes[i]);
    return b;
}

bool AppendHistoryFile(const std::string& path, const THistoryRec& rec, std::string* error)
{
    // Stays empty when there is no file yet, so the record alone becomes the new file.
    std::string bytes;
    if (platform::fileExists(path) && !platform::readWholeFile(path, bytes, error))
        return false;  // a history that cannot be read is never replaced
    bytes += HistoryRecBytes(rec);
    return platform::writeFileAtomic(path, bytes, error);
}

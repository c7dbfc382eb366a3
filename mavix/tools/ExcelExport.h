#pragma once
// The spreadsheet export: dives of the open logbook as text a spreadsheet program reads.
// Table mode writes a header line and one line per dive of a range of dive numbers, each
// value followed by the separator; profile mode writes the chosen fields of one dive, one
// per line, and then its whole profile, one sample a line.
//
// The text is Windows-1252 with CR LF line ends and C-locale numbers, formatted by the
// same formatters as every other view of a dive, in the program's current units. A value
// that holds the separator or a '"' is written between '"', its own '"' doubled.

#include "mavix/core/DiveFields.h"

#include <cstdint>
#include <string>

// The formatter object of the export.
class CExportFields : public CDiveFields {
public:
    ~CExportFields() override;
};

// Field bits: 0 number, 1 date, 2 start time, 3 place, 4 site, 5 maximum depth, 6 mean
// depth, 7 duration, 8 consumption, 9 altitude, 10 weather, 11 suit, 12 dive type,
// 13 activities, 14 partners, 15 tank volume, 16 pressure used, 17 water temperature,
// 18 air temperature; bit 19 chooses the profile mode.
constexpr int kExportFieldCount = 19;
constexpr std::uint32_t kExportProfileBit = 1u << 19;

// The separator of a separator index: ';' for 1, else TAB.
char ExportSeparator(int separatorIndex);

// The table of the dives numbered first ... last, in logbook order.
std::string ExportDiveTable(const CExportFields& fields, int first, int last,
                            std::uint32_t fieldBits, char separator);
// The profile block of the first dive numbered `number`: the field lines, the profile
// header, one line per sample (time in seconds for time format 0, else "h:mm:ss"; depths
// negative below the surface for sign 0, positive for sign 1). False, and out empty, when
// no dive has that number.
bool ExportDiveProfile(const CExportFields& fields, std::string& out, int number,
                       std::uint32_t fieldBits, char separator, int sign, int timeFormat);

enum class ExportResult { Written, DiveNotFound, WriteFailed };

// Builds the text (the profile of the last number when bit 19 is set, else the table of
// first ... last) and replaces the file with it in one piece. A dive that is not found, or
// a write that fails (error says why), leaves the file as it was.
ExportResult ExportToFile(const CExportFields& fields, const std::string& path, int first,
                          int last, std::uint32_t fieldBits, int separatorIndex, int sign,
                          int timeFormat, std::string* error = nullptr);

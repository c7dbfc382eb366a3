#pragma once
// KVWIN.DSK: the desktop record as its 174 bytes, field by field (little-endian, no
// header).
//
// A file of another size is refused whole. In a file of the right size a field outside
// its range (units above 1, language above 4, a port nibble above 9, a path length above
// 80, a window state above 2) alone takes its default; Reserved, TimeMask and DateMask
// keep the bytes read. The path of the last logbook is held whole in memory; it is
// written only when it fits its 80 bytes, and otherwise the field keeps the bytes it had.

#include "kovenwin/core/Desktop.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr std::size_t kDesktopFileSize = 174;
constexpr const char* kDesktopFileName = "KVWIN.DSK";

// The 81 bytes of the last-logbook field (length byte, up to 80 characters, zeros).
using TPathField = std::array<std::uint8_t, 81>;
TPathField PathField(std::string_view path);

enum class TDesktopRead { Read, Missing, Refused };

// Reads the record from the bytes of a file into rec, and the bytes of its path field into
// pathField. A refused file leaves both as they were and gives the reason.
TDesktopRead ReadDesktopBytes(std::string_view bytes, TDesktopRec& rec, TPathField& pathField,
                              std::string* reason = nullptr);
// The file's bytes; a path that does not fit writes pathField instead.
std::string DesktopBytes(const TDesktopRec& rec, const TPathField& pathField);

// The file at path: Missing when it cannot be read (rec and pathField keep the defaults
// they had).
TDesktopRead LoadDesktopFile(const std::string& path, TDesktopRec& rec, TPathField& pathField,
                             std::string* reason = nullptr);
bool SaveDesktopFile(const std::string& path, const TDesktopRec& rec, const TPathField& pathField,
                     std::string* error = nullptr);

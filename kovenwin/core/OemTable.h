#pragma once
// KOVENWIN's table from the DOS code page of the logbook files to Windows-1252. Bytes below
// 0x80 are never translated; 32 bytes from 0x80 up differ, the rest map to themselves.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

extern const std::array<std::uint8_t, 128> OemToAnsiTable;  // index = DOS byte - 0x80

// The Windows text of DOS bytes.
std::string OemToAnsiText(std::string_view dos);
// The DOS bytes of a Windows text: each byte from 0x80 up becomes the first DOS byte whose
// table entry it is, or 0xFF when there is none.
std::string AnsiToOemText(std::string_view windows);

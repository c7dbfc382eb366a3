#pragma once
// Windows-1252 <-> Unicode, by a table of our own.
//
// Texts of the interface are byte strings in Windows-1252; they become Unicode only where
// they meet Qt. All 256 bytes map: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number and back,
// so every byte string survives a round trip through QString.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// The Unicode character of one Windows-1252 byte.
char16_t cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a Unicode character, or -1 when the code page has none.
int unicodeToCp1252(char32_t codePoint);

// Bytes in Windows-1252 to a QString.
QString toQString1252(std::string_view bytes);

// A QString to Windows-1252 bytes; a character the code page cannot hold becomes '?'.
std::string fromQString1252(const QString& text);

// A text of the system (a file name, an error text of the system or of Qt: UTF-8 bytes) as
// Windows-1252, for display where it joins a text of the interface. Bytes that are not
// UTF-8 and characters the code page cannot hold become '?'.
std::string systemTextTo1252(std::string_view text);

} // namespace platform

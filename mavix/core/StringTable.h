#pragma once
// The program's numbered texts (Windows-1252 bytes), looked up by number.

#include <string>

namespace StringTable {

// The text of string `id`; "" when the table has none of that number.
std::string Load(unsigned id);

// Puts the text of string `id` into `text` and returns true; returns false and leaves
// `text` alone when the table has none of that number.
bool Find(unsigned id, std::string& text);

} // namespace StringTable

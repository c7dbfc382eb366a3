#pragma once
// The numbered texts of Mavix, compiled into the program. Texts are Windows-1252 bytes.
// The table is sorted by number, each number once; mavix/core/StringTable.h looks texts up.

#include <cstddef>

namespace mavix_res {

struct StringEntry {
    unsigned id;
    const char* text;
};

extern const StringEntry kStringTable[];
extern const std::size_t kStringTableSize;

} // namespace mavix_res

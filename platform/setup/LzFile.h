#pragma once
// Compressed files of the distribution medium: the format the installer expands, and the
// compressor that makes the medium.
//
// A compressed file is a 14-byte header and the data:
//   0   8  53 5A 44 44 88 F0 27 33
//   8   1  the mode, 'A' (0x41): the only one known
//   9   1  the last character of the expanded file's name (0: none recorded)
//   10  4  the expanded length, 32-bit little-endian
// The data is a series of groups: a flag byte for up to eight items, bit 0 first. A set
// bit is one literal byte. A clear bit is a reference of two bytes b0 b1 that copies
// (b1 & 0x0F) + 3 bytes from position b0 | ((b1 & 0xF0) << 4) of a window of 4096 bytes.
// The window is all blanks at first, and every expanded byte is written into it, the
// first at position 4080, wrapping at the end. Expansion stops at the expanded length;
// bytes after it are ignored. A file that does not begin with the header is a file
// stored as it is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What an expansion ends with.
enum LzCode : int {
    kLzDone = 0,
    kLzSourceFailed = 2,       // the source is missing or cannot be read
    kLzDestinationFailed = 3,  // the destination cannot be made (or named)
    kLzReadFailed = 4,         // the data ends before the expanded length, or a read failed
    kLzWriteFailed = 5,        // a write failed (a full disk too), or the mode is unknown
};

constexpr std::size_t kLzHeaderSize = 14;
constexpr unsigned char kLzMode = 'A';

struct LzHeader {
    bool present = false;     // false: a file stored as it is
    unsigned char mode = 0;
    unsigned char lastChar = 0;
    std::uint32_t length = 0;
};

// Reads the header from the first bytes of a file (all of them when it is shorter than
// the header). kLzDone with present false for bytes that do not begin like a header;
// kLzReadFailed for a header cut short.
int lzReadHeader(std::string_view first, LzHeader& header);

// The expanded file's name of the compressed file named name: name with its last
// character replaced by the recorded one. Empty when the file is stored as it is or
// records no character. kLzSourceFailed when the source cannot be read; kLzReadFailed
// for a header cut short; kLzDestinationFailed when the recorded character cannot end a
// file name (a separator or a control character).
int lzExpandedName(const std::string& sourcePath, std::string& name);

// Expands what can be read from the source descriptor into the destination descriptor:
// a compressed file into its expanded bytes, a file stored as it is into a copy. Reads and
// writes in blocks; nothing is synced. The result code, and the system's reason in error
// when a read or write failed.
int lzExpandStream(int source, int destination, std::string* error = nullptr);

// The same over bytes in memory (tests and fuzzing).
int lzExpandBytes(std::string_view source, std::string& expanded);

// The compressed form of bytes, recording lastChar as the last character of the expanded
// name. Bytes of 4 GiB or more do not fit the header: false.
bool lzCompress(std::string_view bytes, unsigned char lastChar, std::string& compressed);

} // namespace platform

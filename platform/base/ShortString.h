#pragma once
// Short strings in fixed fields: one length byte, then room for capacity characters; the
// bytes after the text are zeros. A field of capacity 80 takes 81 bytes in a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LeReader;
class LeWriter;

// Writes text into a field of 1 + capacity bytes; a longer text is cut to capacity.
void writeShortString(LeWriter& out, std::string_view text, std::size_t capacity);

// Reads a field of 1 + capacity bytes (all of them are consumed). False when the length
// byte is above capacity, text then being empty; a field that runs past the end of the
// bytes sets the reader's failure flag.
bool readShortString(LeReader& in, std::size_t capacity, std::string& text);

// The text of a field already read whole (its first byte the length); false, with an empty
// text, when the length is above the room the field has.
bool shortStringText(std::string_view field, std::string& text);

} // namespace platform

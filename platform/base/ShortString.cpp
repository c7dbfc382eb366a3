/*
 * Packs text into length-prefixed fields of fixed size and unpacks it, with the length check for
 * reading kept in shortStringText.
 */
#include "platform/base/ShortString.h"

#include "platform/base/LeArchive.h"

#include <algorithm>

namespace platform {

void writeShortString(LeWriter& out, std::string_view text, std::size_t capacity)
{
    capacity = std::min<std::size_t>(capacity, 255);
    const std::size_t n = std::min(text.size(), capacity);
    out.u8(static_cast<std::uint8_t>(n));
    out.bytes(text.data(), n);
    out.zeros(capacity - n);
}

bool readShortString(LeReader& in, std::size_t capacity, std::string& text)
{
    // Taking the padding along with the text leaves the reader at the start of whatever follows
    // the field.
    std::string field(1 + capacity, '\0');
    in.bytes(field.data(), field.size());
    return shortStringText(field, text);
}

bool shortStringText(std::string_view field, std::string& text)
{
    text.clear();
    if (field.empty())
        return false;
    // Through unsigned char, lengths from 128 up stay positive where char is signed.
    const std::size_t n = static_cast<unsigned char>(field[0]);
    if (n > field.size() - 1)
        return false;
    text.assign(field.substr(1, n));
    return true;
}

} // namespace platform

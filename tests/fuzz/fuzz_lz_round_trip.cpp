// The compressor: whatever the bytes, their compressed form expands to the same bytes and is
// never longer than the header and a flag byte for every eight literals.
#include "platform/setup/LzFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string compressed;
    if (!platform::lzCompress(bytes, 'E', compressed))
        __builtin_trap();
    if (compressed.size() > platform::kLzHeaderSize + size + (size + 7) / 8)
        __builtin_trap();
    std::string back;
    if (platform::lzExpandBytes(compressed, back) != platform::kLzDone || back != bytes)
        __builtin_trap();
    return 0;
}

// Colour scheme files: any bytes decode into at most eight slots, and a full scheme
// written back gives the bytes read.
#include "mavix/ui/ColorDlgs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ColorRef colors[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0x5A5A5A5A};
    int n = CProfileColorDlg::DecodeScheme(bytes, colors);
    if (n < 0 || n > 8 || colors[8] != 0x5A5A5A5A || (n < 8 && size >= 32))
        std::abort();
    for (int i = 0; i < n; ++i) {
        ColorRef expected = ColorRef(data[4 * i]) | (ColorRef(data[4 * i + 1]) << 8) |
                            (ColorRef(data[4 * i + 2]) << 16) | (ColorRef(data[4 * i + 3]) << 24);
        if (colors[i] != expected)
            std::abort();
    }
    return 0;
}

// The language file: any bytes are read or refused; what is read writes back as a file
// that reads to the same texts.
#include "platform/base/LanguageFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::LanguageFileResult r = platform::parseLanguageFile(bytes);
    if (!r.ok) {
        if (r.reason.empty() || !r.texts.empty())
            __builtin_trap();
        return 0;
    }
    std::string written = r.texts.toFile();
    if (written.size() > platform::LanguageTexts::kMaxFileBytes)
        return 0;  // a file near the limit may grow by its line ends
    platform::LanguageFileResult again = platform::parseLanguageFile(written);
    if (!again.ok || again.texts.toFile() != written ||
        again.texts.entryCount() != r.texts.entryCount())
        __builtin_trap();
    return 0;
}

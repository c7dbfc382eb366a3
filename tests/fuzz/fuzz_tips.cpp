// The tips file and the command line: any bytes as a tips file, read tip by tip; any
// words as a command line.
#include "mavix/app/TipDlg.h"
#include "platform/ui/SdiFrame.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0) {
        FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
        if (file) {
            std::string tip;
            for (int i = 0; i < 4; ++i)
                if (!ReadNextTip(file, tip) || tip.size() > 999)
                    __builtin_trap();
            std::fclose(file);
        }
    }
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    const platform::SdiCommandLine line = platform::SdiCommandLine::parse(words);
    (void)line;
    return 0;
}

// Forecast history files: any bytes are refused or read within them; a file read is
// written back to the same bytes, and one more line added gives a file that reads again.
#include "mavix/stats/ForecastHistory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CForecastHistory::Ring ring;
    if (!CForecastHistory::Parse(bytes, ring))
        return 0;
    const std::vector<CForecastHistory::Line> lines = CForecastHistory::InOrder(ring);
    if (lines.size() != ring.table.size() || lines.size() > 100)
        std::abort();
    for (const CForecastHistory::Line& line : lines)
        if (CForecastHistory::DisplayText(line).size() > 12 + 50)
            std::abort();
    if (CForecastHistory::Build(ring) != bytes)
        std::abort();
    CForecastHistory::Put(ring, CForecastHistory::MakeLine(1, "Calcul"));
    CForecastHistory::Ring again;
    if (!CForecastHistory::Parse(CForecastHistory::Build(ring), again) ||
        again.table.size() != std::min<std::size_t>(lines.size() + 1, 100))
        std::abort();
    return 0;
}

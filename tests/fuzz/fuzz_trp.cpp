// Trips in either layout: any bytes are refused or load; a legacy file becomes current
// trips; the register saves in the current layout to a file that loads the same.
#include "RegisterFuzz.h"

#include "mavix/stats/Trips.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CRegister reg(CTrips::kRecordSize);
    bool legacy = false;
    std::string reason;
    if (!CTrips::Parse({reinterpret_cast<const char*>(data), size}, reg, legacy, reason)) {
        fuzzreg::Check(!reason.empty());
        return 0;
    }
    const std::string saved = CTrips::Build(reg);
    CRegister again(CTrips::kRecordSize);
    bool againLegacy = true;
    fuzzreg::Check(CTrips::Parse(saved, again, againLegacy, reason));
    fuzzreg::Check(!againLegacy || again.Count() == 0);
    fuzzreg::Check(again.Records() == reg.Records());
    fuzzreg::Check(CTrips::Build(again) == saved);
    for (int i = 0; i < reg.Count(); ++i) {
        fuzzreg::Check(CTrips::RowTexts(reg.At(i)).size() == 3);
        fuzzreg::Check(CTrips::PrintTexts(reg.At(i))[1].size() <= 61);
    }
    CTrips::Sort(reg);
    return 0;
}

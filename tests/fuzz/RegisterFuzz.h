#pragma once
// What every register fuzz target checks: a file that loads saves to bytes that load to
// the same register, and saving that again gives the same bytes.

#include "mavix/stats/RegisterFile.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzreg {

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Parses the bytes with the plain layout; on success checks the round trip and returns
// the register.
inline bool Load(std::string_view bytes, const RegisterFormat& format, CRegister& reg)
{
    std::string header;
    std::string reason;
    if (!ParseRegister(bytes, format, reg, header, reason)) {
        Check(!reason.empty());
        return false;
    }
    const std::string saved = BuildRegister(format, header, reg);
    CRegister again(format.recordSize);
    std::string againHeader;
    Check(ParseRegister(saved, format, again, againHeader, reason));
    Check(again.Records() == reg.Records() && againHeader == header);
    Check(BuildRegister(format, againHeader, again) == saved);
    return true;
}

} // namespace fuzzreg

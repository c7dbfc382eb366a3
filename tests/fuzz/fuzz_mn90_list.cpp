// Feeds the depth/time list reader of mn90calc. The first four bytes choose the altitude,
// nitrogen fraction, ascent speed and stop spacing within their allowed ranges (0 keeps the
// default); the rest is the list text. The reports go to a sink.

#include "Mn90.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include <cstddef>
#include <cstdint>
#include <streambuf>

namespace {

class Sink : public std::streambuf {
protected:
    int overflow(int c) override { return c == EOF ? 0 : c; }
    std::streamsize xsputn(const char *, std::streamsize n) override { return n; }
};

double scaled(uint8_t b, double lo, double hi, double def)
{
    return b == 0 ? def : lo + (b - 1) * (hi - lo) / 254;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Sink sink;
    static bool redirected = (std::cout.rdbuf(&sink), true);
    (void)redirected;

    Mn90Options o;
    if (size >= 4) {
        o.alti = data[0] == 0 ? o.alti : std::ceil(scaled(data[0], 0, 6500, 0));
        o.pcn2 = scaled(data[1], _Mn90::pcn2_min, _Mn90::pcn2_max, o.pcn2);
        o.vr = scaled(data[2], _Mn90::vr_min, _Mn90::vr_max, o.vr);
        o.deltap = scaled(data[3], _Mn90::deltap_min, _Mn90::deltap_max, o.deltap);
        data += 4;
        size -= 4;
    }
    std::istringstream list(std::string(reinterpret_cast<const char *>(data), size));
    mn90_run_list(list, false, o, "mn90calc");
    return 0;
}

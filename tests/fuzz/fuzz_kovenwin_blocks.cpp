// The link's block receiver fed any bytes in chunks of any size, with the block timer
// firing between them: blocks are tested, answered and assembled without reading or
// writing outside the block and message buffers; a completed message is decoded.
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveDump.h"
#include "kovenwin/link/BoxLink.h"
#include "tests/fuzz/LinkFuzzHost.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first bytes choose the chunk sizes and when the timer fires; the rest is the line.
    std::uint32_t seed = data[0] | data[1] << 8;
    FuzzHost host;
    host.line = data + 2;
    host.left = size - 2;
    TBoxLink link(host);
    link.Connected = true;
    link.RequestSent = true;
    link.ResetReceive();
    link.ResetBlock();
    while (host.left > 0) {
        seed = seed * 1103515245u + 12345u;
        host.offer = 1 + (seed >> 16) % 300;
        link.ComReceive();
        if (((seed >> 8) & 7) == 0)
            link.TimerTimer();
        if (link.BlockFill() > 1027 || link.MessageFill() > 32768)
            __builtin_trap();
        if (host.closed != 0) {
            if (host.closed == TBoxLink::kMessageDone && link.MessageOk()) {
                TDiveCollection::SetStartNumberAsker([](int& n, int) { return n = 1, true; });
                TDiveCollection book;
                DecodeDiveReply(link.Message(), link.MessageFill(), 0, book, TDecodeQuestions{});
            }
            host.closed = 0;
            link.ResetReceive();
            link.ResetBlock();
            link.TransmissionError = false;
        }
    }
    return 0;
}

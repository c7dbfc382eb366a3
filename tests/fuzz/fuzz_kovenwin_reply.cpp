// A transfer reply of any bytes: checked whole, split into entries and decoded into a
// logbook; every dive added gets its profile decoded into the work buffer and a replay
// summary. Nothing may read or write outside a buffer.
#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveDump.h"
#include "kovenwin/core/DiveRec.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 32768)
        return 0;
    TDiveCollection::SetStartNumberAsker([](int& n, int) {
        n = 1;
        return true;
    });
    TDiveCollection book;
    TDecodeQuestions ask{[] {}, [] { return true; }};
    const std::vector<std::uint8_t> message(data, data + size);
    const TDecodeOutcome out = DecodeDiveReply(message.data(), message.size(), 0, book, ask);
    if (out.result != TDecodeResult::Decoded && book.Count() != 0)
        __builtin_trap();  // nothing joins unless the whole reply decoded
    static TDiveBuffer buffer;
    for (int i = 0; i < book.Count(); ++i) {
        TDiveRec& dive = *book.Items(i);
        TDiveRec::ComputeProfile(buffer, dive);
        if (buffer.LastSample > TDiveBuffer::kMaxLastSample)
            __builtin_trap();
        ReplaySummary(dive, buffer, (i & 1) != 0);
    }
    book.SortByDate();
    return 0;
}

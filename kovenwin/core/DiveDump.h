#pragma once
// The reply of a dive request as the dive computer sends it through the interface box:
// a message of the command 0x55 (or 0x33), the computer's clock, and one entry per dive
// with an 18-byte header and the dive's raw profile. Here it is checked whole, split into
// entries and turned into dives of a logbook.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TDiveCollection;

// The computer types this program reads (the type code of the first entry).
bool IsSupportedComputer(std::uint8_t typeCode);

// The offsets of the entries of a dive reply, when the message's length word L is at least
// 5, L + 3 bytes are there, and every entry's header and profile end at or before the
// message's XOR byte (at L + 2). The 1 to 3 bytes that may follow the last entry are left
// alone. False for a malformed reply.
bool SplitDiveReply(const std::uint8_t* message, std::size_t size, std::vector<std::size_t>& offsets);

// What decoding asks on the way: it tells that the computer is not supported, and asks
// whether dives of another computer may join the logbook.
struct TDecodeQuestions {
    std::function<void()> NotSupported;
    std::function<bool()> AcceptOtherComputer;
};

enum class TDecodeResult {
    NothingToDo,   // the computer had no dives to send
    Malformed,     // a transmission error: nothing was asked or added
    NotSupported,  // nothing added
    Cancelled,     // the start number was not given: nothing added
    Refused,       // dives of another computer were not wanted: nothing added
    Decoded,       // the dives were offered to the logbook
};

struct TDecodeOutcome {
    TDecodeResult result = TDecodeResult::NothingToDo;
    int added = 0;
    int discarded = 0;  // already there, or not newer than the reference stamp
    bool full = false;  // the logbook reached 32767 dives: the rest were not added
};

// Decodes a complete dive reply (size bytes of the message buffer) into the logbook:
// every entry is decoded before the first dive is added; each dive with a date joins
// through AddNew with the reference stamp of the request, and marks the logbook changed.
// The caller sorts the logbook.
TDecodeOutcome DecodeDiveReply(const std::uint8_t* message, std::size_t size, std::int32_t referenceStamp,
                               TDiveCollection& logbook, const TDecodeQuestions& ask);

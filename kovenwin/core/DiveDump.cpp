/*
 * Turns a dive computer's reply into logbook dives in two passes: the first walks the entries and
 * proves that each lies inside the message, the second decodes them at the offsets found. Between
 * the passes come the questions that can stop the transfer, in the order computer type, start
 * number, computer identity. Start dates are not in the entries; they are worked out from the PC's
 * clock and the distance between the computer's clock and the dive's stamp. The decoded dives then
 * go to the logbook as one batch.
 */
#include "kovenwin/core/DiveDump.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/DiveRec.h"
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/base/Round.h"

#include <algorithm>
#include <bitset>
#include <memory>

namespace {

constexpr std::size_t kEntryHeader = 18;
// Entries follow the length word, one further byte and the four bytes of the computer's clock.
constexpr std::size_t kFirstEntry = 7;

std::bitset<256> supportedTypes()
{
    std::bitset<256> set;
    for (int t : {0x00, 0x04, 0x10, 0x14, 0x18, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x24, 0x28, 0x2B,
                  0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x34, 0x38, 0x3B, 0x3D, 0x3E, 0x3F, 0x40, 0x44,
                  0x48, 0x50, 0x54, 0x58, 0xA4, 0xF4, 0xFF})
        set.set(static_cast<std::size_t>(t));
    return set;
}

// Two decimal digits in one byte: 0x47 gives 47.
int bcd(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::int32_t long32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Rounds down where C++ division rounds toward zero: -30 by 60 gives -1, not 0, so a start half a
// minute before midnight falls on the previous day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

bool IsSupportedComputer(std::uint8_t typeCode)
{
    static const std::bitset<256> set = supportedTypes();
    return set.test(typeCode);
}

std::unique_ptr<TDiveRec> TDiveRec::CreateFromDump(const std::uint8_t* e, std::size_t size, std::int32_t clockNow,
                                                   std::size_t& length)
{
    length = 0;
    if (size < kEntryHeader)
        return nullptr;
    const std::size_t profileLength = word(e + 16);
    // The size test above keeps this subtraction from wrapping. On either refusal length stays 0.
    if (profileLength > size - kEntryHeader)
        return nullptr;
    auto dive = std::make_unique<TDiveRec>();
    TDiveRec& d = *dive;
    const std::uint8_t type = e[3];
    const std::uint8_t flags = e[4];
    d.AirTemp = kEmpty;
    d.TankVolume = kEmpty;
    // The top two flag bits, 0 to 3, become altitude classes 1 to 4.
    d.AltitudeClass = static_cast<std::uint8_t>((flags >> 6) + 1);
    d.Alarms = flags;
    if (flags & 0x02) {
        d.Interval = static_cast<std::int16_t>(bcd(e[8]) * 60 + bcd(e[9]));
        d.DiveType = 2;
    } else {
        d.Interval = kEmpty;
        d.DiveType = 1;
    }
    d.ComputerType = type;
    // Two digits end at 99 minutes, so a flag bit carries the hundred: 0x12 with the bit set is
    // 112 minutes.
    d.DiveTime = static_cast<std::int16_t>(bcd(e[5]) + ((flags & 0x04) ? 100 : 0));

    const int model = type & 0x0F;
    // The low four bits of the type decide how the pressure byte is read. Where there is no air
    // use to give, 0x100 is added above the type byte.
    if (model == 11 || model >= 13 || e[10] == 0) {
        d.AirUsed = kEmpty;
        d.ComputerType |= 0x100;
    } else if (model == 12) {
        // These models count the pressure in 128ths of 176 bar; the field keeps its 16 bits
        // (up to 35100).
        const std::int64_t bar = platform::roundHalfEven(e[10] / 128.0 * 176.0);
        // Values above 32767 turn negative in the signed field: 351 bar is stored as -30436, and
        // reading it as unsigned gives 35100 again.
        d.AirUsed = static_cast<std::int16_t>(static_cast<std::uint16_t>(bar * 100));
    } else {
        d.AirUsed = static_cast<std::int16_t>(e[10] * 100);
    }
    // The high byte comes first here, unlike in the words and longs read elsewhere. The largest
    // raw value, 65535, scales to 16000 and fits the field.
    const unsigned depthRaw = static_cast<unsigned>(e[6]) << 8 | e[7];
    d.MaxDepth = static_cast<std::int16_t>(platform::roundHalfEven(depthRaw * 0.244140625));
    d.Stamp = long32(e + 11);

    // The start from the PC's clock, going back by the time the computer counted since.
    const std::int64_t elapsed = floorDiv(static_cast<std::int64_t>(clockNow) - d.Stamp, 2);
    const std::int64_t days = floorDiv(elapsed, 86400);
    const std::int64_t part = elapsed - days * 86400;
    const platform::LocalTime now = platform::localNow();
    const std::int64_t sinceMidnight = now.hour * 3600 + now.minute * 60 + now.second;
    // At 00:10 with a remainder of 1200 seconds this gives -10, which becomes minute 1430 (23:50)
    // of the day before.
    const std::int64_t minutes = floorDiv(sinceMidnight - part, 60);
    std::int64_t date = platform::todayDayNumber() - days;
    if (minutes < 0) {
        d.Time = static_cast<std::int16_t>(minutes + 1440);
        --date;
    } else {
        d.Time = static_cast<std::int16_t>(minutes);
    }
    d.Date = static_cast<std::int32_t>(date);
    d.MinTemp = static_cast<std::int16_t>(e[15] * 25);

    if (profileLength > 0) {
        d.Profile.assign(e + kEntryHeader, e + kEntryHeader + profileLength);
        // Bytes beyond a short profile read as 0, so a type 0xA0 to 0xAF with fewer than 24
        // profile bytes gets 0x100, and a type from 0xF0 up gets no mark.
        auto raw = [&](std::size_t k) -> std::uint8_t { return k < profileLength ? d.Profile[k] : 0; };
        if ((type & 0xF0) == 0xA0) {
            const int mode = raw(24) >> 4;
            if ((mode == 0 || mode == 2) && raw(23) != 21)
                d.DiveType |= 0x100;
            else if (mode == 4)
                d.DiveType |= 0x200;
        } else if ((type & 0xF0) == 0xF0) {
            if ((raw(23) & 0x0F) != 0)
                d.DiveType |= 0x100;
        }
    }
    length = kEntryHeader + profileLength;
    return dive;
}

bool SplitDiveReply(const std::uint8_t* m, std::size_t size, std::vector<std::size_t>& offsets)
{
    offsets.clear();
    if (size < 3)
        return false;
    const std::size_t l = word(m);
    // With L = 5 the XOR byte directly follows the clock: a valid reply without entries.
    if (l < 5 || l + 3 > size)
        return false;
    const std::size_t xorAt = l + 2;
    // Runs on while at least four bytes remain before the XOR byte. With L = 40 and a 15-byte
    // profile, the first entry ends at 40 and the two bytes left over end the walk. After a false
    // return, offsets may still hold the entries already passed.
    for (std::size_t at = kFirstEntry; at + 1 < l;) {
        if (xorAt - at < kEntryHeader)
            return false;
        const std::size_t p = word(m + at + 16);
        if (p > xorAt - at - kEntryHeader)
            return false;
        offsets.push_back(at);
        at += kEntryHeader + p;
    }
    return true;
}

TDecodeOutcome DecodeDiveReply(const std::uint8_t* m, std::size_t size, std::int32_t referenceStamp,
                               TDiveCollection& logbook, const TDecodeQuestions& ask)
{
    TDecodeOutcome out;
    std::vector<std::size_t> offsets;
    if (!SplitDiveReply(m, size, offsets)) {
        out.result = TDecodeResult::Malformed;
        return out;
    }
    if (offsets.empty())
        return out;  // no dives to send
    // Byte 10 is the type of the first entry (7 + 3), so it may be read only once an entry has
    // been found.
    if (!IsSupportedComputer(m[10])) {
        if (ask.NotSupported)
            ask.NotSupported();
        out.result = TDecodeResult::NotSupported;
        return out;
    }
    if (logbook.Empty()) {
        int n = 1;
        const bool given = logbook.AskStartNumber(n);
        // Runs after Cancel as well, which leaves StartNumber at 1.
        logbook.StartNumber = static_cast<std::int16_t>(std::clamp(n, -32768, int(TDiveCollection::kMaxNumber)));
        if (!given) {
            out.result = TDecodeResult::Cancelled;
            return out;
        }
    }
    const std::uint32_t identity = static_cast<std::uint32_t>(m[7]) << 16 | static_cast<std::uint32_t>(m[8]) << 8 | m[9];
    if (identity != logbook.Identity) {
        // An empty logbook takes on the new identity unasked; otherwise a missing callback counts
        // as a refusal.
        if (!logbook.Empty() && !(ask.AcceptOtherComputer && ask.AcceptOtherComputer())) {
            out.result = TDecodeResult::Refused;
            return out;
        }
        logbook.Identity = identity;
    }

    const std::int32_t clock = long32(m + 3);
    // The offset of the XOR byte, which bounds the last entry.
    const std::size_t end = static_cast<std::size_t>(word(m)) + 2;
    std::vector<std::unique_ptr<TDiveRec>> dives;
    for (std::size_t at : offsets) {
        std::size_t length = 0;
        dives.push_back(TDiveRec::CreateFromDump(m + at, end - at, clock, length));
    }
    out.result = TDecodeResult::Decoded;
    std::vector<std::unique_ptr<TDiveRec>> dated;
    // A dive with Date 0 is freed at the end and counts as neither added nor discarded.
    for (auto& dive : dives)
        if (dive && dive->Date != 0)
            dated.push_back(std::move(dive));
    if (!dated.empty())
        LogbookChanged = true;
    for (TDiveCollection::TAddResult r : logbook.AddNewDives(std::move(dated), referenceStamp)) {
        switch (r) {
        case TDiveCollection::TAddResult::Added: ++out.added; break;
        case TDiveCollection::TAddResult::Discarded: ++out.discarded; break;
        case TDiveCollection::TAddResult::Full: out.full = true; break;
        }
    }
    return out;
}

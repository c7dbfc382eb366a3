/*
 * Builds the bytes that the box puts on the line, and the request expected from the program, out
 * of plain field values. Entries and raw profiles are laid out first, DiveReply joins them behind
 * the clock, Message adds length, command and XOR, and Blocks cuts the result into units with a
 * length and XOR of their own. Bit reversal is a separate last step left to the sender. The
 * functions keep no state, so they can be called in any order.
 */
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <cmath>

namespace boxpeer {

// Bit 0 goes to bit 7, bit 1 to bit 6 and so on, so 0x06 becomes 0x60 and 0x15 becomes 0xA8. Doing
// it twice gives the byte back, so one function serves sending and receiving.
std::uint8_t Reversed(std::uint8_t b)
{
    std::uint8_t r = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (b & (1 << bit))
            r = static_cast<std::uint8_t>(r | (0x80 >> bit));
    return r;
}

Bytes Reversed(Bytes bytes)
{
    for (auto& b : bytes)
        b = Reversed(b);
    return bytes;
}

Bytes Block(const Bytes& payload)
{
    // The length is a single byte, so a payload may have at most 255 bytes. Payload 41 42 gives 02
    // 41 42 01.
    Bytes b;
    b.push_back(static_cast<std::uint8_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    std::uint8_t x = 0;
    for (std::uint8_t v : b)
        x ^= v;
    b.push_back(x);
    return b;
}

Bytes Message(std::uint8_t command, const Bytes& data)
{
    // L leaves out its own two bytes and the XOR. A device error with code 5 and command 0 is 02
    // 00 00 05 07.
    const std::size_t l = data.size() + 1;
    Bytes m = {static_cast<std::uint8_t>(l & 0xFF), static_cast<std::uint8_t>(l >> 8), command};
    m.insert(m.end(), data.begin(), data.end());
    std::uint8_t x = 0;
    for (std::uint8_t v : m)
        x ^= v;
    m.push_back(x);
    return m;
}

std::vector<Bytes> Blocks(const Bytes& message, std::size_t payload)
{
    std::vector<Bytes> blocks;
    // The step is the payload size, which must be at least 1. 671 bytes at 128 make six blocks,
    // the last with 31 bytes.
    for (std::size_t at = 0; at < message.size(); at += payload)
        blocks.push_back(Block(Bytes(message.begin() + static_cast<long>(at),
                                     message.begin() + static_cast<long>(std::min(message.size(), at + payload)))));
    return blocks;
}

Bytes Identification()
{
    const char* text = "FV1.00";
    Bytes data(text, text + 6);
    return Message('I', data);
}

Bytes DiveRequest(std::uint8_t command, std::int32_t stamp)
{
    const auto s = static_cast<std::uint32_t>(stamp);
    // The request is one block whose 7 payload bytes are L = 5, the command and the stamp; there
    // is no message XOR inside it.
    Bytes r = {0x07, 0x05, 0x00, command, static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8),
               static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 24)};
    std::uint8_t x = 0;
    for (std::uint8_t v : r)
        x ^= v;
    r.push_back(x);
    return r;
}

std::uint16_t DepthWord(double depthPressureBar, std::uint8_t flags)
{
    // 2.0 bar is 128 units, shifted to 0x2000. Ten bits hold up to 1023 units, just under 16 bar;
    // more would lose its top bits.
    const auto units = static_cast<unsigned>(std::lround(depthPressureBar * 64));
    return static_cast<std::uint16_t>(units << 6 | (flags & 0x3F));
}

Bytes RawProfile::bytes() const
{
    Bytes b;
    b.push_back(airTemp4);
    for (std::uint16_t t : tensions) {
        b.push_back(static_cast<std::uint8_t>(t));
        b.push_back(static_cast<std::uint8_t>(t >> 8));
    }
    b.push_back(static_cast<std::uint8_t>(bubbleLevel256));
    // Two 12-bit values share this byte: level ABC and bubbles 123 go out as BC A1 23.
    b.push_back(static_cast<std::uint8_t>(((bubbleLevel256 >> 8) & 0x0F) << 4 | ((bubbles4096 >> 8) & 0x0F)));
    b.push_back(static_cast<std::uint8_t>(bubbles4096));
    b.push_back(static_cast<std::uint8_t>(skinTemp64));
    b.push_back(static_cast<std::uint8_t>(((skinTemp64 >> 8) & 0x0F) << 4 | (cold & 0x0F)));
    if (family != Family::Other) {
        b.push_back(oxDose2);
        b.push_back(byte23);
    }
    if (family == Family::Oxygen)
        b.push_back(byte24);
    for (const Row& r : rows) {
        // Depth words go high byte first, unlike the tensions above.
        for (std::uint16_t d : {r.d1, r.d2, r.d3}) {
            b.push_back(static_cast<std::uint8_t>(d >> 8));
            b.push_back(static_cast<std::uint8_t>(d));
        }
        b.push_back(r.x);
        if (family == Family::Oxygen)
            b.push_back(r.oxygen);
    }
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

Bytes DiveEntry::bytes() const
{
    const auto s = static_cast<std::uint32_t>(stamp);
    // A forced length changes only the length word; the profile's bytes still follow as they are,
    // so the two can disagree.
    const std::size_t p = forceProfileLength >= 0 ? static_cast<std::size_t>(forceProfileLength) : profile.size();
    Bytes e = {static_cast<std::uint8_t>(identity >> 16), static_cast<std::uint8_t>(identity >> 8),
               static_cast<std::uint8_t>(identity), type, flags, diveTimeBcd,
               static_cast<std::uint8_t>(depthRaw >> 8), static_cast<std::uint8_t>(depthRaw),
               intervalHoursBcd, intervalMinutesBcd, pressure,
               static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8),
               static_cast<std::uint8_t>(s >> 16), static_cast<std::uint8_t>(s >> 24), temperature4,
               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8)};
    e.insert(e.end(), profile.begin(), profile.end());
    return e;
}

Bytes DiveReply(std::int32_t clock, const std::vector<DiveEntry>& entries, std::uint8_t command, const Bytes& trailing)
{
    const auto c = static_cast<std::uint32_t>(clock);
    Bytes data = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c >> 16),
                  static_cast<std::uint8_t>(c >> 24)};
    for (const DiveEntry& e : entries) {
        const Bytes b = e.bytes();
        data.insert(data.end(), b.begin(), b.end());
    }
    data.insert(data.end(), trailing.begin(), trailing.end());
    return Message(command, data);
}

Bytes DeviceError(std::uint8_t code, std::uint8_t command) { return Message(command, Bytes{code}); }

} // namespace boxpeer

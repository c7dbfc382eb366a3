/*
 * Assembles a 2050-byte memory dump in plain bit order, then mirrors the bits of each byte for the
 * wire. Callers set the public fields, place entries and profiles, and ask for bytes() or wire(),
 * which read the fields anew at each call. The ring start has to be set before entries are placed,
 * because SetEntry turns a relative place into a slot with the value of that moment. The checksum
 * comes last, as it covers everything before it.
 */
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"

#include <cmath>

namespace dumppeer {

namespace {

// High byte first. The checksum, the gas word, the profile header words and the write position go
// low byte first and are written without this helper.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The byte with bit i moved to bit 7 - i, through its two nibbles.
std::uint8_t Mirror(std::uint8_t b)
{
    // Entry i is i with its four bits reversed. The halves also change places: in 0x12 the 2
    // becomes a high 4 and the 1 a low 8, which gives 0x48.
    static constexpr std::uint8_t kNibble[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                                 0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};
    return static_cast<std::uint8_t>((kNibble[b & 0x0F] << 4) | kNibble[b >> 4]);
}

} // namespace

std::vector<std::uint8_t> RawSamples(const std::vector<float>& depths, std::uint8_t level,
                                     std::optional<std::uint16_t> gasWord, bool oxygen)
{
    std::vector<std::uint8_t> out;
    if (gasWord) {
        out.push_back(static_cast<std::uint8_t>(*gasWord & 0xFF));
        out.push_back(static_cast<std::uint8_t>(*gasWord >> 8));
    }
    for (std::uint8_t b : {0, 0, 0, 64, 144})
        out.push_back(b);
    if (oxygen)
        out.push_back(0);
    for (std::size_t i = 0; i < depths.size(); ++i) {
        // Ten bits over two bytes: the upper eight, then the lower two at the top of the second
        // byte. 10.2 m is 65.28 steps, rounded to 65, and goes out as 16 and 64. The value has to
        // stay below 1024, about 160 m.
        const int value = static_cast<int>(std::lround(depths[i] / 0.15625));
        out.push_back(static_cast<std::uint8_t>(value >> 2));
        out.push_back(static_cast<std::uint8_t>((value & 3) << 6));
        // Closes a full group of three; depths left over at the end get no level byte.
        if (i % 3 == 2) {
            out.push_back(level);
            if (oxygen)
                out.push_back(0);
        }
    }
    return out;
}

std::vector<std::uint8_t> Reversed(std::vector<std::uint8_t> bytes)
{
    for (std::uint8_t& b : bytes)
        b = Mirror(b);
    return bytes;
}

CorvexDumpBuilder::CorvexDumpBuilder() = default;

void CorvexDumpBuilder::SetEntry(int relative, const Entry& entry)
{
    logbookSlots[static_cast<std::size_t>((relative + ringStart) % 37)] = entry;
}

void CorvexDumpBuilder::AddDives(const std::vector<Entry>& entries)
{
    // Three entries go to places 34, 35 and 36. More than 37 would make the first place negative.
    const int first = 37 - static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        SetEntry(first + static_cast<int>(i), entries[i]);
    totalDives = static_cast<std::int16_t>(entries.size());
}

void CorvexDumpBuilder::SetProfiles(const std::vector<Profile>& profiles, int start)
{
    ring.fill(0);
    int pos = start;
    // Wraps from 1535 to 0, so a profile may run over the end of the ring. The start has to lie in
    // 0 to 1535.
    auto put = [&](std::uint8_t b) {
        ring[static_cast<std::size_t>(pos)] = b;
        pos = (pos + 1) % 1536;
    };
    for (const Profile& p : profiles) {
        put(0xFF);
        put(p.header);
        for (std::uint16_t w : p.words) {
            put(static_cast<std::uint8_t>(w & 0xFF));
            put(static_cast<std::uint8_t>(w >> 8));
        }
        for (std::uint8_t s : p.samples)
            put(s);
    }
    // One past the last byte written: a single profile without samples from 100 takes 2 + 16 bytes
    // and leaves 118.
    writePosition = static_cast<std::uint16_t>(pos);
}

std::vector<std::uint8_t> CorvexDumpBuilder::bytes() const
{
    std::vector<std::uint8_t> b(2050, 0);
    b[0] = 0xAA;  // the synchronisation byte 0x55 as sent
    for (std::size_t i = 0; i < ring.size(); ++i)
        b[4 + i] = ring[i];
    for (std::size_t slot = 0; slot < logbookSlots.size(); ++slot) {
        const Entry& e = logbookSlots[slot];
        // The 37 slots of 12 bytes follow the first 4 + 1536 bytes and end at 1984, where the
        // settings begin.
        const std::size_t at = 1540 + slot * 12;
        b[at] = e.flags;
        b[at + 1] = e.diveTimeBcd;
        Put16(b, at + 2, static_cast<std::uint16_t>(e.depthRaw));
        b[at + 4] = e.intervalHoursBcd;
        b[at + 5] = e.intervalMinutesBcd;
        b[at + 6] = e.pressure;
        Put32(b, at + 7, e.stamp);
        b[at + 11] = e.temperature;
    }
    const std::size_t s = 1984;
    b[s + 0] = model;
    b[s + 22] = static_cast<std::uint8_t>((imperial ? 1 : 0) | (alarm ? 2 : 0));
    b[s + 23] = ppO2Step;
    b[s + 34] = airReserve;
    b[s + 47] = breathing;
    b[s + 49] = static_cast<std::uint8_t>(serial >> 16);
    b[s + 50] = static_cast<std::uint8_t>(serial >> 8);
    b[s + 51] = static_cast<std::uint8_t>(serial);
    b[s + 52] = battery;
    Put16(b, s + 54, static_cast<std::uint16_t>(totalDives));
    b[s + 56] = ringStart;
    b[s + 58] = static_cast<std::uint8_t>(writePosition & 0xFF);
    // Bits 8 to 10 of the position sit one bit up in their byte: 1535 (0x5FF) is stored as 0xFF
    // and 0x0A.
    b[s + 59] = static_cast<std::uint8_t>(((writePosition >> 8) & 7) << 1);
    Put32(b, s + 60, clock);

    unsigned sum = 0;
    for (std::size_t i = 0; i < 2048; ++i)
        sum += b[i];
    // A set storedChecksum lets the dump carry a sum that does not match; otherwise the low 16
    // bits of the sum are stored.
    const std::uint16_t stored = storedChecksum ? *storedChecksum : static_cast<std::uint16_t>(sum);
    b[2048] = static_cast<std::uint8_t>(stored & 0xFF);
    b[2049] = static_cast<std::uint8_t>(stored >> 8);
    return b;
}

std::vector<std::uint8_t> CorvexDumpBuilder::wire() const { return Reversed(bytes()); }

} // namespace dumppeer

#pragma once
// The interface box's side of the link as the tests build it, by the protocol's rules and
// without the program's code: blocks and messages, the box's identification, dive replies
// made from the fields of their entries, device errors, and raw profiles made from their
// header values and sample rows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace boxpeer {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;

// The bit order of every byte reversed, as the line carries it.
Bytes Reversed(Bytes bytes);
std::uint8_t Reversed(std::uint8_t b);

// A block: the payload length, the payload, and the XOR that makes the whole block 0.
Bytes Block(const Bytes& payload);
// A message: L (the bytes of command and data), the command, the data, the XOR of all.
Bytes Message(std::uint8_t command, const Bytes& data);
// The message cut into blocks of at most payload bytes.
std::vector<Bytes> Blocks(const Bytes& message, std::size_t payload = 128);

// The box's identification message "IFV1.00".
Bytes Identification();
// The dive request the program sends: 9 bytes.
Bytes DiveRequest(std::uint8_t command, std::int32_t stamp);

// A raw profile from its fields. Depth words are depth pressure x 64 in bits 15-6 and the
// flags in bits 5-0; rows carry three of them and a class byte (and, for the oxygen
// models, an oxygen byte).
enum class Family { Other, Nitrox, Oxygen };
struct Row {
    std::uint16_t d1 = 0, d2 = 0, d3 = 0;
    std::uint8_t x = 0;
    std::uint8_t oxygen = 0;  // oxygen models: percent of the gas from this row on
};
std::uint16_t DepthWord(double depthPressureBar, std::uint8_t flags = 0);
struct RawProfile {
    Family family = Family::Other;
    std::uint8_t airTemp4 = 80;             // air temperature x 4
    std::uint16_t tensions[8] = {3200, 3200, 3200, 3200, 3200, 3200, 3200, 3200};  // bar x 4096
    std::uint16_t bubbleLevel256 = 0;       // 12 bits
    std::uint16_t bubbles4096 = 0;          // 12 bits
    std::uint16_t skinTemp64 = 2112;        // 12 bits (33 degrees)
    std::uint8_t cold = 0;                  // the start cold class nibble
    std::uint8_t oxDose2 = 0;               // nitrox and oxygen models
    std::uint8_t byte23 = 0;                // nitrox: limit step << 4 | gas code; oxygen: percent
    std::uint8_t byte24 = 0;                // oxygen: gas mode << 4 | limit step
    std::vector<Row> rows;
    Bytes tail;                             // bytes after the rows

    Bytes bytes() const;
};

// One dive entry of a reply, from its fields.
struct DiveEntry {
    std::uint32_t identity = 0x0A1B2C;      // 24 bits
    std::uint8_t type = 0x44;
    std::uint8_t flags = 0x02;              // surface interval present
    std::uint8_t diveTimeBcd = 0x42;
    std::uint16_t depthRaw = 4096;          // units of 0.244140625 cm
    std::uint8_t intervalHoursBcd = 0x01;
    std::uint8_t intervalMinutesBcd = 0x30;
    std::uint8_t pressure = 120;            // bar used
    std::int32_t stamp = 1000000;           // half-seconds of the computer's clock
    std::uint8_t temperature4 = 48;         // quarter degrees
    Bytes profile;
    int forceProfileLength = -1;            // when not -1, the length word whatever follows

    Bytes bytes() const;
};

// A dive reply: the command, the computer's clock now, the entries, and trailing bytes.
Bytes DiveReply(std::int32_t clock, const std::vector<DiveEntry>& entries, std::uint8_t command = 0x55,
                const Bytes& trailing = {});
// A device error reply with its code.
Bytes DeviceError(std::uint8_t code, std::uint8_t command = 0x00);

} // namespace boxpeer

#pragma once
// The frames SIRULWIN sends: one block of the link carrying one whole message, the
// command and its data, for the three commands Read, Write and Wake up.
//
// Frame of a command c with d data bytes (d at most 122):
//   [d + 4] [d + 1 low] [d + 1 high] [c] [d data bytes] [XOR of the message] [d + 4]
// The message's own XOR and the message bytes cancel out in the block's XOR, which leaves
// the first byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::uint8_t kReadCommand = 0x4C;    // "L"
constexpr std::uint8_t kWriteCommand = 0x47;   // "G"
constexpr std::uint8_t kWakeUpCommand = 0xE7;
constexpr std::size_t kMaxFrameData = 122;

// The computer addresses a Read asks for, in the order of the bytes of its reply.
constexpr std::size_t kReadAddressCount = 20;
extern const std::array<std::uint16_t, kReadAddressCount> kReadAddresses;

// The read address list: [0x02][address low][address high] for each address (60 bytes).
std::vector<std::uint8_t> ReadAddressList();

// The frame of a command and its data (d + 6 bytes); empty when d is above 122.
std::vector<std::uint8_t> BuildFrame(std::uint8_t command, const std::uint8_t* data, std::size_t d);
inline std::vector<std::uint8_t> BuildFrame(std::uint8_t command, const std::vector<std::uint8_t>& data)
{
    return BuildFrame(command, data.data(), data.size());
}

std::vector<std::uint8_t> ReadFrame();                                      // 66 bytes
std::vector<std::uint8_t> WriteFrame(const std::vector<std::uint8_t>& writeList);  // its bytes + 6
std::vector<std::uint8_t> WakeUpFrame();                                    // 04 01 00 E7 E6 04

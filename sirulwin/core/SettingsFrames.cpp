/*
 * Builds the byte frames for the three commands. ReadFrame and WriteFrame hand their list to
 * BuildFrame, WakeUpFrame hands it none, and BuildFrame adds the lengths, the command and the
 * check byte.
 */
#include "sirulwin/core/SettingsFrames.h"

// ClassifyTransfer stores reply byte i as settings byte i, so changing this order changes what
// each setting means.
const std::array<std::uint16_t, kReadAddressCount> kReadAddresses = {
    0x07BC, 0x07D2, 0x07DE, 0x07EB, 0x07D3, 0x07F3, 0x07F2, 0x07F0, 0x07F1, 0x07EF,
    0x07EE, 0x07ED, 0x07F4, 0x07F5, 0x07F6, 0x07F7, 0x07F8, 0x07F9, 0x07FA, 0x07FB,
};

std::vector<std::uint8_t> ReadAddressList()
{
    std::vector<std::uint8_t> list;
    list.reserve(3 * kReadAddressCount);
    for (std::uint16_t a : kReadAddresses) {
        // Address 0x07BC goes out as 02 BC 07.
        list.push_back(0x02);
        list.push_back(static_cast<std::uint8_t>(a & 0xFF));
        list.push_back(static_cast<std::uint8_t>(a >> 8));
    }
    return list;
}

std::vector<std::uint8_t> BuildFrame(std::uint8_t command, const std::uint8_t* data, std::size_t d)
{
    // At 122 data bytes the lengths are 126 and 123, so one byte holds each and the high length
    // byte can stay 0.
    if (d > kMaxFrameData)
        return {};
    std::vector<std::uint8_t> frame(d + 6);
    frame[0] = static_cast<std::uint8_t>(d + 4);
    frame[1] = static_cast<std::uint8_t>(d + 1);
    frame[2] = 0;
    frame[3] = command;
    for (std::size_t i = 0; i < d; ++i)
        frame[4 + i] = data[i];
    std::uint8_t x = 0;
    // Covers the message from its length word to its last data byte, not the block's first byte;
    // for Wake up 01 ^ 00 ^ E7 gives E6.
    for (std::size_t i = 1; i <= d + 3; ++i)
        x ^= frame[i];
    frame[d + 4] = x;
    frame[d + 5] = frame[0];
    return frame;
}

std::vector<std::uint8_t> ReadFrame() { return BuildFrame(kReadCommand, ReadAddressList()); }

std::vector<std::uint8_t> WriteFrame(const std::vector<std::uint8_t>& writeList)
{
    return BuildFrame(kWriteCommand, writeList);
}

std::vector<std::uint8_t> WakeUpFrame() { return BuildFrame(kWakeUpCommand, nullptr, 0); }

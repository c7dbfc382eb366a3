#pragma once
// The dive computer behind the interface box as the settings program speaks to it: its
// two memories by address, and its answers to the three commands, each a block carrying
// a whole message (Read 0x4C with [space][address low][address high] triples, Write 0x47
// with [value][space][address low][address high] items, Wake up 0xE7). It is built by
// the protocol's rules, without the program's code, and can be told to answer wrongly.

#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace boxpeer {

constexpr std::uint8_t kReadCommand = 0x4C;
constexpr std::uint8_t kWriteCommand = 0x47;
constexpr std::uint8_t kWakeUpCommand = 0xE7;

// The settings the computer keeps, as fields, at their EEPROM addresses.
struct SettingsFields {
    std::uint8_t model = 0xA0;          // 0x07BC
    std::uint8_t options = 0x02;        // 0x07D2: bit 0 imperial, bit 1 buzzer, 5-4, 7-6 SCR
    std::uint8_t reserve = 50;          // 0x07DE, bar
    std::uint8_t breath = 52;           // 0x07EB
    std::uint8_t ppo2Premix = 0x36;     // 0x07D3: premix step << 4 | ppO2 step
    std::uint16_t dives = 123;          // 0x07F3 low, 0x07F2 high
    std::uint8_t batteryLevel = 0x80;   // 0x07F0
    std::uint8_t batteryFlag = 0;       // 0x07F1
    std::uint32_t serial = 0x054321;    // 0x07EF low, 0x07EE, 0x07ED high
    std::array<std::uint8_t, 8> tail = {1, 2, 3, 4, 5, 6, 7, 8};  // 0x07F4 ... 0x07FB

    // The 20 bytes in the order the program asks for them.
    Bytes bytes() const;

    // A breath and nitrox model (0xF4), imperial, buzzer on, the SCR bits 0xD3, with a
    // reserve of 100 bar, the smallest breath value, ppO2 step 0 and the premix never reset.
    static SettingsFields NitroxAtLimits();
    // A model of neither kind (0x01), metric, buzzer off, with a reserve of 30 bar, the
    // largest breath value, ppO2 step 15, premix step 0 and an empty battery.
    static SettingsFields PlainAtOtherLimits();
};

// A command frame: one block carrying the message of the command and its data.
Bytes CommandFrame(std::uint8_t command, const Bytes& data);

class SettingsComputer {
public:
    static constexpr std::uint8_t kEeprom = 0x02;
    static constexpr std::uint8_t kWorking = 0x00;

    std::map<std::uint16_t, std::uint8_t> eeprom;
    std::map<std::uint16_t, std::uint8_t> working;

    // --- how it answers ---
    std::optional<std::uint8_t> errorCode;     // a device error with this code instead
    std::optional<std::uint8_t> replyCommand;  // this command in the reply instead of the one asked
    int readBytes = -1;                        // a Read reply with only so many bytes
    bool wrongXor = false;                     // the reply's message XOR spoilt

    // --- what it saw ---
    std::vector<Bytes> frames;  // every frame, as received
    int wakeUps = 0;

    void set(const SettingsFields& fields);
    SettingsFields fields() const;
    // The reply message to a frame; empty for a frame whose block or message is broken.
    Bytes answer(const Bytes& frame);
};

} // namespace boxpeer

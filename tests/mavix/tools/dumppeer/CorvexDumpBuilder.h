#pragma once
// A Corvex memory dump made from its fields: the settings, the logbook entries by their
// place in the ring, and the recorded profiles. bytes() gives the 2050 bytes as the decoder
// reads them (after the bit reversal, with the sum in place), wire() as the computer sends
// them. Nothing here uses the decoder's code.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dumppeer {

// One logbook entry as the computer stores it.
struct Entry {
    std::uint8_t flags = 0x02;           // surface interval present
    std::uint8_t diveTimeBcd = 0x42;     // 42 min
    std::int16_t depthRaw = 4096;        // 10 m in 0.24414061 cm
    std::uint8_t intervalHoursBcd = 0x01;
    std::uint8_t intervalMinutesBcd = 0x30;
    std::uint8_t pressure = 120;         // bar (scaled for models 0x?C)
    std::uint32_t stamp = 0;             // half-seconds of the computer's clock; 0: none
    std::uint8_t temperature = 60;       // quarter degrees
};

// One recorded profile: header byte, eight header words, the raw sample bytes.
struct Profile {
    std::uint8_t header = 0x21;
    std::array<std::uint16_t, 8> words{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> samples;
};

// The raw sample bytes of a profile (the logbook's raw form): the prefix 0, 0, 0, 64, 144,
// then per minute three depths in metres and a level byte. With a gas word the two bytes
// come first; an oxygen computer writes a sixth prefix byte and one more byte per minute.
std::vector<std::uint8_t> RawSamples(const std::vector<float>& depths, std::uint8_t level,
                                     std::optional<std::uint16_t> gasWord = std::nullopt,
                                     bool oxygen = false);

class CorvexDumpBuilder {
public:
    CorvexDumpBuilder();

    // --- settings ---
    std::uint8_t model = 0x41;
    bool imperial = false;
    bool alarm = true;
    std::uint8_t ppO2Step = 8;       // 1.2 + 0.05 x step bar
    std::uint8_t airReserve = 40;
    std::uint8_t breathing = 50;
    std::uint32_t serial = 0x012345;
    std::uint8_t battery = 200;
    std::int16_t totalDives = 0;     // set by AddDive unless changed after
    std::uint8_t ringStart = 0;
    std::uint16_t writePosition = 0; // set by SetProfiles unless changed after
    std::uint32_t clock = 2000000;   // half-seconds
    std::optional<std::uint16_t> storedChecksum;  // the true sum unless set

    // The logbook ring by slot; relative entry i of the Part lives in slot
    // (i + ringStart) mod 37.
    std::array<Entry, 37> logbookSlots{};
    std::array<std::uint8_t, 1536> ring{};

    // Puts entry at relative place i (36 the newest).
    void SetEntry(int relative, const Entry& entry);
    // Puts entries as the newest, oldest first, and the total dives to their count.
    void AddDives(const std::vector<Entry>& entries);
    // Writes the profiles into the ring one after the other from position start, each
    // after its 0xFF, and the write position after the last; the rest of the ring is 0.
    void SetProfiles(const std::vector<Profile>& profiles, int start = 100);

    std::vector<std::uint8_t> bytes() const;
    std::vector<std::uint8_t> wire() const;
};

// The bit order of every byte reversed.
std::vector<std::uint8_t> Reversed(std::vector<std::uint8_t> bytes);

} // namespace dumppeer

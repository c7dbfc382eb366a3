#pragma once
// The memory dump of a Corvex dive computer: 2050 bytes as the computer sends them, with
// the bit order of every byte reversed. After the reversal they hold a 4-byte header, the
// profile ring (1536 bytes), the logbook ring (37 entries of 12 bytes), the settings block
// (64 bytes) and a little-endian 16-bit sum of the 2048 bytes before it; fields of several
// bytes are big-endian. CCorvexDump checks one dump and decodes it into up to 37 dives
// (DumpDive, oldest first) and the computer's settings (DumpInfo).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// One dive of the logbook ring. "None" is -1 for the day number and 0x7FFF for the
// 16-bit fields.
struct DumpDive {
    std::int32_t dayNumber;         // day number of the start (1 January 1600 = 0)
    std::int16_t startMinute;       // minute of the day
    std::uint8_t altitudeClass;     // 1-4
    std::int16_t surfaceInterval;   // minutes
    std::int16_t maxDepth;          // centimetres
    std::int16_t diveTime;          // minutes
    std::int16_t waterTemperature;  // hundredths of a degree Celsius
    std::int16_t pressureDrop;      // hundredths of a bar
    std::uint16_t alarmBits;        // bits 0, 3, 4, 5 of the entry's flags
    std::uint32_t clockStamp;       // the computer's clock at the dive, half-seconds
    std::uint8_t modelCode;
    // The profile: 0 when the dive has none, otherwise 17 + the sample bytes.
    std::uint16_t profileLength;
    std::uint8_t headerByte;
    std::uint16_t headerWords[8];
    std::uint8_t samples[1600];
};

// The computer's settings.
struct DumpInfo {
    std::uint32_t serial;
    std::uint8_t modelCode;
    std::int16_t totalDives;
    std::uint8_t alarmOn;               // 0 or 1
    std::uint8_t imperial;              // 0 or 1
    float maxPpO2;                      // bar
    std::int16_t airReserve;            // bar
    std::int16_t breathingSensitivity;  // percent
    float battery;                      // percent
};

class CCorvexDump {
public:
    static constexpr std::size_t kDumpSize = 2050;
    static constexpr int kRingSize = 1536;
    static constexpr int kSlots = 37;
    static constexpr int kEntrySize = 12;
    static constexpr int kSettingsSize = 64;

    CCorvexDump();
    virtual ~CCorvexDump();
    CCorvexDump(const CCorvexDump&) = delete;
    CCorvexDump& operator=(const CCorvexDump&) = delete;

    // Reverses the bit order of the 2050 bytes in place and decodes them: -1 when the
    // stored sum is neither 0 nor the sum of the bytes (no dive is then kept), else the
    // number of dives (0-37). A buffer shorter than a dump is refused with -1.
    int Decode(std::span<std::uint8_t> buffer);
    int GetCount() const { return m_count; }
    // Copies dive index (0 the oldest) and returns 1; 0 and dest untouched outside.
    int GetDive(DumpDive& dest, int index) const;
    std::uint32_t GetSerial() const;
    void GetComputerInfo(DumpInfo& dest) const;

private:
    void BuildDives();
    void ExtractProfile(int k, DumpDive& dive) const;
    int WritePosition() const;
    std::uint32_t Settings32(int n) const;

    std::uint32_t m_header = 0;
    std::uint8_t m_profileRing[kRingSize] = {};
    std::uint8_t m_logbookRing[kSlots * kEntrySize] = {};
    std::uint8_t m_settings[kSettingsSize] = {};
    std::uint16_t m_storedChecksum = 0;
    std::unique_ptr<DumpDive[]> m_dives;
    int m_count = 0;
};

// Reverses the bit order of each byte (bit 7 becomes bit 0).
void ReverseBitOrder(std::uint8_t* buffer, std::size_t length);
// The 16-bit sum of the bytes, each taken as unsigned.
std::uint16_t Checksum16(const std::uint8_t* buffer, std::size_t length);

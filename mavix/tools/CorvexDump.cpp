/*
 * Decodes the memory image of a dive computer into dives and device settings. Decode puts the bits
 * of the buffer in order, copies its blocks into members and tests the checksum; BuildDives then
 * turns logbook entries into dives and lets ExtractProfile attach the samples from the profile
 * ring. The getters read those members, so they need a successful Decode first. A failed one
 * leaves the dive count at 0.
 */
#include "mavix/tools/CorvexDump.h"

#include "mavix/core/DateUtil.h"
#include "platform/base/Clock.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kHeaderSize = 4;
// Each offset builds on the block before it, and the assertion below ties the end, with its two
// checksum bytes, to kDumpSize. A changed block size therefore fails to compile unless the total
// follows.
constexpr int kLogbookOffset = kHeaderSize + CCorvexDump::kRingSize;
constexpr int kSettingsOffset = kLogbookOffset + CCorvexDump::kSlots * CCorvexDump::kEntrySize;
constexpr int kChecksumOffset = kSettingsOffset + CCorvexDump::kSettingsSize;
static_assert(kChecksumOffset + 2 == static_cast<int>(CCorvexDump::kDumpSize));

// kNone marks a missing 16-bit value; kLargest lies one below it, so a value cut to the limit is
// not taken for a missing one.
constexpr std::int16_t kNone = 0x7FFF;
constexpr std::int16_t kLargest = 32766;

// Settings block.
constexpr int kModel = 0;
constexpr int kUnitsAndAlarm = 22;
constexpr int kPpO2 = 23;
constexpr int kAirReserve = 34;
constexpr int kBreathing = 47;
// The serial fills three bytes (49 to 51), the dive total two (54 and 55) and the clock four from
// 60, all with the high byte first.
constexpr int kSerial = 49;
constexpr int kBattery = 52;
constexpr int kTotalDives = 54;
constexpr int kRingStart = 56;
constexpr int kWriteLow = 58;
constexpr int kWriteHigh = 59;
constexpr int kClock = 60;

// Each half byte is one decimal digit: 0x47 gives 47.
int Bcd(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

std::uint32_t Big32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::int16_t Big16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>((p[0] << 8) | p[1]);
}

// Only the low half of the model code counts, so 0x0C and 0x1C both qualify.
bool ScaledPressure(std::uint8_t model) { return (model & 0x0F) == 0x0C; }

// The depth of the entry in centimetres: the integer part, plus one from a fraction of a
// half up, all in single precision.
int DepthCentimetres(std::int16_t raw)
{
    const float depth = static_cast<float>(raw) * 0.24414061f;
    int whole = static_cast<int>(depth);
    // A raw 4096 gives about 999.9999 in single precision; the cast alone would yield 999, and
    // this step makes it 1000.
    if ((depth - static_cast<float>(whole)) * 100.0f >= 50.0f)
        ++whole;
    return whole;
}

} // namespace

void ReverseBitOrder(std::uint8_t* buffer, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t b = buffer[i];
        std::uint8_t r = 0;
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit leaves b first and ends up highest in r: 0x13 becomes 0xC8.
            r = static_cast<std::uint8_t>((r << 1) | (b & 1));
            b = static_cast<std::uint8_t>(b >> 1);
        }
        buffer[i] = r;
    }
}

// The sum wraps at 65536.
std::uint16_t Checksum16(const std::uint8_t* buffer, std::size_t length)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum = static_cast<std::uint16_t>(sum + buffer[i]);
    return sum;
}

CCorvexDump::CCorvexDump() : m_dives(new DumpDive[kSlots]()) {}

CCorvexDump::~CCorvexDump() = default;

// Returns the number of dives, or -1 for a short buffer or a wrong checksum. The caller's buffer
// is changed in place, so passing the same one again would turn its bits back. Bytes beyond
// kDumpSize are ignored.
int CCorvexDump::Decode(std::span<std::uint8_t> buffer)
{
    m_count = 0;
    if (buffer.size() < kDumpSize)
        return -1;
    std::uint8_t* bytes = buffer.data();
    ReverseBitOrder(bytes, kDumpSize);
    const std::uint16_t sum = Checksum16(bytes, kChecksumOffset);

    m_header = Big32(bytes);
    std::memcpy(m_profileRing, bytes + kHeaderSize, sizeof m_profileRing);
    std::memcpy(m_logbookRing, bytes + kLogbookOffset, sizeof m_logbookRing);
    std::memcpy(m_settings, bytes + kSettingsOffset, sizeof m_settings);
    // The stored sum has its low byte first, unlike the big-endian fields: 0x34 0x12 reads as
    // 0x1234.
    m_storedChecksum =
        static_cast<std::uint16_t>(bytes[kChecksumOffset] | (bytes[kChecksumOffset + 1] << 8));

    // A stored sum of 0 is taken without a test.
    if (m_storedChecksum != sum && m_storedChecksum != 0)
        return -1;
    BuildDives();
    return m_count;
}

std::uint32_t CCorvexDump::Settings32(int n) const { return Big32(m_settings + n); }

int CCorvexDump::WritePosition() const
{
    // Three bits of the high byte and the whole low byte form a number from 0 to 2047: 0x06 and
    // 0x10 give 3 * 256 + 16 = 784.
    return ((m_settings[kWriteHigh] >> 1) & 7) * 256 + m_settings[kWriteLow];
}

void CCorvexDump::BuildDives()
{
    m_count = 0;
    for (int i = 0; i < kSlots; ++i) {
        DumpDive& d = m_dives[static_cast<std::size_t>(i)];
        d = DumpDive{};
        d.dayNumber = -1;
        d.startMinute = d.surfaceInterval = d.maxDepth = d.diveTime = kNone;
        d.waterTemperature = d.pressureDrop = kNone;
    }

    const std::uint8_t model = m_settings[kModel];
    const std::uint32_t clock = Settings32(kClock);
    const int total = Big16(m_settings + kTotalDives);
    const int ringStart = m_settings[kRingStart];
    // Read once, so that all start times are reckoned from the same moment.
    const std::int64_t now = platform::Clock::now();

    // With fewer dives than slots only the last ones are visited: a total of 5 covers the last
    // five. A total of 0 or less visits none.
    for (int i = total < kSlots ? kSlots - total : 0; i < kSlots; ++i) {
        // A ring start beyond the last slot would reach past the ring: it wraps.
        const int slot = (i + ringStart) % kSlots;
        const std::uint8_t* e = m_logbookRing + slot * kEntrySize;
        const std::uint8_t flags = e[0];
        const int depth = DepthCentimetres(Big16(e + 2));
        // The flag 0x04 adds the hundred that two digits cannot hold: 0x25 with the flag is 125.
        const std::uint8_t diveTime =
            static_cast<std::uint8_t>(Bcd(e[1]) + ((flags & 0x04) ? 100 : 0));
        const std::uint32_t stamp = Big32(e + 7);
        if (depth == 0 || diveTime == 0 || stamp == 0)
            continue;

        // m_count grows only for entries that are kept, so the dives lie without gaps and their
        // index can differ from i.
        DumpDive& d = m_dives[static_cast<std::size_t>(m_count++)];
        d.modelCode = model;
        d.clockStamp = stamp;
        int drop = e[6] * 100;
        if (ScaledPressure(model)) {
            // A byte of 200 gives 27526, but 255 would give 35096, too much for 16 bits, and is
            // cut to kLargest.
            const double scaled = static_cast<double>(e[6]) * 1.376344086 * 100.0;
            drop = scaled > kLargest ? kLargest : static_cast<int>(scaled);
        }
        d.pressureDrop = static_cast<std::int16_t>(drop == 0 ? kNone : drop);
        d.diveTime = diveTime;
        // Without this flag the interval stays kNone. With it, 0x02 and 0x30 give 2 * 60 + 30 =
        // 150 minutes.
        if (flags & 0x02)
            d.surfaceInterval = static_cast<std::int16_t>(Bcd(e[4]) * 60 + Bcd(e[5]));
        d.alarmBits = flags & 0x39;
        d.altitudeClass = static_cast<std::uint8_t>((flags >> 6) + 1);
        d.waterTemperature = static_cast<std::int16_t>(e[11] * 25);
        d.maxDepth = static_cast<std::int16_t>(depth);

        // The start: now, less the computer's time since the dive. The time is rounded to
        // the minute before it is broken down, so a start in the last half minute of a day
        // belongs to the next day.
        const std::int32_t halfSeconds = static_cast<std::int32_t>(clock - stamp);
        platform::LocalTime start;
        // Half seconds are halved to seconds, and the 29 added lifts 14:10:31 to 14:11:00 but
        // 14:10:30 only to 14:10:59, which still counts as 14:10. If the conversion fails, the
        // start and day keep their missing marks.
        if (platform::toLocalTime(now - halfSeconds / 2 + 29, start)) {
            d.startMinute = static_cast<std::int16_t>(start.hour * 60 + start.minute);
            d.dayNumber =
                static_cast<std::int32_t>(theDateUtil.ToDayNumber(start.day, start.month, start.year));
        }
    }

    // A write position outside the ring leaves every dive without its profile.
    if (WritePosition() >= kRingSize)
        return;
    // Each 0xFF in the ring marks one profile.
    const int profiles =
        static_cast<int>(std::count(std::begin(m_profileRing), std::end(m_profileRing), 0xFF));
    // The newest profile goes to the newest dive; surplus old profiles have no dive.
    for (int k = 0; k < profiles; ++k) {
        // Both rows are aligned at their ends: 10 dives and 3 profiles pair k = 0, 1, 2 with dives
        // 7, 8, 9. With 3 dives and 5 profiles, the first two k give -2 and -1 and are skipped.
        const int dive = m_count - profiles + k;
        if (dive >= 0)
            ExtractProfile(k, m_dives[static_cast<std::size_t>(dive)]);
    }
}

void CCorvexDump::ExtractProfile(int k, DumpDive& d) const
{
    const int write = WritePosition();
    // The profile begins after the (k + 1)-th 0xFF from the write position on.
    int pos = write;
    for (int seen = 0, steps = 0; steps < kRingSize; ++steps) {
        const bool mark = m_profileRing[pos] == 0xFF;
        pos = (pos + 1) % kRingSize;
        // seen rises only at a mark, and pos has already moved past it, so reading starts on the
        // byte after the mark.
        if (mark && seen++ == k)
            break;
    }
    auto next = [&] {
        const std::uint8_t b = m_profileRing[pos];
        pos = (pos + 1) % kRingSize;
        return b;
    };

    d.headerByte = next();
    for (std::uint16_t& word : d.headerWords) {
        // Read in a statement of its own, because the order in which the operands of | are
        // evaluated is not fixed.
        const std::uint8_t low = next();
        word = static_cast<std::uint16_t>(low | (next() << 8));
    }
    // The length counts from 17, so a profile without samples has length 17, and the offset is
    // subtracted again to index the samples.
    d.profileLength = 17;
    // The samples run to the next 0xFF, or to the write position, whose last byte is not
    // taken. A ring holds fewer bytes than the samples' room.
    for (int n = 0; n < kRingSize; ++n) {
        const std::uint8_t b = next();
        if (b == 0xFF || pos == write)
            break;
        d.samples[d.profileLength - 17] = b;
        ++d.profileLength;
    }
}

// Returns 1 with a copy of the dive, or 0 with dest untouched when the index is not below the
// count of the last Decode.
int CCorvexDump::GetDive(DumpDive& dest, int index) const
{
    if (index < 0 || index >= kSlots || index >= m_count)
        return 0;
    dest = m_dives[static_cast<std::size_t>(index)];
    return 1;
}

std::uint32_t CCorvexDump::GetSerial() const
{
    return (std::uint32_t(m_settings[kSerial]) << 16) | (std::uint32_t(m_settings[kSerial + 1]) << 8) |
           std::uint32_t(m_settings[kSerial + 2]);
}

void CCorvexDump::GetComputerInfo(DumpInfo& dest) const
{
    dest.serial = GetSerial();
    dest.modelCode = m_settings[kModel];
    dest.totalDives = Big16(m_settings + kTotalDives);
    // Bit 1 of the shared byte is the alarm, bit 0 the unit system.
    dest.alarmOn = (m_settings[kUnitsAndAlarm] >> 1) & 1;
    dest.imperial = m_settings[kUnitsAndAlarm] & 1;
    // Steps of 0.05 above 1.2: a stored 8 gives 1.6.
    dest.maxPpO2 = 1.2f + 0.05f * static_cast<float>(m_settings[kPpO2]);
    dest.airReserve = m_settings[kAirReserve];
    dest.breathingSensitivity = m_settings[kBreathing];
    // 39.0625 is 10000 / 256, so a byte of 128 gives 5000 hundredths, or 50. The fraction is cut
    // off, not rounded: 255 gives 9960.
    const int hundredths = static_cast<int>(m_settings[kBattery] * 39.0625);
    dest.battery = static_cast<float>(static_cast<std::int16_t>(hundredths)) * 0.01f;
}

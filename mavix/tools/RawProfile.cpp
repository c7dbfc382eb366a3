/*
 * Packs depths into the record's raw byte area, three samples and a level byte to a row.
 * RawLayout::Of picks the sizes from the record, and rows are placed by them. SetStoredRawBytes
 * comes after the rows, because it sets the length and clears everything behind it.
 */
#include "mavix/tools/RawProfile.h"

#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "platform/base/Single.h"

#include <algorithm>
#include <cstring>

void EncodeRawDepth(std::uint8_t& first, std::uint8_t& second, float depth)
{
    // Ten bits in steps of 1/6.4 m: 10.3 m gives 65, stored as 16 and 0x40. Negative depths become
    // 0, and the top value is near 159.8 m.
    const int v = std::clamp(platform::truncToInt(static_cast<double>(depth) * 6.4), 0, 1023);
    first = static_cast<std::uint8_t>(v >> 2);
    // The lower six bits stay free for the flags that WriteRawRow adds.
    second = static_cast<std::uint8_t>((v & 3) << 6);
}

RawLayout RawLayout::Of(const DiveRecord& rec)
{
    RawLayout layout;
    layout.overhead = CLogbook::HasGasWord(rec) ? 19 : 17;
    if (IsO2ComputerType(rec.computerType)) {
        layout.prefix = 6;
        layout.group = 8;
    }
    return layout;
}

int RawLayout::StoredBytes(int rawLength) const
{
    if (rawLength == 0)
        return 0;
    return std::clamp(rawLength - overhead, 0, DiveRecord::kRawDataSize);
}

int RawLayout::RawLengthFor(int storedBytes) const
{
    return overhead + std::clamp(storedBytes, 0, DiveRecord::kRawDataSize);
}

void WriteRawPrefix(DiveRecord& rec)
{
    static constexpr std::uint8_t kPrefix[5] = {0x00, 0x00, 0x00, 0x40, 0x90};
    std::memcpy(rec.rawData, kPrefix, sizeof kPrefix);
}

void WriteRawRow(DiveRecord& rec, const RawLayout& layout, int row, const float depths[3],
                 std::uint8_t sampleFlags, std::uint8_t levelByte)
{
    const int at = layout.RowOffset(row);
    auto put = [&rec](int offset, std::uint8_t value) {
        // Bytes past the raw area are dropped, so a long dive may write rows that no longer fit.
        if (offset >= 0 && offset < DiveRecord::kRawDataSize)
            rec.rawData[offset] = value;
    };
    for (int k = 0; k < 3; ++k) {
        std::uint8_t first = 0;
        std::uint8_t second = 0;
        EncodeRawDepth(first, second, depths[k]);
        put(at + 2 * k, first);
        put(at + 2 * k + 1, static_cast<std::uint8_t>(second | sampleFlags));
    }
    put(at + 6, levelByte);
}

void SetStoredRawBytes(DiveRecord& rec, const RawLayout& layout, int storedBytes)
{
    rec.rawLength = static_cast<std::int16_t>(layout.RawLengthFor(storedBytes));
    ClearRawBeyondStored(rec);
}

void ClearRawBeyondStored(DiveRecord& rec)
{
    // Needs rawLength to be set already; a length of 0 clears the whole area.
    const int stored = RawLayout::Of(rec).StoredBytes(rec.rawLength);
    std::memset(rec.rawData + stored, 0, static_cast<std::size_t>(DiveRecord::kRawDataSize - stored));
}

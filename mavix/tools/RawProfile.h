#pragma once
// The raw profile of a dive, as every producer of profiles writes it (the file imports,
// the manual dive, merge and split) and as CLogbook::DecodeProfile reads it back.
//
// A raw length L counts the raw head, the eight header words, the gas word where the
// dive's type stores one, and the stored raw bytes: L = overhead + stored bytes, with an
// overhead of 17, or 19 with the gas word. The stored raw bytes begin with a prefix (5
// bytes, 6 for O2-class types) and go on in groups, one a minute: three 2-byte depth
// samples and a level byte (O2-class types add one more byte). Row r lies at
// prefix + group * r and holds samples 3r + 1, 3r + 2 and 3r + 3 of the decoded profile.
//
// Every byte of the raw area beyond the stored bytes is zero in every record these
// producers write, so that the record in memory and the one read back from the file hold
// the same raw area.

#include "mavix/core/DiveRecord.h"

#include <cstdint>

// Writes the two bytes of a raw depth sample for a depth in metres: v = depth * 6.4 in
// double precision, truncated toward zero and kept within 0 ... 1023 (a depth above the
// surface gives 0, 160 m and deeper 159.84 m); first = bits 2-9 of v, second = bits 0-1
// of v in bits 6-7. The flag bits 0-5 of the second byte stay 0.
void EncodeRawDepth(std::uint8_t& first, std::uint8_t& second, float depth);

// Where the raw bytes of a dive lie, by its computer type's class as the decoder reads
// them.
struct RawLayout {
    int overhead = 17;  // 17, or 19 with the gas word
    int prefix = 5;     // 5, or 6 for the O2 class
    int group = 7;      // 7, or 8 for the O2 class

    static RawLayout Of(const DiveRecord& rec);

    // The stored raw bytes of a raw length (0 for no profile), within 0 ... 1600.
    int StoredBytes(int rawLength) const;
    // The raw length that stores this many raw bytes (within 0 ... 1600).
    int RawLengthFor(int storedBytes) const;
    // The offset of row r and of sample k (k >= 1) of the decoded profile.
    int RowOffset(int row) const { return prefix + group * row; }
    int SampleOffset(int k) const { return RowOffset((k - 1) / 3) + 2 * ((k - 1) % 3); }

    friend bool operator==(const RawLayout&, const RawLayout&) = default;
};

// The five prefix bytes the producers write: 00 00 00 40 90.
void WriteRawPrefix(DiveRecord& rec);

// Writes row r: the three depths (metres, positive) encoded, each second byte or-ed with
// sampleFlags, then the level byte. Bytes that would lie beyond the raw area are left out.
void WriteRawRow(DiveRecord& rec, const RawLayout& layout, int row, const float depths[3],
                 std::uint8_t sampleFlags, std::uint8_t levelByte);

// Sets the raw length to store `storedBytes` raw bytes (within 0 ... 1600) and clears the
// raw area beyond them.
void SetStoredRawBytes(DiveRecord& rec, const RawLayout& layout, int storedBytes);
// Clears the raw area beyond the bytes the record's raw length stores.
void ClearRawBeyondStored(DiveRecord& rec);

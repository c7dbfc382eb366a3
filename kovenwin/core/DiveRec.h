#pragma once
// One dive of a KOVENWIN logbook, and its block of the logbook file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class LeReader;
class LeWriter;
}
struct TDiveBuffer;

// A text of a dive: the Windows-1252 text the program shows and edits, and the DOS bytes of
// the file it was read from. Until the text is changed those bytes are what is written
// back, so a text goes back to the file exactly as it came even where the code-page table
// maps two DOS bytes to one letter.
class TDiveText {
public:
    static constexpr std::size_t kMaxLength = 255;

    TDiveText() = default;

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // A new text (cut to 255 bytes). The same text as before keeps the bytes read.
    void set(std::string_view text);
    // The text of file bytes, translated from the DOS code page when asked.
    void load(std::string_view fileBytes, bool translate);
    // The bytes for the file: those read while the text is unchanged, else the text,
    // translated to the DOS code page when asked.
    std::string fileBytes(bool translate) const;

private:
    std::string text_;
    std::string read_;
    bool unchanged_ = false;  // text_ is still the text of read_
};

class TDiveRec {
public:
    // A 16-bit field without a value.
    static constexpr std::int16_t kEmpty = 32767;
    // The tag word of a dive's block.
    static constexpr std::uint16_t kTag = 160;
    // Day numbers from here up (read unsigned), and 0, are no date.
    static constexpr std::uint32_t kNoDateFrom = 1000000;
    // The bytes of a dive's block in the companion *.add that the logbook keeps.
    static constexpr std::size_t kCompanionBytes = 550;

    // Every field 0, texts empty, no profile, a cleared companion block.
    TDiveRec() = default;

    // A new dive for typing in: today, the current minute, the empty value in the
    // measured fields.
    static std::unique_ptr<TDiveRec> Create();

    // Reads the next dive's block. Null, with the reason, when the bytes end inside it or
    // its profile length is negative.
    static std::unique_ptr<TDiveRec> Load(platform::LeReader& in, bool translate, std::string* reason = nullptr);
    void Save(platform::LeWriter& out, bool translate) const;

    // A dive from one entry of a transfer reply (DiveDump.cpp), given the computer's clock
    // when it answered; the entry's length. The entry's header and profile must lie within
    // the size given.
    static std::unique_ptr<TDiveRec> CreateFromDump(const std::uint8_t* entry, std::size_t size,
                                                    std::int32_t clockNow, std::size_t& length);
    // Fills the work buffer from the dive's raw profile (DiveBuffer.cpp); a dive without
    // profile leaves it as it is. Sets MixO2Percent, MixO2Fraction and ConsumptionSlope.
    static void ComputeProfile(TDiveBuffer& buffer, const TDiveRec& dive);

    bool IsFromComputer() const { return Stamp != 0; }
    bool IsFamilyF() const { return (ComputerType & 0xF0) == 0xF0; }
    bool IsFamilyA() const { return (ComputerType & 0xF0) == 0xA0; }
    bool IsNitrox() const { return (DiveType & 0x100) != 0; }
    bool IsScr() const { return (DiveType & 0x200) != 0; }
    bool HasProfile() const { return !Profile.empty(); }
    // A day number between 1 and 999999 (Date read unsigned).
    bool HasDate() const;
    // The row text of the dive list: the number in four digits (numbers below 0 and from
    // 10000 up whole), then » when the dive has a profile.
    std::string NumberText() const;

    // The companion block: 550 bytes, or a cleared one (zeros, and the empty value in
    // weights, visibility and tank start pressure).
    std::string CompanionBlock() const;
    static std::string ClearedCompanionBlock();

    std::int32_t Date = 0;          // days since 1 January 1600
    std::int16_t Time = 0;          // start, minutes since midnight
    TDiveText Location;
    TDiveText Site;
    std::uint8_t AltitudeClass = 0; // 0 none, 1-4
    std::int16_t Interval = 0;      // minutes; 32767 none
    std::uint8_t Weather = 0;       // 0 none, 1-6
    std::int16_t AirTemp = 0;       // hundredths of a degree Celsius
    std::uint8_t Suit = 0;          // 0 none, 1-6
    std::int16_t TankVolume = 0;    // hundredths of a litre
    std::int16_t MaxDepth = 0;      // centimetres
    std::int16_t DiveTime = 0;      // minutes
    std::int16_t MinTemp = 0;       // hundredths of a degree Celsius
    std::int16_t AirUsed = 0;       // hundredths of a bar (shown as unsigned 16 bits)
    std::uint16_t DiveType = 0;     // flag pairs 2/3, 4/5, 6/7, 8/9; bits 0/1 first/repetitive
    std::uint16_t Activity = 0;     // bits 0-11
    TDiveText OtherActivity;
    TDiveText Buddy;
    TDiveText Remarks;
    std::uint16_t Alarms = 0;       // bits 0 ascent, 3 decompression, 4 work, 5 SOS
    std::int16_t Number = 0;
    std::int32_t Stamp = 0;         // the computer's clock at the start, half-seconds; 0 typed
    std::uint16_t ComputerType = 0; // low byte type code; bit 8 no air-used value
    std::uint8_t Replayed = 0;
    std::uint8_t ReplaySummary = 0;
    std::uint32_t Extra = 0;
    // The computer's raw profile as received; empty = none. At most 32767 bytes are kept
    // by the file.
    std::vector<std::uint8_t> Profile;
    // The dive's *.add block (kCompanionBytes bytes), empty for a cleared one.
    std::string Companion;
};

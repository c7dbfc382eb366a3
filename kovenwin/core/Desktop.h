#pragma once
// The program-wide state of KOVENWIN that its logic reads: the desktop record (the content
// of KVWIN.DSK, held in memory), the open logbook, its changed flag and the current dive.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TDiveCollection;
class TDiveRec;

// The placement of one window: its bounds rectangle and its state.
struct TWinRec {
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;
    std::uint8_t State = 0;  // 0 normal, 1 minimised, 2 maximised

    static constexpr std::uint8_t kNormal = 0;
    static constexpr std::uint8_t kMinimised = 1;
    static constexpr std::uint8_t kMaximised = 2;

    bool operator==(const TWinRec&) const = default;
};

// The desktop record with the values it has when KVWIN.DSK is missing. The short-string
// fields that are written back as read keep their whole field bytes (length byte first).
struct TDesktopRec {
    static constexpr std::size_t kPathCapacity = 80;
    static constexpr std::size_t kWindowCount = 6;

    // Window records in file order.
    static constexpr std::size_t kMainWindow = 0;
    static constexpr std::size_t kDataWindow = 1;
    static constexpr std::size_t kGraphWindow = 2;
    static constexpr std::size_t kDiveCompWindow = 3;
    static constexpr std::size_t kTissDataWindow = 4;
    static constexpr std::size_t kFaktDataWindow = 5;

    // The path of the last logbook, whole (only a path of up to 80 bytes fits the file).
    std::string LastLogbook = "NONAME.LOG";
    std::uint8_t Units = 0;        // 0 metric, 1 imperial
    std::uint8_t Language = 1;     // 0 German, 1 English, 2 French, 3 Spanish, 4 Italian
    std::uint8_t PortSel = 0x01;   // high nibble: chosen port; low nibble: last answering port
    std::uint8_t RtsLine = 0;
    std::uint8_t DivesChoice = 0;  // 0 only newer dives, 1 all dives
    std::uint16_t Reserved = 0xFFFF;
    std::array<std::uint8_t, 11> TimeMask = {5, 'H', 'H', ':', 'M', 'M'};
    std::array<std::uint8_t, 21> DateMask = {10, 'D', 'D', ':', 'M', 'M', ':', 'J', 'J', 'J', 'J'};
    std::array<TWinRec, kWindowCount> Windows = {{
        {0, 0, 640, 480, 0},
        {0, 0, 538, 404, 0},
        {0, 200, 538, 470, 0},
        {400, 100, 500, 300, 0},
        {400, 100, 500, 300, 0},
        {400, 100, 500, 300, 0},
    }};

    bool Imperial() const { return Units == 1; }
};

// The program's settings; the logic reads its units, language and dives choice.
extern TDesktopRec Desktop;

// The open logbook; an empty collection stands for a new one.
extern std::unique_ptr<TDiveCollection> Logbook;
// The logbook has changes that are not saved.
extern bool LogbookChanged;
// The dive the main form has selected, or null.
extern TDiveRec* CurrentDive;

#pragma once
// SR.DSK: SIRULWIN's desktop record, the whole file, 11 bytes field by field (16-bit fields
// little-endian and signed, no header). The installer writes its first one.
//
// A file shorter than 11 bytes is refused whole; of a longer one the first 11 bytes count.
// A field outside its range takes its default alone: a language above 4 is English, a
// chosen port beyond the ports there are is AUTO, a last port above 9 is port 2. The
// reserved byte and the positions keep the values read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct TSrDeskRec {
    // High nibble: the port chosen in the interface dialog (0 = AUTO, n = COMn); low
    // nibble: the port on which the interface box last answered.
    std::uint8_t PortSel = 0x02;
    std::uint8_t Reserved = 0;     // read and written back unchanged
    std::uint8_t Language = 0;     // 0 English, 1 Deutsch, 2 Français, 3 Español, 4 Italiano
    std::int16_t MainLeft = 0;     // main window
    std::int16_t MainTop = 0;
    std::int16_t TransferLeft = 0; // transfer dialog
    std::int16_t TransferTop = 0;

    bool operator==(const TSrDeskRec&) const = default;
};

constexpr std::size_t kSrDeskFileSize = 11;
constexpr const char* kSrDeskFileName = "SR.DSK";

enum class TSrDeskRead { Read, Missing, Refused };

// The most ports a record can choose (COM1 to COM9).
constexpr int kSrDeskMaxPorts = 9;

// The record of a file's bytes, with portCount ports there (COM1 to COM<portCount>); a
// refused file leaves rec as it was and gives the reason.
TSrDeskRead ReadSrDeskBytes(std::string_view bytes, TSrDeskRec& rec, std::string* reason = nullptr,
                            int portCount = kSrDeskMaxPorts);
// The 11 bytes of the file.
std::string SrDeskBytes(const TSrDeskRec& rec);

// The file at path: Missing when it cannot be read (rec keeps what it had).
TSrDeskRead LoadSrDeskFile(const std::string& path, TSrDeskRec& rec, std::string* reason = nullptr,
                           int portCount = kSrDeskMaxPorts);
// Creates or replaces the file (atomically); false with the reason when that fails.
bool SaveSrDeskFile(const std::string& path, const TSrDeskRec& rec, std::string* error = nullptr);

/*
 * Maps the desktop record to a fixed byte layout and back. Loading reads the whole file and hands
 * it to ReadDesktopBytes; saving builds all bytes with DesktopBytes before anything is written.
 * The path field travels beside the record as raw bytes, so a caller must keep the field from
 * loading and pass it again when saving.
 */
#include "kovenwin/core/DesktopFile.h"

#include "platform/base/FileIo.h"

#include <cstring>

namespace {

// The fields follow without gaps: 81 path bytes, five single bytes, two for Reserved at 86, 11 and
// 21 for the masks, then six windows of 9 bytes from 120 to the end at 174.
constexpr std::size_t kUnits = 81, kLanguage = 82, kPortSel = 83, kRtsLine = 84, kDives = 85,
                      kReserved = 86, kTimeMask = 88, kDateMask = 99, kWindows = 120,
                      kWinRecBytes = 9;

// The cast matters where char is signed: a byte of 0xFF would become -1 and fill the high byte in
// int16At.
std::uint8_t byteAt(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

std::int16_t int16At(std::string_view b, std::size_t i)
{
    return static_cast<std::int16_t>(byteAt(b, i) | (byteAt(b, i + 1) << 8));
}

// Taking an int lets signed coordinates and the unsigned Reserved share it; -1 and 65535 both
// write FF FF.
void putInt16(std::string& b, std::size_t i, int v)
{
    b[i] = static_cast<char>(v & 0xFF);
    b[i + 1] = static_cast<char>((v >> 8) & 0xFF);
}

} // namespace

TPathField PathField(std::string_view path)
{
    // The field starts zeroed, so the bytes after the path are zeros. "NONAME.LOG" gives a length
    // of 10 and then its ten characters.
    TPathField field{};
    std::size_t n = std::min(path.size(), TDesktopRec::kPathCapacity);
    field[0] = static_cast<std::uint8_t>(n);
    std::memcpy(field.data() + 1, path.data(), n);
    return field;
}

TDesktopRead ReadDesktopBytes(std::string_view b, TDesktopRec& rec, TPathField& pathField,
                              std::string* reason)
{
    // Every fixed offset below relies on this size; no later read checks its bounds.
    if (b.size() != kDesktopFileSize) {
        if (reason)
            *reason = "it has " + std::to_string(b.size()) + " bytes instead of 174";
        return TDesktopRead::Refused;
    }
    const TDesktopRec defaults;
    // Filled aside and copied out at the end. It starts with the defaults, so a bad path length
    // leaves the default path in place.
    TDesktopRec r;
    TPathField field;
    std::memcpy(field.data(), b.data(), field.size());
    if (field[0] <= TDesktopRec::kPathCapacity)
        r.LastLogbook.assign(b.data() + 1, field[0]);
    else
        field = PathField(defaults.LastLogbook);
    r.Units = byteAt(b, kUnits) <= 1 ? byteAt(b, kUnits) : defaults.Units;
    r.Language = byteAt(b, kLanguage) <= 4 ? byteAt(b, kLanguage) : defaults.Language;
    std::uint8_t port = byteAt(b, kPortSel);
    // Each nibble is judged alone: 0xA3 becomes 0x03 and 0x3C becomes 0x31, as the default is
    // 0x01.
    std::uint8_t high = (port >> 4) <= 9 ? (port >> 4) : (defaults.PortSel >> 4);
    std::uint8_t low = (port & 0x0F) <= 9 ? (port & 0x0F) : (defaults.PortSel & 0x0F);
    r.PortSel = static_cast<std::uint8_t>((high << 4) | low);
    r.RtsLine = byteAt(b, kRtsLine);
    r.DivesChoice = byteAt(b, kDives);
    r.Reserved = static_cast<std::uint16_t>(int16At(b, kReserved));
    std::memcpy(r.TimeMask.data(), b.data() + kTimeMask, r.TimeMask.size());
    std::memcpy(r.DateMask.data(), b.data() + kDateMask, r.DateMask.size());
    for (std::size_t w = 0; w < TDesktopRec::kWindowCount; ++w) {
        std::size_t at = kWindows + w * kWinRecBytes;
        TWinRec& win = r.Windows[w];
        win.Left = int16At(b, at);
        win.Top = int16At(b, at + 2);
        win.Right = int16At(b, at + 4);
        win.Bottom = int16At(b, at + 6);
        win.State = byteAt(b, at + 8) <= 2 ? byteAt(b, at + 8) : TWinRec::kNormal;
    }
    rec = r;
    pathField = field;
    return TDesktopRead::Read;
}

std::string DesktopBytes(const TDesktopRec& r, const TPathField& pathField)
{
    std::string b(kDesktopFileSize, '\0');
    // A path that fits is written anew with zeros behind it, replacing whatever followed the old
    // one.
    TPathField field =
        r.LastLogbook.size() <= TDesktopRec::kPathCapacity ? PathField(r.LastLogbook) : pathField;
    std::memcpy(b.data(), field.data(), field.size());
    b[kUnits] = static_cast<char>(r.Units);
    b[kLanguage] = static_cast<char>(r.Language);
    b[kPortSel] = static_cast<char>(r.PortSel);
    b[kRtsLine] = static_cast<char>(r.RtsLine);
    b[kDives] = static_cast<char>(r.DivesChoice);
    putInt16(b, kReserved, r.Reserved);
    std::memcpy(b.data() + kTimeMask, r.TimeMask.data(), r.TimeMask.size());
    std::memcpy(b.data() + kDateMask, r.DateMask.data(), r.DateMask.size());
    for (std::size_t w = 0; w < TDesktopRec::kWindowCount; ++w) {
        std::size_t at = kWindows + w * kWinRecBytes;
        const TWinRec& win = r.Windows[w];
        putInt16(b, at, win.Left);
        putInt16(b, at + 2, win.Top);
        putInt16(b, at + 4, win.Right);
        putInt16(b, at + 6, win.Bottom);
        b[at + 8] = static_cast<char>(win.State);
    }
    return b;
}

TDesktopRead LoadDesktopFile(const std::string& path, TDesktopRec& rec, TPathField& pathField,
                             std::string* reason)
{
    std::string bytes;
    if (!platform::readWholeFile(path, bytes, reason))
        return TDesktopRead::Missing;
    return ReadDesktopBytes(bytes, rec, pathField, reason);
}

bool SaveDesktopFile(const std::string& path, const TDesktopRec& rec, const TPathField& pathField,
                     std::string* error)
{
    return platform::writeFileAtomic(path, DesktopBytes(rec, pathField), error);
}

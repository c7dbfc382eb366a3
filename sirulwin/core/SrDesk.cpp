/*
 * Converts the desktop record to and from its 11 bytes and loads or saves it as a file. Loading
 * passes the file's bytes to ReadSrDeskBytes, which checks the fields one by one; saving writes
 * what SrDeskBytes lays out, without checking. Both directions use the same offsets, so the two
 * stay in step.
 */
#include "sirulwin/core/SrDesk.h"

#include "platform/base/FileIo.h"

#include <algorithm>

namespace {

constexpr std::size_t kPortSel = 0, kReserved = 1, kLanguage = 2, kMainLeft = 3, kMainTop = 5,
                      kTransferLeft = 7, kTransferTop = 9;

// The cast stops a negative char from being sign-extended, which would spoil the high byte when
// int16At joins two bytes.
std::uint8_t byteAt(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

std::int16_t int16At(std::string_view b, std::size_t i)
{
    // The cast to 16 bits restores the sign: F6 FF is 0xFFF6, which becomes -10.
    return static_cast<std::int16_t>(byteAt(b, i) | (byteAt(b, i + 1) << 8));
}

void putInt16(std::string& b, std::size_t i, int v)
{
    b[i] = static_cast<char>(v & 0xFF);
    b[i + 1] = static_cast<char>((v >> 8) & 0xFF);
}

} // namespace

TSrDeskRead ReadSrDeskBytes(std::string_view b, TSrDeskRec& rec, std::string* reason, int portCount)
{
    if (b.size() < kSrDeskFileSize) {
        if (reason)
            *reason = "it has " + std::to_string(b.size()) + " bytes instead of 11";
        return TSrDeskRead::Refused;
    }
    const TSrDeskRec defaults;
    // The fields are gathered here and copied to rec only at the end, so a refusal leaves the
    // caller's record untouched.
    TSrDeskRec r;
    const std::uint8_t port = byteAt(b, kPortSel);
    const int chosen = port >> 4;
    // Both limits apply, the ports present and the nine a record can choose. With two ports, byte
    // 0x35 asks for COM3, so the high nibble becomes 0 and the result is 0x05.
    const std::uint8_t high = chosen <= std::min(portCount, kSrDeskMaxPorts) ? static_cast<std::uint8_t>(chosen) : 0;
    // Judged apart from the high nibble, so one bad half does not cost the other.
    const std::uint8_t low = (port & 0x0F) <= 9 ? (port & 0x0F) : (defaults.PortSel & 0x0F);
    r.PortSel = static_cast<std::uint8_t>((high << 4) | low);
    r.Reserved = byteAt(b, kReserved);
    r.Language = byteAt(b, kLanguage) <= 4 ? byteAt(b, kLanguage) : defaults.Language;
    r.MainLeft = int16At(b, kMainLeft);
    r.MainTop = int16At(b, kMainTop);
    r.TransferLeft = int16At(b, kTransferLeft);
    r.TransferTop = int16At(b, kTransferTop);
    rec = r;
    return TSrDeskRead::Read;
}

std::string SrDeskBytes(const TSrDeskRec& r)
{
    std::string b(kSrDeskFileSize, '\0');
    b[kPortSel] = static_cast<char>(r.PortSel);
    b[kReserved] = static_cast<char>(r.Reserved);
    b[kLanguage] = static_cast<char>(r.Language);
    putInt16(b, kMainLeft, r.MainLeft);
    putInt16(b, kMainTop, r.MainTop);
    putInt16(b, kTransferLeft, r.TransferLeft);
    putInt16(b, kTransferTop, r.TransferTop);
    return b;
}

TSrDeskRead LoadSrDeskFile(const std::string& path, TSrDeskRec& rec, std::string* reason, int portCount)
{
    std::string bytes;
    if (!platform::readWholeFile(path, bytes, reason))
        return TSrDeskRead::Missing;
    return ReadSrDeskBytes(bytes, rec, reason, portCount);
}

bool SaveSrDeskFile(const std::string& path, const TSrDeskRec& rec, std::string* error)
{
    return platform::writeFileAtomic(path, SrDeskBytes(rec), error);
}

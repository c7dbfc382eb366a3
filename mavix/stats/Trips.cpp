/*
 * Converts the trips register between file bytes and a CRegister of 656-byte records, and formats
 * and sorts those records. Parse recognises the layout by the mark behind the count and brings
 * older trips into the current form, so the other functions deal with one layout only; Build
 * writes that one.
 */
#include "mavix/stats/Trips.h"

#include "platform/base/LeArchive.h"

#include <cstdio>
#include <cstring>

bool CTrips::Parse(std::string_view bytes, CRegister& reg, bool& legacy, std::string& reason)
{
    legacy = false;
    // An empty file is a valid register without trips, and it clears what reg held.
    if (bytes.empty()) {
        reg.Assign({}, 0);
        return true;
    }
    if (bytes.size() < 2) {
        reason = "le fichier se termine avant la fin de son en-t\xEAte.";
        return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The count is stored low byte first: 0x2C 0x01 is 44 + 256 = 300 trips.
    const std::size_t count = std::size_t(p[0] | (p[1] << 8));
    // The size test comes first, as the mark takes bytes 2 to 5. 2.0 is exact in binary, so a
    // plain comparison works.
    const bool current = bytes.size() >= 6 && FieldF32(bytes.data(), 2) == kLayoutMark;
    if (current) {
        if (!RecordsFit(bytes.size() - 6, count, kRecordSize, reason))
            return false;
        reg.Assign(bytes.substr(6), int(count));
        return true;
    }
    if (!RecordsFit(bytes.size() - 2, count, kLegacySize, reason))
        return false;
    legacy = true;
    // Old trips are converted in a separate register and assigned at the end.
    CRegister converted(kRecordSize);
    std::string rec(kRecordSize, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const char* old = bytes.data() + 2 + i * kLegacySize;
        std::fill(rec.begin(), rec.end(), '\0');
        // These 16 bytes lie at the same offsets in both layouts, so they are copied unchanged.
        std::memcpy(rec.data(), old, 16);  // the dates and the dives
        SetFieldText(rec.data(), kDestination.offset, kDestination.size,
                     FieldText(old, kDestination.offset, kDestination.size));
        // The remarks start at 77 in both layouts but grow from 155 to 579 bytes, so the text is
        // read with the old size and written with the new one.
        SetFieldText(rec.data(), kRemarks.offset, kRemarks.size,
                     FieldText(old, kLegacyRemarks.offset, kLegacyRemarks.size));
        converted.Append(rec);
    }
    reg.Assign(converted.Records(), converted.Count());
    return true;
}

std::string CTrips::Build(const CRegister& reg)
{
    platform::LeWriter w;
    w.reserve(6 + reg.Records().size());
    w.u16(std::uint16_t(reg.Count()));
    w.f32(kLayoutMark);
    w.bytes(reg.Records().data(), reg.Records().size());
    return w.buffer();
}

RegisterLoad CTrips::Load(const std::string& path, CRegister& reg, std::string& message)
{
    return ReadRegisterFile(
        path,
        [&reg](std::string& bytes, std::string& reason) {
            // The layout is not passed on, so a caller of Load cannot tell that a file was
            // converted.
            bool legacy = false;
            return Parse(bytes, reg, legacy, reason);
        },
        message);
}

std::string CTrips::DiveRange(const char* rec)
{
    // Enough for any two 32-bit numbers: 11 characters each at most, the dash and the terminator
    // make 24.
    char text[32];
    std::snprintf(text, sizeof text, "%05d-%05d", int(FieldI32(rec, kFirstDive)), int(FieldI32(rec, kLastDive)));
    return text;
}

std::vector<std::string> CTrips::RowTexts(const char* rec)
{
    return {FormatRegisterDate(FieldU32(rec, kDateFrom)),
            FieldText(rec, kDestination.offset, kDestination.size), DiveRange(rec)};
}

std::array<std::string, 3> CTrips::PrintTexts(const char* rec)
{
    std::string destination = FieldText(rec, kDestination.offset, kDestination.size);
    if (destination.size() > 61)
        destination.resize(61);
    return {FormatRegisterDate(FieldU32(rec, kDateFrom)), destination, DiveRange(rec)};
}

void CTrips::Sort(CRegister& reg)
{
    reg.ExchangeSort([](const char* a, const char* b) {
        return RegisterDateKey(FieldU32(a, kDateFrom)) < RegisterDateKey(FieldU32(b, kDateFrom));
    });
}

/*
 * Brings the bytes of a certificates file to one layout and takes the owner lines out of them.
 * LayoutOf sorts the bytes, ToCurrent passes them on or has ConvertLegacy rebuild them, and
 * ConvertOldFile puts the reading of the file in front. GetOwnerHeader runs that chain, then
 * ReadOwnerHeader, and turns the two lines into Windows text last. A foreign or unreadable file
 * travels through as an empty string, which ends as empty owner lines.
 */
#include "mavix/stats/CertificatesFile.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <cstring>

namespace {

// Legacy block: owner name, then the date and description slots.
constexpr std::size_t kOwnerSize = 70;
// The legacy offsets follow from one another: 70 + 34 * 11 = 444 for the descriptions, and 444 +
// 34 * 28 = 1396, which is kLegacySize.
constexpr std::size_t kDateOffset = 70;
constexpr std::size_t kDateSize = 11;
constexpr std::size_t kDescriptionOffset = 444;
constexpr std::size_t kDescriptionSize = 28;

// Current certificate: the fields before and after the description.
constexpr std::size_t kCategorySize = 16;
constexpr std::size_t kTextSize = 61;
constexpr std::size_t kInstructorSize = 31;

// The text of a field of size bytes: up to its NUL, or its first size - 1 bytes.
std::string FieldText(std::string_view bytes, std::size_t offset, std::size_t size)
{
    // A block cut short reads as if zeros followed: a field wholly past the end is empty, one
    // partly past it gives the bytes that exist.
    if (offset >= bytes.size())
        return {};
    std::string_view field = bytes.substr(offset, std::min(size, bytes.size() - offset));
    const std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos)
        return std::string(field.substr(0, nul));
    return std::string(field.substr(0, size - 1));
}

// A text in a field of size bytes: at most size - 1 bytes, the rest zeros.
void PutField(platform::LeWriter& w, const std::string& text, std::size_t size)
{
    // Exactly size bytes go out whatever the length of the text, so the fields after it keep their
    // offsets, and at least one zero ends it.
    const std::size_t n = std::min(text.size(), size - 1);
    w.bytes(text.data(), n);
    w.zeros(size - n);
}

void CopyText(char* field, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

} // namespace

CCertificatesFile::Layout CCertificatesFile::LayoutOf(std::string_view bytes)
{
    // The low byte comes first. Without the unsigned char casts a byte of 128 or more could be
    // sign-extended and spoil the word. Fewer than two bytes, even none, give 0 and so count as
    // legacy.
    const unsigned first = bytes.size() >= 2
                               ? unsigned(static_cast<unsigned char>(bytes[0])) |
                                     (unsigned(static_cast<unsigned char>(bytes[1])) << 8)
                               : 0u;
    if (first == kLayout)
        return Layout::Current;
    return bytes.size() <= kLegacySize ? Layout::Legacy : Layout::Foreign;
}

std::string CCertificatesFile::ConvertLegacy(std::string_view legacy)
{
    legacy = legacy.substr(0, std::min(legacy.size(), kLegacySize));
    int count = 0;
    // The count stands before the records, so the slots are passed twice. Both passes must test
    // the description alike, or the count and the records written would disagree.
    for (int slot = 0; slot < kLegacySlots; ++slot)
        if (!FieldText(legacy, kDescriptionOffset + slot * kDescriptionSize, kDescriptionSize).empty())
            ++count;

    platform::LeWriter w;
    w.u16(kLayout);
    w.u16(static_cast<std::uint16_t>(count));
    // The legacy name can hold 69 characters; the current field keeps the first 60.
    PutField(w, FieldText(legacy, 0, kOwnerSize).substr(0, kTextSize - 1), kTextSize);
    w.zeros(kTextSize);  // the club
    for (int slot = 0; slot < kLegacySlots; ++slot) {
        const std::string description =
            FieldText(legacy, kDescriptionOffset + slot * kDescriptionSize, kDescriptionSize);
        if (description.empty())
            continue;
        const std::string date = FieldText(legacy, kDateOffset + slot * kDateSize, kDateSize);
        const std::int64_t time = date.empty() ? 0 : theDateUtil.ParseDateToTime(date);
        // One record in field order, with zeros for what the legacy block lacks: 16 + 61 + 4 + 31
        // + 4 + 61 = 177 bytes, which is kRecordSize.
        w.zeros(kCategorySize);
        PutField(w, description, kTextSize);
        // Times before 1970 or past 2106 are no date.
        w.u32(time > 0 && time <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(time) : 0u);
        w.zeros(kInstructorSize);
        w.f32(0.0f);
        w.zeros(kTextSize);  // remarks
    }
    return w.buffer();
}

bool CCertificatesFile::ToCurrent(const std::string& path, std::string bytes, std::string& current,
                                  bool* written)
{
    current.clear();
    if (written)
        *written = false;
    switch (LayoutOf(bytes)) {
    case Layout::Current:
        current = std::move(bytes);
        if (written)
            *written = true;
        return true;
    case Layout::Foreign:
        return false;
    case Layout::Legacy:
        break;
    }
    current = ConvertLegacy(bytes);
    const bool replaced = platform::writeFileAtomic(path, current);
    if (written)
        *written = replaced;
    return true;
}

bool CCertificatesFile::ConvertOldFile(const std::string& path, std::string* currentBytes)
{
    if (currentBytes)
        currentBytes->clear();
    std::string bytes;
    if (path.empty() || !platform::fileExists(path) || !platform::readWholeFile(path, bytes))
        return false;
    std::string current;
    bool written = false;
    // The result can be ignored: a foreign file leaves current empty and written false, which is
    // already the answer for it.
    ToCurrent(path, std::move(bytes), current, &written);
    if (currentBytes)
        *currentBytes = std::move(current);
    return written;
}

OwnerHeader CCertificatesFile::ReadOwnerHeader(std::string_view current)
{
    OwnerHeader header;
    // Has to come before the subtraction below, which is unsigned and would wrap to a huge size
    // for a short file.
    if (current.size() < kHeaderSize)
        return header;
    // A file that ends before its last certificate is damaged: no owner lines either.
    const std::size_t count = std::size_t(static_cast<unsigned char>(current[2])) |
                              (std::size_t(static_cast<unsigned char>(current[3])) << 8);
    // Only whole records count: two certificates need 126 + 2 * 177 = 480 bytes, and with 479 the
    // division gives 1. Bytes after the last certificate are tolerated.
    if ((current.size() - kHeaderSize) / kRecordSize < count)
        return header;
    CopyText(header.diverName, sizeof header.diverName, FieldText(current, 4, kTextSize));
    CopyText(header.club, sizeof header.club, FieldText(current, 4 + kTextSize, kTextSize));
    return header;
}

void CCertificatesFile::GetOwnerHeader(const std::string& infPath, OwnerHeader& out)
{
    std::string current;
    ConvertOldFile(infPath, &current);
    out = ReadOwnerHeader(current);
    theCodePage.ToAnsi(out.diverName);
    theCodePage.ToAnsi(out.club);
}

void CCertificatesFile::GetOwnerHeader(OwnerHeader& out)
{
    GetOwnerHeader(theLogbook.m_infPath, out);
}

// Certificates files: any bytes give owner lines of at most 60 characters; a legacy block
// converts into a current file of its described slots whose owner lines are the block's;
// the register reads either layout (or refuses the bytes) and saves to a file that reads
// the same.
#include "RegisterFuzz.h"

#include "mavix/stats/Certificates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
void CheckLines(const OwnerHeader& h)
{
    if (std::memchr(h.diverName, 0, sizeof h.diverName) == nullptr ||
        std::memchr(h.club, 0, sizeof h.club) == nullptr)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    switch (CCertificatesFile::LayoutOf(bytes)) {
    case CCertificatesFile::Layout::Current:
        CheckLines(CCertificatesFile::ReadOwnerHeader(bytes));
        break;
    case CCertificatesFile::Layout::Legacy: {
        const std::string current = CCertificatesFile::ConvertLegacy(bytes);
        const std::size_t count = std::size_t(std::uint8_t(current[2])) | (std::size_t(std::uint8_t(current[3])) << 8);
        if (CCertificatesFile::LayoutOf(current) != CCertificatesFile::Layout::Current || count > 34 ||
            current.size() != CCertificatesFile::kHeaderSize + count * CCertificatesFile::kRecordSize)
            std::abort();
        const OwnerHeader h = CCertificatesFile::ReadOwnerHeader(current);
        CheckLines(h);
        // The diver's name is the block's owner name, cut at 60 characters.
        const std::size_t n = std::strlen(h.diverName);
        if (n > 60 || bytes.substr(0, n) != std::string_view(h.diverName, n))
            std::abort();
        if (CCertificatesFile::ConvertLegacy(bytes) != current)
            std::abort();
        break;
    }
    case CCertificatesFile::Layout::Foreign:
        if (size <= CCertificatesFile::kLegacySize)
            std::abort();
        break;
    }

    CCertificates reg;
    std::string reason;
    if (!CCertificates::Parse(bytes, reg.m_register, reg.m_owner, reason)) {
        fuzzreg::Check(!reason.empty());
        // A refused file of the current layout gives no owner lines to the page titles
        // either (a foreign one never reaches them).
        if (CCertificatesFile::LayoutOf(bytes) == CCertificatesFile::Layout::Current) {
            const OwnerHeader none = CCertificatesFile::ReadOwnerHeader(bytes);
            fuzzreg::Check(none.diverName[0] == '\0' && none.club[0] == '\0');
        }
        return 0;
    }
    const std::string saved = reg.FileBytes();
    CCertificates again;
    fuzzreg::Check(CCertificates::Parse(saved, again.m_register, again.m_owner, reason));
    fuzzreg::Check(again.m_register.Records() == reg.m_register.Records() && again.m_owner == reg.m_owner);
    fuzzreg::Check(again.FileBytes() == saved);
    CheckLines(CCertificatesFile::ReadOwnerHeader(saved));
    for (int i = 0; i < reg.m_register.Count(); ++i)
        fuzzreg::Check(CCertificates::RowTexts(reg.m_register.At(i)).size() == 3);
    reg.TotalCost();
    CCertificates::Sort(reg.m_register);
    return 0;
}

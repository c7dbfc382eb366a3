/*
 * Holds the diver's certificates as a register of fixed-size records plus an owner block, and
 * moves both between file and memory. ReadFile passes the bytes through Parse, which brings an
 * older layout to the current one; FileBytes builds the same form again for WriteFile. Texts are
 * converted between the DOS and Windows code pages on every access, so the stored bytes stay in
 * the DOS form.
 */
#include "mavix/stats/Certificates.h"

#include "mavix/core/CodePage.h"

#include <cstring>

namespace {

std::string ToAnsi(std::string text)
{
    theCodePage.ToAnsiStr(text);
    return text;
}

std::string ToOem(std::string text)
{
    theCodePage.ToOemStr(text);
    return text;
}

} // namespace

bool CCertificates::Parse(std::string_view bytes, CRegister& reg, std::string& owner, std::string& reason)
{
    if (LayoutOf(bytes) == Layout::Foreign) {
        reason = "ce n'est pas un fichier de brevets (il ne commence pas par la version " +
                 std::to_string(kLayout) + " et d\xE9passe " + std::to_string(kLegacySize) + " octets).";
        return false;
    }
    // A legacy file is converted in memory first, so ParseRegister has to know only the current
    // layout.
    const std::string current = LayoutOf(bytes) == Layout::Legacy ? ConvertLegacy(bytes) : std::string(bytes);
    return ParseRegister(current, kFormat, reg, owner, reason);
}

RegisterLoad CCertificates::ReadFile(const std::string& path, std::string& message)
{
    // Reads into local objects and moves them to the members only after success, so a refused file
    // leaves the loaded certificates and owner as they were.
    CRegister reg(kRecordSize);
    std::string owner;
    const RegisterLoad result = ReadRegisterFile(
        path,
        [&](std::string& bytes, std::string& reason) {
            if (!Parse(bytes, reg, owner, reason))
                return false;
            // A legacy file is replaced by what was read, when it can be.
            std::string current;
            // Comes after Parse because it gives the bytes away. Its result is not looked at: a
            // file that cannot be replaced still counts as read.
            ToCurrent(path, std::move(bytes), current);
            return true;
        },
        message);
    if (result == RegisterLoad::Refused)
        return result;
    m_register = std::move(reg);
    // Without a loaded file the owner becomes a block of zero bytes of full header size, because
    // the owner texts are reached by offset inside it.
    m_owner = result == RegisterLoad::Loaded ? std::move(owner) : std::string(kFormat.headerSize, '\0');
    return result;
}

std::string CCertificates::FileBytes() const
{
    return BuildRegister(kFormat, m_owner, m_register);
}

bool CCertificates::WriteFile(const std::string& path, std::string& message) const
{
    return SaveRegisterFile(path, FileBytes(), message);
}

std::string CCertificates::OwnerText(Field field) const
{
    return ToAnsi(FieldText(m_owner.data(), field.offset, field.size));
}

void CCertificates::SetOwnerText(Field field, const std::string& ansiText)
{
    SetFieldText(m_owner.data(), field.offset, field.size, ToOem(ansiText));
}

std::string CCertificates::Text(const char* rec, Field field)
{
    return ToAnsi(FieldText(rec, field.offset, field.size));
}

void CCertificates::SetText(char* rec, Field field, const std::string& ansiText)
{
    SetFieldText(rec, field.offset, field.size, ToOem(ansiText));
}

void CCertificates::InitRecord(char* rec)
{
    // Clearing the whole record leaves every field but the date empty or zero.
    std::memset(rec, 0, kRecordSize);
    SetFieldU32(rec, kDate, RegisterToday());
}

std::vector<std::string> CCertificates::RowTexts(const char* rec)
{
    return {Text(rec, kCategory), FormatRegisterDate(FieldU32(rec, kDate)), Text(rec, kDescription)};
}

std::array<std::string, 2> CCertificates::PrintTexts(const char* rec)
{
    return {FormatRegisterDate(FieldU32(rec, kDate)), Text(rec, kDescription)};
}

float CCertificates::TotalCost() const
{
    float total = 0;
    for (int i = 0; i < m_register.Count(); ++i)
        total += FieldF32(m_register.At(i), kCost);
    return total;
}

void CCertificates::Sort(CRegister& reg)
{
    reg.ExchangeSort([](const char* a, const char* b) {
        // Compares keys derived from the dates rather than the stored numbers themselves.
        return RegisterDateKey(FieldU32(a, kDate)) < RegisterDateKey(FieldU32(b, kDate));
    });
}

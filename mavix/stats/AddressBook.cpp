/*
 * Reads, writes, formats and sorts address records kept as raw bytes. Everything is static and
 * works on the caller's record: Text and SetText find a field through kFieldTable and convert the
 * code page, and the list, delete and print texts are put together from Text.
 */
#include "mavix/stats/AddressBook.h"

#include "mavix/core/CodePage.h"

namespace {

// Counts bytes, which equal characters in the single-byte Windows text that Text returns.
std::string Cut(std::string text, std::size_t n)
{
    if (text.size() > n)
        text.resize(n);
    return text;
}

} // namespace

std::string CAddressBook::Text(const char* rec, FieldIndex field)
{
    std::string text = FieldText(rec, kFieldTable[field].offset, kFieldTable[field].size);
    theCodePage.ToAnsiStr(text);
    return text;
}

void CAddressBook::SetText(char* rec, FieldIndex field, const std::string& ansiText)
{
    std::string text = ansiText;
    theCodePage.ToOemStr(text);
    SetFieldText(rec, kFieldTable[field].offset, kFieldTable[field].size, text);
}

std::string CAddressBook::AddressLine(const char* rec, bool english)
{
    if (english)
        return Text(rec, kStreet) + ", " + Text(rec, kCity) + ", " + Text(rec, kPostCode);
    return Text(rec, kPostCode) + " " + Text(rec, kCity) + ", " + Text(rec, kStreet);
}

std::vector<std::string> CAddressBook::RowTexts(const char* rec, bool english)
{
    return {Text(rec, kName) + ", " + Text(rec, kFirstName), AddressLine(rec, english),
            Text(rec, kPhone1)};
}

std::string CAddressBook::DeleteName(const char* rec)
{
    return Text(rec, kFirstName) + " " + Text(rec, kName);
}

std::array<std::string, 3> CAddressBook::PrintTexts(const char* rec, bool english)
{
    const std::string place = english ? Text(rec, kCity) + ", " + Text(rec, kPostCode)
                                      : Text(rec, kPostCode) + " " + Text(rec, kCity);
    // The first two columns are cut to 31 characters because they join two fields; the phone
    // number is printed as stored.
    return {Cut(Text(rec, kName) + ", " + Text(rec, kFirstName), 31), Cut(place, 31),
            Text(rec, kPhone1)};
}

void CAddressBook::Sort(CRegister& reg)
{
    const Field name = kFieldTable[kName];
    // Compares the stored bytes without converting them, so accented letters follow their DOS
    // code, not the alphabet.
    reg.ExchangeSort([name](const char* a, const char* b) {
        return CompareFieldText(a, b, name.offset, name.size) < 0;
    });
}

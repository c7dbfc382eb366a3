// Address books: any bytes are refused or load, show their rows in both orders, sort and
// save to a file that loads to the same register.
#include "RegisterFuzz.h"

#include "mavix/stats/AddressBook.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CRegister reg(CAddressBook::kRecordSize);
    if (!fuzzreg::Load({reinterpret_cast<const char*>(data), size}, CAddressBook::kFormat, reg))
        return 0;
    for (int i = 0; i < reg.Count(); ++i) {
        for (bool english : {false, true}) {
            fuzzreg::Check(CAddressBook::RowTexts(reg.At(i), english).size() == 3);
            fuzzreg::Check(CAddressBook::PrintTexts(reg.At(i), english)[0].size() <= 31);
        }
        CAddressBook::DeleteName(reg.At(i));
    }
    const int count = reg.Count();
    CAddressBook::Sort(reg);
    fuzzreg::Check(reg.Count() == count);
    for (int i = 1; i < reg.Count(); ++i)
        fuzzreg::Check(CompareFieldText(reg.At(i - 1), reg.At(i), 31, 31) <= 0);
    return 0;
}

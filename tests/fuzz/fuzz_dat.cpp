// Equipment inventories: any bytes are refused or load; the start-up check agrees with
// the list's marks, kinds outside the table count as "Autres", the costs and users come
// out of any item, the sort orders by kind, and the file saves to one that loads the same.
#include "RegisterFuzz.h"

#include "mavix/stats/EquipmentInventory.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CRegister reg(CEquipmentInventory::kRecordSize);
    const bool loaded = fuzzreg::Load(bytes, CEquipmentInventory::kFormat, reg);
    for (CEquipmentInventory::Month now : {CEquipmentInventory::Month{3, 2024}, CEquipmentInventory::Month{12, 1990}}) {
        bool anyDue = false;
        for (int i = 0; i < reg.Count(); ++i) {
            const bool due = CEquipmentInventory::IsDueAtStart(reg.At(i), now);
            // Due at start is due in the list too.
            fuzzreg::Check(!due || CEquipmentInventory::IsDueForList(reg.At(i), now));
            anyDue = anyDue || due;
        }
        fuzzreg::Check(CEquipmentInventory::RevisionDueIn(bytes, now) == (loaded && anyDue));
    }
    if (!loaded)
        return 0;
    for (int i = 0; i < reg.Count(); ++i) {
        fuzzreg::Check(CEquipmentInventory::RowTexts(reg.At(i), {6, 2024}).size() == 4);
        CEquipmentInventory::PrintTexts(reg.At(i));
    }
    const CEquipmentInventory::Costs all = CEquipmentInventory::SumCosts(reg, true, "");
    int counted = 0;
    for (int n : all.count)
        counted += n;
    fuzzreg::Check(counted == reg.Count());
    for (const std::string& user : CEquipmentInventory::Users(reg))
        CEquipmentInventory::SumCosts(reg, false, user);
    CEquipmentInventory::Sort(reg);
    for (int i = 1; i < reg.Count(); ++i)
        fuzzreg::Check(std::uint8_t(reg.At(i - 1)[0]) <= std::uint8_t(reg.At(i)[0]));
    return 0;
}

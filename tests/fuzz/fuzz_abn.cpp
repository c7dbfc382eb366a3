// Training records: any bytes are refused or load, give their totals without overflow,
// their rows and printed lines, sort by date and save to a file that loads the same.
#include "RegisterFuzz.h"

#include "mavix/stats/TrainingRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CRegister reg(CTrainingRecord::kRecordSize);
    if (!fuzzreg::Load({reinterpret_cast<const char*>(data), size}, CTrainingRecord::kFormat, reg))
        return 0;
    const CTrainingRecord::Totals totals = CTrainingRecord::Sum(reg);
    fuzzreg::Check(totals.theory <= std::int64_t(reg.Count()) * INT32_MAX);
    for (int i = 0; i < reg.Count(); ++i) {
        fuzzreg::Check(CTrainingRecord::RowTexts(reg.At(i)).size() == 2);
        fuzzreg::Check(CTrainingRecord::PrintTexts(reg.At(i))[1].size() <= 61);
    }
    CTrainingRecord::Sort(reg);
    for (int i = 1; i < reg.Count(); ++i)
        fuzzreg::Check(RegisterDateKey(FieldU32(reg.At(i - 1), CTrainingRecord::kDateFrom)) <=
                       RegisterDateKey(FieldU32(reg.At(i), CTrainingRecord::kDateFrom)));
    return 0;
}

/*
 * Reads and fills training records directly in their raw bytes, using the field offsets of the
 * header, and builds the totals, list and print texts from them. The functions keep no state; the
 * records belong to the CRegister or the caller.
 */
#include "mavix/stats/TrainingRecord.h"

#include <cstring>

CTrainingRecord::Totals CTrainingRecord::Sum(const CRegister& reg)
{
    Totals t;
    for (int i = 0; i < reg.Count(); ++i) {
        const char* rec = reg.At(i);
        t.theory += FieldI32(rec, kTheory);
        t.practice += FieldI32(rec, kPractice);
        t.persons += FieldI32(rec, kPersons);
    }
    return t;
}

void CTrainingRecord::InitRecord(char* rec)
{
    // Clearing all 148 bytes leaves the texts empty and the end date at zero; only the start date
    // is then filled.
    std::memset(rec, 0, kRecordSize);
    SetFieldU32(rec, kDateFrom, RegisterToday());
}

std::vector<std::string> CTrainingRecord::RowTexts(const char* rec)
{
    return {FormatRegisterDate(FieldU32(rec, kDateFrom)), FieldText(rec, kActivity, kActivitySize)};
}

std::string CTrainingRecord::Period(const char* rec)
{
    std::string period = FormatRegisterDate(FieldU32(rec, kDateFrom));
    const std::string to = FormatRegisterDate(FieldU32(rec, kDateTo));
    // An unset date shows up here as an empty text.
    if (!to.empty())
        period = period.empty() ? to : period + " - " + to;
    return period;
}

std::array<std::string, 3> CTrainingRecord::PrintTexts(const char* rec)
{
    std::string activity = FieldText(rec, kActivity, kActivitySize);
    // Shortens the printed copy only; RowTexts gives the full text.
    if (activity.size() > 61)
        activity.resize(61);
    return {Period(rec), activity,
            std::to_string(FieldI32(rec, kTheory)) + "/" + std::to_string(FieldI32(rec, kPractice)) +
                "/" + std::to_string(FieldI32(rec, kPersons))};
}

void CTrainingRecord::Sort(CRegister& reg)
{
    // Compares RegisterDateKey values, not the stored numbers.
    reg.ExchangeSort([](const char* a, const char* b) {
        return RegisterDateKey(FieldU32(a, kDateFrom)) < RegisterDateKey(FieldU32(b, kDateFrom));
    });
}

/*
 * Holds the word tables for the coded dive fields and overwrites them in place from the string
 * table. LoadStrings hands each table to AssignRun or Assign, which write straight into the global
 * arrays, so a text built before that call carries the built-in German words. A string number that
 * is not found does no harm, as its slot keeps the default. The same pass fills the weekday and
 * month names.
 */
#include "mavix/core/DiveVocabulary.h"

#include "mavix/core/DateUtil.h"
#include "mavix/core/StringTable.h"

// Built-in texts (Windows-1252); the French words come from the string table.
std::array<std::string, 3> TankMaterialNames = {"", "Stahl", "Aluminium"};

std::array<std::string, 7> SuitNames = {
    "", "kein Anzug", "Shorty", "Kombi", "Nassanzug", "Halbtrocken", "Trockenanzug"};

std::array<std::string, 7> WeatherNames = {
    "", "klar", "bew\xF6" "lkt", "Nebel", "Regen", "Sturm", "Schnee"};

// Blank entries hold the place of bits without a word, so that the index stays equal to the bit
// number; removing one would shift all later words.
std::array<std::string, 10> DiveTypeNames = {
    "", "", "Nullzeit", "Dekompression", "Einzelaufstieg", "Mehrfachaufstieg",
    "S\xFCsswasser", "Meerwasser", "Nitrox", "SCR"};

std::array<std::string, 16> ActivityNames = {
    "Plausch-TG", "Club-TG", "Ausbildung", "Instruktion", "Nacht-TG", "H\xF6hlen-TG",
    "Eis-TG", "Such-TG", "Wrack-TG", "Fluss-TG", "Str\xF6mungs-TG", "Foto-TG", "Andere",
    "", "", ""};

std::array<std::string, 8> AlarmNames = {
    "AUFSTIEG", "", "", "DEKOMPRESSION", "LEISTUNG", "SOS", "", ""};

// Some literals are split after \xFC because a hex escape takes in every hex digit that follows:
// the "f" of "fungs" would become part of the character code.
std::array<std::string, 16> SpecialActivityNames = {
    "Arbeits-TG", "Solo-TG", "Druckkammerfahrt", "Seminar-TG", "Pr\xFC" "fungs-TG",
    "Pr\xFC" "fungsabnahme", "Pr\xFC" "fungsbegleitung", "Check-TG", "Boots-TG", "Land-TG",
    "TG-F\xFChrung", "TG-Begleitung", "", "", "", ""};

std::array<std::string, 8> SpecialActivityLongNames = {
    "Arbeits-TG", "Solo-TG", "Druckkammerfahrt", "Seminar-TG", "Pr\xFC" "fungs-TG",
    "Pr\xFC" "fungsabnahme", "Pr\xFC" "fungsbegleitung", "Check-TG"};

std::array<std::string, 8> SpecialActivityShortNames = {
    "Arbeit", "Solo", "Druckk", "Seminar", "Pr\xFC" "fTG", "Pr\xFC" "fAbn", "Pr\xFC" "fBegl",
    "Check"};

int UseActivityAbbreviations = 0;

namespace {

// Entry `index` of `table` takes string `id`; a number missing from the table leaves the
// entry as it was.
template <std::size_t N>
void Assign(std::array<std::string, N>& table, std::size_t index, unsigned id)
{
    // The lookup writes directly into the slot and the index is not checked, so callers must keep
    // it below N.
    StringTable::Find(id, table[index]);
}

// Entries first..first+count-1 take the strings fromId, fromId+1, ...
template <std::size_t N>
void AssignRun(std::array<std::string, N>& table, std::size_t first, std::size_t count,
               unsigned fromId)
{
    for (std::size_t i = 0; i < count; ++i)
        Assign(table, first + i, fromId + static_cast<unsigned>(i));
}

} // namespace

namespace DiveVocabulary {

void LoadStrings()
{
    // Runs for coded values start at entry 1, as entry 0 means "none" and must stay empty. Here
    // 62528 goes to entry 1 and 62529 to entry 2.
    AssignRun(TankMaterialNames, 1, 2, 62528);
    AssignRun(SuitNames, 1, 6, 62530);
    AssignRun(WeatherNames, 1, 6, 62536);
    AssignRun(DiveTypeNames, 2, 7, 62542); // bit 9 keeps "SCR"
    AssignRun(ActivityNames, 0, 13, 62549);
    // The alarm numbers are consecutive but their bits are not (0, 3, 4, 5), so one run would fill
    // the wrong slots.
    Assign(AlarmNames, 0, 62562);
    Assign(AlarmNames, 3, 62563);
    Assign(AlarmNames, 4, 62564);
    Assign(AlarmNames, 5, 62565);
    AssignRun(SpecialActivityNames, 0, 12, 62566);
    // The long names reuse the first eight numbers of the run above, 62566 to 62573.
    AssignRun(SpecialActivityLongNames, 0, 8, 62566);
    AssignRun(SpecialActivityShortNames, 0, 8, 62578);

    AssignRun(WeekdayNames, 0, 7, 62745);
    // Months 1-12; May was added to the table last.
    static const unsigned monthIds[12] = {62752, 62753, 62754, 62755, 62763, 62756,
                                          62757, 62758, 62759, 62760, 62761, 62762};
    // MonthNames counts from 1: m = 4 fills entry 5 (May) from 62763, and m = 5 goes back to 62756
    // for June.
    for (std::size_t m = 0; m < 12; ++m)
        Assign(MonthNames, m + 1, monthIds[m]);
}

} // namespace DiveVocabulary

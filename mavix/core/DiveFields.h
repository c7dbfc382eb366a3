#pragma once
// The fields of a dive as display text and back, metric or imperial as the settings say
// (theSettings.m_metric, read at every call), and the accessors of the dive's flag words.
//
// Texts are Windows-1252; the record keeps its texts in the DOS code page and its numbers
// metric and scaled (hundredths, minutes). 32767 is the empty value of a 16-bit field: it
// formats as "" and an empty entry stores it.
//
// Four forms recur:
//   FormatX(out, record)      the text of one field of a record;
//   FormatXOfDive(out, n)     the same for dive n (1-based) of theLogbook; a number
//                             outside the logbook reads as a cleared record;
//   FormatXValue(out, value)  the same for a bare number in the field's stored unit;
//   ParseX(text, record)      writes the field from a typed text. A parser returns false,
//                             and leaves the field as it was, when the value would not fit
//                             its 16-bit field (or cannot be a number at all, such as
//                             "inf"); the caller shows its message for invalid input.

#include "mavix/core/DiveRecord.h"

#include <cstdint>
#include <string>

class CDiveFields {
public:
    CDiveFields();
    virtual ~CDiveFields();

    // The letter of a profile kind (CLogbook::GetProfileKind): ' ' none, 'P' from the
    // dive computer, 'H' hand-made; ' ' for any other kind.
    char ProfileKindLetter(int kind) const;

    // --- value formatters (32767 always gives "") ---
    void FormatMinutes(std::string& out, int value) const;               // "%02d:%02d"
    void FormatHundredths(std::string& out, int value) const;            // "%.1f"
    void FormatHundredthsAligned(std::string& out, int value) const;     // "  9.5", "12.0"
    void FormatHundredthsWhole(std::string& out, int value) const;       // "%.0f"
    void FormatHundredthsMetresAsFeet(std::string& out, int value) const;
    // wholeDegrees: "%.0f", else "%.1f".
    void FormatHundredthsCelsiusAsFahrenheit(std::string& out, int value, bool wholeDegrees) const;
    void FormatHundredthsKgAsPounds(std::string& out, int value) const;
    void FormatHundredthsBarAsPsi(std::string& out, int value) const;
    void FormatHundredthsLitresAsCubicFeet(std::string& out, int value) const;
    void FormatHundredthsLitresAsCubicFeetAligned(std::string& out, int value) const;

    // --- date (day number) ---
    void FormatDate(std::string& out, const DiveRecord& rec) const;        // "05.06.2007"
    void FormatDateShort(std::string& out, const DiveRecord& rec) const;   // "05.06.07"
    void FormatDateOfDive(std::string& out, int n) const;
    void FormatDateShortOfDive(std::string& out, int n) const;
    void FormatDateLongOfDive(std::string& out, int n) const;              // "Ma, 05.Juin.2007"
    // Day, month and year of dive n; 0, 0, 0 when it has no date.
    void GetDateOfDive(int& day, int& month, int& year, int n) const;
    // "d.m.y"; a two-digit year below 40 is 20xx, from 40 on 19xx. A day or month of 0, or
    // an empty text, stores no date. False for a date no day number can hold.
    bool ParseDate(const std::string& text, DiveRecord& rec) const;

    // --- times in minutes: "h:mm" or minutes; "", "0" and "0:00" store 32767 ---
    void FormatStartTime(std::string& out, const DiveRecord& rec) const;
    void FormatStartTimeOfDive(std::string& out, int n) const;
    bool ParseStartTime(const std::string& text, DiveRecord& rec) const;
    void FormatSurfaceInterval(std::string& out, const DiveRecord& rec) const;
    void FormatSurfaceIntervalOfDive(std::string& out, int n) const;
    bool ParseSurfaceInterval(const std::string& text, DiveRecord& rec) const;
    void FormatDuration(std::string& out, const DiveRecord& rec) const;
    void FormatDurationOfDive(std::string& out, int n) const;
    bool ParseDuration(const std::string& text, DiveRecord& rec) const;

    // --- numbers in hundredths ---
    void FormatMaxDepth(std::string& out, const DiveRecord& rec) const;    // m / ft
    void FormatMaxDepthOfDive(std::string& out, int n) const;
    bool ParseMaxDepth(const std::string& text, DiveRecord& rec) const;
    void FormatVisibility(std::string& out, const DiveRecord& rec) const;  // whole m / ft
    void FormatVisibilityOfDive(std::string& out, int n) const;
    bool ParseVisibility(const std::string& text, DiveRecord& rec) const;
    void FormatAirTemp(std::string& out, const DiveRecord& rec) const;     // C / whole F
    void FormatAirTempOfDive(std::string& out, int n) const;
    bool ParseAirTemp(const std::string& text, DiveRecord& rec) const;
    void FormatWaterTemp(std::string& out, const DiveRecord& rec) const;   // C / F
    void FormatWaterTempOfDive(std::string& out, int n) const;
    bool ParseWaterTemp(const std::string& text, DiveRecord& rec) const;
    void FormatTankVolume(std::string& out, const DiveRecord& rec) const;  // l / cft
    void FormatTankVolumeOfDive(std::string& out, int n) const;
    void FormatTankVolumeValue(std::string& out, int value) const;
    // For lists sorted as text: "  9.5" before "12.0", "  84" before "105".
    void FormatTankVolumeAligned(std::string& out, const DiveRecord& rec) const;
    bool ParseTankVolume(const std::string& text, DiveRecord& rec) const;
    bool ParseTankVolumeValue(const std::string& text, int& value) const;
    void FormatPressureUsed(std::string& out, const DiveRecord& rec) const; // whole bar / psi
    void FormatPressureUsedOfDive(std::string& out, int n) const;
    bool ParsePressureUsed(const std::string& text, DiveRecord& rec) const;
    void FormatStartPressure(std::string& out, const DiveRecord& rec) const;
    void FormatStartPressureOfDive(std::string& out, int n) const;
    // As the pressure used, capped at 320 bar.
    bool ParseStartPressure(const std::string& text, DiveRecord& rec) const;
    void FormatWeights(std::string& out, const DiveRecord& rec) const;     // kg / lb
    void FormatWeightsOfDive(std::string& out, int n) const;
    void FormatWeightsValue(std::string& out, int value) const;
    bool ParseWeights(const std::string& text, DiveRecord& rec) const;
    bool ParseWeightsValue(const std::string& text, int& value) const;

    // --- computed numbers ---
    // Air consumption: "%.1f" l/min or "%.2f" cft/min; "" when not above 0.
    void FormatAirConsumption(std::string& out, const DiveRecord& rec) const;
    void FormatAirConsumptionOfDive(std::string& out, int n) const;
    // The logbook's mean consumption.
    void FormatMeanAirConsumption(std::string& out) const;
    // Litres per minute in both unit systems.
    double GetAirConsumption(int n) const;
    // Mean depth: "%.1f" m or whole feet; "" when not above 0.
    void FormatAverageDepthOfDive(std::string& out, int n) const;
    // Mean and profile maximum depth in the display unit (m or ft).
    double GetAverageDepth(int n) const;
    double GetMaxDepth(int n) const;

    // --- texts ---
    void FormatPlaceOfDive(std::string& out, int n) const;
    void FormatSiteOfDive(std::string& out, int n) const;
    void FormatSuitModelOfDive(std::string& out, int n) const;
    void FormatPartners(std::string& out, const DiveRecord& rec) const;
    void FormatPartnersOfDive(std::string& out, int n) const;
    // Converted to the DOS code page; cut to 80 characters.
    void ParsePartners(const std::string& text, DiveRecord& rec) const;
    void FormatActivityText(std::string& out, const DiveRecord& rec) const;
    // Both parts of the notes, one after the other.
    void FormatNotes(std::string& out, const DiveRecord& rec) const;
    void FormatNotesOfDive(std::string& out, int n) const;
    // Converted to the DOS code page; the first 255 characters go to part 1, the next 255
    // to part 2, anything beyond is cut.
    void ParseNotes(const std::string& text, DiveRecord& rec) const;

    // --- coded fields ---
    void FormatSuitOfDive(std::string& out, int n) const;
    void FormatWeatherOfDive(std::string& out, int n) const;
    void FormatTankMaterialOfDive(std::string& out, int n) const;
    void FormatAltitudeOfDive(std::string& out, int n) const;
    // Names of the set bits joined by ", "; a dive in neither fresh nor sea water ends
    // with the chamber text (string 62587).
    void FormatDiveTypeOfDive(std::string& out, int n) const;
    // Activities, special activities and the activity text, joined by ", ".
    void FormatActivitiesOfDive(std::string& out, int n) const;
    void FormatAlarmsOfDive(std::string& out, int n) const;

    // --- special activities ---
    // Bits 0-7 found as words (long or short names) in the activity text, plus bits 0-11
    // of the special-activity word: the same mask for the simple and the advanced mode.
    std::uint16_t GetSpecialActivityBits(const DiveRecord& rec) const;
    // Advanced mode: bits 0-7 of the special-activity word as the mask says, the free text
    // as activity text. Simple mode: the names of the mask bits, then the free text (DOS
    // code page), in the 40-character activity text; bits 0-7 of the word that the mask
    // does not have are cleared, so that an unticked activity stays unticked.
    void SetSpecialActivities(const std::string& freeText, std::uint16_t mask, DiveRecord& rec) const;
    // The words of a DOS text that are not special-activity names, joined by ",", in
    // Windows-1252.
    void NormalizeActivityText(std::string& out, const std::string& dosText) const;

    // --- computer type ---
    void FormatComputerType(std::string& out, const DiveRecord& rec) const;
    void FormatComputerTypeOfDive(std::string& out, int n) const;
    // The type text, but "" for an unknown code ("Typ: ...") or a name with "Hand".
    void FormatComputerModelOfDive(std::string& out, int n) const;
    int HasAirIntegrationOfDive(int n) const;

    // --- numbers of dive n ---
    int GetDiveNumber(int n) const;
    void SetDiveNumber(int value, DiveRecord& rec) const;
    int GetRawProfileLength(int n) const;
    int GetSampleCount(int n) const;
    // These copy dive n into the working copy and point into it; the pointers stay valid
    // until the next call of either. GetSample gives nullptr for i outside the array.
    const DiveSample* GetSamples(int n);
    const DiveSample* GetSample(int n, int i);

    // --- tristates: 0 / 1 / 2 = low bit / high bit / neither ---
    int GetDecoState(const DiveRecord& rec) const;      // no-deco / deco dive
    void SetDecoState(int state, DiveRecord& rec) const;
    int GetAscentState(const DiveRecord& rec) const;    // single / multiple ascents
    void SetAscentState(int state, DiveRecord& rec) const;
    int GetWaterState(const DiveRecord& rec) const;     // fresh / sea water / chamber
    void SetWaterState(int state, DiveRecord& rec) const;
    int GetShoreState(const DiveRecord& rec) const;     // boat / shore dive
    void SetShoreState(int state, DiveRecord& rec) const;
    int GetRoleState(const DiveRecord& rec) const;      // dive leader / companion
    void SetRoleState(int state, DiveRecord& rec) const;
    static int GetDecoStateIn(std::uint16_t word);
    static void SetDecoStateIn(int state, std::uint16_t* word);
    static int GetAscentStateIn(std::uint16_t word);
    static void SetAscentStateIn(int state, std::uint16_t* word);
    static int GetWaterStateIn(std::uint16_t word);
    static void SetWaterStateIn(int state, std::uint16_t* word);
    static int GetShoreStateIn(std::uint16_t word);
    static void SetShoreStateIn(int state, std::uint16_t* word);
    static int GetRoleStateIn(std::uint16_t word);
    static void SetRoleStateIn(int state, std::uint16_t* word);

    // --- single flags: 0 or 1; a non-zero argument sets the bit ---
    int IsNitrox(const DiveRecord& rec) const;
    void SetNitrox(int on, DiveRecord& rec) const;
    static int IsNitroxIn(std::uint16_t word);
    static void SetNitroxIn(int on, std::uint16_t* word);
    int IsScr(const DiveRecord& rec) const;
    void SetScr(int on, DiveRecord& rec) const;
    static int IsScrIn(std::uint16_t word);
    static void SetScrIn(int on, std::uint16_t* word);
    int IsLeisureDive(const DiveRecord& rec) const;
    void SetLeisureDive(int on, DiveRecord& rec) const;
    static int IsLeisureDiveIn(std::uint16_t word);
    static void SetLeisureDiveIn(int on, std::uint16_t* word);
    int IsClubDive(const DiveRecord& rec) const;
    void SetClubDive(int on, DiveRecord& rec) const;
    static int IsClubDiveIn(std::uint16_t word);
    static void SetClubDiveIn(int on, std::uint16_t* word);
    int IsTrainingDive(const DiveRecord& rec) const;
    void SetTrainingDive(int on, DiveRecord& rec) const;
    static int IsTrainingDiveIn(std::uint16_t word);
    static void SetTrainingDiveIn(int on, std::uint16_t* word);
    int IsInstructionDive(const DiveRecord& rec) const;
    void SetInstructionDive(int on, DiveRecord& rec) const;
    static int IsInstructionDiveIn(std::uint16_t word);
    static void SetInstructionDiveIn(int on, std::uint16_t* word);
    int IsNightDive(const DiveRecord& rec) const;
    void SetNightDive(int on, DiveRecord& rec) const;
    static int IsNightDiveIn(std::uint16_t word);
    static void SetNightDiveIn(int on, std::uint16_t* word);
    int IsCaveDive(const DiveRecord& rec) const;
    void SetCaveDive(int on, DiveRecord& rec) const;
    static int IsCaveDiveIn(std::uint16_t word);
    static void SetCaveDiveIn(int on, std::uint16_t* word);
    int IsIceDive(const DiveRecord& rec) const;
    void SetIceDive(int on, DiveRecord& rec) const;
    static int IsIceDiveIn(std::uint16_t word);
    static void SetIceDiveIn(int on, std::uint16_t* word);
    int IsSearchDive(const DiveRecord& rec) const;
    void SetSearchDive(int on, DiveRecord& rec) const;
    static int IsSearchDiveIn(std::uint16_t word);
    static void SetSearchDiveIn(int on, std::uint16_t* word);
    int IsWreckDive(const DiveRecord& rec) const;
    void SetWreckDive(int on, DiveRecord& rec) const;
    static int IsWreckDiveIn(std::uint16_t word);
    static void SetWreckDiveIn(int on, std::uint16_t* word);
    int IsRiverDive(const DiveRecord& rec) const;
    void SetRiverDive(int on, DiveRecord& rec) const;
    static int IsRiverDiveIn(std::uint16_t word);
    static void SetRiverDiveIn(int on, std::uint16_t* word);
    int IsCurrentDive(const DiveRecord& rec) const;
    void SetCurrentDive(int on, DiveRecord& rec) const;
    static int IsCurrentDiveIn(std::uint16_t word);
    static void SetCurrentDiveIn(int on, std::uint16_t* word);
    int IsPhotoDive(const DiveRecord& rec) const;
    void SetPhotoDive(int on, DiveRecord& rec) const;
    static int IsPhotoDiveIn(std::uint16_t word);
    static void SetPhotoDiveIn(int on, std::uint16_t* word);

protected:
    // Dive n of theLogbook, read in place; a cleared record for a number outside it.
    static const DiveRecord& DiveOf(int n);
    static bool IsMetric();
    static bool IsAdvanced();

    // Marker letters by profile kind.
    const char m_profileKindLetters[3] = {' ', 'P', 'H'};
    // Working copy of the last dive fetched by GetSamples / GetSample.
    DiveRecord m_work;
};

// The computer-type text of a code (modulo 256): the type's name, string 62586 for
// code 0, "Typ: <code>" when unknown; a name set by the user (section "Computertyp", key
// "CT%03d" of the program's INI file) replaces it.
void ComputerTypeText(std::string& out, int code);

int IsNitroxComputerType(int code);
int IsO2ComputerType(int code);
int IsImportComputerType(int code);
// Dive n was entered by hand (computer-type code 0).
int IsManualEntryDive(int n);
// Dive n came from a file import.
int IsImportedDive(int n);

// 1 when the word (DOS code page) is exactly a short or long special-activity name.
int IsSpecialActivityName(const std::string& word);
// Cuts blanks at the end of the text, in place.
void TrimTrailingBlanks(std::string& text);
void TrimTrailingBlanks(char* text);

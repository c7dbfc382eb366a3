// The dive fields held as codes, bits and word indexes: suit, weather, water, dive type
// and the other coded fields, the special activities, the computer type, the numbers of
// dive n and the flag words.

#include "mavix/core/DiveFields.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/ComputerTypes.h"
#include "mavix/core/DiveFieldsCommon.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/core/TextHelper.h"
#include "mavix/core/Units.h"
#include "platform/base/IniProfile.h"

#include <cstdio>
#include <string>

namespace {

using divefields::FieldText;
using divefields::LogbookDive;
using divefields::Printf;
using divefields::SetFieldText;
using divefields::ToAnsi;
using divefields::ToOem;

// The limit counts bytes of the DOS text. The free text and the joined text are both held to it
// before they go to the record.
constexpr std::size_t kActivityTextChars = 40;

// String numbers.
constexpr unsigned kIdAltitudeMetric = 62456;   // .. 62459
// The four texts of a unit system have consecutive numbers, class 1 first, because
// FormatAltitudeOfDive computes the number from the class.
constexpr unsigned kIdAltitudeImperial = 62460; // .. 62463
constexpr unsigned kIdManualData = 62586;
constexpr unsigned kIdChamber = 62587;

// Dive-type bits.
constexpr int kBitFreshWater = 6;
// GetWaterState and its companions name the same pair as plain 6 and 7, so the two places must
// change together.
constexpr int kBitSeaWater = 7;

// Appends an item to a list text, ", " between items.
void AppendItem(std::string& out, const std::string& item)
{
    // The list's own emptiness decides about the separator, so callers clear out first and leave
    // out empty items, which would put a bare ", " into the text.
    if (!out.empty())
        out += ", ";
    out += item;
}

// Tristates: 1 for the high bit, else 0 for the low bit, else 2.
int GetTristate(std::uint16_t word, int low, int high)
{
    // The high bit is tested first, so a word with both bits set reads as 1: 0x000C with bits 2
    // and 3 gives 1, not 0.
    if (word & (1u << high))
        return 1;
    if (word & (1u << low))
        return 0;
    return 2;
}

// Both bits are cleared before one is set, so the pair never ends up with both. With bits 2 and 3,
// state 1 turns 0x0004 into 0x0008. Any state other than 0 or 1 leaves both clear, which
// GetTristate reads back as 2.
void SetTristate(std::uint16_t& word, int state, int low, int high)
{
    word = static_cast<std::uint16_t>(word & ~((1u << low) | (1u << high)));
    if (state == 1)
        word = static_cast<std::uint16_t>(word | (1u << high));
    else if (state == 0)
        word = static_cast<std::uint16_t>(word | (1u << low));
}

// Bits count from 0 at the low end: bit 8 of 0x0100 gives 1. The result is exactly 0 or 1, so it
// can be returned as a flag without further conversion.
int GetBit(std::uint16_t word, int bit)
{
    return (word >> bit) & 1u;
}

// The other bits of the word stay as they are. The operators compute in a wider integer type,
// hence the casts back to 16 bits.
void SetBit(std::uint16_t& word, int on, int bit)
{
    if (on)
        word = static_cast<std::uint16_t>(word | (1u << bit));
    else
        word = static_cast<std::uint16_t>(word & ~(1u << bit));
}

// The remainder of a negative number is negative or 0 in C++, so 256 is added and the remainder
// taken again: -1 gives 255, 300 gives 44. The result lies in 0 to 255.
int TypeCode(int code)
{
    return ((code % 256) + 256) % 256;
}

// The name the user set for a computer-type code, replacing out when there is one.
void ApplyComputerTypeOverride(std::string& out, int code)
{
    // TypeCode keeps the number to three digits, so the key has five characters, such as "CT007"
    // for code 7, and fits the buffer.
    char key[16];
    std::snprintf(key, sizeof key, "CT%03d", TypeCode(code));
    const platform::IniProfile profile = platform::IniProfile::current();
    // The text found so far goes in as the default, so it survives when the section has no entry
    // for this code.
    out = profile.getString("Computertyp", key, out);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Coded fields

void CDiveFields::FormatSuitOfDive(std::string& out, int n) const
{
    // The dive holds a word index, not a text, so the result follows the present contents of
    // SuitNames. Weather and tank material work the same way with their own lists.
    out = DiveVocabulary::Word(SuitNames, DiveOf(n).suit);
}

void CDiveFields::FormatWeatherOfDive(std::string& out, int n) const
{
    out = DiveVocabulary::Word(WeatherNames, DiveOf(n).weather);
}

void CDiveFields::FormatTankMaterialOfDive(std::string& out, int n) const
{
    out = DiveVocabulary::Word(TankMaterialNames, DiveOf(n).tankMaterial);
}

void CDiveFields::FormatAltitudeOfDive(std::string& out, int n) const
{
    const int altitude = DiveOf(n).altitudeClass;
    out.clear();
    // Only classes 1 to 4 have a text. Without this test another value would load an unrelated
    // string; with it the result stays empty.
    if (altitude < 1 || altitude > 4)
        return;
    // Class 3 gives string 62456 + 2 = 62458 in metric and 62460 + 2 = 62462 in imperial.
    const unsigned first = IsMetric() ? kIdAltitudeMetric : kIdAltitudeImperial;
    out = StringTable::Load(first + static_cast<unsigned>(altitude - 1));
}

void CDiveFields::FormatDiveTypeOfDive(std::string& out, int n) const
{
    const std::uint16_t bits = DiveOf(n).diveTypeBits;
    out.clear();
    for (int bit = 0; bit < static_cast<int>(DiveTypeNames.size()); ++bit) {
        // Bits without a word (0 and 1) add no empty item.
        if (GetBit(bits, bit) && !DiveTypeNames[bit].empty())
            AppendItem(out, DiveTypeNames[bit]);
    }
    // The test looks at the bits, not at the text built so far. A word of 0 therefore gives the
    // chamber text alone.
    if (!GetBit(bits, kBitFreshWater) && !GetBit(bits, kBitSeaWater))
        AppendItem(out, StringTable::Load(kIdChamber));
}

void CDiveFields::FormatActivitiesOfDive(std::string& out, int n) const
{
    // The order of the list is fixed: activities by rising bit, then special activities by rising
    // bit, then the typed text.
    const DiveRecord& rec = DiveOf(n);
    out.clear();
    for (int bit = 0; bit < 16; ++bit) {
        if (GetBit(rec.activityBits, bit) && !ActivityNames[bit].empty())
            AppendItem(out, ActivityNames[bit]);
    }
    // Bits 8 to 11 of this word are the shore and role pairs, so they are listed too where the
    // table has a name for them.
    for (int bit = 0; bit < 16; ++bit) {
        if (GetBit(rec.specialActivityBits, bit) && !SpecialActivityNames[bit].empty())
            AppendItem(out, SpecialActivityNames[bit]);
    }
    // The stored text is in the DOS code page while the name tables are in Windows-1252, so it is
    // converted before it joins the list.
    const std::string text = FieldText(rec.activityText);
    if (!text.empty())
        AppendItem(out, ToAnsi(text));
}

void CDiveFields::FormatAlarmsOfDive(std::string& out, int n) const
{
    const std::uint16_t bits = DiveOf(n).alarmBits;
    out.clear();
    for (int bit = 0; bit < static_cast<int>(AlarmNames.size()); ++bit) {
        if (GetBit(bits, bit) && !AlarmNames[bit].empty())
            AppendItem(out, AlarmNames[bit]);
    }
}

// ---------------------------------------------------------------------------------------
// Special activities

std::uint16_t CDiveFields::GetSpecialActivityBits(const DiveRecord& rec) const
{
    // The text stays in the DOS code page and the names are converted to it, so both sides of the
    // search use the same bytes. The search is case-sensitive.
    const std::string text = FieldText(rec.activityText);
    std::uint16_t mask = 0;
    for (int i = 7; i >= 0; --i) {
        const std::string longName = ToOem(SpecialActivityLongNames[i]);
        const std::string shortName = ToOem(SpecialActivityShortNames[i]);
        // An empty name must be skipped, because find reports an empty string as found in any text
        // and the bit would then be set for every dive.
        const bool found = (!longName.empty() && text.find(longName) != std::string::npos) ||
                           (!shortName.empty() && text.find(shortName) != std::string::npos);
        if (found)
            mask = static_cast<std::uint16_t>(mask | (1u << i));
    }
    // Bits 0 to 7 can come from the text or the word, bits 8 to 11 from the word alone, and bits
    // 12 to 15 are dropped. Name 2 in the text and a word of 0x1101 give 0x0004 | 0x0101 = 0x0105.
    return static_cast<std::uint16_t>(mask | (rec.specialActivityBits & 0x0FFFu));
}

void CDiveFields::SetSpecialActivities(const std::string& freeText, std::uint16_t mask,
                                       DiveRecord& rec) const
{
    std::vector<std::string> pieces;
    if (IsAdvanced()) {
        // The high byte holds the shore and role pairs and must survive; mask bits above 7 are
        // ignored. A word of 0x0203 with mask 0x0104 becomes 0x0200 | 0x0004 = 0x0204.
        rec.specialActivityBits =
            static_cast<std::uint16_t>((rec.specialActivityBits & 0xFF00u) | (mask & 0x00FFu));
    } else {
        // The words carry the special activities here. A bit that an advanced-mode edit
        // left in the word would still tick its box (GetSpecialActivityBits reads both), so
        // a bit the mask no longer has is cleared; the others stay as they are.
        rec.specialActivityBits =
            static_cast<std::uint16_t>(rec.specialActivityBits & ~(~mask & 0x00FFu));
        // Either form can be written, since GetSpecialActivityBits looks for long and short names.
        // Texts stored under the other setting are still recognised.
        const auto& names = UseActivityAbbreviations ? SpecialActivityShortNames
                                                     : SpecialActivityLongNames;
        // The names go in ahead of the free text, so they get the room first when the field is too
        // small for everything.
        for (int i = 0; i < 8; ++i) {
            if (GetBit(mask, i))
                pieces.push_back(ToOem(names[i]));
        }
    }
    // The free text alone may take the whole field; beyond it, it is cut.
    std::string free = freeText.substr(0, strnlen(freeText.c_str(), freeText.size()));
    // A longer text would fail the length tests below and be lost whole. Cut to 40, it still goes
    // in when no name stands before it.
    if (free.size() > kActivityTextChars)
        free.resize(kActivityTextChars);
    pieces.push_back(free);

    std::string w;
    // Pieces go in whole or not at all. With 30 characters in w, a piece of 8 fits with ", " (40),
    // one of 9 only with "," (40), and one of 10 is left out (41). A later, shorter piece may
    // still fit.
    for (const std::string& p : pieces) {
        if (p.empty())
            continue;
        if (w.empty()) {
            if (p.size() <= kActivityTextChars)
                w = p;
        } else if (w.size() + 2 + p.size() <= kActivityTextChars) {
            w += ", ";
            w += p;
        } else if (w.size() + 1 + p.size() <= kActivityTextChars) {
            w += ",";
            w += p;
        }
    }
    if (w.size() > kActivityTextChars)
        w.resize(kActivityTextChars);
    SetFieldText(rec.activityText, w);
}

void CDiveFields::NormalizeActivityText(std::string& out, const std::string& dosText) const
{
    // The text ends at its first NUL, so anything behind the terminator of a fixed-size field does
    // not become part of a word.
    const std::string text = dosText.substr(0, strnlen(dosText.c_str(), dosText.size()));
    std::vector<std::string> words;
    std::string word;
    // Ends the word collected so far: it is kept unless it is empty or a special-activity name,
    // and the buffer is emptied for the next one.
    auto finishWord = [&] {
        // Blanks must go before the name test, which compares exactly: a name followed by a blank
        // would otherwise stay in the text.
        TrimTrailingBlanks(word);
        if (!word.empty() && !IsSpecialActivityName(word))
            words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' || c == '+' || c == ',' || c == ';') {
            finishWord();
            // One blank after a separator belongs to it. In "abc, def" the second word must start
            // at "d", or it could not match a name.
            if (i + 1 < text.size() && text[i + 1] == ' ')
                ++i;
        } else {
            word += c;
        }
    }
    // The last word has no separator behind it and would be lost without this call.
    finishWord();
    std::string joined;
    for (const std::string& w : words) {
        if (!joined.empty())
            joined += ',';
        joined += w;
    }
    // The conversion comes last, because IsSpecialActivityName compares in the DOS code page.
    out = ToAnsi(joined);
}

int IsSpecialActivityName(const std::string& word)
{
    // The DOS forms of the names, made again only for a name that changed since.
    struct Names {
        std::string windows[16];
        std::string dos[16];
    };
    // The cache lives across calls and is updated without a lock, so it relies on calls coming
    // from one thread at a time.
    static Names names;
    for (int i = 0; i < 16; ++i) {
        // Slots 0 to 7 hold the short names and 8 to 15 the long ones; slot 10 is long name 2.
        const std::string& name =
            i < 8 ? SpecialActivityShortNames[std::size_t(i)] : SpecialActivityLongNames[std::size_t(i - 8)];
        if (names.windows[i] != name) {
            names.windows[i] = name;
            names.dos[i] = ToOem(name);
        }
        // An empty name has an empty DOS form, which an empty word would match.
        // NormalizeActivityText therefore tests for an empty word before it asks.
        if (word == names.dos[i])
            return 1;
    }
    return 0;
}

void TrimTrailingBlanks(std::string& text)
{
    theTextHelper.TrimRight(text);
}

void TrimTrailingBlanks(char* text)
{
    // A null pointer is accepted and does nothing.
    if (text)
        theTextHelper.TrimRight(text);
}

// ---------------------------------------------------------------------------------------
// Computer type

void ComputerTypeText(std::string& out, int code)
{
    const int c = TypeCode(code);
    out.clear();
    theComputerTypes.GetName(out, c);
    // The limit applies to the name from the type table only; the texts set further down are not
    // cut here.
    if (out.size() > CComputerTypes::kMaxNameLength)
        out.resize(CComputerTypes::kMaxNameLength);
    // Code 0 takes this text whatever name the table gave.
    if (c == 0)
        out = StringTable::Load(kIdManualData);
    // Reached with an empty text when the table has no name for the code, such as "Typ: 200" for
    // code 200.
    if (out.empty())
        Printf(out, "Typ: %d", c);
    // This step comes last, so a name set by the user wins over the table name, the text for code
    // 0 and the "Typ:" fallback alike.
    ApplyComputerTypeOverride(out, c);
}

void CDiveFields::FormatComputerType(std::string& out, const DiveRecord& rec) const
{
    ComputerTypeText(out, rec.computerType);
}

void CDiveFields::FormatComputerTypeOfDive(std::string& out, int n) const
{
    FormatComputerType(out, DiveOf(n));
}

void CDiveFields::FormatComputerModelOfDive(std::string& out, int n) const
{
    FormatComputerTypeOfDive(out, n);
    // The test runs on the finished text, after the user's own names were applied. An unknown code
    // that the user has named is therefore shown, but a name containing "Typ" or "Hand" is not.
    if (out.find("Hand") != std::string::npos || out.find("Typ") != std::string::npos)
        out.clear();
}

int CDiveFields::HasAirIntegrationOfDive(int n) const
{
    return theComputerTypes.HasAirIntegration(DiveOf(n).computerType) ? 1 : 0;
}

int IsNitroxComputerType(int code)
{
    // Codes are brought into 0 to 255 first, so 261 is answered like 5. The oxygen and import
    // tests do the same.
    return theComputerTypes.IsNitrox(TypeCode(code)) ? 1 : 0;
}

int IsO2ComputerType(int code)
{
    return theComputerTypes.IsOxygen(TypeCode(code)) ? 1 : 0;
}

int IsImportComputerType(int code)
{
    return theComputerTypes.IsImport(TypeCode(code)) ? 1 : 0;
}

int IsManualEntryDive(int n)
{
    // DiveOf is protected in CDiveFields, so the free functions fetch the dive through
    // LogbookDive.
    return LogbookDive(n).computerType == 0 ? 1 : 0;
}

int IsImportedDive(int n)
{
    return theComputerTypes.IsImport(LogbookDive(n).computerType) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Numbers of dive n

int CDiveFields::GetDiveNumber(int n) const
{
    // The number stored in the record is not the position n, and the two may differ.
    return DiveOf(n).diveNumber;
}

// For example, 40000 is stored as 32767; a bare cast would make it -25536.
void CDiveFields::SetDiveNumber(int value, DiveRecord& rec) const
{
    // A number beyond the field stays at its end rather than wrapping.
    rec.diveNumber = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

int CDiveFields::GetRawProfileLength(int n) const
{
    return DiveOf(n).rawLength;
}

int CDiveFields::GetSampleCount(int n) const
{
    return DiveOf(n).sampleCount;
}

const DiveSample* CDiveFields::GetSamples(int n)
{
    // The whole record is copied over the previous one, so a pointer kept from an earlier call
    // would now read the samples of this dive.
    m_work = DiveOf(n);
    return m_work.samples;
}

const DiveSample* CDiveFields::GetSample(int n, int i)
{
    // The bound is the size of the array, not the dive's sampleCount, so callers that want
    // recorded samples only must check GetSampleCount. The test precedes the copy, so a refused
    // index leaves the working copy and earlier pointers intact.
    if (i < 0 || i >= DiveRecord::kMaxSamples)
        return nullptr;
    // Each call copies a whole record; to walk through a dive, one call of GetSamples is cheaper.
    m_work = DiveOf(n);
    return &m_work.samples[i];
}

// ---------------------------------------------------------------------------------------
// Flag words

int CDiveFields::GetDecoState(const DiveRecord& rec) const
{
    // Bit 2 stands for a no-deco dive and bit 3 for a deco dive, so 0x0008 gives 1. The four deco
    // accessors must name the same pair.
    return GetTristate(rec.diveTypeBits, 2, 3);
}

void CDiveFields::SetDecoState(int state, DiveRecord& rec) const
{
    SetTristate(rec.diveTypeBits, state, 2, 3);
}

int CDiveFields::GetDecoStateIn(std::uint16_t word)
{
    return GetTristate(word, 2, 3);
}

void CDiveFields::SetDecoStateIn(int state, std::uint16_t* word)
{
    // The setters on a bare word ignore a null pointer.
    if (word)
        SetTristate(*word, state, 2, 3);
}

int CDiveFields::GetAscentState(const DiveRecord& rec) const
{
    // Bit 4 means a single ascent and bit 5 multiple ascents.
    return GetTristate(rec.diveTypeBits, 4, 5);
}

void CDiveFields::SetAscentState(int state, DiveRecord& rec) const
{
    SetTristate(rec.diveTypeBits, state, 4, 5);
}

int CDiveFields::GetAscentStateIn(std::uint16_t word)
{
    return GetTristate(word, 4, 5);
}

void CDiveFields::SetAscentStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 4, 5);
}

int CDiveFields::GetWaterState(const DiveRecord& rec) const
{
    return GetTristate(rec.diveTypeBits, 6, 7);
}

void CDiveFields::SetWaterState(int state, DiveRecord& rec) const
{
    // State 2 clears both water bits, which makes FormatDiveTypeOfDive add the chamber text.
    SetTristate(rec.diveTypeBits, state, 6, 7);
}

int CDiveFields::GetWaterStateIn(std::uint16_t word)
{
    return GetTristate(word, 6, 7);
}

void CDiveFields::SetWaterStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 6, 7);
}

int CDiveFields::GetShoreState(const DiveRecord& rec) const
{
    // The shore and role pairs lie in the special-activity word, above the eight activities.
    // SetSpecialActivities keeps the high byte for their sake.
    return GetTristate(rec.specialActivityBits, 8, 9);
}

void CDiveFields::SetShoreState(int state, DiveRecord& rec) const
{
    SetTristate(rec.specialActivityBits, state, 8, 9);
}

int CDiveFields::GetShoreStateIn(std::uint16_t word)
{
    // The caller must pass the special-activity word. In the dive-type word the same bits mean
    // something else: 0x0200 is a shore dive here but sets IsScrIn there.
    return GetTristate(word, 8, 9);
}

void CDiveFields::SetShoreStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 8, 9);
}

int CDiveFields::GetRoleState(const DiveRecord& rec) const
{
    // Bit 10 is the dive leader and bit 11 the companion, so 0x0400 gives 0 and 0x0800 gives 1.
    return GetTristate(rec.specialActivityBits, 10, 11);
}

void CDiveFields::SetRoleState(int state, DiveRecord& rec) const
{
    SetTristate(rec.specialActivityBits, state, 10, 11);
}

int CDiveFields::GetRoleStateIn(std::uint16_t word)
{
    return GetTristate(word, 10, 11);
}

void CDiveFields::SetRoleStateIn(int state, std::uint16_t* word)
{
    if (word)
        SetTristate(*word, state, 10, 11);
}

int CDiveFields::IsNitrox(const DiveRecord& rec) const
{
    // Nitrox and SCR are independent bits, not a tristate pair: 0x0300 in the dive-type word sets
    // both.
    return GetBit(rec.diveTypeBits, 8);
}

void CDiveFields::SetNitrox(int on, DiveRecord& rec) const
{
    SetBit(rec.diveTypeBits, on, 8);
}

int CDiveFields::IsNitroxIn(std::uint16_t word)
{
    return GetBit(word, 8);
}

void CDiveFields::SetNitroxIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 8);
}

int CDiveFields::IsScr(const DiveRecord& rec) const
{
    return GetBit(rec.diveTypeBits, 9);
}

void CDiveFields::SetScr(int on, DiveRecord& rec) const
{
    SetBit(rec.diveTypeBits, on, 9);
}

int CDiveFields::IsScrIn(std::uint16_t word)
{
    return GetBit(word, 9);
}

void CDiveFields::SetScrIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 9);
}

int CDiveFields::IsLeisureDive(const DiveRecord& rec) const
{
    // The twelve activity flags, from here to the photo dive, are bits 0 to 11 of activityBits.
    // FormatActivitiesOfDive uses the bit number as index into ActivityNames, so a flag and its
    // name must keep the same position.
    return GetBit(rec.activityBits, 0);
}

void CDiveFields::SetLeisureDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 0);
}

int CDiveFields::IsLeisureDiveIn(std::uint16_t word)
{
    return GetBit(word, 0);
}

void CDiveFields::SetLeisureDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 0);
}

int CDiveFields::IsClubDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 1);
}

void CDiveFields::SetClubDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 1);
}

int CDiveFields::IsClubDiveIn(std::uint16_t word)
{
    return GetBit(word, 1);
}

void CDiveFields::SetClubDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 1);
}

int CDiveFields::IsTrainingDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 2);
}

void CDiveFields::SetTrainingDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 2);
}

int CDiveFields::IsTrainingDiveIn(std::uint16_t word)
{
    return GetBit(word, 2);
}

void CDiveFields::SetTrainingDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 2);
}

int CDiveFields::IsInstructionDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 3);
}

void CDiveFields::SetInstructionDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 3);
}

int CDiveFields::IsInstructionDiveIn(std::uint16_t word)
{
    return GetBit(word, 3);
}

void CDiveFields::SetInstructionDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 3);
}

int CDiveFields::IsNightDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 4);
}

void CDiveFields::SetNightDive(int on, DiveRecord& rec) const
{
    // Flags combine freely: setting the night bit (0x0010) in a word of 0x0001 gives 0x0011, a
    // leisure dive at night.
    SetBit(rec.activityBits, on, 4);
}

int CDiveFields::IsNightDiveIn(std::uint16_t word)
{
    return GetBit(word, 4);
}

void CDiveFields::SetNightDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 4);
}

int CDiveFields::IsCaveDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 5);
}

void CDiveFields::SetCaveDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 5);
}

int CDiveFields::IsCaveDiveIn(std::uint16_t word)
{
    return GetBit(word, 5);
}

void CDiveFields::SetCaveDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 5);
}

int CDiveFields::IsIceDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 6);
}

void CDiveFields::SetIceDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 6);
}

int CDiveFields::IsIceDiveIn(std::uint16_t word)
{
    return GetBit(word, 6);
}

void CDiveFields::SetIceDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 6);
}

int CDiveFields::IsSearchDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 7);
}

void CDiveFields::SetSearchDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 7);
}

int CDiveFields::IsSearchDiveIn(std::uint16_t word)
{
    return GetBit(word, 7);
}

void CDiveFields::SetSearchDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 7);
}

int CDiveFields::IsWreckDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 8);
}

void CDiveFields::SetWreckDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 8);
}

int CDiveFields::IsWreckDiveIn(std::uint16_t word)
{
    // Bit 8 is a wreck dive only in the activity word; it is nitrox in the dive-type word and a
    // boat dive in the special-activity word.
    return GetBit(word, 8);
}

void CDiveFields::SetWreckDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 8);
}

int CDiveFields::IsRiverDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 9);
}

void CDiveFields::SetRiverDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 9);
}

int CDiveFields::IsRiverDiveIn(std::uint16_t word)
{
    return GetBit(word, 9);
}

void CDiveFields::SetRiverDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 9);
}

int CDiveFields::IsCurrentDive(const DiveRecord& rec) const
{
    return GetBit(rec.activityBits, 10);
}

void CDiveFields::SetCurrentDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 10);
}

int CDiveFields::IsCurrentDiveIn(std::uint16_t word)
{
    return GetBit(word, 10);
}

void CDiveFields::SetCurrentDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 10);
}

int CDiveFields::IsPhotoDive(const DiveRecord& rec) const
{
    // This is the highest bit with an accessor. FormatActivitiesOfDive still looks at bits 12 to
    // 15 and lists them if the table names them.
    return GetBit(rec.activityBits, 11);
}

void CDiveFields::SetPhotoDive(int on, DiveRecord& rec) const
{
    SetBit(rec.activityBits, on, 11);
}

int CDiveFields::IsPhotoDiveIn(std::uint16_t word)
{
    return GetBit(word, 11);
}

void CDiveFields::SetPhotoDiveIn(int on, std::uint16_t* word)
{
    if (word)
        SetBit(*word, on, 11);
}

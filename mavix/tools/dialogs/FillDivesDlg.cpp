/*
 * Edits one shared set of dive values and writes it into a range of dives. m_values refers to the
 * program-wide theFillValues, so whatever is read from the controls lands there at once and
 * outlives the dialog. exchange() serves both directions: exchangeData(false) shows the values,
 * exchangeData(true) reads them back, and ApplyToDives must read before it passes the set to
 * ApplyFillValues. Place, site and suit model are held as DOS text and converted on each passage
 * through a control. The site list is shared too: it is filled for the current place and emptied
 * in closing().
 */
#include "mavix/tools/dialogs/FillDivesDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/dialogs/ToolDialogHelpers.h"
#include "mavix/ui/DiveDialogParts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include "ui_dlg202.h"

#include <cstdint>
#include <limits>

namespace {

const platform::DialogTemplate kTemplate202 = platform::formTemplate<Ui::Dlg202>(202);

enum {
    IDC_FROM = 1413,
    IDC_TO = 1414,
    IDC_PLACE = 1044,
    IDC_SITE = 1045,
    IDC_WEATHER = 1049,
    IDC_AIR_TEMP = 1050,
    IDC_AIR_TEMP_UNIT = 1362,
    IDC_SUIT = 1051,
    IDC_TANK_VOLUME = 1052,
    IDC_TANK_VOLUME_UNIT = 1363,
    IDC_NITROX = 1075,
    IDC_SCR = 1095,
    IDC_WEIGHTS = 1069,
    IDC_WEIGHTS_UNIT = 1368,
    IDC_TANK_MATERIAL = 1054,
    IDC_SUIT_MODEL = 1071,
    IDC_RESET = 1410,
};

constexpr unsigned kIdNoRange = 62477;

// The boxes of the activity bits 0-11 and of the special activities 0-7.
constexpr int kActivityBoxes[12] = {1076, 1077, 1078, 1079, 1080, 1081,
                                    1082, 1083, 1084, 1085, 1086, 1087};
// The position in the array is the bit number, and the ids do not run in step with it: bit 3
// belongs to control 1096 and bit 7 to 1094. Sorting the ids would attach stored flags to the
// wrong boxes.
constexpr int kSpecialBoxes[8] = {1088, 1089, 1093, 1096, 1092, 1090, 1091, 1094};

// The controls of the advanced mode.
constexpr int kAdvancedControls[] = {1069, 1054, 1368, 1406, 1408, 1071, 1409, 1025, 1034,
                                     1035, 1036, 1037, 1038, 1088, 1089, 1090, 1091, 1092,
                                     1093, 1094, 1096};

std::string ToAnsi(std::string text)
{
    // The conversion works in place, so the by-value parameter serves as the copy and the caller's
    // string stays as it was.
    theCodePage.ToAnsiStr(text);
    return text;
}

std::string ToOem(std::string text)
{
    theCodePage.ToOemStr(text);
    return text;
}

// A DOS text of a value shown in a text control and read back, cut to its field.
void DosText(platform::DataExchange& dx, int id, std::string& value, std::size_t limit)
{
    // When reading, the text starts empty and is filled by the control; a failed read leaves value
    // alone. The final cut comes after the conversion, so limit applies to the DOS form that is
    // stored.
    std::string text = dx.fromControls() ? std::string() : ToAnsi(value);
    dx.text(id, text, static_cast<int>(limit));
    if (dx.fromControls() && !dx.failed())
        value = ToOem(text).substr(0, limit);
}

void Bits(platform::DataExchange& dx, const int* ids, int count, std::uint16_t& word)
{
    // Only bits 0 to count - 1 are touched; the special activity word also goes through the shore
    // and role groups. Clearing box 2 in 0x0005 gives 0x0005 & ~0x0004 = 0x0001.
    for (int bit = 0; bit < count; ++bit) {
        int on = (word >> bit) & 1;
        dx.check(ids[bit], on);
        if (dx.fromControls())
            word = static_cast<std::uint16_t>(on ? word | (1u << bit) : word & ~(1u << bit));
    }
}

// A three-state radio group over a flag word: 0 / 1 the low / high bit, 2 neither.
void Tristate(platform::DataExchange& dx, std::initializer_list<int> ids, std::uint16_t& word,
              int (*get)(std::uint16_t), void (*set)(int, std::uint16_t*))
{
    // A group without a chosen button comes back negative and is stored as state 2, neither bit
    // set.
    int state = get(word);
    dx.radio(ids, state);
    if (dx.fromControls())
        set(state < 0 ? 2 : state, &word);
}

} // namespace

CFillDivesDlg::CFillDivesDlg(QWidget* parent)
    : platform::Dialog(kTemplate202, parent), m_values(theFillValues)
{
}

bool CFillDivesDlg::initDialog()
{
    // Only the first opening in a program run clears the values; later openings show what was last
    // entered.
    if (!theFillValuesCleared) {
        m_values.Reset();
        theFillValuesCleared = true;
    }
    const bool metric = theSettings.m_metric != 0;
    setItemText(IDC_AIR_TEMP_UNIT, StringTable::Load(metric ? 62448 : 62449));
    setItemText(IDC_TANK_VOLUME_UNIT, StringTable::Load(metric ? 62452 : 62453));
    setItemText(IDC_WEIGHTS_UNIT, StringTable::Load(metric ? 62464 : 62465));
    // The advanced values are reset as well as disabled, because exchange() handles those controls
    // in both modes and ApplyToDives would otherwise carry over settings from an earlier advanced
    // session.
    if (theSettings.m_advanced == 0) {
        m_values.ResetAdvanced();
        for (int id : kAdvancedControls)
            enableItem(id, false);
    }
    onFocusLost(IDC_PLACE, [this] { RefreshSites(); });
    onClicked(IDC_RESET, [this] { ResetValues(); });
    // Comes after the resets so that the controls show the cleared values; this first pass also
    // fills the combo lists.
    exchangeData(false);
    return true;
}

void CFillDivesDlg::FormatNumber(int id, std::int16_t value, std::string& out) const
{
    // The air temperature is kept in hundredths of a degree Celsius whatever unit is shown: 2000
    // stands for 20 degrees Celsius or 68 Fahrenheit.
    const bool metric = theSettings.m_metric != 0;
    switch (id) {
    case IDC_AIR_TEMP:
        if (metric)
            m_fields.FormatHundredthsWhole(out, value);
        else
            m_fields.FormatHundredthsCelsiusAsFahrenheit(out, value, true);
        break;
    case IDC_TANK_VOLUME:
        m_fields.FormatTankVolumeValue(out, value);
        break;
    default:
        m_fields.FormatWeightsValue(out, value);
        break;
    }
}

bool CFillDivesDlg::ParseNumber(int id, const std::string& text, std::int16_t& value) const
{
    int parsed = 0;
    switch (id) {
    case IDC_AIR_TEMP: {
        // The temperature parser writes into a dive record, so an initialised scratch dive
        // receives the result and only its airTemperature is taken over.
        DiveRecord scratch;
        CLogbook::InitDive(scratch);
        if (!m_fields.ParseAirTemp(text, scratch))
            return false;
        parsed = scratch.airTemperature;
        break;
    }
    case IDC_TANK_VOLUME:
        if (!m_fields.ParseTankVolumeValue(text, parsed))
            return false;
        break;
    default:
        if (!m_fields.ParseWeightsValue(text, parsed))
            return false;
        break;
    }
    // Reached only when the text was accepted, so a refused entry leaves the previous value in
    // place.
    value = static_cast<std::int16_t>(parsed);
    return true;
}

void CFillDivesDlg::NumberField(platform::DataExchange& dx, int id, std::int16_t& value)
{
    // Skipping unedited fields protects the fraction: a temperature of 2150 shown in whole degrees
    // would come back as a multiple of 100 if its text were parsed again.
    std::string text;
    if (!dx.fromControls()) {
        FormatNumber(id, value, text);
        dx.text(id, text);
        return;
    }
    // A text left as shown keeps the value it stands for (it may show it rounded).
    if (!dx.edited(id))
        return;
    dx.text(id, text);
    if (!dx.failed() && !ParseNumber(id, text, value))
        divedlg::RefuseValue(dx, id, text);
}

void CFillDivesDlg::exchange(platform::DataExchange& dx)
{
    // The lists are filled once, before the values are shown, so a later Reset does not rebuild
    // them. The sites must be collected for the place before their combo is filled, and
    // m_sitesPlace remembers which place that was for RefreshSites.
    if (!dx.fromControls() && m_firstExchange) {
        m_firstExchange = false;
        FillComboFromList(*this, IDC_PLACE, thePlaces);
        FillComboFromList(*this, IDC_TANK_VOLUME, theTankVolumes);
        FillComboFromList(*this, IDC_SUIT_MODEL, theSuitModels);
        m_sitesPlace = ToAnsi(m_values.place);
        theLogbook.CollectSitesOfPlace(m_sitesPlace);
        FillComboFromList(*this, IDC_SITE, theSitesOfPlace);
    }
    constexpr int kMin = std::numeric_limits<std::int16_t>::min();
    constexpr int kMax = std::numeric_limits<std::int16_t>::max();
    CFillValues& v = m_values;
    dx.number(IDC_FROM, v.from, kMin, kMax);
    dx.number(IDC_TO, v.to, kMin, kMax);
    DosText(dx, IDC_PLACE, v.place, CFillValues::kPlaceChars);
    DosText(dx, IDC_SITE, v.site, CFillValues::kSiteChars);
    dx.listIndex(IDC_WEATHER, v.weather);
    NumberField(dx, IDC_AIR_TEMP, v.airTemperature);
    dx.listIndex(IDC_SUIT, v.suit);
    NumberField(dx, IDC_TANK_VOLUME, v.tankVolume);

    Tristate(dx, {1024, 1026, 1027}, v.diveTypeBits, &CDiveFields::GetDecoStateIn,
             &CDiveFields::SetDecoStateIn);
    Tristate(dx, {1028, 1029, 1030}, v.diveTypeBits, &CDiveFields::GetAscentStateIn,
             &CDiveFields::SetAscentStateIn);
    // The position in the list is the state, not the id: control 1033 is state 1 and 1032 is state
    // 2. This group shares diveTypeBits with the deco, ascent, nitrox and SCR settings.
    Tristate(dx, {1031, 1033, 1032}, v.diveTypeBits, &CDiveFields::GetWaterStateIn,
             &CDiveFields::SetWaterStateIn);
    int nitrox = CDiveFields::IsNitroxIn(v.diveTypeBits);
    int scr = CDiveFields::IsScrIn(v.diveTypeBits);
    dx.check(IDC_NITROX, nitrox);
    dx.check(IDC_SCR, scr);
    if (dx.fromControls()) {
        CDiveFields::SetNitroxIn(nitrox, &v.diveTypeBits);
        CDiveFields::SetScrIn(scr, &v.diveTypeBits);
    }
    Bits(dx, kActivityBoxes, 12, v.activityBits);

    Bits(dx, kSpecialBoxes, 8, v.specialActivityBits);
    Tristate(dx, {1025, 1034, 1035}, v.specialActivityBits, &CDiveFields::GetShoreStateIn,
             &CDiveFields::SetShoreStateIn);
    Tristate(dx, {1036, 1037, 1038}, v.specialActivityBits, &CDiveFields::GetRoleStateIn,
             &CDiveFields::SetRoleStateIn);
    NumberField(dx, IDC_WEIGHTS, v.weights);
    dx.listIndex(IDC_TANK_MATERIAL, v.tankMaterial);
    DosText(dx, IDC_SUIT_MODEL, v.suitModel, CFillValues::kSuitModelChars);
    if (dx.fromControls()) {
        // A combo box without a choice stores none.
        for (int* index : {&v.weather, &v.suit, &v.tankMaterial})
            if (*index < 0)
                *index = 0;
    }
}

void CFillDivesDlg::ApplyToDives()
{
    if (!exchangeData(true))
        return;
    // Zero means that an end of the range is not set, so 0 to 20 is refused just like 0 to 0. A
    // single dive is entered with the same number twice.
    if (m_values.from == 0 || m_values.to == 0) {
        platform::showMessageId(this, kIdNoRange);
        return;
    }
    ApplyFillValues(m_values);
    theViewListRefill = 1;
    endDialog(platform::kResultOk);
}

void CFillDivesDlg::ResetValues()
{
    // This clears the shared set itself, so the values stay cleared even if the dialog is then
    // cancelled.
    m_values.Reset();
    exchangeData(false);
}

void CFillDivesDlg::RefreshSites()
{
    RefreshSiteCombo(*this, IDC_PLACE, IDC_SITE, m_sitesPlace);
}

void CFillDivesDlg::closing()
{
    // The list belongs to the whole program, not to this dialog; the next opening collects it
    // again in its first exchange.
    theSitesOfPlace.Clear();
}

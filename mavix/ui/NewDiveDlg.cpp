/*
 * Edits a working copy of the defaults for new dives. The constructor takes the copy from
 * theSettings, exchange moves it between members and controls in both directions, and okPressed
 * alone writes it back, so closing the dialog any other way changes no setting. Tank volume and
 * weights share ExchangeAmount, which is handed the matching format and parse functions of
 * CDiveFields. The three radio groups are unpacked from m_diveType and packed into it again.
 */
#include "mavix/ui/NewDiveDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/ui/DiveDialogParts.h"
#include "mavix/ui/UnitLabels.h"

#include "ui_dlg215.h"

#include <cstdint>

namespace {

const platform::DialogTemplate kTemplate215 = platform::formTemplate<Ui::Dlg215>(215);

enum {
    IDC_USE = 1456,
    IDC_ALTITUDE = 1047,
    IDC_SUIT = 1051,
    IDC_SUIT_MODEL = 1071,
    IDC_TANK_VOLUME = 1052,
    IDC_TANK_MATERIAL = 1054,
    IDC_WEIGHTS = 1069,
};

constexpr UnitLabel kUnitLabels[] = {{1363, 62452, 62453}, {1368, 62464, 62465}};

} // namespace

CNewDiveDlg::CNewDiveDlg(QWidget* parent) : platform::Dialog(kTemplate215, parent)
{
    // Runs before any control exists; the values become visible only through a later exchange.
    m_use = theSettings.m_defaultUse;
    m_level = theSettings.m_defaultLevel;
    m_suitType = theSettings.m_defaultSuitType;
    m_suitModel = theSettings.m_defaultSuit;
    m_tankVolume = theSettings.m_defaultTankVolume;
    m_tankMaterial = theSettings.m_defaultTankMaterial;
    m_weights = theSettings.m_defaultWeights;
    m_diveType = theSettings.m_defaultDiveType;
}

bool CNewDiveDlg::initDialog()
{
    SetUnitLabelsOf(*this, kUnitLabels);
    // The lists are filled before the base class takes over, so an index or text shown from then
    // on meets a complete list.
    divedlg::FillAltitudeList(*this, IDC_ALTITUDE);
    divedlg::FillFromValueList(*this, IDC_SUIT_MODEL, theSuitModels);
    divedlg::FillFromValueList(*this, IDC_TANK_VOLUME, theTankVolumes);
    // The same limit of 25 is enforced again when exchange reads the text.
    limitItemText(IDC_SUIT_MODEL, 25);
    return platform::Dialog::initDialog();
}

void CNewDiveDlg::ExchangeAmount(platform::DataExchange& dx, int id, int& value,
                                 void (CDiveFields::*format)(std::string&, int) const,
                                 bool (CDiveFields::*parse)(const std::string&, int&) const)
{
    // Showing direction: 0 stands for no amount and leaves the field empty instead of printing a
    // zero.
    if (!dx.fromControls()) {
        std::string text;
        if (value != 0)
            (m_fields.*format)(text, value);
        dx.show(id, text);
        return;
    }
    // An untouched field keeps its exact stored number rather than passing through format and
    // parse, and nothing more is read once an earlier field was refused.
    if (dx.failed() || !dx.edited(id))
        return;
    // Parsed into a local, so a refused entry leaves value as it was.
    int parsed = 0;
    if (!(m_fields.*parse)(dx.dialog().itemText(id), parsed)) {
        divedlg::RefuseValue(dx, id);
        return;
    }
    // The record's marker for an empty field is turned into 0, the form in which the settings
    // express no amount.
    value = parsed == DiveRecord::kEmpty ? 0 : parsed;
}

void CNewDiveDlg::exchange(platform::DataExchange& dx)
{
    m_use = divedlg::ExchangeCheck(dx, IDC_USE, m_use);
    m_level = divedlg::ExchangeIndex(dx, IDC_ALTITUDE, m_level);
    m_suitType = divedlg::ExchangeIndex(dx, IDC_SUIT, m_suitType);
    if (!dx.fromControls()) {
        dx.show(IDC_SUIT_MODEL, divedlg::Ansi(m_suitModel.c_str()));
    } else if (dx.edited(IDC_SUIT_MODEL)) {
        // Cut to 25 characters while still in the control's code page, then converted, because
        // m_suitModel is kept as DOS text.
        std::string model = dx.dialog().itemText(IDC_SUIT_MODEL);
        if (model.size() > 25)
            model.resize(25);
        theCodePage.ToOemStr(model);
        m_suitModel = model;
    }
    ExchangeAmount(dx, IDC_TANK_VOLUME, m_tankVolume, &CDiveFields::FormatTankVolumeValue,
                   &CDiveFields::ParseTankVolumeValue);
    m_tankMaterial = divedlg::ExchangeIndex(dx, IDC_TANK_MATERIAL, m_tankMaterial);
    ExchangeAmount(dx, IDC_WEIGHTS, m_weights, &CDiveFields::FormatWeightsValue,
                   &CDiveFields::ParseWeightsValue);

    // The states are changed in a 16-bit copy, and a setter runs only for a group whose choice
    // differs, so the other bits of the word pass through untouched.
    auto word = static_cast<std::uint16_t>(m_diveType);
    const int deco = CDiveFields::GetDecoStateIn(word);
    const int ascent = CDiveFields::GetAscentStateIn(word);
    const int water = CDiveFields::GetWaterStateIn(word);
    if (const int now = divedlg::ExchangeRadio(dx, {1024, 1026, 1027}, deco); now != deco)
        CDiveFields::SetDecoStateIn(now, &word);
    if (const int now = divedlg::ExchangeRadio(dx, {1028, 1029, 1030}, ascent); now != ascent)
        CDiveFields::SetAscentStateIn(now, &word);
    // These ids are deliberately not ascending: the position in the list gives the state, so
    // sorting them would swap the second and third choice.
    if (const int now = divedlg::ExchangeRadio(dx, {1031, 1033, 1032}, water); now != water)
        CDiveFields::SetWaterStateIn(now, &word);
    // Only a successful read is stored. The bits above the low 16 are kept: 0x10004 with a new
    // word of 0x0008 becomes 0x10008.
    if (dx.fromControls() && !dx.failed())
        m_diveType = (m_diveType & ~0xFFFF) | word;
}

void CNewDiveDlg::okPressed()
{
    // With a refused entry the dialog stays open and none of the settings below is touched.
    if (!exchangeData(true))
        return;
    theSettings.m_defaultUse = m_use;
    theSettings.m_defaultLevel = m_level;
    theSettings.m_defaultSuitType = m_suitType;
    theSettings.m_defaultSuit = m_suitModel;
    theSettings.m_defaultTankVolume = m_tankVolume;
    theSettings.m_defaultTankMaterial = m_tankMaterial;
    theSettings.m_defaultWeights = m_weights;
    theSettings.m_defaultDiveType = m_diveType;
    endDialog(platform::kResultOk);
}

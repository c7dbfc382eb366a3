// The dive edit dialog's actions: free entry, the special activities, the site list, the
// partner button, the consumption, the previous dive and the alarms.
#include "mavix/ui/DiveEditDlg.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/CountedStrings.h"
#include "mavix/core/DiveVocabulary.h"
#include "mavix/ui/AlarmDlg.h"
#include "mavix/ui/DiveDialogParts.h"
#include "platform/ui/Controls.h"

#include <cstring>

namespace {

// The partner text is an edit field of its own; IDC_PARTNER_LIST is the combo box whose entry gets
// appended to it.
enum {
    IDC_PLACE = 1044,
    IDC_SITE = 1045,
    IDC_PARTNER_LIST = 1053,
    IDC_PARTNERS = 1102,
    IDC_ADD_PARTNER = 1101,
    IDC_FREE_DATA = 1103,
};

// Counts the characters of the joined text, separators included. OnPartnerSelected and
// OnAddPartner both test against it.
constexpr std::size_t kPartnersLimit = 80;

// The entry of the partner list the box shows, or "" when it shows none of them.
std::string SelectedPartner(platform::Dialog& dialog)
{
    platform::ComboBox list(dialog.control(IDC_PARTNER_LIST));
    const int row = list.currentSelection();
    if (row < 0)
        return {};
    // The row counts only while the box still shows exactly its text. Typed text that differs
    // gives an empty string, which OnAddPartner takes as nothing to add.
    std::string entry = list.text(row);
    return entry == dialog.itemText(IDC_PARTNER_LIST) ? entry : std::string();
}

} // namespace

void CDiveEditDlg::OnFreeDataEntry()
{
    // Entries made under the old lock state are taken into the record before the state changes.
    ReadControls();
    FreeDataEntry = isItemChecked(IDC_FREE_DATA) ? 1 : 0;
    SetLockState();
}

void CDiveEditDlg::OnSpecialActivity()
{
    // After a refused entry the handler stops, because ShowControls would write the record over
    // the text the user still has to correct.
    if (!ReadControls())
        return;
    // The abbreviation switch rewrites the names even when no box changed.
    m_fields.SetSpecialActivities(m_otherActivities, static_cast<std::uint16_t>(m_specialMask),
                                  m_rec);
    RelabelSpecialActivities();
    ShowControls();
}

void CDiveEditDlg::OnOtherActivitiesLeft()
{
    // Reading applies typed words (and changed boxes); untouched, the text stays as stored.
    if (!ReadControls())
        return;
    RelabelSpecialActivities();
    ShowControls();
}

void CDiveEditDlg::OnPlaceLeft()
{
    if (!ReadControls())
        return;
    // The record holds DOS text and m_sitePlace Windows-1252, so the place is converted first;
    // otherwise an accented name would look changed each time the field is left.
    const std::string place = divedlg::Ansi(m_rec.place);
    if (place != m_sitePlace)
        RebuildSiteList(place);
}

void CDiveEditDlg::RebuildSiteList(const std::string& place)
{
    // Fills the global theSitesOfPlace, which the loop below reads.
    theLogbook.CollectSitesOfPlace(place);
    platform::ComboBox sites(control(IDC_SITE));
    sites.resetContent();
    for (int i = 0; i < theSitesOfPlace.GetCount(); ++i)
        sites.addString(theSitesOfPlace.GetAt(i));
    // Remembered so that leaving the place field again without a change skips the rebuild.
    m_sitePlace = place;
}

void CDiveEditDlg::OnAddPartner()
{
    if (!ReadControls())
        return;
    std::string name = SelectedPartner(*this);
    // The list shows Windows-1252, the record keeps DOS text; the name must be converted before it
    // is searched for in the partners or joined to them.
    theCodePage.ToOemStr(name);
    const std::string partners = m_rec.partners;
    if (!name.empty() && partners.find(name) == std::string::npos) {
        // A comma with a space is preferred, a bare comma is the fallback. With 70 characters
        // present and a name of 9, 70 + 2 + 9 = 81 is too long but 70 + 1 + 9 = 80 fits. If
        // neither fits, joined stays empty and the record is left alone.
        std::string joined;
        if (partners.empty())
            joined = name;
        else if (partners.size() + 2 + name.size() <= kPartnersLimit)
            joined = partners + ", " + name;
        else if (partners.size() + 1 + name.size() <= kPartnersLimit)
            joined = partners + "," + name;
        if (!joined.empty() && joined.size() <= kPartnersLimit) {
            // The whole field is zeroed first, so no bytes of the former text remain behind the
            // new one; GetRecord compares the record byte for byte.
            std::memset(m_rec.partners, 0, sizeof m_rec.partners);
            std::memcpy(m_rec.partners, joined.data(), joined.size());
        }
    }
    ShowControls();
}

void CDiveEditDlg::OnPartnerSelected()
{
    const std::string entry = SelectedPartner(*this);
    // Reserves two characters for the separator: 70 in the field and an entry of 8 give 80 and
    // enable the button, an entry of 9 disables it.
    enableItem(IDC_ADD_PARTNER,
               itemText(IDC_PARTNERS).size() + entry.size() + 2 <= kPartnersLimit);
}

void CDiveEditDlg::OnConsumptionInputLeft()
{
    // Both values are noted before ReadControls overwrites them, as they are the only way to tell
    // afterwards whether the user changed one.
    const std::int16_t pressure = m_rec.pressureUsed;
    const std::int16_t volume = m_rec.tankVolume;
    if (!ReadControls())
        return;
    // Recomputed only when the user changed what it comes from.
    if (m_rec.pressureUsed != pressure || m_rec.tankVolume != volume)
        theLogbook.ComputeAirConsumption(m_rec);
    ShowControls();
}

void CDiveEditDlg::UsePreviousDive()
{
    // Dive 1 has no predecessor and 0 means not in the logbook. The controls are read first so
    // that edits in fields not copied here survive the final ShowControls.
    if (m_dive < 2 || !ReadControls())
        return;
    DiveRecord previous;
    if (!theLogbook.GetDive(previous, m_dive - 1))
        return;
    DiveRecord& r = m_rec;
    std::memcpy(r.site, previous.site, sizeof r.site);
    std::memcpy(r.place, previous.place, sizeof r.place);
    std::memcpy(r.partners, previous.partners, sizeof r.partners);
    std::memcpy(r.activityText, previous.activityText, sizeof r.activityText);
    r.airTemperature = previous.airTemperature;
    r.suit = previous.suit;
    r.weather = previous.weather;
    r.tankVolume = previous.tankVolume;
    r.diveTypeBits = previous.diveTypeBits;
    r.activityBits = previous.activityBits;
    // Outside the advanced mode these five fields are not shown, so the dive keeps its own values.
    if (theSettings.m_advanced) {
        r.visibility = previous.visibility;
        r.weights = previous.weights;
        std::memcpy(r.suitModel, previous.suitModel, sizeof r.suitModel);
        r.specialActivityBits = previous.specialActivityBits;
        r.tankMaterial = previous.tankMaterial;
    }
    ShowControls();
}

void CDiveEditDlg::OnAlarms()
{
    CAlarmDlg dlg(this);
    // The alarm dialog works on a copy of the bits; they return to the record only on OK.
    dlg.m_alarms = m_rec.alarmBits;
    if (dlg.runModal() == platform::kResultOk)
        m_rec.alarmBits = dlg.m_alarms;
}

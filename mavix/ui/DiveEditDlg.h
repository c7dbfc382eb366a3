#pragma once
// The dive edit dialog (template 139): every field of one dive, new, pasted or current.
// What the dive computer recorded is locked unless free entry is ticked; the fields of the
// advanced mode show only in that mode. The combo boxes offer the value lists of earlier
// dives, the partner button joins names into the partners text, the special activities
// are kept as bits or as words, and the air consumption follows the pressure and tank.
//
// A field is taken back from its control only when the user changed the control's text
// (platform/ui/TextMemory.h), so an OK without a change hands back the record as it came,
// byte for byte, and an edited field changes only itself.

#include "mavix/core/DiveFields.h"
#include "mavix/core/DiveRecord.h"
#include "mavix/core/Logbook.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

// Check box 1103 "Données libres": the recorded fields may be edited. Kept for the run.
extern int FreeDataEntry;

class CDiveEditDlg : public platform::Dialog {
public:
    explicit CDiveEditDlg(QWidget* parent = nullptr);
    ~CDiveEditDlg() override;  // empties theSitesOfPlace

    // The dive to edit; dive is its 1-based number in theLogbook, 0 for a dive that is not
    // in the logbook yet.
    void SetRecord(const DiveRecord& rec, int dive);
    // The edited record; 1 when the dive is new or differs from what SetRecord gave in any
    // byte, else 0.
    int GetRecord(DiveRecord& out) const;

    // Button 1359: place, site, partners, activities, air temperature, suit, weather, tank
    // volume and the dive-type and activity words of the dive before (in the advanced mode
    // also visibility, weights, suit model, special activities and tank material).
    void UsePreviousDive();

    const DiveRecord& Record() const { return m_rec; }

protected:
    bool initDialog() override;
    void exchange(platform::DataExchange& dx) override;
    void okPressed() override;

private:
    // --- opening and state (DiveEditDlg.cpp) ---
    void SetLockState();
    void SetUnitLabels();
    void FillAltitudeList();
    void FillValueLists();
    void FillTypeLists();
    void RelabelSpecialActivities();
    void ShowFields(platform::DataExchange& dx);
    void ReadFields(platform::DataExchange& dx, DiveRecord& rec);
    // Reads the controls into the record; false (nothing changed) when an entry was refused.
    bool ReadControls();
    void ShowControls() { exchangeData(false); }
    // A typed field through its parser, when the user changed it; a value that does not
    // fit refuses the exchange with a message.
    void ReadParsed(platform::DataExchange& dx, int id, DiveRecord& rec,
                    bool (CDiveFields::*parse)(const std::string&, DiveRecord&) const);
    void ReadText(platform::DataExchange& dx, int id, char* field, std::size_t size);
    std::uint16_t SpecialMaskOfBoxes() const;

    // --- actions (DiveEditDlgActions.cpp) ---
    void OnFreeDataEntry();
    void OnSpecialActivity();
    void OnOtherActivitiesLeft();
    void OnPlaceLeft();
    void RebuildSiteList(const std::string& place);
    void OnAddPartner();
    void OnPartnerSelected();
    void OnConsumptionInputLeft();
    void OnAlarms();

    CDiveFields m_fields;
    DiveRecord m_rec{};       // edited
    DiveRecord m_entry{};     // as handed in
    std::string m_sitePlace;  // the place (Windows-1252) the site list was built for
    int m_dive = 0;
    int m_listsNotFilled = 1;
    int m_locked = 0;
    int m_pressureEditable = 0;
    std::string m_otherActivities;  // DOS code page
    int m_specialMask = 0;
    std::string m_partnerText;      // the partner combo's text
    int m_importTypeChosen = -1;    // a default import type to store on commit
};

// The dive edit dialog as the logbook store sees it: opens CDiveEditDlg on the record and
// answers true only when the user confirmed and the record changed (always for a dive not
// yet in the logbook); the record is then the edited one.
class CDiveEditDlgEditor : public CLogbook::DiveEditor {
public:
    bool Edit(DiveRecord& rec, int dive) override;
};

extern CDiveEditDlgEditor theDiveEditDlgEditor;

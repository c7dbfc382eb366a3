/*
 * Lets the user choose a text field or an activity to search dives for. A field button runs
 * FillTextCombo, which reads the controls, loads that field's list and ends in UpdateCombo; an
 * activity button only needs UpdateCombo. exchange carries m_field, m_activity and m_text between
 * members and controls.
 */
#include "mavix/tools/dialogs/SearchDiveDlg.h"

#include "mavix/core/CountedStrings.h"
#include "mavix/tools/dialogs/ToolDialogHelpers.h"
#include "platform/ui/Controls.h"

#include "ui_dlg152.h"

namespace {

const platform::DialogTemplate kTemplate152 = platform::formTemplate<Ui::Dlg152>(152);

constexpr int kFieldButtons[] = {1024, 1025, 1026, 1027};
constexpr int kActivityField = 3;
constexpr int IDC_TEXT = 1138;

const CCountedStrings& ListOf(int field)
{
    switch (field) {
    case 1: return theSites;
    case 2: return thePartners;
    case 3: return theOtherActivities;
    default: return thePlaces;
    }
}

} // namespace

const int CSearchDiveDlg::kActivityButtons[kActivityChoices] = {
    1139, 1140, 1141, 1142, 1143, 1144, 1094, 1095, 1145, 1098,
    1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1155};

CSearchDiveDlg::CSearchDiveDlg(QWidget* parent) : platform::Dialog(kTemplate152, parent) {}

bool CSearchDiveDlg::initDialog()
{
    for (int id : kFieldButtons)
        onClicked(id, [this] { FillTextCombo(); });
    for (int choice = 0; choice < kActivityChoices; ++choice)
        onClicked(kActivityButtons[choice], [this, choice] {
            // Stored directly, since UpdateCombo reads the member and no exchange comes between.
            m_activity = choice;
            UpdateCombo();
        });
    exchangeData(false);
    FillTextCombo();
    return false;
}

void CSearchDiveDlg::exchange(platform::DataExchange& dx)
{
    dx.radio({1024, 1025, 1026, 1027}, m_field);
    int activity = m_activity;
    if (!dx.fromControls()) {
        int i = 0;
        for (int id : kActivityButtons)
            checkItem(id, i++ == activity);
    } else {
        // With no button checked, m_activity keeps its value.
        for (int i = 0; i < kActivityChoices; ++i)
            if (isItemChecked(kActivityButtons[i]))
                m_activity = i;
    }
    dx.text(IDC_TEXT, m_text);
    if (dx.fromControls() && m_field < 0)
        m_field = 0;
}

void CSearchDiveDlg::FillTextCombo()
{
    // The clicked field must be in m_field before ListOf picks its list.
    exchangeData(true);
    FillComboFromList(*this, IDC_TEXT, ListOf(m_field));
    platform::ComboBox combo(control(IDC_TEXT));
    // A text that the new list also holds stays selected; otherwise the first entry is taken.
    const int found = combo.findStringExact(m_text);
    if (found >= 0)
        combo.setCurrentSelection(found);
    else if (combo.count() > 0)
        combo.setCurrentSelection(0);
    focusItem(IDC_TEXT);
    for (int id : kActivityButtons)
        enableItem(id, m_field == kActivityField);
    UpdateCombo();
}

void CSearchDiveDlg::UpdateCombo()
{
    // Fields 0 to 2 need a text; field 3 needs one only for kOtherActivity.
    enableItem(IDC_TEXT, m_field != kActivityField || m_activity == kOtherActivity);
}

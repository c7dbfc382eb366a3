/*
 * Collects the criteria for picking dives and turns them into selected list rows. formShow fills
 * the fields, and the type and activity dialogs edit the flags, which live in members because the
 * form shows just their text. On OK, OKBtnClick checks the fields first and formCloseQuery then
 * holds the form open if a check failed. Criteria rereads the fields at each call, and MarkDives
 * applies its result to a list.
 */
#include "kovenwin/dialogs/SelectDialog.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/dialogs/ActivityDlg.h"
#include "kovenwin/dialogs/DiveTypeDlg.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "platform/base/DateFormat.h"
#include "platform/ui/Messages.h"

#include "ui_TSelectDialog.h"

TSelectDialog* SelectDialog = nullptr;

TSelectDialog::TSelectDialog() : Form(platform::designedForm<Ui::TSelectDialog>())
{
    SelectDialog = this;
    onClick("OkBtn", [this] { OKBtnClick(); });
    onClick("TypeBtn", [this] { TypeBtnClick(); });
    onClick("eType", [this] { TypeBtnClick(); });
    onClick("ActivityBtn", [this] { ActivityBtnClick(); });
    onClick("eActivity", [this] { ActivityBtnClick(); });
    onChange("Depth1", [this] { Depth1Change(); });
    onChange("Depth2", [this] { Depth1Change(); });
}

TSelectDialog::~TSelectDialog()
{
    // A newer dialog may have taken over the global pointer, which then must stay.
    if (SelectDialog == this)
        SelectDialog = nullptr;
}

// Dates, depths and the other-activity text start afresh, while the type and activity flags carry
// over and pass through their dialogs to get their texts. The depth box is unticked last, so that
// filling the depth fields cannot leave it ticked through Depth1Change.
void TSelectDialog::formShow()
{
    // The range of the dated dives.
    const TDiveRec* first = Logbook ? FirstDatedDive(*Logbook) : nullptr;
    const TDiveRec* last = Logbook ? LastDatedDive(*Logbook) : nullptr;
    setText("Date1", first ? DayToText(first->Date, false) : std::string());
    setText("Date2", last ? DayToText(last->Date, false) : std::string());
    setText("Depth1", UnitValueToText(0, TUnit::Depth));
    setText("Depth2", UnitValueToText(0, TUnit::Depth));
    OtherText.clear();
    ActivityDialog().SetFlags(ActivityMask, "");
    DiveTypeDialog().SetFlags(TypeFlags);
    setText("eType", DiveTypeDialog().FlagsText());
    setText("eActivity", ActivityDialog().Text());
    setChecked("EnableDepth", false);
}

void TSelectDialog::Depth1Change()
{
    setChecked("EnableDepth", true);
}

void TSelectDialog::TypeBtnClick()
{
    TDiveType& dlg = DiveTypeDialog();
    dlg.SetFlags(TypeFlags);
    if (!dlg.Execute())
        return;
    // A cancelled dialog has returned by now, leaving flags and text as they were.
    TypeFlags = dlg.Flags;
    setText("eType", dlg.FlagsText());
}

void TSelectDialog::ActivityBtnClick()
{
    TActivity& dlg = ActivityDialog();
    dlg.SetFlags(ActivityMask, OtherText);
    if (!dlg.Execute())
        return;
    ActivityMask = dlg.Mask;
    OtherText = dlg.OtherText;
    setText("eActivity", dlg.Text());
}

void TSelectDialog::OKBtnClick()
{
    // While this is false, the caption of the statistics quotes the dates typed here.
    SelectionFromList = false;
    Invalid = false;
    for (const char* field : {"Date1", "Date2"}) {
        // The loop goes on after a refusal, so both fields get their hint in one pass.
        if (!platform::textToDayNumber(text(field))) {
            setText(field, platform::profileShortDatePattern());
            Invalid = true;
        }
    }
    if (isChecked("EnableDepth")) {
        for (const char* field : {"Depth1", "Depth2"}) {
            if (TextToUnitValue(text(field), TUnit::Depth) == TDiveRec::kEmpty) {
                setText(field, UnitHint(TUnit::Depth));
                Invalid = true;
            }
        }
    }
}

bool TSelectDialog::formCloseQuery()
{
    // Invalid blocks OK alone, so Cancel still closes a form with unreadable fields.
    const bool allowed = !Invalid || modalResult() != platform::kModalOk;
    if (!allowed)
        platform::beep();
    Invalid = false;
    return allowed;
}

TSelectCriteria TSelectDialog::Criteria()
{
    DateFrom = TextToDay(text("Date1"));
    DateTo = TextToDay(text("Date2"));
    // With the depth box unticked these texts went unchecked and may give kEmpty; EnableDepth
    // tells whether the depths count.
    DepthFrom = TextToUnitValue(text("Depth1"), TUnit::Depth);
    DepthTo = TextToUnitValue(text("Depth2"), TUnit::Depth);
    TSelectCriteria c;
    c.DateFrom = DateFrom;
    c.DateTo = DateTo;
    c.EnableDepth = isChecked("EnableDepth");
    c.DepthFrom = DepthFrom;
    c.DepthTo = DepthTo;
    c.TypeFlags = TypeFlags;
    c.ActivityMask = ActivityMask;
    c.OtherText = OtherText;
    return c;
}

void TSelectDialog::MarkDives(platform::Form& form, std::string_view list)
{
    if (!Logbook)
        return;
    const std::vector<bool> rows = SelectDives(*Logbook, Criteria());
    // Row i stands for dive i. The shorter length bounds the loop: 12 dives against 10 rows touch
    // rows 0 to 9.
    const int count = std::min(static_cast<int>(rows.size()), form.itemCount(list));
    for (int i = 0; i < count; ++i)
        form.setSelected(list, i, rows[static_cast<std::size_t>(i)]);
}

/*
 * Shows a dive as text, checks the entries and writes the changes back. Edit runs the whole path:
 * ShowDive fills the controls and notes what it wrote, OkBtnClick checks, formCloseQuery keeps the
 * dialog open after a refusal, and ReadDive stores the fields that differ from what was noted. The
 * dive type and activities live in their own dialogs during the edit, loaded by ShowDive and
 * fetched by ReadDive. The range, weather and suit lists also serve other windows through
 * ListText.
 */
#include "kovenwin/dialogs/EditDlg.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/dialogs/ActivityDlg.h"
#include "kovenwin/dialogs/DispDlg.h"
#include "kovenwin/dialogs/DiveTypeDlg.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "platform/base/DateFormat.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextMemory.h"

#include "ui_TEditDlg.h"

TEditDlg* EditDlg = nullptr;

namespace {

// The index is the stored AltitudeClass, so both unit lists need the same number of entries in the
// same order; entry 0 is the blank one.
constexpr const char* kMetricRanges[] = {" ", "0 m... 900 m", "900 m...1750 m", "1750 m...2700 m", "2700 m...4000 m"};
constexpr const char* kImperialRanges[] = {" ", "0 ft ... 3000 ft", "3000 ft ... 5700 ft", "5700 ft ... 8800 ft",
                                           "8800 ft ...13300 ft"};

// The fields a computer dive keeps as the computer gave them.
constexpr const char* kComputerFields[] = {"eDate", "eImmers", "eRange", "eInterv", "eMax", "eTime", "eMintemp"};

struct UnitField {
    const char* name;
    TUnit unit;
};
// ReadDive pairs these rows by position with its unitValues array, so both must keep the same
// order.
constexpr UnitField kUnitFields[] = {
    {"eTemp", TUnit::Temperature}, {"eVolume", TUnit::Volume}, {"eMax", TUnit::Depth},
    {"eMintemp", TUnit::Temperature}, {"eUsed", TUnit::Pressure},
};

bool blankOrDash(const std::string& text)
{
    // Empty text counts as blank too; a dash counts only when it stands alone, without spaces.
    return text.find_first_not_of(' ') == std::string::npos || text == "-";
}

} // namespace

TEditDlg::TEditDlg() : Form(platform::designedForm<Ui::TEditDlg>())
{
    EditDlg = this;
    onClick("OkBtn", [this] { OkBtnClick(); });
    onClick("TypeBtn", [this] { TypeBtnClick(); });
    onClick("eType", [this] { TypeBtnClick(); });
    onClick("ActivityBtn", [this] { ActivityBtnClick(); });
    onClick("eActivity", [this] { ActivityBtnClick(); });
    // The memo gets its length limit and key handling here, before any dive is shown.
    MakeNotesMemo(*this, "eRemarks");
    FillAltitudeRanges();
}

TEditDlg::~TEditDlg()
{
    if (EditDlg == this)
        EditDlg = nullptr;
}

void TEditDlg::FillAltitudeRanges()
{
    // The index is carried across the refill, and since it means the same class in metric and
    // imperial, a change of units keeps the choice.
    const int chosen = itemIndex("eRange");
    clearItems("eRange");
    for (const char* text : Desktop.Imperial() ? kImperialRanges : kMetricRanges)
        addItem("eRange", text);
    setItemIndex("eRange", chosen);
}

std::string TEditDlg::ListText(std::string_view list, int value) const
{
    if (value < 0 || value >= itemCount(list))
        return {};
    return itemText(list, value);
}

void TEditDlg::show(std::string_view name, const std::string& text)
{
    setText(name, text);
    // The text just written becomes the mark that edited() compares with, so this must follow
    // setText.
    platform::rememberWrittenText(control(name));
}

void TEditDlg::showIndex(std::string_view name, int value)
{
    // An index outside the list shows nothing and is kept.
    setItemIndex(name, value < itemCount(name) ? value : -1);
    shownIndex_[std::string(name)] = itemIndex(name);
}

bool TEditDlg::edited(std::string_view name) const
{
    // A disabled field never counts as edited, which protects the values of a computer dive.
    return isEnabled(name) && platform::isTextEdited(control(name));
}

bool TEditDlg::indexChanged(std::string_view name) const
{
    const auto shown = shownIndex_.find(name);
    // A list that showIndex never filled counts as changed once it has a selection.
    return isEnabled(name) && itemIndex(name) >= 0 && (shown == shownIndex_.end() || shown->second != itemIndex(name));
}

void TEditDlg::ShowDive(const TDiveRec& dive)
{
    setCaption(platform::fillPlaceholders(LangText(name(), "Title"), {std::to_string(dive.Number)}));
    show("eDate", DayToText(dive.Date, false));
    show("eImmers", MinutesToText(dive.Time));
    show("eLocation", PStrToText(dive.Location));
    show("eSite", PStrToText(dive.Site));
    showIndex("eRange", dive.AltitudeClass);
    show("eInterv", MinutesToText(dive.Interval));
    showIndex("eCond", dive.Weather);
    show("eTemp", UnitValueToText(dive.AirTemp, TUnit::Temperature));
    showIndex("eSuit", dive.Suit);
    show("eVolume", UnitValueToText(dive.TankVolume, TUnit::Volume));
    show("eMax", UnitValueToText(dive.MaxDepth, TUnit::Depth));
    show("eTime", MinutesToText(dive.DiveTime));
    show("eMintemp", UnitValueToText(dive.MinTemp, TUnit::Temperature));
    show("eUsed", UnitValueToText(static_cast<std::uint16_t>(dive.AirUsed), TUnit::Pressure));
    show("eBuddy", PStrToText(dive.Buddy));
    RemarksToMemo(*this, "eRemarks", dive.Remarks);
    platform::rememberWrittenText(control("eRemarks"));

    TActivity& activity = ActivityDialog();
    TDiveType& diveType = DiveTypeDialog();
    // Both dialogs are shared, so this also wipes out what an earlier, cancelled edit left in
    // them.
    activity.SetFlags(dive.Activity, PStrToText(dive.OtherActivity));
    diveType.SetFlags(dive.DiveType);
    // These three texts are derived and not read back, so they are written without a mark for
    // edited().
    setText("eType", diveType.FlagsText());
    setText("eActivity", activity.Text());
    setText("eAlarms", AlarmText(dive));

    const bool computer = dive.IsFromComputer();
    for (const char* field : kComputerFields)
        setEnabled(field, !computer);
    // The air used is the exception among the fields of a computer dive: it can be edited unless
    // bit 0x100 of ComputerType is set.
    setEnabled("eUsed", !computer || (dive.ComputerType & 0x100) != 0);
}

void TEditDlg::formShow()
{
    // Over the data window, where it stands on the screen.
    platform::Form* main = platform::mainForm();
    if (!main || !DispDlg || !DispDlg->isMdiChild() || !DispDlg->isShown())
        return;
    // The data window's bounds are relative to the main form's client area, while this dialog is
    // placed in screen coordinates; its own size is kept.
    const QPoint p = main->clientToScreen(DispDlg->bounds().topLeft());
    setBounds(QRect(p, bounds().size()));
}

void TEditDlg::refuse(std::string_view name, const std::string& hint)
{
    // The expected pattern replaces the entry, so the user sees in the field itself what is
    // wanted.
    setText(name, hint);
    Invalid = true;
}

void TEditDlg::OkBtnClick()
{
    // The checks do not stop at the first error, so one click marks every refused field. Nothing
    // is stored here; formCloseQuery acts on Invalid.
    Invalid = false;
    if (isEnabled("eDate") && !platform::textToDayNumber(text("eDate")))
        refuse("eDate", platform::profileShortDatePattern());
    if (isEnabled("eImmers")) {
        const int m = TextToMinutes(text("eImmers"));
        // A day has 1440 minutes, so 1439 is the last start time accepted.
        if (m >= 1440 || m < 0)
            refuse("eImmers", "HH:MM");
    }
    // Depth is checked even when unchanged, and without the exemption for blank or "-" that the
    // loop below grants.
    if (isEnabled("eMax") && TextToUnitValue(text("eMax"), TUnit::Depth) == TDiveRec::kEmpty)
        refuse("eMax", UnitHint(TUnit::Depth));
    if (isEnabled("eTime")) {
        const int m = TextToMinutes(text("eTime"));
        // A duration has no upper limit of a day, unlike the start time.
        if (m == TDiveRec::kEmpty || m < 0)
            refuse("eTime", "HH:MM");
    }
    // A changed interval or unit value must be a value of its field (empty is none).
    if (edited("eInterv") && !blankOrDash(text("eInterv"))) {
        const int m = TextToMinutes(text("eInterv"));
        if (m == TDiveRec::kEmpty || m < 0)
            refuse("eInterv", "HH:MM");
    }
    // Text left as shown is not checked, so an old value that would not pass cannot block OK.
    for (const UnitField& f : kUnitFields)
        if (edited(f.name) && !blankOrDash(text(f.name)) && TextToUnitValue(text(f.name), f.unit) == TDiveRec::kEmpty)
            refuse(f.name, UnitHint(f.unit));
}

bool TEditDlg::formCloseQuery()
{
    // Invalid blocks only a close by OK; Cancel gets through even after a refusal.
    const bool allowed = !Invalid || modalResult() != platform::kModalOk;
    if (!allowed)
        platform::beep();
    // Cleared after each attempt, so a refusal counts for one close only.
    Invalid = false;
    return allowed;
}

void TEditDlg::ReadDive(TDiveRec& dive)
{
    // Each of these assignments is guarded, so an untouched field does not make the trip through
    // text and back.
    if (edited("eDate"))
        dive.Date = TextToDay(text("eDate"));
    if (edited("eImmers"))
        dive.Time = static_cast<std::int16_t>(TextToMinutes(text("eImmers")));
    if (edited("eLocation"))
        SetPStr(dive.Location, text("eLocation"));
    if (edited("eSite"))
        SetPStr(dive.Site, text("eSite"));
    if (indexChanged("eRange"))
        dive.AltitudeClass = static_cast<std::uint8_t>(itemIndex("eRange"));
    if (edited("eInterv"))
        dive.Interval = static_cast<std::int16_t>(TextToMinutes(text("eInterv")));
    if (indexChanged("eCond"))
        dive.Weather = static_cast<std::uint8_t>(itemIndex("eCond"));
    if (indexChanged("eSuit"))
        dive.Suit = static_cast<std::uint8_t>(itemIndex("eSuit"));
    // The same order as kUnitFields: air temperature, volume, maximum depth, minimum temperature,
    // air used.
    std::int16_t* unitValues[] = {&dive.AirTemp, &dive.TankVolume, &dive.MaxDepth, &dive.MinTemp, &dive.AirUsed};
    for (std::size_t i = 0; i < std::size(kUnitFields); ++i)
        if (edited(kUnitFields[i].name))
            *unitValues[i] = static_cast<std::int16_t>(TextToUnitValue(text(kUnitFields[i].name), kUnitFields[i].unit));
    if (edited("eTime"))
        dive.DiveTime = static_cast<std::int16_t>(TextToMinutes(text("eTime")));
    if (edited("eBuddy"))
        SetPStr(dive.Buddy, text("eBuddy"));
    if (edited("eRemarks"))
        MemoToRemarks(*this, "eRemarks", dive.Remarks);
    // Taken without a test for changes: ShowDive loaded these values, so unchanged ones return as
    // they were. ReadDive therefore needs a ShowDive of the same dive before it.
    dive.DiveType = DiveTypeDialog().Flags;
    dive.Activity = ActivityDialog().Mask;
    SetPStr(dive.OtherActivity, ActivityDialog().OtherText);
}

bool TEditDlg::Edit(TDiveRec& dive)
{
    Invalid = false;
    ShowDive(dive);
    // On any result but OK the dive has not been touched.
    if (showModal() != platform::kModalOk)
        return false;
    ReadDive(dive);
    return true;
}

void TEditDlg::TypeBtnClick()
{
    // The choice stays in the type dialog until ReadDive stores it; cancelling the edit dialog
    // drops it.
    if (DiveTypeDialog().Execute())
        setText("eType", DiveTypeDialog().FlagsText());
}

void TEditDlg::ActivityBtnClick()
{
    if (ActivityDialog().Execute())
        setText("eActivity", ActivityDialog().Text());
}

std::string AlarmText(const TDiveRec& dive)
{
    struct Alarm {
        std::uint16_t bit;
        const char* key;
    };
    // Alarms of 0x09 give the ascent and decompression texts; a bit not listed here, such as 0x02,
    // is passed over.
    static constexpr Alarm kAlarms[] = {{0x01, "Ascent"}, {0x08, "Deco"}, {0x10, "Work"}, {0x20, "SOS"}};
    std::string text;
    for (const Alarm& a : kAlarms) {
        if (!(dive.Alarms & a.bit))
            continue;
        if (!text.empty())
            text += ", ";
        // The words come from this dialog's section of the language pack whichever window asks.
        text += LangText("TEditDlg", a.key);
    }
    return text;
}

TEditDlg& EditDialog()
{
    // The constructor enters the new object in EditDlg.
    if (!EditDlg)
        new TEditDlg;  // lives for the run, as the program's forms do
    return *EditDlg;
}

/*
 * Shows one dive as text in a child window of the main form. ShowDive walks the tags from 1 to 18,
 * gets each text from FieldText and writes it to the control of that tag, then adds the remarks.
 * FieldText takes coded values from the lists and captions of the edit, dive-type and activity
 * dialogs, so the words match those the user picks there. The window's place goes to the desktop
 * record when it is hidden and comes back when it is shown again.
 */
#include "kovenwin/dialogs/DispDlg.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/dialogs/ActivityDlg.h"
#include "kovenwin/dialogs/DiveTypeDlg.h"
#include "kovenwin/dialogs/EditDlg.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "kovenwin/res/WindowPlacement.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/LanguagePack.h"

#include "ui_TDispDlg.h"

#include <QPlainTextEdit>
#include <QTimer>

TDispDlg* DispDlg = nullptr;

namespace {

// Entry 0 is null so that a tag is the index itself; the order must follow the cases of FieldText.
constexpr const char* kFields[] = {
    nullptr,    "vDate", "vImmers", "vLocation", "vSite",  "vRange", "vCond",     "vSuit",   "vInterv", "vTemp",
    "vVolume",  "vMax",  "vMintemp", "vTime",    "vUsed",  "vType",  "vActivity", "vAlarms", "vBuddy",
};
constexpr int kFieldCount = 18;

platform::Form* mdiFrame()
{
    // A main form without an MDI area counts as no frame, and the window then stands alone.
    platform::Form* main = platform::mainForm();
    return main && main->mdiArea() ? main : nullptr;
}

TWinRec& placement()
{
    return Desktop.Windows[TDesktopRec::kDataWindow];
}

} // namespace

TDispDlg::TDispDlg() : Form(platform::designedForm<Ui::TDispDlg>())
{
    DispDlg = this;
    platform::LanguagePack::instance().switchForm(*this);
    if (platform::Form* frame = mdiFrame())
        makeMdiChild(*frame);
    RestoreWindowPlacement(*this, placement());
}

TDispDlg::~TDispDlg()
{
    if (DispDlg == this)
        DispDlg = nullptr;
}

const char* TDispDlg::FieldName(int tag)
{
    // Tags outside 1 to 18, 0 included, give null.
    return tag >= 1 && tag <= kFieldCount ? kFields[tag] : nullptr;
}

std::string TDispDlg::FieldText(const TDiveRec& d, int tag)
{
    TEditDlg& lists = EditDialog();
    switch (tag) {
    case 1: return DayToText(d.Date, true);
    case 2: return MinutesToText(d.Time);
    case 3: return PStrToText(d.Location);
    case 4: return PStrToText(d.Site);
    case 5: return lists.ListText("eRange", d.AltitudeClass);
    case 6: return lists.ListText("eCond", d.Weather);
    case 7: return lists.ListText("eSuit", d.Suit);
    case 8: return MinutesToText(d.Interval);
    case 9: return UnitValueToText(d.AirTemp, TUnit::Temperature);
    case 10: return UnitValueToText(d.TankVolume, TUnit::Volume);
    case 11: return UnitValueToText(d.MaxDepth, TUnit::Depth);
    case 12: return UnitValueToText(d.MinTemp, TUnit::Temperature);
    case 13: return MinutesToText(d.DiveTime);
    // AirUsed is a signed 16-bit field read as unsigned: a stored -536 is passed on as 65000.
    case 14: return UnitValueToText(static_cast<std::uint16_t>(d.AirUsed), TUnit::Pressure);
    case 15: return DiveTypeDialog().FlagsText(d.DiveType);
    case 16: return ActivityDialog().Text(d.Activity, PStrToText(d.OtherActivity));
    case 17: return AlarmText(d);
    case 18: return PStrToText(d.Buddy);
    default: return {};
    }
}

void TDispDlg::ShowDive(const TDiveRec* dive)
{
    if (!dive) {
        // The place is stored before the window leaves the frame, and only while it is shown, so a
        // second null call does not overwrite the record.
        if (isShown())
            SaveWindowPlacement(*this, placement());
        leaveMdiFrame();
        hide();
        return;
    }
    // Only a window that was hidden gets its stored place back; one already on view stays where
    // the user moved it when another dive is chosen.
    const bool wasHidden = !isShown();
    if (platform::Form* frame = mdiFrame())
        makeMdiChild(*frame);
    if (wasHidden) {
        RestoreWindowPlacement(*this, placement());
        show();
    }
    setCaption(LangText(name(), "Title") + " " + std::to_string(dive->Number));
    for (int tag = 1; tag <= kFieldCount; ++tag)
        setText(kFields[tag], FieldText(*dive, tag));
    RemarksToMemo(*this, "vRemarks", dive->Remarks);
}

void TDispDlg::formResize()
{
    // The setBounds and setWindowState calls below can raise this event again; the flag ends the
    // nested call.
    if (resizing_)
        return;
    if (windowState() == platform::WindowState::Maximized) {
        // Back to normal at the panel's size, once the maximising has run its course.
        QTimer::singleShot(0, window(), [this] {
            resizing_ = true;
            setWindowState(platform::WindowState::Normal);
            const QRect outer = bounds();
            setBounds(QRect(outer.topLeft(), QSize(kPanelWidth, kPanelHeight) + (outer.size() - window()->size())));
            resizing_ = false;
        });
        return;
    }
    // A minimised window has no client area to limit.
    if (windowState() != platform::WindowState::Normal)
        return;
    // The outer frame around a client of at most the panel's size.
    const QRect outer = bounds();
    const QSize client = window()->size();
    // Only the part above the panel's size is cut, each direction by itself; a smaller client
    // stays.
    const QSize cut = client.boundedTo(QSize(kPanelWidth, kPanelHeight));
    if (cut == client)
        return;
    resizing_ = true;
    // Outer less client is the frame. With a client of 600 x 300 in an outer 616 x 339 the frame
    // is 16 x 39, the cut client 532 x 300 and the new outer size 548 x 339.
    setBounds(QRect(outer.topLeft(), cut + (outer.size() - client)));
    resizing_ = false;
}

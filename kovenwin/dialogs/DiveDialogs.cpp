/*
 * Owns the dialogs and the data window for as long as it lives and carries out the main window's
 * commands on them. Modal commands act on their result only after OK, while the data window stays
 * open beside the main form and is fed through ShowData.
 */
#include "kovenwin/dialogs/DiveDialogs.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "kovenwin/res/WindowPlacement.h"
#include "platform/ui/FormApp.h"

// The constructors of the dive-type, activity, edit and data forms enter themselves in their
// globals, so afterwards DiveTypeDialog(), ActivityDialog() and EditDialog() return the objects
// owned here.
TDiveDialogs::TDiveDialogs()
    : timezone_(std::make_unique<TTimezone>()),
      select_(std::make_unique<TSelectDialog>()),
      statistic_(std::make_unique<TStatistic>()),
      start_(std::make_unique<TStartDlg>()),
      diveType_(std::make_unique<TDiveType>()),
      activity_(std::make_unique<TActivity>()),
      edit_(std::make_unique<TEditDlg>()),
      data_(std::make_unique<TDispDlg>())
{
}

TDiveDialogs::~TDiveDialogs() = default;

bool TDiveDialogs::EditDive(TDiveRec& dive)
{
    return edit_->Edit(dive);
}

void TDiveDialogs::ShowData(const TDiveRec* dive)
{
    data_->ShowDive(dive);
}

void TDiveDialogs::RestoreData()
{
    // After ShowData(nullptr) the window has left the frame and must not reappear without a dive.
    if (!data_->isMdiChild())
        return;
    data_->show();
    if (data_->windowState() == platform::WindowState::Minimized)
        data_->setWindowState(platform::WindowState::Normal);
}

void TDiveDialogs::RefillLanguageLists()
{
    edit_->FillAltitudeRanges();
    statistic_->FillDepthLabels();
}

void TDiveDialogs::ShowStatistic(bool markedOnly)
{
    // The figures are ready before the dialog opens, and the radio button is set to the same
    // scope.
    statistic_->Compute(markedOnly);
    statistic_->setChecked(markedOnly ? "RadioSel" : "RadioAll", true);
    statistic_->showModal();
}

void TDiveDialogs::Select()
{
    if (select_->showModal() != platform::kModalOk)
        return;
    // Without the dive list an accepted selection marks nothing.
    if (platform::Form* main = platform::mainForm(); main && main->control(kDiveListName))
        select_->MarkDives(*main, kDiveListName);
}

bool TDiveDialogs::TimeZone()
{
    if (timezone_->showModal() != platform::kModalOk)
        return false;
    timezone_->ApplyShift();
    return true;
}

void TDiveDialogs::SaveWindowPlacements()
{
    // A window hidden by ShowDive has already stored its place.
    if (data_->isShown())
        SaveWindowPlacement(*data_, Desktop.Windows[TDesktopRec::kDataWindow]);
}

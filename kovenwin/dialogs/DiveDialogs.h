#pragma once
// The dialogs and windows the main window opens, made in the program block's order once
// the main window exists (the data window becomes its child), with what each command does
// with them.

#include "kovenwin/dialogs/ActivityDlg.h"
#include "kovenwin/dialogs/DispDlg.h"
#include "kovenwin/dialogs/DiveTypeDlg.h"
#include "kovenwin/dialogs/EditDlg.h"
#include "kovenwin/dialogs/SelectDialog.h"
#include "kovenwin/dialogs/StartDlg.h"
#include "kovenwin/dialogs/Statistic.h"
#include "kovenwin/dialogs/Timezone.h"

#include <memory>

class TDiveDialogs {
public:
    TDiveDialogs();
    ~TDiveDialogs();
    TDiveDialogs(const TDiveDialogs&) = delete;
    TDiveDialogs& operator=(const TDiveDialogs&) = delete;

    // The edit dialog shows the dive; on OK its fields are stored into it.
    bool EditDive(TDiveRec& dive);
    // The data window shows the dive, or hides for null.
    void ShowData(const TDiveRec* dive);
    // The data window shown, a minimised one restored.
    void RestoreData();
    // The lists that depend on language and units: altitude ranges and depth classes.
    void RefillLanguageLists();
    // The statistics over the marked rows or the whole logbook.
    void ShowStatistic(bool markedOnly);
    // The selection; on OK the rows of the main window's dive list are marked.
    void Select();
    // The time zone; true when the marked dives were shifted.
    bool TimeZone();
    // The data window's place into desktop record 1 (while it is shown).
    void SaveWindowPlacements();

private:
    std::unique_ptr<TTimezone> timezone_;
    std::unique_ptr<TSelectDialog> select_;
    std::unique_ptr<TStatistic> statistic_;
    std::unique_ptr<TStartDlg> start_;
    std::unique_ptr<TDiveType> diveType_;
    std::unique_ptr<TActivity> activity_;
    std::unique_ptr<TEditDlg> edit_;
    std::unique_ptr<TDispDlg> data_;
};

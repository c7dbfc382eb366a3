#pragma once
// The dive edit dialog: every field of a dive as text, checked on OK and taken back into
// the dive; it also holds the word lists (altitude ranges, weather, suits) that the data
// window, the selection and the printing show coded fields with.

#include "kovenwin/core/DiveRec.h"
#include "platform/ui/Form.h"

#include <map>
#include <string>

class TEditDlg : public platform::Form {
public:
    TEditDlg();
    ~TEditDlg() override;

    // The last OK found an entry it refuses; the dialog stays open.
    bool Invalid = false;

    // Fills the dialog from the dive; a computer dive's measured fields are read-only.
    void ShowDive(const TDiveRec& dive);
    // Takes back into the dive what the user changed in enabled fields; a field left as
    // shown keeps its stored value.
    void ReadDive(TDiveRec& dive);
    // The altitude ranges of the desktop's units.
    void FillAltitudeRanges();
    // ShowDive, the dialog, and on OK ReadDive; true on OK.
    bool Edit(TDiveRec& dive);

    // The item of a word list (eRange, eCond, eSuit) at a coded value; empty outside it.
    std::string ListText(std::string_view list, int value) const;

protected:
    void formShow() override;
    bool formCloseQuery() override;

private:
    void OkBtnClick();
    void TypeBtnClick();
    void ActivityBtnClick();
    void show(std::string_view name, const std::string& text);
    void showIndex(std::string_view name, int value);
    bool edited(std::string_view name) const;
    bool indexChanged(std::string_view name) const;
    void refuse(std::string_view name, const std::string& hint);

    std::map<std::string, int, std::less<>> shownIndex_;
};

// The names of the dive's alarms (ascent, decompression, work, SOS) in the current
// language, joined by ", "; empty when none is set.
std::string AlarmText(const TDiveRec& dive);

extern TEditDlg* EditDlg;
TEditDlg& EditDialog();

#pragma once
// The data window: a read-only child window of the main window that shows the selected
// dive on a panel of 532 x 390 pixels, which printing scales onto paper. Its edit fields
// carry the numbers (property "Tag") of the dive texts they show, 1 to 18.

#include "kovenwin/core/DiveRec.h"
#include "platform/ui/Form.h"

#include <string>

class TDispDlg : public platform::Form {
public:
    static constexpr int kPanelWidth = 532;
    static constexpr int kPanelHeight = 390;

    // Takes the current language, becomes a child of the main window (when it is an MDI
    // frame) and takes its place from desktop window record 1.
    TDispDlg();
    ~TDispDlg() override;

    // Shows the dive; null stores the place, leaves the main window and hides.
    void ShowDive(const TDiveRec* dive);

    // The text of the field numbered tag (1 date with weekday ... 18 partners), as the
    // window shows it.
    static std::string FieldText(const TDiveRec& dive, int tag);
    // The name of the field control that carries a tag ("vDate" for 1).
    static const char* FieldName(int tag);

protected:
    void formResize() override;

private:
    bool resizing_ = false;
};

extern TDispDlg* DispDlg;

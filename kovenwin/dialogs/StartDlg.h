#pragma once
// The start-number dialog: the number the first dive gets when the logbook is numbered.

#include "platform/ui/Form.h"

class TStartDlg : public platform::Form {
public:
    // Becomes the dialog that TDiveCollection::AskStartNumber shows.
    TStartDlg();
    ~TStartDlg() override;

    // Shows n; true on OK with the number typed (1 when the text is no whole number); on
    // Cancel false with n = 1. A number that would carry the last of count dives past
    // 32766 keeps the dialog open with a beep.
    bool Ask(int& n, int count);

    bool Invalid = false;

protected:
    bool formCloseQuery() override;

private:
    void OkBtnClick();
    int Number_ = 1;
    int Count_ = 1;
};

extern TStartDlg* StartDlg;

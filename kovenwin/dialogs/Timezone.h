#pragma once
// The time-zone dialog: a time difference, plus or minus, by which the marked dives'
// start times move.

#include "platform/ui/Form.h"

#include <vector>

class TTimezone : public platform::Form {
public:
    TTimezone();
    ~TTimezone() override;

    bool Invalid = false;

    // The difference in minutes, negative for "-".
    int Shift() const;
    // Moves the dives of the marked rows of the main window's list; the logbook is changed.
    void ApplyShift();
    void ApplyShift(const std::vector<bool>& marked);

protected:
    bool formCloseQuery() override;

private:
    void OKBtnClick();
};

extern TTimezone* Timezone;

#pragma once
// The selection dialog: marks the rows of the dive list whose dives meet a date range, a
// depth range, dive-type choices, activities and an other-activity text.

#include "kovenwin/core/DiveSets.h"
#include "platform/ui/Form.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSelectDialog : public platform::Form {
public:
    TSelectDialog();
    ~TSelectDialog() override;

    // Kept between openings.
    std::uint16_t TypeFlags = 0;
    std::uint16_t ActivityMask = 0;
    std::string OtherText;  // emptied at each opening
    // Of one run.
    std::int32_t DateFrom = 0;
    std::int32_t DateTo = 0;
    int DepthFrom = 0;
    int DepthTo = 0;
    bool Invalid = false;

    // The criteria the dialog holds now.
    TSelectCriteria Criteria();
    // Selects the rows of the list (on a form) whose dives meet the criteria, and unselects
    // the others.
    void MarkDives(platform::Form& form, std::string_view list);

protected:
    void formShow() override;
    bool formCloseQuery() override;

private:
    void OKBtnClick();
    void TypeBtnClick();
    void ActivityBtnClick();
    void Depth1Change();
};

extern TSelectDialog* SelectDialog;

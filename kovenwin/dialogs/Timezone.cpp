/*
 * Takes a time difference and moves the start times of the marked dives by it. OKBtnClick checks
 * the text and formCloseQuery keeps the form open when it was refused; ApplyShift later rereads
 * the fields through Shift.
 */
#include "kovenwin/dialogs/Timezone.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveSets.h"
#include "kovenwin/dialogs/FormTexts.h"
#include "platform/ui/Messages.h"

#include "ui_TTimezone.h"

TTimezone* Timezone = nullptr;

TTimezone::TTimezone() : Form(platform::designedForm<Ui::TTimezone>())
{
    Timezone = this;
    Invalid = false;
    onClick("OkBtn", [this] { OKBtnClick(); });
}

TTimezone::~TTimezone()
{
    if (Timezone == this)
        Timezone = nullptr;
}

void TTimezone::OKBtnClick()
{
    Invalid = false;
    const int m = TextToMinutes(text("Timediff"));
    // Above 99:59 (also no time at all); the sign is the radio buttons'.
    if (m > kMaxTimeShift || m < 0) {
        setText("Timediff", "HH:MM");
        Invalid = true;
    }
}

bool TTimezone::formCloseQuery()
{
    const bool allowed = !Invalid || modalResult() != platform::kModalOk;
    if (!allowed)
        platform::beep();
    // The refusal lasts for one attempt; the next OK sets it anew if needed.
    Invalid = false;
    return allowed;
}

int TTimezone::Shift() const
{
    // The text holds the size and the Minus button the sign: 90 minutes with Minus checked gives
    // -90. An unusable text gives 0, which moves nothing.
    const int m = TextToMinutes(text("Timediff"));
    if (m < 0 || m > kMaxTimeShift)
        return 0;
    return isChecked("Minus") ? -m : m;
}

void TTimezone::ApplyShift()
{
    ApplyShift(MarkedRows());
}

void TTimezone::ApplyShift(const std::vector<bool>& marked)
{
    LogbookChanged = true;
    if (Logbook)
        ShiftDiveTimes(*Logbook, marked, Shift());
}

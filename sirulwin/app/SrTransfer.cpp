// The settings window's exchanges with the computer: Read, Write and Wake up through the
// transfer dialog, and the boxes of their outcomes.
#include "sirulwin/app/Sr.h"

#include "sirulwin/app/TransferWin.h"
#include "sirulwin/core/SettingsFrames.h"
#include "sirulwin/core/TransferReply.h"

namespace {

// The keys of the computer's error codes 1 to 4.
constexpr const char* kDeviceErrorKeys[] = {"CommErr", "WakeUp", "Change", "InReset"};

} // namespace

// Runs the dialog's Connect, SendFrame and Run in turn and sorts the outcome with
// ClassifyTransfer. The caller has already checked dialogs_.Transfer and set Busy; this method
// clears Busy again. lastSettings_ is replaced only on Success, so a failed or cancelled exchange
// keeps the previous read.
bool TSr::Transfer(const std::vector<std::uint8_t>& frame)
{
    TTransferWin& dlg = *dialogs_.Transfer;
    bool answered = false;
    if (!dlg.Connect()) {
        showError(dlg.Text("EseNotFound"));
    } else {
        dlg.SendFrame(frame);
        const int result = dlg.Run();
        const TBoxLink& link = dlg.Link();
        // The frame's fourth byte goes along, or 0 for a frame too short to have one.
        const TTransferReply reply =
            ClassifyTransfer(result, link.TransmissionError, link.MessageOk(), link.Message(), link.MessageFill(),
                             frame.size() > 3 ? frame[3] : 0);
        switch (reply.Outcome) {
        case TTransferOutcome::Success:
            answered = true;
            lastSettings_ = reply.Settings;
            break;
        case TTransferOutcome::Cancelled:
            break;
        case TTransferOutcome::Timeout:
            showInformation(dlg.Text("Timeout"));
            break;
        case TTransferOutcome::TransmErr:
            showError(dlg.Text("TransmErr"));
            break;
        case TTransferOutcome::DeviceError:
            // Codes count from 1 and the table from 0, so code 3 picks "Change".
            if (reply.DeviceCode >= 1 && reply.DeviceCode <= 4)
                showError(dlg.Text(kDeviceErrorKeys[reply.DeviceCode - 1]));
            else if (reply.DeviceCode == 5)
                showError(kEepromOnlyText);
            break;
        }
    }
    Busy = false;
    return answered;
}

void TSr::ReadBtnClick()
{
    if (Busy || !dialogs_.Transfer)
        return;
    Busy = true;
    dialogs_.Transfer->setCaption(dialogs_.Transfer->Text("Read"));
    if (Transfer(ReadFrame())) {
        // Shown and recorded only on success, when lastSettings_ holds this read.
        ShowSettings(lastSettings_);
        AppendHistory();
    }
}

void TSr::WriteBtnClick()
{
    // Button and menu item share this handler, and the button's state decides for both.
    if (Busy || !dialogs_.Transfer || !isEnabled("WriteBtn"))
        return;
    Busy = true;
    dialogs_.Transfer->setCaption(dialogs_.Transfer->Text("Write"));
    if (Transfer(WriteFrame(WriteListBytes(BuildWriteList())))) {
        // Writing stays off until ShowSettings enables it after the next successful read.
        setEnabled("WriteBtn", false);
        setEnabled("WriteItem", false);
    }
}

void TSr::WakeUpBtnClick()
{
    if (Busy || !dialogs_.Transfer)
        return;
    Busy = true;
    // The result is dropped, as a wake-up brings no settings to show; Transfer has already cleared
    // Busy.
    Transfer(WakeUpFrame());
}

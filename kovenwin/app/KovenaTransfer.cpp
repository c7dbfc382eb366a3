// The main window's Transfer and Interface commands.
#include "kovenwin/app/Kovena.h"

#include "kovenwin/app/TransferWin.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/ui/Messages.h"

namespace {

// These two values of the message's third byte announce dive data. Any other value is handled as
// an error report with its code in the next byte.
constexpr std::uint8_t kDiveReply = 0x55;
constexpr std::uint8_t kAllDivesReply = 0x33;

// The texts of the computer's error codes 1 to 4; 5 has a fixed text.
constexpr const char* kDeviceErrorKeys[] = {"CommErr", "WakeUp", "Change", "InReset"};
constexpr const char* kEepromError = "Device Err: Read only possible for EEPROM data";

// Clears the busy flag on every way out.
struct BusyFor {
    bool& flag;
    explicit BusyFor(bool& f) : flag(f) { flag = true; }
    ~BusyFor() { flag = false; }
};

} // namespace

// One transfer runs from start to end in this call: connect, request, wait, close the port, then
// decode or report and refill the list. A return before the result is examined skips the refill.
void TKovena::TransferButtonClick()
{
    if (!ready_ || busy_ || !TransferWin)
        return;
    // Set ahead of the first step that can open a dialog, so a second click meanwhile ends at the
    // check above.
    BusyFor busy(busy_);
    if (!EnsureNumbering())
        return;
    TTransferWin& t = *TransferWin;
    auto error = [&](const std::string& text) {
        platform::TranslatedBoxes boxes(ErrButton);
        platform::showMessage(window(), text, platform::MessageButtons::Ok, platform::MessageIcon::Error);
    };
    t.setItemIndex("Dives", Desktop.DivesChoice == 1 ? 1 : 0);
    if (!t.Connect(Desktop.PortSel, true)) {
        error(t.Text("EseNotFound"));
        return;
    }
    TBoxLink& link = t.Link();
    // An empty logbook has no last dive to ask, so its reference stamp is 0.
    link.ReferenceStamp = Logbook->Empty() ? 0 : Logbook->Last()->Stamp;
    t.SendRequest();
    link.ResetBlock();
    link.ResetReceive();
    const int result = t.Run();
    // Closed before the result is looked at, so that a cancelled or timed-out run leaves no open
    // port either.
    t.ClosePort();
    // With no entry selected the index can be -1, which the cast would turn into 255; the lower
    // bound stores 0 instead.
    Desktop.DivesChoice = static_cast<std::uint8_t>(std::max(0, t.itemIndex("Dives")));

    if (result == TBoxLink::kCancelled)
        return;
    if (result == TBoxLink::kCountdownEnded) {
        platform::TranslatedBoxes boxes(InfoButton);
        platform::showMessage(window(), t.Text("Timeout"), platform::MessageButtons::Ok,
                              platform::MessageIcon::Information);
        return;
    }
    // The message bytes are read only once the block has passed both checks.
    if (!link.TransmissionError && link.MessageOk()) {
        const std::uint8_t command = link.Message()[2];
        if (command == kDiveReply || command == kAllDivesReply) {
            const TDecodeOutcome decoded = t.DecodeDump(InfoButton, WarnButton);
            if (decoded.result == TDecodeResult::Malformed)
                error(t.Text("TransmErr"));
            // Sorting comes before the refill below, because the row selected there is the last
            // one. It also runs after a malformed dump.
            Logbook->SortByDate();
            if (decoded.full)
                refuse("The logbook holds 32767 dives; the further dives were not added.");
        } else {
            const std::uint8_t code = link.Message()[3];
            // Code 1 takes key 0, "CommErr", and code 4 takes key 3, "InReset". A code of 0 or
            // above 5 shows no message.
            if (code >= 1 && code <= 4)
                error(t.Text(kDeviceErrorKeys[code - 1]));
            else if (code == 5)
                error(kEepromError);
        }
    } else {
        error(t.Text("TransmErr"));
    }
    CurrentDive = nullptr;  // every window shows the logbook as it is now
    // Failed transfers get here too. An empty logbook gives row -1 in both calls.
    FillDiveList(Logbook->Count() - 1);
    SelectDive(Logbook->Count() - 1);
}

void TKovena::InterfaceClick()
{
    TComOpt options;
    platform::LanguagePack::instance().switchForm(options);
    if (options.showModal() != platform::kModalOk)
        return;
    const int chosen = options.itemIndex("ComPort");
    if (chosen < 0 || chosen > 9)
        return;
    // The port goes into the high four bits and the low four are kept: choice 2 with 0x13 stored
    // gives 0x23. The range check above keeps the result within a byte.
    Desktop.PortSel = static_cast<std::uint8_t>(chosen << 4 | (Desktop.PortSel & 0x0F));
    Desktop.RtsLine = options.isChecked("AppleTalk") ? 1 : 0;
}

#pragma once
// The transfer dialog: it finds the interface box, sends the dive request, receives the
// reply in blocks while its progress bar moves and a countdown runs until the first block,
// and decodes the reply into the logbook. It lives for the whole run; each transfer reuses
// it. The interface dialog chooses the port the search uses.

#include "kovenwin/core/DiveDump.h"
#include "kovenwin/linkdialog/LinkDialog.h"
#include "platform/ui/MessageTranslator.h"

#include <cstdint>

class TTransferWin : public TLinkDialog {
public:
    TTransferWin();

    // Finds the box from the port selection (PortSel of the desktop), opening ports or on
    // the port that is open; RTS follows the desktop's RtsLine.
    bool Connect(std::uint8_t& portSelection, bool open);
    // The dive request of the Dives choice.
    void SendRequest();
    // Decodes the complete reply into the logbook, with the boxes it shows through the
    // translators given.
    TDecodeOutcome DecodeDump(platform::MessageTranslator& info, platform::MessageTranslator& warn);

    void DivesClick();

private:
    void ShowGauge(int percent) override;
    void EnableDives(bool enabled) override;

    int divesShown_ = 0;
};

// The interface dialog: "AUTO" and the ports the driver offers (at most COM9), and the
// hidden box that raises RTS.
class TComOpt : public platform::Form {
public:
    TComOpt();
};

#pragma once
// The transfer dialog of the settings program: it finds the interface box on the ports
// of SR.DSK's selection, opening each one it tries, sends one command frame and waits for
// the computer's reply while a countdown of 60 seconds runs to the end of the exchange. It
// lives for the whole run and keeps its place in SR.DSK.

#include "kovenwin/linkdialog/LinkDialog.h"

#include <cstdint>
#include <vector>

class TTransferWin : public TLinkDialog {
public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 171;

    // Takes its place from SrDesk.
    TTransferWin();

    // Finds the box from SrDesk's port selection; in AUTO the port it answered on goes to
    // the selection's low nibble.
    bool Connect();
    // The frame sent and acknowledged, the reply then awaited afresh.
    void SendFrame(const std::vector<std::uint8_t>& frame);

protected:
    // Besides closing the port, the dialog's place goes to SrDesk.
    void formClose(platform::CloseAction& action) override;
};

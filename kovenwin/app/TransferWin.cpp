/*
 * Ties the transfer dialog to one link object: the port search comes first, then the request, and
 * at the end the filled message goes to the decoder together with the open logbook. divesShown_
 * remembers which choice the last request carried, so that a click can tell whether a new request
 * is needed.
 */
#include "kovenwin/app/TransferWin.h"

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "platform/ui/Messages.h"

#include "ui_TComOpt.h"
#include "ui_TTransferWin.h"

#include <QProgressBar>

#include <algorithm>

TTransferWin::TTransferWin()
    : TLinkDialog(platform::designedForm<Ui::TTransferWin>(), TLinkVariant::Logbook(), "vTimeOut")
{
    for (const char* item : {"DivesNewer", "DivesAll"})
        onClick(item, [this] {
            // A click on the choice already requested must not start another search.
            if (itemIndex("Dives") != divesShown_)
                DivesClick();
        });
}

bool TTransferWin::Connect(std::uint8_t& portSelection, bool open)
{
    return Link().Connect(portSelection, Desktop.RtsLine != 0, open);
}

void TTransferWin::SendRequest()
{
    // A negative index counts as 0, the newer dives.
    divesShown_ = std::max(0, itemIndex("Dives"));
    Link().SendRequest(divesShown_);
}

// ---------------------------------------------------------------- the dives choice

void TTransferWin::DivesClick()
{
    // The search lets events run: the choice waits until the box answered again.
    setEnabled("Dives", false);
    Link().Connected = false;
    Connect(Desktop.PortSel, false);
    SendRequest();
    Desktop.DivesChoice = static_cast<std::uint8_t>(divesShown_);
}

// ---------------------------------------------------------------- decoding

TDecodeOutcome TTransferWin::DecodeDump(platform::MessageTranslator& info, platform::MessageTranslator& warn)
{
    // The callbacks refer to the caller's info and warn, so ask must not outlive this call.
    TDecodeQuestions ask;
    ask.NotSupported = [&] {
        platform::TranslatedBoxes boxes(info);
        platform::showMessage(window(), "Dive computer not supported by this Kovena version!",
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
    };
    ask.AcceptOtherComputer = [&] {
        platform::TranslatedBoxes boxes(warn);
        return platform::showMessage(window(), Text("DCChanged"), platform::MessageButtons::YesNo,
                                     platform::MessageIcon::Information) == platform::Answer::Yes;
    };
    return DecodeDiveReply(Link().Message(), Link().MessageFill(), Link().ReferenceStamp, *Logbook, ask);
}

// ---------------------------------------------------------------- progress and choice

void TTransferWin::ShowGauge(int percent)
{
    if (auto* gauge = controlAs<QProgressBar>("Gauge"))
        gauge->setValue(percent);
}

void TTransferWin::EnableDives(bool enabled) { setEnabled("Dives", enabled); }

// ---------------------------------------------------------------- the interface dialog

TComOpt::TComOpt() : Form(platform::designedForm<Ui::TComOpt>())
{
    setVisible("AppleTalk", false);
    addItem("ComPort", "AUTO");
    // Nine is also the highest port nibble that the desktop file accepts on reading.
    const int count = std::min(TCate::PortCount(), 9);
    for (int n = 1; n <= count; ++n)
        addItem("ComPort", "COM" + std::to_string(n));
    // The high nibble is the list index itself: 0x31 gives 3, COM3, and 0x01 gives 0, AUTO. With
    // only two ports offered, 3 shows AUTO in the list while PortSel keeps its value.
    const int chosen = Desktop.PortSel >> 4;
    setItemIndex("ComPort", chosen <= count ? chosen : 0);
    setChecked("AppleTalk", Desktop.RtsLine != 0);
}

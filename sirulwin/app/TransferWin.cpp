/*
 * Ties the general link dialog to SrDesk, which supplies the window's place and the port selection
 * and takes the place back on each close. The record reaches the disk only when the settings
 * window closes and saves it.
 */
#include "sirulwin/app/TransferWin.h"

#include "sirulwin/app/ProgramState.h"

#include "ui_TTransferWin.h"

#include <algorithm>

TTransferWin::TTransferWin()
    : TLinkDialog(platform::designedForm<Ui::TTransferWin>(), TLinkVariant::Settings(), "vTimeout")
{
    // The outer frame has the size the installer centres; it cannot be resized.
    setBounds(QRect(SrDesk.TransferLeft, SrDesk.TransferTop, kWidth, kHeight));
    window()->setFixedSize(window()->size());
}

bool TTransferWin::Connect() { return Link().Connect(SrDesk.PortSel, false, true); }

void TTransferWin::SendFrame(const std::vector<std::uint8_t>& frame) { Link().SendFrame(frame.data(), frame.size()); }

void TTransferWin::formClose(platform::CloseAction& action)
{
    TLinkDialog::formClose(action);
    const QRect place = bounds();
    // Clamped so that a far-off coordinate stops at the 16-bit limit instead of wrapping round.
    SrDesk.TransferLeft = static_cast<std::int16_t>(std::clamp(place.left(), -32768, 32767));
    SrDesk.TransferTop = static_cast<std::int16_t>(std::clamp(place.top(), -32768, 32767));
}

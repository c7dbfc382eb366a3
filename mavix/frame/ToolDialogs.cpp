/*
 * Implements three small input dialogs whose public members carry the values in and out. The
 * caller sets the members and runs the dialog; exchange then moves them to the controls or back,
 * depending on the direction of the DataExchange. The time shift is one signed number of minutes
 * outside, but an unsigned text plus two sign buttons on screen.
 */
#include "mavix/frame/ToolDialogs.h"

#include "mavix/frame/FrameCommands.h"
#include "platform/ui/Messages.h"

#include "ui_dlg142.h"
#include "ui_dlg143.h"
#include "ui_dlg197.h"

#include <QLineEdit>

#include <cstdint>
#include <limits>

namespace {

const platform::DialogTemplate kTemplate142 = platform::formTemplate<Ui::Dlg142>(142);
const platform::DialogTemplate kTemplate143 = platform::formTemplate<Ui::Dlg143>(143);
const platform::DialogTemplate kTemplate197 = platform::formTemplate<Ui::Dlg197>(197);

// Dive numbers are limited to 16 bits, -32768 to 32767, although the members are plain ints.
constexpr int kMinNumber = std::numeric_limits<std::int16_t>::min();
constexpr int kMaxNumber = std::numeric_limits<std::int16_t>::max();

} // namespace

CRenumberDlg::CRenumberDlg(QWidget* parent) : platform::Dialog(kTemplate142, parent) {}

bool CRenumberDlg::initDialog()
{
    // The field is filled before its text is selected; selecting first would cover nothing. With
    // the number selected, typing replaces it.
    exchangeData(false);
    focusItem(1106);
    if (auto* edit = controlAs<QLineEdit>(1106))
        edit->selectAll();
    return false;
}

void CRenumberDlg::exchange(platform::DataExchange& dx)
{
    dx.numberOrKeep(1106, m_first, kMinNumber, kMaxNumber);
}

CRenumberRangeDlg::CRenumberRangeDlg(QWidget* parent) : platform::Dialog(kTemplate197, parent) {}

void CRenumberRangeDlg::exchange(platform::DataExchange& dx)
{
    dx.numberOrKeep(1389, m_first, kMinNumber, kMaxNumber);
    dx.numberOrKeep(1390, m_last, kMinNumber, kMaxNumber);
    dx.numberOrKeep(1391, m_newStart, kMinNumber, kMaxNumber);
}

CTimeShiftDlg::CTimeShiftDlg(QWidget* parent) : platform::Dialog(kTemplate143, parent) {}

bool CTimeShiftDlg::initDialog()
{
    exchangeData(false);
    focusItem(1057);
    if (auto* edit = controlAs<QLineEdit>(1057))
        edit->selectAll();
    return false;
}

void CTimeShiftDlg::exchange(platform::DataExchange& dx)
{
    if (dx.fromControls()) {
        std::string text;
        dx.text(1057, text);
        // The sign comes from the buttons alone: "-1:30" would read as -60 + 30 minutes.
        if (text.find('-') != std::string::npos) {
            // Returning here leaves m_shift, m_sign and the dive range at their previous values.
            platform::showMessageId(this, 62611);
            dx.fail(1057);
            return;
        }
        // The sign must be read before the text is parsed: "1:30" with the minus button gives -90.
        dx.radio({1024, 1026}, m_sign);
        m_shift = ParseTimeShift(text, m_sign == 1);
    } else {
        // The sign is derived from the shift, so a value the caller put in m_sign is overwritten.
        // A shift of 0 shows as plus.
        m_sign = m_shift < 0 ? 1 : 0;
        std::string text = FormatTimeShift(m_shift);
        dx.text(1057, text);
        dx.radio({1024, 1026}, m_sign);
    }
    dx.numberOrKeep(1104, m_from, kMinNumber, kMaxNumber);
    dx.numberOrKeep(1105, m_to, kMinNumber, kMaxNumber);
}

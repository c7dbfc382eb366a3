/*
 * Runs the choice of layout and range, moving values between the controls and the public members
 * that the caller fills before runModal and reads afterwards. Clicks on the layout buttons only
 * switch the range fields on or off.
 */
#include "mavix/print/PrintSelectDlg.h"

#include "ui_dlg181.h"

namespace {
const platform::DialogTemplate kTemplate181 = platform::formTemplate<Ui::Dlg181>(181);
constexpr int kLayoutButtons[] = {CPrintSelectDlg::kIdBoxes, CPrintSelectDlg::kIdList,
                                  CPrintSelectDlg::kIdCover};
} // namespace

CPrintSelectDlg::CPrintSelectDlg(QWidget* parent) : Dialog(kTemplate181, parent)
{
    for (int id : kLayoutButtons)
        onClicked(id, [this] { UpdateRangeFields(); });
}

bool CPrintSelectDlg::initDialog()
{
    Dialog::initDialog();
    UpdateRangeFields();
    // The focus starts on the layout chosen.
    for (int id : kLayoutButtons)
        if (isItemChecked(id))
            focusItem(id);
    // False, since the focus has already been placed by hand.
    return false;
}

void CPrintSelectDlg::exchange(platform::DataExchange& dx)
{
    // The layout is exchanged first because the test below depends on the value just read.
    dx.radio({kIdBoxes, kIdList, kIdCover}, m_layout);
    // The cover page takes no range: what its disabled fields hold is not read.
    if (!dx.fromControls() || m_layout != 2) {
        dx.number(kIdFrom, m_from, kMinNumber, kMaxNumber);
        dx.number(kIdTo, m_to, kMinNumber, kMaxNumber);
    }
    dx.check(kIdUseLine, m_useLine);
}

void CPrintSelectDlg::UpdateRangeFields()
{
    const bool range = !isItemChecked(kIdCover);
    enableItem(kIdFrom, range);
    enableItem(kIdTo, range);
}

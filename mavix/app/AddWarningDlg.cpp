/*
 * Runs the start-up warning and the about box on the platform's dialog templates. The warning's
 * setting travels from the caller into m_bShowAtStart, through exchange to the check box and back.
 * The about box shows the text its caller put into m_language before running it.
 */
#include "mavix/app/AddWarningDlg.h"

#include "mavix/core/StringTable.h"
#include "platform/ui/Controls.h"

#include "ui_dlg100.h"
#include "ui_dlg201.h"

namespace {

const platform::DialogTemplate kTemplate100 = platform::formTemplate<Ui::Dlg100>(100);
const platform::DialogTemplate kTemplate201 = platform::formTemplate<Ui::Dlg201>(201);

} // namespace

CAddWarningDlg::CAddWarningDlg(QWidget* parent) : Dialog(kTemplate201, parent) {}

bool CAddWarningDlg::ShowIfWanted(int& showSetting, QWidget* parent)
{
    if (showSetting == 0)
        return false;
    CAddWarningDlg dlg(parent);
    dlg.m_bShowAtStart = showSetting != 0;
    // Only OK changes the setting. With the box cleared, OK stores 0 and the next call returns
    // false at once; after a cancel the warning comes again.
    if (dlg.runModal() == platform::kResultOk)
        showSetting = dlg.m_bShowAtStart;
    return true;
}

bool CAddWarningDlg::initDialog()
{
    // White on red for the warning, white on green for what is allowed.
    for (int id : {kIdAttention, kIdInsertDelete})
        platform::setControlColors(control(id), platform::Color(kWhite), platform::Color(kRed));
    platform::setControlColors(control(kIdAttach), platform::Color(kWhite), platform::Color(kGreen));
    return Dialog::initDialog();
}

void CAddWarningDlg::exchange(platform::DataExchange& dx)
{
    dx.check(kIdShowAtStart, m_bShowAtStart);
}

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(kTemplate100, parent) {}

void CAboutDlg::exchange(platform::DataExchange& dx)
{
    dx.show(kIdLanguage, m_language);
}

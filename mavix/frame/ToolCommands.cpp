/*
 * Runs the dive tools behind the frame's menu commands, mostly as modal dialogs working on the
 * global logbook. Apart from pasting and clearing the clipboard, the commands do nothing while the
 * logbook is empty. Results reach the screen through the frame's view, which is looked up on each
 * use and may be absent. The quick search and the export options live in globals, so a dialog
 * starts from the values last accepted.
 */
#include "mavix/frame/ToolCommands.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/CodePage.h"
#include "mavix/core/Logbook.h"
#include "mavix/frame/FrameCommands.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "mavix/tools/DiveClipboard.h"
#include "mavix/tools/ExcelExport.h"
#include "mavix/tools/dialogs/DiveRangeDlg.h"
#include "mavix/tools/dialogs/ExcelExportDlg.h"
#include "mavix/tools/dialogs/FillDivesDlg.h"
#include "mavix/tools/dialogs/SearchDiveDlg.h"
#include "mavix/tools/dialogs/SearchReplaceDlg.h"
#include "mavix/tools/dialogs/SelectionDlg.h"
#include "mavix/tools/dialogs/TableViewDlg.h"
#include "mavix/tools/dialogs/ToolDialogHelpers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"

namespace {

enum : unsigned {
    IDS_OUT_OF_RANGE = 62502,
    IDS_NOT_FOUND = 62503,
    IDS_NO_FIELDS = 62618,
};

bool HasDives() { return theLogbook.m_diveCount > 0; }

// These are the numbers the dives carry, while the argument is a position from 1 to m_diveCount.
// Renumbered dives can start at 101, for example. Both need at least one dive, which ExcelExport
// checks first.
int FirstNumber() { return theLogbook.GetDiveNumber(1); }
int LastNumber() { return theLogbook.GetDiveNumber(theLogbook.m_diveCount); }

void UpdateView(CMainFrame& frame)
{
    if (CMavixView* view = frame.View())
        view->UpdateView();
}

void GoToDive(CMainFrame& frame, int n)
{
    if (CMavixView* view = frame.View())
        view->GoToDive(n);
}

// A tool dialog that changes dives in place; the view shows them afterwards.
template <class Dlg>
void ChangeDives(CMainFrame& frame)
{
    if (!HasDives())
        return;
    Dlg dlg(&frame);
    dlg.runModal();
    // The dialog's result is not looked at, so the view is refreshed after a cancel too.
    UpdateView(frame);
}

void ClipboardCopy(CMainFrame& frame)
{
    if (!HasDives())
        return;
    // Copy calls back with a proposed range, which the dialog shows and may change. On cancel the
    // callback returns false and leaves first and last untouched.
    const auto result = theDiveClipboard.Copy([&frame](int& first, int& last) {
        CDiveRangeDlg dlg(&frame);
        dlg.m_first = first;
        dlg.m_last = last;
        if (dlg.runModal() != platform::kResultOk)
            return false;
        first = dlg.m_first;
        last = dlg.m_last;
        return true;
    });
    if (result == CDiveClipboard::CopyResult::OutOfRange)
        platform::showMessageId(&frame, IDS_OUT_OF_RANGE);
}

void ClipboardPaste(CMainFrame& frame)
{
    // Only the clipboard is tested, not HasDives, so dives can be pasted into an empty logbook.
    // The paste changes which dives exist, so the dive list is refilled before the view is
    // updated.
    if (theDiveClipboard.GetCount() == 0)
        return;
    theDiveClipboard.Paste();
    if (CMavixView* view = frame.View())
        view->FillDiveList();
    UpdateView(frame);
}

// One dialog serves two commands: searchForm is false for 32787 and true for 32805. Only the first
// form can go on to open the logbook it created, and only when the frame has an opener installed.
void Selection(CMainFrame& frame, bool searchForm)
{
    if (!HasDives())
        return;
    CSelectionDlg dlg(&frame, searchForm);
    dlg.m_goToDive = [&frame](int n) { GoToDive(frame, n); };
    dlg.runModal();
    if (!searchForm && dlg.m_created && dlg.m_open && frame.m_openLogbookFile)
        frame.m_openLogbookFile(dlg.m_path);
}

void QuickSearchDialog(CMainFrame& frame)
{
    if (!HasDives())
        return;
    // A negative kind means no search is set, which is no valid preset for the dialog's field, so
    // the dialog starts with 0.
    if (theQuickSearch.kind < 0)
        theQuickSearch.kind = 0;
    CSearchDiveDlg dlg(&frame);
    dlg.m_field = theQuickSearch.kind;
    dlg.m_activity = theQuickSearch.activity;
    dlg.m_text = theQuickSearch.text;
    // The stored text is converted for the dialog; on the way back it goes through SetText instead
    // of a plain assignment.
    theCodePage.ToAnsiStr(dlg.m_text);
    if (dlg.runModal() != platform::kResultOk) {
        // No kind: forward and backward search are off.
        theQuickSearch.kind = -1;
        return;
    }
    theQuickSearch.kind = dlg.m_field;
    theQuickSearch.activity = dlg.m_activity;
    theQuickSearch.SetText(dlg.m_text);
    // Dive positions start at 1, which leaves 0 free to mean that nothing matched.
    const int found = QuickSearchFind(theQuickSearch, 1, true);
    if (found)
        GoToDive(frame, found);
    else
        platform::showMessage(&frame, QuickSearchNotFoundText(theQuickSearch, true),
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
}

void TableView(CMainFrame& frame)
{
    if (!HasDives())
        return;
    CTableViewDlg dlg(&frame);
    dlg.m_goToDive = [&frame](int n) { GoToDive(frame, n); };
    dlg.runModal();
}

// Asks for the file first, then for the options, and writes only after both dialogs were accepted
// and the options passed the checks. Cancelling either dialog leaves the stored options unchanged.
void ExcelExport(CMainFrame& frame)
{
    if (!HasDives())
        return;
    platform::FileDialogOptions options;
    options.save = true;
    options.defaultExt = "xls";
    options.initialName = "*.xls";
    options.overwritePrompt = true;
    const std::optional<std::string> path = platform::runFileDialog(&frame, options);
    if (!path)
        return;

    CExcelExportDlg dlg(&frame);
    dlg.m_first = FirstNumber();
    dlg.m_last = LastNumber();
    dlg.m_fieldBits = static_cast<std::uint32_t>(theSettings.m_excelFields);
    dlg.m_separator = theSettings.m_excelSeparator;
    dlg.m_sign = theSettings.m_excelSign;
    dlg.m_timeFormat = theSettings.m_excelTimeFormat;
    if (dlg.runModal() != platform::kResultOk)
        return;
    // The limits are dive numbers, not positions: with dives numbered 101 to 250, a start of 100
    // or an end of 251 is refused.
    if (dlg.m_first < FirstNumber() || dlg.m_last > LastNumber()) {
        platform::showMessageId(&frame, IDS_OUT_OF_RANGE);
        return;
    }
    if (dlg.m_fieldBits == 0) {
        platform::showMessageId(&frame, IDS_NO_FIELDS);
        return;
    }
    // Stored before the export runs, so the chosen options are kept even if writing the file
    // fails.
    theSettings.m_excelFields = static_cast<int>(dlg.m_fieldBits);
    theSettings.m_excelSeparator = dlg.m_separator;
    theSettings.m_excelSign = dlg.m_sign;
    theSettings.m_excelTimeFormat = dlg.m_timeFormat;

    const CExportFields fields;
    std::string error;
    switch (ExportToFile(fields, *path, dlg.m_first, dlg.m_last, dlg.m_fieldBits,
                         dlg.m_separator, dlg.m_sign, dlg.m_timeFormat, &error)) {
    case ExportResult::Written:
        break;
    case ExportResult::DiveNotFound:
        platform::showMessageId(&frame, IDS_NOT_FOUND);
        break;
    case ExportResult::WriteFailed:
        ShowSaveFailed(&frame, *path, error);
        break;
    }
}

} // namespace

void InstallToolCommands(CMainFrame& frame)
{
    CMainFrame* f = &frame;
    frame.onCommand(32826, [f] { ChangeDives<CFillDivesDlg>(*f); });
    frame.onCommand(32816, [f] { ChangeDives<CSearchReplaceDlg>(*f); });
    frame.onCommand(32818, [f] { ClipboardCopy(*f); });
    frame.onCommand(32819, [f] { ClipboardPaste(*f); });
    frame.onCommand(32820, [] { theDiveClipboard.Clear(); });
    frame.onCommand(32787, [f] { Selection(*f, false); });
    frame.onCommand(32805, [f] { Selection(*f, true); });
    frame.onCommand(32801, [f] { QuickSearchDialog(*f); });
    frame.onCommand(32788, [f] { TableView(*f); });
    frame.onCommand(32822, [f] { ExcelExport(*f); });
}

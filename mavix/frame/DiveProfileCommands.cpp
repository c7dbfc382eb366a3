/*
 * Connects five menu commands to the import, manual dive, split and merge tools.
 * InstallDiveProfileCommands stores one handler per command id in the frame. Each runs its tool to
 * the end and then refreshes the view, even if the user cancelled or nothing changed.
 */
#include "mavix/frame/DiveProfileCommands.h"

#include "mavix/core/Logbook.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "mavix/tools/DiveMergeSplit.h"
#include "mavix/tools/FileImports.h"
#include "mavix/tools/dialogs/ManualDiveDlg.h"

#include <string>

namespace {

void UpdateView(CMainFrame& frame)
{
    // View() gives nullptr when the frame has no CMavixView, and the refresh is then skipped.
    if (CMavixView* view = frame.View())
        view->UpdateView();
}

// The import inserts its dive through the store, which refreshes the view.
template <class Import>
void ImportFile(CMainFrame& frame)
{
    Import import;
    std::string path;
    if (import.ChooseFile(path))
        import.ReadFile(path);
    UpdateView(frame);
}

} // namespace

void InstallDiveProfileCommands(CMainFrame& frame)
{
    // The handlers copy this pointer, not the reference, so the frame must outlive them.
    CMainFrame* f = &frame;
    frame.onCommand(32829, [f] { ImportFile<CCitizenImport>(*f); });
    frame.onCommand(32834, [f] { ImportFile<CMaresImport>(*f); });
    frame.onCommand(32789, [f] {
        CManualDiveDlg dlg(f);
        dlg.runModal();
        UpdateView(*f);
    });
    frame.onCommand(32790, [f] {
        CDiveSplitter().Split(theLogbook.m_currentDive);
        UpdateView(*f);
    });
    frame.onCommand(32791, [f] {
        CDiveMerger().MergeWithNext(theLogbook.m_currentDive);
        UpdateView(*f);
    });
}

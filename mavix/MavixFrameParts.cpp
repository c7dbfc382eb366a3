#include "mavix/MavixFrameParts.h"

#include "mavix/app/MavixApp.h"
#include "mavix/app/MavixDoc.h"
#include "mavix/app/SplashWnd.h"
#include "mavix/frame/MainFrame.h"
#include "mavix/frame/MavixView.h"
#include "mavix/core/Logbook.h"
#include "mavix/stats/EquipmentInventory.h"
#include "mavix/ui/DiveEditDlg.h"

namespace {

// The main frame as the program creates it: the splash window comes up with it.
class CMavixMainFrame final : public CMainFrame {
public:
    CMavixMainFrame()
    {
        // A logbook the frame opens (the selection file) goes through the document.
        m_openLogbookFile = [](const std::string& path) {
            return theDoc && theDoc->OpenLogbookFile(path);
        };
    }

    bool onCreate() override
    {
        if (!CMainFrame::onCreate())
            return false;
        CSplashWnd::ShowSplashScreen(this);
        return true;
    }
};

} // namespace

void UseMavixMainWindow()
{
    // Editing, new dives and paste run through the dive edit dialog from the start.
    theLogbook.SetDiveEditor(&theDiveEditDlgEditor);
    // Start-up looks for due equipment revisions; the view announces one at its first paint.
    CMavixApp::s_checkRevisionsDue = [] { CheckRevisionsDue(theRevisionDue); };
    CMavixApp::SetFrameParts([] { return std::make_unique<CMavixMainFrame>(); },
                             [](platform::SdiFrame& frame) { return CMavixView::Make(frame); });
}

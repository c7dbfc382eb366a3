#pragma once
// The main window of Mavix: menu 128, accelerator table 128, tool bar 128 and the status
// bar around the one view, and the commands that the frame serves itself (the one-dive
// clipboard, the quick search, renumbering, the time shift, the preview switch, the
// bars and the external program).
//
// Commands travel the route of the single-document frame (view, document, frame,
// application). A command of the table with a rule other than "always" is enabled when
// a target on the route has a handler for it and its rule holds; a command whose feature
// is not there has no handler and stays disabled. Features give their handlers to the
// frame with onCommand.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/LogbookObserver.h"
#include "platform/ui/SdiFrame.h"

#include <functional>
#include <string>

class CMavixView;
class QMenu;
class QToolBar;

// The one-dive clipboard of the frame and whether it holds a dive.
extern DiveRecord theFrameClipboard;
extern int theFrameClipboardFull;

class CMainFrame : public platform::SdiFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    CMavixView* View() const;

    // Menus, keys, tool bar, status bar and the frame's own commands.
    bool onCreate() override;
    // The help popup gets its "tips" item once; the external program's item its caption.
    void onInitMenu(QMenu* menu) override;
    void onClose() override;

    // Whether a target on the route has a handler for the command.
    bool RouteHasHandler(int id) const;
    // Whether the rule of the command table holds for the command now.
    bool RuleHolds(int id) const;

    QMenu* Popup(const std::string& caption) const;  // a top-level popup by its caption
    QToolBar* ToolBar() const { return m_toolBar; }

    // --- the commands of the frame ---
    void OnEditCopy();
    void OnEditPaste();
    void OnSearchForward();
    void OnSearchBackward();
    void OnRenumberAll();
    void OnRenumberRange();
    void OnTimeShift();
    void OnPreviewSwitch();
    void OnExternProgram();
    // The options dialog; after OK the tank list follows the units and the view shows them.
    void OnOptions();

    // The start of the external program; a test may replace it. True when started, else
    // false with the reason in error.
    std::function<bool(const std::string& program, std::string* error)> m_startProgram;
    // Opens a logbook file in place of the open one, asking to save changes first; true
    // when it was opened. The program hands in the document's own opening.
    std::function<bool(const std::string& path)> m_openLogbookFile;

private:
    class Messages;

    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void InstallCommands();
    void LoadBarState();
    void SaveBarState();
    void SavePlacement();
    void UpdateView();

    QToolBar* m_toolBar = nullptr;
    QMenu* m_helpPopup = nullptr;  // created at run time when the menu has none
    std::map<std::string, QMenu*> m_popups;
    Messages* m_messages = nullptr;
    CLogbookMessages* m_previousMessages = nullptr;
};

// The main frame (null while none exists).
extern CMainFrame* theMainFrame;

#pragma once
// The main window of Mavix: menu 128, accelerator table 128, tool bar 128 and the status
// bar around the one view, and the commands that the frame serves itself (the one-dive
// clipboard, the quick search, renumbering, the time shift, the preview switch, the
// bars and the external program).
//
// Every command goes through OnCommand, which runs it only while IsCommandEnabled says
// so: a command is enabled when it has a handler and its rule of the command table
// holds. Commands served elsewhere (the document, the application, features of their
// own) get their handler through SetCommandHandler; until then they stay disabled.
// Enabling is evaluated when a menu opens, at idle time for the tool bar, and again when
// a key fires, so the key of a disabled command does nothing.

#include "mavix/core/DiveRecord.h"
#include "mavix/core/LogbookObserver.h"

#include <QKeyCombination>
#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

class CMavixView;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

// The one-dive clipboard of the frame and whether it holds a dive.
extern DiveRecord theFrameClipboard;
extern int theFrameClipboardFull;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CMavixView* View() const { return m_view; }

    // --- commands ---
    using Handler = std::function<void()>;
    // Gives a command its handler (an empty one takes it away).
    void SetCommandHandler(int id, Handler handler);
    bool HasHandler(int id) const;
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    // Runs the command when it is enabled; false when it did not run.
    bool OnCommand(int id);
    // Posts a command, as the view's context menu and double click do.
    void PostCommand(int id);
    // A key as accelerator table 128 maps it; true when a command ran.
    bool TranslateAccelerator(QKeyCombination key);

    // The menu as the class library sees it when it opens: the help popup gets its
    // "tips" item once, the external program's item its caption.
    void OnInitMenu();
    // The enabled and checked states of every menu item and tool-bar button.
    void UpdateCommandUI();

    // --- what tests and features reach ---
    QAction* MenuAction(int id) const;      // nullptr when the menu has none
    QAction* ToolBarAction(int id) const;   // nullptr when the tool bar has none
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

    // The start of the external program; a test may replace it. True when started.
    std::function<bool(const std::string& program)> m_startProgram;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Messages;

    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void InstallOwnHandlers();
    void LoadBarState();
    void SaveBarState();
    bool RuleHolds(int id) const;
    void UpdateMenu(QMenu* menu);
    void AfterCommand();

    CMavixView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_helpPopup = nullptr;       // created at run time when the menu has none
    QTimer* m_idleTimer = nullptr;
    std::map<int, Handler> m_handlers;
    std::map<int, QAction*> m_menuActions;
    std::map<int, QAction*> m_toolActions;
    std::map<std::string, QMenu*> m_popups;
    Messages* m_messages = nullptr;
    CLogbookMessages* m_previousMessages = nullptr;
};

// The main frame (null while none exists).
extern CMainFrame* theMainFrame;

#pragma once
// The single-document frame: one application, one document, one frame window, one view.
//
// - SdiApp runs the program: start-up (initInstance), the document template, the command
//   line, the recent-file list, new / open of documents, the event loop and exit. Its own
//   commands: new, open, print setup, the recent-file entries and exit.
// - SdiDocument holds the data: path, title, modified flag; new, open, save and save as
//   with the "save changes?" question. Its own commands: save and save as.
// - SdiFrame is the main window (a QMainWindow): menus, accelerators, tool bars, the
//   title ("<title> - <application>", "<title> * - <application>" while modified),
//   dropped files, and the route of every command (view, document, frame, application).
// - SdiView is the view inside the frame (any widget; a form view is a Dialog on its
//   template that also derives from SdiView).
//
// Enabling: a menu's items are asked for their state when the menu opens, the tool bar's
// buttons whenever the program falls idle, and a key's command once more when the key
// fires; a disabled command's key does nothing. The frame's keys win over the focused
// control of the frame (a text field does not see Ctrl+C when the frame maps it); modal
// dialogs are windows of their own and keep their keys.
//
// Texts of menus, tool tips and prompts are Windows-1252. Paths and titles (made from file
// names) are the system's own (UTF-8).

#include "platform/ui/SdiCommand.h"

#include <QKeySequence>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QIcon;
class QMenu;
class QToolBar;

namespace platform {

class SdiApp;
class SdiDocument;
class SdiFrame;

// --- the recent-file list ---------------------------------------------------------------

// Up to size() paths, the latest first, kept in the INI section "Recent File List" as
// "File1" ... "FileN" of the current profile.
class SdiRecentFiles {
public:
    explicit SdiRecentFiles(int size = 8, std::string section = "Recent File List");

    int size() const { return size_; }
    const std::vector<std::string>& entries() const { return entries_; }
    // Puts the path first; a path already there moves up (names compared exactly).
    void add(const std::string& path);
    void remove(int index);
    void clear() { entries_.clear(); }

    // Reads the entries from the current profile (empty keys skipped).
    void load();
    // Writes the entries to the current profile, removing keys beyond them. False (with a
    // reason) when the write failed.
    bool save(std::string* error = nullptr) const;

    // The menu text of entry index: "&1 <path>" with '&' doubled (Windows-1252).
    std::string menuText(int index) const;

private:
    int size_;
    std::string section_;
    std::vector<std::string> entries_;
};

// --- the command line ---------------------------------------------------------------------

// What the command line asks for. An option is '-' or '/' and one of the names below in
// any letter case; other words that begin with '-' are ignored, every other word is a
// path ("/home/x.log" too): -p <file> (or --print)
// prints and ends, -pt <file> <printer> [<driver> <port>] prints to a printer, -dde is
// a plain start, -Embedding and -Automation start without splash window and tips. The
// first other word is the file to open.
struct SdiCommandLine {
    enum class Action { FileNew, FileOpen, FilePrint, FilePrintTo, Nothing };
    Action action = Action::FileNew;
    std::string fileName;
    std::string printerName;
    bool showSplash = true;   // false when embedded or automated
    bool embedded = false;
    bool automated = false;

    static SdiCommandLine parse(const std::vector<std::string>& args);  // without argv[0]
};

// --- document, view, template ---------------------------------------------------------------

class SdiDocument : public CommandTarget {
public:
    SdiDocument();
    ~SdiDocument() override;

    SdiApp* app() const { return app_; }
    SdiFrame* frame() const { return frame_; }

    // The title shown in the frame (the file name without folder and extension).
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    // The file of the document ("" when it has none yet). Setting it also sets the title
    // and, with addToRecent, puts the path first in the recent-file list.
    const std::string& pathName() const { return path_; }
    virtual void setPathName(const std::string& path, bool addToRecent = true);
    void clearPathName() { path_.clear(); }

    virtual bool isModified() const { return modified_; }
    virtual void setModifiedFlag(bool modified = true);

    // --- the life of a document (the template calls these) ---
    // A new document: deleteContents, no path, not modified, the default title.
    virtual bool onNewDocument();
    // Reads the file: deleteContents, then loadDocument; not modified after success.
    virtual bool onOpenDocument(const std::string& path);
    // Writes the file through storeDocument; not modified after success. A failure keeps
    // the modified flag (storeDocument has said why).
    virtual bool onSaveDocument(const std::string& path);
    virtual void deleteContents() {}
    // The document's contents from and into a file. They report their own failures.
    virtual bool loadDocument(const std::string& path) = 0;
    virtual bool storeDocument(const std::string& path) = 0;

    // Asks "save changes?" when modified: Yes saves (a failed or cancelled save answers
    // false), No goes on, Cancel answers false.
    virtual bool saveModified();
    // Save: to the document's path, or as a new file when it has none.
    bool doFileSave();
    // Save as: a file dialog (default name: the title plus the template's extension), then
    // the save; the new path becomes the document's. False when cancelled or failed.
    bool doSave(const std::string& path, bool replacePath = true);

    // Tells the frame to show the title and the modified mark again, and the view to show
    // the document again.
    void updateFrameTitle();
    void updateAllViews();

private:
    friend class SdiApp;
    SdiApp* app_ = nullptr;
    SdiFrame* frame_ = nullptr;
    std::string title_;
    std::string path_;
    bool modified_ = false;
};

class SdiView : public CommandTarget {
public:
    ~SdiView() override = default;

    // The widget the frame shows as its client area. When the view object is not itself
    // that widget, the frame deletes the view object too.
    virtual QWidget* widget() = 0;
    // After every new or opened document.
    virtual void onInitialUpdate() {}
    // When the document asks its views to show it again.
    virtual void onUpdate() {}

    SdiDocument* document() const { return document_; }
    SdiFrame* frame() const { return frame_; }

private:
    friend class SdiApp;
    friend class SdiFrame;
    SdiDocument* document_ = nullptr;
    SdiFrame* frame_ = nullptr;
};

// The single-document template: the resource number, the document string and how the
// document, the frame and the view are made.
//
// The document string has seven fields separated by '\n': window title, document name,
// name for "new", filter name ("Type fichier Mavix (*.log)"), filter extension (".log"),
// file type id and file type name.
struct SdiDocTemplate {
    int resourceId = 0;
    std::string docString;
    std::function<std::unique_ptr<SdiDocument>()> makeDocument;
    std::function<std::unique_ptr<SdiFrame>()> makeFrame;
    // Makes the view of the frame (its widget a child of the frame or parentless).
    std::function<SdiView*(SdiFrame& frame)> makeView;

    enum Field { WindowTitle = 0, DocName, FileNewName, FilterName, FilterExt, TypeId, TypeName };
    std::string field(Field which) const;
};

// Texts of the class library's own prompts (Windows-1252); a placeholder "%s" takes the
// document's title or path.
struct SdiTexts {
    std::string untitled = "sansnom";
    std::string askToSave = "Enregistrer les modifications de %s?";
    std::string allFiles = "Tous les fichiers (*.*)";
    std::string openFailed = "Le fichier %s ne peut pas \xEAtre ouvert.";
    std::string printFailed = "Impossible d'imprimer %s.";
    std::string recentFileGone = "Le fichier %s n'existe plus.";
};

// --- the frame ------------------------------------------------------------------------------

class SdiFrame : public QMainWindow, public CommandTarget {
public:
    SdiFrame();
    ~SdiFrame() override;

    SdiApp* app() const { return app_; }
    SdiDocument* document() const { return document_; }
    SdiView* view() const { return view_; }

    // Runs once after the frame is made and given its view and document, before it is
    // shown: menus, tool bars and the status bar are built here. False stops the start.
    virtual bool onCreate() { return true; }
    // Runs when a menu of the menu bar opens, before its items are asked for their state.
    virtual void onInitMenu(QMenu* menu) { (void)menu; }
    // Runs first when the frame is asked to close (by the user or by exit); the document
    // is asked "save changes?" afterwards and may still keep the frame open. A frame that
    // closes ends the event loop; it is deleted by the application.
    virtual void onClose() {}
    // Files dropped on the frame: the base opens the first through the application.
    virtual void onDropFiles(const std::vector<std::string>& paths);

    // --- menus (texts Windows-1252, "\t" before the key text, "&" before the mnemonic) ---
    QMenu* addMenu(const std::string& title);
    QMenu* addSubMenu(QMenu* parent, const std::string& title);
    QAction* addMenuItem(QMenu* menu, int id, const std::string& text);
    void addMenuSeparator(QMenu* menu);
    // The first menu item of the number (menus and sub-menus), nullptr when none.
    QAction* findMenuItem(int id) const;
    // Every menu item of the number.
    std::vector<QAction*> findMenuItems(int id) const;
    // Asks every item of the menu (and its sub-menus) for its state, as opening it does.
    // A "Recent files" item (cmd::kRecentFile1) shows the recent-file entries.
    void updateMenu(QMenu* menu);
    // Opens a menu of the bar as a click on it would (onInitMenu, then updateMenu),
    // without showing it: for tests.
    void initMenuForTest(QMenu* menu);

    // --- keys ---
    void addAccelerator(const QKeySequence& keys, int id);
    // The command of a key, 0 when none.
    int acceleratorCommand(const QKeySequence& keys) const;
    // A key pressed in the frame (as a person would, to the focused widget): true when a
    // frame key took it.
    bool pressKey(const QKeySequence& keys);

    // --- tool bars ---
    QToolBar* addCommandToolBar(const std::string& title);
    QAction* addToolButton(QToolBar* bar, int id, const QIcon& icon, const std::string& tip);
    void addToolSeparator(QToolBar* bar);
    // Asks every tool bar button for its state (done whenever the program falls idle).
    void idleUpdate();

    // --- the route ---
    // Asks the route for the command's state.
    CommandUpdate queryCommand(int id);
    bool isCommandEnabled(int id) { return queryCommand(id).enabled(); }
    // Runs the command through the route when it is enabled; true when it ran.
    bool sendCommand(int id);
    // Runs the command through the route without asking for its state (the class
    // library's own calls do that); true when a target handled it.
    bool routeCommand(int id);
    // Queues the command; it runs (when enabled) once the current event is done.
    void postCommand(int id);

    // The window title again: "<title> - <name>", "<title> * - <name>" while modified.
    void updateTitle();
    // The application's name in the title (the template's window title field).
    void setAppName(const std::string& name) { appName_ = name; updateTitle(); }
    const std::string& appName() const { return appName_; }

    // Whether the frame accepts dropped files.
    void setAcceptFiles(bool accept);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SdiApp;
    void attach(SdiApp* app, SdiDocument* document, SdiView* view);
    bool takeKey(QObject* watched, QKeyEvent* event);
    void fillRecentFiles(QMenu* menu);
    QAction* makeAction(int id, const std::string& text);

    SdiApp* app_ = nullptr;
    SdiDocument* document_ = nullptr;
    SdiView* view_ = nullptr;
    bool ownsView_ = false;
    std::string appName_;
    std::vector<QMenu*> menus_;
    std::vector<QToolBar*> toolBars_;
    std::vector<std::pair<QKeySequence, int>> accelerators_;
    QAction* recentPlaceholder_ = nullptr;
    std::vector<QAction*> recentActions_;
    bool closing_ = false;
};

// --- the application ------------------------------------------------------------------------

class SdiApp : public CommandTarget {
public:
    SdiApp();
    ~SdiApp() override;

    // The one application object (nullptr when none lives).
    static SdiApp* instance();

    // --- life ---
    // The program's start; the base does nothing and succeeds.
    virtual bool initInstance() { return true; }
    // The program's end: writes the recent-file list; returns the exit code.
    virtual int exitInstance();
    // Runs the event loop until the frame closes, then exitInstance; returns its code.
    int run();
    // Closes the frame as the user would (save changes?), which ends the loop. False when
    // the user kept it open.
    bool closeAllDocuments();
    // Destroys the frame, view and document (after exitInstance, or in tests).
    void destroyWindows();

    // The command-line words (without the program's name); QCoreApplication's by default.
    void setArguments(std::vector<std::string> args) { args_ = std::move(args); argsSet_ = true; }
    std::vector<std::string> arguments() const;
    SdiCommandLine parseCommandLine() const { return SdiCommandLine::parse(arguments()); }
    // New, open or print as the command line asks; false when that failed, and after
    // printing (the program then ends: printedFromCommandLine tells whether it printed).
    bool processShellCommand(const SdiCommandLine& line);
    bool printedFromCommandLine() const { return printed_; }
    // While the print-direct command of a shell print runs: the printer -pt named ("" for
    // the default printer).
    bool isShellPrinting() const { return shellPrinting_; }
    const std::string& shellPrinterName() const { return shellPrinter_; }
    // What that command did, as its handler tells; a handler that says nothing printed.
    // Failed shows texts().printFailed; Nothing (cancelled, nothing to print) shows nothing.
    enum class ShellPrint { Printed, Nothing, Failed };
    void setShellPrintOutcome(ShellPrint outcome) { shellOutcome_ = outcome; }

    // --- profile and recent files ---
    // Points the current profile at this INI file.
    void setProfilePath(const std::string& path);
    // Reads the recent-file list (of this size) from the profile.
    void loadStdProfileSettings(int recentCount = 4);
    SdiRecentFiles& recentFiles() { return recent_; }
    virtual void addToRecentFileList(const std::string& path);

    // --- the template and the documents ---
    void addDocTemplate(SdiDocTemplate tmpl);
    const SdiDocTemplate& docTemplate() const { return template_; }
    // The file dialog filter of the template's type ("name|*.ext|all|*.*||").
    std::string fileFilter() const;

    SdiFrame* mainFrame() const { return frame_.get(); }
    SdiDocument* document() const { return document_.get(); }
    SdiView* view() const { return frame_ ? frame_->view() : nullptr; }

    // New document (the frame, view and document are made on the first call). False when
    // the document refused or the user kept the modified one.
    bool onFileNew();
    // The file dialog, then openDocumentFile.
    void onFileOpen();
    // Opens a file into the document (after "save changes?"); nullptr when it failed or
    // the user cancelled. A file that failed leaves the document as it was.
    SdiDocument* openDocumentFile(const std::string& path);
    // The recent-file entry index (0-based) was chosen.
    void openRecentFile(int index);

    // --- prompts and messages ---
    SdiTexts& texts() { return texts_; }

    // Every event of the program passes here first; true consumes it.
    virtual bool preTranslateEvent(QObject* watched, QEvent* event);

protected:
    // The frame is made, created, shown and given its view and document; false when the
    // frame refused (onCreate).
    bool createFrame();

private:
    class EventHook;
    SdiTexts texts_;
    SdiRecentFiles recent_;
    SdiDocTemplate template_;
    std::unique_ptr<SdiDocument> document_;
    std::unique_ptr<SdiFrame> frame_;
    std::unique_ptr<EventHook> hook_;
    std::vector<std::string> args_;
    bool argsSet_ = false;
    bool printed_ = false;
    bool shellPrinting_ = false;
    std::string shellPrinter_;
    ShellPrint shellOutcome_ = ShellPrint::Printed;
};

} // namespace platform

// The application of the single-document frame: template, command line, documents,
// recent files, the event loop and exit.
#include "platform/ui/SdiFrame.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/base/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

namespace platform {

namespace {

SdiApp* theInstance = nullptr;

} // namespace

// Every event passes the application first (the splash window takes keys and clicks),
// and the frame's tool bar is brought up to date whenever the program falls idle.
class SdiApp::EventHook : public QObject {
public:
    explicit EventHook(SdiApp& app) : app_(app)
    {
        // The dispatcher exists once the QApplication has been made; without it the filter still
        // works, but no idle updates come.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            // aboutToBlock is emitted just before the event loop waits, when it has nothing left
            // to handle.
            idle_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                     [this] { idle(); });
        }
    }
    ~EventHook() override { QObject::disconnect(idle_); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events sent while preTranslateEvent() runs come through this filter again. They pass
        // without being offered, which prevents endless recursion.
        if (inFilter_)
            return false;
        inFilter_ = true;
        const bool taken = app_.preTranslateEvent(watched, event);
        inFilter_ = false;
        return taken;
    }

private:
    void idle()
    {
        // Keeps idleUpdate() from being entered again if it runs an event loop that falls idle
        // itself.
        if (inIdle_)
            return;
        inIdle_ = true;
        if (SdiFrame* frame = app_.mainFrame())
            frame->idleUpdate();
        inIdle_ = false;
    }

    SdiApp& app_;
    QMetaObject::Connection idle_;
    bool inFilter_ = false;
    bool inIdle_ = false;
};

// The fields of docString are parted by newlines and which is the position: in "A\nB\n\nC" field 1
// is "B", field 2 is empty and field 3 is "C". A field past the end is empty too, so callers test
// for empty and use their own default.
std::string SdiDocTemplate::field(Field which) const
{
    std::size_t start = 0;
    for (int i = 0; i < static_cast<int>(which); ++i) {
        const std::size_t next = docString.find('\n', start);
        if (next == std::string::npos)
            return {};
        start = next + 1;
    }
    const std::size_t end = docString.find('\n', start);
    return docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

SdiApp::SdiApp()
{
    theInstance = this;
    onCommand(cmd::kFileNew, [this] { onFileNew(); });
    onCommand(cmd::kFileOpen, [this] { onFileOpen(); });
    onCommand(cmd::kAppExit, [this] {
        if (frame_)
            frame_->close();
    });
    // The ids of the recent files are consecutive, so subtracting the first gives the index into
    // the list. With two entries, indexes 0 and 1 are enabled below and the rest are not.
    onCommandRange(cmd::kRecentFile1, cmd::kRecentFileLast,
                   [this](int id) { openRecentFile(id - cmd::kRecentFile1); });
    onUpdateRange(cmd::kRecentFile1, cmd::kRecentFileLast, [this](CommandUpdate& u) {
        u.enable(u.id() - cmd::kRecentFile1 < static_cast<int>(recent_.entries().size()));
    });
}

SdiApp::~SdiApp()
{
    // After run() there is nothing left to destroy here; this matters when the program ends
    // without having called it.
    if (QCoreApplication::instance()) {
        destroyWindows();
    } else {
        // The toolkit is gone: its windows cannot be deleted any more.
        (void)frame_.release();
        (void)hook_.release();
    }
    // A later SdiApp may have taken the place, and its entry must stay.
    if (theInstance == this)
        theInstance = nullptr;
}

SdiApp* SdiApp::instance()
{
    return theInstance;
}

int SdiApp::exitInstance()
{
    std::string error;
    if (!recent_.save(&error) && frame_)
        showMessage(nullptr, systemTextTo1252(error), MessageButtons::Ok, MessageIcon::Error);
    return 0;
}

int SdiApp::run()
{
    // Without a frame there is no window whose closing could end the loop, so it is not entered.
    if (frame_)
        QApplication::exec();
    destroyWindows();
    return exitInstance();
}

bool SdiApp::closeAllDocuments()
{
    if (!frame_)
        return true;
    // A frame already closing is not asked again. The answer is read from closing_ afterwards, not
    // from the result of close().
    if (!frame_->closing_)
        frame_->close();
    return frame_->closing_;
}

// The order matters: the filter goes first, so no event reaches preTranslateEvent() while windows
// are torn down, then the frame with its view, and last the document they were attached to.
// Calling it again does no harm, as each member is empty by then.
void SdiApp::destroyWindows()
{
    if (hook_) {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(hook_.get());
        hook_.reset();
    }
    if (frame_) {
        frame_->closing_ = true;
        frame_.reset();
    }
    document_.reset();
}

std::vector<std::string> SdiApp::arguments() const
{
    // The flag decides, not whether args_ is empty, so an empty list that was set replaces the
    // process's own arguments too.
    if (argsSet_)
        return args_;
    std::vector<std::string> words;
    const QStringList list = QCoreApplication::arguments();
    // Word 0 is the program itself.
    for (qsizetype i = 1; i < list.size(); ++i)
        words.push_back(list[i].toStdString());
    return words;
}

// Returns true only when a new or opened document is ready. The print actions return false even on
// success, since the program is to end after them; printed_ tells whether the printing worked.
bool SdiApp::processShellCommand(const SdiCommandLine& line)
{
    using Action = SdiCommandLine::Action;
    printed_ = false;
    switch (line.action) {
    case Action::FileNew:
    case Action::Nothing:
        onFileNew();
        return frame_ != nullptr;
    case Action::FileOpen:
        return openDocumentFile(line.fileName) != nullptr;
    case Action::FilePrint:
    case Action::FilePrintTo: {
        // Printing from the desktop: open, print, and end the program.
        const std::string failed =
            fillPlaceholders(texts_.printFailed, {systemTextTo1252(line.fileName)});
        if (!openDocumentFile(line.fileName)) {
            showMessage(frame_.get(), failed, MessageButtons::Ok, MessageIcon::Error);
            return false;
        }
        // These members carry the request to the print command, which runs inside routeCommand(),
        // and bring its outcome back. The flag and printer name are cleared right after it, so
        // later printing is not taken for a request from the desktop.
        shellPrinting_ = true;
        shellPrinter_ = line.action == Action::FilePrintTo ? line.printerName : std::string();
        shellOutcome_ = ShellPrint::Printed;
        const bool ran = frame_->routeCommand(cmd::kFilePrintDirect);
        shellPrinting_ = false;
        shellPrinter_.clear();
        printed_ = ran && shellOutcome_ == ShellPrint::Printed;
        // An outcome that is neither Printed nor Failed leaves printed_ false but shows no
        // message.
        if (!ran || shellOutcome_ == ShellPrint::Failed)
            showMessage(frame_.get(), failed, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    }
    return false;
}

void SdiApp::setProfilePath(const std::string& path)
{
    setCurrentProfile(path);
}

void SdiApp::loadStdProfileSettings(int recentCount)
{
    recent_ = SdiRecentFiles(recentCount);
    recent_.load();
}

void SdiApp::addToRecentFileList(const std::string& path)
{
    recent_.add(path);
}

void SdiApp::addDocTemplate(SdiDocTemplate tmpl)
{
    template_ = std::move(tmpl);
}

std::string SdiApp::fileFilter() const
{
    // Builds name and pattern pairs parted by "|" with one more "|" at the end. For the extension
    // ".log", no filter name and "All files" as allFiles, the result is "*.log|*.log|All
    // files|*.*||".
    std::string filter;
    const std::string name = template_.field(SdiDocTemplate::FilterName);
    std::string ext = template_.field(SdiDocTemplate::FilterExt);
    if (!ext.empty()) {
        if (ext[0] == '.')
            ext.erase(0, 1);
        filter += (name.empty() ? "*." + ext : name) + "|*." + ext + "|";
    }
    filter += texts_.allFiles + "|*.*||";
    return filter;
}

// Makes the document and frame, links them with the application, adds the view and lets the frame
// build itself in onCreate(). The links are set before makeView() and onCreate() run, so both can
// use them. A failure on the way destroys what was made, so the caller has either everything or
// nothing.
bool SdiApp::createFrame()
{
    if (!template_.makeDocument || !template_.makeFrame)
        return false;
    document_ = template_.makeDocument();
    frame_ = template_.makeFrame();
    if (!document_ || !frame_) {
        destroyWindows();
        return false;
    }
    document_->app_ = this;
    document_->frame_ = frame_.get();
    frame_->app_ = this;
    frame_->appName_ = template_.field(SdiDocTemplate::WindowTitle);
    // The view is optional, which is why frame_->view() is tested before each use.
    SdiView* view = template_.makeView ? template_.makeView(*frame_) : nullptr;
    frame_->attach(this, document_.get(), view);
    if (!frame_->onCreate()) {
        destroyWindows();
        return false;
    }
    // The hook goes on after the frame's own filters, so that it sees every event first.
    if (hook_)
        qApp->removeEventFilter(hook_.get());
    else
        hook_ = std::make_unique<EventHook>(*this);
    // Qt runs the filter installed last first, so removing the hook and installing it again moves
    // it back to the front.
    qApp->installEventFilter(hook_.get());
    return true;
}

bool SdiApp::onFileNew()
{
    // Marks a frame made by this call: if the document then fails, the frame is taken down again,
    // while one that was there before stays.
    bool created = false;
    if (!frame_) {
        if (!createFrame())
            return false;
        created = true;
    } else if (!document_->saveModified()) {
        return false;
    }
    std::string title = template_.field(SdiDocTemplate::DocName);
    if (title.empty())
        title = texts_.untitled;
    // Set before onNewDocument(), which can therefore give the document another title.
    document_->setTitle(title);
    if (!document_->onNewDocument()) {
        if (created)
            destroyWindows();
        return false;
    }
    if (SdiView* v = frame_->view())
        v->onInitialUpdate();
    frame_->updateTitle();
    return true;
}

void SdiApp::onFileOpen()
{
    FileDialogOptions options;
    options.save = false;
    options.filter = fileFilter();
    std::string ext = template_.field(SdiDocTemplate::FilterExt);
    if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    options.defaultExt = ext;
    // The dialog starts in the folder of the open document, if that has a path.
    if (document_ && !document_->pathName().empty())
        options.initialDir = splitPath(document_->pathName()).folder;
    const std::optional<std::string> chosen = runFileDialog(frame_.get(), options);
    if (chosen)
        openDocumentFile(*chosen);
}

SdiDocument* SdiApp::openDocumentFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // The full path is compared and stored, so the open file is recognised when it is named by a
    // relative path.
    const std::string full = absolutePath(path);
    // Checked before saveModified(), so a missing file does not first raise the question of saving
    // the current document.
    if (!fileExists(full)) {
        showMessage(frame_.get(), fillPlaceholders(texts_.openFailed, {systemTextTo1252(path)}),
                    MessageButtons::Ok, MessageIcon::Error);
        return nullptr;
    }
    // The file that is open already stays as it is.
    if (document_ && document_->pathName() == full)
        return document_.get();

    bool created = false;
    if (!frame_) {
        if (!createFrame())
            return nullptr;
        created = true;
    } else if (!document_->saveModified()) {
        return nullptr;
    }
    // The document can still be marked as modified after saveModified() lets the call go on. The
    // mark is cleared for the load and put back if that fails and the old document stays.
    const bool wasModified = document_->isModified();
    document_->setModifiedFlag(false);
    if (!document_->onOpenDocument(full)) {
        // The document said why; it stays as it was.
        if (created)
            destroyWindows();
        else
            document_->setModifiedFlag(wasModified);
        return nullptr;
    }
    // The path changes only after a successful load, so a failed one leaves the document under its
    // old name.
    document_->setPathName(full, true);
    if (SdiView* v = frame_->view())
        v->onInitialUpdate();
    frame_->updateTitle();
    return document_.get();
}

void SdiApp::openRecentFile(int index)
{
    if (index < 0 || index >= static_cast<int>(recent_.entries().size()))
        return;
    // A copy, because opening a document may change the recent list.
    const std::string path = recent_.entries()[static_cast<std::size_t>(index)];
    // An entry is dropped only when its file is gone; a cancelled save or a failed load of an
    // existing file keeps it.
    if (!openDocumentFile(path) && !fileExists(path))
        recent_.remove(index);
}

// Returning true would make EventHook stop the event before it reaches its target; this version
// lets each one through.
bool SdiApp::preTranslateEvent(QObject* watched, QEvent* event)
{
    (void)watched;
    (void)event;
    return false;
}

} // namespace platform

// The document of the single-document frame: path, title, modified flag, new, open,
// save and save as.
#include "platform/ui/SdiFrame.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Messages.h"

#include <unistd.h>

namespace platform {

SdiDocument::SdiDocument()
{
    onCommand(cmd::kFileSave, [this] { doFileSave(); });
    onCommand(cmd::kFileSaveAs, [this] { doSave({}); });
}

SdiDocument::~SdiDocument() = default;

void SdiDocument::setTitle(const std::string& title)
{
    title_ = title;
    updateFrameTitle();
}

void SdiDocument::setPathName(const std::string& path, bool addToRecent)
{
    // Made absolute before it is stored, so a later change of the working folder cannot redirect a
    // save.
    path_ = absolutePath(path);
    setTitle(splitPath(path_).name);
    if (addToRecent && app_ && !path_.empty())
        app_->addToRecentFileList(path_);
}

void SdiDocument::setModifiedFlag(bool modified)
{
    // Setting the same value again returns early, so the frame title is rebuilt only on a real
    // change.
    if (modified_ == modified)
        return;
    modified_ = modified;
    updateFrameTitle();
}

bool SdiDocument::onNewDocument()
{
    deleteContents();
    path_.clear();
    setModifiedFlag(false);
    return true;
}

bool SdiDocument::onOpenDocument(const std::string& path)
{
    // Contents go first, so loadDocument fills an emptied document. Path and title are not set
    // here.
    deleteContents();
    if (!loadDocument(path))
        return false;
    setModifiedFlag(false);
    return true;
}

bool SdiDocument::onSaveDocument(const std::string& path)
{
    if (!storeDocument(path))
        return false;
    setModifiedFlag(false);
    return true;
}

bool SdiDocument::saveModified()
{
    if (!isModified())
        return true;
    const std::string name = title_.empty() ? path_ : title_;
    const std::string format = app_ ? app_->texts().askToSave : SdiTexts().askToSave;
    const Answer answer = showMessage(frame_, fillPlaceholders(format, {systemTextTo1252(name)}),
                                      MessageButtons::YesNoCancel, MessageIcon::Warning);
    // The save's own result is the answer, so cancelling the file dialog after Yes also stops
    // whatever was about to replace the document.
    if (answer == Answer::Yes)
        return doFileSave();
    return answer == Answer::No;
}

bool SdiDocument::doFileSave()
{
    // An empty argument to doSave brings up the file dialog. The existence test matters because
    // access also fails for a missing file; a file deleted meanwhile is thus written again at its
    // old path.
    if (path_.empty())
        return doSave({});
    // A file that cannot be written is saved under another name.
    if (fileExists(path_) && ::access(path_.c_str(), W_OK) != 0)
        return doSave({});
    return doSave(path_);
}

bool SdiDocument::doSave(const std::string& path, bool replacePath)
{
    std::string target = path;
    if (target.empty()) {
        FileDialogOptions options;
        options.save = true;
        options.overwritePrompt = true;
        std::string ext;
        if (app_) {
            options.filter = app_->fileFilter();
            ext = app_->docTemplate().field(SdiDocTemplate::FilterExt);
        }
        // The template's field carries a dot while defaultExt is given without one: ".log" becomes
        // "log".
        if (!ext.empty() && ext[0] == '.')
            ext.erase(0, 1);
        options.defaultExt = ext;
        std::string name = title_;
        if (name.empty() && app_)
            name = app_->texts().untitled;
        // With "log", the name "dive" becomes "dive.log", while "dive.txt" keeps its own
        // extension.
        if (!ext.empty() && splitPath(name).ext.empty())
            name += "." + ext;
        options.initialName = name;
        if (!path_.empty())
            options.initialDir = splitPath(path_).folder;
        const std::optional<std::string> chosen = runFileDialog(frame_, options);
        if (!chosen)
            return false;
        target = *chosen;
    }
    // The path changes only after the write succeeded, so a failed save as leaves the document
    // tied to its former file. With replacePath false a copy is written and path, title and recent
    // list stay.
    if (!onSaveDocument(target))
        return false;
    if (replacePath)
        setPathName(target, true);
    return true;
}

void SdiDocument::updateFrameTitle()
{
    if (frame_)
        frame_->updateTitle();
}

void SdiDocument::updateAllViews()
{
    // Both can be null before the frame is made and given its view; the call then does nothing.
    if (frame_ && frame_->view())
        frame_->view()->onUpdate();
}

} // namespace platform

#include "mavix/app/MavixDoc.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"

CMavixDoc* theDoc = nullptr;
int theOpenRequest = 0;
std::string theOpenRequestPath;

CMavixDoc::CMavixDoc()
{
    theDoc = this;
}

CMavixDoc::~CMavixDoc()
{
    if (theDoc == this)
        theDoc = nullptr;
}

bool CMavixDoc::LoadLogbook(const std::string& path)
{
    const std::string oldTitle = title();
    const std::string oldPath = pathName();
    const bool wasModified = isModified();
    setPathName(path, false);  // the title becomes the file name without its extension
    if (theLogbookIo.LoadFromPath(path)) {
        setModifiedFlag(false);
        if (app())
            app()->addToRecentFileList(pathName());
        return true;
    }
    // Refused (the store has said why): the document keeps its logbook and its path, so
    // that a save cannot write this logbook over the refused file.
    if (oldPath.empty())
        clearPathName();
    else
        setPathName(oldPath, false);
    setTitle(oldTitle);
    setModifiedFlag(wasModified);
    return false;
}

bool CMavixDoc::OnNewDocument()
{
    // The pending request comes first: a feature asked for this logbook. Refused or
    // missing, it leaves the document as it was.
    if (theOpenRequest && !theOpenRequestPath.empty()) {
        const std::string path = theOpenRequestPath;
        theOpenRequest = 0;
        theOpenRequestPath.clear();
        m_requestLoaded = platform::fileExists(path) && LoadLogbook(path);
        if (m_requestLoaded)
            m_firstCall = 0;
        return true;
    }
    theOpenRequest = 0;

    if (!SdiDocument::onNewDocument())
        return false;

    if (m_firstCall && !theSettings.m_lastLogbook.empty()) {
        const std::string last = theSettings.m_lastLogbook;
        if (!platform::fileExists(last)) {
            // Tried again at the next "new" until a logbook was loaded or saved.
            theLogbookIo.New();
            return true;
        }
        if (!LoadLogbook(last))
            theLogbookIo.New();
        m_firstCall = 0;
        return true;
    }
    theLogbookIo.New();
    return true;
}

bool CMavixDoc::OpenLogbookFile(const std::string& path)
{
    // A missing logbook leaves the document as it is, without a message.
    if (path.empty() || !platform::fileExists(path))
        return false;
    if (!saveModified())
        return false;
    theOpenRequest = 1;
    theOpenRequestPath = path;
    m_requestLoaded = false;
    OnNewDocument();
    if (frame()) {
        if (platform::SdiView* view = frame()->view())
            view->onInitialUpdate();
        frame()->updateTitle();
    }
    return m_requestLoaded;
}

bool CMavixDoc::loadDocument(const std::string& path)
{
    if (!theLogbookIo.LoadFromPath(path))
        return false;
    m_firstCall = 0;
    return true;
}

bool CMavixDoc::storeDocument(const std::string& path)
{
    if (!theLogbookIo.SaveToPath(path))
        return false;
    m_firstCall = 0;
    return true;
}

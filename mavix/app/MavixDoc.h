#pragma once
// The document of Mavix: it ties the new, open and save commands of the frame to the
// logbook store. New starts with the last logbook the first time (or with a logbook a
// feature asked to open), open and save read and write the *.log through CLogbookIo.

#include "platform/ui/SdiFrame.h"

#include <string>

class CMavixDoc;

// The one document (null while none exists).
extern CMavixDoc* theDoc;
// A pending open request: the next new document opens this logbook.
extern int theOpenRequest;
extern std::string theOpenRequestPath;

class CMavixDoc : public platform::SdiDocument {
public:
    CMavixDoc();
    ~CMavixDoc() override;

    // New document: the last logbook on the first call, a requested logbook, or an empty
    // logbook (see MavixDoc.cpp).
    bool OnNewDocument();
    // Opens the logbook at path as a new document (the selection dialog calls it after
    // writing a new logbook); asks "save changes?" first when the logbook is modified.
    // False when nothing was opened.
    bool OpenLogbookFile(const std::string& path);

    // The class library's modified flag.
    int IsModified() const { return isModified() ? 1 : 0; }
    void SetModifiedFlag(int modified = 1) { setModifiedFlag(modified != 0); }

    // 1 until a logbook was loaded or saved.
    int m_firstCall = 1;

    // --- the frame's calls ---
    bool onNewDocument() override { return OnNewDocument(); }
    // Serialize: loading through the CLogbookIo load, storing through its save.
    bool loadDocument(const std::string& path) override;
    bool storeDocument(const std::string& path) override;

private:
    // Opens the logbook at path in place of the document's: title, path (and the
    // recent-file list), load. False when it was refused (the document is as before).
    bool LoadLogbook(const std::string& path);

    bool m_requestLoaded = false;
};

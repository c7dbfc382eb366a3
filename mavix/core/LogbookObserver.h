#pragma once
// How the logbook reaches the window side without knowing it.
//
// CLogbookObserver is the main view as the logbook sees it: the document's modified
// mark, the request to update, the pending line update and the paint message. The
// application sets one with CLogbook::SetObserver; without one (tests, tools) nothing is
// shown and the logbook's own flags still change.
//
// CLogbookMessages shows messages and asks questions. The default, CRecordedMessages,
// keeps the last text so that a caller without a window (and a test) can read it, and
// answers questions with a preset answer.

#include <string>

class CLogbookObserver {
public:
    virtual ~CLogbookObserver() = default;
    // The document becomes modified (title mark).
    virtual void MarkDocumentModified() = 0;
    // The main view should redraw (its list and preview read the refresh flags).
    virtual void RequestViewUpdate() = 0;
    // The main view should redraw the line of this dive (1-based) when it next updates.
    virtual void SetPendingLineUpdate(int dive) = 0;
    // A paint message to the main view (after new, save and reopen).
    virtual void PostViewPaint() = 0;
};

class CLogbookMessages {
public:
    virtual ~CLogbookMessages() = default;
    // An error or information message (one OK button).
    virtual void ShowMessage(const std::string& text) = 0;
    // An OK / Cancel question; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
};

class CRecordedMessages : public CLogbookMessages {
public:
    void ShowMessage(const std::string& text) override
    {
        lastMessage = text;
        ++messageCount;
    }
    bool AskOkCancel(const std::string& text) override
    {
        lastQuestion = text;
        ++questionCount;
        return answer;
    }

    std::string lastMessage;
    int messageCount = 0;
    std::string lastQuestion;
    int questionCount = 0;
    bool answer = false;  // without a window nothing is confirmed
};

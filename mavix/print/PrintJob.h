#pragma once
// What Mavix is printing: one of eight print kinds, each served by the dialog that
// registered itself for it, and for the dives the layout and the range. One instance,
// thePrintJob.
//
// A dialog that prints derives from CPrintable, stores itself under its kind and starts
// the job: Start posts the print command to the main view, so printing runs once the
// button handler has returned (inside the dialog's modal loop); StartNow sends it and
// returns when printing has ended. The main view's printing calls the kind's page
// preparation and page drawing through the job. A dialog that is destroyed unregisters
// itself; a kind without its dialog prints nothing.

#include "platform/gfx/DrawContext.h"
#include "platform/print/PrintInfo.h"

#include <array>
#include <functional>

// A dialog that prints under a print kind.
class CPrintable {
public:
    virtual ~CPrintable();
    // Sets up the page and says whether it is printed (info.continuePrinting).
    virtual void PreparePrintDC(platform::DrawContext& dc, platform::PrintInfo& info) = 0;
    virtual void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info) = 0;
};

class CPrintJob {
public:
    enum Kind {
        kDives = 0,
        kCertificates = 1,
        kEquipment = 2,
        kAddresses = 3,
        kTrips = 4,
        kDeco92 = 5,
        kTraining = 6,
        kStatistics = 7,
        kKinds = 8
    };
    enum Layout { kBoxes = 0, kList = 1, kCover = 2 };
    enum { kPrintCommand = 57607 };

    CPrintJob();
    virtual ~CPrintJob();

    // Stores the kind and posts the print command to the main view.
    void Start(int kind);
    // Stores the kind and sends the print command: printing has ended when it returns.
    void StartNow(int kind);
    // Kind 0 and every dialog field cleared.
    void Reset();
    // No range chosen yet.
    void ResetRange();
    // Before printing: 0 cancels. Kind 0 asks for the layout and range (dialog 181).
    int PreparePrinting(platform::PrintInfo& info);
    void BeginPrinting();
    // Printing has ended (or was cancelled): Reset.
    void EndPrinting();
    void PrepareDC(platform::DrawContext& dc, platform::PrintInfo& info);
    void PrintPage(platform::DrawContext& dc, platform::PrintInfo& info);

    // The dialog of a kind 1-7 (nullptr for none); another kind is ignored.
    void SetDialog(int kind, CPrintable* dialog);
    CPrintable* Dialog(int kind) const;
    // Clears every field that holds the dialog.
    void Unregister(const CPrintable* dialog);

    // How the print command reaches the main view (set by the view): posted, and sent.
    std::function<void(int command)> m_postCommand;
    std::function<void(int command)> m_sendCommand;

    std::array<CPrintable*, kKinds> m_dialogs{};  // by kind; 0 unused
    int m_kind = kDives;
    int m_layout = kBoxes;
    int m_from = -1;  // dive numbers, -1 = not chosen yet
    int m_to = -1;
};

extern CPrintJob thePrintJob;

#pragma once
// Running a printout: the print dialog, print setup, and the page loop onto a printer or
// a PDF (see PrintInfo.h for the client's side, PrintPreview.h for the preview).
//
// With a UiScript active the print dialog and print setup take their answers from the
// script (a PDF file or a printer, a page range, or cancel), so nothing waits on screen.

#include "platform/print/Printer.h"
#include "platform/print/PrintInfo.h"

#include <string>

class QWidget;

namespace platform {

enum class PrintMode { Dialog, Direct };

struct PrintResult {
    enum class Status {
        Printed,    // at least one page went to the printer or the PDF
        Nothing,    // the client had no page to print
        Cancelled,  // the client or the print dialog cancelled
        Failed      // the printer could not start or the output could not be finished
    };
    Status status = Status::Cancelled;
    int pages = 0;
    PrintTarget target;  // where the pages went
    std::string error;   // why it failed (Windows-1252)

    bool printed() const { return status == Status::Printed; }
};

struct PrintOptions {
    // The printer of a direct run; None: the run's printer (runPrinter).
    PrintTarget target;
    // A failure is shown in a message box; false leaves that to the caller.
    bool reportFailure = true;
};

// The print dialog of a run, for a client's preparePrinting: skipped (true) for print
// direct and the preview; otherwise it offers info.target and the pages, and takes the
// printer or PDF file, the paper and the page range chosen. False when cancelled.
bool doPreparePrinting(PrintInfo& info);

// Print setup: printer (or PDF file), paper and orientation kept for the rest of the run.
// False when cancelled.
bool runPrintSetup(QWidget* owner);

// Prints through the client: with the print dialog (PrintMode::Dialog, the client calling
// doPreparePrinting) or directly onto options.target or the run's printer.
PrintResult printDocument(PrintClient& client, PrintMode mode, QWidget* owner,
                          const PrintOptions& options = {});

// Draws the pages of a run that has begun onto an output (the loop of PrintInfo.h);
// returns the number of pages drawn, or -1 (with the reason) when the output failed.
int drawPages(PrintClient& client, PrintInfo& info, PageOutput& output, std::string* error);

// The message of a failed printout: "L'impression sur %s a échoué: %s." (Windows-1252).
std::string printFailureText(const PrintResult& result);

} // namespace platform

#pragma once
// The printers of the run and the device pages are drawn on.
//
// The default printer is the system's (through the toolkit's CUPS support), with its own
// paper and orientation. A setting of the layer puts something in its place: the
// environment variable SUITE_PRINTER, or setDefaultPrinterStandIn, which wins over it.
// "none" means that there is no default printer; any other text is the path of a PDF file
// that stands in for the default printer (tests print there instead of on paper).
//
// Print setup chooses a printer (or a PDF file), paper and orientation for the rest of the
// run: runPrintSettings. A PDF is A4 portrait without margins unless print setup chose
// another paper or orientation.

#include "platform/print/PrintInfo.h"

#include <QPainter>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PrintSettings {
    PrintTarget target;  // None: the default printer
    PageSetup page;
};
PrintSettings& runPrintSettings();

// "" returns to the environment variable (and without it to the system's printer).
void setDefaultPrinterStandIn(const std::string& standIn);
// The default printer; None when there is none.
PrintTarget defaultPrinter();
// What a run prints on without asking: print setup's choice, else the default printer.
PrintTarget runPrinter();
// The printers of the system by name.
std::vector<std::string> printerNames();
bool printerExists(const std::string& name);
// How a target is named in messages and dialogs (Windows-1252).
std::string targetText(const PrintTarget& target);
// The printable area of a target with a paper, in 0.1 mm, without starting a job: what
// the preview shows.
Size printableArea(const PrintTarget& target, const PageSetup& setup);
// The paper of a name ("A4", "A5", "Letter", ...); nullopt for a name it does not know.
std::optional<QPageSize> paperByName(const std::string& name);

// The pages of one printout on their device. A PDF is written whole, atomically, when the
// output finishes (nothing is left behind when it is abandoned or fails); a printer gets
// the job when it finishes.
class PageOutput {
public:
    PageOutput(PrintTarget target, PageSetup setup);
    ~PageOutput();
    PageOutput(const PageOutput&) = delete;
    PageOutput& operator=(const PageOutput&) = delete;

    // The document's title (Windows-1252), given before begin: the job's name in the
    // printer's queue, the PDF's title and creator. Without one a PDF is titled after its
    // file.
    void setTitle(std::string title) { title_ = std::move(title); }
    // Starts the device: false, with the reason, when it cannot (an unknown printer, a
    // refusing queue, a folder the PDF cannot be written to).
    bool begin(std::string* error);
    QPainter& painter() { return painter_; }
    // Ends the page drawn so far and starts the next one.
    bool newPage();
    // Writes the PDF or hands the job to the printer; false, with the reason, on failure.
    bool finish(std::string* error);
    // Throws away what was drawn: nothing is written or printed.
    void abandon();

    const PrintTarget& target() const { return target_; }
    // The printable area in 0.1 mm.
    int pageWidth() const { return pageWidth_; }
    int pageHeight() const { return pageHeight_; }
    // Dots an inch of the device.
    int resolution() const { return resolution_; }
    // In device pixels: the whole paper, and the printable area within it (its offset is
    // the printing offset).
    QRect paperPixels() const { return paperPixels_; }
    QRect printablePixels() const { return printablePixels_; }

private:
    struct Device;
    PrintTarget target_;
    PageSetup setup_;
    std::string title_;
    std::unique_ptr<Device> device_;
    QPainter painter_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int resolution_ = 0;
    QRect paperPixels_;
    QRect printablePixels_;
    bool started_ = false;
};

} // namespace platform

#pragma once
// A printout that its program draws page by page, in the printer's own pixels: the job
// begins, pages follow one another, and it ends (the way the 16-bit programs print).
//
// The job prints on the run's printer (print setup's choice, else the default printer or
// its stand-in, Printer.h) or on a target given. Its canvas is a drawing context in the
// pixel mapping at the device's resolution, its origin at the top left corner of the
// printable area; it is the same context on every page, its selections kept from page to
// page. A PDF is written whole when the job ends (nothing when it is aborted or fails).

#include "platform/gfx/DrawContext.h"
#include "platform/print/Printer.h"

#include <memory>
#include <string>

namespace platform {

class PainterContext;

class DirectPrintJob {
public:
    explicit DirectPrintJob(PrintTarget target = runPrinter(),
                            PageSetup setup = runPrintSettings().page);
    ~DirectPrintJob();
    DirectPrintJob(const DirectPrintJob&) = delete;
    DirectPrintJob& operator=(const DirectPrintJob&) = delete;

    // The document's title (Windows-1252): the job's name in the queue, the PDF's title.
    void setTitle(std::string title) { title_ = std::move(title); }
    // Starts the document and its first page: false, with the reason (Windows-1252),
    // when the printer cannot start.
    bool begin(std::string* error);
    bool isPrinting() const { return canvas_ != nullptr; }
    // Ends the page and starts the next one.
    bool newPage();
    // Ends the document: the job goes to the printer or the PDF is written. False, with
    // the reason, when that fails.
    bool end(std::string* error);
    // Throws the job away.
    void abort();

    // The canvas of the pages (valid from begin to end).
    DrawContext& canvas();
    int pageNumber() const { return page_; }

    // In device pixels: the physical page and the printing offset (where the printable
    // area begins on it), and the size of the printable area.
    Size pageSize() const;
    Point printingOffset() const;
    Size printableSize() const;
    // Pixels an inch of the device, across and down.
    int dpiX() const;
    int dpiY() const;

    const PrintTarget& target() const;

private:
    std::unique_ptr<PageOutput> output_;
    std::unique_ptr<PainterContext> canvas_;
    std::string title_;
    int page_ = 0;
};

} // namespace platform

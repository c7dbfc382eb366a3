#pragma once
// The page loop of a printout, as its client sees it.
//
// A client (a view, a dialog) is asked, in this order: preparePrinting once before anything
// is drawn (it sets the pages it knows and runs the print dialog through
// doPreparePrinting, PageLoop.h; false cancels the run), beginPrinting once the device is
// ready, then for every page preparePage and printPage, and endPrinting once at the end,
// whatever happened after a successful preparePrinting.
//
// Before each page the loop applies the base rule: the run continues when the last page is
// known or the page is the first; the client's preparePage then decides (it may clear or
// set continuePrinting). Pages are drawn while it holds, up to the last page chosen in the
// print dialog, the last page, and kPageBound pages at most.
//
// Every page from the first on passes through preparePage and printPage in order, also
// when the print dialog chose a later first page: the pages before it are laid out with
// the output's text measures but not drawn (laidOutOnly), so a client that carries its
// place from page to page (the next record, the rows left) starts the chosen pages where
// a whole print would.
//
// Pages are drawn in the 0.1 mm mapping (MapMode::TenthMillimetres): the page rectangle
// is the printable area, its origin at the area's top left corner, y growing upward, so a
// point x, y in millimetres lies at (10 x, -10 y).

#include "platform/gfx/DrawContext.h"

#include <QPageLayout>
#include <QPageSize>

#include <optional>
#include <string>

class QWidget;

namespace platform {

// No run draws more pages than this, whatever its client says.
constexpr int kPageBound = 16384;

// Where the pages of a run go: a printer of the system by name, or a PDF file.
struct PrintTarget {
    enum class Kind { None, Printer, Pdf };
    Kind kind = Kind::None;
    std::string name;  // the printer's name or the PDF file's path (the system's own text)

    static PrintTarget printer(std::string name) { return {Kind::Printer, std::move(name)}; }
    static PrintTarget pdf(std::string path) { return {Kind::Pdf, std::move(path)}; }
    bool isNone() const { return kind == Kind::None; }
    bool isPdf() const { return kind == Kind::Pdf; }
    friend bool operator==(const PrintTarget&, const PrintTarget&) = default;
};

// Paper and orientation; what is not set is the printer's own (A4 portrait for a PDF).
struct PageSetup {
    std::optional<QPageSize> pageSize;
    std::optional<QPageLayout::Orientation> orientation;
};

struct PrintInfo {
    int minPage = 1;       // the first page
    int maxPage = 0;       // the last page; 0 until a client sets it
    int fromPage = 1;      // the range chosen in the print dialog
    int toPage = 0;        // 0: to the last page
    int currentPage = 1;
    bool continuePrinting = true;
    bool preview = false;  // drawn for the preview window
    bool direct = false;   // printed without the print dialog
    bool laidOutOnly = false;  // a page before the chosen range: measured, not drawn

    // The printable area in 0.1 mm, known from beginPrinting on.
    int pageWidth = 0;
    int pageHeight = 0;

    PrintTarget target;     // where the pages go (the print dialog may change it)
    PageSetup page;         // paper and orientation of this run
    QWidget* owner = nullptr;  // the window the run's dialogs belong to

    bool lastPageKnown() const { return maxPage > 0; }
    void setMaxPage(int page) { maxPage = page; }
    // The page in logical units: {0, 0, width, -height}.
    Rect pageRect() const { return Rect{0, 0, pageWidth, -pageHeight}; }
};

class PrintClient {
public:
    virtual ~PrintClient() = default;

    virtual bool preparePrinting(PrintInfo& info) = 0;
    virtual void beginPrinting(DrawContext& dc, PrintInfo& info)
    {
        (void)dc;
        (void)info;
    }
    // Runs after the base rule; continuePrinting says whether the page is drawn.
    virtual void preparePage(DrawContext& dc, PrintInfo& info)
    {
        (void)dc;
        (void)info;
    }
    virtual void printPage(DrawContext& dc, PrintInfo& info) = 0;
    virtual void endPrinting(PrintInfo& info) { (void)info; }
};

} // namespace platform

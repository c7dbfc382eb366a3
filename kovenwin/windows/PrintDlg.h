#pragma once
// The print dialog (what is printed: text, graph, both, the summary or the statistics; of
// the marked dives or the whole logbook; the printer), and the print run of the logbook in
// frames of 170 x 120 mm, two a page, each with its footer.

#include "platform/gfx/DrawContext.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TDiveRec;
class QWidget;

namespace platform {
class DirectPrintJob;
}

class TPrintDlg : public platform::Form {
public:
    enum TWhat { TextOnly = 0, GraphOnly = 1, TextAndGraph = 2, Summary = 3, Statistics = 4 };

    TPrintDlg();
    ~TPrintDlg() override;

    void FormCreate();
    // Print setup, then the chosen printer's name in PrinterName.
    void PrinterSetupClick();
    void WhatClick() {}

    int What() const;
    // 0 the marked dives, 1 the whole logbook.
    int Extend() const;
};

extern TPrintDlg* PrintDlg;

// The printer's page as the print run sees it, in device pixels: the physical page, the
// printing offset and the resolution across and down.
struct TPrinterGeometry {
    int W = 0, H = 0;
    int OffsetX = 0, OffsetY = 0;
    int DpiX = 0, DpiY = 0;
};

// One frame of a page (upper or lower): 170 mm wide, centred, 120 mm high, 10 mm apart about
// the middle of the sheet, in pixels of the printable area.
platform::Rect SetupPage(const TPrinterGeometry& page, bool upper);

// The print run over the dives (the rows marked, or every dive), by the dialog's choices,
// on the canvas of a job that has begun; newPage ends a page and starts the next.
class TLogbookPrint {
public:
    TLogbookPrint(platform::DrawContext& canvas, std::function<void()> newPage, const TPrinterGeometry& page,
                  int what, int extend, std::vector<bool> marked);

    void Run();

    void PrintFrame(const std::string& left, const std::string& right);
    void PrintDive(const TDiveRec& dive);
    void PrintDiveText(const TDiveRec& dive);
    void PrintDiveGraph(const TDiveRec& dive);
    void PrintDataControl(const QWidget& control, const TDiveRec& dive, double sx, double sy);
    void PrintSummary();
    void StartSummaryFrame();
    void PrintSummaryHeader();
    void PrintSummaryRow(const TDiveRec& dive);
    void PrintStatistics();
    void PrintStatLabel(const QWidget& label, double sx, double sy);
    // The text cut at its end until it is at most width - 2 x the width of "0" wide; too
    // narrow a width gives the empty text.
    std::string FitText(const std::string& text, int width);

    int Frames() const { return frameCount_; }
    const platform::Rect& Frame() const { return frame_; }
    int LineHeight() const { return L_; }

private:
    platform::DrawContext& dc();
    int textWidth(const std::string& text);
    int pointsToPixels(int points) const;
    void lineAcross(int y);
    bool wanted(int i) const;

    platform::DrawContext& canvas_;
    std::function<void()> newPage_;
    TPrinterGeometry page_;
    int what_, extend_;
    std::vector<bool> marked_;
    platform::Rect upper_, lower_;
    int frameCount_ = 0;
    bool firstFrame_ = true;
    platform::Rect frame_;
    int L_ = 0;
    int footer_ = 0;
    // The summary table.
    int rowHeight_ = 0, rowsPerFrame_ = 0, currentRow_ = 1;
    std::array<int, 7> columns_{};
};

// The run of the Print command: dialog choices, printer, pages. Returns true when pages
// were printed; a printer that cannot start gives a message through report and no page.
bool PrintLogbook(TPrintDlg& dialog, const std::vector<bool>& marked,
                  const std::function<void(const std::string& message)>& report);

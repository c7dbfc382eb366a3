#pragma once
// A page of a statistics printout in the 0.1 mm mapping: the header with the chart's
// title and the owner's lines, the footer with the logbook, and lines of Arial text one
// text height apart, placed in millimetres from the left edge.

#include "platform/gfx/DrawContext.h"
#include "platform/print/PrintInfo.h"

#include <string>

class CStatPage {
public:
    // Draws the header (title, the owner's name and club) and the footer.
    CStatPage(platform::DrawContext& dc, const platform::PrintInfo& info, unsigned titleId);
    ~CStatPage();
    CStatPage(const CStatPage&) = delete;
    CStatPage& operator=(const CStatPage&) = delete;

    // Arial of the point size; the line height follows it.
    void SelectFont(int points);
    int LineHeight() const { return m_lineHeight; }
    // Text on the current line, its left edge (or its right edge) at x millimetres.
    void Left(double xMm, const std::string& text);
    void Right(double xMm, const std::string& text);
    // The next line, factor text heights lower.
    void NewLine(double factor = 1.0);
    // Whether the current line lies at least one text height above the footer line.
    bool LineFits() const;
    int Y() const { return m_y; }

private:
    platform::DrawContext& m_dc;
    platform::DrawState m_saved;
    int m_y = 0;
    int m_footerLine = 0;
    int m_lineHeight = 0;
};

// "%.<decimals>f" of a value, "" for 0 (the printouts leave empty values out).
std::string StatPrintNumber(double value, int decimals);

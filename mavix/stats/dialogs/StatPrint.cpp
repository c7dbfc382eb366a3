/*
 * Lays out one printed page of a statistics chart: the constructor saves the drawing state, draws
 * header and footer and starts the current line at the height the header returned, and the
 * destructor puts the state back. In between, Left and Right write without moving the line, so
 * several columns can share it until NewLine steps down. Nothing here breaks the page; a caller
 * that may run long has to ask LineFits.
 */
#include "mavix/stats/dialogs/StatPrint.h"

#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/stats/CertificatesFile.h"
#include "mavix/stats/StatAccumulator.h"
#include "mavix/ui/UiHelper.h"

#include <cmath>

CStatPage::CStatPage(platform::DrawContext& dc, const platform::PrintInfo& info,
                     unsigned titleId)
    : m_dc(dc), m_saved(dc.state())
{
    dc.selectPen(platform::Pen::solid(0x000000, 1));
    dc.setTextColor(0x000000);
    dc.setBkMode(platform::BkMode::Transparent);
    OwnerHeader owner;
    CCertificatesFile::GetOwnerHeader(owner);
    // The page width counts 0.1 mm units, so 2100 becomes 210 mm.
    const int widthMm = info.pageWidth / 10;
    m_y = theUiHelper.PrintHeader(dc, widthMm, StringTable::Load(titleId), owner.diverName,
                                  owner.club);
    const int bottom = theUiHelper.PrintFooter(dc, widthMm, info.pageHeight / 10,
                                               theLogbook.m_logbookPath);
    // The footer's rule lies one 6 pt line and 1 mm above the bottom it returned (+ 1 mm).
    const platform::Font old = dc.selectFont(platform::Font::points("Arial", 6));
    m_footerLine = bottom + dc.textExtent("Ag").cy;
    dc.selectFont(old);
    SelectFont(9);
}

CStatPage::~CStatPage()
{
    m_dc.selectPen(m_saved.pen);
    m_dc.selectFont(m_saved.font);
    m_dc.setTextColor(m_saved.textColor);
    m_dc.setBkMode(m_saved.bkMode);
    m_dc.setTextAlign(m_saved.align);
}

void CStatPage::SelectFont(int points)
{
    m_dc.selectFont(platform::Font::points("Arial", points));
    m_lineHeight = m_dc.textExtent("Ag").cy;
}

void CStatPage::Left(double xMm, const std::string& text)
{
    int x = 0;
    theUiHelper.MmToDevice(&x, nullptr, xMm, 0);
    m_dc.setTextAlign(platform::TextAlign::Left);
    m_dc.textOut(x, m_y, text);
}

void CStatPage::Right(double xMm, const std::string& text)
{
    int x = 0;
    theUiHelper.MmToDevice(&x, nullptr, xMm, 0);
    m_dc.setTextAlign(platform::TextAlign::Right);
    m_dc.textOut(x, m_y, text);
}

// Heights grow upward in this mapping, so moving down subtracts; a line height of 37 with factor
// 1.5 gives 55.5, rounded to 56.
void CStatPage::NewLine(double factor) { m_y -= int(std::lround(m_lineHeight * factor)); }

bool CStatPage::LineFits() const { return m_y >= m_footerLine + m_lineHeight; }

// Just an exact 0 turns blank; 0.04 at one decimal is still formatted.
std::string StatPrintNumber(double value, int decimals)
{
    return value == 0.0 ? std::string() : CStatAccumulator::FormatNumber(value, decimals);
}

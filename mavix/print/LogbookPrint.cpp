// The dive pages of theLogbook: which pages exist, the dive boxes (two a page), the dive
// list and the cover page.
#include "mavix/core/AppSettings.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/print/DivePages.h"
#include "mavix/print/PrintJob.h"
#include "mavix/stats/CertificatesFile.h"
#include "mavix/ui/UiHelper.h"

#include <algorithm>

using platform::DrawContext;
using platform::Font;
using platform::PrintInfo;
using platform::TextAlign;

namespace {

enum : unsigned {
    IDS_LIST_TITLE = 62605,
    IDS_COL_NUMBER = 62606,
    IDS_COL_DATE = 62473,
    IDS_COL_TIME = 62509,
    IDS_COL_PLACE = 62467,
    IDS_COL_SITE = 62506,
    IDS_COL_DURATION = 62601,
    IDS_COL_DEPTH = 62608,
    IDS_COL_PARTNER = 62515,
    IDS_COVER_TITLE = 62609,
};

// The second box starts this far below the middle of the page.
constexpr int kSecondBoxBelowMiddle = 120;
// Positions grow downwards as negative numbers, so -70 puts the top of the first box 7 mm below
// the top of the page.
constexpr int kFirstBoxTop = -70;

// The number of rows and the first dive of list page p.
long long ListFirstDive(const CLogbook& book, int rows, int page)
{
    // Pages count from 1. The product is widened to long long before multiplying, so a high page
    // number cannot overflow int. With m_printFirst 5 and 40 rows, page 3 starts at 5 + 40 * 2 =
    // dive 85.
    return book.m_printFirst + static_cast<long long>(rows) * (page - 1);
}

} // namespace

// Measures by selecting the font, taking the height of a sample text and putting the previous font
// back, so a caller can measure without losing the font it draws with.
int PrintLineHeight(DrawContext& dc, const Font& font)
{
    const Font old = dc.selectFont(font);
    const int h = dc.textExtent("Ag").cy;
    dc.selectFont(old);
    return h;
}

void PrintRule(DrawContext& dc, int x1, int x2, int y)
{
    dc.moveTo(x1, y);
    dc.lineTo(x2, y);
}

// The alignment is set on every call and stays set on the context. A call without an alignment
// therefore goes back to left instead of inheriting the right or centre of the text before it.
void PrintText(DrawContext& dc, int x, int y, const std::string& text, TextAlign align)
{
    dc.setTextAlign(align);
    dc.textOut(x, y, text);
}

// Draws nothing: it repeats the font sizes and gaps of the header and footer as arithmetic. Both
// sides must change together, or the rows would run into the header or the footer.
ListPageMeasures MeasureListPage(DrawContext& dc, const PrintInfo& info)
{
    // The header as CUiHelper::PrintHeader lays it out with a title and no sub-lines.
    const int big = PrintLineHeight(dc, Font::points("Times New Roman", 22));
    const int small = PrintLineHeight(dc, Font::points("Times New Roman", 14));
    ListPageMeasures m;
    // Heights are positive and are subtracted to move down: with big = 80 and small = 50 the
    // header ends at -100 - 80 - 25 - 40 = -245.
    m.headerBottom = -100 - big - small / 2 - big / 2;
    m.rowsTop = m.headerBottom - PrintLineHeight(dc, Font::points("Arial", 10));
    // At least 1, because the row count below divides by it.
    m.rowHeight = std::max(1, PrintLineHeight(dc, Font::points("Arial", 9)));
    // The footer as CUiHelper::PrintFooter draws it at the page's bottom.
    const int bottom = -10 * (info.pageHeight / 10);
    // The page height is first cut to whole millimetres, as PrintPage passes it to PrintFooter. A
    // page of 2970 and a footer line of 21 give -2970 + 21 + 10 = -2939.
    m.footerRule = bottom + PrintLineHeight(dc, Font::points("Arial", 6)) + 10;
    // The division rounds down, so the last row ends at or above the rule: from -285 to -2939 with
    // rows of 32 is 2654 / 32 = 82 rows.
    m.rows = std::max(1, (m.rowsTop - m.footerRule) / m.rowHeight);
    return m;
}

// Decides whether info.currentPage exists for the layout and reports it both in m_printMore and in
// info.continuePrinting. This is what ends a job whose number of pages was not set beforehand.
void CLogbook::PreparePrintDC(DrawContext& dc, PrintInfo& info, int layout)
{
    const int page = info.currentPage;
    bool exists = false;
    // A range outside the logbook has no pages in any layout. The cover passes this test too, with
    // the range 1 to 1 that PreparePrinting gives it.
    if (m_printFirst >= 1 && m_printLast <= m_diveCount && page >= 1) {
        switch (layout) {
        case CPrintJob::kList:
            // The row count is measured once and kept until the page height changes or
            // PreparePrinting zeroes it, so that successive pages divide the dives with the same
            // count.
            if (m_printListCount <= 0 || m_printListHeight != info.pageHeight) {
                m_printListCount = MeasureListPage(dc, info).rows;
                m_printListHeight = info.pageHeight;
            }
            exists = ListFirstDive(*this, m_printListCount, page) <= m_printLast;
            break;
        case CPrintJob::kCover:
            exists = page == 1;
            break;
        default:
            // A page exists when its upper box has a dive. For dives 3 to 7, page 3 starts at dive
            // 7 and exists, while page 4 would start at 9 and does not.
            exists = m_printFirst + 2LL * (page - 1) <= m_printLast;
            break;
        }
    }
    m_printMore = exists ? 1 : 0;
    info.continuePrinting = exists;
}

void CLogbook::PrintPage(DrawContext& dc, PrintInfo& info, int layout)
{
    platform::DrawStateSaver saver(dc);
    dc.selectPen(platform::Pen::solid(0x000000, 1));
    dc.setTextColor(0x000000);
    dc.setBkMode(platform::BkMode::Transparent);
    const int page = info.currentPage;
    const int width = info.pageWidth;
    const int middle = -(info.pageHeight / 2);

    if (layout == CPrintJob::kCover) {
        OwnerHeader owner;
        CCertificatesFile::GetOwnerHeader(owner);
        PrintRule(dc, 0, width, middle);
        const Font title = Font::points("Times New Roman", 50);
        const Font line = Font::points("Times New Roman", 14);
        const int titleHeight = PrintLineHeight(dc, title);
        const int lineHeight = PrintLineHeight(dc, line);
        // Here the division by 10 means a tenth of the page height, not a change to millimetres: a
        // page of 2970 starts the title at -297.
        int y = -(info.pageHeight / 10);
        dc.selectFont(title);
        PrintText(dc, width / 2, y, StringTable::Load(IDS_COVER_TITLE), TextAlign::Center);
        y -= 2 * titleHeight;
        dc.selectFont(line);
        PrintText(dc, width / 2, y, owner.diverName, TextAlign::Center);
        y -= 2 * lineHeight;
        PrintText(dc, width / 2, y, owner.club, TextAlign::Center);
        m_printMore = 0;
        return;
    }

    if (layout == CPrintJob::kList) {
        const ListPageMeasures m = MeasureListPage(dc, info);
        // Takes the count PreparePrintDC used to decide that this page exists; the fresh measure
        // serves only when none has been stored.
        const int rows = m_printListCount > 0 ? m_printListCount : m.rows;
        const int widthMm = width / 10;
        // The title with two empty sub-lines is the form MeasureListPage calculates with; a
        // sub-line added here would need the same change there.
        theUiHelper.PrintHeader(dc, widthMm, StringTable::Load(IDS_LIST_TITLE), "", "");
        theUiHelper.PrintFooter(dc, widthMm, info.pageHeight / 10, m_logbookPath);

        dc.selectFont(Font::points("Arial", 10));
        const int h = m.headerBottom;
        // Each heading shares its x and alignment with the cells of its column below.
        // Right-aligned texts end at their x: the number ends at 20 mm and the date begins at 23
        // mm.
        PrintText(dc, 200, h, StringTable::Load(IDS_COL_NUMBER), TextAlign::Right);
        PrintText(dc, 230, h, StringTable::Load(IDS_COL_DATE));
        PrintText(dc, 380, h, StringTable::Load(IDS_COL_TIME));
        PrintText(dc, 490, h, StringTable::Load(IDS_COL_PLACE));
        PrintText(dc, 810, h, StringTable::Load(IDS_COL_SITE));
        PrintText(dc, 1230, h, StringTable::Load(IDS_COL_DURATION), TextAlign::Right);
        PrintText(dc, 1330, h, StringTable::Load(IDS_COL_DEPTH), TextAlign::Right);
        PrintText(dc, 1350, h, StringTable::Load(IDS_COL_PARTNER));

        static const CDiveFields fields;
        dc.selectFont(Font::points("Arial", 9));
        const long long first = ListFirstDive(*this, rows, page);
        std::string text;
        for (int row = 0; row < rows; ++row) {
            const long long dive = first + row;
            // The last page may be only partly filled. The second test keeps the loop from asking
            // for a dive beyond the end of the logbook.
            if (dive > m_printLast || dive > m_diveCount)
                break;
            const int n = static_cast<int>(dive);
            const int y = m.rowsTop - row * m.rowHeight;
            m_printIndex = n;
            PrintText(dc, 200, y, std::to_string(fields.GetDiveNumber(n)), TextAlign::Right);
            fields.FormatDateShortOfDive(text, n);
            PrintText(dc, 230, y, text);
            fields.FormatStartTimeOfDive(text, n);
            PrintText(dc, 380, y, text);
            fields.FormatPlaceOfDive(text, n);
            PrintText(dc, 490, y, text);
            fields.FormatSiteOfDive(text, n);
            PrintText(dc, 810, y, text);
            fields.FormatDurationOfDive(text, n);
            PrintText(dc, 1230, y, text, TextAlign::Right);
            fields.FormatMaxDepthOfDive(text, n);
            PrintText(dc, 1330, y, text, TextAlign::Right);
            fields.FormatPartnersOfDive(text, n);
            PrintText(dc, 1350, y, text);
        }
        // first + rows is the first dive of the next page: 82 rows starting at dive 1 leave
        // nothing more when the range ends at 82, and one more page when it ends at 83.
        m_printMore = first + rows <= m_printLast ? 1 : 0;
        return;
    }

    // Dive boxes: two dives a page, the second 12 mm below the middle.
    const long long dive = m_printFirst + 2LL * (page - 1);
    if (dive <= m_printLast) {
        m_printIndex = static_cast<int>(dive);
        PrintDiveBox(dc, m_printIndex, kFirstBoxTop);
    }
    // The separator depends only on the setting, so it is drawn even when an odd number of dives
    // leaves the lower half empty.
    if (theSettings.m_printUseLine)
        PrintRule(dc, 0, width, middle);
    if (dive + 1 <= m_printLast) {
        m_printIndex = static_cast<int>(dive + 1);
        // On a page of 2970 the middle is -1485, which puts the second box at -1605.
        PrintDiveBox(dc, m_printIndex, middle - kSecondBoxBelowMiddle);
    }
    // dive + 1 is the last dive this page can hold. For the range 1 to 4, page 1 gives 2 < 4 and
    // more follows; page 2 gives 4 < 4 and printing ends.
    m_printMore = dive + 1 < m_printLast ? 1 : 0;
}

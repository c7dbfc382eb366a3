#pragma once
// The pieces of the dive pages that the logbook prints (CLogbook::PrintPage): a dive's
// box, the lines its notes are cut into, and the measures of a dive-list page.
//
// All positions are in the 0.1 mm mapping: x = 10 mm, y = -10 mm from the page top.

#include "platform/gfx/DrawContext.h"
#include "platform/print/PrintInfo.h"

#include <string>
#include <vector>

// Small drawing steps of the pages: the height of a line of the font, a horizontal rule,
// and a text with its alignment.
int PrintLineHeight(platform::DrawContext& dc, const platform::Font& font);
void PrintRule(platform::DrawContext& dc, int x1, int x2, int y);
void PrintText(platform::DrawContext& dc, int x, int y, const std::string& text,
               platform::TextAlign align = platform::TextAlign::Left);

// The notes in lines of at most 40 characters: a longer line is cut at the last blank of
// its first 40 characters (at 40 when it has none, or when character 40 or 41 is a blank)
// and the next line starts right after the cut; line breaks and other control characters
// count as blanks, and blanks that begin a line are left out (so they never make a line
// of their own). Seven lines always (empty once the text has ended); in the advanced mode
// an eighth, then more up to 14 while the line before is not empty.
std::vector<std::string> NoteLines(std::string notes, bool advanced);

// The box of dive n (1-based) with its top at y (0.1 mm mapping).
void PrintDiveBox(platform::DrawContext& dc, int dive, int top);

struct ListPageMeasures {
    int headerBottom = 0;  // where PrintHeader ends: the column headings start here
    int rowsTop = 0;       // the first row
    int rowHeight = 0;     // one 9 pt line
    int footerRule = 0;    // the footer's rule, which no row passes
    int rows = 1;          // rows of a page, at least one
};
ListPageMeasures MeasureListPage(platform::DrawContext& dc, const platform::PrintInfo& info);

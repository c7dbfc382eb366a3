#pragma once
// What the dialogs of KOVENWIN share: texts looked up by key in the current language, the
// marked rows of the main window's dive list, the hints of unit fields, and notes memos.

#include "kovenwin/core/Convert.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Form;
}

// The text of a key of a form in the current language; empty when the file has none.
std::string LangText(std::string_view form, std::string_view key);

// The name of the main window's dive list (row i is dive i of the logbook).
inline constexpr std::string_view kDiveListName = "DiveList";
// Whether row i of the main window's dive list is selected, for every dive of the logbook
// (all false without a main window or list).
std::vector<bool> MarkedRows();

// The hint a unit field shows when its text is refused: "##.# m", "### ft", "## °C", ...
std::string UnitHint(TUnit unit);

// A memo for notes: at most 255 characters (a line break counting two) can be typed, a
// longer text the program writes stays whole, and Enter presses the form's default button
// instead of breaking the line.
void MakeNotesMemo(platform::Form& form, std::string_view memo);
// The notes into the memo, one hard line a line, the caret at the start.
void RemarksToMemo(platform::Form& form, std::string_view memo, const TDiveText& remarks);
// The memo's lines joined by CR LF, cut to 255 characters; an empty result clears.
void MemoToRemarks(const platform::Form& form, std::string_view memo, TDiveText& remarks);

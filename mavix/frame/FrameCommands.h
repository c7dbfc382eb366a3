#pragma once
// The logbook commands whose logic lives in the main frame, as plain functions over
// theLogbook: the quick search, renumbering a range and the time shift. The frame's
// handlers add the dialogs and messages around them.

#include <string>

// The state of the quick search, set by the search dialog.
struct QuickSearchState {
    static constexpr int kMaxText = 100;
    // -1 none, 0 place, 1 site, 2 partner, 3 activity.
    int kind = -1;
    std::string text;  // DOS code page, at most kMaxText characters
    // 0-11 an activity bit, 12-18 special activity 0-6 by name, 19 the free activity text.
    int activity = 0;

    // Stores a text typed in the interface (Windows-1252): converted and cut.
    void SetText(const std::string& ansiText);
};

extern QuickSearchState theQuickSearch;

// Whether dive n (1-based) matches the quick search.
bool QuickSearchMatches(const QuickSearchState& search, int n);
// The first matching dive from `from` on toward the last (forward) or down to 1; 0 when
// none matches.
int QuickSearchFind(const QuickSearchState& search, int from, bool forward);
// The message of a search that found nothing: 62613 for an activity, else 62614 with the
// text (Windows-1252). The search dialog's own texts are 62616 and 62615.
std::string QuickSearchNotFoundText(const QuickSearchState& search, bool fromDialog = false);

// Renumbering a range: every dive whose number lies in first ... last, in logbook order,
// gets the next number from newStart and is stored with CLogbook::SetDive; then the
// logbook's lists are rebuilt and the view's list refilled.
enum class RenumberResult { Done, OutOfRange, TooLarge };
RenumberResult RenumberRange(int first, int last, int newStart);

// A shift typed as "h:mm" (a missing part counts 0) in minutes, negated with minus.
int ParseTimeShift(const std::string& text, bool minus);
// "%02d:%02d" of the magnitude of a shift.
std::string FormatTimeShift(int minutes);
// The question 62612 for a shift of dives from ... to.
std::string TimeShiftQuestion(int from, int to, int minutes);
// The position (1-based) of the last dive that carries the number; 0 when none.
int FindLastDiveNumbered(int number);
// Shifts the dives numbered from ... to; false when either number is not found.
bool ShiftDivesNumbered(int from, int to, int minutes);

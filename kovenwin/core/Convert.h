#pragma once
// The small conversion routines that KOVENWIN's dialogs, printing and windows share: the
// empty value, times, dates, unit values and texts. Texts are Windows-1252.

#include "kovenwin/core/DiveRec.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The four measured quantities, each with a metric and an imperial unit.
enum class TUnit { Depth, Pressure, Volume, Temperature };

struct TUnitDef {
    const char* Text;  // up to 3 characters
    double Divisor;
    double Offset;
    int Decimals;
};

// The unit definition of the desktop's units.
const TUnitDef& UnitDef(TUnit unit);
const TUnitDef& UnitDef(TUnit unit, bool imperial);

bool HasFlags(unsigned value, unsigned mask);
// The value with exactly that many decimals, halves rounded away from zero.
std::string RealToText(double value, int decimals);
// The value with that many decimals, blanks before it up to the width (a wider text is
// kept whole), halves of the last place going away from zero.
std::string StrReal(double value, int width, int decimals);
bool CanOpenFile(const std::string& path);
const std::string& PStrToText(const TDiveText& text);
void SetPStr(TDiveText& text, std::string_view value);

// "hh:mm" (every hour digit; "-" before a negative time); 32767 gives the empty text.
std::string MinutesToText(int minutes);
// Hours before the first ':' and up to two minute digits after it; a sign before the hours
// is the sign of the whole time. "-", an empty text, a text that is no such time or a
// result that does not fit 16 bits give 32767.
int TextToMinutes(std::string_view text);

// The date in the desktop's short date format, the weekday's abbreviation and ", " before
// it when asked; a day that is no date gives the empty text.
std::string DayToText(std::int32_t day, bool withWeekday);
// The day number of a date text; a text that is no date gives today.
std::int32_t TextToDay(std::string_view text);
// The weekday abbreviation (0 = Sunday) in the desktop's language.
std::string WeekdayAbbreviation(int weekday);

// The value in the desktop's unit with its decimals, a blank and the unit text; 32767
// gives the empty text.
std::string UnitValueToText(int value, TUnit unit);
// The stored value of a text in the desktop's unit (the unit text and one trailing blank
// may stand in it). A text that is no number, or a value that does not fit 16 bits, gives
// 32767.
int TextToUnitValue(std::string_view text, TUnit unit);

// The file name without its folder.
std::string FileNameOnly(const std::string& path);

// Widens a two-digit year of the short date format to four digits for the rest of the run.
void UseFourDigitYear();

// The notes as the lines of a memo (its line breaks, CR LF, CR or LF, end lines) and back:
// the lines joined by CR LF, cut to 255 characters.
std::vector<std::string> RemarksToLines(std::string_view remarks);
std::string LinesToRemarks(const std::vector<std::string>& lines);

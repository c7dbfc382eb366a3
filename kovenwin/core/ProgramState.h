#pragma once
// Program-wide state of KOVENWIN besides the desktop record and the logbook (Desktop.h):
// the program folder, the language spoken now, and the flags the main form and its
// windows share.

#include <array>
#include <string>

// The program's folder with its trailing separator.
extern std::string ProgramDir;
// The language list of the language pack, indexed by Desktop.Language.
extern const std::array<const char*, 5> LanguageNames;
// The current language's name as the language pack knows it.
extern std::string LanguageName;
// CurrentDive is set and has a profile.
extern bool HasProfile;
// The sample up to which the model replay has run.
extern int ReplayIndex;
// True at start; a click in the dive list sets it, an accepted selection clears it.
extern bool SelectionFromList;

// The name of a language index (out of range: English).
const char* LanguageNameOf(int index);

/*
 * Gives the shared program globals their starting values and turns a language index into a name,
 * with entry 1 as the fallback.
 */
#include "kovenwin/core/ProgramState.h"

std::string ProgramDir;
const std::array<const char*, 5> LanguageNames = {"Deutsch", "Englisch", "Fran\xE7" "ais",
                                                  "Espa\xF1" "ol", "Italiano"};
std::string LanguageName = "Englisch";
bool HasProfile = false;
int ReplayIndex = -1;
bool SelectionFromList = true;

const char* LanguageNameOf(int index)
{
    // The range test comes before the cast, so -1 and 5 both give "Englisch".
    return index >= 0 && index < int(LanguageNames.size()) ? LanguageNames[size_t(index)]
                                                           : LanguageNames[1];
}

#include "kovenwin/core/ProgramState.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"

std::string ProgramDir;
const std::array<const char*, 5> LanguageNames = {"Deutsch", "Englisch", "Fran\xE7" "ais",
                                                  "Espa\xF1" "ol", "Italiano"};
std::string LanguageName = "Englisch";
bool HasProfile = false;
int ReplayIndex = -1;
bool SelectionFromList = true;

const char* LanguageNameOf(int index)
{
    return index >= 0 && index < int(LanguageNames.size()) ? LanguageNames[size_t(index)]
                                                           : LanguageNames[1];
}

void FinishInstallation()
{
    // Found without regard to letter case, as setup placed it.
    platform::recoverFileSet({platform::besideProgram(kInstallationLead)});
}

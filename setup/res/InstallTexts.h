#pragma once
// The installer's texts in its five languages, compiled in: the window's captions and the
// texts the installer looks up by key, in the section of the form TInstall. Windows-1252.

#include "platform/base/LanguageFile.h"

#include <array>

// The languages in the order of the Lang radio group (the index SIRULWIN stores).
constexpr std::array<const char*, 5> kInstallLanguages = {"English", "Deutsch", "Fran\xE7" "ais",
                                                          "Espa\xF1" "ol", "Italiano"};

// The texts of every language.
const platform::LanguageTexts& InstallTexts();

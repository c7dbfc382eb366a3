#pragma once
// SIRULWIN keeps the texts of its windows inside the program, by form, key and language,
// for the language pack. Languages by the index of SR.DSK: 0 English (the language the
// forms are designed in), 1 Deutsch, 2 Français, 3 Español, 4 Italiano.

#include "platform/base/LanguageFile.h"

#include <string>
#include <string_view>

constexpr int kLanguageCount = 5;
extern const char* const kLanguageNames[kLanguageCount];

// The name of a language index (English for one outside 0 ... 4), and back (0 for a name
// it does not know).
std::string LanguageName(int index);
int LanguageIndex(std::string_view name);

// Every text of every form in every language.
platform::LanguageTexts SirulTexts();

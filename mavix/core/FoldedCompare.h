#pragma once
// Texts (Windows-1252) that begin with an umlaut or "ß" sort as if spelled with its
// two-letter form. The frequency lists of the statistics and CUiHelper::CompareFolded
// share it.

#include <string>

// Copies the text; a first character ä ö ü Ä Ö Ü ß becomes "ae", "oe", "ue", "Ae", "Oe",
// "Ue", "ss".
void FoldFirstLetter(std::string& out, const std::string& text);

// -1, 0 or 1 as a byte-wise comparison of unsigned characters; when the first character of
// either text lies above 'z', both are compared after FoldFirstLetter.
int CompareFolded(const std::string& a, const std::string& b);

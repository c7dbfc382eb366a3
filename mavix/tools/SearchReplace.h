#pragma once
// Searching and replacing a text in one text field of every dive. Texts are Windows-1252
// as the interface shows them; the dives keep theirs in the DOS code page.

#include <string>
#include <vector>

// The field searched: place, site, partners, notes (both parts), suit model.
enum class ReplaceField { Place = 0, Site = 1, Partners = 2, Notes = 3, SuitModel = 4 };

// The text with the first occurrence of oldText replaced by newText; unchanged when it
// does not occur (or oldText is empty).
std::string ReplaceInText(const std::string& text, const std::string& oldText,
                          const std::string& newText);

// The field of dive n (1-based) as the interface shows it.
std::string ReplaceFieldText(ReplaceField field, int n);

// The lines the search lists: "%05d\t%s" with the dive number and the field of each dive
// that contains oldText, each followed by "->\t%s" with the replaced text when newText is
// not empty. hits counts the dives found.
std::vector<std::string> SearchFieldLines(ReplaceField field, const std::string& oldText,
                                          const std::string& newText, int& hits);

// Replaces the text in the field of every dive that contains it and stores each with
// CLogbook::SetDive; a text longer than its field is cut (notes at 255 + 255). The value
// lists are built again afterwards. Returns the dives changed.
int ReplaceInDives(ReplaceField field, const std::string& oldText, const std::string& newText);

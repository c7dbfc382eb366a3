/*
 * Searches one text field across the logbook, previews the replacement and carries it out.
 * SearchFieldLines and ReplaceInDives both read the field through ReplaceFieldText and change it
 * through ReplaceInText, so the preview and the real run find the same dives as long as the
 * logbook stays the same. Matching is done on the interface text, byte by byte and case-sensitive;
 * only the finished text goes back to the DOS code page. The preview stores nothing.
 */
#include "mavix/tools/SearchReplace.h"

#include "mavix/core/CodePage.h"
#include "mavix/core/DiveFields.h"
#include "mavix/core/Logbook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const CDiveFields& Fields()
{
    static const CDiveFields fields;
    return fields;
}

// Converts first and cuts afterwards, so the limit counts bytes as they are stored. At most N - 1
// bytes are copied, which leaves a terminating zero: a field of 5 takes "Malt" from "Malta". The
// memset also removes the tail of a longer old text.
template <std::size_t N>
void SetDosText(char (&field)[N], std::string text)
{
    theCodePage.ToOemStr(text);
    const std::size_t n = std::min(strnlen(text.c_str(), text.size()), N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

} // namespace

std::string ReplaceInText(const std::string& text, const std::string& oldText,
                          const std::string& newText)
{
    if (oldText.empty())
        return text;
    // Only the first hit is replaced: "Blue" to "Red" turns "Blue Hole, Blue Cave" into "Red Hole,
    // Blue Cave". An empty newText deletes it.
    const std::size_t at = text.find(oldText);
    if (at == std::string::npos)
        return text;
    std::string out = text;
    out.replace(at, oldText.size(), newText);
    return out;
}

std::string ReplaceFieldText(ReplaceField field, int n)
{
    std::string out;
    const CDiveFields& f = Fields();
    switch (field) {
    case ReplaceField::Place: f.FormatPlaceOfDive(out, n); break;
    case ReplaceField::Site: f.FormatSiteOfDive(out, n); break;
    case ReplaceField::Partners: f.FormatPartnersOfDive(out, n); break;
    case ReplaceField::Notes: f.FormatNotesOfDive(out, n); break;
    case ReplaceField::SuitModel: f.FormatSuitModelOfDive(out, n); break;
    }
    return out;
}

std::vector<std::string> SearchFieldLines(ReplaceField field, const std::string& oldText,
                                          const std::string& newText, int& hits)
{
    std::vector<std::string> lines;
    // Set before the early return, so the caller gets 0 for an empty search text too.
    hits = 0;
    if (oldText.empty())
        return lines;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        const std::string text = ReplaceFieldText(field, n);
        if (text.find(oldText) == std::string::npos)
            continue;
        char number[16];
        std::snprintf(number, sizeof number, "%05d", theLogbook.GetDiveNumber(n));
        lines.push_back(std::string(number) + "\t" + text);
        // A hit may add two lines, so the number of lines is no measure of the dives found. The
        // preview shows the full replaced text, before any cut to the field size.
        if (!newText.empty())
            lines.push_back("->\t" + ReplaceInText(text, oldText, newText));
        ++hits;
    }
    return lines;
}

int ReplaceInDives(ReplaceField field, const std::string& oldText, const std::string& newText)
{
    if (oldText.empty())
        return 0;
    int changed = 0;
    for (int n = 1; n <= theLogbook.m_diveCount; ++n) {
        const std::string text = ReplaceFieldText(field, n);
        if (text.find(oldText) == std::string::npos)
            continue;
        const std::string replaced = ReplaceInText(text, oldText, newText);
        DiveRecord rec;
        // The whole record is loaded and written back, so everything but the chosen field keeps
        // its value.
        theLogbook.GetDive(rec, n);
        switch (field) {
        case ReplaceField::Place: SetDosText(rec.place, replaced); break;
        case ReplaceField::Site: SetDosText(rec.site, replaced); break;
        case ReplaceField::Partners: Fields().ParsePartners(replaced, rec); break;
        case ReplaceField::Notes: Fields().ParseNotes(replaced, rec); break;
        case ReplaceField::SuitModel: SetDosText(rec.suitModel, replaced); break;
        }
        theLogbook.SetDive(rec, n);
        // Counts the dives that contained the text, even when newText equals oldText and the field
        // comes out the same.
        ++changed;
    }
    // Done once after the loop, and not at all when no dive was stored.
    if (changed > 0)
        theLogbook.RebuildLists(1);
    return changed;
}

/*
 * Edits texts in place, with one form for std::string and one for NUL-terminated buffers, which
 * leaves a null pointer alone.
 */
#include "mavix/core/TextHelper.h"

#include <cstring>

CTextHelper theTextHelper;

void CTextHelper::TrimRight(std::string& text) const
{
    std::size_t end = text.size();
    // The test for 0 comes first, so a text of blanks alone ends up empty without reading before
    // its start.
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text.resize(end);
}

void CTextHelper::TrimRight(char* text) const
{
    if (text == nullptr)
        return;
    std::size_t end = std::strlen(text);
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text[end] = '\0';
}

std::size_t CTextHelper::CutAt(std::string& text, char c) const
{
    const std::size_t pos = text.find(c);
    if (pos != std::string::npos)
        text.resize(pos);
    return pos;
}

std::size_t CTextHelper::CutAt(char* text, char c) const
{
    // strchr would find the terminator when asked for '\0', so that character counts as not found.
    if (text == nullptr || c == '\0')
        return npos;
    char* p = std::strchr(text, c);
    if (p == nullptr)
        return npos;
    *p = '\0';
    return static_cast<std::size_t>(p - text);
}

void CTextHelper::ReplaceChar(std::string& text, char from, char to) const
{
    for (char& ch : text) {
        if (ch == from)
            ch = to;
    }
}

void CTextHelper::ReplaceChar(char* text, char from, char to) const
{
    if (text == nullptr || from == '\0')
        return;
    for (char* p = text; *p != '\0'; ++p) {
        if (*p == from)
            *p = to;
    }
}

#pragma once
// Small in-place text operations.

#include <cstddef>
#include <string>

class CTextHelper {
public:
    virtual ~CTextHelper() = default;

    // Cuts trailing blanks (the blank alone, not tabs).
    void TrimRight(std::string& text) const;
    void TrimRight(char* text) const;
    // Ends the text at the first occurrence of c; returns that position, or npos (and
    // leaves the text alone) when c does not occur.
    std::size_t CutAt(std::string& text, char c) const;
    std::size_t CutAt(char* text, char c) const;
    // Replaces every occurrence of from by to.
    void ReplaceChar(std::string& text, char from, char to) const;
    void ReplaceChar(char* text, char from, char to) const;

    static constexpr std::size_t npos = std::string::npos;
};

extern CTextHelper theTextHelper;

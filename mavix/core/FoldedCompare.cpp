/*
 * Orders texts by bytes, with a leading umlaut or sharp s first spelled out as two letters;
 * CompareFolded calls FoldFirstLetter on copies, so its arguments stay unchanged.
 */
#include "mavix/core/FoldedCompare.h"

void FoldFirstLetter(std::string& out, const std::string& text)
{
    out = text;
    if (text.empty())
        return;
    const char* fold = nullptr;
    switch (static_cast<unsigned char>(text[0])) {
    case 0xE4: fold = "ae"; break;
    case 0xF6: fold = "oe"; break;
    case 0xFC: fold = "ue"; break;
    case 0xC4: fold = "Ae"; break;
    case 0xD6: fold = "Oe"; break;
    case 0xDC: fold = "Ue"; break;
    case 0xDF: fold = "ss"; break;
    default: return;
    }
    out = fold + text.substr(1);
}

// "Äsche" against "Affe" compares as "Aesche" and "Affe" and gives -1, where the raw byte 0xC4
// would sort it last. Folding leaves an ASCII start alone, so both branches keep one consistent
// order.
int CompareFolded(const std::string& a, const std::string& b)
{
    auto needsFold = [](const std::string& s) {
        return !s.empty() && static_cast<unsigned char>(s[0]) > 'z';
    };
    if (needsFold(a) || needsFold(b)) {
        std::string x;
        std::string y;
        FoldFirstLetter(x, a);
        FoldFirstLetter(y, b);
        const int r = x.compare(y);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    // std::string compares its chars as unsigned bytes.
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

#include "mavix/core/CodePage.h"

CCodePage theCodePage;

namespace {

struct LetterPair {
    unsigned char dos;
    unsigned char ansi;
};

// Searched in this order, in both directions; the first equal entry wins.
constexpr LetterPair kPairs[32] = {
    {0x8E, 0xC4}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x84, 0xE4}, // Ä Ö Ü ä
    {0x94, 0xF6}, {0x81, 0xFC}, {0xE1, 0xDF}, {0xA0, 0xE1}, // ö ü ß á
    {0x85, 0xE0}, {0x83, 0xE2}, {0x82, 0xE9}, {0x8A, 0xE8}, // à â é è
    {0x88, 0xEA}, {0x89, 0xEB}, {0x90, 0xC9}, {0xA2, 0xF3}, // ê ë É ó
    {0x95, 0xF2}, {0x93, 0xF4}, {0xA3, 0xFA}, {0x97, 0xF9}, // ò ô ú ù
    {0x96, 0xFB}, {0xA1, 0xED}, {0x8D, 0xEC}, {0x8C, 0xEE}, // û í ì î
    {0x8B, 0xEF}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0x87, 0xE7}, // ï ñ Ñ ç
    {0x80, 0xC7},                                           // Ç
    {0x27, 0xB4}, // apostrophe in a file shows as an acute accent
    {0xEF, 0x60}, // an acute accent of a file shows as a grave accent
    {0xA7, 0xB0}, // ordinal sign shows as a degree sign
};

// Both directions as tables of every byte, made from the pairs: the first equal entry wins.
struct ByteTable {
    unsigned char to[256];
};

constexpr ByteTable makeTable(bool toAnsi)
{
    ByteTable t{};
    for (int b = 0; b < 256; ++b)
        t.to[b] = static_cast<unsigned char>(b);
    for (int i = 31; i >= 0; --i) {
        if (toAnsi)
            t.to[kPairs[i].dos] = kPairs[i].ansi;
        else
            t.to[kPairs[i].ansi] = kPairs[i].dos;
    }
    return t;
}

constexpr ByteTable kToAnsi = makeTable(true);
constexpr ByteTable kToOem = makeTable(false);

template <typename Byte>
void convertRange(Byte* begin, Byte* end, unsigned char (*convert)(unsigned char))
{
    for (Byte* p = begin; p != end; ++p)
        *p = static_cast<Byte>(convert(static_cast<unsigned char>(*p)));
}

} // namespace

unsigned char CCodePage::AnsiOf(unsigned char dosByte) { return kToAnsi.to[dosByte]; }

unsigned char CCodePage::OemOf(unsigned char ansiByte) { return kToOem.to[ansiByte]; }

void CCodePage::ToAnsi(char* text) const
{
    if (text == nullptr)
        return;
    for (char* p = text; *p != '\0'; ++p)
        *p = static_cast<char>(AnsiOf(static_cast<unsigned char>(*p)));
}

void CCodePage::ToOem(char* text) const
{
    if (text == nullptr)
        return;
    for (char* p = text; *p != '\0'; ++p)
        *p = static_cast<char>(OemOf(static_cast<unsigned char>(*p)));
}

void CCodePage::ToAnsi(std::string& text) const
{
    convertRange(text.data(), text.data() + text.size(), &CCodePage::AnsiOf);
}

void CCodePage::ToOem(std::string& text) const
{
    convertRange(text.data(), text.data() + text.size(), &CCodePage::OemOf);
}

void CCodePage::ToAnsiStr(std::string& text) const
{
    ToAnsi(text);
}

void CCodePage::ToOemStr(std::string& text) const
{
    ToOem(text);
}

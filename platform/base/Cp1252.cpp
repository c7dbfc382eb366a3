/*
 * Converts between Windows-1252 bytes and Unicode with one 32-entry table, searched in reverse for
 * the way back. The string functions apply the single-character ones throughout, and system text
 * passes through QString first.
 */
#include "platform/base/Cp1252.h"

#include <QList>

namespace platform {

namespace {

// Bytes 0x80-0x9F; every other byte is the Latin-1 character of the same number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

} // namespace

char16_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t codePoint)
{
    // Code points 0x80 to 0x9F are left to the table, since most of those bytes mean something
    // else: 0x20AC is found at index 0 and gives 0x80, while 0x81 finds itself.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

QString toQString1252(std::string_view bytes)
{
    QString text;
    // Every mapped character fits one UTF-16 unit, so the lengths match.
    text.resize(static_cast<qsizetype>(bytes.size()));
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

std::string fromQString1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Through code points, so that a character outside the basic plane becomes one '?'.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const int byte = unicodeToCp1252(static_cast<char32_t>(cp));
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(byte)));
    }
    return bytes;
}

std::string systemTextTo1252(std::string_view text)
{
    // Qt decodes invalid UTF-8 to U+FFFD, which the table lacks, hence the '?'.
    return fromQString1252(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace platform

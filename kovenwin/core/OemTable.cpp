/*
 * Translates texts byte by byte between the DOS code page of the logbook files and Windows-1252. A
 * single list of pairs feeds both directions: makeTable builds the DOS table and makeReverse
 * inverts it, so a changed pair takes effect both ways. Text length stays the same, but the way
 * back is not exact for every byte.
 */
#include "kovenwin/core/OemTable.h"

namespace {

constexpr std::array<std::uint8_t, 128> makeTable()
{
    std::array<std::uint8_t, 128> t{};
    // Starts with each byte mapped to itself; the pairs then overwrite those that differ.
    for (int i = 0; i < 128; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 + i);
    const std::uint8_t pairs[][2] = {
        {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
        {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF},
        {0x8C, 0xEE}, {0x8D, 0xEC}, {0x8E, 0xC0}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6},
        {0x92, 0xC6}, {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF5}, {0x96, 0xFB}, {0x97, 0xF9},
        {0x98, 0xFF}, {0x99, 0xD6}, {0x9A, 0xDC}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3},
        {0xA3, 0xFA}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA7, 0xB0}, {0xA8, 0xBF}, {0xAB, 0xBD},
        {0xAC, 0xBC},
    };
    for (const auto& p : pairs)
        t[static_cast<std::size_t>(p[0] - 0x80)] = p[1];
    return t;
}

constexpr std::array<std::uint8_t, 128> makeReverse(const std::array<std::uint8_t, 128>& table)
{
    // index = Windows byte - 0x80
    std::array<std::uint8_t, 128> r{};
    // A Windows byte that no DOS byte maps to, such as 0x80, keeps this value and is written as
    // 0xFF.
    for (auto& v : r)
        v = 0xFF;
    std::array<bool, 128> set{};
    for (int dos = 0; dos < 128; ++dos) {
        const std::size_t w = static_cast<std::size_t>(table[static_cast<std::size_t>(dos)] - 0x80);
        // The lowest DOS byte wins: 0x8E and 0xC0 both give 0xC0, so 0xC0 goes back as 0x8E.
        if (!set[w]) {
            r[w] = static_cast<std::uint8_t>(0x80 + dos);
            set[w] = true;
        }
    }
    return r;
}

constexpr std::array<std::uint8_t, 128> kAnsiToOem = makeReverse(makeTable());

} // namespace

const std::array<std::uint8_t, 128> OemToAnsiTable = makeTable();

std::string OemToAnsiText(std::string_view dos)
{
    std::string out(dos);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
        // without this cast.
        const auto b = static_cast<std::uint8_t>(c);
        if (b >= 0x80)
            c = static_cast<char>(OemToAnsiTable[b - 0x80u]);
    }
    return out;
}

std::string AnsiToOemText(std::string_view windows)
{
    std::string out(windows);
    for (char& c : out) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b >= 0x80)
            c = static_cast<char>(kAnsiToOem[b - 0x80u]);
    }
    return out;
}

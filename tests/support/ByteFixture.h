#pragma once
// Bytes of a file made field by field for the tests: little-endian numbers, counted texts
// and raw runs, appended in the order they are called.

#include <cstdint>
#include <string>

namespace fixture {

class Bytes {
public:
    Bytes& u8(unsigned v) { s.push_back(static_cast<char>(v & 0xFF)); return *this; }
    Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& text(const std::string& t) { u8(static_cast<unsigned>(t.size())); s += t; return *this; }
    Bytes& raw(const std::string& b) { s += b; return *this; }
    Bytes& fill(std::size_t n, char c = '\0') { s.append(n, c); return *this; }
    std::string s;
};

} // namespace fixture

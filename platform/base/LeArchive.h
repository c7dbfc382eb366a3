#pragma once
// Little-endian archives over byte buffers.
//
// LeReader walks the bytes of a whole file (read in one go) and knows the file's path.
// A read that runs past the end gives zeros for the missing bytes and sets a sticky
// failure flag, so a reader can check once after a run of fields.
//
// LeWriter collects bytes in memory; save() hands them to writeFileAtomic, so a file is
// only ever replaced whole.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class LeReader {
public:
    LeReader() = default;
    // A reader over given bytes; path is what path() reports (may be empty).
    LeReader(std::string path, std::string bytes);

    // Reads the whole file. False (with a reason in error) when it cannot be read; the
    // reader is then empty and failed.
    bool open(const std::string& path, std::string* error = nullptr);

    const std::string& path() const { return path_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    bool failed() const { return failed_; }
    bool ok() const { return !failed_; }

    std::uint8_t u8()
    {
        if (pos_ < bytes_.size())
            return static_cast<std::uint8_t>(bytes_[pos_++]);
        failed_ = true;
        return 0;
    }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16()
    {
        if (bytes_.size() - pos_ >= 2) {
            const auto* p = data() + pos_;
            pos_ += 2;
            return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
        }
        return static_cast<std::uint16_t>(tail(2));
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        if (bytes_.size() - pos_ >= 4) {
            const auto* p = data() + pos_;
            pos_ += 4;
            return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
                | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        }
        return static_cast<std::uint32_t>(tail(4));
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        const std::uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Copies n bytes to dst; bytes beyond the end are zeros (and set the failure flag).
    void bytes(void* dst, std::size_t n);
    // Steps over n bytes; stepping past the end sets the failure flag.
    void skip(std::size_t n);

    // A counted text: one byte n, then n bytes. All n bytes are consumed; at most keep of
    // them are copied to dst, which gets a terminating NUL (dst holds keep + 1 bytes).
    // Returns n.
    std::size_t countedText(char* dst, std::size_t keep);

private:
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }
    // Little-endian value of the bytes left (fewer than n); marks the failure.
    std::uint64_t tail(std::size_t n);

    std::string path_;
    std::string bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

class LeWriter {
public:
    LeWriter() = default;
    explicit LeWriter(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }
    const std::string& buffer() const { return buf_; }
    std::string& buffer() { return buf_; }
    void reserve(std::size_t n) { buf_.reserve(n); }
    void clear() { buf_.clear(); }

    void u8(std::uint8_t v) { buf_.push_back(static_cast<char>(v)); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void u16(std::uint16_t v)
    {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        buf_.append(b, 2);
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v)
    {
        const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        buf_.append(b, 4);
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void bytes(const void* src, std::size_t n) { buf_.append(static_cast<const char*>(src), n); }
    void zeros(std::size_t n) { buf_.append(n, '\0'); }
    // One byte n, then the n bytes of text (texts longer than 255 bytes are cut to 255).
    void countedText(std::string_view text);

    // Replaces the file at path() with the buffer, atomically.
    bool save(std::string* error = nullptr) const;

private:
    std::string path_;
    std::string buf_;
};

} // namespace platform

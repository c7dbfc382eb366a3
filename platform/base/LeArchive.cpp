/*
 * Loads a whole file into memory for LeReader and handles the reads that may run short, while
 * LeWriter gathers bytes and saves them in one go. Reads advance one shared position and never
 * pass the end; a short read consumes what is left and sets a failure flag that stays until the
 * next open().
 */
#include "platform/base/LeArchive.h"

#include "platform/base/FileIo.h"

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

namespace platform {

LeReader::LeReader(std::string path, std::string bytes)
    : path_(std::move(path)), bytes_(std::move(bytes))
{
}

bool LeReader::open(const std::string& path, std::string* error)
{
    path_ = path;
    pos_ = 0;
    failed_ = false;
    bytes_.clear();
    // One read of the size the file has; a file that changes meanwhile is read again
    // the ordinary way.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        struct stat st;
        if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode)) {
            bytes_.resize(static_cast<std::size_t>(st.st_size));
            const std::size_t got = bytes_.empty() ? 0 : std::fread(bytes_.data(), 1, bytes_.size(), f);
            // A full read alone would miss a file that has grown, so one more byte is tried and
            // must meet the end. An empty file passes this way too.
            const bool whole = got == bytes_.size() && std::fgetc(f) == EOF && !std::ferror(f);
            std::fclose(f);
            if (whole)
                return true;
        } else {
            std::fclose(f);
        }
    }
    if (!readWholeFile(path, bytes_, error)) {
        bytes_.clear();
        failed_ = true;
        return false;
    }
    return true;
}

// With bytes 01 02 03 left, tail(4) gives 0x00030201, moves to the end and marks the failure.
std::uint64_t LeReader::tail(std::size_t n)
{
    std::uint64_t value = 0;
    const std::size_t have = std::min(n, remaining());
    for (std::size_t i = 0; i < have; ++i)
        value |= static_cast<std::uint64_t>(data()[pos_ + i]) << (8 * i);
    pos_ += have;
    if (have < n)
        failed_ = true;
    return value;
}

void LeReader::bytes(void* dst, std::size_t n)
{
    const std::size_t have = std::min(n, remaining());
    if (have)
        std::memcpy(dst, data() + pos_, have);
    if (have < n) {
        std::memset(static_cast<char*>(dst) + have, 0, n - have);
        failed_ = true;
    }
    pos_ += have;
}

void LeReader::skip(std::size_t n)
{
    const std::size_t have = std::min(n, remaining());
    pos_ += have;
    if (have < n)
        failed_ = true;
}

// The returned n is the stored count, not the copied length. With n 10, six bytes left and keep 4,
// four are copied, six consumed, the failure is set and 10 is returned.
std::size_t LeReader::countedText(char* dst, std::size_t keep)
{
    const std::size_t n = u8();
    const std::size_t have = std::min(n, remaining());
    const std::size_t copied = std::min(have, keep);
    if (copied)
        std::memcpy(dst, data() + pos_, copied);
    dst[copied] = '\0';
    pos_ += have;
    if (have < n)
        failed_ = true;
    return n;
}

void LeWriter::countedText(std::string_view text)
{
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    u8(static_cast<std::uint8_t>(n));
    buf_.append(text.data(), n);
}

bool LeWriter::save(std::string* error) const
{
    return writeFileAtomic(path_, buf_, error);
}

} // namespace platform

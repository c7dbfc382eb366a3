/*
 * Decodes and produces the compressed format, from descriptors or from memory. Both expanding
 * functions hand the opening bytes to lzReadHeader, which decides between a plain copy and
 * decoding, and then feed the remaining data in order to one Expander. It stops at the recorded
 * length, so truncated input shows as done() still being false after the last feed. lzCompress
 * finds earlier matches through hash chains and writes groups for the same window layout, so the
 * constants below bind both directions.
 */
#include "platform/setup/LzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr unsigned char kMagic[8] = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned kWindow = 4096;
constexpr unsigned kWindowMask = kWindow - 1;
// 16 bytes before the end of the window. lzCompress uses that 16 when it turns buffer positions
// into window positions, so the two must change together.
constexpr unsigned kFirstPosition = 4080;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 18;
constexpr std::size_t kBlock = 1 << 16;

// The expanding half: takes the data after the header in pieces of any size.
class Expander {
public:
    // The window must be blank before the first byte, because a reference may copy from positions
    // not yet written. A length of 0 makes done() true at once.
    explicit Expander(std::uint32_t length) : left_(length) { std::memset(window_, ' ', sizeof window_); }

    // Expands what the bytes hold onto out, up to the expanded length.
    void feed(const unsigned char* p, std::size_t n, std::string& out)
    {
        for (std::size_t k = 0; k < n && left_ > 0; ++k) {
            const unsigned char c = p[k];
            // The state tells what a byte means: a flag byte when bits_ is 0, a literal when the
            // lowest flag is set, otherwise the first or second byte of a reference. It lives in
            // members, so a call may end after any byte and the next one continues there.
            if (bits_ == 0) {
                flags_ = c;
                bits_ = 8;
            } else if (flags_ & 1) {
                put(c, out);
                nextItem();
            } else if (low_ < 0) {
                low_ = c;
            } else {
                // Bytes F0 F0, for example, give position 0xF0 | 0xF00 = 4080 and length 0 + 3 =
                // 3.
                const unsigned from = static_cast<unsigned>(low_) | ((c & 0xF0u) << 4);
                const unsigned length = (c & 0x0Fu) + kMinMatch;
                low_ = -1;
                nextItem();
                // Byte by byte, so that a run may copy what it has just written.
                for (unsigned t = 0; t < length && left_ > 0; ++t)
                    put(window_[(from + t) & kWindowMask], out);
            }
        }
    }
    bool done() const { return left_ == 0; }

private:
    void nextItem()
    {
        flags_ >>= 1;
        --bits_;
    }
    // Output and window must advance together, as later references read the window. The caller
    // checks first that left_ is not 0, since the decrement would wrap.
    void put(unsigned char c, std::string& out)
    {
        out.push_back(static_cast<char>(c));
        window_[at_] = c;
        at_ = (at_ + 1) & kWindowMask;
        --left_;
    }

    unsigned char window_[kWindow];
    unsigned at_ = kFirstPosition;
    unsigned flags_ = 0;
    int bits_ = 0;
    int low_ = -1;  // the first byte of a reference whose second has not come yet
    std::uint32_t left_;
};

// Repeats until the whole range is out, since write() may take less than it was given. On false,
// errno holds the reason for failWith, and part of the data may already be written.
bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing would otherwise repeat forever. It reports no error of its
        // own, so errno is set here.
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads up to n bytes, fewer only at the end of the file; -1 on a read error.
ssize_t readFull(int fd, char* p, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        // A pipe may deliver fewer bytes than asked for, so a short read is not yet the end; a
        // read of 0 is.
        const ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

// Must run while errno still holds the reason of the failed call. Returns code so that the caller
// can report and return in one statement.
int failWith(int code, std::string* error, const char* what)
{
    if (error)
        *error = std::string(what) + ": " + std::strerror(errno);
    return code;
}

// Packs three bytes into 24 bits and takes the top bits of the 32-bit product: 0 to 4095 for bits
// = 12. Different triples can share an index, so a hit must still be compared. p needs three
// readable bytes.
std::uint32_t hash3(const unsigned char* p, int bits)
{
    const std::uint32_t v = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    return (v * 2654435761u) >> (32 - bits);
}

} // namespace

int lzReadHeader(std::string_view first, LzHeader& header)
{
    header = LzHeader();
    // Given 20 bytes, all eight of the signature are compared; given 6, those six, and a match
    // then means a header cut short.
    const std::size_t compare = std::min<std::size_t>(first.size(), sizeof kMagic);
    // Four bytes of the signature tell a header (or what is left of one) from other data.
    if (compare < 4 || std::memcmp(first.data(), kMagic, compare) != 0)
        return kLzDone;
    if (first.size() < kLzHeaderSize)
        return kLzReadFailed;
    // Unsigned, because a negative char would spread its sign into the upper bytes of length.
    // Bytes 00 01 00 00 give 256.
    const auto* b = reinterpret_cast<const unsigned char*>(first.data());
    header.present = true;
    header.mode = b[8];
    header.lastChar = b[9];
    header.length = std::uint32_t(b[10]) | (std::uint32_t(b[11]) << 8) | (std::uint32_t(b[12]) << 16) |
                    (std::uint32_t(b[13]) << 24);
    return kLzDone;
}

int lzExpandedName(const std::string& sourcePath, std::string& name)
{
    name.clear();
    const int fd = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return kLzSourceFailed;
    char first[kLzHeaderSize];
    const ssize_t got = readFull(fd, first, sizeof first);
    ::close(fd);
    if (got < 0)
        return kLzSourceFailed;
    LzHeader header;
    if (const int code = lzReadHeader(std::string_view(first, static_cast<std::size_t>(got)), header))
        return code;
    if (!header.present || header.lastChar == 0)
        return kLzDone;
    const unsigned char c = header.lastChar;
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
        return kLzDestinationFailed;
    // Either slash ends the folder part: "cd/SETUP.EX_" with the recorded character E gives
    // "SETUP.EXE".
    const std::size_t slash = sourcePath.find_last_of("/\\");
    name = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
    if (name.empty())
        return kLzDestinationFailed;
    name.back() = static_cast<char>(c);
    return kLzDone;
}

int lzExpandStream(int source, int destination, std::string* error)
{
    std::vector<char> in(kBlock);
    const ssize_t got = readFull(source, in.data(), kLzHeaderSize);
    if (got < 0)
        return failWith(kLzReadFailed, error, "cannot read");
    LzHeader header;
    if (lzReadHeader(std::string_view(in.data(), static_cast<std::size_t>(got)), header) != kLzDone) {
        if (error)
            *error = "the header ends early";
        return kLzReadFailed;
    }

    if (!header.present) {
        // Stored as it is: a plain copy.
        std::size_t have = static_cast<std::size_t>(got);
        for (;;) {
            if (have > 0 && !writeAll(destination, in.data(), have))
                return failWith(kLzWriteFailed, error, "cannot write");
            const ssize_t r = readFull(source, in.data(), in.size());
            if (r < 0)
                return failWith(kLzReadFailed, error, "cannot read");
            if (r == 0)
                return kLzDone;
            have = static_cast<std::size_t>(r);
        }
    }
    if (header.mode != kLzMode) {
        if (error)
            *error = "unknown compression mode " + std::to_string(header.mode);
        return kLzWriteFailed;
    }

    Expander expander(header.length);
    std::string out;
    // A starting capacity, not a limit: 17 bytes holding eight references of 18 bytes expand to
    // 144, so a full block can yield about 555,000 bytes.
    out.reserve(kBlock + kMaxMatch * 8);
    while (!expander.done()) {
        const ssize_t r = readFull(source, in.data(), in.size());
        if (r < 0)
            return failWith(kLzReadFailed, error, "cannot read");
        if (r == 0)
            break;
        expander.feed(reinterpret_cast<const unsigned char*>(in.data()), static_cast<std::size_t>(r), out);
        if (!writeAll(destination, out.data(), out.size()))
            return failWith(kLzWriteFailed, error, "cannot write");
        // Without this the block would be written again along with the next one.
        out.clear();
    }
    if (!expander.done()) {
        if (error)
            *error = "the data ends before the expanded length";
        return kLzReadFailed;
    }
    return kLzDone;
}

int lzExpandBytes(std::string_view source, std::string& expanded)
{
    expanded.clear();
    LzHeader header;
    if (const int code = lzReadHeader(source, header))
        return code;
    if (!header.present) {
        expanded.assign(source);
        return kLzDone;
    }
    if (header.mode != kLzMode)
        return kLzWriteFailed;
    Expander expander(header.length);
    // present is set only when at least 14 bytes were there, so substr cannot throw.
    const std::string_view data = source.substr(kLzHeaderSize);
    expander.feed(reinterpret_cast<const unsigned char*>(data.data()), data.size(), expanded);
    return expander.done() ? kLzDone : kLzReadFailed;
}

// Greedy: takes the longest match found at each position, or else one literal. compressed is
// emptied before bytes is read, so bytes must not be a view of it.
bool lzCompress(std::string_view bytes, unsigned char lastChar, std::string& compressed)
{
    compressed.clear();
    if (bytes.size() > 0xFFFFFFFFull)
        return false;
    const std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
    compressed.append(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
    compressed.push_back(static_cast<char>(kLzMode));
    compressed.push_back(static_cast<char>(lastChar));
    for (int shift = 0; shift < 32; shift += 8)
        compressed.push_back(static_cast<char>((length >> shift) & 0xFF));
    // Enough for the worst case, literals alone with a flag byte for every eight: 100 bytes need
    // 14 + 100 + 13 = 127, and 142 are reserved.
    compressed.reserve(kLzHeaderSize + bytes.size() + bytes.size() / 8 + 16);

    // The data behind the window's blanks: the expander sees them before the first byte, so
    // references may reach into them. Position i of buf lies at window position
    // (i - 16) & 4095.
    std::string buf(kWindow, ' ');
    buf.append(bytes);
    const auto* p = reinterpret_cast<const unsigned char*>(buf.data());
    const std::size_t end = buf.size();

    // The match index: for each hash of three bytes the last position that had it, and for
    // each position of the window the one before it with the same hash.
    // Small files get a small table.
    const int hashBits = bytes.size() < (1u << 16) ? 12 : 16;
    // Bounds the search where many positions share a hash, at the price of sometimes missing a
    // longer match.
    constexpr int kChainLimit = 64;
    constexpr std::size_t kMaxDistance = kWindow - 1;
    std::vector<std::int64_t> head(std::size_t(1) << hashBits, -1);
    std::vector<std::int64_t> prev(kWindow, -1);
    auto insert = [&](std::size_t at) {
        // The hash reads three bytes, so the last two positions are not indexed.
        if (at + kMinMatch > end)
            return;
        const std::uint32_t h = hash3(p + at, hashBits);
        prev[at & kWindowMask] = head[h];
        head[h] = static_cast<std::int64_t>(at);
    };
    // Indexes the blanks, so that data beginning with blanks can refer to them. An input of just
    // three blanks matches at buffer position 4095, window position 4079, and is stored as flag
    // byte 00 and the bytes EF F0.
    for (std::size_t i = 0; i < kWindow; ++i)
        insert(i);

    std::size_t flagsAt = 0;
    int items = 8;
    // Must be called before the item's own bytes are appended, as it may have to put a flag byte
    // ahead of them. That byte is kept by index because appending can move the string's storage.
    auto item = [&](bool literal) {
        if (items == 8) {
            flagsAt = compressed.size();
            compressed.push_back(0);
            items = 0;
        }
        if (literal)
            compressed[flagsAt] = static_cast<char>(compressed[flagsAt] | (1 << items));
        ++items;
    };

    std::size_t i = kWindow;
    while (i < end) {
        std::size_t bestLength = 0;
        std::size_t bestFrom = 0;
        const std::size_t most = std::min<std::size_t>(kMaxMatch, end - i);
        if (most >= kMinMatch) {
            std::int64_t candidate = head[hash3(p + i, hashBits)];
            for (int chain = 0; chain < kChainLimit && candidate >= 0; ++chain) {
                const std::size_t from = static_cast<std::size_t>(candidate);
                // Chains lead from newer to older positions, so the first candidate too far away
                // ends the search.
                if (from >= i || i - from > kMaxDistance)
                    break;
                std::size_t n = 0;
                // from + n may pass i. The match then overlaps itself, which the expander
                // reproduces by copying byte by byte.
                while (n < most && p[from + n] == p[i + n])
                    ++n;
                if (n > bestLength) {
                    bestLength = n;
                    bestFrom = from;
                    if (n == most)
                        break;
                }
                const std::int64_t next = prev[from & kWindowMask];
                if (next >= candidate)
                    break;  // the slot was taken by a later position
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            // Buffer position 5 gives (5 - 16) & 4095 = 4085; the mask puts the wrapped
            // subtraction right.
            const unsigned position = static_cast<unsigned>(bestFrom - 16) & kWindowMask;
            item(false);
            compressed.push_back(static_cast<char>(position & 0xFF));
            // The position's upper four bits share this byte with the length, whose range 3 to 18
            // fits as 0 to 15.
            compressed.push_back(static_cast<char>(((position >> 4) & 0xF0) | (bestLength - kMinMatch)));
            // Positions inside the match are indexed too, so that later matches can begin there.
            for (std::size_t k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            item(true);
            compressed.push_back(static_cast<char>(p[i]));
            insert(i);
            ++i;
        }
    }
    return true;
}

} // namespace platform

// Compressing and expanding 32 MB of program bytes (this benchmark's own executable, over
// and over) file to file, each against a plain copy of the same bytes through the same
// file calls in the same run. Prints "compress / plain copy = X.XX" and
// "expand / plain copy = X.XX", and the size the compressed form has.
#include "platform/base/FileIo.h"
#include "platform/setup/LzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBytes = 32u << 20;

// write may take fewer bytes than it is given, so the loop goes on from where it stopped: if 65536
// of 100000 bytes are taken, 34464 remain. A return of zero or less counts as failure, and n = 0
// succeeds without a call.
bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads the source file whole, as the medium maker does.
bool readAll(const std::string& path, std::string& bytes) { return platform::readWholeFile(path, bytes); }

bool writeFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The tests run in this order so that a descriptor that did not open is never written to.
    // fsync makes the time include bringing the data to the disk, in the copies as in the
    // compression and expansion.
    const bool ok = fd >= 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// Streams one file into another in blocks, as the expansion does.
bool streamCopy(const std::string& from, const std::string& to, bool expand)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Either open can fail alone, so the work needs both descriptors, while each is closed below
    // only if it was opened.
    bool ok = in >= 0 && out >= 0;
    if (ok && expand) {
        ok = platform::lzExpandStream(in, out) == platform::kLzDone;
    } else if (ok) {
        std::vector<char> block(1 << 16);
        ssize_t n;
        // ok is tested before the next read, so a failed write ends the copy at once.
        while (ok && (n = ::read(in, block.data(), block.size())) > 0)
            ok = writeAll(out, block.data(), static_cast<std::size_t>(n));
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// Returns the shortest round in seconds. A round that reports failure ends the whole process, so a
// returned time means that every round succeeded.
double best(int rounds, const std::function<bool()>& work)
{
    double fastest = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!work()) {
            std::fprintf(stderr, "a step failed\n");
            std::exit(1);
        }
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return fastest;
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench-lz-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string source = (dir / "program.bin").string();
    const std::string packed = (dir / "program.bi_").string();
    const std::string copy = (dir / "copy.bin").string();
    const std::string back = (dir / "back.bin").string();

    std::string program, bytes;
    // An empty program must be turned away here, because the loop below would never reach kBytes
    // by appending nothing.
    if (!platform::readWholeFile("/proc/self/exe", program) || program.empty())
        return 1;
    while (bytes.size() < kBytes)
        bytes += program;
    // Whole copies overshoot the target and are cut back to it: a program of 5 MiB is appended
    // seven times, to 35 MiB, and trimmed to 32.
    bytes.resize(kBytes);
    if (!writeFile(source, bytes))
        return 1;

    // There are two baselines because the two directions use files differently: expansion streams
    // from descriptor to descriptor and is compared with this copy in blocks, while compression
    // holds the whole file in memory and is compared with plainWhole.
    const double plainRead = best(3, [&] { return streamCopy(source, copy, false); });
    const double plainWhole = best(3, [&] {
        std::string in;
        return readAll(source, in) && writeFile(copy, in);
    });
    std::size_t packedSize = 0;
    const double compress = best(3, [&] {
        // Both strings are new in each round, so no round starts with the output of the one
        // before.
        std::string in, out;
        if (!readAll(source, in) || !platform::lzCompress(in, 'n', out))
            return false;
        packedSize = out.size();
        return writeFile(packed, out);
    });
    // This reads the file the last compression round left, so it has to come after compress.
    const double expand = best(3, [&] { return streamCopy(packed, back, true); });

    std::string again;
    platform::readWholeFile(back, again);
    // Comparing the expanded file with the bytes in memory checks the whole round trip, and a
    // difference makes the exit code 1.
    const bool same = again == bytes;
    fs::remove_all(dir);

    std::printf("32 MB of program bytes, compressed to %.1f MB (%.0f %%)%s\n", double(packedSize) / 1e6,
                100.0 * double(packedSize) / double(kBytes), same ? "" : " (expanded bytes differ!)");
    std::printf("plain copy %.3f s (whole file), %.3f s (in blocks); compress %.3f s, expand %.3f s\n",
                plainWhole, plainRead, compress, expand);
    std::printf("compress / plain copy = %.2f\n", compress / plainWhole);
    std::printf("expand / plain copy = %.2f\n", expand / plainRead);
    return same ? 0 : 1;
}

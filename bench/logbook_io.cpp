// Loading and saving a full logbook (32767 dives, each with a full profile and its *.add
// block) against a plain copy of the same files' bytes through the same file calls.
// Prints "load+save / plain copy = X.XX".
#include "FullLogbook.h"

#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench-logbook-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    theSettings.m_advanced = 1;

    const std::string source = (dir / "Source.log").string();
    {
        auto book = std::make_unique<CLogbook>();
        fill(*book);
        // The writer and the book live only in this block, so both are gone before the file sizes
        // are taken.
        platform::LeWriter w(source);
        if (!book->Save(w)) {
            std::fprintf(stderr, "cannot write %s\n", source.c_str());
            return 1;
        }
    }
    // Save is handed only the *.log writer, yet Source.add has to stand beside it afterwards:
    // file_size without an error code throws when a file is missing.
    const std::string sourceAdd = (dir / "Source.add").string();
    const auto logSize = fs::file_size(source);
    const auto addSize = fs::file_size(sourceAdd);

    // Both start far above any real round, so the first measured time replaces them.
    double bestBook = 1e9;
    double bestCopy = 1e9;
    for (int round = 0; round < 3; ++round) {
        {
            // The book is made before the clock starts and destroyed after it stops, so the time
            // covers opening, loading and saving but not the book's own construction and release.
            auto book = std::make_unique<CLogbook>();
            const auto t0 = std::chrono::steady_clock::now();
            platform::LeReader r;
            if (!r.open(source) || !book->Load(r)) {
                std::fprintf(stderr, "cannot load %s\n", source.c_str());
                return 1;
            }
            // Saving under another name leaves Source.log as it was, for the next round and for
            // the comparison at the end.
            platform::LeWriter w((dir / "Saved.log").string());
            if (!book->Save(w)) {
                std::fprintf(stderr, "cannot save\n");
                return 1;
            }
            const auto t1 = std::chrono::steady_clock::now();
            bestBook = std::min(bestBook, seconds(t1 - t0));
            // The count is checked after t1, so the check adds nothing to the measured time.
            if (book->m_diveCount != CLogbook::kMaxDives) {
                std::fprintf(stderr, "lost dives\n");
                return 1;
            }
        }
        {
            const auto t0 = std::chrono::steady_clock::now();
            std::string log, add;
            // The copy moves the *.log and the *.add, the same two files whose sizes are printed.
            // The chain stops at the first call that fails, and the run then ends without a
            // figure.
            if (!platform::readWholeFile(source, log) || !platform::readWholeFile(sourceAdd, add)
                || !platform::writeFileAtomic((dir / "Copy.log").string(), log)
                || !platform::writeFileAtomic((dir / "Copy.add").string(), add)) {
                std::fprintf(stderr, "cannot copy\n");
                return 1;
            }
            const auto t1 = std::chrono::steady_clock::now();
            bestCopy = std::min(bestCopy, seconds(t1 - t0));
        }
    }

    std::string a, b;
    platform::readWholeFile(source, a);
    platform::readWholeFile((dir / "Saved.log").string(), b);
    // The last round's Saved.log must equal the source byte for byte. Both are read before
    // remove_all deletes them, and the result decides the exit code.
    const bool same = a == b;
    fs::remove_all(dir);

    std::printf("logbook of %d dives: %.1f MB *.log, %.1f MB *.add%s\n", CLogbook::kMaxDives,
                static_cast<double>(logSize) / 1e6, static_cast<double>(addSize) / 1e6,
                same ? "" : " (saved file differs!)");
    std::printf("load+save %.3f s, plain copy %.3f s\n", bestBook, bestCopy);
    std::printf("load+save / plain copy = %.2f\n", bestBook / bestCopy);
    return same ? 0 : 1;
}

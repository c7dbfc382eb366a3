// The *.log and *.add readers over arbitrary bytes. The first two bytes give the length
// of the *.log part; the rest is the *.add beside it. A logbook that loads must write
// back into bytes that load again and write the same.
#include "mavix/core/Logbook.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& folder()
{
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("fuzz-logbook-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

std::string writeAll(CLogbook& book)
{
    platform::LeWriter w;
    book.WriteHeader(w);
    for (int i = 0; i < book.m_headerCount; ++i)
        book.WriteDive(w, book.m_dives[static_cast<std::size_t>(i)]);
    return w.buffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t logSize = data[0] | (data[1] << 8);
    if (logSize > size - 2)
        logSize = size - 2;
    const std::string log(reinterpret_cast<const char*>(data) + 2, logSize);
    const std::string add(reinterpret_cast<const char*>(data) + 2 + logSize, size - 2 - logSize);

    const std::string logPath = folder() + "/f.log";
    const std::string addPath = folder() + "/f.add";
    std::filesystem::remove(addPath);
    if (!add.empty()) {
        FILE* f = std::fopen(addPath.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(add.data(), 1, add.size(), f);
        std::fclose(f);
    }

    CLogbook book;
    book.Reset();
    platform::LeReader reader(logPath, log);
    if (!book.Load(reader))
        return 0;

    const std::string first = writeAll(book);
    CLogbook again;
    platform::LeReader back("", first);
    if (!again.Load(back))
        std::abort();
    if (writeAll(again) != first)
        std::abort();
    return 0;
}

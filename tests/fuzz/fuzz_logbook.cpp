// The *.log and *.add readers over arbitrary bytes, opened as the program opens a logbook:
// the journal of an interrupted save is looked for first. The first two bytes give the
// length of the *.log part, the next two that of a journal; the rest is the *.add beside
// them. A logbook that loads must write back into bytes that load again and write the same.
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"
#include "platform/base/LeArchive.h"

#include <cstdint>
#include <cstdio>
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

bool put(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    std::size_t left = size - 4;
    std::size_t logSize = data[0] | (data[1] << 8);
    if (logSize > left)
        logSize = left;
    const std::string log(bytes, logSize);
    bytes += logSize;
    left -= logSize;
    std::size_t journalSize = data[2] | (data[3] << 8);
    if (journalSize > left)
        journalSize = left;
    const std::string journal(bytes, journalSize);
    const std::string add(bytes + journalSize, left - journalSize);

    // A fresh folder each time: the journal may move or remove the files it names.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const std::string logPath = folder() + "/f.log";
    if (!put(logPath, log))
        return 0;
    if (!add.empty() && !put(folder() + "/f.add", add))
        return 0;
    if (!journal.empty() && !put(platform::fileSetJournalPath(logPath), journal))
        return 0;

    theLogbook.Reset();
    if (!theLogbookIo.LoadFromPath(logPath))
        return 0;

    const std::string first = writeAll(theLogbook);
    CLogbook again;
    platform::LeReader back("", first);
    if (!again.Load(back))
        std::abort();
    if (writeAll(again) != first)
        std::abort();
    return 0;
}

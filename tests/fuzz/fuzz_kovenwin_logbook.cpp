// KOVENWIN's *.log and *.add readers over arbitrary bytes. The first two bytes give the
// length of the *.log part; the rest, when there is any, is the *.add beside it. A logbook
// that loads writes back into files that load again; after the dates that reading moves one
// century (those before 1950) have settled, a load and a save give the same bytes.
#include "kovenwin/core/DiveCollection.h"
#include "platform/base/LeArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Files {
    std::string log;
    std::string add;
};

bool loadAndSave(const std::string& log, const std::string* add, Files& out)
{
    platform::LeReader in("", log);
    auto book = TDiveCollection::Load(in, add, true);
    if (!book)
        return false;
    platform::LeWriter logOut;
    platform::LeWriter addOut;
    book->Save(logOut, add ? &addOut : nullptr, nullptr, true);
    out.log = logOut.buffer();
    out.add = addOut.buffer();
    return true;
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
    const bool withAdd = !add.empty();

    Files saved;
    if (!loadAndSave(log, withAdd ? &add : nullptr, saved))
        return 0;
    // Each load moves a date before 1950 one century on: four loads bring every date past it.
    for (int round = 0; round < 5; ++round) {
        Files again;
        if (!loadAndSave(saved.log, withAdd ? &saved.add : nullptr, again))
            std::abort();
        if (again.log == saved.log && again.add == saved.add)
            return 0;
        saved = again;
    }
    std::abort();
}

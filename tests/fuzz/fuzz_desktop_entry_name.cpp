// Names of program items read from desktop entries of any shape; a name written as an
// entry's value reads back as itself.
#include "platform/setup/MenuFolder.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)platform::desktopEntryName(text);

    // A name without leading blanks, as the item's entry writes it.
    std::string name = text.substr(0, 200);
    while (!name.empty() && (name[0] == ' ' || name[0] == '\t'))
        name.erase(0, 1);
    const std::string entry =
        platform::MenuFolder::itemEntryText("Kovena", {name, {"/bin/true"}, "/tmp", ""});
    if (platform::desktopEntryName(entry) != name)
        __builtin_trap();
    return 0;
}

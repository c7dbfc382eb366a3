/*
 * Looks up the program's texts by number with a binary search, which needs the entries of
 * kStringTable in ascending id order.
 */
#include "mavix/core/StringTable.h"

#include "mavix/res/StringTableData.h"

#include <algorithm>

namespace StringTable {

bool Find(unsigned id, std::string& text)
{
    const mavix_res::StringEntry* begin = mavix_res::kStringTable;
    const mavix_res::StringEntry* end = begin + mavix_res::kStringTableSize;
    const mavix_res::StringEntry* it = std::lower_bound(
        begin, end, id, [](const mavix_res::StringEntry& e, unsigned key) { return e.id < key; });
    // The search stops at the first id not below the wanted one, which may be another number.
    if (it == end || it->id != id || it->text == nullptr)
        return false;
    text = it->text;
    return true;
}

std::string Load(unsigned id)
{
    std::string text;
    Find(id, text);
    return text;
}

} // namespace StringTable

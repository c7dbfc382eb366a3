// make_kv_tables FOLDER: writes the model's five table files into the folder.

#include "kovenwin/tables/KvTables.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_kv_tables FOLDER\n");
        return 1;
    }
    for (const TTableFile* file : kTableFiles) {
        const std::string path = platform::joinPath(argv[1], file->ShippedName);
        std::string error;
        if (!platform::writeFileAtomic(path, KvTableBytes(*file), &error)) {
            std::fprintf(stderr, "make_kv_tables: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

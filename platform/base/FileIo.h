#pragma once
// Whole-file reads and atomic whole-file writes.
//
// Every file the suite writes goes through writeFileAtomic: the bytes go to a temporary
// file in the same folder, which is flushed, synced and renamed over the old one, and the
// folder is synced after the rename. A failed write leaves the old file whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads the whole file into bytes. On failure returns false, leaves bytes empty and,
// when error is given, puts a short reason there.
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Replaces the file with exactly these bytes, atomically. Returns false (with a reason in
// error) when anything fails; the old file is then untouched.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// One file of a joint write.
struct FileBytes {
    std::string path;
    std::string_view bytes;
};

// Replaces several files that belong together (a logbook and its companion). Every file is
// written to its temporary file, flushed and synced before the first one is renamed into
// place, so a failure while writing (a full disk, a folder or a name that cannot be
// written) leaves all the old files whole. False (with a reason in error, and the index of
// the file in failedIndex) when anything fails.
bool writeFilesAtomic(const std::vector<FileBytes>& files, std::string* error = nullptr,
                      std::size_t* failedIndex = nullptr);

bool fileExists(const std::string& path);

} // namespace platform

#pragma once
// What the single-file and the set saves of FileIo share: POSIX writes of synced files.
// Not for use outside platform/base.

#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace platform::detail {

// The folder of a path ("." when it has none) and its last element.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// "cannot <what> <path>: <system text of err>".
std::string systemError(const char* what, const std::string& path, int err);

// Syncs the folder's entries to the disk (errors of file systems that cannot sync a
// folder are ignored).
void syncFolder(const std::string& folder);

// Writes bytes into the file at path, creating it (only when exclusive is false may it
// exist already; it is then emptied), syncs and closes it. The file gets the permissions
// of the regular file modeFrom when that exists, else those a new file gets. On success
// written holds its status; on failure the file is removed, error says why and errno
// holds the system's error number.
bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& modeFrom,
                     bool exclusive, std::string* error, struct stat* written);

// A 64-bit checksum of bytes (the same on every machine).
std::uint64_t checksum64(std::string_view bytes);

} // namespace platform::detail

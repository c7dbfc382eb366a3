#pragma once
// Whole-file reads and atomic whole-file writes.
//
// Every file the suite writes goes through writeFileAtomic: the bytes go to a temporary
// file in the same folder, which is flushed, synced and renamed over the old one, and the
// folder is synced after the rename. A failed write leaves the old file whole.

#include <string>
#include <string_view>

namespace platform {

// Reads the whole file into bytes. On failure returns false, leaves bytes empty and,
// when error is given, puts a short reason there.
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Replaces the file with exactly these bytes, atomically. Returns false (with a reason in
// error) when anything fails; the old file is then untouched.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

bool fileExists(const std::string& path);

} // namespace platform

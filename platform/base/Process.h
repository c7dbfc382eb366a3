#pragma once
// Starting a program the user named, without a shell and without waiting for it.

#include <string>

namespace platform {

// Starts the program at path (its bytes as they are, whatever their encoding) with no
// arguments and no shell, and does not wait for it to end. True once the program runs;
// false when it could not be started, with the system's reason in error (UTF-8).
bool startProgramDetached(const std::string& path, std::string* error = nullptr);

} // namespace platform

// Compressed files of the medium: any bytes expand to at most their declared length, or
// give a code; the expansion in memory and the streamed one between files agree.
#include "platform/setup/LzFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string expanded;
    const int code = platform::lzExpandBytes(bytes, expanded);
    platform::LzHeader header;
    platform::lzReadHeader(bytes, header);
    if (header.present && expanded.size() > header.length)
        __builtin_trap();
    if (code != platform::kLzDone && code != platform::kLzReadFailed && code != platform::kLzWriteFailed)
        __builtin_trap();

    // The same bytes through the streamed expansion, file to file.
    const int in = ::memfd_create("in", MFD_CLOEXEC);
    const int out = ::memfd_create("out", MFD_CLOEXEC);
    if (in < 0 || out < 0 || ::write(in, data, size) != static_cast<ssize_t>(size) || ::lseek(in, 0, SEEK_SET) != 0)
        __builtin_trap();
    const int streamedCode = platform::lzExpandStream(in, out);
    std::string streamed(static_cast<std::size_t>(::lseek(out, 0, SEEK_CUR)), '\0');
    if (::pread(out, streamed.data(), streamed.size(), 0) != static_cast<ssize_t>(streamed.size()))
        __builtin_trap();
    ::close(in);
    ::close(out);
    if (streamedCode != code || (code == platform::kLzDone && streamed != expanded))
        __builtin_trap();
    return 0;
}

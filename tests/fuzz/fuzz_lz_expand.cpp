// Compressed files of the medium: any bytes expand to at most their declared length, or
// give a code; the expansion in memory and the streamed one through a pipe agree.
#include "platform/setup/LzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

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

    // The same bytes through the streamed expansion: a pipe in, a pipe out.
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        return 0;
    std::thread feeder([&] {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(in[1], data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(in[1]);
    });
    std::string streamed;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
            streamed.append(buffer, static_cast<std::size_t>(n));
    });
    const int streamedCode = platform::lzExpandStream(in[0], out[1]);
    ::close(out[1]);
    feeder.join();
    reader.join();
    ::close(in[0]);
    ::close(out[0]);
    if (streamedCode != code || (code == platform::kLzDone && streamed != expanded))
        __builtin_trap();
    return 0;
}

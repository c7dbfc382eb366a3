#pragma once
// The computer's side of a download, played on the master of a pseudo-terminal in a thread
// of its own (the program's capture loop holds its own thread while it reads).
//
// A script is a stream of bytes (noise, the computer's zero bytes, the dump as sent, a
// trailer) and how to send it: all at once, paced at 19200 baud, or in chunks of 1 to 17
// bytes with short pauses; it may stop after k bytes (silence) or pull the cable there.
// The byte before the synchronisation byte and the one after it travel in the same write
// as it, so that a loaded machine cannot split the start of a capture from the zero byte
// that keeps the line alive.

#include "platform/serial/testing/PtyPair.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace dumppeer {

struct Stream {
    std::vector<std::uint8_t> bytes;
    std::size_t sync = std::numeric_limits<std::size_t>::max();  // index of the 0x55
};

// noise, then `zeros` zero bytes, then the wire bytes of a dump, then `trailer` zero bytes.
Stream MakeStream(const std::vector<std::uint8_t>& wire, std::size_t zeros = 32,
                  std::size_t trailer = 4, const std::vector<std::uint8_t>& noise = {});

enum class Pace { FullSpeed, Baud19200, Chunks };

struct Script {
    Stream stream;
    Pace pace = Pace::FullSpeed;
    std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
    bool cutAtStop = false;  // close the master once stopAfter bytes are out and read
    unsigned seed = 1;       // chunk sizes and pauses
    int maxPauseMs = 3;
};

class DumpPlayer {
public:
    // Starts playing at once.
    DumpPlayer(platform::PtyPair& pty, Script script);
    ~DumpPlayer();  // waits for the end of the script
    DumpPlayer(const DumpPlayer&) = delete;
    DumpPlayer& operator=(const DumpPlayer&) = delete;

    void Wait();
    bool Finished() const { return finished_.load(); }
    std::size_t Sent() const { return sent_.load(); }

private:
    void Play();
    bool Send(std::size_t from, std::size_t to);

    platform::PtyPair& pty_;
    Script script_;
    std::atomic<std::size_t> sent_{0};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace dumppeer

/*
 * Plays a scripted byte stream into a pseudo-terminal from a background thread. MakeStream lays
 * out the bytes and notes where the dump starts; the constructor starts Play, which cuts the
 * stream into pieces by the pace and passes each to Send. Sent and Finished read atomics, so
 * another thread can follow the progress without a lock.
 */
#include "tests/mavix/tools/dumppeer/DumpPlayer.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace dumppeer {

Stream MakeStream(const std::vector<std::uint8_t>& wire, std::size_t zeros, std::size_t trailer,
                  const std::vector<std::uint8_t>& noise)
{
    Stream s;
    s.bytes = noise;
    s.bytes.insert(s.bytes.end(), zeros, 0);
    s.sync = s.bytes.size();
    s.bytes.insert(s.bytes.end(), wire.begin(), wire.end());
    s.bytes.insert(s.bytes.end(), trailer, 0);
    return s;
}

// thread_ is declared last in the class, so the script and both atomics exist before Play runs.
DumpPlayer::DumpPlayer(platform::PtyPair& pty, Script script)
    : pty_(pty), script_(std::move(script)), thread_([this] { Play(); })
{
}

// The thread uses this object's members, so it has to end before they go.
DumpPlayer::~DumpPlayer() { Wait(); }

void DumpPlayer::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

bool DumpPlayer::Send(std::size_t from, std::size_t to)
{
    if (!pty_.write(script_.stream.bytes.data() + from, to - from))
        return false;
    sent_ = to;
    return true;
}

void DumpPlayer::Play()
{
    using Clock = std::chrono::steady_clock;
    const std::vector<std::uint8_t>& bytes = script_.stream.bytes;
    const std::size_t end = std::min(bytes.size(), script_.stopAfter);
    const std::size_t sync = script_.stream.sync;
    std::mt19937 random(script_.seed);
    const Clock::time_point start = Clock::now();
    // 19200 baud, 10 bits a byte: 1920 bytes a second.
    const auto byteTime = std::chrono::nanoseconds(1000000000 / 1920);

    std::size_t at = 0;
    while (at < end) {
        std::size_t next = end;
        if (script_.pace == Pace::Baud19200) {
            next = at + 1;
            // The due time counts from the start, not from the previous byte, so delays do not add
            // up: byte 1920 is due about one second in.
            std::this_thread::sleep_until(start + byteTime * static_cast<long>(at));
        } else if (script_.pace == Pace::Chunks) {
            next = std::min(end, at + 1 + random() % 17);
        }
        // The byte before the synchronisation byte, it and the one after go together.
        if (sync != std::numeric_limits<std::size_t>::max() && (next == sync || next == sync + 1))
            next = std::min(end, sync + 2);
        if (!Send(at, next))
            break;
        at = next;
        if (script_.pace == Pace::Chunks && at < end && script_.maxPauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(
                random() % static_cast<unsigned>(script_.maxPauseMs + 1)));
    }
    if (script_.cutAtStop) {
        // What the program has not read yet would go with the line.
        pty_.waitUntilRead(60000);
        pty_.closeMaster();
    }
    // Set after a failed write too; Sent() tells how far the stream got.
    finished_ = true;
}

} // namespace dumppeer

/*
 * Stands in for the serial line and the dialog's timers with a queue of timed bytes and a virtual
 * clock, which RunTimers and WaitForByte advance.
 */
#include "tests/mavix/tools/dumppeer/ScriptedLine.h"

#include <algorithm>

namespace dumppeer {

void ScriptedLine::Arrive(std::int64_t atMs, const std::vector<std::uint8_t>& bytes)
{
    // An earlier time is pulled up to the last one, so the queue stays in time order and
    // ByteWaiting need only look at its front.
    last_ = std::max(last_, atMs);
    for (std::uint8_t b : bytes)
        pending_.emplace_back(last_, b);
}

void ScriptedLine::Trickle(const std::vector<std::uint8_t>& bytes, int gapMs)
{
    for (std::uint8_t b : bytes)
        Arrive(last_ + gapMs, {b});
}

bool ScriptedLine::ByteWaiting()
{
    return !pending_.empty() && pending_.front().first <= now;
}

std::uint8_t ScriptedLine::ReadByte()
{
    const std::uint8_t b = pending_.front().second;
    pending_.pop_front();
    return b;
}

void ScriptedLine::ByteArrived()
{
    silenceArmed = true;
    silenceAt = now + 100;
}

std::vector<TimerEvent> RunTimers(CTransferCapture& capture, ScriptedLine& line, std::int64_t untilMs)
{
    std::vector<TimerEvent> events;
    while (line.now < untilMs) {
        ++line.now;
        // Runs before the poll, so silence is reported ahead of a byte due in the same
        // millisecond. The >= matters because WaitForByte can carry the clock past the deadline.
        if (line.silenceArmed && line.now >= line.silenceAt) {
            line.silenceArmed = false;
            capture.OnSilence();
        }
        const CTransferCapture::Outcome outcome = capture.Poll(line);
        if (outcome == CTransferCapture::Outcome::Idle)
            continue;
        events.push_back({line.now, outcome});
        if (outcome == CTransferCapture::Outcome::Complete)
            break;
    }
    return events;
}

} // namespace dumppeer

#pragma once
// A line for the capture without a port or a window: bytes arrive at set times of a
// virtual millisecond clock, and RunTimers plays the download dialog's timers over it (the
// 1-ms reception timer and the silence timer 100 ms after the last byte), so a test or the
// fuzz target sees what the dialog would, whatever the load of the machine.

#include "mavix/tools/TransferCapture.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace dumppeer {

class ScriptedLine : public CTransferCapture::Line {
public:
    // Bytes that arrive at atMs (not before the bytes already scripted).
    void Arrive(std::int64_t atMs, const std::vector<std::uint8_t>& bytes);
    // Bytes that arrive one every gapMs, the first gapMs after the last scripted one.
    void Trickle(const std::vector<std::uint8_t>& bytes, int gapMs = 1);
    std::int64_t LastArrival() const { return last_; }

    bool ByteWaiting() override;
    std::uint8_t ReadByte() override;
    std::uint16_t Status() override { return status; }
    void WaitForByte(int milliseconds) override { now += milliseconds; }
    std::int64_t NowMs() override { return now; }
    void ByteArrived() override;

    std::int64_t now = 1000000;
    std::uint16_t status = 0;
    bool silenceArmed = false;
    std::int64_t silenceAt = 0;

private:
    std::deque<std::pair<std::int64_t, std::uint8_t>> pending_;
    std::int64_t last_ = 1000000;
};

struct TimerEvent {
    std::int64_t atMs;
    CTransferCapture::Outcome outcome;
};

// Fires the reception timer once a millisecond (and the silence timer when due) until
// untilMs, or until the capture completes; the failures and the completion, in order.
std::vector<TimerEvent> RunTimers(CTransferCapture& capture, ScriptedLine& line, std::int64_t untilMs);

} // namespace dumppeer

#pragma once
// The reception of a Corvex memory dump, without a window: the download dialog feeds it
// from its 1-ms timer and its 100-ms silence timer, tests and the fuzz target feed it from
// a scripted line.
//
// Before a capture only zero bytes mark the line as alive; the first 0x55 on a live line
// starts the capture, which stores what follows and ends complete once a byte arrives
// after 2051 counted ones (that byte is dropped). A capture whose line falls silent for
// more than 2 seconds fails, unless the 2050 bytes of a dump are in by then: a computer
// that stops right after its dump completes it too.

#include <cstddef>
#include <cstdint>

class CTransferCapture {
public:
    static constexpr std::size_t kBufferSize = 3000;
    static constexpr unsigned kDumpBytes = 2050;
    static constexpr std::uint8_t kSync = 0x55;
    // Silence after which a capture fails, in milliseconds.
    static constexpr std::int64_t kSilenceMs = 2000;
    // Rounds of the reception loop per timer message while the line is alive before a
    // capture.
    static constexpr int kIdleRounds = 50;

    // What the capture reads and tells.
    class Line {
    public:
        virtual ~Line() = default;
        virtual bool ByteWaiting() = 0;
        virtual std::uint8_t ReadByte() = 0;
        virtual std::uint16_t Status() = 0;
        // Waits up to milliseconds for a byte, while a capture runs and none is waiting.
        virtual void WaitForByte(int milliseconds) = 0;
        // A monotonic clock in milliseconds.
        virtual std::int64_t NowMs() = 0;
        // A byte was read (the dialog restarts its silence timer).
        virtual void ByteArrived() {}
        // One round of the loop has ended (the dialog refreshes its controls).
        virtual void Refresh() {}
    };

    enum class Outcome { Idle, Failed, Complete };

    // One message of the 1-ms timer. While a capture runs it keeps reading until the
    // capture completes or fails. A failure clears the capture (not the dump-taken flag);
    // a completion leaves the bytes in m_buffer.
    Outcome Poll(Line& line);
    // The 100-ms silence timer: the line no longer counts as alive.
    void OnSilence() { m_flowing = false; }

    bool m_flowing = false;
    bool m_capturing = false;
    bool m_dumpTaken = false;
    unsigned m_capturedCount = 0;  // bytes stored in the buffer
    unsigned m_byteCounter = 0;    // bytes counted since the synchronisation byte
    std::uint16_t m_status = 0;    // the last status word read
    std::int64_t m_lastByteTime = 0;
    std::uint8_t m_buffer[kBufferSize] = {};

private:
    void Clear();
};

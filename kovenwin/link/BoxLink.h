#pragma once
// The link to the interface box, without a window: finding the box on a serial port by its
// identification "IFV1.00", sending a request and waiting for its acknowledgement, and
// receiving a message in blocks, each accepted (0x06) or rejected (0x15, after which the
// box repeats it), within the time limits of a block and of the countdown.
//
// A block is n (0 to 128), n payload bytes, and the XOR that makes the whole block 0. A
// message is its length L (little-endian: command and data), the command, the data and
// the XOR of all before; it is complete once L + 3 bytes are in.
//
// The transfer dialog holds the link and gives it the serial component, the dialog's two
// timers and its controls through TLinkHost; it calls the handlers (ComReceive, TimerTimer,
// CountdownTimer, LineLost) when its component and timers fire. Tables test the link with
// a host of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TLinkHost {
public:
    virtual ~TLinkHost() = default;

    // --- the serial component ---
    // Sets the component's port to COM<n>; false when it did not open (its error flag).
    virtual bool OpenPort(int n) = 0;
    virtual void ClosePort() = 0;
    virtual void SetDtr(bool on) = 0;
    virtual void SetRts(bool on) = 0;
    virtual std::size_t Read(std::uint8_t* buffer, std::size_t n) = 0;
    // Sends the bytes, reversing them in place.
    virtual void Write(std::uint8_t* buffer, std::size_t n) = 0;
    virtual void WriteChar(std::uint8_t b) = 0;
    virtual void FlushInput() = 0;
    virtual void ClearLineErrors() = 0;
    virtual int PortCount() = 0;

    // --- time ---
    // Waits without letting messages run.
    virtual void Delay(int milliseconds) = 0;
    // Lets window messages run, looking every stepMs, until done holds.
    virtual void RunMessages(int stepMs, const std::function<bool()>& done) = 0;

    // --- the dialog's timers ---
    virtual void StartBlockTimer(int milliseconds) = 0;
    virtual void StopBlockTimer() = 0;
    virtual bool BlockTimerRunning() const = 0;
    virtual void StartCountdown() = 0;
    virtual void StopCountdown() = 0;

    // --- the dialog ---
    virtual void CloseDialog(int result) = 0;
    virtual void ShowGauge(int percent) = 0;
    virtual void ShowConnected(int port) = 0;
    virtual void ShowCountdown(int seconds) = 0;
    virtual void EnableDives(bool enabled) = 0;
};

// How a program runs the link: its buffer sizes, waits and what the first block stops.
// The defaults are the logbook program's; the settings program runs it as Settings().
struct TLinkVariant {
    std::size_t MessageBufferSize = 32768;
    std::size_t BlockBufferSize = 1027;
    int WaitBeforeDrop = 500;         // ms before dropping RTS and DTR, when opening
    int WaitAfterDrop = 100;          // ms after, when opening
    int WaitAfterDropKept = 1000;     // ms after, on the port kept open
    bool RaiseRts = true;             // RTS follows DTR when the setting asks for it
    bool FirstBlockStops = true;      // a good block stops the countdown and the dives choice
    bool ClearErrorsOnReject = true;  // a rejection clears the line errors after the flush

    static constexpr TLinkVariant Logbook() { return {}; }
    // Small buffers, short waits, RTS left down, a countdown that runs until the reply is
    // in, a rejection that only flushes.
    static constexpr TLinkVariant Settings()
    {
        TLinkVariant v;
        v.MessageBufferSize = 1024;
        v.BlockBufferSize = 256;
        v.WaitBeforeDrop = 50;
        v.WaitAfterDrop = 100;
        v.WaitAfterDropKept = 100;
        v.RaiseRts = false;
        v.FirstBlockStops = false;
        v.ClearErrorsOnReject = false;
        return v;
    }
};

class TBoxLink {
public:
    static constexpr std::uint8_t kAck = 0x06;
    static constexpr std::uint8_t kNak = 0x15;
    static constexpr std::size_t kMaxPayload = 128;
    static constexpr std::uint16_t kPresetLength = 2048;
    static constexpr int kIdentifyMs = 600;
    static constexpr int kAckMs = 500;
    static constexpr int kBlockMs = 400;
    static constexpr int kCountdownSeconds = 60;
    // Dialog results.
    static constexpr int kMessageDone = 1;
    static constexpr int kCancelled = 2;
    static constexpr int kCountdownEnded = 3;
    static constexpr int kTransmissionError = 7;

    explicit TBoxLink(TLinkHost& host, TLinkVariant variant = {});

    // --- flags and counts ---
    bool Sending = false;
    bool Receiving = false;
    bool MessageDone = false;
    bool RequestSent = false;
    bool Connected = false;
    bool TransmissionError = false;
    bool TimerExpired = false;
    int Rejected = 0;
    std::int32_t ReferenceStamp = 0;
    int Countdown = 0;

    const std::uint8_t* Message() const { return message_.data(); }
    std::size_t MessageFill() const { return messageFill_; }
    std::size_t BlockFill() const { return blockFill_; }
    const std::uint8_t* Block() const { return block_.data(); }
    // The message's length word (the preset until the real one is in).
    std::uint16_t Length() const { return static_cast<std::uint16_t>(message_[0] | message_[1] << 8); }
    // The result the link ended a running transfer with (a cut cable, a message too long
    // for the buffer) before the dialog could show; 0 while none.
    int EndedWith() const { return endedWith_; }

    // --- operations ---
    void StartTimer(int milliseconds);
    void ResetBlock();
    void ResetReceive();
    bool BlockOk() const;
    bool MessageOk() const;
    void SendAndWaitAck(const std::uint8_t* frame, std::size_t length);
    // After a pause of 2 ms, the frame sent and acknowledged (or its wait over); then the
    // reply is awaited afresh: receiving off, the message and the block reset.
    void SendFrame(const std::uint8_t* frame, std::size_t length);
    // The dive request of a dives choice (0 newer dives, 1 all) sent as a frame.
    void SendRequest(int divesChoice);
    // Finds the box. The port selection's high nibble is the chosen port (0, or one above
    // the port count: every port, the last good one of the low nibble first). Opening
    // sets each port on the component; else the open port is used. True when found; the
    // low nibble then holds the port when every port was searched.
    bool Connect(std::uint8_t& portSelection, bool raiseRts, bool open);

    // --- handlers ---
    void ComReceive();
    void TimerTimer();
    void CountdownTimer();
    // The line was lost: a running transfer ends at once as a transmission error.
    void LineLost();
    void ReceiveBlock();

    // The 9 bytes of a dive request: 0x07, the message header (L = 5, the command, the
    // stamp) without message XOR, and the block XOR.
    static std::array<std::uint8_t, 9> DiveRequest(int divesChoice, std::int32_t referenceStamp);

private:
    bool identified() const;
    void end(int result);

    TLinkHost& host_;
    TLinkVariant variant_;
    std::vector<std::uint8_t> message_;
    std::size_t messageFill_ = 0;
    std::vector<std::uint8_t> block_;
    std::size_t blockFill_ = 0;
    bool lineLost_ = false;
    int endedWith_ = 0;
    // Expiries of the block timer. A wait with a time limit ends at its first expiry, even
    // though the rejection of the block it brings starts the timer again.
    int timerFires_ = 0;
};

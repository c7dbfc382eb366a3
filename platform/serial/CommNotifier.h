#pragma once
// Comm notifications of an open port: from the event loop, the port tells its owner that
// input has arrived, that its output queue has drained, or that a line event it watches
// for has happened, and once that its line was lost (a hang-up or a read error: a cable
// pulled out, an adapter unplugged).
//
// - Input: a notice comes when the receive threshold's bytes wait, or when bytes wait and
//   no further byte came for kQuietMs, so that a short block is not held back until the
//   threshold is reached. Bytes left after the owner handled a notice give another notice
//   at once when it read some; when it read none, the next notice waits for more bytes,
//   so that a port nobody reads never keeps the loop busy.
// - Output: after the owner said it wrote, a notice comes once fewer than the transmit
//   threshold's bytes wait to be sent.
// - Events: the event word gathers the events of the mask as they happen (takeEvents
//   reads and clears it); a notice comes when a new one is in.
// The notices found by one look come together, as bits of one call. Notices never nest:
// none comes while the owner handles one.

#include "platform/serial/SerialPort.h"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace platform {

enum CommNotice : std::uint16_t {
    kNoticeReceive = 0x0001,
    kNoticeTransmit = 0x0002,
    kNoticeEvent = 0x0004,
};

// Events of the event word.
enum CommEvent : std::uint16_t {
    kEventRxChar = 0x0001,   // a byte arrived
    kEventTxEmpty = 0x0004,  // the last byte written has been sent
    kEventCts = 0x0008,      // the CTS line changed
    kEventDsr = 0x0010,      // the DSR line changed
    kEventRlsd = 0x0020,     // the carrier detect line changed
    kEventBreak = 0x0040,    // a break was received
    kEventErr = 0x0080,      // a frame, overrun or parity error
    kEventRing = 0x0100,     // the ring line went on
};

class CommNotifier : public QObject {
public:
    static constexpr int kQuietMs = 2;

    using Notify = std::function<void(std::uint16_t notices)>;
    // Watches the open port until stopped or deleted.
    CommNotifier(SerialPort& port, Notify notify, std::function<void()> lineLost,
                 QObject* parent = nullptr);
    ~CommNotifier() override;
    CommNotifier(const CommNotifier&) = delete;
    CommNotifier& operator=(const CommNotifier&) = delete;

    // A receive threshold of 0 leaves the quiet time alone to give notices; a transmit
    // threshold of 0 gives none.
    void setThresholds(std::size_t receive, std::size_t transmit);
    void setEventMask(std::uint16_t mask);
    std::uint16_t eventMask() const { return mask_; }
    std::uint16_t takeEvents();
    // The owner queued output: watch it drain.
    void wrote();

    // Looks at the port now, as the loop would (tests).
    void check() { look(false); }
    // No notice comes any more. While a notice is being handled the notifier must not be
    // deleted: delete it later (deleteLater) then.
    void stop();
    bool inNotice() const { return inNotice_; }

private:
    void look(bool quietEnded);
    void lookAtCounts();
    void addEvents(std::uint16_t events) { events_ |= events & mask_; }
    void deliver(std::uint16_t notices);
    void rearm(std::size_t count);
    void drain();
    void reportLost();

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    SerialPort& port_;
    Notify notify_;
    std::function<void()> lost_;
    QSocketNotifier* socket_ = nullptr;
    QTimer quiet_;
    QTimer poll_;
    QTimer drain_;
    std::size_t receiveThreshold_ = 1024;
    std::size_t transmitThreshold_ = 1024;
    std::uint16_t mask_ = 0;
    std::uint16_t events_ = 0;
    std::uint16_t announced_ = 0;  // events of the word a notice told of already
    std::size_t seen_ = 0;         // bytes waiting at the last look
    std::size_t quietCount_ = 0;   // bytes waiting when the quiet time began
    std::size_t unread_ = kNone;   // bytes a notice left unread; kNone when it read some
    bool leftover_ = false;        // the owner read some and bytes are left (or came since)
    bool transmitPending_ = false;
    bool countsKnown_ = false;
    LineErrorCounts counts_;
    bool inNotice_ = false;
    bool stopped_ = false;
    bool lostReported_ = false;
};

} // namespace platform

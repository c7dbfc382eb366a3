/*
 * Watches an open port from the Qt event loop and turns what it finds into calls to the owner. The
 * socket notifier and the quiet and poll timers lead to look, the drain timer to drain; both pass
 * their notice bits to deliver. After the owner's call, deliver has rearm choose what wakes the
 * notifier next. While inNotice_ is set, look and drain return at once, even if the owner runs a
 * nested event loop. Losing the line stops all watching before the owner is told.
 */
#include "platform/serial/CommNotifier.h"

#include <QSocketNotifier>

namespace platform {

namespace {

// A port without a descriptor, and bytes that wait unread, are looked at this often.
constexpr int kPollMs = 5;
// The output queue is looked at this often while it drains.
constexpr int kDrainMs = 5;

} // namespace

CommNotifier::CommNotifier(SerialPort& port, Notify notify, std::function<void()> lineLost,
                           QObject* parent)
    : QObject(parent), port_(port), notify_(std::move(notify)), lost_(std::move(lineLost))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] { look(true); });
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { look(false); });
    drain_.setInterval(kDrainMs);
    connect(&drain_, &QTimer::timeout, this, [this] { drain(); });

    // These first readings are the baseline: older line errors and bytes already waiting raise no
    // event. Those bytes still get a receive notice, through the look queued below, which keeps
    // the owner's callback from running inside the constructor.
    countsKnown_ = port_.lineCounts(counts_);
    seen_ = port_.inputCount();
    const int fd = port_.descriptor();
    if (fd >= 0) {
        socket_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(socket_, &QSocketNotifier::activated, this, [this] {
            // If this fires in a nested loop during a notice, look returns early and the socket
            // stays off until the rearm after that notice.
            socket_->setEnabled(false);
            look(false);
        });
    }
    rearm(seen_);
    if (seen_ > 0)
        QTimer::singleShot(0, this, [this] { look(false); });
}

CommNotifier::~CommNotifier() = default;

void CommNotifier::setThresholds(std::size_t receive, std::size_t transmit)
{
    receiveThreshold_ = receive;
    transmitThreshold_ = transmit;
}

void CommNotifier::setEventMask(std::uint16_t mask)
{
    mask_ = mask;
    events_ &= mask;
}

std::uint16_t CommNotifier::takeEvents()
{
    const std::uint16_t word = events_;
    events_ = 0;
    // An announced event gives no second notice until the word is taken; clearing this lets the
    // same event announce itself again.
    announced_ = 0;
    return word;
}

void CommNotifier::wrote()
{
    if (stopped_)
        return;
    transmitPending_ = true;
    // A running timer is not restarted, since writes coming faster than its interval would then
    // put off the check again and again.
    if (!drain_.isActive())
        drain_.start();
}

void CommNotifier::stop()
{
    stopped_ = true;
    if (socket_)
        socket_->setEnabled(false);
    quiet_.stop();
    poll_.stop();
    drain_.stop();
}

void CommNotifier::lookAtCounts()
{
    LineErrorCounts now;
    if (!port_.lineCounts(now))
        return;
    // Without an earlier reading there is nothing to compare, so the first one just becomes the
    // baseline.
    if (countsKnown_) {
        if (now.frame != counts_.frame || now.overrun != counts_.overrun ||
            now.parity != counts_.parity)
            addEvents(kEventErr);
        if (now.breaks != counts_.breaks)
            addEvents(kEventBreak);
        if (now.cts != counts_.cts)
            addEvents(kEventCts);
        if (now.dsr != counts_.dsr)
            addEvents(kEventDsr);
        if (now.rlsd != counts_.rlsd)
            addEvents(kEventRlsd);
        if (now.ring != counts_.ring)
            addEvents(kEventRing);
    }
    counts_ = now;
    countsKnown_ = true;
}

void CommNotifier::look(bool quietEnded)
{
    if (stopped_ || inNotice_)
        return;
    // The count comes first, because reading the port is what discovers a lost line.
    const std::size_t count = port_.inputCount();
    const bool lost = port_.lineLost();
    if (count > seen_)
        addEvents(kEventRxChar);
    seen_ = count;
    lookAtCounts();

    std::uint16_t notices = (events_ & ~announced_) != 0 ? kNoticeEvent : 0;
    // If a notice left 10 bytes and none were read, 10 bytes are not new input but 11 are.
    const bool newInput = unread_ == kNone || count > unread_;
    if (count > 0 && newInput) {
        // With a threshold of 1024 and 300 bytes waiting, the first look notes 300 and starts the
        // quiet time. If 300 still wait when it ends, the notice goes out; if 340 do, the quiet
        // time starts again with 340. A lost line skips the wait, as no more bytes can come.
        if (leftover_ || lost || (receiveThreshold_ > 0 && count >= receiveThreshold_) ||
            (quietEnded && count == quietCount_)) {
            notices |= kNoticeReceive;
        } else if (!quiet_.isActive() || count != quietCount_) {
            quietCount_ = count;
            quiet_.start();
        }
    }
    leftover_ = false;
    if (notices != 0) {
        if ((notices & kNoticeReceive) != 0)
            quiet_.stop();
        deliver(notices);
    } else if (lost) {
        reportLost();
    } else {
        rearm(count);
    }
}

void CommNotifier::deliver(std::uint16_t notices)
{
    announced_ |= events_;
    // Comparing this total before and after the call shows whether the owner read anything. If 100
    // bytes wait and it reads 60, the other 40 are offered again; if it reads none, unread_
    // becomes 100.
    const std::uint64_t readBefore = port_.bytesDelivered();
    inNotice_ = true;
    notify_(notices);
    inNotice_ = false;
    if (stopped_)
        return;
    const std::size_t after = port_.inputCount();
    seen_ = after;
    if ((notices & kNoticeReceive) != 0) {
        unread_ = kNone;
        if (after > 0 && port_.bytesDelivered() != readBefore)
            leftover_ = true;
        else if (after > 0)
            unread_ = after;  // nobody read: the next notice waits for more bytes
    }
    // The loss waits while the owner keeps reading, so it can still fetch the last bytes. It is
    // reported once nothing is left or a notice reads nothing.
    if (port_.lineLost() && !leftover_) {
        reportLost();
        return;
    }
    // Queued instead of called directly, so deliver does not recurse and the loop can handle other
    // work in between.
    if (leftover_)
        QTimer::singleShot(0, this, [this] { look(false); });
    rearm(after);
}

void CommNotifier::rearm(std::size_t count)
{
    if (stopped_)
        return;
    if (count == 0)
        unread_ = kNone;
    // A descriptor that becomes readable tells of new input only while nothing waits
    // unread; else it would be readable all the time.
    if (socket_)
        socket_->setEnabled(count == 0);
    // The poll timer covers a port without a descriptor, and unread bytes while the socket is
    // switched off. During the quiet time, the quiet timer brings the next look for them.
    const bool watchByTimer = !socket_ || (count > 0 && !quiet_.isActive());
    if (watchByTimer && !poll_.isActive())
        poll_.start();
    else if (!watchByTimer)
        poll_.stop();
}

void CommNotifier::drain()
{
    if (stopped_ || inNotice_)
        return;
    const std::size_t waiting = port_.outputCount();
    std::uint16_t notices = 0;
    // With a threshold of 1024, 1024 waiting bytes give no notice and 1023 do. Clearing the flag
    // limits it to one notice until wrote is called again.
    if (transmitPending_ && transmitThreshold_ > 0 && waiting < transmitThreshold_) {
        transmitPending_ = false;
        notices |= kNoticeTransmit;
    }
    if (waiting == 0) {
        transmitPending_ = false;
        addEvents(kEventTxEmpty);
        // Stopped before deliver runs, because the owner may write in its handler and wrote must
        // be able to start the timer again.
        drain_.stop();
    }
    if ((events_ & ~announced_) != 0)
        notices |= kNoticeEvent;
    if (notices != 0)
        deliver(notices);
}

void CommNotifier::reportLost()
{
    if (lostReported_)
        return;
    lostReported_ = true;
    // Saved first because stop sets stopped_: an owner that had already stopped the notifier is
    // not called.
    const bool wasStopped = stopped_;
    stop();
    if (wasStopped || !lost_)
        return;
    // Marks the loss callback as a notice too, so inNotice tells the owner not to delete the
    // notifier directly.
    inNotice_ = true;
    lost_();
    inNotice_ = false;
}

} // namespace platform

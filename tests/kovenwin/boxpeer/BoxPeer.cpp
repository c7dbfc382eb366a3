/*
 * Plays the interface box on the master side of a pseudo-terminal, on a thread of its own. The
 * test's calls and the modem wire only leave flags and data under the mutex; the thread's loop
 * picks them up, first a reset, then identifications, then replies, and afterwards feeds the
 * received bytes to handle. A reply goes out one unit at a time: after each unit the box waits for
 * an answer byte, and that byte triggers the next one. Requests, answers and stray bytes are
 * recorded for the test to read, and a DTR drop ends what is going on but keeps those records.
 */
#include "tests/kovenwin/boxpeer/BoxPeer.h"

#include "platform/serial/testing/ModemWire.h"
#include "platform/serial/testing/PtyPair.h"

#include <chrono>

namespace boxpeer {

BoxPeer::BoxPeer(platform::PtyPair& pty) : pty_(pty), device_(pty.slavePath())
{
    // Started once every member is made.
    thread_ = std::thread([this] { run(); });
}

BoxPeer::~BoxPeer()
{
    {
        // The lock is released before the join, because the thread needs it to see the stop flag.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    thread_.join();
}

void BoxPeer::attach(platform::ModemWire& wire)
{
    const std::string device = device_;
    wire.listen([this, device](const platform::ModemWire::Change& c) {
        // Only DTR on this box's own device counts. A rise asks for an identification and a drop
        // for a reset; both are left to the thread, so the line change does not wait for any
        // sending.
        if (c.device != device || c.line != platform::ModemLine::Dtr)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (c.on)
            ++identifyRequests_;
        else
            dtrDropped_ = true;
    });
}

void BoxPeer::identify()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++identifyRequests_;
}

void BoxPeer::setAckRequests(bool ack)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ackRequests_ = ack;
}

void BoxPeer::onRequest(std::function<Bytes(const Bytes&)> answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
}

void BoxPeer::reply(const Bytes& message, Delivery how)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The thread starts the reply on its next turn. A second call before that replaces the first,
    // and a reset in between does not cancel the request.
    replyRequested_ = true;
    replyMessage_ = message;
    delivery_ = std::move(how);
}

void BoxPeer::serveSettings(SettingsComputer computer, Delivery how, bool holdReplies)
{
    std::lock_guard<std::mutex> lock(mutex_);
    settings_ = std::move(computer);
    settingsDelivery_ = std::move(how);
    holdReplies_ = holdReplies;
}

void BoxPeer::releaseReply()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++releases_;
}

void BoxPeer::setSettingsDelivery(Delivery how)
{
    std::lock_guard<std::mutex> lock(mutex_);
    settingsDelivery_ = std::move(how);
}

SettingsComputer BoxPeer::settings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.value_or(SettingsComputer{});
}

void BoxPeer::changeSettings(const std::function<void(SettingsComputer&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The change runs with the mutex held, so it must not call back into this object's locking
    // methods. Without settings being served it is not called.
    if (settings_)
        change(*settings_);
}

std::vector<Bytes> BoxPeer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::uint8_t> BoxPeer::answers() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_;
}

std::vector<std::uint8_t> BoxPeer::strays() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return strays_;
}

int BoxPeer::identifications() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return identifications_;
}

int BoxPeer::resets() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return resets_;
}

bool BoxPeer::replyEnded() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return replyEnded_;
}

int BoxPeer::blocksAccepted() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

void BoxPeer::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (stop_)
                return;
            if (dtrDropped_) {
                // The box resets: what it was doing ends, once the bytes sent before the
                // line dropped are in.
                lock.unlock();
                // The mutex is free while reading and taken only to handle what came in. Reading
                // goes on until nothing more arrives, so a request sent just before the drop is
                // still recorded.
                for (std::vector<std::uint8_t> got = pty_.read(10); !got.empty(); got = pty_.read(10)) {
                    std::lock_guard<std::mutex> relock(mutex_);
                    for (std::uint8_t b : got)
                        handle(Reversed(b));
                }
                lock.lock();
                dtrDropped_ = false;
                ++resets_;
                awaiting_ = false;
                replyActive_ = false;
                request_.clear();
                heldReply_.reset();
                releases_ = 0;
            }
            // This comes after the reset, so a quick drop and rise first ends the old work and
            // then identifies. The identification is not marked as a block, so its ACK does not
            // count as an accepted one.
            while (identifyRequests_ > 0) {
                --identifyRequests_;
                ++identifications_;
                current_ = Unit{Block(Identification()), false};
                awaiting_ = true;
                write(current_.bytes, 0, 0);
            }
            if (replyRequested_) {
                replyRequested_ = false;
                startReply(replyMessage_, delivery_);
            }
            // Releases are counted, so one given before the reply is ready is not lost; a reset
            // sets the count back to 0.
            if (heldReply_ && releases_ > 0) {
                --releases_;
                const Bytes held = std::move(*heldReply_);
                heldReply_.reset();
                startReply(held, settingsDelivery_);
            }
        }
        // After a cut the master is closed; the loop keeps turning so that it still sees the stop
        // flag.
        if (!pty_.masterOpen()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const std::vector<std::uint8_t> got = pty_.read(5);
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::uint8_t b : got)
            handle(Reversed(b));
    }
}

void BoxPeer::handle(std::uint8_t b)
{
    // Only a byte at the start of a frame can be an answer. Inside a request 0x06 or 0x15 is data,
    // for instance part of a stamp.
    if (awaiting_ && request_.empty() && (b == kAck || b == kNak)) {
        answers_.push_back(b);
        awaiting_ = false;
        // Only an ACK for a true block moves on. After a NAK, or any answer to a spoiled unit, the
        // same block number is tried again.
        if (current_.isBlock && b == kAck) {
            ++accepted_;
            ++nextBlock_;
        }
        sendNext();
        return;
    }
    if (settings_ && (!request_.empty() || (b != kAck && b != kNak))) {
        // A command frame: a block of any length (none of the program's begins with an
        // answer's byte, so an answer that comes late is a stray).
        request_.push_back(b);
        // The first byte is the payload length; that byte and the XOR make the 2 more, so a frame
        // starting with 7 is complete at 9 bytes.
        if (request_.size() < request_[0] + 2u)
            return;
        requests_.push_back(request_);
        Bytes answer = settings_->answer(request_);
        request_.clear();
        if (ackRequests_)
            write({kAck}, 0, 0);
        if (answer.empty())
            return;
        if (holdReplies_) {
            heldReply_ = std::move(answer);
            return;
        }
        // The reply follows once the program has taken the acknowledgement.
        pty_.waitUntilRead(2000);
        startReply(answer, settingsDelivery_);
        return;
    }
    // Without settings only the 9-byte dive request is known, and it begins with 0x07. Any other
    // byte outside a request is a stray.
    if (!request_.empty() || b == 0x07) {
        request_.push_back(b);
        if (request_.size() < 9)
            return;
        requests_.push_back(request_);
        Bytes answer = answer_ ? answer_(request_) : Bytes{};
        request_.clear();
        if (ackRequests_)
            write({kAck}, 0, 0);
        if (!answer.empty())
            startReply(answer, Delivery{});
        return;
    }
    strays_.push_back(b);
}

void BoxPeer::startReply(const Bytes& message, const Delivery& how)
{
    blocks_ = Blocks(message, how.payload);
    delivery_ = how;
    nextBlock_ = 0;
    accepted_ = 0;
    replyEnded_ = false;
    replyActive_ = true;
    // While a unit is unanswered, such as the identification, the first block waits; the answer
    // then sends it through handle.
    if (!awaiting_)
        sendNext();
}

void BoxPeer::sendNext()
{
    if (!replyActive_)
        return;
    Delivery& d = delivery_;
    // A negative limit is off, and 0 ends the reply before its first block. Cutting closes the
    // master, falling silent leaves it open, and both count as the reply's end just as running out
    // of blocks does.
    if ((d.cutAfter >= 0 && accepted_ >= d.cutAfter) || (d.silentAfter >= 0 && accepted_ >= d.silentAfter) ||
        nextBlock_ >= static_cast<int>(blocks_.size())) {
        if (d.cutAfter >= 0 && accepted_ >= d.cutAfter)
            pty_.closeMaster();
        replyActive_ = false;
        replyEnded_ = true;
        return;
    }
    const int k = nextBlock_;
    const Bytes& block = blocks_[static_cast<std::size_t>(k)];
    // For each block noise goes first, then the short piece, then the bad copies, then the block
    // itself. What has been sent is erased or counted down, so the answer to it leads to the next
    // of these.
    if (auto noise = d.noiseBefore.find(k); noise != d.noiseBefore.end()) {
        current_ = Unit{noise->second, false};
        d.noiseBefore.erase(noise);
    } else if (auto piece = d.shortFirst.find(k); piece != d.shortFirst.end()) {
        current_ = Unit{Bytes(block.begin(), block.begin() + static_cast<long>(std::min(piece->second, block.size()))),
                        false};
        d.shortFirst.erase(piece);
    } else if (auto bad = d.corrupt.find(k); bad != d.corrupt.end() && bad->second > 0) {
        Bytes copy = block;
        if (copy.size() >= 2)
            copy[copy.size() - 1] = static_cast<std::uint8_t>(copy[copy.size() - 1] ^ 0x5A);  // the XOR: the length stays right
        current_ = Unit{copy, false};
        --bad->second;
    } else {
        current_ = Unit{block, true};
    }
    awaiting_ = true;
    write(current_.bytes, d.piece, d.pieceGapMs);
}

void BoxPeer::write(const Bytes& bytes, std::size_t piece, int gapMs)
{
    const Bytes line = Reversed(bytes);
    if (piece == 0) {
        pty_.write(line);
        return;
    }
    // The gap falls between pieces, not after the last: an 18-byte block in single bytes has 17
    // gaps. The callers hold the mutex, so the test's queries wait until the unit is out.
    for (std::size_t at = 0; at < line.size(); at += piece) {
        const std::size_t n = std::min(piece, line.size() - at);
        pty_.write(line.data() + at, n);
        if (gapMs > 0 && at + n < line.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
}

} // namespace boxpeer

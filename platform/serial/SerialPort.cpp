/*
 * Puts an input buffer and the port's state on top of a SerialTransport. Received bytes enter
 * through fill and lie between head_ and tail_ until readByte or read takes them. Once fill finds
 * the line lost, the transport is no longer read or written, but buffered bytes stay readable
 * until the port is closed or its input flushed. The other calls mostly check that the port is
 * open and pass on to the transport.
 */
#include "platform/serial/SerialPort.h"

#include "platform/base/Clock.h"
#include "platform/serial/ComPorts.h"

#include <algorithm>
#include <cerrno>

namespace platform {

SerialPort::SerialPort() : SerialPort(makeSerialTransport()) {}

SerialPort::SerialPort(std::unique_ptr<SerialTransport> transport)
    : transport_(std::move(transport))
{
}

SerialPort::~SerialPort() { close(); }

bool SerialPort::open(int comNumber)
{
    // An open port stays on its current device, even if another number is asked for; close it
    // first to change.
    if (isOpen())
        return true;
    return openDevice(comDevice(comNumber), comNumber);
}

bool SerialPort::openDevice(const std::string& device, int comNumber)
{
    if (isOpen())
        return true;
    device_ = device;
    comNumber_ = comNumber;
    // An empty path never reaches the transport. It counts as ENOENT, and serialOpenReason has its
    // own text for it.
    openError_ = device.empty() ? ENOENT : transport_->open(device);
    if (openError_ != 0) {
        openReason_ = serialOpenReason(openError_, device, comNumber);
        return false;
    }
    openReason_.clear();
    lineLost_ = false;
    head_ = tail_ = 0;
    // Errors counted before the port was ours are not this port's.
    countsKnown_ = transport_->errorCounts(seen_);
    return true;
}

void SerialPort::close()
{
    if (transport_)
        transport_->close();
    head_ = tail_ = 0;
    lineLost_ = false;
}

bool SerialPort::isOpen() const { return transport_ && transport_->isOpen(); }

std::uint16_t SerialPort::status()
{
    if (!isOpen())
        return kSerialNotOpen;
    std::uint16_t word = 0;
    LineErrorCounts now;
    if (!lineLost_ && transport_->errorCounts(now)) {
        // Each call reports what changed since the one before: a frame count going from 2 to 3
        // sets the bit once, and the next call is clear unless it moves again. The lost-line bit,
        // by contrast, stays until the port is closed.
        if (countsKnown_) {
            if (now.frame != seen_.frame)
                word |= kSerialFrameError;
            if (now.overrun != seen_.overrun)
                word |= kSerialOverrun;
            if (now.parity != seen_.parity)
                word |= kSerialParityError;
        }
        seen_ = now;
        countsKnown_ = true;
    }
    if (lineLost_)
        word |= kSerialLineLost;
    return word;
}

bool SerialPort::setLine(const LineSettings& settings)
{
    return isOpen() && transport_->setLine(settings);
}

bool SerialPort::setModemLine(ModemLine line, bool on)
{
    return isOpen() && transport_->setModemLine(line, on);
}

bool SerialPort::flushInput()
{
    // Both places are emptied, the buffer here and the transport's input, or old bytes would still
    // turn up in later reads.
    head_ = tail_ = 0;
    return isOpen() && transport_->flushInput();
}

void SerialPort::fill()
{
    if (!isOpen() || lineLost_)
        return;
    // An empty buffer starts again at the front, which frees all of it without moving bytes.
    if (head_ == tail_)
        head_ = tail_ = 0;
    if (tail_ == kBufferSize) {
        if (head_ == 0)
            return;  // full: the rest waits in the driver
        // Bytes are moved down only when the end is reached. With head_ at 100, the rest shifts by
        // 100 and leaves 100 free places. Copying upwards from the lowest index is right for this
        // overlap, as the target lies below the source.
        for (std::size_t i = head_; i < tail_; ++i)
            buffer_[i - head_] = buffer_[i];
        tail_ -= head_;
        head_ = 0;
    }
    const ReadResult r = transport_->read(buffer_ + tail_, kBufferSize - tail_);
    tail_ += r.count;
    // Bytes that came with the same read are already counted in tail_, so they can still be read
    // after the loss.
    if (r.lineLost)
        lineLost_ = true;
}

bool SerialPort::byteWaiting()
{
    if (head_ == tail_)
        fill();
    return head_ != tail_;
}

bool SerialPort::readByte(std::uint8_t& byte)
{
    if (!byteWaiting())
        return false;
    byte = buffer_[head_++];
    ++delivered_;
    return true;
}

std::size_t SerialPort::read(std::uint8_t* out, std::size_t size)
{
    std::size_t n = 0;
    // With 50 bytes buffered and 80 asked for, the first round takes 50, byteWaiting refills, and
    // the next takes at most 30. A short result means no more bytes were found.
    while (n < size && byteWaiting()) {
        const std::size_t take = std::min(size - n, tail_ - head_);
        std::copy_n(buffer_ + head_, take, out + n);
        head_ += take;
        n += take;
    }
    // CommNotifier compares this running total around a notice to see whether its owner read.
    delivered_ += n;
    return n;
}

bool SerialPort::write(const std::uint8_t* bytes, std::size_t size)
{
    return isOpen() && !lineLost_ && transport_->write(bytes, size);
}

bool SerialPort::writeImmediate(std::uint8_t byte)
{
    return isOpen() && !lineLost_ && transport_->writeImmediate(byte);
}

std::size_t SerialPort::inputCount()
{
    // Reading what has arrived into the buffer also finds a line that went.
    fill();
    if (!isOpen())
        return 0;
    // Adds what the driver still holds, so the count can exceed kBufferSize when the buffer is
    // full.
    return (tail_ - head_) + (lineLost_ ? 0 : transport_->inputWaiting());
}

std::size_t SerialPort::outputCount()
{
    return isOpen() && !lineLost_ ? transport_->outputWaiting() : 0;
}

bool SerialPort::lineCounts(LineErrorCounts& counts)
{
    // Leaves seen_ alone, so reading the counts here does not hide an error from the next status
    // call.
    return isOpen() && !lineLost_ && transport_->errorCounts(counts);
}

int SerialPort::descriptor() const { return isOpen() ? transport_->descriptor() : -1; }

bool SerialPort::waitForByte(int milliseconds)
{
    if (byteWaiting())
        return true;
    if (!isOpen() || lineLost_)
        return false;
    // The end is fixed once, so a wake-up that brings no byte does not lengthen the wait.
    const std::int64_t end = monotonicMilliseconds() + milliseconds;
    for (;;) {
        const std::int64_t left = end - monotonicMilliseconds();
        // Zero left still allows one last check, so a wait of 0 milliseconds asks the transport
        // once.
        if (left < 0)
            return false;
        if (transport_->waitReadable(static_cast<int>(left)) && byteWaiting())
            return true;
        // The byteWaiting call above may have just found the line lost; waiting on would be
        // useless.
        if (lineLost_)
            return false;
        if (left == 0)
            return false;
    }
}

} // namespace platform

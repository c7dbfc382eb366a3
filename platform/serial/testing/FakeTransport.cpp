/*
 * Plays the device by reading and changing a FakeLine that the test shares. Most calls are
 * recorded before the checks for an open or willing line, so refused attempts show up in the
 * record too. The open flag, queues and settings live in the line, not in the transport, so
 * transports over the same line see one common state.
 */
#include "platform/serial/testing/FakeTransport.h"

#include <algorithm>
#include <cstdio>

namespace platform {

int FakeTransport::open(const std::string& device)
{
    line_->calls.push_back("open " + device);
    // A refused open stays in the record but leaves the open flag and the device name as they
    // were.
    if (line_->openErrno != 0)
        return line_->openErrno;
    line_->open = true;
    line_->device = device;
    return 0;
}

void FakeTransport::close()
{
    // Closing a closed line records nothing, so an explicit close followed by another one shows as
    // a single "close".
    if (!line_->open)
        return;
    line_->calls.push_back("close");
    line_->open = false;
}

bool FakeTransport::setLine(const LineSettings& s)
{
    line_->calls.push_back("line " + std::to_string(s.baud) + " " + std::to_string(s.dataBits) +
                           " " + std::to_string(s.stopBits) + " " + std::string(1, s.parity) +
                           " " + std::to_string(s.flowControl));
    if (!line_->open || !line_->acceptsSettings)
        return false;
    line_->settings = s;
    return true;
}

bool FakeTransport::setModemLine(ModemLine line, bool on)
{
    line_->calls.push_back(std::string(line == ModemLine::Dtr ? "dtr " : "rts ") +
                           (on ? "1" : "0"));
    if (!line_->open || !line_->hasModemLines)
        return false;
    (line == ModemLine::Dtr ? line_->dtr : line_->rts) = on;
    // Called after dtr or rts is stored, so the peer sees the new state, and bytes it queues are
    // waiting before setModemLine returns.
    if (line_->onModemLine)
        line_->onModemLine(line, on);
    return true;
}

namespace {

std::string hexBytes(const std::uint8_t* bytes, std::size_t size)
{
    std::string out;
    // Room for a space, two hex digits and the ending zero; the bytes 7 and 5 become " 07 05".
    char two[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, " %02x", bytes[i]);
        out += two;
    }
    return out;
}

} // namespace

bool FakeTransport::write(const std::uint8_t* bytes, std::size_t size)
{
    line_->calls.push_back("write" + hexBytes(bytes, size));
    if (!line_->open || !line_->acceptsWrites)
        return false;
    line_->output.insert(line_->output.end(), bytes, bytes + size);
    return true;
}

bool FakeTransport::writeImmediate(std::uint8_t byte)
{
    line_->calls.push_back("immediate" + hexBytes(&byte, 1));
    if (!line_->open || !line_->acceptsWrites)
        return false;
    line_->output.push_back(byte);
    return true;
}

std::size_t FakeTransport::inputWaiting() { return line_->open ? line_->input.size() : 0; }

std::size_t FakeTransport::outputWaiting() { return line_->open ? line_->outputQueued : 0; }

bool FakeTransport::flushInput()
{
    line_->calls.push_back("flush");
    if (!line_->open)
        return false;
    line_->input.clear();
    ++line_->flushes;
    return true;
}

ReadResult FakeTransport::read(std::uint8_t* buffer, std::size_t size)
{
    ReadResult r;
    if (!line_->open)
        return r;
    // With 3 bytes queued and a size of 2, two are handed out and one stays for the next read.
    r.count = std::min(size, line_->input.size());
    std::copy_n(line_->input.begin(), r.count, buffer);
    line_->input.erase(line_->input.begin(), line_->input.begin() + static_cast<long>(r.count));
    // Loss is told only when this read brought nothing, so bytes that arrived before the line went
    // are delivered first.
    if (r.count == 0 && line_->lost)
        r.lineLost = true;
    return r;
}

bool FakeTransport::waitReadable(int)
{
    // Answers at once from the present state; the time given is not waited out.
    return line_->open && (!line_->input.empty() || line_->lost);
}

bool FakeTransport::errorCounts(LineErrorCounts& counts)
{
    line_->calls.push_back("counts");
    if (!line_->open || !line_->keepsCounts)
        return false;
    counts = line_->counts;
    return true;
}

FakeTransportInstaller::FakeTransportInstaller(std::shared_ptr<FakeLine> line)
{
    // The function holds its own share of the line, which therefore lives as long as the factory
    // or a transport made by it.
    setSerialTransportFactory(
        [line] { return std::unique_ptr<SerialTransport>(new FakeTransport(line)); });
}

// Restores termios, not a factory that was set before; transports already made keep their fake
// line.
FakeTransportInstaller::~FakeTransportInstaller() { setSerialTransportFactory({}); }

} // namespace platform

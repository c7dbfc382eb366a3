#pragma once
// A transport that plays a serial device for tests: it records every call in order (with
// the line settings and modem lines asked for, and the bytes written), hands out bytes the
// test queued, counts line errors and line events the test adds, loses the line on demand,
// and can refuse to open with a chosen errno (so permission and missing-device paths run
// whoever runs the tests). It has no descriptor: a port over it is looked at on a timer.
//
// Its state is shared: the test keeps a FakeLine and installs a factory that makes
// transports over it, so it can watch and steer the port a dialog opens for itself.
//   auto line = std::make_shared<platform::FakeLine>();
//   platform::FakeTransportInstaller install(line);

#include "platform/serial/SerialTransport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct FakeLine {
    // --- set by the test ---
    int openErrno = 0;        // non-zero: open fails with it
    bool hasModemLines = true;
    bool acceptsSettings = true;
    bool keepsCounts = true;
    std::deque<std::uint8_t> input;
    LineErrorCounts counts;
    bool lost = false;        // reads report the line lost once the input is read
    bool acceptsWrites = true;
    std::size_t outputQueued = 0;  // bytes the driver still holds to send
    // Told of every DTR or RTS change the port asks for (a peer that answers a line).
    std::function<void(ModemLine line, bool on)> onModemLine;

    // --- recorded ---
    // "open <device>", "close", "line 19200 8 1 N 0", "dtr 1", "rts 0", "flush",
    // "counts", "write 07 05 00", "immediate 60"; reads and queue counts are not recorded.
    std::vector<std::string> calls;
    bool open = false;
    std::string device;
    LineSettings settings;
    bool dtr = false;
    bool rts = false;
    int flushes = 0;
    std::vector<std::uint8_t> output;  // every byte written, in order

    void queue(const std::vector<std::uint8_t>& bytes) { input.insert(input.end(), bytes.begin(), bytes.end()); }
};

class FakeTransport final : public SerialTransport {
public:
    explicit FakeTransport(std::shared_ptr<FakeLine> line) : line_(std::move(line)) {}

    int open(const std::string& device) override;
    void close() override;
    bool isOpen() const override { return line_->open; }
    bool setLine(const LineSettings& settings) override;
    bool setModemLine(ModemLine line, bool on) override;
    bool flushInput() override;
    ReadResult read(std::uint8_t* buffer, std::size_t size) override;
    bool waitReadable(int milliseconds) override;
    bool errorCounts(LineErrorCounts& counts) override;
    bool write(const std::uint8_t* bytes, std::size_t size) override;
    bool writeImmediate(std::uint8_t byte) override;
    std::size_t inputWaiting() override;
    std::size_t outputWaiting() override;

private:
    std::shared_ptr<FakeLine> line_;
};

// Makes every new port use a fake transport over line while it lives.
class FakeTransportInstaller {
public:
    explicit FakeTransportInstaller(std::shared_ptr<FakeLine> line);
    ~FakeTransportInstaller();
    FakeTransportInstaller(const FakeTransportInstaller&) = delete;
    FakeTransportInstaller& operator=(const FakeTransportInstaller&) = delete;
};

} // namespace platform

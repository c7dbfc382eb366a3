#pragma once
// What a serial port stands on: a device that opens, takes line settings and modem lines,
// drops pending input, reads what has arrived without waiting, writes, tells how many bytes
// wait in either direction, and tells its line-error and line-event counts. The real one drives a terminal device through termios; tests put a recording
// one in its place (platform/serial/testing) through setSerialTransportFactory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Line settings as the programs give them: speed in baud, 5 to 8 data bits, 1 or 2 stop
// bits, parity 'N', 'E', 'O', 'M' (mark) or 'S' (space), and the flow control (0: none).
struct LineSettings {
    int baud = 19200;
    int dataBits = 8;
    int stopBits = 1;
    char parity = 'N';
    int flowControl = 0;

    bool operator==(const LineSettings&) const = default;
};

enum class ModemLine { Dtr, Rts };

// Frame, overrun and parity error counts of the line, as the driver keeps them, and its
// counts of breaks and of changes of the modem status lines.
struct LineErrorCounts {
    std::uint32_t frame = 0;
    std::uint32_t overrun = 0;
    std::uint32_t parity = 0;
    std::uint32_t breaks = 0;
    std::uint32_t cts = 0;
    std::uint32_t dsr = 0;
    std::uint32_t rlsd = 0;  // the carrier detect line
    std::uint32_t ring = 0;
};

// What one read brought: the bytes stored, or the line gone (a hang-up or a read error),
// or nothing waiting.
struct ReadResult {
    std::size_t count = 0;
    bool lineLost = false;
    int error = 0;  // the errno of a lost line, 0 for a hang-up without one
};

class SerialTransport {
public:
    virtual ~SerialTransport() = default;

    // Opens the device for reading and writing in raw mode, without flow control and
    // without making it the controlling terminal. 0, or the errno that stopped it (ENOTTY
    // for a file that is no terminal).
    virtual int open(const std::string& device) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // False when the device cannot take them; the old settings then stay.
    virtual bool setLine(const LineSettings& settings) = 0;
    // False when the device has no such line (a pseudo-terminal has none).
    virtual bool setModemLine(ModemLine line, bool on) = 0;
    // Drops what has arrived and not been read.
    virtual bool flushInput() = 0;
    // Reads what has arrived, up to size bytes, without waiting.
    virtual ReadResult read(std::uint8_t* buffer, std::size_t size) = 0;
    // Waits up to milliseconds for input (or for the line to go); true when there is some.
    virtual bool waitReadable(int milliseconds) = 0;
    // Writes every byte, waiting a little while the line's queue is full; false when the
    // device refused them or stayed full.
    virtual bool write(const std::uint8_t* bytes, std::size_t size) = 0;
    // Sends one byte at once. Nothing the program wrote waits in this layer, so the byte
    // goes out right after what the driver holds already.
    virtual bool writeImmediate(std::uint8_t byte) { return write(&byte, 1); }
    // Bytes that have arrived and not been read; bytes written and not yet sent.
    virtual std::size_t inputWaiting() = 0;
    virtual std::size_t outputWaiting() = 0;
    // The descriptor that becomes readable when input arrives or the line goes; -1 when
    // there is none to watch (the device is then looked at on a timer).
    virtual int descriptor() const { return -1; }
    // False when the driver keeps no counts for this device.
    virtual bool errorCounts(LineErrorCounts& counts) = 0;
};

// The termios transport of a terminal device.
std::unique_ptr<SerialTransport> makeTermiosTransport();

// The transport every new port gets: termios unless a test set another maker. An empty
// function restores termios.
using SerialTransportFactory = std::function<std::unique_ptr<SerialTransport>()>;
void setSerialTransportFactory(SerialTransportFactory factory);
std::unique_ptr<SerialTransport> makeSerialTransport();

} // namespace platform

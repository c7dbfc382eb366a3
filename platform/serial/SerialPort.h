#pragma once
// A serial port as the programs poll it: open a numbered port (COMn) or a device, set the
// line, raise the modem lines, drop pending input, ask whether a byte is waiting and read
// one (or read many), write, count what waits in either direction, read the status word,
// close. CommNotifier.h tells its owner through the event loop when something happened.
//
// Reads never wait: "a byte is waiting" and "read one byte" are served from a buffer that
// non-blocking reads of the transport fill. The status word is 0 while all is well; its
// bits say that the port is not open, that the line was lost (a hang-up or a read error:
// a cable pulled out, an adapter unplugged), or that the driver counted frame, overrun or
// parity errors since the status was last read.

#include "platform/serial/SerialTransport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum SerialStatus : std::uint16_t {
    kSerialFrameError = 0x0001,
    kSerialOverrun = 0x0002,
    kSerialParityError = 0x0004,
    kSerialLineLost = 0x0100,
    kSerialNotOpen = 0x0200,
};

class SerialPort {
public:
    // The transport every new port gets (makeSerialTransport) unless one is given.
    SerialPort();
    explicit SerialPort(std::unique_ptr<SerialTransport> transport);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device of COMn (ComPorts.h). A port that is open already stays open as it
    // is. False when it cannot open: openError and openReason say why.
    bool open(int comNumber);
    bool openDevice(const std::string& device, int comNumber = 0);
    void close();
    bool isOpen() const;

    int comNumber() const { return comNumber_; }
    const std::string& device() const { return device_; }
    // The errno of the last failed open (0 after a good one) and its reason as one line
    // (Windows-1252), naming the device.
    int openError() const { return openError_; }
    const std::string& openReason() const { return openReason_; }

    // The status word; the error counts it reports are then taken as seen.
    std::uint16_t status();

    // False when the port is not open or the device cannot take the settings (the old
    // ones then stay).
    bool setLine(const LineSettings& settings);
    // Raises or drops DTR or RTS; false when the device has no such line.
    bool setModemLine(ModemLine line, bool on);
    // Drops what has arrived and not been read, the buffered bytes too.
    bool flushInput();

    // True when at least one received byte is waiting.
    bool byteWaiting();
    // The next received byte; false when none is waiting.
    bool readByte(std::uint8_t& byte);
    // Waits up to milliseconds for a byte; true when one is waiting.
    bool waitForByte(int milliseconds);
    // Reads up to size received bytes; the number delivered (a lost line delivers what had
    // arrived before it went).
    std::size_t read(std::uint8_t* buffer, std::size_t size);

    // Writes the bytes; false when the port is not open or the device refused them.
    bool write(const std::uint8_t* bytes, std::size_t size);
    // Sends one byte at once.
    bool writeImmediate(std::uint8_t byte);

    // Received bytes waiting to be read; written bytes not yet sent.
    std::size_t inputCount();
    std::size_t outputCount();
    // Received bytes the port has handed out since it was made.
    std::uint64_t bytesDelivered() const { return delivered_; }
    // The line was lost (a hang-up or a read error) since the port opened.
    bool lineLost() const { return lineLost_; }
    // The driver's line-error and line-event counts as they stand, without taking them as
    // seen; false when it keeps none.
    bool lineCounts(LineErrorCounts& counts);
    // The descriptor to watch for input, -1 when the port has none (or is closed).
    int descriptor() const;

private:
    // Moves what has arrived into the buffer.
    void fill();

    std::unique_ptr<SerialTransport> transport_;
    std::string device_;
    int comNumber_ = 0;
    int openError_ = 0;
    std::string openReason_;
    bool lineLost_ = false;
    bool countsKnown_ = false;
    LineErrorCounts seen_;
    static constexpr std::size_t kBufferSize = 4096;
    std::uint8_t buffer_[kBufferSize];
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
    std::uint64_t delivered_ = 0;
};

} // namespace platform

#pragma once
// A serial port as the capture of a dump reads it: its waiting bytes, its status word and
// the monotonic clock; with no byte waiting the capture waits on the port instead of
// spinning.

#include "mavix/tools/TransferCapture.h"

namespace platform {
class SerialPort;
}

class CSerialCaptureLine : public CTransferCapture::Line {
public:
    explicit CSerialCaptureLine(platform::SerialPort& port) : m_port(port) {}

    bool ByteWaiting() override;
    std::uint8_t ReadByte() override;
    std::uint16_t Status() override;
    // Waits the whole time when no byte comes, a lost line too.
    void WaitForByte(int milliseconds) override;
    std::int64_t NowMs() override;

private:
    platform::SerialPort& m_port;
};

/*
 * Adapts a platform serial port to the line interface of the capture, passing each request on to
 * the port or the monotonic clock.
 */
#include "mavix/tools/SerialCaptureLine.h"

#include "platform/base/Clock.h"
#include "platform/serial/SerialPort.h"

#include <chrono>
#include <thread>

bool CSerialCaptureLine::ByteWaiting() { return m_port.byteWaiting(); }

std::uint8_t CSerialCaptureLine::ReadByte()
{
    // A read that delivers nothing yields 0, since the port's result is not looked at; call
    // ByteWaiting first.
    std::uint8_t b = 0;
    m_port.readByte(b);
    return b;
}

std::uint16_t CSerialCaptureLine::Status() { return m_port.status(); }

void CSerialCaptureLine::WaitForByte(int milliseconds)
{
    // A lost line answers at once; the loop still waits its time.
    const std::int64_t start = platform::monotonicMilliseconds();
    if (!m_port.waitForByte(milliseconds)) {
        // Only the rest of the time is slept: if 5 ms were asked for and the port gave up after 2,
        // 3 remain.
        const std::int64_t left = milliseconds - (platform::monotonicMilliseconds() - start);
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
    }
}

std::int64_t CSerialCaptureLine::NowMs() { return platform::monotonicMilliseconds(); }

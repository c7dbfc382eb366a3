// How fast the download's capture loop takes a dump from a serial line.
//
// A Corvex computer sends its 2050 bytes at 19200 baud, 1920 bytes a second. Here the
// computer is played on a pseudo-terminal in a thread of its own and the capture reads the
// slave side through the termios port, as the download dialog does on its 1-ms timer:
//  - sent as fast as the pseudo-terminal takes them, the figure is the capture's
//    throughput as a ratio to the line's 1920 bytes a second (above 1: it keeps up);
//  - paced at 19200 baud, the capture must take every dump whole.

#include "mavix/tools/SerialCaptureLine.h"
#include "mavix/tools/TransferCapture.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/testing/PtyPair.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"
#include "tests/mavix/tools/dumppeer/DumpPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr double kLineBytesPerSecond = 1920.0;

struct Capture {
    bool whole = false;
    std::size_t bytes = 0;
    double seconds = 0.0;
};

// One dump played and captured; the time runs from the first byte read to the completion.
Capture CaptureOne(dumppeer::Pace pace, const std::vector<std::uint8_t>& wire)
{
    platform::PtyPair pty;
    platform::SerialPort port(platform::makeTermiosTransport());
    if (!port.openDevice(pty.slavePath())) {
        std::printf("cannot open the pseudo-terminal: %s\n", port.openReason().c_str());
        std::exit(1);
    }
    port.setLine(platform::LineSettings{19200, 8, 1, 'N', 0});
    CSerialCaptureLine line(port);
    CTransferCapture capture;

    dumppeer::Script script;
    script.stream = dumppeer::MakeStream(wire, 32, 4);
    script.pace = pace;
    dumppeer::DumpPlayer player(pty, script);

    using Clock = std::chrono::steady_clock;
    port.waitForByte(60000);
    const Clock::time_point start = Clock::now();
    Capture c;
    for (int tick = 0; tick < 600000; ++tick) {
        const CTransferCapture::Outcome outcome = capture.Poll(line);
        if (outcome == CTransferCapture::Outcome::Complete) {
            c.whole = std::equal(wire.begin(), wire.end(), capture.m_buffer);
            break;
        }
        if (outcome == CTransferCapture::Outcome::Failed)
            break;
        // The next message of the 1-ms timer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    c.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The zero bytes before the dump, the counted bytes and the one that completed it.
    c.bytes = script.stream.sync + capture.m_byteCounter + 1;
    return c;
}

} // namespace

int main()
{
    dumppeer::CorvexDumpBuilder b;
    std::vector<dumppeer::Entry> entries(37);
    for (int i = 0; i < 37; ++i)
        entries[static_cast<std::size_t>(i)].stamp = b.clock - 7200u * static_cast<unsigned>(37 - i);
    b.AddDives(entries);
    const std::vector<std::uint8_t> wire = b.wire();

    constexpr int kRuns = 20;
    std::size_t bytes = 0;
    double seconds = 0.0;
    int whole = 0;
    for (int r = 0; r < kRuns; ++r) {
        const Capture c = CaptureOne(dumppeer::Pace::FullSpeed, wire);
        bytes += c.bytes;
        seconds += c.seconds;
        whole += c.whole ? 1 : 0;
    }
    const double rate = static_cast<double>(bytes) / seconds;
    std::printf("capture of a %zu-byte dump over a pseudo-terminal, %d runs\n", wire.size(), kRuns);
    std::printf("  sent at full speed: %d of %d dumps whole, %.0f bytes/s, ratio to the line's "
                "1920 bytes/s %.1f\n",
                whole, kRuns, rate, rate / kLineBytesPerSecond);

    const Capture paced = CaptureOne(dumppeer::Pace::Baud19200, wire);
    const double pacedRate = static_cast<double>(paced.bytes) / paced.seconds;
    std::printf("  paced at 19200 baud: dump %s, %.0f bytes/s, ratio to the line %.2f\n",
                paced.whole ? "whole" : "NOT whole", pacedRate, pacedRate / kLineBytesPerSecond);
    return whole == kRuns && paced.whole ? 0 : 1;
}

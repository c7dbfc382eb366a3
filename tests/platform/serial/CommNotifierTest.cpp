// Comm notifications over a pseudo-terminal (a short block before the threshold, bytes left
// after a handler, a port nobody reads, a pulled cable) and over the fake transport (line
// events in the event word, the drained output); reads, writes and queue counts of the
// port; the port count of the mapping.

#include "platform/serial/ComPorts.h"
#include "platform/serial/CommNotifier.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/testing/EventWait.h"
#include "platform/serial/testing/FakeTransport.h"
#include "platform/serial/testing/PtyPair.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <vector>

using namespace platform;

namespace {

// Sends bytes through a pseudo-terminal, or sets counters on a fake line by hand, and checks which
// notices a CommNotifier passes to its handler. The handler usually reads the port from inside the
// notice, and what it leaves unread decides whether another one follows. On the pseudo-terminal,
// notices come while events run, so the tests wait with runEventsUntil; the fake line can also be
// polled with check(). The last two tests use no notifier: one exercises the port's own reads and
// writes, the other the mapping of port numbers to devices.
struct PtyPort {
    PtyPair pty;
    SerialPort port{makeTermiosTransport()};
    PtyPort() { EXPECT_TRUE(port.openDevice(pty.slavePath())); }
};

} // namespace

TEST(CommNotifier, AShortBlockComesBeforeTheThresholdAndEachBurstGivesANotice)
{
    PtyPort p;
    std::vector<std::uint16_t> notices;
    std::vector<std::uint8_t> got;
    CommNotifier notifier(p.port, [&](std::uint16_t n) {
        notices.push_back(n);
        std::uint8_t buffer[64];
        // read fills the buffer before insert copies from it, and its return value marks the end
        // of the range, so a read of 0 bytes adds nothing.
        got.insert(got.end(), buffer, buffer + p.port.read(buffer, sizeof buffer));
    }, {});
    // The block has 14 bytes, far below 1024, so a notifier that waited for the threshold would
    // never report it.
    notifier.setThresholds(1024, 1024);

    const std::vector<std::uint8_t> block = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0};
    ASSERT_TRUE(p.pty.write(block));
    // The block may arrive in pieces with a notice for each, so the wait goes by bytes received
    // and not by notices.
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == block.size(); }));
    EXPECT_EQ(got, block);
    ASSERT_TRUE(p.pty.write({0x55}));
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == block.size() + 1; }));
    EXPECT_EQ(got.back(), 0x55);
    for (std::uint16_t n : notices)
        EXPECT_EQ(n, kNoticeReceive);
}

TEST(CommNotifier, BytesLeftAfterAHandlerGiveAnotherNoticeAndUnreadBytesNoSpin)
{
    PtyPort p;
    std::size_t readEach = 3;
    int notices = 0;
    std::vector<std::uint8_t> got;
    CommNotifier notifier(p.port, [&](std::uint16_t) {
        // readEach is captured by reference, so setting it to 0 later turns this same handler into
        // one that reads nothing.
        ++notices;
        std::uint8_t buffer[16];
        got.insert(got.end(), buffer, buffer + p.port.read(buffer, readEach));
    }, {});
    notifier.setThresholds(4, 0);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 20; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    ASSERT_TRUE(p.pty.write(bytes));
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == bytes.size(); }));
    EXPECT_EQ(got, bytes);
    // Taking 3 of 20 bytes at a time needs six full reads and a seventh for the last 2. Those 2
    // are below the threshold of 4 and must still be announced.
    EXPECT_GE(notices, 7);

    // A handler that reads nothing gets one notice for what waits, and the next only when
    // more bytes come.
    readEach = 0;
    notices = 0;
    ASSERT_TRUE(p.pty.write({1, 2, 3, 4, 5}));
    ASSERT_TRUE(runEventsUntil([&] { return notices == 1; }));
    // The extra time gives a wrongly repeated notice the chance to show up; checking at once would
    // miss it.
    runEventsFor(200);
    EXPECT_EQ(notices, 1);
    ASSERT_TRUE(p.pty.write({6, 7, 8, 9, 10}));
    ASSERT_TRUE(runEventsUntil([&] { return notices == 2; }));
    runEventsFor(100);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(p.port.inputCount(), 10u);
}

TEST(CommNotifier, BytesThatCameWhileAHandlerReadGiveAnotherNotice)
{
    PtyPort p;
    int notices = 0;
    std::vector<std::uint8_t> got;
    CommNotifier notifier(p.port, [&](std::uint16_t) {
        std::uint8_t buffer[64];
        got.insert(got.end(), buffer, buffer + p.port.read(buffer, sizeof buffer));
        // Three bytes waited when the notice came and three wait again when the handler returns. A
        // notifier that compared only the two counts would see no change and leave the new bytes
        // unannounced.
        if (++notices == 1) {
            // As many bytes again come before the handler ends (a peer that answers at once).
            EXPECT_TRUE(p.pty.write({4, 5, 6}));
            QElapsedTimer clock;
            clock.start();
            // Events keep running while the handler waits, and the time limit turns missing bytes
            // into a failed test instead of a hang.
            while (p.port.inputCount() < 3 && clock.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
        }
    }, {});
    ASSERT_TRUE(p.pty.write({1, 2, 3}));
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == 6; }));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(notices, 2);
}

TEST(CommNotifier, APulledCableIsToldOnceAfterTheBytesBeforeIt)
{
    PtyPort p;
    int lost = 0;
    std::vector<std::uint8_t> got;
    CommNotifier notifier(p.port, [&](std::uint16_t) {
        std::uint8_t buffer[64];
        got.insert(got.end(), buffer, buffer + p.port.read(buffer, sizeof buffer));
    }, [&] { ++lost; });
    ASSERT_TRUE(p.pty.write({0x42, 0x43}));
    // The bytes are taken before the master closes, so the loss is reported on a line with nothing
    // left to read.
    ASSERT_TRUE(runEventsUntil([&] { return got.size() == 2; }));
    p.pty.closeMaster();
    ASSERT_TRUE(runEventsUntil([&] { return lost > 0; }));
    runEventsFor(100);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(p.port.lineLost());
    EXPECT_EQ(got, (std::vector<std::uint8_t>{0x42, 0x43}));
}

TEST(CommNotifier, EventsOfTheMaskGatherInTheWordAndDrainedOutputIsTold)
{
    // The line is shared between the test and the transport, so its counters can still be changed
    // after the port has taken over the transport.
    auto line = std::make_shared<FakeLine>();
    SerialPort port(std::make_unique<FakeTransport>(line));
    ASSERT_TRUE(port.openDevice("/dev/ttyS0", 1));
    std::vector<std::uint16_t> notices;
    // This handler reads nothing, so the two queued bytes stay waiting and the second check() has
    // to keep quiet about them.
    CommNotifier notifier(port, [&](std::uint16_t n) { notices.push_back(n); }, {});
    notifier.setThresholds(1, 16);
    notifier.setEventMask(kEventRxChar | kEventErr | kEventCts | kEventTxEmpty);

    line->queue({1, 2});
    line->counts.parity = 1;
    line->counts.cts = 3;
    line->counts.breaks = 1;  // not in the mask
    notifier.check();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], kNoticeReceive | kNoticeEvent);
    // Three CTS changes fold into one bit, and the break is left out because the mask lacks it.
    // Taking the events also clears the word, so the next call returns 0.
    EXPECT_EQ(notifier.takeEvents(), kEventRxChar | kEventErr | kEventCts);
    EXPECT_EQ(notifier.takeEvents(), 0);

    // Nothing new: no further notice for the unread bytes.
    notifier.check();
    EXPECT_EQ(notices.size(), 1u);

    // With 20 bytes queued the output is still above the transmit threshold of 16, so nothing is
    // told. Once the queue is 0, one notice carries both the transmit bit and the event for empty
    // output. The test does not call check() again: after wrote() the notifier finds the change
    // while events run.
    line->outputQueued = 20;
    notifier.wrote();
    runEventsFor(50);
    EXPECT_EQ(notices.size(), 1u);
    line->outputQueued = 0;
    ASSERT_TRUE(runEventsUntil([&] { return notices.size() == 2; }));
    EXPECT_EQ(notices[1], kNoticeTransmit | kNoticeEvent);
    EXPECT_EQ(notifier.takeEvents(), kEventTxEmpty);
}

TEST(SerialPort, ReadsWritesAndCountsWhatWaits)
{
    PtyPort p;
    // The zero byte inside the frame shows that writing goes by length and does not stop at a
    // terminator.
    const std::uint8_t frame[] = {0xE0, 0xA0, 0x00, 0xAA};
    ASSERT_TRUE(p.port.write(frame, sizeof frame));
    ASSERT_TRUE(p.port.writeImmediate(0x60));
    std::vector<std::uint8_t> sent;
    // One read may return only part of the five bytes, so the parts are collected; an empty part
    // ends the test instead of looping forever.
    while (sent.size() < 5) {
        std::vector<std::uint8_t> part = p.pty.read(30000);
        ASSERT_FALSE(part.empty());
        sent.insert(sent.end(), part.begin(), part.end());
    }
    EXPECT_EQ(sent, (std::vector<std::uint8_t>{0xE0, 0xA0, 0x00, 0xAA, 0x60}));

    ASSERT_TRUE(p.pty.write({9, 8, 7, 6, 5}));
    ASSERT_TRUE(runEventsUntil([&] { return p.port.inputCount() == 5; }));
    std::uint8_t buffer[3];
    EXPECT_EQ(p.port.read(buffer, 3), 3u);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(p.port.inputCount(), 2u);
    // The first read took 9, 8, 7. Two bytes remain, so this one comes back short with 6, 5, which
    // puts 5 in buffer[1].
    EXPECT_EQ(p.port.read(buffer, 3), 2u);
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(p.port.read(buffer, 3), 0u);

    p.port.close();
    EXPECT_FALSE(p.port.write(frame, 1));
    EXPECT_EQ(p.port.inputCount(), 0u);
    EXPECT_EQ(p.port.descriptor(), -1);
}

TEST(ComPorts, ThePortCountIsTheHighestPortWhoseDeviceIsThere)
{
    QTemporaryDir dir;
    auto device = [&](int n) { return dir.filePath("com" + QString::number(n)).toStdString(); };
    // Every port is pointed into the empty directory first, so that serial devices of the machine
    // running the test do not count.
    for (int n = 1; n <= kMaxComPorts; ++n)
        setComDevice(n, device(n));  // none there yet
    EXPECT_EQ(comPortCount(), 0);
    std::ofstream(device(2)) << "";
    // Ports 2 and 4 now exist but 1 and 3 do not, and the result is 4: the highest number counts,
    // not how many are present. A plain file is enough to stand for a device.
    std::ofstream(device(4)) << "";
    EXPECT_EQ(comPortCount(), 4);
    std::ofstream(device(9)) << "";
    EXPECT_EQ(comPortCount(), 9);
    // The mapping outlives this test while the directory does not, so no port may stay pointed at
    // its paths.
    for (int n = 1; n <= kMaxComPorts; ++n)
        setComDevice(n, "");
}

// The serial component: the bit reversal, bytes both ways on a pseudo-terminal, the line
// settings in its termios and the ones it cannot take, opening and closing by Port, the
// buffer sizes, and the dispatch of notifications with DTR and RTS through the fake
// transport.

#include "kovenwin/Cate/Cate.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/EventWait.h"
#include "platform/serial/testing/FakeTransport.h"
#include "platform/serial/testing/PtyPair.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

#include <termios.h>

namespace {

// COM2 is the slave of a pseudo-terminal while it lives.
struct PtyOnCom2 {
    platform::PtyPair pty;
    // The mapping is made on construction, so the object must exist before a test opens COM2.
    PtyOnCom2() { platform::setComDevice(2, pty.slavePath()); }
    // The destructor body runs before pty itself is destroyed, so COM2 is unmapped while the
    // terminal still exists.
    ~PtyOnCom2() { platform::setComDevice(2, ""); }
    // Reads the settings through the pair's own slave descriptor. They belong to the terminal and
    // not to one descriptor, so what the component set through its own shows here. After a failed
    // call the zeroed structure is returned and the test goes on.
    termios line() const
    {
        termios tio{};
        EXPECT_EQ(::tcgetattr(pty.slaveFd(), &tio), 0);
        return tio;
    }
};

} // namespace

TEST(TCate, ReverseBitsMirrorsEveryByteAndTwiceGivesItBack)
{
    EXPECT_EQ(ReverseBits(0x01), 0x80);
    // 0x06 is 00000110, mirrored 01100000, which is 0x60.
    EXPECT_EQ(ReverseBits(0x06), 0x60);
    EXPECT_EQ(ReverseBits(0x55), 0xAA);
    EXPECT_EQ(ReverseBits(0xFF), 0xFF);
    EXPECT_EQ(ReverseBits(0x15), 0xA8);
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(ReverseBits(ReverseBits(byte)), byte);
        // Reversing twice would also hold for a function that changes nothing, so each bit is
        // followed to its place: bit 0 to bit 7, bit 1 to bit 6.
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_EQ((ReverseBits(byte) >> (7 - bit)) & 1, (b >> bit) & 1);
    }
}

TEST(TCate, BytesAreReversedBothWaysOnAPseudoTerminalAt9600EightNoneOne)
{
    PtyOnCom2 p;
    TCate com;
    // Before Loaded the port is only remembered; Loaded then opens it.
    com.SetPort(TPort::Com2);
    EXPECT_FALSE(com.IsOpen());  // not before the form has loaded it
    com.Loaded();
    ASSERT_TRUE(com.IsOpen());
    EXPECT_FALSE(com.GetAndClearError());
    const termios tio = p.line();
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B9600));
    // The mask keeps data size, stop bits and parity. Equal to CS8 means the other two flags are
    // clear: one stop bit and no parity.
    EXPECT_EQ(tio.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));

    std::vector<std::uint8_t> received;
    std::vector<std::uint16_t> counts;
    com.OnReceive = [&](TCate& sender, std::uint16_t count) {
        EXPECT_EQ(&sender, &com);
        counts.push_back(count);
        std::uint8_t buffer[16];
        std::uint16_t n = sender.Read(buffer, sizeof buffer);
        received.insert(received.end(), buffer, buffer + n);
    };

    // Write reverses the caller's own buffer in place: 0x06, 0x07, 0x55 become 0x60, 0xE0, 0xAA. A
    // caller that needs the original bytes afterwards must keep a copy.
    std::uint8_t frame[] = {0x06, 0x07, 0x55};
    com.Write(frame, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(frame, frame + 3), (std::vector<std::uint8_t>{0x60, 0xE0, 0xAA}));
    com.WriteChar(0x15);
    std::vector<std::uint8_t> line;
    // A terminal may hand over the four bytes in several parts, so they are gathered. An empty
    // part ends the test instead of looping on.
    while (line.size() < 4) {
        auto part = p.pty.read(30000);
        ASSERT_FALSE(part.empty());
        line.insert(line.end(), part.begin(), part.end());
    }
    EXPECT_EQ(line, (std::vector<std::uint8_t>{0x60, 0xE0, 0xAA, 0xA8}));

    ASSERT_TRUE(p.pty.write({0x60, 0x80, 0xFF}));
    // OnReceive is called from the event loop, so nothing arrives until events are run.
    ASSERT_TRUE(platform::runEventsUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x06, 0x01, 0xFF}));
    EXPECT_EQ(counts.front(), 3);

    com.SetPort(TPort::NoPort);
    EXPECT_FALSE(com.IsOpen());
    // The nines show that Read on a closed port returns 0 and leaves the buffer as it was.
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(com.Read(buffer, 4), 0);
    EXPECT_EQ(buffer[0], 9);
    // An open port would have turned 0x01 into 0x80 in this buffer.
    std::uint8_t kept[] = {0x01};
    com.Write(kept, 1);
    EXPECT_EQ(kept[0], 0x01);  // no port: nothing happens
}

TEST(TCate, SettingsTheLineCannotTakeRaiseTheErrorFlagAndKeepTheOldOnes)
{
    PtyOnCom2 p;
    TCate com;
    com.Loaded();
    // Here Loaded came first, so SetPort opens the port at once.
    com.SetPort(TPort::Com2);
    ASSERT_TRUE(com.IsOpen());
    // 19200 differs from the 9600 a port opens with, so a kept setting can be told from a return
    // to the default.
    com.SetBaudRate(TBaudRate::__19200);
    EXPECT_FALSE(com.GetAndClearError());
    EXPECT_EQ(::cfgetospeed(&static_cast<const termios&>(p.line())), speed_t(B19200));

    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"4 data bits", [&] { com.SetDataBits(TDataBits::_4); }},
        {"1.5 stop bits", [&] { com.SetStopBits(TStopBits::_1_5); }},
        {"14400 baud", [&] { com.SetBaudRate(TBaudRate::__14400); }},
        {"256000 baud", [&] { com.SetBaudRate(TBaudRate::_256000); }},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_TRUE(com.GetAndClearError()) << c.what;
        // The first call clears the flag, so the second finds none and no case can pass on the
        // error of the one before.
        EXPECT_FALSE(com.GetAndClearError()) << c.what;
        const termios tio = p.line();
        EXPECT_EQ(::cfgetospeed(&tio), speed_t(B19200)) << c.what;
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8)) << c.what;
    }
}

TEST(TCate, APortThatCannotOpenRaisesTheErrorFlagAndBufferSizesStopAt8192)
{
    auto line = std::make_shared<platform::FakeLine>();
    platform::FakeTransportInstaller install(line);
    platform::setComDevice(3, "/dev/fake-com3");
    TCate com;
    com.Loaded();
    // The fake line refuses to open with this error until openErrno is 0 again.
    line->openErrno = EBUSY;
    com.SetPort(TPort::Com3);
    EXPECT_FALSE(com.IsOpen());
    EXPECT_TRUE(com.GetAndClearError());
    EXPECT_FALSE(com.GetAndClearError());

    line->openErrno = 0;
    // Setting the same port again is a fresh attempt to open, as the first one left it closed.
    com.SetPort(TPort::Com3);
    ASSERT_TRUE(com.IsOpen());
    // Cleared so that the list below holds only what the two size changes cause.
    line->calls.clear();
    // 10000 is cut to 8192, while 4096 below is under the limit and kept.
    com.SetReadBufferSize(10000);
    EXPECT_EQ(com.ReadBufferSize(), 8192);
    com.SetWriteBufferSize(4096);
    EXPECT_EQ(com.WriteBufferSize(), 4096);
    // Each size reopens the port.
    EXPECT_EQ(line->calls, (std::vector<std::string>{"close", "open /dev/fake-com3", "counts",
                                                     "line 9600 8 1 N 0", "counts", "close",
                                                     "open /dev/fake-com3", "counts",
                                                     "line 9600 8 1 N 0", "counts"}));
    // The device table outlives the test, so the entry is put back.
    platform::setComDevice(3, "");
}

TEST(TCate, NotificationsDispatchEventsInMemberOrderThenReceiveThenTransmit)
{
    auto line = std::make_shared<platform::FakeLine>();
    platform::FakeTransportInstaller install(line);
    platform::setComDevice(1, "/dev/fake-com1");
    TCate com;
    com.SetPort(TPort::Com1);
    com.Loaded();
    ASSERT_TRUE(com.IsOpen());
    const TCommEvents watched = {TCommEvent::RxCharMask, TCommEvent::ErrMask, TCommEvent::CtsMask,
                                 TCommEvent::BreakMask, TCommEvent::TxEmptyMask};
    com.SetEvents(watched);

    std::vector<std::string> calls;
    auto record = [&](const char* name) {
        return [&calls, &watched, name](TCate&, TCommEvents events) {
            // Each handler is given the whole watched set, not just the event it is called for.
            EXPECT_EQ(events, watched);
            calls.push_back(name);
        };
    };
    com.OnBreak = record("Break");
    com.OnCts = record("Cts");
    // A handler is set although its event is not in the set, so the dsr count raised below must
    // leave no entry.
    com.OnDsr = record("Dsr");  // not watched
    com.OnErr = record("Err");
    com.OnRxChar = record("RxChar");
    com.OnTxEmpty = record("TxEmpty");
    com.OnReceive = [&](TCate& c, std::uint16_t count) {
        calls.push_back("Receive " + std::to_string(count));
        std::uint8_t b[8];
        // Reading empties the input, so the next notification counts from zero: one more byte
        // gives Receive 1, not 3.
        c.Read(b, 8);
    };
    com.OnTransmit = [&](TCate&, std::uint16_t count) { calls.push_back("Transmit " + std::to_string(count)); };

    // Two bytes and four raised counts stand for one burst. They are set in another order than the
    // handlers must run, so the expected list shows the component's order and not the line's.
    line->queue({0x60, 0x60});
    line->counts.frame = 2;
    line->counts.cts = 1;
    line->counts.dsr = 1;
    line->counts.breaks = 1;
    ASSERT_TRUE(platform::runEventsUntil([&] { return !calls.empty() && calls.back() == "Receive 2"; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"Break", "Cts", "Err", "RxChar", "Receive 2"}));

    calls.clear();
    line->queue({0x60});
    // Passed straight to the window procedure without the event loop. Transmit is named first, yet
    // Receive must run first; with no event bit, no event handler runs.
    com.WndProc(CN_TRANSMIT | CN_RECEIVE);
    EXPECT_EQ(calls, (std::vector<std::string>{"Receive 1", "Transmit 0"}));

    // Writing: the drained output is told, with TxEmpty.
    calls.clear();
    std::uint8_t ack[] = {0x06};
    com.Write(ack, 1);
    ASSERT_TRUE(platform::runEventsUntil([&] { return calls.size() >= 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"TxEmpty", "Transmit 0"}));
    // The line got the mirrored byte: 0x06 went out as 0x60.
    EXPECT_EQ(line->output, std::vector<std::uint8_t>{0x60});

    // Each call below must reach the line once and in this order; clearing the line errors shows
    // there as a reading of the counts.
    line->calls.clear();
    com.SetDtr(true);
    com.SetRts(true);
    com.SetRts(false);
    com.FlushInput();
    com.ClearLineErrors();
    com.SetDtr(false);
    EXPECT_EQ(line->calls, (std::vector<std::string>{"dtr 1", "rts 1", "rts 0", "flush", "counts", "dtr 0"}));
    EXPECT_FALSE(line->dtr);
    platform::setComDevice(1, "");
}

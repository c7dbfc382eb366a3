// The link as the settings program runs it (TLinkVariant::Settings): the search opens each
// port with short waits and never raises RTS, the countdown runs on through the blocks, a
// rejection only flushes, and the buffers are 1024 and 256 bytes.

#include "LinkHost.h"

#include <gtest/gtest.h>

using boxpeer::Block;
using boxpeer::Blocks;
using boxpeer::Bytes;
using boxpeer::Message;

namespace {

struct SettingsLink {
    RecordingHost host;
    TBoxLink link{host, TLinkVariant::Settings()};

    // Connected, the frame sent, the countdown running: waiting for the reply.
    void waitForReply()
    {
        link.Connected = true;
        link.RequestSent = true;
        link.ResetReceive();
        link.ResetBlock();
        host.countdown = true;
        host.calls.clear();
    }
    void feed(const Bytes& bytes)
    {
        host.queue(bytes);
        link.ComReceive();
    }
};

Bytes dataOf(std::size_t n)
{
    Bytes d(n);
    for (std::size_t i = 0; i < n; ++i)
        d[i] = static_cast<std::uint8_t>(i * 5 + 1);
    return d;
}

} // namespace

TEST(SettingsLink, TheSearchOpensEachPortWithShortWaitsAndLeavesRtsDown)
{
    SettingsLink s;
    s.host.duringWait = [&] {
        if (s.host.openPort == 3) {
            s.host.queue(Block(boxpeer::Identification()));
            s.link.ComReceive();
        } else {
            s.link.TimerTimer();
        }
    };
    std::uint8_t sel = 0x02;
    ASSERT_TRUE(s.link.Connect(sel, true, true));  // RtsLine set: still no RTS
    EXPECT_EQ(sel, 0x03);
    const std::vector<std::string> port3(s.host.calls.end() - 11, s.host.calls.end());
    EXPECT_EQ(port3, (std::vector<std::string>{"dtr 0", "open 3", "delay 50", "rts 0", "dtr 0", "delay 100", "clear",
                                               "dtr 1", "clear", "connected 3", "dives on"}));
    // The countdown starts once the box is found.
    EXPECT_TRUE(s.host.countdown);
    EXPECT_EQ(s.link.Countdown, 60);
}

TEST(SettingsLink, BlocksLeaveTheCountdownRunningAndARejectionOnlyFlushes)
{
    SettingsLink s;
    s.waitForReply();
    const std::vector<Bytes> blocks = Blocks(Message(0x4C, dataOf(20)), 8);
    s.feed(blocks[0]);
    EXPECT_EQ(s.host.chars, std::vector<std::uint8_t>{TBoxLink::kAck});
    EXPECT_TRUE(s.host.countdown);
    Bytes bad = blocks[1];
    bad.back() ^= 0x21;
    s.feed(bad);
    EXPECT_EQ(s.host.chars.back(), TBoxLink::kNak);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"flush"});
    for (std::size_t i = 1; i < blocks.size(); ++i)
        s.feed(blocks[i]);
    EXPECT_EQ(s.host.closedWith, TBoxLink::kMessageDone);
    EXPECT_TRUE(s.host.countdown);
    EXPECT_TRUE(s.link.MessageOk());
}

TEST(SettingsLink, TheMessageHoldsAtMost1024BytesAndAReadAtMostTheBlockRoomLeft)
{
    // L + 3 = 1024 fits; one byte more fails as soon as L is in.
    for (const std::size_t data : {1020u, 1021u}) {
        SettingsLink s;
        s.waitForReply();
        for (const Bytes& b : Blocks(Message(0x4C, dataOf(data))))
            if (s.host.closedWith == 0)
                s.feed(b);
        EXPECT_EQ(s.host.closedWith, data == 1020 ? TBoxLink::kMessageDone : TBoxLink::kTransmissionError) << data;
        EXPECT_EQ(s.link.TransmissionError, data == 1021) << data;
        if (data == 1021) {
            EXPECT_EQ(s.host.chars.size(), 1u);  // the first block was taken, then the length ended it
        }
    }

    // A block begun with 100 bytes leaves room for 156 in the 256-byte buffer.
    SettingsLink s;
    s.waitForReply();
    s.feed(Bytes(100, 0x7F));
    s.host.largestRead = 0;
    s.feed(Bytes(400, 0x7F));
    EXPECT_EQ(s.host.largestRead, 156u);
    EXPECT_EQ(s.host.chars, std::vector<std::uint8_t>{TBoxLink::kNak});
    EXPECT_EQ(s.link.BlockFill(), 0u);
}

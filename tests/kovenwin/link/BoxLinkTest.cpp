// The link without a window: blocks tested and answered, messages assembled from reads of
// any size, the time limits of a block, rejections in a row, the length limit, the dive
// request, the countdown, a lost line, and the search for the box over the ports.

#include "LinkHost.h"

#include <gtest/gtest.h>

using boxpeer::Block;
using boxpeer::Blocks;
using boxpeer::Bytes;
using boxpeer::Message;

namespace {

// A link past Connect: connected, the request sent, waiting for the reply.
struct Receiving {
    // Declared before link because members are built in this order and link is given host when it
    // is built.
    RecordingHost host;
    TBoxLink link{host};
    Receiving()
    {
        link.Connected = true;
        link.RequestSent = true;
        link.ResetReceive();
        link.ResetBlock();
        // Drops whatever the resets reported, so that a test sees only the gauge values caused by
        // the bytes it feeds.
        host.gauges.clear();
    }
    // Feeds bytes in reads of at most chunk bytes.
    void feed(const Bytes& bytes, std::size_t chunk)
    {
        // Stops once the link has closed the dialog, so bytes after the end are never delivered;
        // closedWith is 0 as long as it is open.
        for (std::size_t at = 0; at < bytes.size() && host.closedWith == 0; at += chunk) {
            // The last read is cut to what is left: five bytes with a chunk of 2 come as 2, 2 and
            // 1.
            host.queue(Bytes(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(std::min(bytes.size(), at + chunk))));
            link.ComReceive();
        }
    }
    Bytes block() const { return Bytes(link.Block(), link.Block() + link.BlockFill()); }
};

Bytes message(std::size_t dataBytes)
{
    Bytes data;
    for (std::size_t i = 0; i < dataBytes; ++i)
        data.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    return Message(0x55, data);
}

} // namespace

TEST(BoxLink, BlocksPassWhenTheirXorIsZeroAndTheirLengthAtMost128)
{
    // A block is a length byte, the data and a check byte that brings the xor of the whole to
    // zero; here the check is 0x43.
    const Bytes good = {0x03, 0x41, 0x42, 0x43, 0x03 ^ 0x41 ^ 0x42 ^ 0x43};
    // Runs one step past the last index: with changed at 5 no byte is altered, and only that pass
    // may be accepted.
    for (std::size_t changed = 0; changed <= good.size(); ++changed) {
        Receiving r;
        Bytes b = good;
        if (changed < b.size())
            b[changed] ^= 0x10;
        // With the length byte altered, 0x03 becomes 0x13, so the link waits for 21 bytes and gets
        // 5. It gives no answer until the timer runs out.
        r.feed(b, b.size());
        if (r.host.chars.empty())
            r.link.TimerTimer();  // a longer length: incomplete when its time is up
        const bool accepted = changed == good.size();
        EXPECT_EQ(r.host.chars, std::vector<std::uint8_t>{accepted ? TBoxLink::kAck : TBoxLink::kNak}) << changed;
    }
    // An empty block passes; a length above 128 fails as soon as it comes.
    Receiving empty;
    empty.feed({0x00, 0x00}, 2);
    EXPECT_EQ(empty.host.chars, std::vector<std::uint8_t>{TBoxLink::kAck});
    Receiving tooLong;
    // 0x81 is 129, one above the limit; no data byte is needed for the rejection.
    tooLong.feed({0x81}, 1);
    EXPECT_EQ(tooLong.host.chars, std::vector<std::uint8_t>{TBoxLink::kNak});
    EXPECT_EQ(tooLong.link.BlockFill(), 0u);
    EXPECT_EQ(tooLong.host.calls, (std::vector<std::string>{"flush", "clear"}));
    // A block of 128 passes; the reset block can never pass as a zero-length one.
    Receiving longest;
    // 128 data bytes with length and check make 130, delivered in a single read.
    longest.feed(Block(Bytes(128, 0x11)), 130);
    EXPECT_EQ(longest.host.chars, std::vector<std::uint8_t>{TBoxLink::kAck});
    // Two zero bytes would pass as the empty block above; 0xAA in the check position prevents that
    // after a reset.
    EXPECT_EQ(longest.link.Block()[1], 0xAA);
    EXPECT_FALSE(longest.link.BlockOk());
}

TEST(BoxLink, AMessageIsAssembledFromReadsOfAnySize)
{
    // 300 data bytes make a message of 304: two for the length, one for 0x55 and one for the
    // closing xor.
    const Bytes m = message(300);
    // A payload of 1 splits even the length field over two blocks; 128 gives blocks of 128, 128
    // and 48.
    for (std::size_t payload : {1u, 16u, 100u, 128u}) {
        const std::vector<Bytes> blocks = Blocks(m, payload);
        // 131 is more than the largest block of 130 bytes, so there every block comes in one read.
        for (std::size_t chunk : {1u, 2u, 3u, 7u, 131u}) {
            Receiving r;
            // A chunk never runs past the block: the box sends the next one after the
            // answer. Feed block by block.
            for (const Bytes& b : blocks)
                r.feed(b, chunk);
            EXPECT_EQ(r.host.closedWith, TBoxLink::kMessageDone) << payload << "/" << chunk;
            EXPECT_TRUE(r.link.MessageDone);
            EXPECT_TRUE(r.link.MessageOk());
            EXPECT_EQ(r.link.MessageFill(), m.size());
            EXPECT_EQ(Bytes(r.link.Message(), r.link.Message() + m.size()), m);
            EXPECT_EQ(r.host.chars, std::vector<std::uint8_t>(blocks.size(), TBoxLink::kAck));
            EXPECT_EQ(r.host.gauges.size(), blocks.size() - 1);
            // The gauge may stand still between blocks but must not go back.
            for (std::size_t i = 1; i < r.host.gauges.size(); ++i)
                EXPECT_GE(r.host.gauges[i], r.host.gauges[i - 1]);
            EXPECT_LE(r.host.largestRead, 255u);
        }
    }
}

TEST(BoxLink, TheMessageEndsAtItsLengthAndTheGaugeFollowsIt)
{
    // L = 5 is done after 8 bytes; bytes after them in the block are not the message's.
    Receiving r;
    Bytes m = Message(0x55, {1, 2, 3, 4});
    // The length L counts 0x55 and the four data bytes, which is 5; the two length bytes and the
    // xor add 3.
    ASSERT_EQ(m.size(), 8u);
    Bytes longer = m;
    longer.insert(longer.end(), {0xEE, 0xEE});
    r.feed(Block(longer), 100);
    EXPECT_EQ(r.host.closedWith, TBoxLink::kMessageDone);
    EXPECT_EQ(r.link.MessageFill(), 8u);
    EXPECT_TRUE(r.link.MessageOk());

    // Gauge: the fill over L, rounded, at most 100; 0 for L = 0.
    Receiving g;
    g.feed(Block({200, 0, 0x55}), 10);
    g.feed(Block(Bytes(97, 1)), 200);
    // 3 of 200 is 1.5 %, rounded to 2; the second block brings the fill to 100 of 200, which is 50
    // %.
    EXPECT_EQ(g.host.gauges, (std::vector<int>{2, 50}));
    Receiving zero;
    zero.link.RequestSent = false;
    zero.feed(Block({0, 0}), 10);
    zero.feed(Block({1}), 10);
    EXPECT_EQ(zero.host.gauges, (std::vector<int>{0, 0}));
    // With L = 0 the third byte completes the message. MessageDone tells only that the length is
    // reached, not that the xor is right.
    EXPECT_TRUE(zero.link.MessageDone);
}

TEST(BoxLink, ALengthTheBufferCannotHoldEndsTheTransferWhenItArrives)
{
    // The message takes L + 3 bytes of a buffer of 32768: 32765 fills it exactly, 32766 is one too
    // many.
    for (std::uint16_t l : {32765, 32766, 40000, 65535}) {
        Receiving r;
        // The length travels low byte first. These three bytes are all that is sent, so the
        // refusal must come from the length alone.
        r.feed(Block({static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(l >> 8), 0x55}), 5);
        const bool fits = l + 3 <= 32768;
        EXPECT_EQ(r.host.closedWith, fits ? 0 : TBoxLink::kTransmissionError) << l;
        EXPECT_EQ(r.link.TransmissionError, !fits);
        EXPECT_EQ(r.link.EndedWith(), fits ? 0 : TBoxLink::kTransmissionError);
    }
}

TEST(BoxLink, RejectionsInARowEndTheTransferAtTheFifth)
{
    Receiving r;
    // The xor of 0x02, 0x01 and 0x02 is 0x01, not 0x77, so the block is complete but wrong and is
    // rejected without waiting for the timer.
    const Bytes bad = {0x02, 0x01, 0x02, 0x77};
    for (int i = 1; i <= 4; ++i) {
        r.feed(bad, 4);
        EXPECT_EQ(r.link.Rejected, i);
        EXPECT_EQ(r.host.closedWith, 0);
    }
    // A good block in between starts the count anew.
    r.feed(Block({1, 2}), 4);
    EXPECT_EQ(r.link.Rejected, 0);
    for (int i = 1; i <= 5; ++i)
        r.feed(bad, 4);
    EXPECT_EQ(r.host.closedWith, TBoxLink::kTransmissionError);
    EXPECT_TRUE(r.link.TransmissionError);
    EXPECT_FALSE(r.host.blockTimer);
    // Four before the good block and five after it: the fifth rejection in a row is still answered
    // before the transfer ends.
    EXPECT_EQ(std::count(r.host.chars.begin(), r.host.chars.end(), TBoxLink::kNak), 9);
}

TEST(BoxLink, ABlockHasItsTimeLimitFromItsFirstByte)
{
    Receiving r;
    EXPECT_FALSE(r.host.blockTimer);
    // A length of 5 calls for seven bytes in all, so these two leave the block open.
    r.feed({0x05, 0x01}, 2);
    EXPECT_TRUE(r.host.blockTimer);
    EXPECT_EQ(r.host.blockTimerMs, 400);
    r.link.TimerTimer();  // incomplete after the limit: rejected
    EXPECT_EQ(r.host.chars, std::vector<std::uint8_t>{TBoxLink::kNak});
    EXPECT_EQ(r.link.BlockFill(), 0u);
    // After a rejection the limit runs again at once, before the first byte of the repeated block
    // has come.
    EXPECT_TRUE(r.host.blockTimer);
    EXPECT_FALSE(r.link.TimerExpired);  // restarted
    r.feed(Block({9, 9}), 8);
    EXPECT_EQ(r.host.chars.back(), TBoxLink::kAck);
    EXPECT_EQ(r.link.Rejected, 0);
}

TEST(BoxLink, TheDiveRequestCarriesTheChoiceAndTheStamp)
{
    // The leading 0x07 is the block length and the last byte the block's xor. Between them stand
    // the length 5, the code 0x55 and the stamp, low byte first.
    auto newer = TBoxLink::DiveRequest(0, 0x12345678);
    EXPECT_EQ(Bytes(newer.begin(), newer.end()),
              (Bytes{0x07, 0x05, 0x00, 0x55, 0x78, 0x56, 0x34, 0x12, 0x07 ^ 0x05 ^ 0x55 ^ 0x78 ^ 0x56 ^ 0x34 ^ 0x12}));
    // Choice 1 sends a zero stamp whatever stamp is passed, which gives the same bytes as choice 0
    // with no stamp.
    auto all = TBoxLink::DiveRequest(1, 0x12345678);
    EXPECT_EQ(Bytes(all.begin(), all.end()), (Bytes{0x07, 0x05, 0x00, 0x55, 0, 0, 0, 0, 0x57}));
    auto empty = TBoxLink::DiveRequest(0, 0);
    EXPECT_EQ(Bytes(empty.begin(), empty.end()), (Bytes{0x07, 0x05, 0x00, 0x55, 0, 0, 0, 0, 0x57}));
    // Choice 2 differs in the code at index 3: 0x33 instead of 0x55.
    EXPECT_EQ(TBoxLink::DiveRequest(2, 5)[3], 0x33);
    EXPECT_EQ(Bytes(all.begin(), all.end()), boxpeer::DiveRequest(0x55, 0));

    // Sent once, acknowledged or not.
    for (bool acked : {true, false}) {
        RecordingHost host;
        TBoxLink link(host);
        link.ReferenceStamp = 0x12345678;
        // Plays the box while SendRequest waits, so it has to be set before the call: either the
        // answer comes or the time runs out.
        host.duringWait = [&] {
            if (acked) {
                host.queue({TBoxLink::kAck});
                link.ComReceive();
            } else {
                link.TimerTimer();
            }
        };
        link.SendRequest(0);
        // A single write in both cases: a missing answer does not cause a repeat, and RequestSent
        // is set all the same.
        EXPECT_EQ(host.calls, (std::vector<std::string>{"delay 2", "write 07 05 00 55 78 56 34 12 5f"}));
        EXPECT_TRUE(link.RequestSent);
        EXPECT_FALSE(link.Sending);
        EXPECT_FALSE(link.Receiving);
        EXPECT_FALSE(host.blockTimer);
        EXPECT_EQ(link.BlockFill(), 0u);
        EXPECT_EQ(link.MessageFill(), 0u);
    }
}

TEST(BoxLink, TheCountdownEndsTheDialogAfterSixtySeconds)
{
    Receiving r;
    r.link.Countdown = 60;
    // 59 ticks leave one on the countdown; the sixtieth closes the dialog.
    for (int i = 0; i < 59; ++i)
        r.link.CountdownTimer();
    EXPECT_EQ(r.host.closedWith, 0);
    r.link.CountdownTimer();
    EXPECT_EQ(r.host.closedWith, TBoxLink::kCountdownEnded);
}

TEST(BoxLink, ALostLineEndsARunningTransferAtOnce)
{
    Receiving r;
    // The first two bytes give a length of 0x0101 = 257, so the message still lacks most of its
    // 260 bytes when the line goes.
    r.feed(Block(Bytes(20, 1)), 30);
    r.link.LineLost();
    EXPECT_EQ(r.host.closedWith, TBoxLink::kTransmissionError);
    EXPECT_TRUE(r.link.TransmissionError);
    EXPECT_EQ(r.link.EndedWith(), TBoxLink::kTransmissionError);
    EXPECT_FALSE(r.host.blockTimer);
}

TEST(BoxLink, AWrongMessageXorFailsTheCheck)
{
    Bytes m = message(10);
    // Changed before the split into blocks, so each block's own check is right and only the
    // message's xor is wrong.
    m.back() ^= 1;
    Receiving r;
    for (const Bytes& b : Blocks(m, 5))
        r.feed(b, 100);
    // The dialog closes as for a good message; whoever opened it must still ask MessageOk before
    // using the data.
    EXPECT_EQ(r.host.closedWith, TBoxLink::kMessageDone);
    EXPECT_FALSE(r.link.MessageOk());
}

namespace {

// A box on some ports: it identifies itself once DTR has risen on its port.
struct Search {
    RecordingHost host;
    TBoxLink link{host};
    std::set<int> boxOn;
    std::vector<int> tried;  // ports whose DTR rose

    Search()
    {
        // The handler keeps this pointer, so a Search must not be copied or moved once built. On a
        // port in boxOn the identification arrives; on another port the time runs out.
        host.duringWait = [this] {
            if (boxOn.count(currentPort())) {
                for (const Bytes& b : Blocks(boxpeer::Identification()))
                    host.queue(b);
                link.ComReceive();
            } else {
                link.TimerTimer();
            }
        };
    }
    int currentPort() const { return host.openPort; }
    // Taken from the recorded calls, so a port that was tried but did not open is listed too.
    std::vector<int> opened() const
    {
        std::vector<int> ports;
        for (const std::string& c : host.calls)
            if (c.rfind("open ", 0) == 0)
                ports.push_back(std::stoi(c.substr(5)));
        return ports;
    }
};

} // namespace

TEST(BoxLink, EveryPortIsSearchedOnceTheLastGoodOneFirst)
{
    // The high nibble of portSel names a chosen port, the low nibble the one to start from. With
    // 0x02 and four ports the search runs 2, 3, 4 and wraps to 1; 0x31 tries port 3 alone; in 0x71
    // the chosen 7 does not exist, so all ports are searched.
    const struct {
        std::uint8_t portSel;
        int count;
        std::vector<int> order;
    } cases[] = {
        {0x02, 4, {2, 3, 4, 1}}, {0x01, 4, {1, 2, 3, 4}}, {0x00, 4, {1, 2, 3, 4}}, {0x04, 4, {4, 1, 2, 3}},
        {0x07, 4, {2, 3, 4, 1}}, {0x02, 9, {2, 3, 4, 5, 6, 7, 8, 9, 1}}, {0x71, 4, {1, 2, 3, 4}},  // 7: above the count
        {0x31, 4, {3}},          {0x01, 0, {}},
    };
    for (const auto& c : cases) {
        Search s;
        s.host.portCount = c.count;
        std::uint8_t sel = c.portSel;
        EXPECT_FALSE(s.link.Connect(sel, false, true)) << int(c.portSel);
        EXPECT_EQ(s.opened(), c.order) << int(c.portSel);
        // A failed search ends with DTR low and the port closed, even when there was no port to
        // try.
        EXPECT_EQ(s.host.calls.back(), "close");
        EXPECT_EQ(s.host.calls[s.host.calls.size() - 2], "dtr 0");
        EXPECT_FALSE(s.host.blockTimer);
        EXPECT_FALSE(s.link.Receiving);
    }
}

TEST(BoxLink, TheBoxIsFoundByItsIdentificationAndItsPortKept)
{
    Search s;
    s.boxOn = {3};
    std::uint8_t sel = 0x02;
    ASSERT_TRUE(s.link.Connect(sel, true, true));
    // The low nibble moves from 2 to the port that answered, so the next search starts there.
    EXPECT_EQ(sel, 0x03);
    EXPECT_EQ(s.opened(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(s.link.Connected);
    EXPECT_TRUE(s.host.countdown);
    EXPECT_FALSE(s.host.blockTimer);
    EXPECT_EQ(s.link.Countdown, 60);
    EXPECT_EQ(s.host.chars, std::vector<std::uint8_t>({TBoxLink::kNak, TBoxLink::kAck}));  // port 2's time ran out
    // The last 13 calls belong to port 3. The count must match the list below, so a step added to
    // Connect changes both.
    const std::vector<std::string> port3(s.host.calls.end() - 13, s.host.calls.end());
    EXPECT_EQ(port3, (std::vector<std::string>{"dtr 0", "open 3", "delay 500", "rts 0", "dtr 0", "delay 100", "clear",
                                               "dtr 1", "rts 1", "clear", "dives off", "connected 3", "dives on"}));

    // A chosen port: only that one; without the setting RTS stays low; a port that does
    // not open starts the low nibble anew.
    Search chosen;
    chosen.boxOn = {2};
    // Port 2 is chosen by the high nibble; the 4 in the low nibble plays no part and must be left
    // as it was.
    std::uint8_t two = 0x24;
    ASSERT_TRUE(chosen.link.Connect(two, false, true));
    EXPECT_EQ(two, 0x24);
    EXPECT_EQ(chosen.opened(), std::vector<int>{2});
    EXPECT_EQ(std::count(chosen.host.calls.begin(), chosen.host.calls.end(), "rts 1"), 0);

    Search closed;
    closed.boxOn = {4};
    closed.host.openable = {4};
    std::uint8_t sel2 = 0x03;
    ASSERT_TRUE(closed.link.Connect(sel2, false, true));
    EXPECT_EQ(sel2, 0x04);
    EXPECT_EQ(closed.opened(), (std::vector<int>{3, 4}));
    Search none;
    none.host.openable = {};
    std::uint8_t sel3 = 0x03;
    EXPECT_FALSE(none.link.Connect(sel3, false, true));
    // When no port opens, the start falls back to 1.
    EXPECT_EQ(sel3, 0x01);
}

TEST(BoxLink, AgainOnTheOpenPortTheBoxIsAskedWithoutReopening)
{
    Search s;
    s.boxOn = {3};
    // The port is already open and the last argument of Connect is false, so the lines are lowered
    // on it and the wait before clearing is 1000.
    s.host.openPort = 3;
    std::uint8_t sel = 0x03;
    ASSERT_TRUE(s.link.Connect(sel, false, false));
    EXPECT_TRUE(s.opened().empty());
    EXPECT_EQ(std::vector<std::string>(s.host.calls.begin(), s.host.calls.begin() + 4),
              (std::vector<std::string>{"rts 0", "dtr 0", "delay 1000", "clear"}));

    // A line lost while searching ends that port's wait.
    Search lost;
    lost.host.duringWait = [&] { lost.link.LineLost(); };
    std::uint8_t one = 0x10;
    EXPECT_FALSE(lost.link.Connect(one, false, true));
    // Unlike during a transfer, a lost line here does not close the dialog; it only makes Connect
    // fail.
    EXPECT_EQ(lost.host.closedWith, 0);
    // The wait must stop after fewer than ten looks instead of using them up.
    EXPECT_LT(lost.host.looksLeft, 1000);
    EXPECT_GT(lost.host.looksLeft, 990);
}

// The capture of a dump under the download dialog's timers, on a line of virtual time: what
// wakes the line, where a capture starts, when it completes and when it fails.

#include "mavix/tools/TransferCapture.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"
#include "tests/mavix/tools/dumppeer/ScriptedLine.h"

#include <gtest/gtest.h>

#include <vector>

using dumppeer::RunTimers;
using dumppeer::ScriptedLine;
using dumppeer::TimerEvent;
using Outcome = CTransferCapture::Outcome;

namespace {

// The dump holds one dive, 1000 half-seconds older than the builder's clock. The capture tests
// need its 2050 bytes as a recognisable pattern, not for the dive.
std::vector<std::uint8_t> Wire()
{
    dumppeer::CorvexDumpBuilder b;
    dumppeer::Entry e;
    e.stamp = b.clock - 1000;
    b.AddDives({e});
    return b.wire();
}

std::vector<std::uint8_t> Zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Comparing the whole list of outcomes also proves that no further event came, such as a late
// failure after a completion.
std::vector<Outcome> Outcomes(const std::vector<TimerEvent>& events)
{
    std::vector<Outcome> o;
    for (const TimerEvent& e : events)
        o.push_back(e.outcome);
    return o;
}

bool Captured(const CTransferCapture& c, const std::vector<std::uint8_t>& wire)
{
    // Just the length of the wire is compared, so a trailing byte stored after the dump does not
    // matter here. The tests check the captured count separately where it counts.
    return std::equal(wire.begin(), wire.end(), c.m_buffer);
}

} // namespace

TEST(TransferCapture, CompletesOnTheByteAfter2051AndWhenSilenceFollowsAWholeDump)
{
    const std::vector<std::uint8_t> wire = Wire();
    const struct {
        const char* name;
        std::size_t after;  // bytes sent after the 2050 of the dump
        bool waitsForSilence;
        unsigned captured;
    } cases[] = {
        {"two more bytes complete at once", 2, false, 2051},
        {"many more bytes complete at once", 500, false, 2051},
        {"nothing more completes after the silence", 0, true, 2050},
        {"one more byte completes after the silence", 1, true, 2051},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLine line;
        // These zeros wake the line before the dump. They are not part of the capture, as the
        // counts below start from the dump's first byte.
        line.Trickle(Zeros(20));
        line.Trickle(Join(wire, Zeros(c.after)));
        CTransferCapture capture;
        const std::vector<TimerEvent> events = RunTimers(capture, line, line.now + 20000);
        ASSERT_EQ(Outcomes(events), std::vector<Outcome>{Outcome::Complete});
        // With 500 bytes after the dump the event comes before the last arrival, so the difference
        // is negative and still passes. The bytes left over must not start another capture.
        if (c.waitsForSilence)
            EXPECT_GT(events[0].atMs - line.LastArrival(), CTransferCapture::kSilenceMs);
        else
            EXPECT_LT(events[0].atMs - line.LastArrival(), CTransferCapture::kSilenceMs);
        // The 2052nd byte completes the capture but is not counted, so both immediate cases stop
        // at 2051. Waiting for silence leaves the count at what really arrived, 2050 or 2051.
        EXPECT_EQ(capture.m_capturedCount, c.captured);
        EXPECT_TRUE(Captured(capture, wire));
        EXPECT_TRUE(capture.m_dumpTaken);
        EXPECT_FALSE(capture.m_capturing);
    }
}

TEST(TransferCapture, SilenceMidDumpFailsAfterTwoSecondsAndTheNextDumpCompletes)
{
    const std::vector<std::uint8_t> wire = Wire();
    ScriptedLine line;
    line.Trickle(Zeros(10));
    line.Trickle(std::vector<std::uint8_t>(wire.begin(), wire.begin() + 1000));
    // The moment has to be noted before more bytes are scheduled, because LastArrival moves with
    // them.
    const std::int64_t cut = line.LastArrival();
    // The gap of 5000 ms is longer than the silence limit, so the failure is reported before the
    // second dump begins.
    line.Arrive(cut + 5000, Zeros(10));
    line.Trickle(Join(wire, Zeros(2)));
    CTransferCapture capture;
    const std::vector<TimerEvent> events = RunTimers(capture, line, line.now + 30000);
    ASSERT_EQ(Outcomes(events), (std::vector<Outcome>{Outcome::Failed, Outcome::Complete}));
    EXPECT_GT(events[0].atMs - cut, CTransferCapture::kSilenceMs);
    EXPECT_LT(events[0].atMs - cut, CTransferCapture::kSilenceMs + 100);
    // The second dump matches from the start of the buffer, so the failure must have thrown away
    // the 1000 bytes already stored.
    EXPECT_TRUE(Captured(capture, wire));
}

TEST(TransferCapture, OnlyZeroBytesWakeTheLineAndADeadLineFailsAtTheSyncByte)
{
    {
        SCOPED_TRACE("noise, then a sync byte alone");
        ScriptedLine line;
        // None of these bytes is 0x00 or 0x55, so they neither wake the line nor start a capture.
        line.Trickle({0x13, 0x11, 0x42, 0xFE});
        CTransferCapture capture;
        RunTimers(capture, line, line.LastArrival() + 1);
        EXPECT_FALSE(capture.m_flowing);
        line.Arrive(line.LastArrival() + 300, {0x55});
        const std::vector<TimerEvent> events = RunTimers(capture, line, line.now + 5000);
        ASSERT_EQ(Outcomes(events), std::vector<Outcome>{Outcome::Failed});
        // With nothing waiting behind the sync byte, the failure falls at its very arrival and not
        // after the silence limit. The counters checked next are back at zero, ready for a new
        // start.
        EXPECT_EQ(events[0].atMs, line.LastArrival());
        EXPECT_EQ(capture.m_capturedCount, 0u);
        EXPECT_EQ(capture.m_byteCounter, 0u);
        EXPECT_FALSE(capture.m_dumpTaken);
    }
    {
        SCOPED_TRACE("a zero wakes the line until the silence timer");
        ScriptedLine line;
        line.Trickle({0x42, 0x00});
        CTransferCapture capture;
        // The two looks, 50 and 150 ms after the last byte, place the end of the flowing state
        // between them. The 0x42 ahead of the zero has no part in it.
        RunTimers(capture, line, line.LastArrival() + 50);
        EXPECT_TRUE(capture.m_flowing);
        RunTimers(capture, line, line.LastArrival() + 150);
        EXPECT_FALSE(capture.m_flowing);
    }
    {
        SCOPED_TRACE("a sync byte with the next byte waiting carries on");
        const std::vector<std::uint8_t> wire = Wire();
        ScriptedLine line;
        // The whole dump arrives at one moment, so a byte is already waiting when the sync byte is
        // read. That is enough to carry on, even though no zero has woken the line first.
        line.Arrive(line.now + 500, Join(wire, Zeros(2)));
        CTransferCapture capture;
        const std::vector<TimerEvent> events = RunTimers(capture, line, line.now + 5000);
        ASSERT_EQ(Outcomes(events), std::vector<Outcome>{Outcome::Complete});
        EXPECT_TRUE(Captured(capture, wire));
    }
}

TEST(TransferCapture, StatusIsReadAfterEveryByteAndBytesBeyondTheBufferAreCounted)
{
    ScriptedLine line;
    line.status = 0x0100;
    line.Trickle({0x00});
    CTransferCapture capture;
    RunTimers(capture, line, line.LastArrival() + 1);
    EXPECT_EQ(capture.m_status, 0x0100);
    line.status = 0;
    line.Trickle({0x00});
    RunTimers(capture, line, line.LastArrival() + 1);
    // The status is the latest reading and is not gathered up: one byte with a clear status wipes
    // the earlier 0x0100.
    EXPECT_EQ(capture.m_status, 0);

    // The byte counter completes long before the buffer fills; a buffer already full
    // stores nothing more.
    capture.m_capturing = true;
    capture.m_flowing = true;
    // The state is set by hand because a normal capture completes long before this. The byte
    // counter starts at 0 so that the three bytes cannot complete it first.
    capture.m_capturedCount = CTransferCapture::kBufferSize;
    capture.m_byteCounter = 0;
    line.Arrive(line.now, {1, 2, 3});
    // One poll takes all three waiting bytes. They are counted but not stored, so the captured
    // count never goes past the end of the buffer.
    capture.Poll(line);
    EXPECT_EQ(capture.m_capturedCount, CTransferCapture::kBufferSize);
    EXPECT_EQ(capture.m_byteCounter, 3u);
}

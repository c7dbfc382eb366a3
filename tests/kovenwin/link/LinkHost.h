/*
 * Stands in for the port, timers and dialog that a link asks for. A test puts bytes in with queue,
 * the link draws them through Read, and port, line and write requests come back as text in calls,
 * in the order they were made, so a test can compare whole sequences. Single characters, gauges
 * and timer states are kept apart, outside that order. During a wait RunMessages runs duringWait,
 * which may queue bytes and call back into the link.
 */
#pragma once
// A host for the link that records what the link asks of its component, timers and
// dialog, hands it bytes the test queued, and plays the box during its waits.

#include "kovenwin/link/BoxLink.h"
#include "tests/kovenwin/boxpeer/BoxFrames.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct RecordingHost : TLinkHost {
    std::vector<std::string> calls;
    std::deque<std::uint8_t> input;
    std::set<int> openable = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int portCount = 4;
    int openPort = 0;
    bool blockTimer = false;
    int blockTimerMs = 0;
    bool countdown = false;
    int closedWith = 0;
    std::vector<int> gauges;
    std::vector<std::uint8_t> chars;  // WriteChar
    std::size_t largestRead = 0;
    // Called on every look of a wait, with the link; it plays the box.
    std::function<void()> duringWait;
    // Shared by all waits of one host and not refilled between them, so a wait that is never done
    // still ends.
    int looksLeft = 1000;

    void queue(const boxpeer::Bytes& bytes) { input.insert(input.end(), bytes.begin(), bytes.end()); }
    std::string hex(const std::uint8_t* b, std::size_t n) const
    {
        std::string s;
        char two[4];
        for (std::size_t i = 0; i < n; ++i) {
            // A space, two digits and the terminator fill the four chars exactly; 06 1b becomes "
            // 06 1b".
            std::snprintf(two, sizeof two, " %02x", b[i]);
            s += two;
        }
        return s;
    }

    bool OpenPort(int n) override
    {
        calls.push_back("open " + std::to_string(n));
        if (!openable.count(n)) {
            // A refused port also forgets the one that was open before.
            openPort = 0;
            return false;
        }
        openPort = n;
        return true;
    }
    void ClosePort() override
    {
        calls.push_back("close");
        openPort = 0;
    }
    void SetDtr(bool on) override { calls.push_back(on ? "dtr 1" : "dtr 0"); }
    void SetRts(bool on) override { calls.push_back(on ? "rts 1" : "rts 0"); }
    std::size_t Read(std::uint8_t* buffer, std::size_t n) override
    {
        // Notes the size asked for, even when fewer bytes are there to give.
        largestRead = std::max(largestRead, n);
        std::size_t got = 0;
        while (got < n && !input.empty()) {
            buffer[got++] = input.front();
            input.pop_front();
        }
        return got;
    }
    void Write(std::uint8_t* buffer, std::size_t n) override { calls.push_back("write" + hex(buffer, n)); }
    void WriteChar(std::uint8_t b) override { chars.push_back(b); }
    void FlushInput() override
    {
        calls.push_back("flush");
        input.clear();
    }
    void ClearLineErrors() override { calls.push_back("clear"); }
    int PortCount() override { return portCount; }
    void Delay(int ms) override { calls.push_back("delay " + std::to_string(ms)); }
    void RunMessages(int, const std::function<bool()>& done) override
    {
        // The time limit is ignored: done is asked first, so a wait already satisfied uses up no
        // look.
        while (!done() && looksLeft-- > 0)
            if (duringWait)
                duringWait();
    }
    void StartBlockTimer(int ms) override
    {
        blockTimer = true;
        blockTimerMs = ms;
    }
    void StopBlockTimer() override { blockTimer = false; }
    bool BlockTimerRunning() const override { return blockTimer; }
    void StartCountdown() override { countdown = true; }
    void StopCountdown() override { countdown = false; }
    void CloseDialog(int result) override
    {
        // The first non-zero result stays, so a later close cannot hide it.
        if (closedWith == 0)
            closedWith = result;
    }
    void ShowGauge(int percent) override { gauges.push_back(percent); }
    void ShowConnected(int port) override { calls.push_back("connected " + std::to_string(port)); }
    void ShowCountdown(int) override {}
    void EnableDives(bool on) override { calls.push_back(on ? "dives on" : "dives off"); }
};

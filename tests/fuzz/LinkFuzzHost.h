#pragma once
// A host for the interface-box link in fuzz targets: reads hand out the line's bytes in the
// sizes offered, the block timer is a flag, the dialog's result is kept; nothing waits.

#include "kovenwin/link/BoxLink.h"

#include <algorithm>
#include <cstdint>

struct FuzzHost : TLinkHost {
    const std::uint8_t* line = nullptr;
    std::size_t left = 0;
    std::size_t offer = 0;  // bytes the next read may take
    bool timer = false;
    int closed = 0;

    bool OpenPort(int) override { return true; }
    void ClosePort() override {}
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    std::size_t Read(std::uint8_t* buffer, std::size_t n) override
    {
        const std::size_t take = std::min({n, offer, left});
        std::copy_n(line, take, buffer);
        line += take;
        left -= take;
        offer -= take;
        return take;
    }
    void Write(std::uint8_t*, std::size_t) override {}
    void WriteChar(std::uint8_t) override {}
    void FlushInput() override { offer = 0; }
    void ClearLineErrors() override {}
    int PortCount() override { return 1; }
    void Delay(int) override {}
    void RunMessages(int, const std::function<bool()>&) override {}
    void StartBlockTimer(int) override { timer = true; }
    void StopBlockTimer() override { timer = false; }
    bool BlockTimerRunning() const override { return timer; }
    void StartCountdown() override {}
    void StopCountdown() override {}
    void CloseDialog(int result) override { closed = result; }
    void ShowGauge(int percent) override
    {
        if (percent < 0 || percent > 100)
            __builtin_trap();
    }
    void ShowConnected(int) override {}
    void ShowCountdown(int) override {}
    void EnableDives(bool) override {}
};


// Line bytes through the settings program's link (its 256-byte block and 1024-byte message
// buffers) in chunks of any size, with the block timer and the countdown firing between
// them; each exchange that ends is judged as the settings window judges it, and a read
// that passes is shown: its controls, texts and the write list they make.
#include "kovenwin/link/BoxLink.h"
#include "sirulwin/core/BreathScale.h"
#include "sirulwin/core/ComputerSettings.h"
#include "sirulwin/core/SettingsFrames.h"
#include "sirulwin/core/TransferReply.h"
#include "tests/fuzz/LinkFuzzHost.h"

#include <cstdint>

namespace {

void show(const TComputerSettings& settings)
{
    const TSettingsView v = DecodeSettings(settings);
    const TSettingsControls& c = v.Controls;
    if (c.ResScroller < 0 || c.ResScroller > 14 || c.Lung < 0 || c.Lung > 24 || c.ppo2Scroller < 0 ||
        c.ppo2Scroller > 15 || c.tIniO2 < 0 || c.tIniO2 > 15 || c.VO2Limit < 0 || c.VO2Limit > 3 || c.SensVO2 < 0 ||
        c.SensVO2 > 3 || v.Battery < 0 || v.Battery > 99 || v.Caption.size() != 15)
        __builtin_trap();
    const std::string texts = ReserveText(c.ResScroller, c.Units) + BreathNumberText(c.Lung) + Ppo2Text(c.ppo2Scroller) +
                              PremixResetText(c.tIniO2) + VO2RateText(c.VO2Limit) + SensitivityText(c.SensVO2) +
                              EanText("15.5", c.VO2Limit);
    const std::vector<TWriteItem> list = BuildWriteList(settings.b(1), c);
    if (texts.empty() || list.size() < 4 || list.size() > kMaxWriteItems ||
        WriteFrame(WriteListBytes(list)).size() != 4 * list.size() + 6)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    InitBreathScale();
    // The first bytes choose the chunk sizes, the timers and the command sent; the rest is
    // the line.
    std::uint32_t seed = data[0] | data[1] << 8;
    FuzzHost host;
    host.line = data + 2;
    host.left = size - 2;
    TBoxLink link(host, TLinkVariant::Settings());
    link.Connected = true;
    link.RequestSent = true;
    link.ResetReceive();
    link.ResetBlock();
    const std::uint8_t commands[] = {kReadCommand, kWriteCommand, kWakeUpCommand};
    while (host.left > 0) {
        seed = seed * 1103515245u + 12345u;
        host.offer = 1 + (seed >> 16) % 400;
        link.ComReceive();
        if (((seed >> 8) & 7) == 0)
            link.TimerTimer();
        if (((seed >> 11) & 63) == 0)
            link.CountdownTimer();
        if (link.BlockFill() > 256 || link.MessageFill() > 1024)
            __builtin_trap();
        if (host.closed != 0) {
            const std::uint8_t sent = commands[(seed >> 20) % 3];
            const TTransferReply reply =
                ClassifyTransfer(host.closed, link.TransmissionError, link.MessageOk(), link.Message(), link.MessageFill(), sent);
            if (reply.Outcome == TTransferOutcome::Success && sent == kReadCommand)
                show(reply.Settings);
            host.closed = 0;
            link.Countdown = TBoxLink::kCountdownSeconds;
            link.ResetReceive();
            link.ResetBlock();
            link.TransmissionError = false;
        }
    }
    return 0;
}

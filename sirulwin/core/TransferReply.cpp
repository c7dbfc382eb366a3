#include "sirulwin/core/TransferReply.h"

namespace {

bool messageOk(const std::uint8_t* m, std::size_t fill)
{
    if (fill < 3)
        return false;
    const std::size_t l = m[0] | m[1] << 8;
    if (l + 3 > fill)
        return false;
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < l + 2; ++i)
        x ^= m[i];
    return x == m[l + 2];
}

bool isProgramCommand(std::uint8_t c) { return c == kReadCommand || c == kWriteCommand || c == kWakeUpCommand; }

} // namespace

TTransferReply ClassifyTransfer(int dialogResult, bool transmissionError, const std::uint8_t* message,
                                std::size_t fill, std::uint8_t sentCommand)
{
    TTransferReply r;
    if (dialogResult == kTransferCancelled) {
        r.Outcome = TTransferOutcome::Cancelled;
        return r;
    }
    if (dialogResult == kTransferCountdownEnded) {
        r.Outcome = TTransferOutcome::Timeout;
        return r;
    }
    r.Outcome = TTransferOutcome::TransmErr;
    if (transmissionError || message == nullptr || !messageOk(message, fill))
        return r;
    const std::size_t l = message[0] | message[1] << 8;
    const std::uint8_t command = message[2];
    if (command == sentCommand) {
        if (command == kReadCommand) {
            if (l < 1 + kReadAddressCount)
                return r;
            for (std::size_t i = 0; i < kReadAddressCount; ++i)
                r.Settings.Bytes[i] = message[3 + i];
        }
        r.Outcome = TTransferOutcome::Success;
        return r;
    }
    if (isProgramCommand(command) || l < 2)
        return r;
    r.Outcome = TTransferOutcome::DeviceError;
    r.DeviceCode = message[3];
    return r;
}

/*
 * Sorts the end of a transfer into one outcome. ClassifyTransfer looks at the dialog's result
 * first, then at the link's checks and the message length, and only then at the command, so no
 * message byte is read before it is known to be there.
 */
#include "sirulwin/core/TransferReply.h"

namespace {

// The message's length word, when the bytes of the whole message are there.
bool wholeMessage(const std::uint8_t* m, std::size_t fill, std::size_t& l)
{
    if (m == nullptr || fill < 3)
        return false;
    l = m[0] | m[1] << 8;
    // The length leaves out its own two bytes and the XOR byte: a Read reply with L = 21 needs 24
    // bytes.
    return l + 3 <= fill;
}

bool isProgramCommand(std::uint8_t c) { return c == kReadCommand || c == kWriteCommand || c == kWakeUpCommand; }

} // namespace

TTransferReply ClassifyTransfer(int dialogResult, bool transmissionError, bool messageOk, const std::uint8_t* message,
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
    // From here each early return means a transmission error.
    r.Outcome = TTransferOutcome::TransmErr;
    std::size_t l = 0;
    if (transmissionError || !messageOk || !wholeMessage(message, fill, l))
        return r;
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
    // With L below 2 there is no code byte, and message[3] would be the XOR byte or lie beyond the
    // message.
    if (isProgramCommand(command) || l < 2)
        return r;
    r.Outcome = TTransferOutcome::DeviceError;
    r.DeviceCode = message[3];
    return r;
}

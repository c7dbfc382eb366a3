#pragma once
// What an exchange with the computer came to, from the transfer dialog's result and the
// message it received.
//
// A reply passes when its XOR is right and it carries the command that was sent; a Read
// reply also needs its 20 bytes (L at least 21; bytes after them are ignored). The other
// two commands of the program are a transmission error; any other command is an error of
// the computer whose code is message byte 3 (a reply without that byte is a transmission
// error).

#include "sirulwin/core/ComputerSettings.h"

#include <cstddef>
#include <cstdint>

// Results of the transfer dialog.
constexpr int kTransferDone = 1;
constexpr int kTransferCancelled = 2;
constexpr int kTransferCountdownEnded = 3;
constexpr int kTransferFailed = 7;

enum class TTransferOutcome {
    Success,
    Cancelled,     // no message
    Timeout,       // the countdown ran out
    TransmErr,     // the link failed or the message is not what was asked for
    DeviceError,   // the computer reported an error: DeviceCode
};

// Device error codes with a text: 1 CommErr, 2 WakeUp, 3 Change, 4 InReset, 5 the
// EEPROM text; other codes show nothing.
constexpr const char* kEepromOnlyText = "Device Err: Read only possible for EEPROM data";

struct TTransferReply {
    TTransferOutcome Outcome = TTransferOutcome::TransmErr;
    int DeviceCode = 0;
    TComputerSettings Settings;  // a successful Read's bytes
};

// message and fill: the message buffer of the link and how many bytes of it arrived;
// messageOk: the link's check of the message's XOR.
TTransferReply ClassifyTransfer(int dialogResult, bool transmissionError, bool messageOk, const std::uint8_t* message,
                                std::size_t fill, std::uint8_t sentCommand);

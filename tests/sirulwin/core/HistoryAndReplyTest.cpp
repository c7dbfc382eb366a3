// The history file MemData.HST record by record and its appends, and what a finished
// exchange came to from the dialog's result and the message received.
#include "sirulwin/core/HistoryFile.h"
#include "sirulwin/core/TransferReply.h"
#include "tests/kovenwin/boxpeer/SettingsComputer.h"

#include "FileSizeLimit.h"

#include "platform/base/Clock.h"
#include "platform/base/FileIo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>

using boxpeer::Bytes;
using boxpeer::Message;

namespace {

// The result of the read is dropped, so a file that cannot be read shows up as a mismatch in the
// caller's comparison.
std::string read(const std::string& path)
{
    std::string bytes;
    platform::readWholeFile(path, bytes);
    return bytes;
}

} // namespace

TEST(HistoryFile, RecordsAreTheDateAndTimeThenTheBytesAsRead)
{
    // The whole part counts days with 1 January of year 1 as day 1, and the fraction is the time
    // of day: noon adds 0.5 and 18:00 adds 0.75. Halves and quarters are exact in binary, so plain
    // equality holds here.
    EXPECT_EQ(HistoryDateTime(1, 1, 1, 0, 0, 0), 1.0);
    EXPECT_EQ(HistoryDateTime(2024, 3, 15, 12, 0, 0), 738960.5);
    EXPECT_EQ(HistoryDateTime(1899, 12, 30, 18, 0, 0), 693594.75);
    // The clock is fixed for the whole process, so it is released right after the one call that
    // needs it. 6:00 local time gives the fraction 0.25.
    platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 15, 6, 0, 0));
    EXPECT_EQ(HistoryDateTimeNow(), 738960.25);
    platform::Clock::clearFixed();

    THistoryRec rec;
    rec.DateTime = 738960.5;
    // Each settings byte gets a value of its own, so a shifted or swapped byte would be noticed.
    for (std::size_t i = 0; i < rec.Settings.Bytes.size(); ++i)
        rec.Settings.Bytes[i] = static_cast<std::uint8_t>(0x10 + i);
    const std::string b = HistoryRecBytes(rec);
    // 8 bytes of the double and 20 settings bytes make 28, with no padding between or after them.
    ASSERT_EQ(b.size(), 28u);
    // The expected bytes come from the bit pattern by shifts, lowest byte first, so the test
    // demands little-endian order whatever the host's own order is.
    const auto bits = std::bit_cast<std::uint64_t>(738960.5);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]), (bits >> (8 * i)) & 0xFF) << i;
    EXPECT_EQ(static_cast<std::uint8_t>(b[8]), 0x10);
    EXPECT_EQ(static_cast<std::uint8_t>(b[27]), 0x10 + 19);
}

TEST(HistoryFile, AnAppendKeepsTheOldRecordsAndAFailedOneLeavesTheFileWhole)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("MemData.HST").toStdString();
    THistoryRec first, second;
    first.DateTime = 700000.25;
    second.DateTime = 700001.75;
    // One byte beside the date differs, so the two records cannot be taken for each other in their
    // settings either.
    second.Settings.Bytes[0] = 0xA0;
    ASSERT_TRUE(AppendHistoryFile(path, first));
    EXPECT_EQ(read(path), HistoryRecBytes(first));
    ASSERT_TRUE(AppendHistoryFile(path, second));
    EXPECT_EQ(read(path), HistoryRecBytes(first) + HistoryRecBytes(second));

    // A history whose records are not whole is kept as it is.
    ASSERT_TRUE(platform::writeFileAtomic(path, "abc"));
    ASSERT_TRUE(AppendHistoryFile(path, first));
    EXPECT_EQ(read(path), "abc" + HistoryRecBytes(first));

    std::string error;
    bool appended = false;
    {
        // The file holds 3 + 28 = 31 bytes and would grow to 59, past the limit of 40. The limit
        // leaves room for part of the new record, so a half-written append would be caught below.
        // The inner block ends the limit before the checks, as it holds for every file the process
        // writes.
        fixture::FileSizeLimit limit(40);
        appended = AppendHistoryFile(path, second, &error);
    }
    EXPECT_FALSE(appended);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read(path), "abc" + HistoryRecBytes(first));
}

TEST(TransferReply, TheCommandSentAndAWholeReadPass)
{
    const Bytes settings = boxpeer::SettingsFields{}.bytes();
    // One byte beyond the settings, to show that extra data does not spoil a read, whereas one
    // byte less does.
    Bytes longer = settings;
    longer.push_back(0x77);
    // Each row gives the dialog's result, its error flag, the message, the command sent and what
    // must come of them. The result outranks the message: the cancelled row and the link error row
    // both carry a whole, matching read and still do not succeed. A device error is accepted under
    // either command tried, but only if it brings a code. The code stays 0 for the other outcomes.
    const struct {
        const char* what;
        int result;
        bool error;
        Bytes message;
        std::uint8_t sent;
        TTransferOutcome want;
        int code;
    } cases[] = {
        {"read", 1, false, Message(0x4C, settings), 0x4C, TTransferOutcome::Success, 0},
        {"read with a byte more", 1, false, Message(0x4C, longer), 0x4C, TTransferOutcome::Success, 0},
        {"short read", 1, false, Message(0x4C, Bytes(settings.begin(), settings.end() - 1)), 0x4C,
         TTransferOutcome::TransmErr, 0},
        {"write", 1, false, Message(0x47, {}), 0x47, TTransferOutcome::Success, 0},
        {"wake up", 1, false, Message(0xE7, {0x02}), 0xE7, TTransferOutcome::Success, 0},
        {"read answered as a write", 1, false, Message(0x47, settings), 0x4C, TTransferOutcome::TransmErr, 0},
        {"write answered as a wake-up", 1, false, Message(0xE7, {}), 0x47, TTransferOutcome::TransmErr, 0},
        {"device error 2", 1, false, boxpeer::DeviceError(2), 0x47, TTransferOutcome::DeviceError, 2},
        {"device error 9", 1, false, boxpeer::DeviceError(9, 0x33), 0x4C, TTransferOutcome::DeviceError, 9},
        {"device error without code", 1, false, Message(0x00, {}), 0x4C, TTransferOutcome::TransmErr, 0},
        {"link error", 7, true, Message(0x4C, settings), 0x4C, TTransferOutcome::TransmErr, 0},
        {"cancelled", 2, false, Message(0x4C, settings), 0x4C, TTransferOutcome::Cancelled, 0},
        {"countdown", 3, false, {}, 0x4C, TTransferOutcome::Timeout, 0},
        {"nothing came", 1, false, {}, 0xE7, TTransferOutcome::TransmErr, 0},
    };
    for (const auto& c : cases) {
        // The third argument says that the link's check passed. It stays true for the whole table,
        // so each failure there comes from the other inputs.
        const TTransferReply r = ClassifyTransfer(c.result, c.error, true, c.message.data(), c.message.size(), c.sent);
        EXPECT_EQ(r.Outcome, c.want) << c.what;
        EXPECT_EQ(r.DeviceCode, c.code) << c.what;
    }
    const Bytes m = Message(0x4C, longer);
    const TTransferReply read = ClassifyTransfer(1, false, true, m.data(), m.size(), 0x4C);
    // The extra 0x77 is dropped and the settings are the leading bytes of the message's data.
    EXPECT_EQ(Bytes(read.Settings.Bytes.begin(), read.Settings.Bytes.end()), settings);

    // A message whose XOR failed the link's check, or whose bytes are not all there.
    const Bytes write = Message(0x47, {});
    // The same message with the check passed is the successful write of the table, so the flag
    // alone makes the difference.
    EXPECT_EQ(ClassifyTransfer(1, false, false, write.data(), write.size(), 0x47).Outcome, TTransferOutcome::TransmErr);
    const Bytes cut = Message(0x4C, settings);
    // Unlike the short read of the table, which is a well-formed message with less data, this one
    // announces more bytes than are handed over.
    EXPECT_EQ(ClassifyTransfer(1, false, true, cut.data(), cut.size() - 1, 0x4C).Outcome, TTransferOutcome::TransmErr);
}

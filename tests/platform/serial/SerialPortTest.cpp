// The serial port over a pseudo-terminal (line settings in its termios, bytes unchanged,
// flushing, a pulled cable), over the fake transport (calls, modem lines, line errors,
// refused opens), the COMn mapping and the reasons an open fails.

#include "platform/serial/ComPorts.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/testing/FakeTransport.h"
#include "platform/serial/testing/PtyPair.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <termios.h>

using namespace platform;

namespace {

// Checks a serial port class against two kinds of line. Over a pseudo-terminal the tests write at
// the master end and read through the port, or read the terminal's settings back through another
// descriptor. Over the fake transport, a FakeLine shared by test and port supplies errors, bytes
// and a lost line, and records the calls in order. The mapping from COM numbers to devices is
// process-wide state, set by variables and by setComDevice, so a test that changes it also puts it
// back.
std::unique_ptr<SerialPort> fakePort(const std::shared_ptr<FakeLine>& line)
{
    return std::make_unique<SerialPort>(std::make_unique<FakeTransport>(line));
}

// Reads bytes until count have come, waiting up to 30 s for each.
std::vector<std::uint8_t> readBytes(SerialPort& port, std::size_t count)
{
    std::vector<std::uint8_t> got;
    // A wait that fails, by time or by a lost line, ends the loop, so the result can be shorter
    // than count and the caller's comparison shows it.
    while (got.size() < count && port.waitForByte(30000)) {
        std::uint8_t b = 0;
        // Takes all that has come before waiting again. The result may thus exceed count, which
        // makes a stray extra byte visible to a caller that compares for equality.
        while (port.readByte(b))
            got.push_back(b);
    }
    return got;
}

} // namespace

TEST(ComPorts, NumbersMapToDevicesTheEnvironmentAndTestsNameOthers)
{
    // The number less one names a ttyS device (4 gives ttyS3), and from 5 the number less five
    // names a ttyUSB device (9 gives ttyUSB4). 10 and 0 lie just outside the range.
    const struct {
        int com;
        const char* device;
    } cases[] = {{1, "/dev/ttyS0"},   {4, "/dev/ttyS3"},   {5, "/dev/ttyUSB0"},
                 {9, "/dev/ttyUSB4"}, {10, ""},            {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(comDevice(c.com), c.device) << "COM" << c.com;

    ::setenv("SUITE_COM3", "/dev/ttyACM0", 1);
    ::setenv("SUITE_COM12", "/dev/pts/7", 1);
    EXPECT_EQ(comDevice(3), "/dev/ttyACM0");
    EXPECT_EQ(comDevice(12), "/dev/pts/7");
    // A name set in the program ranks above the variable. The second call drops it, and the
    // variable shows through again.
    setComDevice(3, "/tmp/pty-of-a-test");
    EXPECT_EQ(comDevice(3), "/tmp/pty-of-a-test");
    setComDevice(3, "");
    EXPECT_EQ(comDevice(3), "/dev/ttyACM0");
    ::unsetenv("SUITE_COM3");
    ::unsetenv("SUITE_COM12");
    EXPECT_EQ(comDevice(3), "/dev/ttyS2");
}

TEST(ComPorts, ReasonsOfAFailedOpenSayWhatToDo)
{
    // The reasons are French text in a single-byte encoding: E9 is the accented e of Latin-1, so a
    // UTF-8 literal here would not match. Parts are searched for instead of whole sentences, so
    // the wording between them may change.
    const struct {
        int error;
        std::vector<std::string> parts;
    } cases[] = {
        {EACCES, {"/dev/ttyUSB1: ", "refus\xE9", "groupe dialout", "adduser ", " dialout",
                  "se reconnecter"}},
        {ENOENT, {"/dev/ttyUSB1: ", "absent", "SUITE_COM6"}},
        {EBUSY, {"/dev/ttyUSB1: ", "occup\xE9"}},
        {ENOTTY, {"/dev/ttyUSB1: ", "pas un port s\xE9rie"}},
        {EIO, {"/dev/ttyUSB1: ", "ouverture impossible ("}},
    };
    for (const auto& c : cases) {
        const std::string reason = serialOpenReason(c.error, "/dev/ttyUSB1", 6);
        for (const std::string& part : c.parts)
            EXPECT_NE(reason.find(part), std::string::npos) << c.error << ": " << reason;
    }
    EXPECT_NE(serialOpenReason(ENOENT, "", 12).find("SUITE_COM12"), std::string::npos);
}

TEST(SerialPort, RealOpensOfWhatIsNoPortFailWithTheirReason)
{
    QTemporaryDir dir;
    const std::string plain = dir.filePath("plain.txt").toStdString();
    // The temporary stream is destroyed at the end of the statement, so the file is closed and
    // holds its text before a port tries it.
    std::ofstream(plain) << "not a port";
    const struct {
        std::string device;
        int error;
    } cases[] = {{dir.filePath("missing").toStdString(), ENOENT},
                 {plain, ENOTTY},
                 {"/dev/null", ENOTTY}};
    for (const auto& c : cases) {
        SerialPort port(makeTermiosTransport());
        EXPECT_FALSE(port.openDevice(c.device, 2)) << c.device;
        EXPECT_EQ(port.openError(), c.error) << c.device;
        EXPECT_EQ(port.openReason(), serialOpenReason(c.error, c.device, 2));
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.status(), kSerialNotOpen);
    }
}

TEST(SerialPort, PtyTakesTheLineSettingsAndKeepsThemWhenRefused)
{
    // Declared before the port, so it is destroyed after it and the terminal outlives the port's
    // descriptor.
    PtyPair pty;
    SerialPort port(makeTermiosTransport());
    ASSERT_TRUE(port.openDevice(pty.slavePath()));
    EXPECT_EQ(port.status(), 0);

    // Settings belong to the terminal and not to one descriptor, so reading them through the
    // pair's slave end shows what the port set through its own.
    auto line = [&] {
        termios tio{};
        EXPECT_EQ(::tcgetattr(pty.slaveFd(), &tio), 0);
        return tio;
    };
    // Raw from the open: no flow control, no translation, reads that do not wait.
    termios tio = line();
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);

    ASSERT_TRUE(port.setLine(LineSettings{19200, 8, 1, 'N', 0}));
    tio = line();
    EXPECT_EQ(::cfgetispeed(&tio), speed_t(B19200));
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B19200));
    EXPECT_EQ(tio.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));

    // A pseudo-terminal keeps 8 data bits without parity whatever it is told; speed and
    // stop bits it keeps.
    ASSERT_TRUE(port.setLine(LineSettings{9600, 8, 2, 'N', 0}));
    tio = line();
    EXPECT_EQ(::cfgetispeed(&tio), speed_t(B9600));
    EXPECT_EQ(tio.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD), tcflag_t(CS8 | CSTOPB));

    // Each entry spoils one field of otherwise accepted settings: speed, data bits, stop bits,
    // parity, last field. Four of them ask for a single stop bit, so a port that applied part of
    // the settings before refusing would clear CSTOPB, which the settings in force have.
    for (const LineSettings& refused : {LineSettings{12345, 8, 1, 'N', 0}, LineSettings{9600, 4, 1, 'N', 0},
                                        LineSettings{9600, 8, 3, 'N', 0}, LineSettings{9600, 8, 1, 'X', 0},
                                        LineSettings{9600, 8, 1, 'N', 1}}) {
        EXPECT_FALSE(port.setLine(refused)) << refused.baud << " " << refused.dataBits;
        tio = line();
        EXPECT_EQ(::cfgetispeed(&tio), speed_t(B9600));
        EXPECT_EQ(tio.c_cflag & (CSIZE | CSTOPB | PARENB | PARODD), tcflag_t(CS8 | CSTOPB));
    }
    // Mark and space parity are settings termios takes.
    EXPECT_TRUE(port.setLine(LineSettings{9600, 8, 1, 'M', 0}));
    EXPECT_TRUE(port.setLine(LineSettings{9600, 8, 1, 'S', 0}));
    // A pseudo-terminal has no modem lines; asking for them harms nothing.
    EXPECT_FALSE(port.setModemLine(ModemLine::Dtr, true));
    EXPECT_EQ(port.status(), 0);
}

TEST(SerialPort, PtyBytesArriveUnchangedAndAFlushDropsThem)
{
    PtyPair pty;
    SerialPort port(makeTermiosTransport());
    ASSERT_TRUE(port.openDevice(pty.slavePath()));
    EXPECT_FALSE(port.byteWaiting());
    std::uint8_t none = 7;
    EXPECT_FALSE(port.readByte(none));
    EXPECT_EQ(none, 7);

    // Every byte value, the control characters of a terminal among them, twice over.
    std::vector<std::uint8_t> all;
    // Makes 512 bytes. Among them are 0x03, 0x11 and 0x13, which a terminal not in raw mode would
    // take as interrupt and flow control, and 0x0D, which it could turn into 0x0A.
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(pty.write(all));
    EXPECT_EQ(readBytes(port, all.size()), all);
    EXPECT_EQ(port.status(), 0);

    ASSERT_TRUE(pty.write({1, 2, 3}));
    // Without the wait the flush could run before the bytes had come, and they would be read
    // later.
    ASSERT_TRUE(port.waitForByte(30000));
    EXPECT_TRUE(port.flushInput());
    EXPECT_FALSE(port.byteWaiting());
    ASSERT_TRUE(pty.write({0x55}));
    EXPECT_EQ(readBytes(port, 1), std::vector<std::uint8_t>{0x55});
}

TEST(SerialPort, PulledCableLosesTheLineAndAClosedPortSaysSo)
{
    PtyPair pty;
    SerialPort port(makeTermiosTransport());
    ASSERT_TRUE(port.openDevice(pty.slavePath(), 4));
    // A second open keeps the port as it is.
    EXPECT_TRUE(port.open(1));
    EXPECT_EQ(port.device(), pty.slavePath());
    EXPECT_EQ(port.comNumber(), 4);

    pty.closeMaster();
    EXPECT_FALSE(port.waitForByte(30000));
    EXPECT_FALSE(port.byteWaiting());
    EXPECT_EQ(port.status() & kSerialLineLost, kSerialLineLost);

    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.status(), kSerialNotOpen);
    EXPECT_FALSE(port.byteWaiting());
    EXPECT_FALSE(port.setLine(LineSettings{}));

    // The next open starts afresh.
    PtyPair other;
    ASSERT_TRUE(port.openDevice(other.slavePath()));
    EXPECT_EQ(port.status(), 0);
    ASSERT_TRUE(other.write({0x42}));
    EXPECT_EQ(readBytes(port, 1), std::vector<std::uint8_t>{0x42});
}

TEST(SerialPort, OpensThroughTheMappingAndTheInstalledTransport)
{
    auto line = std::make_shared<FakeLine>();
    FakeTransportInstaller install(line);
    // A number that maps to no device fails without asking the transport.
    SerialPort unmapped;
    EXPECT_FALSE(unmapped.open(15));
    EXPECT_EQ(unmapped.openError(), ENOENT);
    EXPECT_NE(unmapped.openReason().find("SUITE_COM15"), std::string::npos);
    EXPECT_TRUE(line->calls.empty());

    setComDevice(2, "/dev/fake-port");
    SerialPort port;
    EXPECT_TRUE(port.open(2));
    // The mapping was needed just for the open, and it is cleared before the checks because it is
    // shared with the other tests of the process.
    setComDevice(2, "");
    EXPECT_EQ(line->device, "/dev/fake-port");
    EXPECT_EQ(port.device(), "/dev/fake-port");
    EXPECT_EQ(port.openError(), 0);
    EXPECT_EQ(line->calls.front(), "open /dev/fake-port");
}

TEST(SerialPort, FakeRecordsTheCallsAndRefusesOpensWithItsErrno)
{
    for (int error : {EACCES, ENOENT, EBUSY}) {
        auto line = std::make_shared<FakeLine>();
        line->openErrno = error;
        auto port = fakePort(line);
        EXPECT_FALSE(port->openDevice("/dev/ttyS0", 1));
        EXPECT_EQ(port->openError(), error);
        EXPECT_EQ(port->openReason(), serialOpenReason(error, "/dev/ttyS0", 1));
        EXPECT_EQ(port->status(), kSerialNotOpen);
        // The whole list is compared, so a refused open must not be followed by a read of the
        // counts or a close.
        EXPECT_EQ(line->calls, std::vector<std::string>{"open /dev/ttyS0"});
    }

    auto line = std::make_shared<FakeLine>();
    auto port = fakePort(line);
    ASSERT_TRUE(port->openDevice("/dev/ttyS1", 2));
    EXPECT_TRUE(port->setLine(LineSettings{19200, 8, 1, 'N', 0}));
    EXPECT_TRUE(port->setModemLine(ModemLine::Dtr, true));
    EXPECT_TRUE(port->setModemLine(ModemLine::Rts, true));
    EXPECT_TRUE(port->flushInput());
    EXPECT_TRUE(port->setModemLine(ModemLine::Rts, false));
    port->close();
    // The counts call belongs to the open: it takes the starting values against which later errors
    // are measured.
    EXPECT_EQ(line->calls, (std::vector<std::string>{"open /dev/ttyS1", "counts",
                                                     "line 19200 8 1 N 0", "dtr 1", "rts 1",
                                                     "flush", "rts 0", "close"}));
    EXPECT_EQ(line->settings, (LineSettings{19200, 8, 1, 'N', 0}));
    EXPECT_TRUE(line->dtr);
    EXPECT_FALSE(line->rts);
    EXPECT_EQ(line->flushes, 1);
}

TEST(SerialPort, StatusReportsGrowingLineErrorsOnceAndALostLineForGood)
{
    auto line = std::make_shared<FakeLine>();
    line->counts = {5, 5, 5};  // counted before the port was ours
    auto port = fakePort(line);
    ASSERT_TRUE(port->openDevice("/dev/ttyS0", 1));
    EXPECT_EQ(port->status(), 0);

    // The steps run in order on one port, each measured against the counts of the one before. From
    // 5, 5, 5 to 6, 5, 5 the first count grew, so a frame error is reported; the same counts again
    // give 0. An overrun count that rises by two, from 5 to 7, still sets one flag.
    const struct {
        LineErrorCounts counts;
        std::uint16_t status;
    } steps[] = {
        {{6, 5, 5}, kSerialFrameError},
        {{6, 5, 5}, 0},
        {{6, 7, 5}, kSerialOverrun},
        {{7, 8, 9}, kSerialFrameError | kSerialOverrun | kSerialParityError},
        {{7, 8, 9}, 0},
    };
    for (const auto& s : steps) {
        line->counts = s.counts;
        EXPECT_EQ(port->status(), s.status);
    }
    // A driver that keeps no counts reports none.
    line->keepsCounts = false;
    line->counts = {100, 100, 100};
    EXPECT_EQ(port->status(), 0);

    // Bytes that came before the line was lost are still read; then it stays lost.
    line->queue({0x11, 0x22});
    line->lost = true;
    EXPECT_EQ(readBytes(*port, 2), (std::vector<std::uint8_t>{0x11, 0x22}));
    EXPECT_FALSE(port->byteWaiting());
    EXPECT_EQ(port->status(), kSerialLineLost);
    // The second call gives the same answer, unlike line errors, which the first report uses up.
    EXPECT_EQ(port->status(), kSerialLineLost);
}

/*
 * Drives a terminal device through non-blocking descriptor calls, and holds the replaceable maker
 * that new ports get their transport from. The descriptor is the whole state of a transport: open
 * stores it only once the device is in raw mode, close sets it back to -1, and the calls that
 * touch the device test it first, answering false, 0 or an empty result when it is closed. Line
 * settings are changed by reading the current termios, altering it and writing it back. The maker
 * is shared by all threads under a mutex.
 */
#include "platform/serial/SerialTransport.h"

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

struct Speed {
    int baud;
    speed_t code;
};

// Speeds match exactly or not at all: 19200 gives B19200, while 14400 is not listed and is refused
// rather than rounded to a neighbour.
constexpr Speed kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool speedCode(int baud, speed_t& code)
{
    for (const Speed& s : kSpeeds) {
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    }
    return false;
}

class TermiosTransport final : public SerialTransport {
public:
    ~TermiosTransport() override { close(); }

    // An open device is closed first, so a failed reopen leaves the transport closed. Each failure
    // after ::open closes the new descriptor itself, because fd_ does not own it yet.
    int open(const std::string& device) override
    {
        close();
        // O_NONBLOCK also keeps the open from waiting for carrier, and O_CLOEXEC keeps programs
        // started later from inheriting the device and holding it open.
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno;
        if (!::isatty(fd)) {
            ::close(fd);
            return ENOTTY;
        }
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) {
            // Saved before ::close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            return error;
        }
        ::cfmakeraw(&tio);
        // CLOCAL makes the driver ignore the carrier line, so a cable that does not wire it still
        // works; CREAD turns the receiver on.
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        // One byte at least, no timer: with O_NONBLOCK an empty line reads EAGAIN, and a
        // read of 0 means the line hung up.
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        fd_ = fd;
        return 0;
    }

    void close() override
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    bool isOpen() const override { return fd_ >= 0; }

    bool setLine(const LineSettings& s) override
    {
        if (fd_ < 0)
            return false;
        speed_t speed = 0;
        // Everything is checked before the device is touched, so a refused request leaves the old
        // settings in force. The data bits check also bounds the kSizes index below.
        if (!speedCode(s.baud, speed) || s.dataBits < 5 || s.dataBits > 8 ||
            (s.stopBits != 1 && s.stopBits != 2) ||
            (s.parity != 'N' && s.parity != 'E' && s.parity != 'O' && s.parity != 'M' &&
             s.parity != 'S') ||
            s.flowControl != 0)
            return false;
        termios tio{};
        if (::tcgetattr(fd_, &tio) != 0)
            return false;
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        // The old bits must go before new ones are ORed in: CS8 has both CSIZE bits set, so adding
        // CS7 to it would still mean 8 bits.
        tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
        // 5 to 8 data bits map to index 0 to 3; 7 gives kSizes[2], CS7.
        tio.c_cflag |= kSizes[s.dataBits - 5] | CLOCAL | CREAD;
        if (s.stopBits == 2)
            tio.c_cflag |= CSTOPB;
        if (s.parity != 'N')
            tio.c_cflag |= PARENB;
        // Mark and space: the parity bit stuck at 1 or 0.
        if (s.parity == 'O' || s.parity == 'M')
            tio.c_cflag |= PARODD;
        // CMSPAR turns odd into mark and even into space: 'M' ends with PARENB, PARODD and CMSPAR,
        // 'S' with PARENB and CMSPAR only.
        if (s.parity == 'M' || s.parity == 'S')
            tio.c_cflag |= CMSPAR;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY);
        if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
            return false;
        // TCSANOW applies the settings at once, without waiting for queued output to be sent.
        return ::tcsetattr(fd_, TCSANOW, &tio) == 0;
    }

    bool setModemLine(ModemLine line, bool on) override
    {
        if (fd_ < 0)
            return false;
        int bits = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
        // TIOCMBIS and TIOCMBIC change only the bits given, so raising DTR leaves RTS as it was.
        return ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
    }

    // Only the driver's received bytes are dropped; output still queued goes on being sent.
    bool flushInput() override { return fd_ >= 0 && ::tcflush(fd_, TCIFLUSH) == 0; }

    ReadResult read(std::uint8_t* buffer, std::size_t size) override
    {
        ReadResult r;
        if (fd_ < 0 || size == 0)
            return r;
        // Only a read interrupted by a signal goes round again. EAGAIN matches no branch and
        // returns the result untouched: count 0, line not lost.
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n > 0) {
                r.count = static_cast<std::size_t>(n);
            } else if (n == 0) {
                r.lineLost = true;
            } else if (errno == EINTR) {
                continue;
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                r.lineLost = true;
                r.error = errno;
            }
            return r;
        }
    }

    bool waitReadable(int milliseconds) override
    {
        if (fd_ < 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        const int n = ::poll(&p, 1, milliseconds);
        // poll reports POLLHUP and POLLERR though only POLLIN was asked for. They count as
        // readable so that the caller goes on to read and learns there that the line is gone.
        return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }

    bool errorCounts(LineErrorCounts& counts) override
    {
        if (fd_ < 0)
            return false;
        // The driver's counts are running totals that reading does not reset, so new errors show
        // only by comparing with an earlier reading.
        serial_icounter_struct ic{};
        if (::ioctl(fd_, TIOCGICOUNT, &ic) != 0)
            return false;
        counts.frame = static_cast<std::uint32_t>(ic.frame);
        // Bytes lost in the hardware and bytes lost in the driver's buffer are both overruns: 2
        // and 3 give 5.
        counts.overrun = static_cast<std::uint32_t>(ic.overrun + ic.buf_overrun);
        counts.parity = static_cast<std::uint32_t>(ic.parity);
        counts.breaks = static_cast<std::uint32_t>(ic.brk);
        counts.cts = static_cast<std::uint32_t>(ic.cts);
        counts.dsr = static_cast<std::uint32_t>(ic.dsr);
        counts.rlsd = static_cast<std::uint32_t>(ic.dcd);
        counts.ring = static_cast<std::uint32_t>(ic.rng);
        return true;
    }

    bool write(const std::uint8_t* bytes, std::size_t size) override
    {
        if (fd_ < 0)
            return false;
        // A line that takes nothing for this long is stuck (flow held, a peer that reads
        // nothing): the write fails rather than hanging the program.
        constexpr int kStuckMs = 2000;
        // Milliseconds since the last progress, not since the start: every accepted part sets it
        // back to 0, so a long write on a slow line may take far more than kStuckMs. When the
        // write does fail, part of the bytes may have gone out already.
        int waited = 0;
        while (size > 0) {
            const ssize_t n = ::write(fd_, bytes, size);
            if (n > 0) {
                bytes += n;
                size -= static_cast<std::size_t>(n);
                waited = 0;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (waited >= kStuckMs)
                return false;
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 10);
            waited += 10;
        }
        return true;
    }

    std::size_t inputWaiting() override
    {
        // A closed port, a failed ioctl and an empty queue all read as 0; the test for n > 0 keeps
        // a negative number from becoming a huge size.
        int n = 0;
        return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    std::size_t outputWaiting() override
    {
        int n = 0;
        return fd_ >= 0 && ::ioctl(fd_, TIOCOUTQ, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    int descriptor() const override { return fd_; }

private:
    // -1 means closed. 0 is a valid descriptor, hence the tests against 0 with >= and <.
    int fd_ = -1;
};

std::mutex g_factoryMutex;
SerialTransportFactory g_factory;

} // namespace

std::unique_ptr<SerialTransport> makeTermiosTransport()
{
    return std::make_unique<TermiosTransport>();
}

void setSerialTransportFactory(SerialTransportFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<SerialTransport> makeSerialTransport()
{
    // The maker is copied under the lock and run after it is released, so a slow maker holds up
    // nobody and one that sets another factory does not deadlock.
    SerialTransportFactory factory;
    {
        std::lock_guard<std::mutex> lock(g_factoryMutex);
        factory = g_factory;
    }
    return factory ? factory() : makeTermiosTransport();
}

} // namespace platform

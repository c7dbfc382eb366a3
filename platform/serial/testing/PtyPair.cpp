/*
 * Opens a pseudo-terminal pair and plays the peer through its master side. The pair keeps its own
 * slave descriptor open, so the line survives the program closing and reopening its port, and the
 * unread input can be counted from here. The master descriptor is atomic, and closing it swaps in
 * -1, after which write and read give up at once.
 */
#include "platform/serial/testing/PtyPair.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

PtyPair::PtyPair()
{
    int master = -1;
    int slave = -1;
    char name[PATH_MAX] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // Without raw mode the terminal would echo the peer's bytes back to the master and hold input
    // until a line end.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    master_ = master;
    slave_ = slave;
    slavePath_ = name;
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (slave_ >= 0)
        ::close(slave_);
}

bool PtyPair::write(const std::uint8_t* bytes, std::size_t size)
{
    const int fd = master_.load();
    if (fd < 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                // Each wait is at most 100 ms, but their number has no limit: the write ends when
                // all is taken or it fails.
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<std::uint8_t> PtyPair::read(int milliseconds)
{
    std::vector<std::uint8_t> out;
    const int fd = master_.load();
    if (fd < 0)
        return out;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) <= 0 || !(p.revents & POLLIN))
        return out;
    std::uint8_t buffer[4096];
    // One read of at most 4096 bytes; longer output needs further calls.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        out.assign(buffer, buffer + n);
    return out;
}

bool PtyPair::waitUntilRead(int timeoutMs)
{
    // Written bytes reach the slave's queue a moment after the write: the queue must stay
    // empty for a few checks in a row.
    int emptyChecks = 0;
    // Checks are about 1 ms apart and a single non-empty one restarts the count. Five are needed,
    // so a timeoutMs below 4 cannot succeed.
    for (int waited = 0; waited <= timeoutMs; ++waited) {
        int waiting = 0;
        if (::ioctl(slave_, FIONREAD, &waiting) != 0)
            return false;
        emptyChecks = waiting == 0 ? emptyChecks + 1 : 0;
        if (emptyChecks >= 5)
            return true;
        ::usleep(1000);
    }
    return false;
}

void PtyPair::closeMaster()
{
    // The exchange hands the descriptor to one caller only, so a second close, or the destructor
    // after it, does nothing.
    const int fd = master_.exchange(-1);
    if (fd >= 0)
        ::close(fd);
}

} // namespace platform

#pragma once
// A pseudo-terminal pair for tests of serial peers: the program opens the slave side as
// its port (by path, or as COMn through setComDevice), the test plays the peer on the
// master side. The slave is in raw mode from the start, so bytes pass unchanged. Closing
// the master is a cable pulled out: the port then sees its line lost.
//
// A pseudo-terminal carries no modem lines and no line errors; those are checked through
// the fake transport.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PtyPair {
public:
    // Throws std::runtime_error when no pseudo-terminal can be had.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    int masterFd() const { return master_.load(); }
    // The slave descriptor the pair keeps open, for reading the line's termios.
    int slaveFd() const { return slave_; }

    // Writes every byte to the master side (waiting while the line is full); false when
    // the master is closed or the write failed.
    bool write(const std::uint8_t* bytes, std::size_t size);
    bool write(const std::vector<std::uint8_t>& bytes) { return write(bytes.data(), bytes.size()); }
    // Reads what the program sent, waiting up to milliseconds for the first byte.
    std::vector<std::uint8_t> read(int milliseconds);
    // Waits until the program has read what the master wrote (nothing waits on the slave
    // side for a few milliseconds running), up to timeoutMs; whether it has.
    bool waitUntilRead(int timeoutMs);
    void closeMaster();
    bool masterOpen() const { return master_.load() >= 0; }

private:
    std::atomic<int> master_{-1};
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace platform

#pragma once
// While it lives, no file of the test process can grow beyond a few bytes: a write fails
// as on a full disk, for tests of failed saves (root ignores a read-only folder).

#include <csignal>
#include <sys/resource.h>

namespace fixture {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes = 4)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit tight = m_saved;
        tight.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

} // namespace fixture

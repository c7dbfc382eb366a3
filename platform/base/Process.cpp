#include "platform/base/Process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

bool startProgramDetached(const std::string& path, std::string* error)
{
    auto fail = [&](int err) {
        if (error)
            *error = std::strerror(err);
        return false;
    };
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return fail(path.empty() ? ENOENT : errno);
    if (!S_ISREG(st.st_mode))
        return fail(S_ISDIR(st.st_mode) ? EISDIR : EACCES);

    // The program is started by a child that ends at once, so that it never waits on this
    // one; the child tells through a pipe closed at exec whether the exec failed, and why.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return fail(errno);
    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        return fail(err);
    }
    if (child == 0) {
        ::close(pipe[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
            ::execve(path.c_str(), argv, environ);
            const int err = errno;
            (void)!::write(pipe[1], &err, sizeof err);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int err = errno;
            (void)!::write(pipe[1], &err, sizeof err);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    while ((got = ::read(pipe[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(pipe[0]);
    if (got == static_cast<ssize_t>(sizeof err))
        return fail(err);
    return true;
}

} // namespace platform

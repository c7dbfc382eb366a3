/*
 * Reads whole files through stdio and writes them through raw descriptors, because a write here
 * must be synced before it counts. writeFileAtomic has writeSyncedFile fill a hidden neighbour of
 * the target, renames that over the target and then syncs the folder. The helpers in detail also
 * serve the set saves, and they report failure both as text and through errno.
 */
#include "platform/base/FileIo.h"

#include "platform/base/FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <sys/stat.h>

namespace platform {

namespace detail {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemError(const char* what, const std::string& path, int err)
{
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(err);
}

// A rename is a change to the folder, so syncing the file alone does not make it durable. This is
// best effort: a folder that cannot be opened or synced is passed over silently.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeSyncedFile(const std::string& path, std::string_view bytes, const std::string& modeFrom,
                     bool exclusive, std::string* error, struct stat* written)
{
    // Drops the partial file after a failure. The error number comes in as an argument and is put
    // back into errno at the end, since close and unlink may overwrite it and writeFileAtomic
    // tests it.
    auto fail = [&](const char* what, int err, int fd) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(path.c_str());
        if (error)
            *error = systemError(what, path, err);
        errno = err;
        return false;
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0666);
    // Nothing is unlinked here: with O_EXCL the name may belong to another writer's file.
    if (fd < 0) {
        const int err = errno;
        if (error)
            *error = systemError("create", path, err);
        errno = err;
        return false;
    }
    // A rename brings in a new file with its own mode, so the permissions of the file being
    // replaced are copied first. With no regular file at modeFrom, the mode stays 0666 less the
    // umask.
    struct stat old {};
    if (!modeFrom.empty() && ::stat(modeFrom.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write", errno, fd);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return fail("write", errno, fd);
    if (written && ::fstat(fd, written) != 0)
        return fail("write", errno, fd);
    // The descriptor is not to be closed again even when close fails, hence -1.
    if (::close(fd) != 0)
        return fail("write", errno, -1);
    return true;
}

std::uint64_t checksum64(std::string_view bytes)
{
    // FNV-1a over little-endian 64-bit words, then the tail bytes, then a final mix.
    constexpr std::uint64_t prime = 0x100000001B3ull;
    // The length goes into the start value, so inputs that differ only in trailing zero bytes
    // start from different states.
    std::uint64_t h = 0xCBF29CE484222325ull ^ bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint64_t w = 0;
        for (int i = 7; i >= 0; --i)
            w = (w << 8) | p[i];
        h = (h ^ w) * prime;
        // Multiplication carries changes only upward; this folds the high half back into the low
        // bits.
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    while (n-- > 0)
        h = (h ^ *p++) * prime;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
}

} // namespace detail

bool readWholeFile(const std::string& path, std::string& bytes, std::string* error)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart, and
    // must be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        bytes.clear();
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error)
{
    // A temporary name of its own, so that two programs writing the same file at once never
    // write into one temporary file.
    const std::string folder = detail::folderOf(path);
    const std::string stem = folder + "/." + detail::nameOf(path) + "~";
    static std::mt19937_64 random{std::random_device{}()};
    std::string temp;
    for (int attempt = 0;; ++attempt) {
        // Sixteen hex digits and the terminating zero.
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        temp = stem + suffix;
        std::string why;
        if (detail::writeSyncedFile(temp, bytes, path, true, &why, nullptr))
            break;
        // Only a name already taken is worth another try, up to nine names in all; any other error
        // would come again.
        if (errno != EEXIST || attempt == 8) {
            if (error)
                *error = why;
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept before unlink can change it.
        const int err = errno;
        ::unlink(temp.c_str());
        if (error)
            *error = detail::systemError("replace", path, err);
        return false;
    }
    detail::syncFolder(folder);
    return true;
}

// Follows symbolic links, and is false for a folder or a dangling link.
bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace platform

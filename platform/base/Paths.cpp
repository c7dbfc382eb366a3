/*
 * Finds the program's folder and builds, splits and searches paths, matching file names without
 * regard to letter case on a file system that may distinguish it. besideProgram and besideFile
 * pick a folder, search it with findFileNoCase and fall back to the plain joined path, so they
 * return a path even when no such file exists. The folder override is the only state that can be
 * changed here, and a mutex guards it.
 */
#include "platform/base/Paths.h"

#include <QByteArrayView>
#include <QString>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace {

std::mutex g_mutex;
std::string g_programDirOverride;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::string withoutTrailingSeparators(std::string folder)
{
    // Stopping at one character keeps the root "/" from becoming empty.
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

std::string executableDir()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return ".";
    const std::string dir = exe.parent_path().string();
    return dir.empty() ? std::string(".") : dir;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    // A name that is not UTF-8 would decode to replacement characters and so match other
    // such names: those compare byte by byte, folding ASCII letters only.
    const QByteArrayView va(a.data(), static_cast<qsizetype>(a.size()));
    const QByteArrayView vb(b.data(), static_cast<qsizetype>(b.size()));
    if (!va.isValidUtf8() || !vb.isValidUtf8()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const unsigned char ca = static_cast<unsigned char>(a[i]);
            const unsigned char cb = static_cast<unsigned char>(b[i]);
            if (ca != cb && !(ca < 0x80 && cb < 0x80 && std::tolower(ca) == std::tolower(cb)))
                return false;
        }
        return true;
    }
    // Valid UTF-8 is compared as Unicode text, so "Ä" matches "ä" although their bytes differ.
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive)
        == 0;
}

// An error, such as a missing file, counts as not being a regular file.
bool isRegularFile(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

// The override comes first, then a non-empty SUITE_PROGRAM_DIR, then the executable's folder. The
// first two are looked up on each call, so changes take effect; the last is found once and kept.
std::string programDir()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_programDirOverride.empty())
            return g_programDirOverride;
    }
    if (const char* env = std::getenv("SUITE_PROGRAM_DIR"); env != nullptr && *env != '\0')
        return withoutTrailingSeparators(env);
    static const std::string exeDir = executableDir();
    return exeDir;
}

void setProgramDir(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_programDirOverride = folder.empty() ? std::string() : withoutTrailingSeparators(folder);
}

// Folder, name and ext joined again give the path unchanged, as the folder keeps its separator and
// ext its dot. "a/b.tar.gz" splits into "a/", "b.tar" and ".gz"; a dot in a folder name is not
// taken for an extension.
PathParts splitPath(const std::string& path)
{
    PathParts parts;
    std::size_t nameStart = 0;
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    parts.folder = path.substr(0, nameStart);
    const std::string last = path.substr(nameStart);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos) {
        parts.name = last;
    } else {
        parts.name = last.substr(0, dot);
        parts.ext = last.substr(dot);
    }
    return parts;
}

// The extension may come with or without its dot: "/x/Log.dat" with "txt" or ".txt" gives
// "/x/Log.txt". An empty one removes the extension.
std::string companionPath(const std::string& path, const std::string& ext)
{
    const PathParts parts = splitPath(path);
    std::string result = parts.folder + parts.name;
    if (!ext.empty()) {
        if (ext.front() != '.')
            result += '.';
        result += ext;
    }
    return result;
}

// Works on the text alone, so the file need not exist and links are not resolved. An empty path
// stays empty.
std::string absolutePath(const std::string& path)
{
    if (path.empty())
        return path;
    std::string full = path;
    if (full[0] != '/') {
        std::error_code error;
        const std::string cwd = std::filesystem::current_path(error).string();
        full = (error ? std::string() : cwd) + "/" + path;
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // The bound includes the size so that the last part is handled like the others; pos then
    // becomes size + 1 and ends the loop.
    while (pos <= full.size()) {
        std::size_t slash = full.find('/', pos);
        if (slash == std::string::npos)
            slash = full.size();
        const std::string part = full.substr(pos, slash - pos);
        if (part == "..") {
            // At the root ".." has nothing to remove and is dropped: "/a/../../b" becomes "/b".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (isSeparator(folder.back()))
        return folder + name;
    return folder + '/' + name;
}

std::optional<std::string> findFileNoCase(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    const std::string dir = folder.empty() ? std::string(".") : folder;
    // An exact match wins without reading the directory. It is built from folder, not dir, so an
    // empty folder gives a result without "./".
    const std::string exact = joinPath(folder, name);
    if (isRegularFile(exact))
        return exact;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return std::nullopt;
    // The first match in name order, so the choice does not depend on the directory order.
    std::optional<std::string> best;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string entry = it->path().filename().string();
        if (equalNoCase(entry, name) && isRegularFile(it->path())) {
            // For "log.txt" with both "LOG.txt" and "Log.TXT" present, "LOG.txt" is chosen, since
            // 'O' sorts before 'o' as a byte.
            if (!best || entry < *best)
                best = entry;
        }
    }
    if (!best)
        return std::nullopt;
    return joinPath(folder, *best);
}

std::string besideProgram(const std::string& name)
{
    const std::string dir = programDir();
    if (auto found = findFileNoCase(dir, name))
        return *found;
    return joinPath(dir, name);
}

std::string besideFile(const std::string& file, const std::string& name)
{
    // The folder is empty for a bare file name, and the search then runs in the current directory.
    const std::string dir = splitPath(file).folder;
    if (auto found = findFileNoCase(dir, name))
        return *found;
    return joinPath(dir, name);
}

} // namespace platform

/*
 * Prepares an installation beside the installed files and then switches to it in one step.
 * MakeDirectory provides the folder, ExpandCopy leaves a medium file as a temporary next to its
 * target, and the desktop functions only build bytes in memory. PlaceFiles hands both kinds to one
 * atomic save. If the installation stops earlier, DropExpandedFiles and RemoveEmptyFolders take
 * back what was made, working from the lists that the caller has kept.
 */
#include "setup/core/InstallSteps.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/core/DesktopFile.h"
#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/setup/LzFile.h"
#include "setup/installation/Installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// The programs look for an interrupted installation under its first file.
static_assert(std::string_view(kInstallFiles[0]) == kInstallationLead);

namespace {

// "/x/A.TXT" gives "/x", "/A.TXT" gives "/" and not an empty string, and a bare "A.TXT" gives ".",
// so the result names a folder in each case.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWithNoCase(const std::string& text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char a = text[text.size() - end.size() + i];
        const char b = end[i];
        // The casts are needed because tolower is undefined for negative values other than EOF,
        // which bytes from 0x80 up would be where char is signed.
        if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b)))
            return false;
    }
    return true;
}

// The file of that name in the folder in any letter case, else the name as spelled.
std::string inFolder(const std::string& folder, const std::string& name)
{
    if (auto found = platform::findFileNoCase(folder, name))
        return *found;
    return platform::joinPath(folder, name);
}

// Saturates where a plain cast would wrap: 40000 becomes 32767 and not -25536.
std::int16_t clamp16(long v)
{
    return static_cast<std::int16_t>(std::clamp<long>(v, INT16_MIN, INT16_MAX));
}

std::string why(const char* what, const std::string& path, int err)
{
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(err);
}

} // namespace

// "KVASC.TAB" becomes "KVASC.TA_". Two names that differ only in their last character would fall
// on the same medium name, so the installed names must differ earlier.
std::string MediumName(std::string_view name)
{
    std::string medium(name);
    if (!medium.empty())
        medium.back() = '_';
    return medium;
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(0, end));
}

std::string ResolveFolder(const std::string& typed)
{
    std::string path = typed;
    // With HOME at "/home/a", "~/dive/" becomes "/home/a/dive". The form "~name" is not expanded
    // and is rejected below as not absolute; an unset or relative HOME also gives an empty result.
    if (path == "~" || path.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return {};
        path = std::string(home) + path.substr(1);
    }
    if (path.empty() || path[0] != '/')
        return {};
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

int MakeDirectory(const std::string& path, std::vector<std::string>* made, std::string* reason)
{
    std::size_t at = 0;
    while (at != std::string::npos) {
        // The search starts one past the last separator, so the root is skipped: "/a/b" is tried
        // as "/a" and then, when no separator is left, as the whole path.
        at = path.find('/', at + 1);
        const std::string prefix = path.substr(0, at);
        struct stat st {};
        if (prefix.empty() || ::stat(prefix.c_str(), &st) == 0)
            continue;
        // A folder that appeared between stat and mkdir (EEXIST) is accepted but not added to
        // made, so a later clean-up leaves it to whoever made it. After a real failure the parents
        // already made stay in the list for the caller to remove.
        if (::mkdir(prefix.c_str(), 0777) == 0) {
            if (made)
                made->push_back(prefix);
        } else if (errno != EEXIST) {
            if (reason)
                *reason = std::strerror(errno);
            return 1;
        }
    }
    struct stat st {};
    // The loop passes over whatever exists, even a plain file. This last test turns a file at the
    // path into ENOTDIR, and an empty path also fails here.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (reason)
            *reason = std::strerror(::stat(path.c_str(), &st) != 0 ? errno : ENOTDIR);
        return 1;
    }
    return 0;
}

void RemoveEmptyFolders(const std::vector<std::string>& made)
{
    // Children were added after their parents, so going backwards empties a parent before its turn
    // comes. rmdir refuses a folder that still holds something, which keeps files that others put
    // there.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        ::rmdir(it->c_str());
}

const char* CopyErrorText(int code)
{
    switch (code) {
    case 1: return "File already exist and switch = 0";
    case 2: return "Unable to open source file";
    case 3: return "Unable to open destination file";
    case 4: return "Unable to read from source file";
    case 5: return "Unable to write to destination file";
    default: return "";
    }
}

int ExpandCopy(const std::string& source, const std::string& destination, bool overwrite,
               TExpandedFile* expanded, std::string* reason)
{
    auto fail = [&](int code, const std::string& text) {
        if (reason)
            *reason = text;
        return code;
    };
    const std::string folder = folderOf(destination);
    // 1. An existing destination (in any letter case) stays unless it may be overwritten.
    if (CanOpenFile(inFolder(folder, nameOf(destination))) && !overwrite)
        return fail(1, destination + " exists");

    // 2. and 3. The name recorded in the compressed file.
    std::string name;
    if (const int code = platform::lzExpandedName(source, name)) {
        if (code == platform::kLzSourceFailed) {
            // lzExpandedName gives only a code, so the file is opened once more to learn the
            // system's reason. If it opens this time, the trouble lay in reading and EIO is
            // reported.
            const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
            const int err = fd < 0 ? errno : EIO;
            if (fd >= 0)
                ::close(fd);
            return fail(code, why("read", source, err));
        }
        if (code == platform::kLzDestinationFailed)
            return fail(code, source + " records a name that cannot be a file's");
        return fail(code, source + ": the header ends early");
    }
    const std::string target = inFolder(folder, name.empty() ? nameOf(destination) : name);

    // 4. The expansion into a temporary file beside the target.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(platform::kLzSourceFailed, why("open", source, errno));
    // Being in the target's own folder, the temporary can be renamed into place without crossing
    // file systems. "KOVENWIN.EXE" gives ".KOVENWIN.EXE~setup". A leftover of that name is removed
    // first, since O_EXCL would otherwise refuse to create the file.
    const std::string temporary = platform::joinPath(folder, "." + nameOf(target) + "~setup");
    ::unlink(temporary.c_str());
    // The umask still applies: with 022 a program gets 0755 and another file 0644.
    const mode_t mode = endsWithNoCase(target, ".EXE") ? 0777 : 0666;
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0) {
        // Saved before close, which may change errno.
        const int err = errno;
        ::close(in);
        return fail(platform::kLzDestinationFailed, why("create", temporary, err));
    }
    std::string streamWhy;
    int code = platform::lzExpandStream(in, out, &streamWhy);
    int err = 0;
    // Synced now, so that the contents are on the disk before a rename makes them the installed
    // file.
    if (code == platform::kLzDone && ::fsync(out) != 0) {
        err = errno;
        code = platform::kLzWriteFailed;
    }
    // close stands first in the condition so that it runs after a failed expansion too; its own
    // error counts only when nothing failed before it.
    if (::close(out) != 0 && code == platform::kLzDone) {
        err = errno;
        code = platform::kLzWriteFailed;
    }
    ::close(in);
    if (code != platform::kLzDone) {
        ::unlink(temporary.c_str());
        // err is set only by fsync or close; a failure of the expansion itself is described by
        // streamWhy.
        if (err != 0)
            return fail(code, why("write", temporary, err));
        // A failed write names the file written, anything else the file of the medium.
        const bool writing = streamWhy.rfind("cannot write", 0) == 0;
        return fail(code, (writing ? temporary : source) + ": " + streamWhy);
    }
    if (expanded)
        *expanded = TExpandedFile{target, temporary};
    return 0;
}

TSrDeskRec SettingsDesktopRecord(int language, int width, int height)
{
    TSrDeskRec rec;
    rec.PortSel = 0x01;
    rec.Reserved = 0;
    // Back from KOVENWIN's order to SIRULWIN's.
    rec.Language = static_cast<std::uint8_t>(language == 0 ? 1 : language == 1 ? 0 : language);
    // Half of the space left over, which goes negative on a small screen: a width of 1024 gives
    // (1024 - 432) / 2 = 296, a width of 400 gives -16.
    rec.MainLeft = clamp16((long(width) - 432) / 2);
    rec.MainTop = clamp16((long(height) - 537) / 2);
    rec.TransferLeft = clamp16((long(width) - 270) / 2);
    rec.TransferTop = clamp16((long(height) - 171) / 2);
    return rec;
}

TDesktopFile WriteSettingsDesktop(int language, int width, int height, const std::string& folder)
{
    return TDesktopFile{inFolder(folder, kSrDeskFileName), SrDeskBytes(SettingsDesktopRecord(language, width, height))};
}

TDesktopRec LogbookDesktopRecord(const TDesktopRec& prepared, int language, int width, int height)
{
    TDesktopRec rec = prepared;
    rec.LastLogbook = "EXAMPLE.LOG";
    rec.Language = static_cast<std::uint8_t>(language);
    const long w = width, h = height;
    // On a 1200 by 900 screen a is 200 and b is 150, so W is 1000 - 200 - 80 = 720 and H is 750 -
    // 150 - 80 = 520.
    const long a = w / 6, b = h / 6;
    const long W = (w - a) - a - 80, H = (h - b) - b - 80;
    auto place = [&](std::size_t record, long left, long top, long right, long bottom) {
        rec.Windows[record] = TWinRec{clamp16(left), clamp16(top), clamp16(right), clamp16(bottom), 0};
    };
    place(TDesktopRec::kMainWindow, a, b, w - a, h - b);
    place(TDesktopRec::kDataWindow, 0, 0, W, H);
    place(TDesktopRec::kGraphWindow, 80, 80, W, H);
    place(TDesktopRec::kDiveCompWindow, a + W, h / 3, 500, 300);
    // The next two windows step 20 right and 50 down from the one before, read back after
    // clamping, so these calls must keep their order. On 1200 by 900 the corners are (920, 300),
    // (940, 350) and (960, 400).
    const TWinRec& comp = rec.Windows[TDesktopRec::kDiveCompWindow];
    place(TDesktopRec::kFaktDataWindow, long(comp.Left) + 20, long(comp.Top) + 50, 500, 300);
    const TWinRec& fakt = rec.Windows[TDesktopRec::kFaktDataWindow];
    place(TDesktopRec::kTissDataWindow, long(fakt.Left) + 20, long(fakt.Top) + 50, 500, 300);
    return rec;
}

TDesktopFile WriteLogbookDesktop(const TDesktopRec& prepared, int language, int width, int height,
                                 const std::string& folder)
{
    const TDesktopRec rec = LogbookDesktopRecord(prepared, language, width, height);
    return TDesktopFile{inFolder(folder, kDesktopFileName), DesktopBytes(rec, PathField(rec.LastLogbook))};
}

bool PlaceFiles(const std::vector<TExpandedFile>& expanded, const std::vector<TDesktopFile>& desktops,
                std::string* error)
{
    // The expanded files go in ahead of the desktop files, so the first of them leads the set.
    // Recovery after an interruption looks for the set under that lead name, so the caller must
    // keep the order of kInstallFiles.
    std::vector<platform::FileBytes> files;
    for (const TExpandedFile& file : expanded)
        files.push_back(platform::FileBytes::prepared(file.destination, file.temporary));
    for (const TDesktopFile& file : desktops)
        files.emplace_back(file.path, file.bytes);
    return platform::writeFilesAtomic(files, error);
}

void DropExpandedFiles(const std::vector<TExpandedFile>& expanded)
{
    for (const TExpandedFile& file : expanded)
        ::unlink(file.temporary.c_str());
}

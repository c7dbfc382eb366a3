// Set saves with a journal: writeFilesAtomic and recoverFileSet (invariants in FileIo.h).
#include "platform/base/FileIo.h"

#include "platform/base/FileWriting.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {

namespace {

using detail::systemError;

constexpr const char* kJournalMagic = "suite file set 1";
constexpr std::size_t kMaxJournalBytes = 1 << 16;
constexpr std::size_t kMaxSetFiles = 256;

// --- the test hook ---

struct FaultState {
    int step = 0;
    FileSetFault kind = FileSetFault::None;
    bool fired = false;
};
FaultState theFault;

// Counts the steps of one save and tells, before each, whether the fault fires there.
class Steps {
public:
    // The fault that fires before the next step (None almost always).
    FileSetFault next()
    {
        const int done = count_++;
        if (theFault.kind != FileSetFault::None && theFault.step == done) {
            const FileSetFault kind = theFault.kind;
            theFault.kind = FileSetFault::None;
            theFault.fired = true;
            return kind;
        }
        return FileSetFault::None;
    }

private:
    int count_ = 0;
};

// --- names ---

std::string hiddenName(const std::string& name, const char* suffix)
{
    return "." + name + suffix;
}

std::string newName(const std::string& name) { return hiddenName(name, "~new"); }
std::string keptName(const std::string& name) { return hiddenName(name, "~old"); }
std::string journalName(const std::string& lead) { return hiddenName(lead, "~set"); }

std::string in(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// A file of a set that is a symbolic link is saved where the link points, and its journal
// lies there too.
std::string resolved(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string out(real);
    std::free(real);
    return out;
}

// Holds the lock of a set's folder: a save and a recovery never run at once on one folder,
// so that no recovery ever takes a live save for an interrupted one. Where a file system
// cannot lock, nothing is held.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// --- the journal ---

struct Entry {
    std::string name;
    std::uint64_t newSize = 0;
    std::uint64_t newSum = 0;
    std::uint64_t newIno = 0;
    bool oldExists = false;
    std::uint64_t oldSize = 0;
    std::uint64_t oldIno = 0;
    std::uint64_t keptIno = 0;
};

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool unhex(const std::string& text, std::string& out)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else
                return false;
        }
        out += static_cast<char>(value);
    }
    return true;
}

// A name a journal may use: one element of the set's folder, nothing else.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 255 && name != "." && name != ".."
        && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string sumText(std::uint64_t sum)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, sum);
    return text;
}

std::string journalText(const std::vector<Entry>& entries)
{
    std::string text = std::string(kJournalMagic) + "\n" + std::to_string(entries.size()) + "\n";
    for (const Entry& e : entries) {
        text += hex(e.name) + " " + std::to_string(e.newSize) + " " + sumText(e.newSum) + " "
            + std::to_string(e.newIno) + " " + (e.oldExists ? "1" : "0") + " " + std::to_string(e.oldSize)
            + " " + std::to_string(e.oldIno) + " " + std::to_string(e.keptIno) + "\n";
    }
    text += "end " + sumText(detail::checksum64(text)) + "\n";
    return text;
}

bool readNumber(const std::string& word, std::uint64_t& value, int base = 10)
{
    if (word.empty() || word.size() > 20)
        return false;
    for (char c : word) {
        const bool digit = (c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f');
        if (!digit)
            return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(word.c_str(), &end, base);
    return errno == 0 && end && *end == '\0';
}

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t space = line.find(' ', pos);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        words.push_back(line.substr(pos, end - pos));
        if (space == std::string::npos)
            break;
        pos = space + 1;
    }
    return words;
}

// The entries of a journal's text; false when it is not a whole journal of this kind.
bool parseJournal(const std::string& text, std::vector<Entry>& entries)
{
    entries.clear();
    if (text.size() > kMaxJournalBytes || text.empty() || text.back() != '\n')
        return false;
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        lines.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    if (lines.size() < 4 || lines[0] != kJournalMagic)
        return false;
    // The last line seals everything before it.
    const std::string& seal = lines.back();
    const std::size_t sealed = text.size() - seal.size() - 1;
    std::uint64_t sum = 0;
    if (seal.rfind("end ", 0) != 0 || !readNumber(seal.substr(4), sum, 16)
        || sum != detail::checksum64(std::string_view(text).substr(0, sealed)))
        return false;
    std::uint64_t count = 0;
    if (!readNumber(lines[1], count) || count == 0 || count > kMaxSetFiles || lines.size() != count + 3)
        return false;
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<std::string> w = splitWords(lines[2 + i]);
        Entry e;
        std::uint64_t oldFlag = 0;
        if (w.size() != 8 || !unhex(w[0], e.name) || !isPlainName(e.name) || !readNumber(w[1], e.newSize)
            || w[2].size() != 16 || !readNumber(w[2], e.newSum, 16) || !readNumber(w[3], e.newIno)
            || !readNumber(w[4], oldFlag) || oldFlag > 1 || !readNumber(w[5], e.oldSize)
            || !readNumber(w[6], e.oldIno) || !readNumber(w[7], e.keptIno))
            return false;
        e.oldExists = oldFlag == 1;
        if (!names.insert(e.name).second)
            return false;
        entries.push_back(std::move(e));
    }
    return true;
}

// --- applying a journal ---

struct FileState {
    bool exists = false;
    struct stat st {};
};

FileState look(const std::string& path)
{
    FileState s;
    s.exists = ::lstat(path.c_str(), &s.st) == 0;
    return s;
}

bool isFile(const FileState& s, std::uint64_t ino, std::uint64_t size)
{
    return s.exists && S_ISREG(s.st.st_mode) && static_cast<std::uint64_t>(s.st.st_ino) == ino
        && static_cast<std::uint64_t>(s.st.st_size) == size;
}

// Removes the hidden files that a journal names (its new and kept files) and the journal.
void removeTraces(const std::string& folder, const std::vector<Entry>& entries, const std::string& journal)
{
    for (const Entry& e : entries) {
        ::unlink(in(folder, newName(e.name)).c_str());
        ::unlink(in(folder, keptName(e.name)).c_str());
    }
    detail::syncFolder(folder);
    ::unlink(journal.c_str());
    detail::syncFolder(folder);
}

enum class Direction { Either, Back };

// Brings the files of a journal to one side. Either: forward when every new file is
// there and whole, else back. Back: back. Returns the outcome; on Failed the journal stays.
FileSetRecovery applyJournal(const std::string& folder, const std::vector<Entry>& entries,
                             const std::string& journal, Direction direction, std::string* error)
{
    struct Look {
        bool isNew = false;
        bool isOld = false;
        bool newReady = false;
        bool keptReady = false;
    };
    std::vector<Look> looks(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Look& l = looks[i];
        const FileState target = look(in(folder, e.name));
        l.isNew = isFile(target, e.newIno, e.newSize);
        l.isOld = e.oldExists ? isFile(target, e.oldIno, e.oldSize) : !target.exists;
        if (!l.isNew && !l.isOld) {
            // The file is neither what the save found nor what it wrote: the journal
            // speaks of other files.
            removeTraces(folder, entries, journal);
            return FileSetRecovery::StaleRemoved;
        }
        if (!l.isNew) {
            const std::string path = in(folder, newName(e.name));
            if (isFile(look(path), e.newIno, e.newSize)) {
                std::string bytes;
                l.newReady = readWholeFile(path, bytes) && bytes.size() == e.newSize
                    && detail::checksum64(bytes) == e.newSum;
            }
        }
        l.keptReady = !e.oldExists || isFile(look(in(folder, keptName(e.name))), e.keptIno, e.oldSize);
    }

    bool forward = direction == Direction::Either;
    for (const Look& l : looks)
        forward = forward && (l.isNew || l.newReady);
    bool back = true;
    for (const Look& l : looks)
        back = back && (l.isOld || l.keptReady);

    if (forward) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (looks[i].isNew)
                continue;
            const std::string target = in(folder, entries[i].name);
            if (::rename(in(folder, newName(entries[i].name)).c_str(), target.c_str()) != 0) {
                if (error)
                    *error = systemError("replace", target, errno);
                return FileSetRecovery::Failed;
            }
        }
        detail::syncFolder(folder);
        removeTraces(folder, entries, journal);
        return FileSetRecovery::RolledForward;
    }
    if (back) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!looks[i].isNew)
                continue;
            const Entry& e = entries[i];
            const std::string target = in(folder, e.name);
            const bool done = e.oldExists
                ? ::rename(in(folder, keptName(e.name)).c_str(), target.c_str()) == 0
                : ::unlink(target.c_str()) == 0;
            if (!done) {
                if (error)
                    *error = systemError("restore", target, errno);
                return FileSetRecovery::Failed;
            }
        }
        detail::syncFolder(folder);
        removeTraces(folder, entries, journal);
        return FileSetRecovery::RolledBack;
    }
    if (error)
        *error = "the interrupted save of " + in(folder, entries.front().name)
            + " can be neither finished nor undone: files of the set are missing";
    return FileSetRecovery::Failed;
}

// Recovers the set whose first file is path, when it has a journal.
FileSetRecovery recoverLead(const std::string& path, std::string* error)
{
    const std::string folder = detail::folderOf(path);
    const std::string lead = detail::nameOf(path);
    const std::string journal = in(folder, journalName(lead));
    if (!look(journal).exists)
        return FileSetRecovery::Clean;
    std::string text;
    std::vector<Entry> entries;
    struct stat st {};
    const bool readable = ::stat(journal.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && static_cast<std::size_t>(st.st_size) <= kMaxJournalBytes && readWholeFile(journal, text);
    if (!readable || !parseJournal(text, entries) || entries.front().name != lead) {
        // Not a journal of this set: nothing it says is applied.
        if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
            if (error)
                *error = systemError("remove", journal, errno);
            return FileSetRecovery::Failed;
        }
        detail::syncFolder(folder);
        return FileSetRecovery::StaleRemoved;
    }
    return applyJournal(folder, entries, journal, Direction::Either, error);
}

// Takes a prepared file as the new bytes of a set's file: renamed to the hidden new name,
// with its size, inode and (for the journal) checksum.
bool takePrepared(const std::string& prepared, const std::string& temp, bool withJournal, Entry& entry,
                  std::string* why)
{
    struct stat st {};
    const int err = ::lstat(prepared.c_str(), &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (err != 0) {
        *why = systemError("read", prepared, err);
        return false;
    }
    if (prepared != temp && ::rename(prepared.c_str(), temp.c_str()) != 0) {
        *why = systemError("rename", prepared, errno);
        return false;
    }
    entry.newSize = static_cast<std::uint64_t>(st.st_size);
    entry.newIno = static_cast<std::uint64_t>(st.st_ino);
    if (withJournal) {
        std::string bytes;
        if (!readWholeFile(temp, bytes, why) || bytes.size() != entry.newSize) {
            if (why->empty())
                *why = "cannot save " + temp + ": it changed while it was read";
            ::unlink(temp.c_str());
            return false;
        }
        entry.newSum = detail::checksum64(bytes);
    }
    return true;
}

} // namespace

std::string fileSetJournalPath(const std::string& path)
{
    const std::string real = resolved(path);
    return in(detail::folderOf(real), journalName(detail::nameOf(real)));
}

FileSetRecovery recoverFileSet(const std::vector<std::string>& paths, std::string* error)
{
    FileSetRecovery outcome = FileSetRecovery::Clean;
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        const std::string lead = resolved(path);
        const FolderLock lock(detail::folderOf(lead));
        const FileSetRecovery one = recoverLead(lead, error);
        if (one == FileSetRecovery::Failed)
            return one;
        // The outcome that tells most: a roll back over a roll forward over a stale journal.
        auto weight = [](FileSetRecovery r) {
            switch (r) {
            case FileSetRecovery::RolledBack: return 3;
            case FileSetRecovery::RolledForward: return 2;
            case FileSetRecovery::StaleRemoved: return 1;
            default: return 0;
            }
        };
        if (weight(one) > weight(outcome))
            outcome = one;
    }
    return outcome;
}

void setFileSetFault(int step, FileSetFault fault)
{
    theFault.step = step;
    theFault.kind = fault;
    theFault.fired = false;
}

bool fileSetFaultFired()
{
    return theFault.fired;
}

bool writeFilesAtomic(const std::vector<FileBytes>& files, std::string* error, std::size_t* failedIndex)
{
    // A save that fails drops the prepared files it has not taken.
    auto dropPrepared = [&] {
        for (const FileBytes& file : files)
            if (!file.preparedPath.empty())
                ::unlink(file.preparedPath.c_str());
    };
    auto failAt = [&](std::size_t index, const std::string& reason, bool killed = false) {
        if (!killed)
            dropPrepared();
        if (error)
            *error = reason;
        if (failedIndex)
            *failedIndex = index;
        return false;
    };
    if (files.empty())
        return true;
    if (files.size() > kMaxSetFiles)
        return failAt(0, "too many files in one set");

    std::vector<std::string> paths;
    for (const FileBytes& file : files)
        paths.push_back(resolved(file.path));
    const std::string folder = detail::folderOf(paths.front());
    std::vector<Entry> entries(files.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        entries[i].name = detail::nameOf(paths[i]);
        if (detail::folderOf(paths[i]) != folder || !isPlainName(entries[i].name))
            return failAt(i, "cannot save " + files[i].path + " with the set of " + files.front().path
                              + ": the files of a set share one folder");
        if (!files[i].preparedPath.empty() && detail::folderOf(files[i].preparedPath) != folder)
            return failAt(i, "cannot save " + files[i].path + " from " + files[i].preparedPath
                              + ": a prepared file lies in the folder of its set");
        if (!names.insert(entries[i].name).second)
            return failAt(i, "the set names " + files[i].path + " twice");
    }

    const FolderLock lock(folder);
    // An earlier save of this set that was interrupted is finished or undone first.
    {
        std::string why;
        if (recoverLead(paths.front(), &why) == FileSetRecovery::Failed)
            return failAt(0, why);
    }

    const std::string journal = in(folder, journalName(entries.front().name));
    const bool withJournal = files.size() > 1;
    Steps steps;
    const int simulated = EIO;
    // Stop: the program is gone; the disk stays as it is.
    auto stopped = [&] { return failAt(0, "save stopped by a test", true); };
    auto undoWrites = [&](std::size_t upTo) {
        for (std::size_t j = 0; j < upTo && j < entries.size(); ++j) {
            ::unlink(in(folder, newName(entries[j].name)).c_str());
            ::unlink(in(folder, keptName(entries[j].name)).c_str());
        }
        ::unlink((journal + "~").c_str());
    };

    // 1. Every new file whole and synced beside its old one.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileSetFault fault = steps.next();
        if (fault == FileSetFault::Stop)
            return stopped();
        const std::string& target = paths[i];
        const std::string temp = in(folder, newName(entries[i].name));
        std::string why;
        struct stat st {};
        if (fault == FileSetFault::Fail) {
            why = systemError("write", temp, simulated);
        } else if (!files[i].preparedPath.empty()) {
            if (takePrepared(files[i].preparedPath, temp, withJournal, entries[i], &why))
                continue;
        } else if (detail::writeSyncedFile(temp, files[i].bytes, target, false, &why, &st)) {
            entries[i].newSize = static_cast<std::uint64_t>(st.st_size);
            entries[i].newIno = static_cast<std::uint64_t>(st.st_ino);
            entries[i].newSum = detail::checksum64(files[i].bytes);
            continue;
        }
        undoWrites(i + 1);
        return failAt(i, why);
    }
    // Their names reach the disk with the journal's (one sync of the folder, before any
    // rename): should the journal come back after a power loss without them, no file has
    // been replaced yet and the recovery has nothing to undo.

    if (withJournal) {
        // 2. Every old file kept by a second name.
        for (std::size_t i = 0; i < files.size(); ++i) {
            Entry& e = entries[i];
            const std::string& target = paths[i];
            const FileState old = look(target);
            if (!old.exists)
                continue;
            const FileSetFault fault = steps.next();
            if (fault == FileSetFault::Stop)
                return stopped();
            std::string why;
            if (!S_ISREG(old.st.st_mode)) {
                why = "cannot replace " + target + ": it is not a file";
            } else if (fault == FileSetFault::Fail) {
                why = systemError("keep", target, simulated);
            } else {
                e.oldExists = true;
                e.oldSize = static_cast<std::uint64_t>(old.st.st_size);
                e.oldIno = static_cast<std::uint64_t>(old.st.st_ino);
                const std::string kept = in(folder, keptName(e.name));
                ::unlink(kept.c_str());
                if (::link(target.c_str(), kept.c_str()) == 0) {
                    e.keptIno = e.oldIno;
                    continue;
                }
                // A file system without hard links: a synced copy.
                std::string bytes;
                struct stat st {};
                if (readWholeFile(target, bytes, &why) && bytes.size() == e.oldSize
                    && detail::writeSyncedFile(kept, bytes, target, false, &why, &st)) {
                    e.keptIno = static_cast<std::uint64_t>(st.st_ino);
                    continue;
                }
                if (why.empty())
                    why = "cannot keep " + target + ": it changed while it was read";
            }
            undoWrites(files.size());
            return failAt(i, why);
        }

        // 3. The journal, whole and synced, under its own name: from here on the next
        // recovery finishes or undoes this save.
        const FileSetFault fault = steps.next();
        if (fault == FileSetFault::Stop)
            return stopped();
        std::string why;
        if (fault == FileSetFault::Fail) {
            why = systemError("write", journal, simulated);
        } else if (detail::writeSyncedFile(journal + "~", journalText(entries), "", false, &why, nullptr)) {
            if (::rename((journal + "~").c_str(), journal.c_str()) == 0) {
                detail::syncFolder(folder);
                why.clear();
            } else {
                why = systemError("write", journal, errno);
            }
        }
        if (!why.empty()) {
            undoWrites(files.size());
            return failAt(0, why);
        }
    }

    // 4. The renames.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileSetFault fault = steps.next();
        if (fault == FileSetFault::Stop)
            return stopped();
        const std::string& target = paths[i];
        const std::string temp = in(folder, newName(entries[i].name));
        int err = 0;
        if (fault == FileSetFault::Fail)
            err = simulated;
        else if (::rename(temp.c_str(), target.c_str()) != 0)
            err = errno;
        if (err == 0)
            continue;
        const std::string why = systemError("replace", target, err);
        if (!withJournal) {
            ::unlink(temp.c_str());
            return failAt(i, why);
        }
        // Back to the old files, now.
        std::string undo;
        if (applyJournal(folder, entries, journal, Direction::Back, &undo) == FileSetRecovery::Failed)
            return failAt(i, why + "; " + undo + " (the next opening of the set restores it)");
        return failAt(i, why);
    }
    detail::syncFolder(folder);

    if (withJournal) {
        // 5. The save is done; its traces go, the journal last.
        FileSetFault fault = steps.next();
        if (fault == FileSetFault::Stop)
            return stopped();
        if (fault != FileSetFault::Fail) {
            for (const Entry& e : entries)
                ::unlink(in(folder, keptName(e.name)).c_str());
        }
        fault = steps.next();
        if (fault == FileSetFault::Stop)
            return stopped();
        if (fault != FileSetFault::Fail)
            ::unlink(journal.c_str());
        // Should these removals not reach the disk, the journal that comes back finds every
        // file new and only removes itself.
        detail::syncFolder(folder);
    }
    return true;
}

} // namespace platform

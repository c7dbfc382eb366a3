#pragma once
// Whole-file reads and atomic whole-file writes.
//
// Every file the suite writes goes through writeFileAtomic: the bytes go to a temporary
// file in the same folder, which is flushed, synced and renamed over the old one, and the
// folder is synced after the rename. A failed write leaves the old file whole. Files that
// belong together go through writeFilesAtomic and are read after recoverFileSet.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Reads the whole file into bytes. On failure returns false, leaves bytes empty and,
// when error is given, puts a short reason there.
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Replaces the file with exactly these bytes, atomically. Returns false (with a reason in
// error) when anything fails; the old file is then untouched.
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// One file of a set save: its path and its new bytes. A file too large to hold in memory,
// or one that must keep permissions of its own (a program), may come already written:
// preparedPath then names a complete, synced file in the folder of the set holding its
// new bytes (bytes is not used). The save takes that file as it is, by renaming it; once
// the save has returned, successful or not, the prepared file is gone.
struct FileBytes {
    FileBytes(std::string path_, std::string_view bytes_) : path(std::move(path_)), bytes(bytes_) {}
    static FileBytes prepared(std::string path, std::string preparedPath)
    {
        FileBytes file(std::move(path), {});
        file.preparedPath = std::move(preparedPath);
        return file;
    }

    std::string path;
    std::string_view bytes;
    std::string preparedPath;
};

// Sets of files saved all or none
// -------------------------------
// A document of several files (a logbook and its companion, a register and its index, an
// installation) is replaced through writeFilesAtomic, and every program that reads such a
// set first calls recoverFileSet with the paths it is about to read. Together they keep
// these invariants:
//
// 1. Whatever interrupts a save (a kill, a power loss, a full disk, a refused rename),
//    once recoverFileSet has run, the files of the set are all the old ones or all the
//    new ones. A file that did not exist before the save counts as an old file that is
//    absent.
// 2. The files themselves never carry anything of the mechanism: their bytes are exactly
//    the bytes given. What the mechanism needs lives in hidden files beside them, in the
//    folder of the set (every file of a set is in one folder):
//      ".<name>~new"   the new bytes of <name>, complete and synced before the journal;
//      ".<name>~old"   a hard link to (or, where links fail, a synced copy of) the old
//                      <name>, made before the journal;
//      ".<lead>~set"   the journal, <lead> being the name of the first file of the set.
// 3. The journal is written whole and synced (through ".<lead>~set~" and a rename) before
//    the first file is renamed into place, and removed only after the last one is in place
//    and the folder synced. It names each file of the set (bare names, in that folder),
//    the size, checksum and inode of its new bytes, and whether an old file existed with
//    its size and inode; it ends with a checksum of its own text. Its presence is the only
//    sign of an interrupted save.
// 4. Recovery rolls the save forward when every file is either already new or has its
//    complete new bytes waiting (right size, right checksum); otherwise it rolls back to
//    the kept old files (a file that did not exist is removed again). A journal that does
//    not parse, or that describes files that are neither their old nor their new selves
//    (replaced by hand, copied from elsewhere), is stale: it is removed, with the hidden
//    files it names when it parses, and never applied. When neither direction can be completed (a file and what
//    should replace it both gone), recovery fails and the journal stays for a later try.
// 5. A save that fails in this process (a file that cannot be written, a refused rename)
//    restores the old files itself before it returns false, so the caller's "not saved"
//    is true on the disk too. Should even the restoring fail, the journal stays and the
//    next recoverFileSet finishes the job.
// 6. A save first recovers any interrupted save of the same set. A save and a recovery
//    hold a lock on the set's folder, so a recovery never mistakes another program's save
//    in progress for an interrupted one. (A program that reads a set while another one is
//    saving it may still read across that save's renames.)
// 7. A save that completes leaves no hidden file of its set behind. One that was stopped
//    before its journal was written leaves only its unfinished hidden files, which are
//    never read and which the next save of the set replaces.

// Replaces the files of a set all or none (invariants above). Each file's folder must be
// the folder of the first. A set of one file needs no journal: its rename is the switch. False (with a reason in error, and the index of the file that
// failed in failedIndex) when anything fails; the old files are then in place.
bool writeFilesAtomic(const std::vector<FileBytes>& files, std::string* error = nullptr,
                      std::size_t* failedIndex = nullptr);

// What recoverFileSet found.
enum class FileSetRecovery {
    Clean,          // no interrupted save: nothing was done
    RolledForward,  // an interrupted save was finished: the new files are in place
    RolledBack,     // an interrupted save was undone: the old files are back
    StaleRemoved,   // a journal that described other files was removed; no file changed
    Failed,         // the set could not be made whole; error says why, the journal stays
};

// Finishes or undoes an interrupted save of the set these paths belong to. Give it every
// path the caller is about to read (in any order); each of them is looked at as the first
// file of a set. Run it before reading any file of a set.
FileSetRecovery recoverFileSet(const std::vector<std::string>& paths, std::string* error = nullptr);

// The hidden journal of the set whose first file is path (for tests and diagnostics).
std::string fileSetJournalPath(const std::string& path);

// Test hook of writeFilesAtomic. A save counts its steps from 1: each new file written,
// each old file kept, the journal, each rename, removing the kept old files, removing the
// journal (a set of one file has only its write and its rename). With a fault set at step
// n, the save either stops right after step n as a killed program would, leaving the disk
// as it is (Stop), or finds the step after n failing as a full disk or a refused rename
// would (Fail). The fault is cleared when it fires; fileSetFaultFired tells whether it did.
enum class FileSetFault { None, Stop, Fail };
void setFileSetFault(int step, FileSetFault fault);
bool fileSetFaultFired();

bool fileExists(const std::string& path);

} // namespace platform

// The set save: every step stopped or failed, recovery of each kind of interrupted save,
// stale journals, and the failures of a real disk (no space, a read-only folder).
#include "platform/base/FileIo.h"
#include "platform/base/FileWriting.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileSetFault;
using platform::FileSetRecovery;

namespace {

// An absent file reads as a fixed text, so that pair() can compare it like any other content.
std::string slurp(const fs::path& p)
{
    std::string bytes;
    if (!platform::readWholeFile(p.string(), bytes))
        return "<missing>";
    return bytes;
}

// Writes directly, not through the code under test, so it leaves no working files. The stream is a
// temporary and closes at the end of the statement, so the bytes are in the file on return.
void put(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry of the folder, with the bytes of each file.
std::map<std::string, std::string> contents(const fs::path& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = slurp(entry.path());
    return out;
}

// The save's working files, such as .a.log~old and .a.add~new, start with a dot. An empty result
// therefore means that none was left in this folder; subfolders are not searched.
std::set<std::string> hiddenFiles(const fs::path& dir)
{
    std::set<std::string> out;
    for (const auto& [name, bytes] : contents(dir))
        if (name[0] == '.')
            out.insert(name);
    return out;
}

// A journal's text sealed again after a change, so that only the change is refused.
std::string resealed(std::string text)
{
    // The seal is the last line: "end " and a checksum of everything before it in 16 hexadecimal
    // digits. It has to be cut off before the new checksum is taken. A text without such a line
    // makes erase throw.
    text.erase(text.rfind("end "));
    char seal[32];
    std::snprintf(seal, sizeof seal, "end %016" PRIx64 "\n", platform::detail::checksum64(text));
    return text + seal;
}

// Gives each test a folder of its own, named by process and test, with paths for a logbook and its
// companion. Neither file is created here; a test puts the old pair there, saves the new one with
// a fault set, and judges the outcome through pair() and hiddenFiles().
class FileSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path()
            / ("suite-fileset-" + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = dir / "a.log";
        add = dir / "a.add";
    }
    void TearDown() override
    {
        // The fault is shared by the process; one that had not fired would strike a save in the
        // next test.
        platform::setFileSetFault(0, FileSetFault::None);
        // A test may have taken away write permission, without which an ordinary user could not
        // delete the folder's entries.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    bool save(const std::string& l, const std::string& a, std::string* error = nullptr,
              std::size_t* failed = nullptr)
    {
        // The log comes first, so a failed index of 0 means the log and 1 the companion. The
        // journal's path is also derived from this first file.
        return platform::writeFilesAtomic({{log.string(), l}, {add.string(), a}}, error, failed);
    }
    FileSetRecovery recover(std::string* error = nullptr)
    {
        // Names the same files in the same order as save(), so that recovery looks for the journal
        // the save wrote.
        return platform::recoverFileSet({log.string(), add.string()}, error);
    }
    // The pair as it stands: "old", "new", "none" (both absent) or a mixture.
    std::string pair()
    {
        const std::string l = slurp(log), a = slurp(add);
        // The companion is compared with oldAdd and not with a fixed text, because in some rounds
        // the old state is that it does not exist.
        if (l == "old log" && a == oldAdd)
            return "old";
        if (l == "new log" && a == "new add")
            return "new";
        return "mixture: " + l + " / " + a;
    }
    // The save stopped after its step n, its stop left on the disk.
    void stopAfter(int n)
    {
        // Stop imitates a crash: the save ends where it is and tidies nothing. Fail lets a step go
        // wrong, after which the save can still undo its work.
        platform::setFileSetFault(n, FileSetFault::Stop);
        save("new log", "new add");
        // Guards against a step number beyond the end of the save, which would let it complete.
        // ASSERT returns only from this helper, so the calling test goes on, marked as failed.
        ASSERT_TRUE(platform::fileSetFaultFired());
    }

    fs::path dir, log, add;
    std::string oldAdd = "old add";
};

// Steps of a pair whose files both exist: write 2, keep 2, journal, rename 2, clean 2.
constexpr int kJournalStep = 5;
// After this step the log is new and the companion still old, the one point in the sequence where
// the pair is mixed. The second rename is step 7 and cleaning takes 8 and 9. A change to the order
// of the save's steps has to be matched in these two constants.
constexpr int kFirstRename = 6;

// Raises the fault step from 0 until the fault no longer fires, which means the save has no
// further step to hit. So each step is covered for both faults, with and without an old companion,
// and the number of steps is found by the loop and checked at its end.
TEST_F(FileSet, EveryStepStoppedOrFailedLeavesTheOldOrTheNewPair)
{
    struct Case {
        const char* what;
        bool addExisted;
    };
    for (const Case c : {Case{"both files existed", true}, Case{"the companion is new", false}}) {
        for (const FileSetFault fault : {FileSetFault::Stop, FileSetFault::Fail}) {
            int steps = 0;
            for (int n = 0;; ++n) {
                SCOPED_TRACE(std::string(c.what) + (fault == FileSetFault::Stop ? ", stopped" : ", failed")
                             + " after step " + std::to_string(n));
                // Each round starts from an empty folder, so leftovers of the previous stop cannot
                // influence it.
                fs::remove_all(dir);
                fs::create_directories(dir);
                put(log, "old log");
                oldAdd = c.addExisted ? "old add" : "<missing>";
                if (c.addExisted)
                    put(add, "old add");
                // Without an old companion there is one file less to keep.
                const int journalStep = c.addExisted ? kJournalStep : kJournalStep - 1;
                // Two renames follow the journal, so the last is step 7 with an old companion and
                // step 6 without one.
                const int lastRename = journalStep + 2;

                platform::setFileSetFault(n, fault);
                std::string error;
                const bool saved = save("new log", "new add", &error);
                // Past the last step nothing was disturbed, so this save has to succeed, and its
                // number is the count of steps.
                if (!platform::fileSetFaultFired()) {
                    ASSERT_TRUE(saved) << error;
                    EXPECT_EQ(pair(), "new");
                    steps = n;
                    break;
                }
                if (fault == FileSetFault::Fail) {
                    // A failed step before the last rename leaves the old pair, cleaned up,
                    // and says so; a failure while cleaning up after it does not undo the save.
                    EXPECT_EQ(saved, n >= lastRename);
                    EXPECT_EQ(pair(), n >= lastRename ? "new" : "old");
                    if (!saved) {
                        EXPECT_FALSE(error.empty());
                    }
                    // Once the last rename is done, the failing step is one of the cleaning steps,
                    // so leftovers are allowed until the next save.
                    if (n < lastRename) {
                        EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
                    }
                }
                const FileSetRecovery outcome = recover();
                // Stopped before its journal, a save changed nothing; after, it is finished.
                const bool finished = fault == FileSetFault::Stop ? n >= journalStep : n >= lastRename;
                EXPECT_EQ(pair(), finished ? "new" : "old");
                // This holds even after step 8 of 9, so the journal has to last until the final
                // step; removed earlier, it could not tell recovery that cleaning was unfinished.
                if (fault == FileSetFault::Stop && n >= journalStep) {
                    EXPECT_EQ(outcome, FileSetRecovery::RolledForward);
                }
                // Without a journal there is nothing to recover, although a stopped save may have
                // left working files. Those are checked only after the next save, below.
                if (n < journalStep) {
                    EXPECT_EQ(outcome, FileSetRecovery::Clean);
                }
                EXPECT_FALSE(fs::exists(platform::fileSetJournalPath(log.string())));

                // The next save goes through whatever the stopped one left.
                ASSERT_TRUE(save("new log", "new add", &error)) << error;
                EXPECT_EQ(pair(), "new");
                EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
            }
            // 2 written, 2 kept, 1 journal, 2 renamed and 2 cleaning steps make 9; a new companion
            // has no old file to keep, which leaves 8.
            EXPECT_EQ(steps, c.addExisted ? 9 : 8) << c.what;
        }
    }
}

// Each case stops a save that has its journal, damages the folder and lets recovery choose. One
// unusable new file is enough to send the whole set back, even when the log has already been
// renamed and must return from its kept copy.
TEST_F(FileSet, InterruptedSaveRollsForwardOnlyWithEveryNewFileWhole)
{
    struct Case {
        const char* what;
        int stopAfter;
        void (*damage)(const fs::path& dir);
        FileSetRecovery expected;
        const char* pair;
    };
    const Case cases[] = {
        {"every new file whole", kJournalStep, [](const fs::path&) {}, FileSetRecovery::RolledForward, "new"},
        {"a new file missing", kJournalStep, [](const fs::path& d) { fs::remove(d / ".a.add~new"); },
         FileSetRecovery::RolledBack, "old"},
        {"a new file short", kJournalStep, [](const fs::path& d) { fs::resize_file(d / ".a.add~new", 3); },
         FileSetRecovery::RolledBack, "old"},
        {"a new file of the right size with other bytes", kJournalStep,
         [](const fs::path& d) {
             // Opened for reading and writing, because writing alone would cut the file to
             // nothing. One byte changes "new log" to "New log": the length still fits, so only a
             // check of the content can notice it.
             std::fstream f(d / ".a.log~new", std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(0);
             f.put('N');
         },
         FileSetRecovery::RolledBack, "old"},
        {"first file renamed, the second's new file gone", kFirstRename,
         [](const fs::path& d) { fs::remove(d / ".a.add~new"); }, FileSetRecovery::RolledBack, "old"},
        {"first file renamed, the rest whole", kFirstRename, [](const fs::path&) {},
         FileSetRecovery::RolledForward, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(log, "old log");
        put(add, "old add");
        stopAfter(c.stopAfter);
        c.damage(dir);
        EXPECT_EQ(recover(), c.expected);
        EXPECT_EQ(pair(), c.pair);
        EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
        // A second recovery finds nothing to do, so the first one has removed the journal.
        EXPECT_EQ(recover(), FileSetRecovery::Clean);
    }
}

TEST_F(FileSet, SetThatCanBeNeitherFinishedNorUndoneKeepsItsJournal)
{
    put(log, "old log");
    put(add, "old add");
    // The log is already new and the companion still old. Without the log's kept copy the set
    // cannot go back, and without the companion's new file it cannot go forward.
    stopAfter(kFirstRename);
    fs::remove(dir / ".a.log~old");
    fs::remove(dir / ".a.add~new");
    std::string error;
    EXPECT_EQ(recover(&error), FileSetRecovery::Failed);
    // The message has to name the file that could not be restored.
    EXPECT_NE(error.find("a.log"), std::string::npos);
    EXPECT_TRUE(fs::exists(platform::fileSetJournalPath(log.string())));
    // Nor does a save pile onto it.
    EXPECT_FALSE(save("newer log", "newer add", &error));
    // The log still holds what the interrupted save put there: neither the failed recovery nor the
    // refused save touched it.
    EXPECT_EQ(slurp(log), "new log");
}

// Each case starts from a save stopped right after its journal, with every new file whole, which
// recovery would otherwise finish. So StaleRemoved can only come from what the case changed.
TEST_F(FileSet, StaleJournalsAreRemovedAndNeverApplied)
{
    const std::string journal = platform::fileSetJournalPath(log.string());
    struct Case {
        const char* what;
        void (*make)(const fs::path& dir, const std::string& journal);
    };
    const Case cases[] = {
        {"the logbook was replaced by hand after the crash",
         [](const fs::path& d, const std::string&) {
             // Removed first, so that the name then belongs to a different file and not to the old
             // one rewritten in place.
             fs::remove(d / "a.log");
             put(d / "a.log", "by hand");
         }},
        {"the files of the set are gone",
         [](const fs::path& d, const std::string&) {
             fs::remove(d / "a.log");
             fs::remove(d / "a.add");
         }},
        {"a journal that does not parse", [](const fs::path&, const std::string& j) { put(j, "garbage\n"); }},
        {"a torn journal",
         [](const fs::path&, const std::string& j) {
             // Half of the text has lost the end of the closing seal line, as a write cut short
             // would.
             std::string text = slurp(j);
             text.resize(text.size() / 2);
             put(j, text);
         }},
        {"a journal of another set",
         [](const fs::path& d, const std::string& j) {
             // Brought beside this set from a set whose first file is b.log.
             fs::create_directories(d / "other");
             put(d / "other" / "b.log", "b");
             put(d / "other" / "b.add", "b");
             // Leaves a complete and correctly sealed journal, so it has to be refused for
             // belonging to another set and not for damage.
             platform::setFileSetFault(kJournalStep, FileSetFault::Stop);
             platform::writeFilesAtomic({{(d / "other" / "b.log").string(), "new b"},
                                         {(d / "other" / "b.add").string(), "new b"}});
             fs::copy_file(platform::fileSetJournalPath((d / "other" / "b.log").string()), j,
                           fs::copy_options::overwrite_existing);
         }},
        {"a journal naming a file outside its folder",
         [](const fs::path&, const std::string& j) {
             // The journal stores names in hexadecimal, two digits a byte, so the name is
             // exchanged in that form. If the name were not found, replace would throw and not
             // pass unnoticed.
             std::string text = slurp(j);
             const std::string name = "612e616464";  // "a.add" in hexadecimal
             text.replace(text.find(name), name.size(), "2e2e2f782e616464");  // "../x.add"
             put(j, resealed(text));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        put(log, "old log");
        put(add, "old add");
        stopAfter(kJournalStep);
        c.make(dir, journal);
        // Taken after the change, so a file the case removed is expected to stay absent. An absent
        // name reads as an empty text on both sides of the comparison below.
        const auto before = contents(dir);
        const FileSetRecovery outcome = recover();
        EXPECT_EQ(outcome, FileSetRecovery::StaleRemoved);
        EXPECT_FALSE(fs::exists(journal));
        // No file of the set changed.
        for (const char* name : {"a.log", "a.add"})
            EXPECT_EQ(contents(dir)[name], before.count(name) ? before.at(name) : "") << name;
    }
}

TEST_F(FileSet, NoSpaceLeavesTheOldPair)
{
    put(log, "old log");
    put(add, "old add");
    // A file-size limit lets the first file be written and not the second, as a disk that
    // fills up midway would.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // The 7 bytes of "new log" fit below 100 and the 4096 of the companion do not, so the failure
    // falls on index 1 while the log's new file is already written.
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    std::string error;
    std::size_t failed = 99;
    const bool written = platform::writeFilesAtomic({{log.string(), "new log"}, {add.string(), std::string(4096, 'x')}},
                                                    &error, &failed);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(failed, 1u);
    EXPECT_NE(error.find("a.add"), std::string::npos) << error;
    // The log must still be old although its own new bytes could be written: no file is renamed
    // before all are ready.
    EXPECT_EQ(pair(), "old");
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
}

TEST_F(FileSet, ReadOnlyFolderLeavesTheOldPair)
{
    put(log, "old log");
    put(add, "old add");
    // The save runs in a child as a user the folder does not let write (root would be let).
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // A separate process is needed because giving up root cannot be taken back, and the parent
    // still has to check and delete the folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after setuid the process would no longer have the right to
        // change it. Exit code 3 means that the change of user failed.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        std::string error;
        // The child reports by its exit code, since a failed expectation in it would not reach the
        // parent. It leaves with _exit, so it runs neither TearDown nor the rest of the test
        // program.
        const bool written = save("new log", "new add", &error);
        ::_exit(written ? 1 : error.find("a.log") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved anyway, 2: the reason does not name the file";
    EXPECT_EQ(pair(), "old");
}

TEST_F(FileSet, PreparedFileIsTakenAsItIsAndGoneWhateverTheOutcome)
{
    const fs::path prepared = dir / ".a.add~part";
    // Makes the prepared file anew for every call, since a save uses it up whether it succeeds or
    // not. Only the companion is handed over this way; the log still comes as bytes.
    auto savePrepared = [&](std::string* error) {
        put(prepared, "new add");
        fs::permissions(prepared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        return platform::writeFilesAtomic({{log.string(), "new log"}, platform::FileBytes::prepared(add.string(), prepared.string())}, error);
    };
    // Runs to 7, the last rename, so the final round succeeds although a cleaning step fails. The
    // step numbers are the same as for a pair given as bytes.
    for (int n = 0; n <= kFirstRename + 1; ++n) {
        SCOPED_TRACE("failed after step " + std::to_string(n));
        put(log, "old log");
        put(add, "old add");
        platform::setFileSetFault(n, FileSetFault::Fail);
        std::string error;
        const bool saved = savePrepared(&error);
        EXPECT_EQ(saved, n > kFirstRename) << error;
        EXPECT_EQ(pair(), saved ? "new" : "old");
        EXPECT_FALSE(fs::exists(prepared));
        if (!saved) {
            EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
        }
    }
    // Its permissions are those it was made with.
    put(add, "old add");
    // The old companion gets narrower permissions than the prepared file, so the check below shows
    // whose were kept.
    fs::permissions(add, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(savePrepared(nullptr));
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
    EXPECT_EQ(fs::status(add).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // Stopped after its journal, the save is finished by the next recovery.
    put(log, "old log");
    put(add, "old add");
    platform::setFileSetFault(kJournalStep, FileSetFault::Stop);
    savePrepared(nullptr);
    ASSERT_TRUE(platform::fileSetFaultFired());
    // The prepared file has to survive the stop and count as a whole new file, or recovery would
    // go back to the old pair.
    EXPECT_EQ(recover(), FileSetRecovery::RolledForward);
    EXPECT_EQ(pair(), "new");

    // A prepared file outside the set's folder is refused.
    fs::create_directories(dir / "sub");
    put(dir / "sub" / "x", "new add");
    std::string error;
    EXPECT_FALSE(platform::writeFilesAtomic({{log.string(), "x"}, platform::FileBytes::prepared(add.string(), (dir / "sub" / "x").string())},
                                            &error));
    // Still the pair the recovery above completed; the refused save changed neither file.
    EXPECT_EQ(pair(), "new");
}

TEST_F(FileSet, SetOfOneFileAndSetsThatCannotBe)
{
    put(log, "old log");
    // A single file goes through the same call and leaves no working files either.
    ASSERT_TRUE(platform::writeFilesAtomic({{log.string(), "one"}}));
    EXPECT_EQ(slurp(log), "one");
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});

    fs::create_directories(dir / "sub");
    std::string error;
    std::size_t failed = 99;
    // The files of a set have to share one folder; the index names the one that does not fit.
    EXPECT_FALSE(platform::writeFilesAtomic({{log.string(), "x"}, {(dir / "sub" / "a.add").string(), "y"}},
                                            &error, &failed));
    EXPECT_EQ(failed, 1u);
    // One file named twice is refused too, since it could not hold both contents.
    EXPECT_FALSE(platform::writeFilesAtomic({{log.string(), "x"}, {log.string(), "y"}}, &error, &failed));
    EXPECT_EQ(slurp(log), "one");
}

TEST_F(FileSet, LinkedFileIsSavedWhereItPoints)
{
    fs::create_directories(dir / "real");
    put(dir / "real" / "a.log", "old log");
    put(dir / "real" / "a.add", "old add");
    // Both names in the test folder become links, and the save and the recovery are given the
    // links, not the real paths.
    fs::create_symlink(dir / "real" / "a.log", log);
    fs::create_symlink(dir / "real" / "a.add", add);
    stopAfter(kJournalStep);
    EXPECT_EQ(recover(), FileSetRecovery::RolledForward);
    // A rename onto the link's own name would have replaced it with a plain file and left the real
    // one old. pair() reads through the links, so it shows the content of the real files.
    EXPECT_TRUE(fs::is_symlink(log));
    EXPECT_EQ(pair(), "new");
}

} // namespace

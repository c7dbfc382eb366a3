// The logbook and its companion saved as one set: killed while saving, stopped or failed
// at each step, out of space, in a read-only folder; opened again, the pair is the old or
// the new one and every companion block belongs to its dive. Paths with accents and paths
// that are not UTF-8.
#include "mavix/core/AppSettings.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/LogbookIo.h"
#include "platform/base/FileIo.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileSetFault;

namespace {

// Generation g of the test logbook: 2 + g % 7 dives, each carrying g and its place in its
// *.log fields and in its companion block, so that a block read beside the wrong dive or
// the wrong generation shows.
int DivesOf(int generation)
{
    return 2 + generation % 7;
}

void MakeGeneration(int generation)
{
    theLogbook.Reset();
    const int count = DivesOf(generation);
    theLogbook.m_dives.assign(static_cast<std::size_t>(count), DiveRecord{});
    for (int i = 0; i < count; ++i) {
        DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(i)];
        CLogbook::InitDive(rec);
        rec.date = 150000 + static_cast<std::uint32_t>(i);
        rec.diveNumber = static_cast<std::int16_t>(i + 1);
        rec.diveTime = static_cast<std::int16_t>(generation % 30000);
        const std::string tag = "g" + std::to_string(generation) + " d" + std::to_string(i + 1);
        std::snprintf(rec.notes1, sizeof rec.notes1, "%s", tag.c_str());
        std::snprintf(rec.notes2, sizeof rec.notes2, "%s", tag.c_str());
        rec.weights = static_cast<std::int16_t>(generation % 30000);
        rec.visibility = static_cast<std::int16_t>(i + 1);
    }
    theLogbook.m_diveCount = count;
    theLogbook.m_headerCount = static_cast<std::int16_t>(count);
    theLogbook.m_modified = 1;
}

// The generation of the logbook as loaded; -1 (with the reason in why) when its dives and
// blocks are not all of one generation and in their places.
int GenerationLoaded(std::string& why)
{
    const int count = theLogbook.m_diveCount;
    int generation = -1;
    for (int i = 0; i < count; ++i) {
        const DiveRecord& rec = theLogbook.m_dives[static_cast<std::size_t>(i)];
        int g = -1, d = -1, g2 = -1, d2 = -1;
        std::sscanf(rec.notes1, "g%d d%d", &g, &d);
        std::sscanf(rec.notes2, "g%d d%d", &g2, &d2);
        if (i == 0)
            generation = g;
        if (g != generation || d != i + 1 || g2 != g || d2 != d || rec.weights != g % 30000
            || rec.visibility != i + 1 || rec.diveTime != g % 30000) {
            why = "dive " + std::to_string(i + 1) + ": \"" + rec.notes1 + "\" beside block \"" + rec.notes2 + "\"";
            return -1;
        }
    }
    if (generation < 0 || count != DivesOf(generation)) {
        why = std::to_string(count) + " dives for generation " + std::to_string(generation);
        return -1;
    }
    return generation;
}

class LogbookSaveSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path()
            / ("suite-saveset-" + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = (dir / "k.log").string();
        theSettings.m_advanced = 1;
        theLogbook.SetMessages(nullptr);
        theLogbook.RecordedMessages() = CRecordedMessages();
    }
    void TearDown() override
    {
        platform::setFileSetFault(0, FileSetFault::None);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
        theLogbookIo.New();
    }

    // Opens the logbook and returns its generation (-1 when it is a mixture).
    int Open()
    {
        theLogbook.Reset();
        theLogbook.RecordedMessages() = CRecordedMessages();
        EXPECT_TRUE(theLogbookIo.LoadFromPath(log)) << theLogbook.RecordedMessages().lastMessage;
        std::string why;
        const int generation = GenerationLoaded(why);
        EXPECT_GE(generation, 0) << why;
        return generation;
    }
    std::string Message() const { return theLogbook.RecordedMessages().lastMessage; }
    int Messages() const { return theLogbook.RecordedMessages().messageCount; }

    fs::path dir;
    std::string log;
};

constexpr const char* kRolledBack = "La derni\xE8re sauvegarde de ";

TEST_F(LogbookSaveSet, KilledAtRandomWhileSavingLeavesTheOldOrTheNewLogbook)
{
    MakeGeneration(0);
    ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    // The moments of the kills are random, drawn from a fixed seed; whatever they hit, the
    // pair must open whole.
    std::mt19937 random(20240611);
    int seen = 0;
    int rolledBack = 0;
    int interrupted = 0;  // kills that came between a journal and its removal
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves new generations, each with other dives and other blocks, until killed.
            for (int generation = seen + 1;; ++generation) {
                MakeGeneration(generation);
                if (!theLogbookIo.SaveToPath(log))
                    ::_exit(2);
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 25000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
        interrupted += fs::exists(platform::fileSetJournalPath(log));

        const int generation = Open();
        // The old logbook or a newer one, never one before what was already there.
        EXPECT_GE(generation, seen);
        if (Messages() > 0) {
            EXPECT_EQ(Message().rfind(kRolledBack, 0), 0u) << Message();
            ++rolledBack;
        }
        if (generation >= seen)
            seen = generation;
        // Whatever the save left is gone once the logbook has been opened and saved.
        ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "k.log" || name == "k.add") << name;
    }
    RecordProperty("generations", seen);
    RecordProperty("rolledBack", rolledBack);
    RecordProperty("interrupted", interrupted);
}

TEST_F(LogbookSaveSet, EveryStepStoppedOrFailedShowsItsOutcome)
{
    for (const FileSetFault fault : {FileSetFault::Stop, FileSetFault::Fail}) {
        for (int step = 0;; ++step) {
            SCOPED_TRACE(std::string(fault == FileSetFault::Stop ? "stopped" : "failed") + " after step "
                         + std::to_string(step));
            MakeGeneration(1);
            ASSERT_TRUE(theLogbookIo.SaveToPath(log));
            MakeGeneration(2);
            theLogbook.RecordedMessages() = CRecordedMessages();
            platform::setFileSetFault(step, fault);
            const bool saved = theLogbookIo.SaveToPath(log);
            if (!platform::fileSetFaultFired()) {
                EXPECT_TRUE(saved);
                break;
            }
            // Steps: two new files, two old ones kept, the journal, two renames, cleaning up.
            constexpr int kJournal = 5, kLastRename = 7;
            if (fault == FileSetFault::Fail) {
                EXPECT_EQ(saved, step >= kLastRename);
                if (!saved) {
                    EXPECT_EQ(theLogbook.m_modified, 1);
                    EXPECT_EQ(Messages(), 1);
                    EXPECT_NE(Message().find("k."), std::string::npos) << Message();
                    EXPECT_NE(Message().find("restent tels qu'ils \xE9taient"), std::string::npos) << Message();
                }
            }
            const bool finished = fault == FileSetFault::Stop ? step >= kJournal : step >= kLastRename;
            EXPECT_EQ(Open(), finished ? 2 : 1);
            // Opening says when the last save did not happen after all: never, here, since
            // a save stopped after its journal has every new file whole and is finished.
            EXPECT_EQ(Messages(), 0) << Message();
        }
    }
}

TEST_F(LogbookSaveSet, OpeningUndoesASaveWhoseNewFilesAreNotWholeAndSaysSo)
{
    MakeGeneration(1);
    ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    MakeGeneration(2);
    platform::setFileSetFault(6, FileSetFault::Stop);  // the logbook renamed, its companion not
    theLogbookIo.SaveToPath(log);
    ASSERT_TRUE(platform::fileSetFaultFired());
    fs::resize_file(dir / ".k.add~new", 100);  // as a power loss can leave it

    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(Message(), std::string(kRolledBack) + log
                             + " a \xE9t\xE9 interrompue et n'a pas eu lieu: le carnet est tel qu'il \xE9tait avant elle.");
    // Once is enough.
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(Messages(), 0);
}

TEST_F(LogbookSaveSet, InterruptedSaveThatCanBeNeitherFinishedNorUndoneIsRefused)
{
    MakeGeneration(1);
    ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    MakeGeneration(2);
    platform::setFileSetFault(6, FileSetFault::Stop);
    theLogbookIo.SaveToPath(log);
    fs::remove(dir / ".k.log~old");
    fs::remove(dir / ".k.add~new");
    theLogbook.Reset();
    theLogbook.RecordedMessages() = CRecordedMessages();
    EXPECT_FALSE(theLogbookIo.LoadFromPath(log));
    EXPECT_EQ(Messages(), 1);
    EXPECT_NE(Message().find("ni achev\xE9" "e ni annul\xE9" "e"), std::string::npos) << Message();
    EXPECT_EQ(theLogbook.m_diveCount, 0);
}

TEST_F(LogbookSaveSet, DiskFailuresLeaveTheOldPairAndSaySo)
{
    struct Case {
        const char* what;
        const char* named;  // a file the message must name
    };
    for (const Case c : {Case{"no space", "k.add"}, Case{"read-only folder", "k.log"},
                         Case{"second rename refused", "k.add"}}) {
        SCOPED_TRACE(c.what);
        MakeGeneration(1);
        ASSERT_TRUE(theLogbookIo.SaveToPath(log));
        MakeGeneration(2);
        theLogbook.RecordedMessages() = CRecordedMessages();
        const std::string what = c.what;
        bool saved = true;
        if (what == "no space") {
            // The companion blocks pass the file-size limit that the logbook stays within.
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit old {};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
            rlimit tight = old;
            tight.rlim_cur = 1000;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
            saved = theLogbookIo.SaveToPath(log);
            ::setrlimit(RLIMIT_FSIZE, &old);
        } else if (what == "read-only folder") {
            // Saved by a child as a user the folder does not let write (root would be let).
            fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            int pipe[2];
            ASSERT_EQ(::pipe(pipe), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    ::_exit(3);
                const bool ok = theLogbookIo.SaveToPath(log);
                const std::string text = (ok ? "saved\n" : "") + Message();
                (void)!::write(pipe[1], text.data(), text.size());
                ::_exit(0);
            }
            ::close(pipe[1]);
            std::string text;
            char buffer[512];
            ssize_t n;
            while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0)
                text.append(buffer, static_cast<std::size_t>(n));
            ::close(pipe[0]);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            saved = text.rfind("saved\n", 0) == 0;
            theLogbook.RecordedMessages().lastMessage = text;
            theLogbook.RecordedMessages().messageCount = 1;
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        } else {
            // The logbook is renamed into place and the companion's rename is refused.
            platform::setFileSetFault(6, FileSetFault::Fail);
            saved = theLogbookIo.SaveToPath(log);
            EXPECT_TRUE(platform::fileSetFaultFired());
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(Messages(), 1);
        EXPECT_NE(Message().find(c.named), std::string::npos) << Message();
        EXPECT_EQ(theLogbook.m_modified, 1);
        EXPECT_EQ(Open(), 1);
        EXPECT_EQ(Messages(), 0) << Message();
    }
}

TEST_F(LogbookSaveSet, PathsAreShownAsTypedAndThoseThatAreNotUtf8StillOpen)
{
    // "Plongées" typed on this system: UTF-8 bytes in the path, Windows-1252 in the texts.
    const fs::path accents = dir / "Plong\xC3\xA9" "es";
    fs::create_directories(accents);
    log = (accents / "k.log").string();
    MakeGeneration(1);
    ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    EXPECT_EQ(Open(), 1);

    // A refusal.
    const std::string broken = (accents / "b.log").string();
    std::ofstream(broken) << "junk";
    theLogbook.RecordedMessages() = CRecordedMessages();
    EXPECT_FALSE(theLogbookIo.LoadFromPath(broken));
    EXPECT_EQ(Message().rfind("Le fichier " + (dir / "Plong\xE9" "es" / "b.log").string() + " est refus\xE9", 0), 0u)
        << Message();

    // A failed save: a folder stands where the companion goes.
    fs::create_directories(accents / "f.add" / "x");
    theLogbook.RecordedMessages() = CRecordedMessages();
    EXPECT_FALSE(theLogbookIo.SaveToPath((accents / "f.log").string()));
    EXPECT_NE(Message().find((dir / "Plong\xE9" "es" / "f.add").string()), std::string::npos) << Message();
    EXPECT_EQ(Message().find("\xC3\xA9"), std::string::npos) << Message();

    // A name that is not UTF-8 (Windows-1252 bytes from elsewhere) saves, opens and shows
    // with a replacement mark.
    log = (dir / "Plong\xE9" "e.log").string();
    MakeGeneration(3);
    ASSERT_TRUE(theLogbookIo.SaveToPath(log));
    EXPECT_TRUE(fs::exists(dir / "Plong\xE9" "e.add"));
    EXPECT_EQ(Open(), 3);
    EXPECT_EQ(theLogbook.m_logbookPath, log);
    fs::remove(log);
    theLogbook.RecordedMessages() = CRecordedMessages();
    std::ofstream(log) << "junk";
    EXPECT_FALSE(theLogbookIo.LoadFromPath(log));
    EXPECT_NE(Message().find((dir / "Plong?e.log").string()), std::string::npos) << Message();
}

} // namespace

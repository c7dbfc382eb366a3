// kvreplay through its executable: the replay of a logbook's dive as lines of numbers,
// the same as the model gives in this process, and its refusals.

#include "ReplayFixture.h"
#include "tests/support/KvRawProfile.h"

#include "kovenwin/core/DiveCollection.h"
#include "platform/base/FileIo.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Each test gets its own folder with a logbook and the tables. The program under test runs as a
// child process, so everything it needs must be on disk before run is called.
class KvReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Desktop is global; without the reset, settings left by another test could change the
        // replay done in this process.
        Desktop = TDesktopRec();
        auto book = std::make_unique<TDiveCollection>();
        book->Add(kvprofile::dive(kvprofile::decoPlan(), 5));
        // Dive 6 has a number and a date but no samples, for the refusal of a dive without a
        // profile.
        auto typed = std::make_unique<TDiveRec>();
        typed->Number = 6;
        typed->Date = book->Items(0)->Date + 1;
        book->Add(std::move(typed));
        std::string error;
        ASSERT_TRUE(book->SaveToFile(logbook, nullptr, true, &error)) << error;
        for (const TTableFile* f : kTableFiles)
            ASSERT_TRUE(platform::writeFileAtomic(dir.filePath(f->ShippedName).toStdString(), KvTableBytes(*f)));
    }

    Outcome run(const QStringList& args)
    {
        QProcess p;
        // Setting a process environment replaces the whole of it, so the variable is added to a
        // copy of the system's.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SUITE_PROGRAM_DIR", dir.path());
        p.setProcessEnvironment(env);
        p.start(SUITE_BIN_DIR "/kvreplay", args);
        // A timeout or a failed start is reported here, but run still returns an outcome, so the
        // caller's checks fail as well.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }

    // Must stay declared before logbook, whose initialiser asks it for a path; members are built
    // in this order.
    QTemporaryDir dir;
    std::string logbook = dir.filePath("Deco.log").toStdString();
};

} // namespace

TEST_F(KvReplayTest, PrintsEverySampleAndTheSummaryAsTheModelComputesThem)
{
    const Outcome r = run({QString::fromStdString(logbook), "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The same dive replayed here.
    std::unique_ptr<TDiveRec> dive = kvprofile::dive(kvprofile::decoPlan(), 5);
    TDiveBuffer buffer;
    TDiveRec::ComputeProfile(buffer, *dive);
    TReplayModel m;
    replay::loadShipped(m);
    // The index stands before the first sample, so the first step computes sample 0.
    ReplayIndex = -1;
    ASSERT_TRUE(m.ResetModel(buffer, dive.get(), nullptr));
    std::ostringstream want;
    while (AdvanceReplay(m) == TReplayAdvance::Stepped) {
        // After a step the index names the sample just computed, so it is read only once the step
        // is done.
        const TSample& s = buffer.Samples[std::size_t(ReplayIndex)];
        want << ReplayIndex << ' ' << int(s.CeilingLevel) << ' ' << s.NoStopMinutes << ' ' << s.FirstStopMinutes
             << ' ' << s.TotalAscentMinutes;
        for (int l : s.Loading)
            want << ' ' << l;
        want << ' ' << int(s.UptakeMask) << ' ' << int(s.OxDosePercent) << '\n';
    }
    // Taken in a statement of its own, so that DiveType is read after ReplaySummary has had the
    // dive.
    const int summary = ReplaySummary(*dive, buffer, m.DecoDive);
    want << "summary " << summary << ' ' << dive->DiveType << '\n';
    EXPECT_EQ(r.out, want.str());
    EXPECT_EQ(m.DecoDive, 1);
    // A dive with decompression has 0x80 added to its minutes.
    EXPECT_GT(summary, 0x80);
    // Samples 0 to LastSample make LastSample + 1 lines, and the summary is one more.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), buffer.LastSample + 2);
}

TEST_F(KvReplayTest, RefusalsSayWhyOnStandardErrorWithTheirStatus)
{
    struct Case {
        const char* what;
        QStringList args;
        int status;
        const char* says;
    };
    const std::string bad = dir.filePath("bad.log").toStdString();
    ASSERT_TRUE(platform::writeFileAtomic(bad, "no logbook"));
    // Faults in the arguments, the logbook or the chosen dive give status 1. "5x" must not pass as
    // dive 5, although that dive exists.
    const Case cases[] = {
        {"no arguments", {}, 1, "usage"},
        {"refused logbook", {QString::fromStdString(bad), "5"}, 1, "bad.log"},
        {"missing logbook", {dir.filePath("none.log"), "5"}, 1, "none.log"},
        {"unknown number", {QString::fromStdString(logbook), "7"}, 1, "no dive number 7"},
        {"no number", {QString::fromStdString(logbook), "5x"}, 1, "no dive number"},
        {"no profile", {QString::fromStdString(logbook), "6"}, 1, "no profile"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
    }
    // A table that cannot be used gives status 2 instead. Dropping the first byte leaves the file
    // one byte short, and the whole file is written back at the end of each round, so that only
    // one table is bad at a time.
    for (const TTableFile* f : {&kRealFile, &kAscFile}) {
        const std::string path = dir.filePath(f->ShippedName).toStdString();
        ASSERT_TRUE(platform::writeFileAtomic(path, KvTableBytes(*f).substr(1)));
        const Outcome r = run({QString::fromStdString(logbook), "5"});
        EXPECT_EQ(r.status, 2) << f->Name;
        EXPECT_NE(r.err.find(f->Name), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_TRUE(platform::writeFileAtomic(path, KvTableBytes(*f)));
    }
}

// Runs the mn90calc program and compares its standard output and exit status as exact text.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

const std::string kProgram = SUITE_BIN_DIR "/mn90calc";
const std::string kExpected = SUITE_TEST_DIR "/expected/";
const std::string kLists = SUITE_TEST_DIR "/lists/";

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
};

std::string readAll(int fd)
{
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buf, static_cast<size_t>(n));
    return text;
}

// Starts a program without a shell; stdin is /dev/null, stdout and stderr are captured.
Outcome spawn(const std::string &path, const std::vector<std::string> &argv, bool searchPath = false)
{
    Outcome r;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = searchPath ? posix_spawnp(&pid, path.c_str(), &fa, nullptr, args.data(), environ)
                        : posix_spawn(&pid, path.c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        return r;
    }
    // stderr stays small; read stdout to its end first, then stderr.
    r.out = readAll(out[0]);
    r.err = readAll(err[0]);
    close(out[0]);
    close(err[0]);
    int st = 0;
    while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
    return r;
}

Outcome mn90(std::vector<std::string> args)
{
    args.insert(args.begin(), "mn90calc");
    return spawn(kProgram, args);
}

std::string readFile(const std::string &name)
{
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const std::string &name, const std::string &text)
{
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << text;
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> v;
    std::istringstream s(text);
    std::string l;
    while (std::getline(s, l))
        v.push_back(l);
    return v;
}

std::string tempDir()
{
    std::string pattern = testing::TempDir() + "mn90calc-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char *d = mkdtemp(buf.data());
    return d ? std::string(d) + "/" : testing::TempDir();
}

const std::string kRule(71, '-');

// The summary line of a report: the line before the closing rule.
std::string summaryLine(const std::string &out)
{
    std::vector<std::string> v = lines(out);
    return v.size() >= 2 ? v[v.size() - 2] : std::string();
}

// ---------------------------------------------------------------------------------------
// Whole outputs against stored texts.

struct Case {
    const char *name;
    std::vector<std::string> args;
    int status;
};

class Mn90Output : public testing::TestWithParam<Case> {};

TEST_P(Mn90Output, MatchesStoredText)
{
    const Case &c = GetParam();
    std::vector<std::string> args = c.args;
    for (std::string &a : args)
        if (a.rfind("@lists/", 0) == 0)
            a = kLists + a.substr(7);
    Outcome r = mn90(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    std::string expected = readFile(kExpected + c.name + ".txt");
    ASSERT_FALSE(expected.empty()) << "missing fixture " << c.name;
    EXPECT_EQ(r.out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Mn90Output,
    testing::Values(
        // Without a mode the usage text is the whole answer, and the run succeeds.
        Case{"usage", {}, 0},
        Case{"nostop_20_40", {"-p", "20", "-t", "40"}, 0},
        // Several raw stops at one depth merge into one stop.
        Case{"onestop_30_40", {"-p", "30", "-t", "40"}, 0},
        Case{"stops_45_30", {"-p", "45", "-t", "30"}, 0},
        // Repetitive dive: group F, two hours at the surface, 11 minutes of penalty.
        Case{"repetitive_30_30_F_2h", {"-p", "30", "-t", "30", "-gps", "f", "-it", "2"}, 0},
        Case{"verbose_45_30", {"-v", "-p", "45", "-t", "30"}, 0},
        Case{"verbose_repetitive", {"-p", "20", "-t", "20", "-gps", "b", "-it", "1.25", "-v"}, 0},
        // Every option check fails: every message, then the usage text.
        Case{"checks_all",
             {"-a", "7000", "-d", "0.9", "-gps", "z", "-it", "0.2", "-pa", "2", "-vr", "30",
              "-n2", "1", "-dp", "9", "-p", "20", "-t", "20"},
             255},
        Case{"checks_interval_alone", {"-p", "20", "-t", "20", "-it", "0.2"}, 255},
        Case{"checks_depth_time", {"-p", "101", "-t", "360.1"}, 255},
        Case{"table", {"-mn90"}, 0},
        // The list stops at the depth out of range; "Commentaires" is an unmarked word and
        // so a bottom time of 0 at depth 0.
        Case{"list_comments", {"-f", "@lists/comments.lst"}, 255}));

// ---------------------------------------------------------------------------------------
// Command line.

TEST(Mn90CommandLine, RepeatedOptionKeepsItsLastValue)
{
    Outcome twice = mn90({"-p", "10", "-t", "15", "-p", "20", "-t", "40"});
    Outcome once = mn90({"-p", "20", "-t", "40"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, once.out);
    EXPECT_EQ(twice.out, readFile(kExpected + "nostop_20_40.txt"));
}

TEST(Mn90CommandLine, OptionLastWithoutValue)
{
    // A value-less option at the end is not found; the others still count.
    Outcome dp = mn90({"-p", "20", "-t", "40", "-dp"});
    EXPECT_EQ(dp.status, 0);
    EXPECT_EQ(dp.out, readFile(kExpected + "nostop_20_40.txt"));

    // The last occurrence of -t has no value: -t counts as not given, even with an earlier
    // value, so there is no dive to compute and the usage text is shown.
    Outcome t = mn90({"-p", "20", "-t", "40", "-t"});
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, readFile(kExpected + "usage.txt"));
}

TEST(Mn90CommandLine, NitrogenAsFractionOrPercentage)
{
    Outcome pct = mn90({"-p", "30", "-t", "40", "-n2", "79"});
    Outcome frac = mn90({"-p", "30", "-t", "40", "-n2", "0.79"});
    EXPECT_EQ(pct.status, 0);
    EXPECT_EQ(pct.out, frac.out);
    EXPECT_NE(pct.out.find("      %N2       :   79 %\n"), std::string::npos);

    // 1 is a fraction of 1, not 1 %.
    Outcome one = mn90({"-p", "30", "-t", "40", "-n2", "1"});
    EXPECT_EQ(one.status, 255);
    EXPECT_EQ(one.out.rfind("\n         Erreur % Azote de l'air respiré \nMN90:\n", 0), 0u);
}

TEST(Mn90CommandLine, ConversionsRoundUp)
{
    Outcome d = mn90({"-p", "20", "-t", "40", "-d", "1.0151"});
    EXPECT_EQ(d.status, 0);
    EXPECT_NE(d.out.find("      Densité   :  1.016 kg/l\n"), std::string::npos);

    Outcome pt = mn90({"-p", "20.2", "-t", "40.5"});
    EXPECT_EQ(pt.status, 0);
    EXPECT_NE(pt.out.find("      Profondeur:   21 m\n      Duree     : 40.5 mn\n"),
              std::string::npos);
    EXPECT_NE(pt.out.find("\t2\t40.5\t-21\n"), std::string::npos);
    EXPECT_EQ(summaryLine(pt.out).rfind("Prof. 21m, t:40.5', ", 0), 0u);
}

TEST(Mn90CommandLine, LimitsOfTheUsageTextAreAccepted)
{
    struct Limit {
        std::vector<std::string> inRange;
        std::vector<std::string> outside;
        const char *message;
        int inRangeStatus = 0;
    };
    const std::vector<Limit> limits = {
        {{"-p", "0"}, {"-p", "-1"}, "\n         Erreur profondeur \n"},
        {{"-p", "100"}, {"-p", "100.1"}, "\n         Erreur profondeur \n"},
        {{"-t", "360"}, {"-t", "360.01"}, "\n         Erreur temps \n"},
        {{"-a", "6500"}, {"-a", "6500.5"}, "\n         Erreur altitude \n"},
        {{"-d", "1"}, {"-d", "0.999"}, "\n         Erreur densité eau \n"},
        {{"-d", "1.1"}, {"-d", "1.1001"}, "\n         Erreur densité eau \n"},
        // Accepted, but 5 m cannot bring the 120-minute compartment to group P's tension:
        // the penalty has no value and the dive fails.
        {{"-gps", "P", "-it", "0.25"}, {"-gps", "P", "-it", "0.24"},
         "\n         Erreur intervalle \n", 255},
        {{"-gps", "a", "-it", "12"}, {"-gps", "a", "-it", "12.01"},
         "\n         Erreur intervalle \n"},
        {{"-gps", "p", "-it", "2"}, {"-gps", "Q", "-it", "2"}, "\n         Erreur gps \n"},
        // Accepted, but at 0.1 bar the stop at 3 m can never end: the dive fails.
        {{"-pa", "0.1"}, {"-pa", "0.09"}, "\n         Erreur pression atmosphérique \n", 255},
        {{"-pa", "1.1"}, {"-pa", "1.11"}, "\n         Erreur pression atmosphérique \n"},
        {{"-vr", "1"}, {"-vr", "0.9"}, "\n         Erreur vitesse de remontée \n"},
        {{"-vr", "25"}, {"-vr", "25.1"}, "\n         Erreur vitesse de remontée \n"},
        {{"-n2", "10"}, {"-n2", "0.09"}, "\n         Erreur % Azote de l'air respiré \n"},
        {{"-n2", "0.85"}, {"-n2", "86"}, "\n         Erreur % Azote de l'air respiré \n"},
        {{"-dp", "1"}, {"-dp", "0.9"}, "\n         Erreur intervale hauteur de palier \n"},
        {{"-dp", "8"}, {"-dp", "8.1"}, "\n         Erreur intervale hauteur de palier \n"},
    };
    for (const Limit &l : limits) {
        std::vector<std::string> ok = {"-p", "5", "-t", "5"};
        ok.insert(ok.end(), l.inRange.begin(), l.inRange.end());
        Outcome in = mn90(ok);
        EXPECT_EQ(in.status, l.inRangeStatus) << ok[4] << " " << ok[5];
        // Accepted: the report, or the error line of a dive that cannot be computed.
        EXPECT_EQ(in.out.rfind(l.inRangeStatus == 0 ? "\n" + kRule + "\n" : std::string("Erreur, la plong"), 0), 0u)
            << ok[4] << " " << ok[5];

        std::vector<std::string> bad = {"-p", "5", "-t", "5"};
        bad.insert(bad.end(), l.outside.begin(), l.outside.end());
        Outcome out = mn90(bad);
        EXPECT_EQ(out.status, 255) << bad[4] << " " << bad[5];
        EXPECT_EQ(out.out.rfind(std::string(l.message) + "MN90:\n", 0), 0u)
            << bad[4] << " " << bad[5];
    }
}

TEST(Mn90CommandLine, GroupAloneFailsThePairCheck)
{
    Outcome r = mn90({"-p", "20", "-t", "20", "-gps", " c"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out.rfind("\n         Erreur: gps et intervalle doivent etre définis simultanment\n"
                          "MN90:\n   usage: mn90calc\n",
                          0),
              0u);
}

TEST(Mn90CommandLine, TableWinsOverList)
{
    Outcome both = mn90({"-f", "/nonexistent/list.lst", "-mn90"});
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.out, readFile(kExpected + "table.txt"));
}

TEST(Mn90CommandLine, MissingListFile)
{
    Outcome r = mn90({"-f", "/nonexistent/list.lst"});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "Erreur, fichier non trouvé: /nonexistent/list.lst\n");

    // A folder is no list file, although it opens for reading here.
    std::string dir = tempDir();
    Outcome folder = mn90({"-f", dir});
    EXPECT_EQ(folder.status, 255);
    EXPECT_EQ(folder.out, "Erreur, fichier non trouvé: " + dir + "\n");
}

// ---------------------------------------------------------------------------------------
// Model.

TEST(Mn90Model, WholeTableLineByLine)
{
    Outcome r = mn90({"-mn90"});
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> v = lines(r.out);
    // Every pair of the built-in table, in order: 409 summaries.
    ASSERT_EQ(v.size(), 409u);
    EXPECT_EQ(v.front().rfind("Prof.  6m, t:  15', ", 0), 0u);
    EXPECT_EQ(v.back().rfind("Prof. 65m, t:  15', ", 0), 0u);
    // The line of 10 m ends with a blank, a tab and a blank: its last time is still read.
    EXPECT_EQ(v[36].rfind("Prof. 10m, t: 360', ", 0), 0u);
    EXPECT_EQ(v[37].rfind("Prof. 12m, t:   5', ", 0), 0u);
}

TEST(Mn90Model, FailedComputationShowsAnErrorLineInsteadOfAResult)
{
    // At 6500 m the air breathed at the stop holds more nitrogen than the next stop allows:
    // with 85 % nitrogen the logarithm has no argument, with 4 m spacing it would give a
    // negative time (and the same stops again and again). At depth 0 no bottom time brings
    // the 120-minute compartment to the previous dive's group. None of these dives has a
    // result: one error line for it, and the error status.
    struct Failing {
        std::vector<std::string> args;
        const char *line;
    };
    const Failing dives[] = {
        {{"-p", "20", "-t", "60", "-a", "6500", "-n2", "85"}, "Prof. 20m, t: 60'"},
        {{"-p", "70", "-t", "1", "-a", "6500", "-dp", "4"}, "Prof. 70m, t: 1'"},
        {{"-p", "0", "-t", "10", "-gps", "A", "-it", "2"}, "Prof. 0m, t: 10'"},
    };
    for (const Failing &f : dives) {
        Outcome r = mn90(f.args);
        EXPECT_EQ(r.status, 255) << f.line;
        EXPECT_EQ(r.out, std::string("Erreur, la plongée ") + f.line + " ne peut pas être calculée\n");
    }
}

TEST(Mn90List, FailingPairBetweenGoodOnesGetsItsErrorLineAndTheRunItsStatus)
{
    // With group P after 15 minutes, 5 m cannot make up the penalty; 40 m can.
    std::string dir = tempDir();
    writeFile(dir + "mixed.lst", "P40 10\nP5 10\nP40 15\n");
    Outcome list = mn90({"-f", dir + "mixed.lst", "-gps", "P", "-it", "0.25"});
    EXPECT_EQ(list.status, 255);
    std::vector<std::string> v = lines(list.out);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], "Erreur, la plongée Prof. 5m, t: 10' ne peut pas être calculée");
    // The good pairs print exactly as they do alone.
    for (const auto &[index, time] : {std::pair{0, "10"}, std::pair{2, "15"}}) {
        writeFile(dir + "one.lst", std::string("P40 ") + time + "\n");
        Outcome one = mn90({"-f", dir + "one.lst", "-gps", "P", "-it", "0.25"});
        EXPECT_EQ(one.status, 0);
        EXPECT_EQ(v[static_cast<std::size_t>(index)] + "\n", one.out);
    }

    // In the whole table a failure stops the run, after its error line.
    Outcome table = mn90({"-mn90", "-a", "6500", "-n2", "85"});
    EXPECT_EQ(table.status, 255);
    EXPECT_EQ(lines(table.out).back().rfind("Erreur, la plongée Prof. ", 0), 0u);
}

TEST(Mn90Model, NegativePenaltyRoundsToZeroMinutes)
{
    // With 85 % nitrogen the surface tension is above group A's bound: the penalty is a few
    // seconds below zero, which is 0 whole minutes (never "-0").
    Outcome r = mn90({"-p", "20", "-t", "30", "-gps", "A", "-it", "2", "-n2", "85"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Majoration:    0mn\n"), std::string::npos);
    EXPECT_NE(summaryLine(r.out).find(", majo:   0', "), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Lists.

TEST(Mn90List, LastWordWithoutNewLineIsNotComputed)
{
    Outcome r = mn90({"-f", kLists + "no-final-newline.lst"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> v = lines(r.out);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].rfind("Prof. 15m, t:  15', ", 0), 0u);
}

TEST(Mn90List, LongWordIsCut)
{
    // 140 zeros then a 5: cut at 127 characters the word is a depth of 0, and the cut part
    // is not read as a further word.
    std::string dir = tempDir();
    writeFile(dir + "long.lst", "P" + std::string(140, '0') + "5 10\n");
    Outcome r = mn90({"-f", dir + "long.lst"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> v = lines(r.out);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].rfind("Prof.  0m, t:  10', ", 0), 0u);
}

TEST(Mn90List, PrecisionCarriesFromOneSummaryToTheNext)
{
    std::string dir = tempDir();
    writeFile(dir + "third.lst", "P10 0.33 0.33\n");
    Outcome r = mn90({"-f", dir + "third.lst"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> v = lines(r.out);
    ASSERT_EQ(v.size(), 2u);
    // The first summary starts at the stream's initial precision of 6, the second one
    // with the 9 that the density of the first left set.
    EXPECT_EQ(v[0],
              "Prof. 10m, t:0.333333', A.    0m, ro: 1.015kg/l Patm. 0.97b, Vr:15m/mn, "
              "N2%:79.03, Dp:  3m,  |  GPS: + (0.769611072)");
    EXPECT_EQ(v[1],
              "Prof. 10m, t:0.333333333', A.    0m, ro: 1.015kg/l Patm. 0.97b, Vr:15m/mn, "
              "N2%:79.03, Dp:  3m,  |  GPS: + (0.769611072)");
}

TEST(Mn90Report, PrecisionCarriesIntoTheSummary)
{
    Outcome r = mn90({"-p", "10", "-t", "0.33"});
    EXPECT_EQ(r.status, 0);
    // The report writes the time at 6 digits, the curve at 12; the summary starts with 12.
    EXPECT_NE(r.out.find("      Duree     : 0.333333 mn\n"), std::string::npos);
    EXPECT_NE(r.out.find("\t2\t0.333333333333\t-10\n"), std::string::npos);
    EXPECT_EQ(summaryLine(r.out),
              "Prof. 10m, t:0.333333333333', A.    0m, ro: 1.015kg/l Patm. 0.97b, Vr:15m/mn, "
              "N2%:79.03, Dp:  3m,  |  GPS: + (0.769611072)");
}

// ---------------------------------------------------------------------------------------
// gnuplot files. The program writes them under the fixed folder /C/temp.

class Mn90Gnuplot : public testing::Test {
protected:
    void SetUp() override
    {
        mkdir("/C", 0755);
        mkdir("/C/temp", 0755);
        struct stat st;
        if (stat("/C/temp", &st) != 0 || !S_ISDIR(st.st_mode) || access("/C/temp", W_OK) != 0)
            GTEST_SKIP() << "the fixed folder /C/temp cannot be created or written here";
        clean();
    }
    void TearDown() override { clean(); }

    static void clean()
    {
        unlink("/C/temp/mn90.plt");
        unlink("/C/temp/mn90.dat");
        for (const char *n : {"001", "002", "003", "004"})
            unlink((std::string("/C/temp/mn90.dat-") + n).c_str());
    }

    void checkSingle();
    void checkList();

    // Points the script at the real folder and lets gnuplot read it without a display.
    static void expectGnuplotAccepts(const std::string &script)
    {
        if (access("/usr/bin/gnuplot", X_OK) != 0)
            GTEST_SKIP() << "gnuplot is not installed";
        std::string s = script;
        auto replaceAll = [&s](const std::string &from, const std::string &to) {
            for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
                s.replace(p, from.size(), to);
        };
        replaceAll("cd 'C:\\temp'", "cd '/C/temp'");
        replaceAll("C:\\temp\\", "/C/temp/");
        std::string dir = tempDir();
        writeFile(dir + "check.plt", "set terminal dumb\nset output '/dev/null'\n" + s);
        Outcome g = spawn("gnuplot", {"gnuplot", dir + "check.plt"}, true);
        EXPECT_EQ(g.status, 0) << g.err;
        EXPECT_EQ(g.err, "");
    }
};

// One test for both runs: the folder and its file names are fixed, so two tests running at
// once would write over each other's files.
TEST_F(Mn90Gnuplot, SingleDiveThenList)
{
    checkSingle();
    if (HasFatalFailure() || IsSkipped())
        return;
    clean();
    checkList();
}

void Mn90Gnuplot::checkSingle()
{
    Outcome r = mn90({"-p", "20", "-t", "40", "-gnuplot"});
    EXPECT_EQ(r.status, 0);
    // The report itself is unchanged by the option.
    EXPECT_EQ(r.out, readFile(kExpected + "nostop_20_40.txt"));

    // Curve of a dive without stop: columns 4 and 5 widen the range by a minute and a metre.
    EXPECT_EQ(lines(readFile("/C/temp/mn90.dat")),
              (std::vector<std::string>{"0\t-0\t0\t-1\t1", "0\t-20\t1\t-1\t1",
                                        "40\t-20\t2\t-1\t1", "40\t-10\t3\t-1\t1",
                                        "41.3333\t-10\t4\t-1\t1", "41.3333\t-0\t5\t42.3333\t-21",
                                        ""}));
    std::string script = readFile("/C/temp/mn90.plt");
    EXPECT_EQ(lines(script),
              (std::vector<std::string>{
                  "cd 'C:\\temp'", "set xlabel 'Temps de plongée'",
                  "set ylabel 'Profondeur de plongée'",
                  "plot 'C:\\temp\\mn90.dat' using 1:2 t '20 m, 40 mn' w l lt 3, "
                  "'C:\\temp\\mn90.dat' using 4:5 notitle w p lt 0",
                  "pause -1", ""}));
    expectGnuplotAccepts(script);

    // A second run starts both files anew.
    mn90({"-p", "20", "-t", "40", "-gnuplot"});
    EXPECT_EQ(readFile("/C/temp/mn90.plt"), script);
    EXPECT_EQ(lines(readFile("/C/temp/mn90.dat")).size(), 7u);
}

void Mn90Gnuplot::checkList()
{
    std::string dir = tempDir();
    writeFile(dir + "two.lst", "P20 40\nP30 40\n");
    Outcome r = mn90({"-gnuplot", "-f", dir + "two.lst"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines(r.out).size(), 2u);

    std::vector<std::string> first = lines(readFile("/C/temp/mn90.dat-001"));
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[5], "41.3333\t-0\t5\t42.3333\t-21");

    // 30 m for 40 minutes: seven stops of the first compartments at 3 m, 1432 s in all.
    std::vector<std::string> second = lines(readFile("/C/temp/mn90.dat-002"));
    ASSERT_EQ(second.size(), 21u);
    EXPECT_EQ(second[0], "0\t-0\t0\t-1\t1");
    EXPECT_EQ(second[5], "41.8\t-3\t5\t-1\t1");
    EXPECT_EQ(second[19], "65.6667\t-0\t19\t66.6667\t-31");
    EXPECT_EQ(second[20], "");

    std::string script = readFile("/C/temp/mn90.plt");
    // Only the first dive's part carries the folder and the labels.
    EXPECT_EQ(lines(script),
              (std::vector<std::string>{
                  "cd 'C:\\temp'", "set xlabel 'Temps de plongée'",
                  "set ylabel 'Profondeur de plongée'",
                  "plot 'C:\\temp\\mn90.dat-001' using 1:2 t '20 m, 40 mn' w l lt 3, "
                  "'C:\\temp\\mn90.dat-001' using 4:5 notitle w p lt 0",
                  "pause -1", "",
                  "plot 'C:\\temp\\mn90.dat-002' using 1:2 t '30 m, 40 mn' w l lt 3, "
                  "'C:\\temp\\mn90.dat-002' using 4:5 notitle w p lt 0",
                  "pause -1", ""}));
    expectGnuplotAccepts(script);
}

} // namespace

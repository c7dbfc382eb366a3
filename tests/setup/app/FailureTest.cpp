// Installations that fail: each says why in its boxes (in English and in German), and
// leaves the installation before it whole and the folder without a trace of its own.
#include "SetupHarness.h"

#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

namespace {

using platform::Answer;
using platform::ShownMessage;

// Starts each test from a finished installation and a newer medium, so that a failed run has
// something to damage. The snapshot in earlier is what the folder is compared with afterwards.
class SetupFailureTest : public SetupTest {
protected:
    // An earlier installation of edition 1, then edition 2 on the medium.
    void SetUp() override
    {
        SetupTest::SetUp();
        installWell();
        // Taken after the good installation and before any failing one; edition 2 goes onto the
        // medium only then, so a file of it in the folder shows up as a difference.
        earlier = folderFiles();
        writeMedium(2);
    }
    // Runs an installation that fails; the boxes it showed.
    std::vector<ShownMessage> installFailing(const std::string& folder = {}, int language = 0)
    {
        // The script keeps the messages of all runs, so their number is noted first and only the
        // later ones are returned. That lets a test call this in a loop.
        const std::size_t before = script.messages().size();
        // The answers are lined up before the run because the boxes open inside it: Cancel for the
        // error, then OK for the closing message.
        script.answerMessage(Answer::Cancel).answerMessage(Answer::Ok);
        install(folder, language);
        // Both are read while the program still exists; the reset below ends it, so the next run
        // starts afresh.
        EXPECT_FALSE(program->install().isShown());
        EXPECT_TRUE(program->install().Failed);
        program.reset();
        return {script.messages().begin() + static_cast<std::ptrdiff_t>(before), script.messages().end()};
    }
    void expectEarlierWhole()
    {
        // The whole maps are compared, so a file left over fails the test just as a lost or
        // changed one does.
        EXPECT_EQ(folderFiles(), earlier);
    }

    std::map<std::string, std::string> earlier;
};

TEST_F(SetupFailureTest, MediumFileMissingFirstOrInTheMiddleOrDamaged)
{
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"missing first", "KOVENWIN.EX_", [](const std::string& p) { std::remove(p.c_str()); },
         "Unable to open source file"},
        {"missing in the middle", "KVEPS.TA_", [](const std::string& p) { std::remove(p.c_str()); },
         "Unable to open source file"},
        {"cut short", "KVFIKT.TA_", [](const std::string& p) { ::truncate(p.c_str(), 40); },
         "Unable to read from source file"},
        {"a name that is no file's", "README.TX_",
         [](const std::string& p) {
             std::string bytes = read(p);
             // One byte is replaced and the length stays the same: the file can still be opened
             // and read, and the failure comes at the destination.
             bytes[9] = '/';
             platform::writeFileAtomic(p, bytes);
         },
         "Unable to open destination file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the one before has removed or damaged a file on it.
        writeMedium(2);
        c.spoil(path(std::string("medium/") + c.file));
        const std::vector<ShownMessage> boxes = installFailing();
        // Fatal, because the lines below index both boxes.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::Cancel);
        EXPECT_EQ(boxes[0].buttonTexts, std::vector<std::string>{"Cancel"});
        // The first line holds the reason and is compared exactly; the file's name is looked for
        // anywhere in the text. Without a line break find gives npos, and substr then takes the
        // whole text.
        EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\n')), c.text);
        EXPECT_NE(boxes[0].text.find(c.file), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[1].text, "Installation incomplete");
        EXPECT_EQ(boxes[1].caption, "Information");
        expectEarlierWhole();
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(SetupFailureTest, FullDiskLeavesTheEarlierInstallation)
{
    // A file-size limit makes the expansion's writes fail as a full disk would.
    std::string big(100000, '\0');
    // The content only has to expand to 100000 bytes, well past the 60000 allowed below. The
    // packed file is written before the limit is set.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 3);
    std::string packed;
    ASSERT_TRUE(platform::lzCompress(big, 'B', packed));
    ASSERT_TRUE(platform::writeFileAtomic(path("medium/KVREAL.TA_"), packed));
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored by now: by default it would kill the process at the first write past the
    // limit, while ignored it lets the write fail with an error.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again.
    tight.rlim_cur = 60000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::vector<ShownMessage> boxes = installFailing({}, 1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The old limit is back before the first assertion, since a fatal one would return and leave
    // the tight limit to the tests that follow.
    ASSERT_EQ(boxes.size(), 2u);
    // The reason stays in English even when language 1 is chosen; the button and the closing
    // message are German.
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\n')), "Unable to write to destination file");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].buttonTexts, std::vector<std::string>{"Abbruch"});
    EXPECT_EQ(boxes[1].text, "Installation nicht komplett");
    EXPECT_EQ(boxes[1].caption, "Information");
    expectEarlierWhole();
}

TEST_F(SetupFailureTest, FolderThatCannotBeMadeLeavesNothing)
{
    ASSERT_TRUE(platform::writeFileAtomic(path("home/file"), "x"));
    const std::set<std::string> before = filesInRoot();
    // Three ways to be refused: a folder below a plain file, a relative path, and a path that
    // starts with another user's home. Each is named in the message just as it was given.
    for (const std::string& folder : {path("home/file/KOVENWIN"), std::string("KOVENWIN"), std::string("~user/x")}) {
        SCOPED_TRACE(folder);
        const std::vector<ShownMessage> boxes = installFailing(folder, 1);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\n')), "Unable to create the directory " + folder);
        EXPECT_GT(boxes[0].text.size(), boxes[0].text.find('\n') + 1) << "the reason follows";
        EXPECT_EQ(boxes[1].text, "Installation nicht komplett");
        EXPECT_EQ(filesInRoot(), before);
    }
    // Folders the run made are removed when it fails later.
    std::remove(path("medium/README.TX_").c_str());
    // With README.TX_ gone the run fails only after it has made its folders. The check is on the
    // topmost new one, home/new, so nothing below it can be left either.
    installFailing(path("home/new/deeper/KOVENWIN"));
    EXPECT_FALSE(QDir(QString::fromStdString(path("home/new"))).exists());
    expectEarlierWhole();
}

TEST_F(SetupFailureTest, UnwritableFolderLeavesTheEarlierInstallation)
{
    // The expansion runs in a child as a user the folder does not let write (root would be
    // let); the child runs no window.
    ::chmod(root.path().toLocal8Bit().constData(), 0755);
    ::chmod(path("home/KOVENWIN").c_str(), 0555);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is given up before the user, because a process that is no longer root may not
        // change its group. Exit code 9 tells a failed switch apart from the expected 3.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(9);
        // The result of ExpandCopy travels to the parent as the exit status. The child leaves
        // through _exit, which runs no exit handlers, so it does not repeat the clean-up that
        // belongs to the parent.
        TExpandedFile expanded;
        ::_exit(ExpandCopy(path("medium/KOVENWIN.EX_"), installed("KOVENWIN.EXE"), true, &expanded));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(path("home/KOVENWIN").c_str(), 0755);
    // The exit status means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "Unable to open destination file";
    expectEarlierWhole();
}

TEST_F(SetupFailureTest, MenuFileThatCannotBeWrittenIsReportedAndTheProgramsStay)
{
    // The menus folder is a file: the group's menu file cannot be made.
    QDir(QString::fromStdString(path("config"))).removeRecursively();
    QDir(root.path()).mkpath("config");
    // A plain file takes the place of the menus folder, so no folder can be made below it.
    ASSERT_TRUE(platform::writeFileAtomic(path("config/menus"), "not a folder"));
    const std::vector<ShownMessage> boxes = installFailing();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_NE(boxes[0].text.find("menus/applications-merged/Kovena.menu"), std::string::npos) << boxes[0].text;
    // Unlike the other failures, this one comes after the files are in place: the closing message
    // says where they are, and edition 2 is expected in the folder.
    EXPECT_EQ(boxes[1].text, "Installation incomplete\nThe programs are installed in " + path("home/KOVENWIN") + ".");
    for (const char* name : kInstallFiles)
        EXPECT_EQ(read(installed(name)), contents(name, 2)) << name;
    // The later steps ran all the same.
    EXPECT_NE(read(path("config/DiveSuite/system.ini")).find("log="), std::string::npos);
    EXPECT_NE(read(path("config/mimeapps.list")).find("Kovena-Kovena.desktop"), std::string::npos);
}

TEST_F(SetupFailureTest, CancelAndTheCloseBoxDoNothingWhileInstalling)
{
    TInstall& window = start();
    platform::FormDriver d(window);
    // Both arrive while the installation lets window events run.
    bool arrived = false;
    // The timer can fire only when the installation handles events, and that happens inside the
    // click on InstallBtn below. So both the cancel button and the close arrive in mid-run.
    QTimer::singleShot(0, [&] {
        arrived = true;
        d.click("BitBtn1");
        d.closeWindow();
        EXPECT_TRUE(window.isShown());
        EXPECT_FALSE(d.isEnabled("InstallBtn"));
    });
    expectSuccess();
    d.click("InstallBtn");
    // Without this the test could pass with the lambda never run and its checks skipped.
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(window.isShown());
    for (const char* name : kInstallFiles)
        EXPECT_EQ(read(installed(name)), contents(name, 2)) << name;
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

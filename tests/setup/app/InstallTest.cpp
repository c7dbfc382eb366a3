// Installations driven offscreen from a medium of small files: the folder's files and both
// desktop files byte for byte, the profile line, the menu group and the desktop's default
// program for logbooks, nothing else changed, and a second run over the first.
#include "SetupHarness.h"

#include "ByteFixture.h"

#include "setup/core/Medium.h"

#include "platform/setup/MenuFolder.h"
#include "platform/ui/LogbookFileType.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

namespace {

struct Rect {
    int left, top, right, bottom;
};

std::string srDesk(unsigned language, Rect main)
{
    // Three single bytes and four 16-bit values make a record of 11 bytes. A coordinate may be
    // negative: unsigned(-28) ends in the 16 bits FFE4, which is -28 again when read as a signed
    // 16-bit value.
    return fixture::Bytes().u8(0x01).u8(0).u8(language)
        .u16(unsigned(main.left)).u16(unsigned(main.top)).u16(unsigned(main.right)).u16(unsigned(main.bottom)).s;
}

// Builds the whole expected file, so a shifted or extra byte anywhere fails the comparison. The
// head takes 80 + 7 + 10 + 20 = 117 bytes and each window record 9, so six windows give 171 bytes.
std::string kvwinDesk(unsigned language, const std::vector<Rect>& windows)
{
    fixture::Bytes b;
    // Texts stand in fields of fixed width. The number subtracted is the length of the text just
    // written, 11 for EXAMPLE.LOG, and must change with it or all later fields move.
    b.text("EXAMPLE.LOG").fill(80 - 11);
    b.u8(0).u8(language).u8(0x01).u8(0).u8(0).u16(0xFFFF);
    b.text("HH:MM").fill(10 - 5);
    b.text("DD:MM:JJJJ").fill(20 - 10);
    // Each record is four 16-bit values and one closing zero byte. The records carry no name or
    // number, so the order of the vector alone tells which window is meant.
    for (const Rect& r : windows)
        b.u16(unsigned(r.left)).u16(unsigned(r.top)).u16(unsigned(r.right)).u16(unsigned(r.bottom)).u8(0);
    return b.s;
}

// Window records in file order: main, data, profile, computer, tissues, physiology.
const std::vector<Rect> k640 = {{106, 80, 534, 400}, {0, 0, 348, 240}, {80, 80, 348, 240},
                                {454, 160, 500, 300}, {494, 260, 500, 300}, {474, 210, 500, 300}};
// Both tables follow from the screen size. The main window leaves a sixth free on each side: 800 /
// 6 = 133 and 800 - 133 = 667, 600 / 6 = 100 and 600 - 100 = 500. The next two windows end 80
// short of its width and height: 667 - 133 - 80 = 454 and 500 - 100 - 80 = 320. The computer
// window starts at 667 - 80 = 587; tissues lies 40 and 100 further on, physiology 20 and 50.
const std::vector<Rect> k800 = {{133, 100, 667, 500}, {0, 0, 454, 320}, {80, 80, 454, 320},
                                {587, 200, 500, 300}, {627, 300, 500, 300}, {607, 250, 500, 300}};

TEST_F(SetupTest, InstallsTheFilesAndBothDesktopFilesForTheScreenAndTheLanguage)
{
    struct Case {
        int width, height;
        int lang;              // index of Lang
        unsigned srLanguage;   // SIRULWIN's order
        // The two programs number the languages differently: English is 0 for SIRULWIN and 1 for
        // KOVENWIN, German the reverse, while Italian is 4 in both. A mix-up of the two orders
        // therefore shows in the first four cases.
        unsigned kvLanguage;   // KOVENWIN's order
        Rect sr;
        const std::vector<Rect>* windows;
    };
    // The SR.DSK places centre windows of 432 x 537 and 270 x 171 on the screen. At 640 x 480 that
    // is (640 - 432) / 2 = 104, (480 - 537) / 2 = -28 with the half dropped, (640 - 270) / 2 = 185
    // and (480 - 171) / 2 = 154.
    const Case cases[] = {
        {640, 480, 0, 0, 1, {104, -28, 185, 154}, &k640},
        {800, 600, 0, 0, 1, {184, 31, 265, 214}, &k800},
        {640, 480, 1, 1, 0, {104, -28, 185, 154}, &k640},
        {800, 600, 1, 1, 0, {184, 31, 265, 214}, &k800},
        {640, 480, 4, 4, 4, {104, -28, 185, 154}, &k640},
        {800, 600, 4, 4, 4, {184, 31, 265, 214}, &k800},
    };
    // All six runs install into the same folder, so from the second on each must replace the
    // desktop files of the run before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", language " +
                     std::to_string(c.lang));
        TInstall::SetScreenSize(QSize(c.width, c.height));
        // The empty folder leaves the path the window proposes. Language 0 clicks no radio button,
        // so the English cases also depend on English being the choice at start.
        installWell({}, c.lang);
        EXPECT_EQ(read(installed("SR.DSK")), srDesk(c.srLanguage, c.sr));
        EXPECT_EQ(read(installed("KVWIN.DSK")), kvwinDesk(c.kvLanguage, *c.windows));
    }
    // The files are their sources, the two programs executable, and nothing else lies there.
    const std::map<std::string, std::string> files = folderFiles();
    // The two added are SR.DSK and KVWIN.DSK. Hidden files are listed too, so a temporary file
    // left behind by one of the runs would raise the count.
    EXPECT_EQ(files.size(), kInstallFiles.size() + 2);
    for (const char* name : kInstallFiles) {
        // The count is asked first because at() throws for an absent name; this way a missing file
        // is reported by name and the loop goes on.
        EXPECT_EQ(files.count(name) ? files.at(name) : "<missing>", contents(name, 1)) << name;
        struct stat st {};
        ASSERT_EQ(::stat(installed(name).c_str(), &st), 0);
        const bool program = std::string(name).find(".EXE") != std::string::npos;
        // Compared as two truth values, so a data file with any execute bit fails just as a
        // program without one does.
        EXPECT_EQ((st.st_mode & 0111) != 0, program) << name;
    }
}

TEST_F(SetupTest, ProgressLineAndClosingWindowSpeakTheLanguage)
{
    TInstall& window = start();
    EXPECT_EQ(platform::FormDriver(window).text("Path"), path("home") + "/KOVENWIN");
    // The answer must be waiting before Install is clicked, since the closing window opens during
    // that click. Plain install() is used because installWell() would destroy the window whose
    // lines are read below.
    expectSuccess();
    install({}, 1);
    std::vector<std::string> expected;
    for (const char* name : kInstallFiles)
        expected.push_back(std::string("Kopiere Datei ") + name);
    expected.push_back("Erzeuge Programmgruppe");
    // The line for the program group is expected twice in a row, after one line for each file.
    expected.push_back("Erzeuge Programmgruppe");
    EXPECT_EQ(window.InfoShown(), expected);
    // Ends the life of the window referred to above, which must not be used from here on. It also
    // makes the next installWell() start a new installer, in English again.
    program.reset();
    EXPECT_EQ(okTexts, (std::vector<std::string>{"Information", "Installation erfolgreich",
                                                 "Erg\xE4nzungen zu Kovena Version 2.10:"}));
    installWell();
    EXPECT_EQ(okTexts, (std::vector<std::string>{"Information", "Installation successful",
                                                 "Additional information about Kovena Version 2.10:"}));
    // The second installation went over the first, so this also shows that replacing existing
    // files raises no question.
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(SetupTest, LogbooksOpenInTheKovenaItemOfTheMenuGroup)
{
    // A typed trailing separator is not part of the folder.
    installWell(path("home/KOVENWIN") + "/");
    const std::string folder = path("home/KOVENWIN");

    const std::string profile = read(path("config/DiveSuite/system.ini"));
    // The profile has CR LF line ends, unlike the desktop's own files below, which have LF alone.
    EXPECT_EQ(profile, "[EXTENSIONS]\r\nlog=" + folder + "/KOVENWIN.EXE ^.LOG\r\n");
    // The desktop names an item by its path below the applications folder with each slash turned
    // into a hyphen, so Kovena/Kovena.desktop becomes Kovena-Kovena.desktop.
    EXPECT_EQ(read(path("config/mimeapps.list")),
              "[Default Applications]\napplication/x-mavix-logbook=Kovena-Kovena.desktop\n");
    EXPECT_EQ(read(path("data/mime/packages/application-x-mavix-logbook.xml")),
              platform::mimePackageText(platform::logbookFileType()));

    const std::string items = path("data/applications/Kovena/");
    // These lines must follow directly after Exec in each item. Since the searched text runs on
    // from the command into them, an extra argument at the end of a command would also make the
    // search fail.
    const std::string common = "Path=" + folder + "\nTerminal=false\nCategories=X-Kovena;\n";
    EXPECT_EQ(read(items + "Kovena.desktop"), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Kovena\nExec=" +
                                                  folder + "/KOVENWIN.EXE %f\n" + common +
                                                  "MimeType=application/x-mavix-logbook;\n");
    EXPECT_NE(read(items + "Sirula.desktop").find("\nExec=" + folder + "/SIRULWIN.EXE\n" + common), std::string::npos);
    EXPECT_NE(read(items + "Example.desktop")
                  .find("\nExec=" + folder + "/KOVENWIN.EXE " + folder + "/EXAMPLE.LOG\n" + common),
              std::string::npos);
    EXPECT_NE(read(items + "Readme.desktop").find("\nExec=xdg-open " + folder + "/README.TXT\n" + common),
              std::string::npos);
    // The menu collects its items by this category, so it has to be the same word as in the
    // Categories line of the items.
    EXPECT_NE(read(path("config/menus/applications-merged/Kovena.menu")).find("<Category>X-Kovena</Category>"),
              std::string::npos);

    // Nothing else is written anywhere in the root (the desktop's MIME database is made from
    // the package by its own program).
    std::set<std::string> expected = {"config/DiveSuite/system.ini", "config/mimeapps.list",
                                      "config/menus/applications-merged/Kovena.menu",
                                      "data/desktop-directories/Kovena.directory",
                                      "data/mime/packages/application-x-mavix-logbook.xml"};
    for (const char* item : {"Kovena", "Sirula", "Example", "Readme"})
        expected.insert(std::string("data/applications/Kovena/") + item + ".desktop");
    for (const char* name : kInstallFiles)
        expected.insert(std::string("home/KOVENWIN/") + name);
    expected.insert("home/KOVENWIN/SR.DSK");
    expected.insert("home/KOVENWIN/KVWIN.DSK");
    std::set<std::string> found;
    // rfind with position 0 asks whether the path starts with the text. Below data/mime only the
    // packages folder counts; the rest there and mimeinfo.cache are databases the desktop's tools
    // generate, present or not depending on the machine.
    for (const std::string& file : filesInRoot())
        if (file.rfind("data/mime/", 0) != 0 || file.rfind("data/mime/packages/", 0) == 0)
            if (file != "data/applications/mimeinfo.cache")
                found.insert(file);
    EXPECT_EQ(found, expected);

    // The desktop's own tools accept the files and name the item for logbooks.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    const QString gio = QStandardPaths::findExecutable("gio");
    // Skipping comes after the checks of the files themselves, so those still count on a machine
    // without the tools.
    if (validate.isEmpty() || gio.isEmpty())
        GTEST_SKIP() << "desktop-file-validate or gio is not installed";
    for (const std::string& file :
         {items + "Kovena.desktop", items + "Sirula.desktop", items + "Example.desktop", items + "Readme.desktop",
          path("data/desktop-directories/Kovena.directory")}) {
        QProcess run;
        run.start(validate, {QString::fromStdString(file)});
        ASSERT_TRUE(run.waitForFinished(20000));
        EXPECT_EQ(run.exitCode(), 0) << file << ": " << run.readAllStandardOutput().toStdString();
    }
    QProcess mime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The lookup has to happen in the folders of this test; with the user's own folders the answer
    // would say nothing about this installation.
    env.insert("HOME", QString::fromStdString(path("home")));
    env.insert("XDG_DATA_HOME", QString::fromStdString(path("data")));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(path("config")));
    mime.setProcessEnvironment(env);
    mime.start(gio, {"mime", "application/x-mavix-logbook"});
    ASSERT_TRUE(mime.waitForFinished(20000));
    const std::string answer = mime.readAllStandardOutput().toStdString();
    EXPECT_NE(answer.find("Kovena-Kovena.desktop"), std::string::npos) << answer;
}

TEST_F(SetupTest, ItemsStartTheProgramsInTheFolderThroughTheDesktop)
{
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    // Programs that tell where they ran and what they were given.
    for (const char* name : {"KOVENWIN.EXE", "SIRULWIN.EXE"}) {
        std::string packed;
        // The program becomes a shell script that writes its working folder, a bar and its
        // arguments into a file beside itself. In this loop the name script means that text, not
        // the fixture's UiScript.
        const std::string script = std::string("#!/bin/sh\necho \"$PWD|$*\" > \"$PWD/ran-") + name + "\"\n";
        ASSERT_TRUE(platform::lzCompress(script, 'E', packed));
        ASSERT_TRUE(platform::writeFileAtomic(path("medium/" + MediumName(name)), packed));
    }
    // A blank would split an unquoted command and $(x) would be run by a shell, so this folder
    // tests the quoting in the items' Exec lines.
    const std::string folder = path("home/Dive Logs/$(x)");
    installWell(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        env.insert(name, QString::fromLocal8Bit(std::getenv(name)));
    auto launch = [&](const char* item, const std::vector<std::string>& files, const char* program) {
        const std::string ran = folder + "/ran-" + program;
        // Two launches below start KOVENWIN.EXE and share one answer file; without the removal the
        // second would read the answer of the first.
        std::remove(ran.c_str());
        QProcess run;
        run.setProcessEnvironment(env);
        run.setStandardOutputFile(QProcess::nullDevice());
        run.setStandardErrorFile(QProcess::nullDevice());
        QStringList arguments = {"launch", QString::fromStdString(path("data/applications/Kovena/") + item)};
        for (const std::string& file : files)
            arguments << QString::fromStdString(file);
        run.start(gio, arguments);
        EXPECT_TRUE(run.waitForFinished(20000));
        // The program runs on its own; its answer comes when it has run.
        std::string answer;
        // At most 400 waits of 50 ms, 20 seconds in all. An empty answer counts as not yet there,
        // because the shell creates the file before it writes the line.
        for (int i = 0; i < 400 && (answer = read(ran)).empty(); ++i)
            ::usleep(50000);
        return answer;
    };
    const std::string logbook = path("home/My dives.log");
    ASSERT_TRUE(platform::writeFileAtomic(logbook, "\xA1\x00"));
    EXPECT_EQ(launch("Kovena.desktop", {logbook}, "KOVENWIN.EXE"), folder + "|" + logbook + "\n");
    EXPECT_EQ(launch("Example.desktop", {}, "KOVENWIN.EXE"), folder + "|" + folder + "/EXAMPLE.LOG\n");
    EXPECT_EQ(launch("Sirula.desktop", {}, "SIRULWIN.EXE"), folder + "|\n");
}

// The pid of a running program started from that file, 0 when none runs.
pid_t runningFrom(const std::string& program)
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        // Entries such as self are no numbers and drop out. The link gives the real path of the
        // executable, so the argument must be absolute and free of symbolic links. For a script it
        // names the shell, never the script.
        if (number && QFileInfo("/proc/" + entry + "/exe").symLinkTarget().toStdString() == program)
            return pid;
    }
    return 0;
}

TEST_F(SetupTest, MediumOfTheBuildInstallsAKovenwinThatStartsFromTheMenu)
{
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    // The build's files, and small ones in the place of those the build does not make yet.
    QDir(root.path()).mkpath("bin");
    for (const TMediumSource& source : kMediumSources) {
        const std::string target = path("bin/") + source.buildName;
        // The placeholder is enough for files that are only copied. KOVENWIN itself must come from
        // the build, since runningFrom() would not find a shell script under its name.
        if (auto built = platform::findFileNoCase(SUITE_BIN_DIR, source.buildName))
            ASSERT_TRUE(QFile::copy(QString::fromStdString(*built), QString::fromStdString(target)));
        else
            ASSERT_TRUE(platform::writeFileAtomic(target, "#!/bin/sh\n"));
    }
    QDir(root.path()).rmdir("medium");
    // The small files from SetUp must go, so that the installer finds only what MakeMedium writes.
    // The path stays the same because the program folder was set to it.
    QDir(QString::fromStdString(path("medium"))).removeRecursively();
    // The running test program takes the installer's place on the medium; it is copied there but
    // not started.
    const TMediumResult medium = MakeMedium(path("bin"), "/proc/self/exe", path("medium"));
    ASSERT_TRUE(medium.ok) << medium.error;
    installWell();

    // The program started inherits the launcher's output, which must outlive the launcher.
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QString::fromStdString(path("gio.err")));
    run.start(gio, {"launch", QString::fromStdString(path("data/applications/Kovena/Kovena.desktop"))});
    ASSERT_TRUE(run.waitForFinished(20000));
    const std::string said = read(path("gio.err"));
    EXPECT_EQ(run.exitCode(), 0) << said;
    // KOVENWIN runs on its own until it is ended here.
    pid_t pid = 0;
    for (int i = 0; i < 400 && (pid = runningFrom(installed("KOVENWIN.EXE"))) == 0; ++i)
        ::usleep(50000);
    // This must stop the test: kill() with pid 0 would send the signal to the whole process group,
    // the test program included.
    ASSERT_NE(pid, 0) << "KOVENWIN did not start from the menu item " << said;
    ::kill(pid, SIGTERM);
    // Waits for the program to be gone, up to 20 seconds, before the temporary folder it runs from
    // is removed.
    for (int i = 0; i < 400 && runningFrom(installed("KOVENWIN.EXE")) != 0; ++i)
        ::usleep(50000);
}

TEST_F(SetupTest, SecondRunReplacesEverythingAndTheRenamedItemInPlace)
{
    installWell();
    // The diver renamed the item; the next medium is another edition, in German.
    const std::string item = path("data/applications/Kovena/Kovena.desktop");
    std::string entry = read(item);
    // Old and new text are both 11 characters long, and only the case of one letter changes. If
    // the item had no such line, replace() would throw.
    entry.replace(entry.find("Name=Kovena"), 11, "Name=kovena");
    ASSERT_TRUE(platform::writeFileAtomic(item, entry));
    writeMedium(2);
    TInstall::SetScreenSize(QSize(800, 600));
    installWell({}, 1);

    for (const char* name : kInstallFiles)
        EXPECT_EQ(read(installed(name)), contents(name, 2)) << name;
    EXPECT_EQ(read(installed("SR.DSK")), srDesk(1, {184, 31, 265, 214}));
    EXPECT_EQ(read(installed("KVWIN.DSK")), kvwinDesk(0, k800));
    std::vector<std::string> names;
    for (const platform::MenuItemFile& file : platform::MenuFolder().items("Kovena"))
        names.push_back(file.name);
    // Four names and not five: the item the diver renamed was replaced under its proper spelling,
    // with no second one beside it.
    EXPECT_EQ(names, (std::vector<std::string>{"Example", "Kovena", "Readme", "Sirula"}));
    EXPECT_EQ(folderFiles().size(), kInstallFiles.size() + 2);
}

TEST_F(SetupTest, LangTranslatesTheWindowAtOnceAndCancelCloses)
{
    TInstall& window = start();
    platform::FormDriver d(window);
    // The English caption starts with a blank and the German one does not; the texts are compared
    // exactly.
    EXPECT_EQ(d.caption(), " Kovena/Sirula Installation");
    d.click("LangGerman");
    EXPECT_EQ(d.caption(), "Kovena/Sirula Installation");
    EXPECT_EQ(d.text("Lang"), "Sprache");
    EXPECT_EQ(d.text("GroupBox1"), "Ordner");
    EXPECT_EQ(d.text("InstallBtn"), "Installieren");
    EXPECT_EQ(d.text("BitBtn1"), "Abbruch");
    d.click("LangFrench");
    EXPECT_EQ(d.text("GroupBox1"), "R\xE9pertoire");
    d.click("LangItalian");
    EXPECT_EQ(d.caption(), "Installazione Kovena/Sirula");
    EXPECT_EQ(d.text("InstallBtn"), "Installare");

    d.click("BitBtn1");
    // The window is closed but still exists, as the fixture's program owns it until TearDown.
    EXPECT_FALSE(window.isShown());
    EXPECT_TRUE(filesInRoot().empty());
}

} // namespace

// Groups of program items in the desktop's menu: the files of a group and of its items,
// items found by their names and replaced in place, what the desktop's own checker says of
// them, and the names read back from entries of every shape.
#include "platform/setup/MenuFolder.h"

#include "platform/base/FileIo.h"
#include "platform/ui/LogbookFileType.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Runs the menu code on a data and a config folder inside a temporary directory, which each test
// gets anew. createGroup writes the group's directory entry, its menu file and the folder for its
// items; addItem then writes a desktop file there, and items reads the entries back. Checks
// compare the text of the written files, since the desktop reads them. The last test also points
// XDG_DATA_HOME at the temporary data folder, because ensureMimePackage is given no folder.
class MenuFolderTest : public ::testing::Test {
protected:
    std::string data() const { return root.filePath("data").toStdString(); }
    std::string config() const { return root.filePath("config").toStdString(); }
    std::string read(const std::string& path) const
    {
        std::string text;
        EXPECT_TRUE(readWholeFile(path, text)) << path;
        return text;
    }

    // Must stay ahead of menu: members are initialised in the order they are declared, and menu's
    // initialiser calls data() and config(), which read root.
    QTemporaryDir root;
    MenuFolder menu{data(), config()};
};

TEST_F(MenuFolderTest, GroupIsASubmenuOfItsCategory)
{
    ASSERT_TRUE(menu.createGroup("Kovena", "Kovena"));
    EXPECT_EQ(read(data() + "/desktop-directories/Kovena.directory"),
              "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=Kovena\n");
    const std::string merged = read(config() + "/menus/applications-merged/Kovena.menu");
    EXPECT_NE(merged.find("<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Kovena</Name>\n"
                          "    <Directory>Kovena.directory</Directory>\n    <Include>\n"
                          "      <Category>X-Kovena</Category>\n    </Include>\n  </Menu>\n</Menu>\n"),
              std::string::npos)
        << merged;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(data() + "/applications/Kovena")).isDir());

    std::string error;
    EXPECT_FALSE(menu.createGroup("  ", "Kovena", &error));
    // These names become parts of paths and of menu ids, so one that is empty, climbs, nests,
    // hides or has a blank is refused by both calls.
    for (const char* file : {"", "../x", "a/b", ".hidden", "with space"}) {
        EXPECT_FALSE(menu.createGroup("Kovena", file, &error)) << file;
        EXPECT_FALSE(menu.addItem(file, {"Kovena", {"/bin/true"}, "", ""}, false, nullptr, &error)) << file;
    }
}

TEST_F(MenuFolderTest, ItemsAreFoundByNameAndReplacedInPlace)
{
    ASSERT_TRUE(menu.createGroup("Kovena", "Kovena"));
    std::string id;
    ASSERT_TRUE(menu.addItem("Kovena", {"Kovena", {"/opt/k/KOVENWIN.EXE"}, "/opt/k", "application/x-mavix-logbook"},
                             false, &id));
    // The id is the path below applications with the slash turned into a dash, as the desktop
    // entry standard has it.
    EXPECT_EQ(id, "Kovena-Kovena.desktop");
    // The %f is there because the item has a MIME type and can be given a file; the item added
    // later without one has a bare Exec line.
    EXPECT_EQ(read(data() + "/applications/Kovena/Kovena.desktop"),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Kovena\n"
              "Exec=/opt/k/KOVENWIN.EXE %f\nPath=/opt/k\nTerminal=false\nCategories=X-Kovena;\n"
              "MimeType=application/x-mavix-logbook;\n");
    ASSERT_TRUE(menu.addItem("Kovena", {"Read me", {"xdg-open", "/opt/k/README.TXT"}, "/opt/k", ""}, false, &id));
    EXPECT_EQ(id, "Kovena-Read_me.desktop");

    // The item renamed by hand in another file is still found by its name.
    ASSERT_TRUE(writeFileAtomic(data() + "/applications/Kovena/mine.desktop",
                                "[Desktop Entry]\nType=Application\nName = kovena\nExec=/bin/false\n"));
    std::remove((data() + "/applications/Kovena/Kovena.desktop").c_str());
    std::vector<std::string> names;
    for (const MenuItemFile& item : menu.items("KOVENA"))
        names.push_back(item.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Read me", "kovena"}));

    // Replacement goes by the Name inside the file, compared without case, so the new text lands
    // in mine.desktop and the id follows that file.
    ASSERT_TRUE(menu.addItem("Kovena", {"Kovena", {"/opt/k2/KOVENWIN.EXE"}, "/opt/k2", ""}, true, &id));
    EXPECT_EQ(id, "Kovena-mine.desktop");
    EXPECT_NE(read(data() + "/applications/Kovena/mine.desktop").find("Exec=/opt/k2/KOVENWIN.EXE\n"),
              std::string::npos);
    EXPECT_FALSE(fileExists(data() + "/applications/Kovena/Kovena.desktop"));

    // Without replace a second item of the name gets a file of its own.
    ASSERT_TRUE(menu.addItem("Kovena", {"mine", {"/bin/true"}, "", ""}, false, &id));
    // The name mine would give mine.desktop, which now holds the other item, so a number is added.
    EXPECT_EQ(id, "Kovena-mine-2.desktop");
    EXPECT_TRUE(menu.items("Nowhere").empty());
}

TEST_F(MenuFolderTest, NoFolderNameChangesWhatAnItemRuns)
{
    // Blank, dollar, brackets, percent and backslash each have a meaning in an Exec line or a
    // shell. Path takes only the escape of a plain string value, so there just the backslash
    // doubles.
    const std::string folder = "/home/a b/$(touch x)/100%/back\\slash";
    const MenuItemSpec item{"Example", {folder + "/KOVENWIN.EXE", folder + "/EXAMPLE.LOG"}, folder, ""};
    const std::string text = MenuFolder::itemEntryText("Kovena", item);
    EXPECT_NE(text.find("\nExec=" + desktopExecQuote(item.command[0]) + " " + desktopExecQuote(item.command[1]) +
                        "\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nPath=/home/a b/$(touch x)/100%/back\\\\slash\n"), std::string::npos) << text;

    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    ASSERT_TRUE(menu.createGroup("Kovena", "Kovena"));
    ASSERT_TRUE(menu.addItem("Kovena", item, false));
    for (const std::string& file :
         {data() + "/applications/Kovena/Example.desktop", data() + "/desktop-directories/Kovena.directory"}) {
        QProcess run;
        run.start(validate, {QString::fromStdString(file)});
        ASSERT_TRUE(run.waitForFinished(20000));
        EXPECT_EQ(run.exitCode(), 0) << file << ": " << run.readAllStandardOutput().toStdString();
    }
}

TEST(DesktopEntryName, IsTheNameOfTheEntryGroup)
{
    struct Case {
        const char* text;
        // No value means the entry has no usable Name; an empty string means the key is there with
        // nothing after it.
        std::optional<std::string> name;
    };
    // In the third case \s gives a blank, a double backslash a single one and \n a line break,
    // while the unknown \x stays as written. The second loses its carriage return but keeps the
    // blank before it, and passes over the Name[de] line.
    const Case cases[] = {
        {"[Desktop Entry]\nName=Kovena\n", "Kovena"},
        {"[Desktop Entry]\r\nName[de]=Logbuch\r\nName = Sirula \r\n", "Sirula "},
        {"# Name=comment\n[Desktop Entry]\nType=Application\nName=a\\sb\\\\c\\nd\\x\n", std::string("a b\\c\nd\\x")},
        {"[Desktop Action Print]\nName=Print\n[Desktop Entry]\nExec=x\n", std::nullopt},
        {"Name=outside\n[Desktop Entry]\nName=inside", "inside"},
        {"[Desktop Entry\nName=broken\n", std::nullopt},
        {"[Desktop Entry]\nName=\n", ""},
        {"[Desktop Entry]\nName=trailing\\", "trailing\\"},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopEntryName(c.text), c.name) << c.text;
}

TEST_F(MenuFolderTest, DefaultApplicationAndMimePackage)
{
    ASSERT_TRUE(setDefaultApplication(config(), "application/x-mavix-logbook", "Kovena-Kovena.desktop"));
    ASSERT_TRUE(setDefaultApplication(config(), "text/x-other", "other.desktop"));
    EXPECT_EQ(read(config() + "/mimeapps.list"),
              "[Default Applications]\napplication/x-mavix-logbook=Kovena-Kovena.desktop\n"
              "text/x-other=other.desktop\n");

    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text behind the pointer. The pointer is still
    // tested for null below, which tells an unset variable from an empty one.
    const std::string old = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", data().c_str(), 1);
    const SdiFileType type = logbookFileType();
    bool written = false;
    EXPECT_TRUE(ensureMimePackage(type, &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(read(data() + "/mime/packages/application-x-mavix-logbook.xml"), mimePackageText(type));
    // One that is there is left as it is.
    ASSERT_TRUE(writeFileAtomic(data() + "/mime/packages/application-x-mavix-logbook.xml", "<mine/>"));
    EXPECT_TRUE(ensureMimePackage(type, &written));
    // Success means that a package is there, and written tells whether this call made it.
    EXPECT_FALSE(written);
    EXPECT_EQ(read(data() + "/mime/packages/application-x-mavix-logbook.xml"), "<mine/>");
    // Put back, or later code in the process would write to a directory that is deleted with the
    // fixture.
    if (saved)
        ::setenv("XDG_DATA_HOME", old.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace

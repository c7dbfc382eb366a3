// The logbook file type made known to the desktop: the desktop entry with its open and
// print commands, the MIME type recognised by the version word, written once into the
// user's data folder.
#include "AppFixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace {

// XDG_DATA_HOME is set before any test calls start(), so the registration writes below data_ and
// the tests can predict both file paths.
class FileTypeTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        saved_ = old ? old : "";
        data_ = path("data");
        ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        AppFixture::TearDown();
    }
    std::string read(const std::string& file)
    {
        std::string text;
        // EXPECT, since a fatal assertion needs a void function; after a failed read the caller
        // goes on with whatever text holds.
        EXPECT_TRUE(platform::readWholeFile(file, text)) << file;
        return text;
    }

    std::string data_;

private:
    std::string saved_;
};

TEST_F(FileTypeTest, StartRegistersTheDesktopEntryAndTheMimeTypeOnce)
{
    quietStart();
    ASSERT_TRUE(start());
    const platform::SdiRegistration& reg = theApp.m_registration;
    ASSERT_TRUE(reg.ok) << reg.error;
    EXPECT_TRUE(reg.changed);
    EXPECT_EQ(reg.desktopFile, data_ + "/applications/mavix.desktop");
    EXPECT_EQ(reg.mimeFile, data_ + "/mime/packages/application-x-mavix-logbook.xml");

    const std::string entry = read(reg.desktopFile);
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    EXPECT_NE(entry.find("\nName=Mavix\n"), std::string::npos);
    // The path is searched for without quotes, which holds only while the test program's own path
    // needs none.
    EXPECT_NE(entry.find("\nExec=" + program + " %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-mavix-logbook;\n"), std::string::npos);
    EXPECT_NE(entry.find("[Desktop Action Print]\nName=Imprimer\nExec=" + program + " -p %f\n"),
              std::string::npos);

    const std::string mime = read(reg.mimeFile);
    EXPECT_NE(mime.find("<mime-type type=\"application/x-mavix-logbook\">"), std::string::npos);
    // 161 is A1 in hex, so the little-endian word matches files beginning with the bytes A1 00.
    // The search also fixes the line break and indentation of the written XML.
    EXPECT_NE(mime.find("<magic priority=\"80\">\n      <match type=\"little16\" offset=\"0\" value=\"161\"/>"),
              std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.log\"/>"), std::string::npos);

    // A second start writes and runs nothing.
    theApp.destroyWindows();
    // Both files are still in data_ from the first start, so this one finds them up to date.
    ASSERT_TRUE(start());
    EXPECT_TRUE(theApp.m_registration.ok);
    EXPECT_FALSE(theApp.m_registration.changed);
    EXPECT_TRUE(theApp.m_registration.toolsRun.empty());
}

TEST_F(FileTypeTest, TheDesktopTellsALogbookFromAPlainTextLogByItsFirstBytes)
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty() ||
        QStandardPaths::findExecutable("gio").isEmpty())
        GTEST_SKIP() << "update-mime-database or gio is not installed";
    quietStart();
    ASSERT_TRUE(start());
    ASSERT_TRUE(theApp.m_registration.ok);
    EXPECT_NE(std::find(theApp.m_registration.toolsRun.begin(), theApp.m_registration.toolsRun.end(),
                        "update-mime-database"),
              theApp.m_registration.toolsRun.end());
    const std::string log = exampleLogbook("Carnet.log");
    // Both names end in .log, so only the content can tell them apart: "De" read as a
    // little-endian word is 25924, not 161.
    ASSERT_TRUE(platform::writeFileAtomic(path("syslog.log"), "Dec 21 20:00:00 host kernel: up\n"));
    auto typeOf = [&](const std::string& file) {
        QProcess gio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", QString::fromStdString(data_));
        gio.setProcessEnvironment(env);
        gio.start("gio", {"info", "-a", "standard::content-type", QString::fromStdString(file)});
        // An empty output would also satisfy the npos check for syslog.log, so this line is what
        // makes a gio that hangs or does not start fail the test.
        EXPECT_TRUE(gio.waitForFinished(20000));
        return QString::fromUtf8(gio.readAllStandardOutput()).toStdString();
    };
    EXPECT_NE(typeOf(log).find("application/x-mavix-logbook"), std::string::npos);
    EXPECT_EQ(typeOf(path("syslog.log")).find("application/x-mavix-logbook"), std::string::npos);
}

TEST(DesktopExecQuoteTest, NoCharacterOfThePathChangesTheCommand)
{
    struct Case {
        const char* path;
        const char* quoted;
    };
    // Two layers of escaping add up. Inside the quotes a backslash goes before $, ", ` and \, then
    // each backslash is doubled for the desktop file: $ gets two in front, and one backslash
    // becomes four. A percent sign is doubled so that it is not read as a field code like %f.
    const Case cases[] = {
        {"/usr/bin/mavix", "/usr/bin/mavix"},
        {"/home/a b/mavix", "\"/home/a b/mavix\""},
        {"/x/$(rm -rf ~)/mavix", "\"/x/\\\\$(rm -rf ~)/mavix\""},
        {"/x/a\"b`c", "\"/x/a\\\\\"b\\\\`c\""},
        {"/x/100%/m", "\"/x/100%%/m\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
        {"/x/line\nbreak", "\"/x/line\\nbreak\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::desktopExecQuote(c.path), c.quoted) << c.path;
}

} // namespace

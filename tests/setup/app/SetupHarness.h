#pragma once
// A temporary root for each test: a home, data and configuration folder of its own (HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME) and a medium of small files made by code, from which the
// installer installs offscreen, every box and window answered by script.

#include "setup/app/SetupProgram.h"
#include "setup/core/InstallSteps.h"

#include "platform/base/FileIo.h"
#include "platform/base/Paths.h"
#include "platform/base/SystemProfile.h"
#include "platform/setup/LzFile.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/UiScript.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        QDir(root.path()).mkpath("home");
        ::setenv("HOME", path("home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
        platform::setSystemProfilePath("");
        writeMedium(1);
        platform::setProgramDir(path("medium"));
        TInstall::SetScreenSize(QSize(640, 480));
    }
    void TearDown() override
    {
        program.reset();
        TInstall::SetScreenSize(std::nullopt);
        platform::setProgramDir("");
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        platform::setSystemProfilePath("");
    }

    std::string path(const std::string& relative) const
    {
        return root.filePath(QString::fromStdString(relative)).toStdString();
    }
    std::string installed(const std::string& name) const { return path("home/KOVENWIN/" + name); }
    static std::string read(const std::string& file)
    {
        std::string bytes;
        platform::readWholeFile(file, bytes);
        return bytes;
    }

    // The bytes of an installed file in a given edition of the medium.
    static std::string contents(const std::string& name, int edition)
    {
        return name + " of edition " + std::to_string(edition) + "\n" + std::string(200, char('a' + edition));
    }
    // The twelve compressed files of an edition.
    void writeMedium(int edition)
    {
        QDir(root.path()).mkpath("medium");
        for (const char* name : kInstallFiles) {
            std::string packed;
            ASSERT_TRUE(platform::lzCompress(contents(name, edition), static_cast<unsigned char>(name[std::strlen(name) - 1]),
                                             packed));
            ASSERT_TRUE(platform::writeFileAtomic(path("medium/" + MediumName(name)), packed));
        }
    }

    // Starts the installer, types the folder when one is given, and clicks Install.
    TInstall& start()
    {
        program = std::make_unique<TSetupProgram>();
        program->install().show();
        return program->install();
    }
    void install(const std::string& folder = {}, int language = 0)
    {
        TInstall& window = program ? program->install() : start();
        platform::FormDriver d(window);
        static const char* radios[] = {"LangEnglish", "LangGerman", "LangFrench", "LangSpanish", "LangItalian"};
        if (language != 0)
            d.click(radios[language]);
        if (!folder.empty())
            d.setText("Path", folder);
        d.click("InstallBtn");
    }
    // Answers the closing window with OK, recording its texts.
    void expectSuccess()
    {
        script.handleForm([this](platform::Form& f) {
            platform::FormDriver d(f);
            okTexts = {d.caption(), d.text("Success"), d.text("Readme")};
            d.click("OKBtn");
        });
    }
    // A whole installation that goes well, with the program closed after it.
    void installWell(const std::string& folder = {}, int language = 0)
    {
        expectSuccess();
        install(folder, language);
        EXPECT_FALSE(program->install().isShown());
        program.reset();
    }

    // Every file under the root but the medium, as relative paths.
    std::set<std::string> filesInRoot() const
    {
        std::set<std::string> files;
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        const QDir base(root.path());
        while (it.hasNext()) {
            const std::string file = base.relativeFilePath(it.next()).toStdString();
            if (file.rfind("medium/", 0) != 0)
                files.insert(file);
        }
        return files;
    }
    // The installation folder's files and their bytes.
    std::map<std::string, std::string> folderFiles(const std::string& folder = "home/KOVENWIN") const
    {
        std::map<std::string, std::string> files;
        for (const QString& name : QDir(QString::fromStdString(path(folder)))
                                       .entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name.toStdString()] = read(path(folder + "/" + name.toStdString()));
        return files;
    }

    QTemporaryDir root;
    std::map<std::string, std::optional<std::string>> saved;
    platform::UiScript script;
    std::unique_ptr<TSetupProgram> program;
    std::vector<std::string> okTexts;
};

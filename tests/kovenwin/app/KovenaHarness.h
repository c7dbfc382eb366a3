#pragma once
// A program folder of its own for each test (language file, desktop file, logbooks made
// from fields) and KOVENWIN started in it offscreen, every box answered by script.

#include "kovenwin/app/KovenwinProgram.h"
#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DesktopFile.h"
#include "platform/base/Paths.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/UiScript.h"

#include "KovenFixtures.h"
#include "tests/support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

// Where an image of a window for a person to look at goes (build/screenshots).
inline std::string shotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

class KovenaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramDir(dir.path().toStdString());
        QFile::copy(QString(SUITE_BIN_DIR) + "/KOVENWIN.LAN", dir.filePath("KOVENWIN.LAN"));
        for (const char* table : {"KVASC.TAB", "KVDOTOX.TAB", "KVEPS.TAB", "KVFIKT.TAB", "KVREAL.TAB"})
            QFile::copy(QString(SUITE_BIN_DIR) + "/" + table, dir.filePath(table));
        LogbookChanged = false;
        CurrentDive = nullptr;
        Logbook.reset();
    }
    void TearDown() override
    {
        program.reset();
        platform::setProgramDir("");
    }

    std::string path(const std::string& name) const { return fixture::pathIn(dir, name); }
    void write(const std::string& name, const std::string& bytes) const { fixture::writeFile(path(name), bytes); }
    std::string read(const std::string& name) const { return fixture::readFile(path(name)); }
    // Dives numbered as given, a day apart.
    std::string logbook(const std::vector<int>& numbers) const
    {
        std::vector<kfix::Dive> dives;
        for (size_t i = 0; i < numbers.size(); ++i) {
            kfix::Dive d;
            d.date = 146097 + std::uint32_t(i);
            d.number = numbers[i];
            d.maxDepth = 1850;
            dives.push_back(d);
        }
        return kfix::logBytes(dives);
    }
    void writeDesktop(const TDesktopRec& rec) const
    {
        write(kDesktopFileName, DesktopBytes(rec, PathField(rec.LastLogbook)));
    }
    TKovena& start(std::vector<std::string> args = {})
    {
        program = std::make_unique<TKovenwinProgram>(std::move(args));
        return program->main();
    }
    // Closes the main window as the user would (it writes the desktop file), then ends.
    void stop()
    {
        EXPECT_TRUE(program->main().close());
        program.reset();
    }
    std::vector<std::string> rows() const
    {
        return platform::FormDriver(program->main()).items("DiveList");
    }

    QTemporaryDir dir;
    platform::UiScript script;
    std::unique_ptr<TKovenwinProgram> program;
};

#pragma once
// KOVENWIN's dialogs made as the program makes them, beside a main window of the test's own
// (an MDI frame with a dive list), in a temporary folder with a system profile, the
// language file of the program and a fixed clock.

#include "kovenwin/core/Desktop.h"
#include "kovenwin/core/DiveCollection.h"
#include "kovenwin/core/ProgramState.h"
#include "kovenwin/dialogs/DiveDialogs.h"
#include "platform/base/Clock.h"
#include "platform/base/DateFormat.h"
#include "platform/base/FileIo.h"
#include "platform/base/SystemProfile.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/UiScript.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// The test's main window (TestMain.cpp).
class TTestMain : public platform::Form {
public:
    TTestMain();
};

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const std::string profile = dir.filePath("system.ini").toStdString();
        ASSERT_TRUE(platform::writeFileAtomic(profile, "[Intl]\r\nsShortDate=dd.MM.yyyy\r\n"));
        platform::setSystemProfilePath(profile);
        platform::setShortDateFormat("");
        platform::Clock::setFixed(1686823200);  // 15 June 2023, 12:00 in Paris
        Desktop = TDesktopRec();
        Desktop.Language = 0;
        SelectionFromList = true;
        LogbookChanged = false;
        Logbook = std::make_unique<TDiveCollection>();
        std::string error;
        ASSERT_TRUE(platform::LanguagePack::instance().loadFile(KOVENWIN_LAN, &error)) << error;
        platform::LanguagePack::instance().switchTo("Deutsch");
        main = std::make_unique<TTestMain>();
        platform::setMainForm(main.get());
        main->setBounds(QRect(0, 0, 900, 640));
        main->show();
        dialogs = std::make_unique<TDiveDialogs>();
    }
    void TearDown() override
    {
        dialogs.reset();
        platform::setMainForm(nullptr);
        main.reset();
        Logbook.reset();
        Desktop = TDesktopRec();
        platform::Clock::clearFixed();
        platform::setShortDateFormat("");
        platform::setSystemProfilePath("");
        EXPECT_TRUE(script.unexpected().empty());
    }

    // Switches the forms to a language (0 German, 1 English, ...), as the Country command
    // does.
    void speak(int language)
    {
        Desktop.Language = static_cast<std::uint8_t>(language);
        platform::LanguagePack::instance().switchTo(LanguageNameOf(language));
        dialogs->RefillLanguageLists();
    }
    TDiveRec& addDive(std::int32_t date, int number)
    {
        auto d = TDiveRec::Create();
        d->Date = date;
        d->Number = static_cast<std::int16_t>(number);
        TDiveRec& dive = *d;
        Logbook->Add(std::move(d));
        return dive;
    }
    // The main window's list filled with the logbook's rows.
    void listDives()
    {
        main->clearItems("DiveList");
        for (int i = 0; i < Logbook->Count(); ++i)
            main->addItem("DiveList", Logbook->Items(i)->NumberText());
    }
public:
    static std::string shotPath(const char* name)
    {
        QDir out(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
        out.mkpath(QStringLiteral("."));
        return out.filePath(QString::fromLatin1(name)).toStdString();
    }

protected:
    QTemporaryDir dir;
    platform::UiScript script;
    std::unique_ptr<TTestMain> main;
    std::unique_ptr<TDiveDialogs> dialogs;
};

#pragma once
// The download dialog run as the program runs it: modal, driven through the scripted
// responder, its real timers running while the test pumps the event loop, the computer
// played on a pseudo-terminal mapped to COM1 (or a fake transport). Each test has its own
// folder (the current folder, with the INI file), an empty logbook and a fixed clock:
// 15 June 2024, 16:00 in Paris.

#include "mavix/core/AppSettings.h"
#include "mavix/core/DateUtil.h"
#include "mavix/core/Logbook.h"
#include "mavix/core/StringTable.h"
#include "mavix/tools/dialogs/TransferDlg.h"
#include "platform/base/Clock.h"
#include "platform/base/IniProfile.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/PtyPair.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"
#include "tests/mavix/tools/dumppeer/CorvexDumpBuilder.h"
#include "tests/mavix/tools/dumppeer/DiveFixtures.h"
#include "tests/mavix/tools/dumppeer/DumpPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace download {

constexpr std::uint32_t kClock = 3000000;
constexpr int kGenerousMs = 60000;

inline std::uint32_t Day(int day, int month, int year)
{
    return theDateUtil.ToDayNumber(day, month, year);
}

// Pumps the event loop until done() holds or a minute has passed; whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kGenerousMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// An entry of a dive that started at hh:mm on 15 June 2024.
inline dumppeer::Entry StartingAt(int hour, int minute)
{
    return dumppeer::StartingAt(hour, minute, kClock);
}

using dumppeer::LoggedDive;

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        iniPath = dir.filePath("Mavix.ini").toStdString();
        platform::setCurrentProfile(iniPath);
        theSettings = CAppSettings();
        theLogbook.Reset();
        platform::Clock::setFixed(platform::fromLocalTime(2024, 6, 15, 16, 0, 0));
        pty = std::make_unique<platform::PtyPair>();
        platform::setComDevice(1, pty->slavePath());
        QFile::remove(QStringLiteral("mvtrdat~.dp~"));
        dump = dumppeer::CorvexDumpBuilder();
        dump.clock = kClock;
        dump.model = 68;
        dump.serial = 777;
    }
    void TearDown() override
    {
        platform::setComDevice(1, "");
        platform::Clock::clearFixed();
        theLogbook.Reset();
        theSettings = CAppSettings();
        platform::setCurrentProfile("");
        QDir::setCurrent(previousFolder);
    }

    // Runs the dialog modal; during() drives it once it shows.
    int Run(const std::function<void(CTransferDlg&, platform::DialogDriver&)>& during)
    {
        script.handleModal([&](platform::Dialog& d) {
            platform::DialogDriver drv(d);
            during(static_cast<CTransferDlg&>(d), drv);
        });
        CTransferDlg dlg;
        return dlg.runModal();
    }

    // Plays the script and waits until the dialog has decoded a dump or ended.
    static bool PlayAndDecode(CTransferDlg& dlg, platform::PtyPair& pty, dumppeer::Script s)
    {
        dumppeer::DumpPlayer player(pty, std::move(s));
        return PumpUntil([&] { return dlg.isEnded() || !dlg.isItemShown(1421); });
    }

    dumppeer::Script Whole(dumppeer::Pace pace = dumppeer::Pace::FullSpeed) const
    {
        dumppeer::Script s;
        s.stream = dumppeer::MakeStream(dump.wire());
        s.pace = pace;
        return s;
    }

    // The texts of the settings edits 1444 to 1452.
    static std::vector<std::string> SettingsTexts(platform::DialogDriver& drv)
    {
        std::vector<std::string> t;
        for (int id = 1444; id <= 1452; ++id)
            t.push_back(drv.text(id));
        return t;
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> m;
        for (const platform::ShownMessage& shown : script.messages())
            m.push_back(shown.text);
        return m;
    }

    // The Transfer keys as the INI file holds them.
    std::vector<std::string> IniTransferKeys() const
    {
        platform::IniProfile ini(iniPath);
        std::vector<std::string> keys;
        for (const char* k : {"SerNum", "CTyp", "AnzTG", "Batterie", "Beeper", "ZSys", "ppO2",
                              "Reserve", "Atmung"})
            keys.push_back(ini.getString("Transfer", k, "<none>"));
        return keys;
    }

    QTemporaryDir dir;
    QString previousFolder;
    std::string iniPath;
    std::unique_ptr<platform::PtyPair> pty;
    dumppeer::CorvexDumpBuilder dump;
    platform::UiScript script;
};

} // namespace download

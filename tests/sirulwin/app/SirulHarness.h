#pragma once
// A program folder of its own for each test and SIRULWIN started in it offscreen, every box
// answered by script, with the interface box and the dive computer played on a
// pseudo-terminal that is COM9.

#include "platform/base/Paths.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/ModemWire.h"
#include "platform/serial/testing/PtyPair.h"
#include "platform/ui/FormApp.h"
#include "platform/ui/FormDriver.h"
#include "platform/ui/UiScript.h"
#include "sirulwin/app/SirulwinProgram.h"
#include "sirulwin/core/SrDesk.h"
#include "tests/kovenwin/boxpeer/BoxPeer.h"

#include "tests/support/FolderFiles.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

class SirulTest : public ::testing::Test {
protected:
    static constexpr int kBoxPort = 9;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramDir(dir.path().toStdString());
        platform::setComDevice(kBoxPort, pty.slavePath());
        peer.attach(wire);
        computer.set(fields);
        peer.serveSettings(computer, {}, true);
        TSrDeskRec rec;
        rec.PortSel = kBoxPort << 4;  // the box's port chosen: no other port is tried
        writeDesk(rec);
    }
    void TearDown() override
    {
        program.reset();
        platform::setComDevice(kBoxPort, "");
        platform::setProgramDir("");
    }

    std::string path(const std::string& name) const { return fixture::pathIn(dir, name); }
    void write(const std::string& name, const std::string& bytes) const { fixture::writeFile(path(name), bytes); }
    std::string read(const std::string& name) const { return fixture::readFile(path(name)); }
    void writeDesk(const TSrDeskRec& rec) const { write(kSrDeskFileName, SrDeskBytes(rec)); }
    TSrDeskRec readDesk() const
    {
        TSrDeskRec rec;
        EXPECT_EQ(ReadSrDeskBytes(read(kSrDeskFileName), rec), TSrDeskRead::Read);
        return rec;
    }
    // The computer's settings changed for the next exchange.
    void setFields(const boxpeer::SettingsFields& f)
    {
        peer.changeSettings([&](boxpeer::SettingsComputer& c) { c.set(f); });
    }

    TSr& start()
    {
        program = std::make_unique<TSirulwinProgram>();
        return program->main();
    }
    // Closes the settings window as the user would (it writes SR.DSK), then ends.
    void stop()
    {
        EXPECT_TRUE(program->main().close());
        program.reset();
    }
    TSr& sr() const { return program->main(); }
    platform::FormDriver driver() const { return platform::FormDriver(program->main()); }

    // The transfer dialog, left to run until it closes by itself; meanwhile runs first. The
    // computer's reply goes out once the dialog shows.
    void exchangeRuns(std::function<void(platform::Form&)> meanwhile = {})
    {
        script.handleForm([this, meanwhile](platform::Form& f) {
            peer.releaseReply();
            if (meanwhile)
                meanwhile(f);
            platform::waitWithEvents(70000, [&] { return f.modalResult() != 0; });
        });
    }
    // One command from the window (a button), the transfer dialog running to its end.
    void exchange(const char* button, std::function<void(platform::Form&)> meanwhile = {})
    {
        exchangeRuns(std::move(meanwhile));
        driver().click(button);
    }

    QTemporaryDir dir;
    platform::UiScript script;
    platform::ModemWire wire;
    platform::PtyPair pty;
    boxpeer::BoxPeer peer{pty};
    boxpeer::SettingsFields fields;
    boxpeer::SettingsComputer computer;
    std::unique_ptr<TSirulwinProgram> program;
};

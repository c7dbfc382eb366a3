#pragma once
// KOVENWIN started with the interface box on a pseudo-terminal: COM1 to COM<n> are
// pseudo-terminals (the other ports are nowhere), DTR reaches the box through a modem
// wire, and the transfer dialog is driven through the script: it cues the box's reply
// and lets events run until the dialog closes.

#include "KovenaHarness.h"

#include "kovenwin/app/TransferWin.h"
#include "platform/base/Clock.h"
#include "platform/serial/ComPorts.h"
#include "platform/serial/testing/ModemWire.h"
#include "platform/serial/testing/PtyPair.h"
#include "tests/kovenwin/boxpeer/BoxPeer.h"

#include <QProgressBar>

#include <functional>

using boxpeer::Bytes;
using boxpeer::DiveEntry;

class TransferTest : public KovenaTest {
protected:
    void SetUp() override
    {
        KovenaTest::SetUp();
        // 10 March 2024, 16:00 on the PC.
        platform::Clock::setFixed(platform::fromLocalTime(2024, 3, 10, 16, 0, 0));
        TDiveCollection::SetStartNumberAsker({});
    }
    void TearDown() override
    {
        KovenaTest::TearDown();
        for (int n = 1; n <= platform::kMaxComPorts; ++n)
            platform::setComDevice(n, "");
        platform::Clock::clearFixed();
    }

    // COM1 to COM<ports> are pseudo-terminals, the box listens on COM<boxPort> (0: none).
    void mapPorts(int ports, int boxPort)
    {
        wire = std::make_unique<platform::ModemWire>();
        for (int n = 1; n <= platform::kMaxComPorts; ++n) {
            if (n <= ports) {
                ptys.push_back(std::make_unique<platform::PtyPair>());
                platform::setComDevice(n, ptys.back()->slavePath());
            } else {
                platform::setComDevice(n, dir.filePath("nowhere-com" + QString::number(n)).toStdString());
            }
        }
        if (boxPort > 0) {
            box = std::make_unique<boxpeer::BoxPeer>(*ptys[static_cast<std::size_t>(boxPort - 1)]);
            box->attach(*wire);
        }
    }
    std::string device(int n) const { return ptys[static_cast<std::size_t>(n - 1)]->slavePath(); }

    // Starts with the desktop's port selection and dives choice and a logbook.
    TKovena& startWith(std::uint8_t portSel, std::uint8_t divesChoice, const std::string& log = {},
                       std::uint8_t rtsLine = 0)
    {
        TDesktopRec rec;
        rec.PortSel = portSel;
        rec.DivesChoice = divesChoice;
        rec.RtsLine = rtsLine;
        if (!log.empty()) {
            write("book.log", log);
            rec.LastLogbook = path("book.log");
        }
        writeDesktop(rec);
        return start();
    }
    TTransferWin& transferWin() const { return program->transfer(); }

    // The next transfer dialog: `during` acts on it (cues the reply), then events run until
    // it closes; the gauge's values are kept as they change.
    void onDialog(std::function<void(TTransferWin&)> during)
    {
        script.handleForm([this, during](platform::Form& f) {
            auto& t = static_cast<TTransferWin&>(f);
            captions.push_back(t.caption());
            panels.push_back(t.text("ComPanel"));
            if (during)
                during(t);
            auto* gauge = t.controlAs<QProgressBar>("Gauge");
            platform::waitWithEvents(90000, [&] {
                if (gauges.empty() || gauges.back() != gauge->value())
                    gauges.push_back(gauge->value());
                return !t.isShown();
            });
        });
    }
    // The dialog of a reply: the box sends it as soon as the dialog shows.
    void replyWith(const Bytes& message, boxpeer::Delivery how = {})
    {
        onDialog([this, message, how](TTransferWin&) { box->reply(message, how); });
    }
    // Runs the Transfer command (F5), then lets the box take in what came before DTR
    // dropped on its port.
    void transfer()
    {
        const int drops = box ? dtrDrops() : 0;
        const int resets = box ? box->resets() : 0;
        platform::FormDriver(program->main()).pressKey("DiveList", Qt::Key_F5);
        if (box) {
            EXPECT_TRUE(platform::waitWithEvents(30000, [&] { return box->resets() - resets >= dtrDrops() - drops; }));
        }
    }
    int dtrDrops() const
    {
        const std::vector<platform::ModemWire::Change> all = wire->changes();
        const std::string port = box->device();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& c) {
            return c.device == port && c.line == platform::ModemLine::Dtr && !c.on;
        }));
    }

    // Every way out of the command leaves the window taking commands and the port closed.
    void expectIdle() const
    {
        EXPECT_FALSE(program->main().isBusy());
        EXPECT_FALSE(transferWin().Com.IsOpen());
        EXPECT_FALSE(transferWin().Timer.isEnabled());
        EXPECT_FALSE(transferWin().sTimer.isEnabled());
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : script.messages())
            t.push_back(m.text);
        return t;
    }

    std::unique_ptr<platform::ModemWire> wire;
    std::vector<std::unique_ptr<platform::PtyPair>> ptys;
    std::unique_ptr<boxpeer::BoxPeer> box;
    std::vector<int> gauges;
    std::vector<std::string> captions;
    std::vector<std::string> panels;
};

// The computer's clock when it answers; entries start at hh:mm of the test's day.
constexpr std::int32_t kClock = 50000000;
inline DiveEntry startingAt(int hour, int minute, std::function<void(DiveEntry&)> change = {})
{
    DiveEntry e;
    e.stamp = kClock - ((16 - hour) * 60 - minute) * 120;
    if (change)
        change(e);
    return e;
}

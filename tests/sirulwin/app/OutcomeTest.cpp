// What an exchange came to, through the interface box on a pseudo-terminal: the computer's
// errors in two languages, transmission errors, noise, the countdown, no box; after each
// the next read works. And the window's commands do nothing while an exchange runs.
#include "SirulHarness.h"

#include "sirulwin/app/ProgramState.h"
#include "sirulwin/core/SettingsFrames.h"

#include <random>

using boxpeer::Bytes;
using platform::Answer;
using platform::MessageIcon;

namespace {

class OutcomeTest : public SirulTest {
protected:
    // A read that works: no box, the settings shown.
    void expectReadWorks(const std::string& what)
    {
        // Clears the switches the tests set on the peer. They outlive an exchange, so one left on
        // would spoil this read.
        peer.changeSettings([](boxpeer::SettingsComputer& c) {
            c.errorCode.reset();
            c.replyCommand.reset();
            c.readBytes = -1;
            c.wrongXor = false;
        });
        peer.setSettingsDelivery({});
        // Both counts are taken first because boxes and records pile up during a test. A good read
        // adds no box and one record of 28 bytes, so a history of 56 bytes must become 84.
        const std::size_t boxes = script.messages().size();
        const std::size_t records = read("MemData.HST").size();
        exchange("ReadBtn");
        EXPECT_EQ(script.messages().size(), boxes) << what;
        EXPECT_EQ(read("MemData.HST").size(), records + 28) << what;
        EXPECT_EQ(driver().caption(), "Sirula [054321]") << what;
        EXPECT_FALSE(sr().Busy) << what;
    }
};

TEST_F(OutcomeTest, TheComputersErrorsInTheWindowsLanguage)
{
    // Codes 6 and 0 bring no box, yet the read still fails: nothing is recorded and Write stays
    // disabled. Code 5 has the same English text in both languages. The umlauts are single bytes
    // (\xFC and \xF6), not UTF-8 pairs, because the box text is compared byte for byte.
    const struct {
        int language;
        int code;
        const char* text;  // nullptr: no box
    } cases[] = {
        {0, 1, "Communication Error between Ferolink and Dive computer!"},
        {0, 2, "Dive computer blocked! Perform Wakeup procedure!"},
        {0, 3, "Dive computer has changed!Perform Read procedure first."},
        {0, 4, "Service necessary!"},
        {0, 5, "Device Err: Read only possible for EEPROM data"},
        {0, 6, nullptr},
        {1, 1, "Kommunikationsfehler zwischen Ferolink und Tauchcomputer!"},
        {1, 2, "Tauchcomputer ist blockiert! Wecken ausf\xFChren!"},
        {1, 3, "Tauchcomputer hat gewechselt! Zuerst neu lesen!"},
        {1, 4, "Service n\xF6tig!"},
        {1, 5, "Device Err: Read only possible for EEPROM data"},
        {1, 0, nullptr},
    };
    for (int language : {0, 1}) {
        // The language has to be in the desk record before start(). The record is read first so
        // that its other fields keep their values.
        TSrDeskRec rec = readDesk();
        rec.Language = static_cast<std::uint8_t>(language);
        writeDesk(rec);
        start();
        for (const auto& c : cases) {
            if (c.language != language)
                continue;
            peer.changeSettings([&](boxpeer::SettingsComputer& computer) { computer.errorCode = c.code; });
            if (c.text)
                script.answerMessage(Answer::Ok);
            const std::size_t before = script.messages().size();
            exchange("ReadBtn");
            // A wrong count ends the test here, because back() below must be the box of this very
            // exchange.
            ASSERT_EQ(script.messages().size(), before + (c.text ? 1 : 0)) << c.code;
            if (c.text) {
                const platform::ShownMessage& m = script.messages().back();
                EXPECT_EQ(m.text, c.text);
                EXPECT_EQ(m.caption, language == 0 ? "Error" : "Fehler");
                EXPECT_EQ(m.icon, MessageIcon::Error);
            }
            EXPECT_EQ(read("MemData.HST").size(), 0u);
            // No read has worked since start(), so Write must still be disabled. For this reason
            // the good read comes after the loop and not between the cases.
            EXPECT_FALSE(driver().isEnabled("WriteBtn"));
        }
        expectReadWorks("after the errors");
        stop();
        // The good read left one record. Without the removal the second language would find 28
        // bytes where it expects an empty history.
        std::remove(path("MemData.HST").c_str());
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(OutcomeTest, TransmissionErrorsChangeNothing)
{
    start();
    const struct {
        const char* what;
        std::function<void(boxpeer::SettingsComputer&)> computer;
        boxpeer::Delivery delivery;
        // Rejections (NAKs) the window should send. The first three cases fail on what the message
        // says, not on a damaged block, so they expect none.
        int rejections;
    } cases[] = {
        {"a read answered as a write", [](boxpeer::SettingsComputer& c) { c.replyCommand = 0x47; }, {}, 0},
        {"a short read", [](boxpeer::SettingsComputer& c) { c.readBytes = 19; }, {}, 0},
        {"a wrong message XOR", [](boxpeer::SettingsComputer& c) { c.wrongXor = true; }, {}, 0},
        {"five corrupt blocks", [](boxpeer::SettingsComputer&) {}, [] {
             // The first block arrives corrupt five times. Each arrival is rejected, and the fifth
             // rejection ends the exchange with the error box.
             boxpeer::Delivery d;
             d.corrupt[0] = 5;
             return d;
         }(), 5},
    };
    // Write is disabled only in the first case. The good read that closes a case enables it, and
    // later failures must leave it enabled.
    bool first = true;
    for (const auto& c : cases) {
        peer.changeSettings(c.computer);
        peer.setSettingsDelivery(c.delivery);
        script.answerMessage(Answer::Ok);
        // Rejections the box took as answers, and one that came as the box reset.
        auto rejections = [&] {
            const std::vector<std::uint8_t> a = peer.answers(), s = peer.strays();
            return std::count(a.begin(), a.end(), boxpeer::kNak) + std::count(s.begin(), s.end(), boxpeer::kNak);
        };
        // The peer's lists keep growing from case to case, so only the difference belongs to this
        // one.
        const long before = rejections();
        const std::string history = read("MemData.HST");
        const std::string caption = driver().caption();
        exchange("ReadBtn");
        ASSERT_FALSE(script.messages().empty()) << c.what;
        EXPECT_EQ(script.messages().back().text, "Communication error!") << c.what;
        EXPECT_EQ(read("MemData.HST"), history) << c.what;
        EXPECT_EQ(driver().caption(), caption) << c.what;
        EXPECT_EQ(driver().isEnabled("WriteBtn"), !first) << c.what;
        expectReadWorks(c.what);
        // Counted once the next exchange is over: by then the box has read them all.
        EXPECT_EQ(rejections() - before, c.rejections) << c.what;
        first = false;
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(OutcomeTest, NoiseBeyondBothBuffersEndsInOneOutcome)
{
    start();
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(24);
    for (const std::size_t length : {300u, 1100u, 3000u}) {
        Bytes noise(length);
        for (std::uint8_t& b : noise)
            b = static_cast<std::uint8_t>(random());
        noise[0] = 0x7F;  // a length the block buffer holds, so the noise is read as a block
        boxpeer::Delivery d;
        d.noiseBefore[0] = noise;
        peer.setSettingsDelivery(d);
        // Queued although the box may not come: either outcome is accepted, but never two boxes.
        script.answerMessage(Answer::Ok);
        const std::size_t boxes = script.messages().size();
        exchange("ReadBtn");
        // The noise is rejected; the reply after it gets through unless the rejections
        // reached five first.
        EXPECT_LE(script.messages().size(), boxes + 1) << length;
        if (script.messages().size() > boxes) {
            EXPECT_EQ(script.messages().back().text, "Communication error!") << length;
        }
        expectReadWorks("after noise");
    }
    // A message longer than the buffer holds fails as soon as its length is in.
    script.answerMessage(Answer::Ok);
    const std::size_t boxes = script.messages().size();
    peer.changeSettings([](boxpeer::SettingsComputer& c) { c.readBytes = -1; });
    // Only the first block of this message is sent. It carries the length, which is enough to make
    // the read fail without the remaining data.
    const Bytes tooLong = boxpeer::Message(0x4C, Bytes(1100, 0x11));
    boxpeer::Delivery d;
    d.noiseBefore[0] = boxpeer::Blocks(tooLong)[0];
    peer.setSettingsDelivery(d);
    exchange("ReadBtn");
    ASSERT_EQ(script.messages().size(), boxes + 1);
    EXPECT_EQ(script.messages().back().text, "Communication error!");
    expectReadWorks("after a message too long");
}

TEST_F(OutcomeTest, SilenceAfterTheBoxIsFoundEndsWithTheCountdown)
{
    start();
    boxpeer::Delivery silent;
    // The peer falls silent before its first block, so the dialog opens but no reply reaches it.
    silent.silentAfter = 0;
    peer.setSettingsDelivery(silent);
    script.answerMessage(Answer::Ok);
    std::vector<std::string> shown;
    exchange("ReadBtn", [&](platform::Form& f) {
        auto& transfer = static_cast<TTransferWin&>(f);
        shown.push_back(f.text("vTimeout"));
        // The timer is fired by hand, so no real minute passes. The first tick (i = 0) shows 59 s
        // and the 59th (i = 58) shows 1 s; the 60th ends the countdown. The bound keeps a dialog
        // that never closes from hanging the test.
        for (int i = 0; i < 60 && f.modalResult() == 0; ++i) {
            transfer.sTimer.fire();
            if (i == 0 || i == 58)
                shown.push_back(f.text("vTimeout"));
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"60 s", "59 s", "1 s"}));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Transfer cancelled to save battery capacity!");
    EXPECT_EQ(script.messages()[0].caption, "Information");
    EXPECT_EQ(script.messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(read("MemData.HST").size(), 0u);
    EXPECT_FALSE(program->transfer().Com.IsOpen());

    // Cancelled: no box, nothing kept.
    exchangeRuns([](platform::Form& f) { platform::FormDriver(f).click("CancelBtn"); });
    // The peer is still silent here, so Cancel cannot race with a reply. The count stays at the
    // one box from the countdown.
    driver().click("ReadBtn");
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(read("MemData.HST").size(), 0u);
    expectReadWorks("after the countdown and a cancel");
}

TEST_F(OutcomeTest, WithoutABoxThePortIsClosedAgain)
{
    platform::PtyPair nobody;
    // Nothing answers at the other end of this pseudo-terminal. The port number sits in the upper
    // half of PortSel: 0x80 selects COM8, and 0x90 below selects COM9, where the box is.
    platform::setComDevice(8, nobody.slavePath());
    TSrDeskRec rec = readDesk();
    rec.PortSel = 0x80;
    writeDesk(rec);
    start();
    script.answerMessage(Answer::Ok);
    driver().click("ReadBtn");
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "Ferolink not found! Check connections and Windows settings.");
    // The search for the box comes before the transfer dialog, so a failed search must not open
    // one.
    EXPECT_TRUE(script.forms().empty());
    EXPECT_FALSE(program->transfer().Com.IsOpen());
    EXPECT_EQ(program->transfer().Com.Port(), TPort::NoPort);
    EXPECT_FALSE(sr().Busy);
    const std::vector<platform::ModemWire::Change> lines = wire.changes();
    ASSERT_FALSE(lines.empty());
    // The last line change must be DTR going off on this same port, which shows that the box is no
    // longer powered or signalled after the failure.
    EXPECT_EQ(lines.back(), (platform::ModemWire::Change{nobody.slavePath(), platform::ModemLine::Dtr, false}));
    // RTS never rises.
    for (const auto& c : lines)
        EXPECT_FALSE(c.line == platform::ModemLine::Rts && c.on);

    // Changed in the running program, without a restart: the next exchange must use the new port.
    SrDesk.PortSel = 0x90;
    expectReadWorks("on the box's port");
    platform::setComDevice(8, "");
}

TEST_F(OutcomeTest, CommandsWaitWhileAnExchangeRuns)
{
    start();
    // A good read first, so that Write is enabled and its click below is ignored because of the
    // running exchange and not because of a disabled button.
    exchange("ReadBtn");
    platform::FormDriver d = driver();
    std::size_t frames = peer.requests().size();
    std::remove(path(kSrDeskFileName).c_str());  // the window writes it when it closes
    exchange("WakeUpBtn", [&](platform::Form&) {
        for (const char* name : {"ReadBtn", "WriteBtn", "WakeUpBtn", "PrintBtn", "ReadItem", "WriteItem", "WakeUpItem",
                                 "PrintItem", "ExitItem", "Language", "InterfaceItem", "Info1"})
            d.click(name);
        d.closeWindow();
    });
    // One more frame, the wake-up itself: none of the clicks made from inside the dialog reached
    // the computer.
    EXPECT_EQ(peer.requests().size(), frames + 1);
    EXPECT_EQ(peer.requests().back(), WakeUpFrame());
    EXPECT_EQ(script.forms().size(), 2u);  // the dialog of each exchange only
    // The file was removed above, so finding it empty shows that neither Exit nor closing the
    // window took effect.
    EXPECT_TRUE(read(kSrDeskFileName).empty());
    EXPECT_FALSE(sr().Busy);
    // The wake-up leaves the dialog's caption as the read set it.
    EXPECT_EQ(script.forms().back().caption, "Read Data from Dive computer");
    EXPECT_EQ(peer.settings().wakeUps, 1);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

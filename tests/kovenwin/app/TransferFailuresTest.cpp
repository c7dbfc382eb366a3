// The Transfer command's other ways out: no box on any port (the lines checked through
// the fake transport), silence until the countdown, rejected blocks, a wrong message, the
// computer's errors, a cut cable, the questions of the decoding, Cancel, and commands
// refused while the box is sought. Each leaves the window taking commands and the port
// closed with DTR low.
#include "TransferFixture.h"

#include "platform/serial/testing/FakeTransport.h"

#include <QTimer>

namespace {

using platform::Answer;

// Builds the bytes of a logbook with one dive for each number. Date and stamp rise by one from
// dive to dive, so {1, 2} gives dates 154000 and 154001 with stamps 1000 and 1001. The identity
// goes into the header; the decoding test passes 0x111111 to bring up the question about another
// dive computer.
std::string computerLogbook(std::uint32_t identity, std::vector<int> numbers = {1})
{
    std::vector<kfix::Dive> dives;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        kfix::Dive d;
        d.date = 154000 + static_cast<std::uint32_t>(i);
        d.number = numbers[i];
        d.stamp = 1000 + static_cast<std::uint32_t>(i);
        dives.push_back(d);
    }
    kfix::Header h;
    h.identity = identity;
    return kfix::logBytes(dives, h);
}

// Each dive carries 300 profile bytes, so the reply is longer than 600 bytes and takes several
// blocks. The tests that spoil the second block or cut the line after two blocks depend on that
// length.
Bytes twoDives()
{
    return boxpeer::DiveReply(kClock, {startingAt(10, 0, [](DiveEntry& e) { e.profile = Bytes(300, 0x40); }),
                                       startingAt(12, 0, [](DiveEntry& e) { e.profile = Bytes(300, 0x41); })});
}

} // namespace

// The search starts at the port given by 0x02 and wraps round: com2, com3, com4, com1. The whole
// list of line calls is compared, so an additional, missing or reordered call fails the test too.
TEST_F(TransferTest, NoBoxOnFourPortsTriesEachOnceTheLastGoodFirstAndClosesIt)
{
    auto line = std::make_shared<platform::FakeLine>();
    platform::FakeTransportInstaller install(line);
    for (int n = 1; n <= platform::kMaxComPorts; ++n) {
        const std::string file = dir.filePath("com" + QString::number(n)).toStdString();
        // All port numbers are mapped into the test's folder, but only four files are created
        // there. The expected list has no open for a number above 4.
        if (n <= 4)
            write("com" + std::to_string(n), "");
        platform::setComDevice(n, file);
    }
    TKovena& k = startWith(0x02, 0, {}, 1);
    // Calls recorded during the start are dropped, so the list holds the transfer's calls alone.
    line->calls.clear();
    script.answerMessage(Answer::Ok);
    transfer();
    ASSERT_EQ(texts(), std::vector<std::string>{"The interface box was not found."});
    EXPECT_EQ(script.messages()[0].caption, "Error");

    // Each port: opened, RTS and DTR dropped, then DTR and RTS raised, DTR dropped again.
    std::vector<std::string> lines;
    // Keeps the calls that open, close or set the line and leaves out the rest. The folder differs
    // from run to run, so an open is cut to its last four characters: a path ending in /com2
    // becomes "open com2".
    for (const std::string& c : line->calls)
        if (c.rfind("open ", 0) == 0 || c == "close" || c.rfind("dtr", 0) == 0 || c.rfind("rts", 0) == 0 ||
            c.rfind("line", 0) == 0)
            lines.push_back(c.rfind("open ", 0) == 0 ? "open " + c.substr(c.size() - 4) : c);
    std::vector<std::string> expected;
    for (const char* port : {"com2", "com3", "com4", "com1"}) {
        // A port is closed before the next one is opened, so every port but the first is preceded
        // by a close.
        if (expected.size() > 0)
            expected.push_back("close");
        for (const char* c : {"line 9600 8 1 N 0", "rts 0", "dtr 0", "dtr 1", "rts 1", "dtr 0"})
            expected.push_back(c);
        // Stepping back 6 passes over the six line calls just added, so the open lands before them
        // and after the previous port's close. The 6 must change together with the length of that
        // list.
        expected.insert(expected.end() - 6, std::string("open ") + port);
    }
    // After com1, the last port, DTR is set low twice more before the final close.
    expected.insert(expected.end(), {"dtr 0", "dtr 0", "close"});
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(line->open);
    EXPECT_FALSE(line->dtr);
    EXPECT_EQ(Desktop.PortSel, 0x01);
    expectIdle();
    EXPECT_TRUE(platform::FormDriver(k).isEnabled("TransferButton"));
}

TEST_F(TransferTest, IdentificationThenSilenceEndsWhenTheCountdownRunsOut)
{
    mapPorts(1, 1);
    startWith(0x10, 0, computerLogbook(0x0A1B2C));
    std::string shown;
    onDialog([&](TTransferWin& t) {
        EXPECT_EQ(t.text("vTimeOut"), "60 s");
        // The timer is fired by hand, so no real minute passes. 59 ticks take the display from 60
        // s to 1 s, and the 60th, fired after the text is read, ends the transfer with result 3.
        for (int i = 0; i < 59; ++i)
            t.sTimer.fire();
        shown = t.text("vTimeOut");
        t.sTimer.fire();
    });
    script.answerMessage(Answer::Ok);
    transfer();
    EXPECT_EQ(shown, "1 s");
    ASSERT_EQ(texts(), std::vector<std::string>{"Time-out: the dive computer does not answer."});
    EXPECT_EQ(script.messages()[0].caption, "Information");
    EXPECT_EQ(script.forms().back().result, 3);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(LogbookChanged);
    expectIdle();
}

TEST_F(TransferTest, FiveRejectedBlocksInARowAreATransmissionError)
{
    mapPorts(1, 1);
    startWith(0x10, 0, computerLogbook(0x0A1B2C));
    boxpeer::Delivery bad;
    // The pair names the block, counted from 0, and how often it arrives damaged. Block 0 gets
    // through and block 1 fails five times, which gives the single 6 for a block and the five 0x15
    // expected below.
    bad.corrupt = {{1, 5}};
    replyWith(twoDives(), bad);
    script.answerMessage(Answer::Ok);
    transfer();
    ASSERT_EQ(texts(), std::vector<std::string>{"Transmission error."});
    EXPECT_EQ(script.forms().back().result, 7);
    // The identification, the first block, then five rejections.
    EXPECT_EQ(box->answers(), (std::vector<std::uint8_t>{6, 6, 0x15, 0x15, 0x15, 0x15, 0x15}));
    EXPECT_EQ(rows().size(), 1u);
    expectIdle();
}

TEST_F(TransferTest, AWrongMessageXorIsATransmissionErrorAndAMalformedReplyAsksNothing)
{
    mapPorts(1, 1);
    Bytes wrong = twoDives();
    // Flipping one bit of the last byte leaves the dives as they were and spoils just the check
    // over the whole message. The result is then 1, not the 7 that rejected blocks give.
    wrong.back() ^= 0x01;
    Bytes malformed = boxpeer::DiveReply(kClock, {startingAt(10, 0, [](DiveEntry& e) {
                                            e.profile = Bytes(20, 1);
                                            // The entry states a profile of 40 bytes but carries
                                            // 20.
                                            e.forceProfileLength = 40;
                                        })});
    for (const Bytes& reply : {wrong, malformed}) {
        startWith(0x10, 0);  // an empty logbook: a good reply would ask for the start number
        replyWith(reply);
        script.answerMessage(Answer::Ok);
        // The script keeps the messages of earlier passes, so each pass checks that exactly one
        // was added.
        const std::size_t before = script.messages().size();
        transfer();
        ASSERT_EQ(script.messages().size(), before + 1);
        EXPECT_EQ(script.messages().back().text, "Transmission error.");
        EXPECT_EQ(script.forms().back().result, 1);
        EXPECT_TRUE(rows().empty());
        EXPECT_FALSE(LogbookChanged);
        expectIdle();
        program.reset();
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, TheComputersErrorsShowTheirTexts)
{
    mapPorts(1, 1);
    const struct {
        std::uint8_t code;
        const char* text;
    } cases[] = {
        {1, "The dive computer reports a communication error."},
        {2, "The dive computer is not awake. Please wake it up."},
        {3, "The dive computer's data have changed. Please transfer again."},
        {4, "The dive computer is resetting. Please wait."},
        {5, "Device Err: Read only possible for EEPROM data"},
        {6, nullptr},
    };
    // One running program takes all the codes in turn, so each pass also shows that the error
    // before it left the command usable and the logbook at one dive.
    startWith(0x10, 0, computerLogbook(0x0A1B2C));
    for (const auto& c : cases) {
        replyWith(boxpeer::DeviceError(c.code));
        if (c.text)
            script.answerMessage(Answer::Ok);
        const std::size_t before = script.messages().size();
        transfer();
        if (c.text) {
            ASSERT_EQ(script.messages().size(), before + 1) << int(c.code);
            EXPECT_EQ(script.messages().back().text, c.text);
            EXPECT_EQ(script.messages().back().caption, "Error");
        } else {
            EXPECT_EQ(script.messages().size(), before);
        }
        EXPECT_EQ(rows().size(), 1u);
        expectIdle();
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, ACutCableEndsTheTransferAtOnce)
{
    mapPorts(1, 1);
    startWith(0x10, 0, computerLogbook(0x0A1B2C));
    boxpeer::Delivery cut;
    // With 64 bytes to a block, two blocks bring 128 bytes of a reply longer than 600, so the line
    // is lost in the middle of the message. The three 6 expected below answer the identification
    // and these two blocks.
    cut.payload = 64;
    cut.cutAfter = 2;
    replyWith(twoDives(), cut);
    script.answerMessage(Answer::Ok);
    transfer();
    ASSERT_EQ(texts(), std::vector<std::string>{"Transmission error."});
    EXPECT_EQ(script.forms().back().result, 7);
    // No block timed out: the lost line ended it, not five rejections.
    EXPECT_EQ(transferWin().Link().Rejected, 0);
    EXPECT_EQ(box->answers(), (std::vector<std::uint8_t>{6, 6, 6}));
    EXPECT_EQ(rows().size(), 1u);
    expectIdle();
}

TEST_F(TransferTest, TheDecodingsQuestionsDecideWhatJoinsTheLogbook)
{
    mapPorts(1, 1);
    // Another computer's dives: No keeps the logbook as it is.
    startWith(0x10, 0, computerLogbook(0x111111));
    replyWith(twoDives());
    script.answerMessage(Answer::No);
    transfer();
    ASSERT_EQ(texts(), std::vector<std::string>{"These dives come from another dive computer. Add them anyway?"});
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(LogbookChanged);

    // A computer this program does not read.
    replyWith(boxpeer::DiveReply(kClock, {startingAt(10, 0, [](DiveEntry& e) { e.type = 0x01; })}));
    script.answerMessage(Answer::Ok);
    transfer();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[1].text, "Dive computer not supported by this Kovena version!");
    EXPECT_EQ(script.messages()[1].caption, "Information");
    EXPECT_EQ(rows().size(), 1u);
    program.reset();

    // An empty logbook asks for the start number; Cancel adds nothing, OK numbers from it.
    for (const char* typed : {"", "41"}) {
        startWith(0x10, 0);
        replyWith(twoDives());
        // The form proposes 1 in both passes. The handler either cancels it or replaces the
        // number, and it must be queued before the transfer because the form opens inside that
        // call.
        script.handleForm([typed](platform::Form& f) {
            platform::FormDriver d(f);
            EXPECT_EQ(d.text("Nr"), "1");
            if (*typed) {
                d.setText("Nr", typed);
                d.click("OkBtn");
            } else {
                d.click("CancelBtn");
            }
        });
        transfer();
        // The number typed goes to the first dive and the next one counts on: 41 gives 0041 and
        // 0042. Only this pass marks the logbook as changed.
        if (*typed)
            EXPECT_EQ(rows(), (std::vector<std::string>{"0041\xBB", "0042\xBB"}));
        else
            EXPECT_TRUE(rows().empty());
        EXPECT_EQ(LogbookChanged, *typed != 0);
        expectIdle();
        program.reset();
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, CancelAndARefusedRenumberingLeaveAllAsItWas)
{
    mapPorts(1, 1);
    startWith(0x10, 0, computerLogbook(0x0A1B2C));
    onDialog([](TTransferWin& t) { platform::FormDriver(t).click("CancelBtn"); });
    transfer();
    EXPECT_EQ(script.forms().back().result, 2);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(wire->changes().back(), (platform::ModemWire::Change{device(1), platform::ModemLine::Dtr, false}));
    expectIdle();
    program.reset();

    // A logbook numbered with a gap asks to renumber first; Cancel ends the command before
    // any port opens.
    startWith(0x10, 0, computerLogbook(0x0A1B2C, {1, 2}));
    // The gap is made in memory after loading: the dives are now numbered 1 and 5.
    Logbook->Items(1)->Number = 5;
    // Forgets the line changes of the cancelled transfer above, so an empty list at the end proves
    // that the second command touched no port.
    wire->clear();
    script.handleForm([](platform::Form& f) { platform::FormDriver(f).click("CancelBtn"); });
    transfer();
    EXPECT_TRUE(wire->changes().empty());
    // The box's requests were not cleared: the one counted here belongs to the first transfer, and
    // the second added none.
    EXPECT_EQ(box->requests().size(), 1u);
    expectIdle();
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, TheMainWindowTakesNoCommandWhileTheBoxIsSought)
{
    auto line = std::make_shared<platform::FakeLine>();
    platform::FakeTransportInstaller install(line);
    write("com1", "");
    platform::setComDevice(1, path("com1"));
    TKovena& k = startWith(0x10, 0, computerLogbook(0x0A1B2C, {1, 2}));
    platform::FormDriver d(k);
    // With unsaved changes pending, a command that got through could ask about saving; the empty
    // message list inside the timer shows that none did.
    LogbookChanged = true;
    bool ran = false;
    // Once DTR rises the command is inside its search: the next events run there.
    line->onModemLine = [&](platform::ModemLine which, bool on) {
        if (which != platform::ModemLine::Dtr || !on || ran)
            return;
        // This callback runs inside the call that raises DTR. The zero timer puts the clicks off
        // until the search lets events run, which is where a user's input would arrive. The
        // captured locals outlive it because transfer() returns before the test ends.
        QTimer::singleShot(0, &k, [&] {
            ran = true;
            EXPECT_TRUE(k.isBusy());
            d.click("NewButton");
            d.pressKey("DiveList", Qt::Key_F3);
            d.pressKey("DiveList", Qt::Key_F5);
            d.click("Delete");
            d.doubleClick("DiveList", 0);
            EXPECT_FALSE(k.close());
            EXPECT_TRUE(script.messages().empty());
            EXPECT_TRUE(script.files().empty());
            EXPECT_TRUE(script.forms().empty());
        });
    };
    script.answerMessage(Answer::Ok);
    transfer();
    // Without this check the test could pass with the timer never run and none of the expectations
    // inside it tested.
    EXPECT_TRUE(ran);
    ASSERT_EQ(texts(), std::vector<std::string>{"The interface box was not found."});
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(k.isShown());
    expectIdle();
    // A single open of com1 shows that no key or click started a second search within the first.
    EXPECT_EQ(std::count(line->calls.begin(), line->calls.end(), "open " + path("com1")), 1);
}

// The Transfer command over a pseudo-terminal that plays the interface box: dives in many
// blocks at every pace, with rejected units between, into the logbook; the request of
// each choice; the dives choice changed while the dialog waits; the interface dialog.
#include "TransferFixture.h"

#include "kovenwin/core/DiveBuffer.h"
#include "kovenwin/core/ProgramState.h"

#include <QDir>
#include <QTimer>

namespace {

using platform::Answer;

// A raw profile of a model without gas, minutes rows at a depth.
Bytes profileRows(int minutes, double depthBar)
{
    // The profile is 22 header bytes and 7 bytes a row, three depth words and the class byte, so
    // 20 minutes make 162 bytes. The family stays Other, which leaves out the gas bytes.
    boxpeer::RawProfile p;
    for (int m = 0; m < minutes; ++m)
        p.rows.push_back({boxpeer::DepthWord(depthBar), boxpeer::DepthWord(depthBar), boxpeer::DepthWord(depthBar),
                          0x21});
    return p.bytes();
}

// A logbook of one computer dive with its stamp, from the box's computer.
std::string oneComputerDive(std::int32_t stamp, int number = 7)
{
    // Computer type 0x44 and identity 0x0A1B2C are also the defaults of DiveEntry, so this dive
    // and the entries of a reply belong to the same computer. Its stamp is the one the program is
    // expected to ask after.
    kfix::Dive d;
    d.date = 154000;
    d.number = number;
    d.stamp = static_cast<std::uint32_t>(stamp);
    d.computerType = 0x44;
    kfix::Header h;
    h.identity = 0x0A1B2C;
    return kfix::logBytes({d}, h);
}

// The entries are out of time order, 9:30, 14:05, 11:45, so the logbook has to sort them. The last
// one is stamped 10 half-seconds before the reference, whatever its 7:00 says, and must not be
// added. It has no profile and takes 18 bytes; the whole reply is 671 bytes.
std::vector<DiveEntry> threeNewDivesAndAnOldOne(std::int32_t reference)
{
    return {startingAt(9, 30, [](DiveEntry& e) {
                e.profile = profileRows(20, 2.0);
                e.depthRaw = 0x0F00;
            }),
            startingAt(14, 5, [](DiveEntry& e) { e.profile = profileRows(25, 3.0); }),
            startingAt(11, 45, [](DiveEntry& e) {
                e.profile = profileRows(30, 1.5);
                e.pressure = 90;
            }),
            startingAt(7, 0, [&](DiveEntry& e) { e.stamp = reference - 10; })};
}

} // namespace

// Both paces run against the same box and pseudo-terminals; only the program is started again for
// each. The box's records therefore grow from pass to pass, while the gauge values and panel texts
// are cleared at the start of each.
TEST_F(TransferTest, DivesInManyBlocksAtEveryPaceEndInTheLogbookWhileTheGaugeMoves)
{
    mapPorts(2, 2);
    // 100000 half-seconds are about 13 hours 53 minutes, which puts the reference shortly after
    // 02:06 on the test's day, before the three new dives.
    const std::int32_t reference = kClock - 100000;
    const Bytes reply = boxpeer::DiveReply(kClock, threeNewDivesAndAnOldOne(reference));
    boxpeer::Delivery byteByByte;
    // With 16 bytes a block the 671-byte reply takes 42 blocks, each sent in pieces of one byte.
    byteByByte.payload = 16;
    byteByByte.piece = 1;
    byteByByte.pieceGapMs = 1;
    boxpeer::Delivery withRejections;
    // Four units are to be rejected: one bad copy of block 3, the first 20 bytes of block 4, and
    // noise before blocks 2 and 5. The box sends each of them once and then goes on to the true
    // block.
    withRejections.corrupt = {{3, 1}};
    withRejections.shortFirst = {{4, 20}};
    withRejections.noiseBefore = {{2, {0x81}}, {5, {0x02, 0x11, 0x22, 0x99}}};
    const struct {
        const char* what;
        boxpeer::Delivery how;
        int rejected;
    } paces[] = {
        {"byte by byte", byteByByte, 0},
        {"bursts with units to reject between", withRejections, 4},
    };
    for (const auto& pace : paces) {
        SCOPED_TRACE(pace.what);
        gauges.clear();
        panels.clear();
        // The high half of PortSel is the chosen port, 0 for AUTO, and the low half the last good
        // one. 0x01 therefore starts the search at COM1, where no box answers.
        TKovena& k = startWith(0x01, 0, oneComputerDive(reference));
        replyWith(reply, pace.how);
        // Answers of the earlier pass stay in the box's list; this count marks where the present
        // pass begins.
        const std::size_t answersBefore = box->answers().size();
        transfer();
        // The last acknowledgement is handled on the box's own thread, so the end of the reply is
        // waited for before anything is counted.
        EXPECT_TRUE(platform::waitWithEvents(30000, [&] { return box->replyEnded(); }));

        ASSERT_TRUE(script.messages().empty()) << texts().front();
        // Four rows and not five: the entry older than the reference was left out. The new dives
        // are numbered on from 7, in time order.
        EXPECT_EQ(rows(), (std::vector<std::string>{"0007", "0008\xBB", "0009\xBB", "0010\xBB"}));
        const TDiveRec& morning = *Logbook->Items(1);
        EXPECT_EQ(morning.Time, 9 * 60 + 30);
        EXPECT_EQ(morning.MaxDepth, 938);  // 0x0F00 x 0.244140625 = 937.5
        EXPECT_EQ(morning.Profile, profileRows(20, 2.0));
        EXPECT_EQ(Logbook->Items(2)->Time, 11 * 60 + 45);
        EXPECT_EQ(Logbook->Items(2)->AirUsed, 9000);
        EXPECT_EQ(Logbook->Items(3)->Time, 14 * 60 + 5);
        EXPECT_TRUE(LogbookChanged);
        EXPECT_EQ(k.itemIndex("DiveList"), 3);
        EXPECT_EQ(CurrentDive, Logbook->Items(3));

        // The box was found on COM2 after COM1, and keeps it for the next search.
        EXPECT_EQ(Desktop.PortSel, 0x02);
        EXPECT_EQ(panels, std::vector<std::string>{"Connected to COM2"});
        EXPECT_EQ(box->requests().back(), boxpeer::DiveRequest(0x55, reference));
        const std::vector<std::uint8_t> all = box->answers();
        const std::vector<std::uint8_t> answers(all.begin() + static_cast<long>(answersBefore), all.end());
        const auto blocks = static_cast<long>(boxpeer::Blocks(reply, pace.how.payload).size());
        EXPECT_EQ(std::count(answers.begin(), answers.end(), boxpeer::kAck), blocks + 1);  // and the identification
        EXPECT_EQ(std::count(answers.begin(), answers.end(), boxpeer::kNak), pace.rejected);
        EXPECT_TRUE(box->replyEnded());

        // The gauge moved up through the reply.
        ASSERT_GE(gauges.size(), 3u);
        EXPECT_TRUE(std::is_sorted(gauges.begin(), gauges.end()));
        EXPECT_TRUE(std::any_of(gauges.begin(), gauges.end(), [](int g) { return g > 0 && g < 100; }));
        expectIdle();
        EXPECT_TRUE(script.unexpected().empty());
        LogbookChanged = false;
        // The program ends here so that the next pass starts from a newly written desktop and
        // logbook.
        program.reset();
    }
}

TEST_F(TransferTest, TheRequestAsksAfterTheLastDiveOrForAllAndAnEmptyReplyAddsNothing)
{
    mapPorts(1, 1);
    // A request is 07 05 00 55, the stamp with its low byte first, and an XOR. Asking for all
    // dives uses stamp 0, and so does asking for newer ones with no logbook to take a reference
    // from; the XOR is then 07 ^ 05 ^ 55 = 57.
    const struct {
        std::string log;
        std::uint8_t choice;
        Bytes request;
    } cases[] = {
        {oneComputerDive(0x12345678), 0,
         {0x07, 0x05, 0x00, 0x55, 0x78, 0x56, 0x34, 0x12, 0x07 ^ 0x05 ^ 0x55 ^ 0x78 ^ 0x56 ^ 0x34 ^ 0x12}},
        {oneComputerDive(0x12345678), 1, {0x07, 0x05, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x57}},
        {"", 0, {0x07, 0x05, 0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x57}},
    };
    for (const auto& c : cases) {
        // 0x10 fixes COM1 with nothing in the last good half. A transfer on a fixed port must
        // leave that half alone, which the PortSel check below holds it to.
        startWith(0x10, c.choice, c.log);
        const std::size_t before = rows().size();
        replyWith(boxpeer::DiveReply(kClock, {}));
        transfer();
        EXPECT_EQ(box->requests().back(), c.request);
        EXPECT_EQ(rows().size(), before);
        EXPECT_TRUE(script.messages().empty());
        EXPECT_FALSE(LogbookChanged);
        EXPECT_EQ(transferWin().itemIndex("Dives"), c.choice);
        EXPECT_EQ(Desktop.PortSel, 0x10);
        expectIdle();
        program.reset();
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, ChangingTheDivesChoiceAsksAgainOnThePortThatIsOpen)
{
    mapPorts(1, 1);
    const std::int32_t reference = kClock - 1000;
    startWith(0x00, 0, oneComputerDive(reference));
    onDialog([this](TTransferWin& t) {
        EXPECT_TRUE(t.isEnabled("Dives"));
        // The click comes while the first request is unanswered, so the program drops DTR, raises
        // it and asks again with stamp 0. The reply is cued only afterwards: cued earlier, the box
        // could begin it for the first request, and the drop would end it.
        platform::FormDriver(t).click("DivesAll");
        box->reply(boxpeer::DiveReply(kClock, {startingAt(8, 0, [&](DiveEntry& e) { e.stamp = reference - 5000; })}));
    });
    transfer();
    EXPECT_EQ(box->identifications(), 2);
    ASSERT_EQ(box->requests().size(), 2u);
    EXPECT_EQ(box->requests()[0], boxpeer::DiveRequest(0x55, reference));
    EXPECT_EQ(box->requests()[1], boxpeer::DiveRequest(0x55, 0));
    // The port was not opened again: DTR went down and up on it.
    const std::vector<platform::ModemWire::Change> lines = wire->changes();
    const platform::ModemWire::Change up{device(1), platform::ModemLine::Dtr, true};
    // One rise comes from opening the port, the other from asking again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), up), 2);
    EXPECT_EQ(lines.back(), (platform::ModemWire::Change{device(1), platform::ModemLine::Dtr, false}));
    EXPECT_EQ(Desktop.DivesChoice, 1);
    EXPECT_EQ(rows().size(), 2u);  // the older dive came with all dives
    EXPECT_EQ(Desktop.PortSel, 0x01);
    expectIdle();
}

TEST_F(TransferTest, CancelWhileTheBoxIsAskedAgainEndsTheDialog)
{
    mapPorts(1, 1);
    startWith(0x10, 0);
    int rises = 0;
    // The second rise of DTR marks the box being asked again. The zero timer leaves the click to
    // the event loop, so Cancel arrives while the program waits for the box and not in the middle
    // of the line change.
    wire->listen([&](const platform::ModemWire::Change& c) {
        if (c.line == platform::ModemLine::Dtr && c.on && ++rises == 2)
            QTimer::singleShot(0, &transferWin(), [this] { platform::FormDriver(transferWin()).click("CancelBtn"); });
    });
    // No reply is cued here. The dialog is already closed when the click on the dives choice
    // returns, because the Cancel lands inside that call.
    onDialog([](TTransferWin& t) {
        platform::FormDriver(t).click("DivesAll");
        EXPECT_FALSE(t.isShown());
    });
    transfer();
    EXPECT_EQ(rises, 2);
    EXPECT_EQ(script.forms().back().result, 2);
    EXPECT_TRUE(script.messages().empty());
    expectIdle();
}

TEST_F(TransferTest, TheInterfaceDialogOffersTheMappedPortsAndKeepsTheLastGoodOne)
{
    mapPorts(3, 0);
    TKovena& k = startWith(0x52, 0);  // COM5 is beyond the mapped ports: shown as AUTO
    platform::FormDriver d(k);
    EXPECT_TRUE(d.isEnabled("Interface"));
    EXPECT_TRUE(d.isEnabled("TransferButton"));
    script.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        EXPECT_EQ(o.caption(), "Interface");
        EXPECT_EQ(o.items("ComPort"), (std::vector<std::string>{"AUTO", "COM1", "COM2", "COM3"}));
        EXPECT_EQ(o.itemIndex("ComPort"), 0);
        EXPECT_FALSE(o.isVisible("AppleTalk"));
        // Item 3 is COM3. It goes into the high half of PortSel while the last good port in the
        // low half is kept, so 0x52 becomes 0x32.
        o.choose("ComPort", 3);
        o.click("OKBtn");
    });
    d.click("Interface");
    EXPECT_EQ(Desktop.PortSel, 0x32);
    EXPECT_EQ(Desktop.RtsLine, 0);

    script.handleForm([](platform::Form& f) {
        platform::FormDriver o(f);
        EXPECT_EQ(o.itemIndex("ComPort"), 3);
        // AUTO is chosen but the dialog is cancelled, so PortSel has to stay 0x32.
        o.choose("ComPort", 0);
        o.click("CancelBtn");
    });
    d.click("Interface");
    EXPECT_EQ(Desktop.PortSel, 0x32);
    stop();
    // PortSel is byte 83 of the desktop file, read back once the program has stopped.
    EXPECT_EQ(static_cast<std::uint8_t>(read(kDesktopFileName)[83]), 0x32);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(TransferTest, TheProgramBlockMakesTheWorkBufferAndTheDialogForTheRun)
{
    mapPorts(1, 0);
    // The work buffer lives as long as the program: none before the start, one during the run,
    // none after the reset.
    EXPECT_FALSE(DiveBuffer);
    startWith(0x00, 0);
    ASSERT_TRUE(DiveBuffer);
    EXPECT_EQ(&transferWin(), program->main().TransferWin);
    EXPECT_EQ(transferWin().caption(), "Transfer dives");
    EXPECT_EQ(platform::FormDriver(transferWin()).items("Dives"), (std::vector<std::string>{"only newer dives", "all dives"}));
    program.reset();
    EXPECT_FALSE(DiveBuffer);
}

TEST_F(TransferTest, Screenshots)
{
    mapPorts(2, 1);
    QDir shots(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    shots.mkpath(QStringLiteral("."));
    auto shot = [&](const char* name) { return shots.filePath(QString::fromLatin1(name)).toStdString(); };

    TKovena& k = startWith(0x00, 0, oneComputerDive(kClock - 100000));
    boxpeer::Delivery some;
    some.payload = 64;
    // The box falls silent after three accepted blocks of 64, 192 of the 671 bytes, which holds
    // the dialog part way for the picture. Silence also counts as the reply's end, so the wait
    // below finishes.
    some.silentAfter = 3;
    onDialog([&](TTransferWin& t) {
        box->reply(boxpeer::DiveReply(kClock, threeNewDivesAndAnOldOne(kClock - 100000)), some);
        EXPECT_TRUE(platform::waitWithEvents(30000, [&] { return box->replyEnded(); }));
        EXPECT_TRUE(platform::FormDriver(t).saveImage(shot("kovenwin-transfer.png")));
        platform::FormDriver(t).click("CancelBtn");
    });
    transfer();
    script.handleForm([&](platform::Form& f) {
        EXPECT_TRUE(platform::FormDriver(f).saveImage(shot("kovenwin-interface.png")));
        platform::FormDriver(f).click("CancelBtn");
    });
    platform::FormDriver(k).click("Interface");
    EXPECT_TRUE(script.unexpected().empty());
}

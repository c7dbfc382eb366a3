// Downloads that go wrong, through the pseudo-terminal: a bad checksum, silence and a cut
// cable mid-dump, noise and a synchronisation byte on a dead line, no new dive, another
// computer, and cancelling. None of them touches the logbook unless dives are accepted.

#include "DownloadFixture.h"

using namespace download;
using dumppeer::Pace;
using platform::Answer;

namespace {

// The padding spaces are part of the text: the tests compare the whole message exactly.
const std::string kTransmissionError = "      Erreur de transmission      ";

} // namespace

// Every test here starts from a logbook of one dive with computer id 777, and from a dump of three
// dives not yet sent. The dump carries serial 777 too, so accepting raises no question unless a
// test changes the logbook's id.
class DownloadFailureTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        // Nine different texts, so a setting that is overwritten or swapped with another shows up.
        // Their order must match the assignments below and the list in SettingsNow, since the two
        // vectors are compared element by element.
        for (const char* t : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
            lastTexts.push_back(t);
        theSettings.m_lastSerNum = "1";
        theSettings.m_lastComputerType = "2";
        theSettings.m_lastDiveCount = "3";
        theSettings.m_lastBattery = "4";
        theSettings.m_lastBeeper = "5";
        theSettings.m_lastUnitSystem = "6";
        theSettings.m_lastPpO2 = "7";
        theSettings.m_lastReserve = "8";
        theSettings.m_lastBreathing = "9";
        ASSERT_TRUE(theLogbook.InsertDive(LoggedDive(Day(14, 6, 2024), 600, 55)));
        theLogbook.SetComputerId(777);
        // Cleared after the insert and the id, so that a nonzero value later comes from the run
        // and not from this preparation.
        theLogbook.m_modified = 0;
        dump.AddDives({StartingAt(9, 0), StartingAt(10, 0), StartingAt(11, 0)});
    }

    // Reads the settings in memory, not the INI file, in the order of lastTexts.
    std::vector<std::string> SettingsNow() const
    {
        return {theSettings.m_lastSerNum,     theSettings.m_lastComputerType,
                theSettings.m_lastDiveCount,  theSettings.m_lastBattery,
                theSettings.m_lastBeeper,     theSettings.m_lastUnitSystem,
                theSettings.m_lastPpO2,       theSettings.m_lastReserve,
                theSettings.m_lastBreathing};
    }

    // Compares with the state SetUp leaves: one dive, unmodified, id 777. A test that inserts a
    // dive or changes the id itself has to check its own numbers instead.
    void ExpectLogbookAsItWas()
    {
        EXPECT_EQ(theLogbook.m_diveCount, 1);
        EXPECT_EQ(theLogbook.m_modified, 0);
        EXPECT_EQ(theLogbook.GetComputerId(), 777u);
    }

    // The script of a dump cut after `bytes` of it, the line staying open or not.
    dumppeer::Script CutAfter(std::size_t bytes, bool pullCable) const
    {
        dumppeer::Script s = Whole();
        // The script counts from the start of the stream, so the offset of the dump within it is
        // added; otherwise what precedes the dump would use up part of `bytes`.
        s.stopAfter = s.stream.sync + bytes;
        s.cutAtStop = pullCable;
        return s;
    }

    std::vector<std::string> lastTexts;
};

TEST_F(DownloadFailureTest, BadChecksumShowsTheErrorAndCloses)
{
    // Replaces the computed sum, so the dump arrives complete and fails only when it is checked.
    dump.storedChecksum = 0x1234;
    // Queued before the run because the message appears while the event loop is being pumped, when
    // the test cannot step in to answer it.
    script.answerMessage(Answer::Ok);
    const int result = Run([&](CTransferDlg& dlg, platform::DialogDriver&) {
        // PlayAndDecode also returns true when the dialog ends without decoding, which is the case
        // here; isEnded tells the two outcomes apart.
        ASSERT_TRUE(PlayAndDecode(dlg, *pty, Whole()));
        EXPECT_TRUE(dlg.isEnded());
    });
    EXPECT_EQ(result, platform::kResultCancel);
    EXPECT_EQ(Messages(), std::vector<std::string>{kTransmissionError});
    ExpectLogbookAsItWas();
    EXPECT_EQ(SettingsNow(), lastTexts);
}

TEST_F(DownloadFailureTest, SilenceOrACutCableMidDumpFailsAfterTwoSeconds)
{
    for (bool pullCable : {false, true}) {
        SCOPED_TRACE(pullCable ? "cable pulled" : "silence");
        // The responder keeps its messages across both passes. The silent pass leaves two, the
        // error and the question about dropping dives, so the second pass has to wait for a third.
        const std::size_t before = script.messages().size();
        // Read again in each pass: the silent pass ends with a whole dump decoded, which replaces
        // the texts 1 to 9 set by SetUp.
        const std::vector<std::string> textsBefore = SettingsNow();
        script.answerMessage(Answer::Ok);
        Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
            dumppeer::DumpPlayer player(*pty, CutAfter(1000, pullCable));
            ASSERT_TRUE(PumpUntil([&] { return script.messages().size() > before; }));
            EXPECT_EQ(script.messages().back().text, kTransmissionError);
            // Unlike a bad checksum, a broken line leaves the dialog open and waiting, with the
            // connection text 1421 still visible and the partial capture discarded.
            EXPECT_FALSE(dlg.isEnded());
            EXPECT_TRUE(drv.isVisible(1421));
            EXPECT_EQ(dlg.Capture().m_capturedCount, 0u);
            EXPECT_FALSE(dlg.Capture().m_dumpTaken);
            EXPECT_EQ(SettingsNow(), textsBefore);
            if (!pullCable) {
                // The line is still there: the next dump is taken whole.
                player.Wait();
                // The first player has finished by now, so two streams never mix on the same
                // terminal.
                ASSERT_TRUE(PlayAndDecode(dlg, *pty, Whole()));
                EXPECT_EQ(drv.count(1039), 3);
                // Queued only in this branch. After a cut cable nothing was decoded, so Escape
                // closes without a question and the answer would be left over.
                script.answerMessage(Answer::Yes);  // drop the dives read
            }
            drv.pressEscape();
            EXPECT_TRUE(dlg.isEnded());
        });
        ExpectLogbookAsItWas();
        // The next pass gets a fresh terminal, and COM1 must be mapped again because the new one
        // has its own path.
        pty = std::make_unique<platform::PtyPair>();
        platform::setComDevice(1, pty->slavePath());
    }
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DownloadFailureTest, NoiseDoesNotWakeTheLineAndASyncByteOnADeadLineFails)
{
    std::vector<std::uint8_t> noise;
    // Bits 7 and 0 are set in every byte (0x81, 0xA5, 0xCB and so on), so the noise never contains
    // 0x00, the sign of a live line, nor 0x55, which starts a capture.
    for (int i = 0; i < 600; ++i)
        noise.push_back(static_cast<std::uint8_t>(0x80 | (i * 37 % 0x7F) | 1));
    script.answerMessage(Answer::Ok);
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        bool woke = false;
        {
            dumppeer::Script s;
            s.stream.bytes = noise;
            s.pace = Pace::Chunks;
            dumppeer::DumpPlayer player(*pty, s);
            PumpUntil([&] {
                // Accumulated over all rounds, so a line that wakes only briefly is noticed as
                // well.
                woke = woke || dlg.Capture().m_flowing;
                return player.Finished();
            });
        }
        // Whatever is still waiting is read within a few rounds.
        PumpUntil([&] {
            woke = woke || dlg.Capture().m_flowing;
            // Never satisfied on purpose: the pump runs its full 300 ms and its result is ignored.
            return false;
        }, 300);
        EXPECT_FALSE(woke);
        EXPECT_EQ(drv.text(1421), "connect\xE9");

        // A lone 0x55 on that line starts a capture that fails at once.
        {
            dumppeer::Script s;
            s.stream.bytes = {0x55};
            dumppeer::DumpPlayer player(*pty, s);
            ASSERT_TRUE(PumpUntil([&] { return !script.messages().empty(); }));
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{kTransmissionError});

        // Noise, then the computer's zero bytes and its dump: taken.
        dumppeer::Script s = Whole(Pace::Chunks);
        s.stream = dumppeer::MakeStream(dump.wire(), 32, 4, noise);
        ASSERT_TRUE(PlayAndDecode(dlg, *pty, s));
        EXPECT_EQ(drv.count(1039), 3);
        // The ids agree, so one click accepts without a question: the dive from SetUp and three
        // new ones make four.
        drv.click(1070);
    });
    EXPECT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DownloadFailureTest, NoNewDiveIsSaidAndNothingCanBeAccepted)
{
    // The logbook already holds the computer's newest dive.
    DiveRecord newest = LoggedDive(Day(15, 6, 2024), 11 * 60, StartingAt(11, 0).stamp);
    // It carries the stamp of the 11:00 entry, the last of the three in the dump, so the two
    // earlier ones count as known too.
    ASSERT_TRUE(theLogbook.InsertDive(newest));
    theLogbook.m_modified = 0;
    script.answerMessage(Answer::Ok);
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        ASSERT_TRUE(PlayAndDecode(dlg, *pty, Whole()));
        EXPECT_EQ(Messages(), std::vector<std::string>{"Pas de nouvelle plong\xE9" "e"});
        EXPECT_FALSE(drv.isEnabled(1070));
        EXPECT_EQ(drv.count(1039), 0);
        EXPECT_EQ(drv.text(1046), "Attend le transfert");
        // Nothing to lose: cancel closes at once.
        drv.pressEscape();
        EXPECT_TRUE(dlg.isEnded());
    });
    // SetUp's dive and the one inserted above; ExpectLogbookAsItWas would expect one.
    EXPECT_EQ(theLogbook.m_diveCount, 2);
    EXPECT_EQ(theLogbook.m_modified, 0);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DownloadFailureTest, AnotherComputerIsAskedAboutFirst)
{
    // Differs from the dump's serial 777, which is what raises the question on accepting.
    theLogbook.SetComputerId(5);
    // Used in order, one per click: No leaves the dialog open with the dives still on offer and
    // the logbook untouched, Yes adds them and takes over the id 777.
    script.answerMessage(Answer::No).answerMessage(Answer::Yes);
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        ASSERT_TRUE(PlayAndDecode(dlg, *pty, Whole()));
        drv.click(1070);
        EXPECT_FALSE(dlg.isEnded());
        EXPECT_TRUE(drv.isEnabled(1070));
        EXPECT_EQ(theLogbook.m_diveCount, 1);
        EXPECT_EQ(theLogbook.GetComputerId(), 5u);
        drv.click(1070);
        EXPECT_TRUE(dlg.isEnded());
    });
    const std::string question = "Autresr Ordinateur\nPrendre quand m\xEAme plong\xE9" "e?";
    EXPECT_EQ(Messages(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(script.messages()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(theLogbook.m_diveCount, 4);
    EXPECT_EQ(theLogbook.GetComputerId(), 777u);
}

TEST_F(DownloadFailureTest, CancelAfterADecodeAsksBeforeDroppingTheDives)
{
    script.answerMessage(Answer::No).answerMessage(Answer::Yes);
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        ASSERT_TRUE(PlayAndDecode(dlg, *pty, Whole()));
        // Control 2 is the cancel button; it and Escape must lead to the same question. The first
        // answer, No, keeps the dialog open for the second try.
        drv.click(2);
        EXPECT_FALSE(dlg.isEnded());
        drv.pressEscape();
        EXPECT_TRUE(dlg.isEnded());
    });
    const std::string question = "D\xE9truire plong\xE9" "es lus?";
    EXPECT_EQ(Messages(), (std::vector<std::string>{question, question}));
    ExpectLogbookAsItWas();
    // The computer's settings of this transfer are kept, as every decoded dump's are.
    EXPECT_EQ(theSettings.m_lastSerNum, "777");
}

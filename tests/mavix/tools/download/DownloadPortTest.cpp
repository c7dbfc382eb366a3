// The download dialog on the fake transport: the port set up in its order with its line
// settings, the connection and error colours as bytes come and go, a port that will not
// open, and the test dump.

#include "DownloadFixture.h"

#include "platform/base/FileIo.h"
#include "platform/serial/testing/FakeTransport.h"

#include <QColor>
#include <QPalette>

#include <cerrno>

using namespace download;
using platform::Answer;
using platform::FakeLine;

namespace {

QColor Background(platform::DialogDriver& drv, int id)
{
    return drv.control(id)->palette().color(QPalette::Window);
}

} // namespace

class DownloadPortTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        platform::setComDevice(2, "/dev/ttyUSB7");
        theSettings.m_comPort = 2;
        install = std::make_unique<platform::FakeTransportInstaller>(line);
    }
    void TearDown() override
    {
        install.reset();
        platform::setComDevice(2, "");
        DownloadTest::TearDown();
    }

    std::shared_ptr<FakeLine> line = std::make_shared<FakeLine>();
    std::unique_ptr<platform::FakeTransportInstaller> install;
};

TEST_F(DownloadPortTest, SetsThePortUpInOrderAndShowsTheLineAndItsErrors)
{
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        // Open, status, line, status, DTR, status, RTS, status, flush (the port reads the
        // driver's error counts for the status, and once as it opens).
        EXPECT_EQ(line->calls, (std::vector<std::string>{
                                   "open /dev/ttyUSB7", "counts", "counts", "line 19200 8 1 N 0",
                                   "counts", "dtr 1", "counts", "rts 1", "counts", "flush"}));
        EXPECT_EQ(line->settings, (platform::LineSettings{19200, 8, 1, 'N', 0}));
        EXPECT_TRUE(line->dtr);
        EXPECT_TRUE(line->rts);
        for (int timer = 1; timer <= 4; ++timer)
            EXPECT_TRUE(dlg.isTimerRunning(timer)) << timer;
        EXPECT_EQ(drv.text(1422), "2");

        // Zero bytes: the line is alive, green.
        line->queue(std::vector<std::uint8_t>(40, 0));
        ASSERT_TRUE(PumpUntil([&] { return drv.text(1421) == "est connect\xE9"; }));
        EXPECT_EQ(Background(drv, 1421), QColor(0, 128, 0));
        EXPECT_EQ(drv.text(1424), "");

        // Silence: red and dark red in turn.
        ASSERT_TRUE(PumpUntil([&] { return drv.text(1421) == "connect\xE9"; }));
        ASSERT_TRUE(PumpUntil([&] { return Background(drv, 1421) == QColor(255, 0, 0); }));
        ASSERT_TRUE(PumpUntil([&] { return Background(drv, 1421) == QColor(128, 0, 0); }));

        // A byte after the driver counted an overrun: "Erreur-Com" in white on red, until a
        // byte comes with no new error.
        line->counts.overrun = 1;
        line->queue({0x00});
        ASSERT_TRUE(PumpUntil([&] { return drv.text(1424) == "Erreur-Com"; }));
        EXPECT_EQ(Background(drv, 1424), QColor(255, 0, 0));
        EXPECT_EQ(drv.control(1424)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        line->queue({0x00});
        ASSERT_TRUE(PumpUntil([&] { return drv.text(1424).empty(); }));
        EXPECT_NE(Background(drv, 1424), QColor(255, 0, 0));
        drv.pressEscape();
    });
    EXPECT_FALSE(line->open);
    EXPECT_EQ(line->calls.back(), "close");
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DownloadPortTest, APortThatCannotOpenSaysWhyAndClosesAtOnce)
{
    for (int error : {EACCES, ENOENT, EBUSY}) {
        SCOPED_TRACE(error);
        line->openErrno = error;
        line->calls.clear();
        const std::size_t before = script.messages().size();
        script.answerMessage(Answer::Ok);
        CTransferDlg dlg;
        EXPECT_EQ(dlg.runModal(), platform::kResultCancel);
        EXPECT_TRUE(dlg.isHidden());
        ASSERT_EQ(script.messages().size(), before + 1);
        EXPECT_EQ(script.messages().back().text,
                  "   Com 2 pas pr\xEAt   \n" + platform::serialOpenReason(error, "/dev/ttyUSB7", 2));
        // Nothing set up, nothing running.
        EXPECT_EQ(line->calls, std::vector<std::string>{"open /dev/ttyUSB7"});
        for (int timer = 1; timer <= 4; ++timer)
            EXPECT_FALSE(dlg.isTimerRunning(timer)) << timer;
    }
    const std::string denied = script.messages().front().text;
    EXPECT_NE(denied.find("dialout"), std::string::npos);
    EXPECT_NE(script.messages()[1].text.find("SUITE_COM2"), std::string::npos);
    EXPECT_TRUE(script.modals().empty());
    EXPECT_TRUE(script.unexpected().empty());
}

TEST_F(DownloadPortTest, TheTestDumpIsDecodedAndListedLikeACapture)
{
    dump.AddDives({StartingAt(9, 0), StartingAt(10, 0)});
    const std::vector<std::uint8_t> wire = dump.wire();
    Run([&](CTransferDlg& dlg, platform::DialogDriver& drv) {
        // Without the file nothing happens.
        dlg.OnLoadTestDump();
        EXPECT_TRUE(dlg.isTimerRunning(1));
        ASSERT_TRUE(platform::writeFileAtomic(CTransferDlg::kTestDumpName,
                                              std::string(wire.begin(), wire.end())));
        dlg.OnLoadTestDump();
        EXPECT_FALSE(dlg.isTimerRunning(1));
        EXPECT_EQ(drv.count(1039), 2);
        EXPECT_TRUE(drv.isEnabled(1070));
        drv.click(1070);
        EXPECT_TRUE(dlg.isEnded());
    });
    EXPECT_EQ(theLogbook.m_diveCount, 2);
    EXPECT_EQ(theLogbook.GetComputerId(), 777u);
}

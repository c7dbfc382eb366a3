// The tip of the day: tips read in turn, the file position and time stamp kept in the INI
// file, the missing file, and the show-at-start check box.
#include "AppFixture.h"

#include "mavix/app/TipDlg.h"
#include "mavix/core/StringTable.h"

#include <QDateTime>
#include <QFile>

namespace {

// The tests build CTipDlg directly without starting the application, so the profile and the tips
// file are set here.
class TipTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::setCurrentProfile(iniPath());
        theApp.m_tipsFile = path("tips.txt");
    }
    // Sets the modification time explicitly, so that two writes within one test surely get
    // different time stamps.
    void writeTips(const std::string& text, int secondsAgo)
    {
        ASSERT_TRUE(platform::writeFileAtomic(theApp.m_tipsFile, text));
        QFile file(QString::fromStdString(theApp.m_tipsFile));
        // setFileTime works only on an open file, and ReadWrite keeps the text just written.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                     QFileDevice::FileModificationTime));
    }
    // The dialog is destroyed on return, so the next one can continue only from what was kept
    // outside it.
    std::string nextTipOfANewDialog()
    {
        CTipDlg dlg;
        return dlg.m_strTip;
    }
};

// Lines starting with a semicolon, a tab, a blank or a line end are no tips, which leaves two,
// ended by CR LF and by LF.
const char* const kTips =
    "; comment\n"
    "\tindented\n"
    "\n"
    " blank first\n"
    "Premier conseil\r\n"
    "\r\n"
    "Deuxi\xE8me conseil\n";

TEST_F(TipTest, TipsComeInTurnAcrossStartsAndWrapAround)
{
    writeTips(kTips, 3600);
    EXPECT_EQ(nextTipOfANewDialog(), "Premier conseil");
    EXPECT_NE(iniValue("Tip", "TimeStamp"), "<none>");
    // The first tip's text ends at offset 49; adding its own CR LF gives 51, the start of the
    // blank line after it.
    EXPECT_EQ(iniValue("Tip", "FilePos"), std::to_string(std::string(kTips).find("\r\n\r\n") + 2));
    EXPECT_EQ(nextTipOfANewDialog(), "Deuxi\xE8me conseil");
    EXPECT_EQ(nextTipOfANewDialog(), "Premier conseil");

    // "&Prochain" shows the next one in the dialog.
    CTipDlg dlg;
    platform::DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(CTipDlg::kIdTip), "Deuxi\xE8me conseil");
    EXPECT_TRUE(drv.isEnabled(CTipDlg::kIdNext));
    drv.click(CTipDlg::kIdNext);
    EXPECT_EQ(drv.text(CTipDlg::kIdTip), "Premier conseil");
}

TEST_F(TipTest, AnEditedFileStartsAgainAtItsFirstTip)
{
    writeTips(kTips, 3600);
    EXPECT_EQ(nextTipOfANewDialog(), "Premier conseil");
    const std::string stamp = iniValue("Tip", "TimeStamp");
    // Same text, newer time: if the stamp were ignored, the second tip would come next.
    writeTips(kTips, 60);
    EXPECT_EQ(nextTipOfANewDialog(), "Premier conseil");
    EXPECT_NE(iniValue("Tip", "TimeStamp"), stamp);
}

TEST_F(TipTest, AFileWithoutTipsGivesAnEmptyTipAfterOnePass)
{
    writeTips("; only comments\n\n\tand indented lines\n", 3600);
    // Reading wraps at the end of the file, so without a limit of one pass this search would never
    // finish.
    EXPECT_EQ(nextTipOfANewDialog(), "");
    EXPECT_TRUE(script->messages().empty());
}

TEST_F(TipTest, AMissingFileShowsItsTextAndDisablesNext)
{
    CTipDlg dlg;
    EXPECT_EQ(dlg.m_pStream, nullptr);
    platform::DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(CTipDlg::kIdTip), StringTable::Load(108));
    EXPECT_FALSE(drv.isEnabled(CTipDlg::kIdNext));
}

TEST_F(TipTest, APositionTheFileCannotTakeShowsMessage109)
{
    writeTips(kTips, 3600);
    nextTipOfANewDialog();  // stores the time stamp
    // The stored stamp still matches the file, so the position is really used; a changed stamp
    // would start at the first tip instead.
    ini("Tip", "FilePos", "-5");
    CTipDlg dlg;
    ASSERT_EQ(script->messages().size(), 1u);
    EXPECT_EQ(script->messages()[0].text, StringTable::Load(109));
}

TEST_F(TipTest, TheCheckBoxDecidesTheShowAtStartSetting)
{
    writeTips(kTips, 3600);
    {
        CTipDlg dlg;
        platform::DialogDriver drv(dlg);
        EXPECT_TRUE(drv.isChecked(CTipDlg::kIdStartup));  // absent key: shown
        drv.click(CTipDlg::kIdStartup);
        drv.click(1);
    }
    // The stored value is the reverse of the check box: "1" means do not show at start, "0" or no
    // key means show.
    EXPECT_EQ(iniValue("Tip", "StartUp"), "1");
    {
        CTipDlg dlg;
        EXPECT_EQ(dlg.m_bStartup, 0);
        platform::DialogDriver drv(dlg);
        drv.click(CTipDlg::kIdStartup);
        drv.click(1);
    }
    EXPECT_EQ(iniValue("Tip", "StartUp"), "0");
}

TEST_F(TipTest, TheHeaderIsWhiteWithTheBulbAndTheText)
{
    writeTips(kTips, 3600);
    CTipDlg dlg;
    platform::DialogDriver drv(dlg);
    const QImage header = dlg.renderControl(CTipDlg::kIdFrame);
    ASSERT_FALSE(header.isNull());
    EXPECT_EQ(header.pixelColor(header.width() - 1, header.height() - 1), QColor(Qt::white));
    // Looks for one dark pixel at any height in columns x0 to x1 - 1, so the exact shape and font
    // do not matter.
    auto darkIn = [&](int x0, int x1) {
        for (int y = 0; y < header.height(); ++y)
            for (int x = x0; x < x1 && x < header.width(); ++x)
                if (header.pixelColor(x, y).lightness() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(0, 32));    // the bulb
    EXPECT_TRUE(darkIn(40, 140));  // "Tu savais..."
}

} // namespace

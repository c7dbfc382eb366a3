// Pictures of SIRULWIN's windows for a person to look at. They land in
// SIRULWIN_SCREENSHOT_DIR when that is set (the pictures of docs/screenshots are made
// so), otherwise in the test's folder.
#include "SirulHarness.h"

#include "sirulwin/res/SirulPictures.h"

#include <QImage>

#include <cstdlib>

namespace {

// Drives the program through its windows and saves a picture of each: splash, main window,
// transfer dialog and the three option and information dialogs, then the main window again in
// German. Form handlers are queued before the step that opens the form, and each must also close
// its form so that the run can go on.
TEST_F(SirulTest, Screenshots)
{
    const char* env = std::getenv("SIRULWIN_SCREENSHOT_DIR");
    const std::string folder = env ? env : dir.path().toStdString();
    auto shot = [&](const char* name) { return folder + "/" + name; };
    // The splash picture must be in the program's folder before start().
    ASSERT_TRUE(SplashPicture().save(QString::fromStdString(path("SIRULWIN.BMP")), "BMP"));
    script.handleForm([&](platform::Form& splash) {
        EXPECT_TRUE(platform::FormDriver(splash).saveImage(shot("sirulwin-splash.png")));
        static_cast<TSplashScreen&>(splash).Timer1.fire();
    });
    start();
    platform::FormDriver d = driver();
    sr().show();
    EXPECT_TRUE(d.saveImage(shot("sirulwin-main-start.png")));

    exchange("ReadBtn", [&](platform::Form& f) {
        auto& transfer = static_cast<TTransferWin&>(f);
        // Two ticks take the countdown from 60 s to 58 s, so the picture is the same on each run.
        transfer.sTimer.fire();  // two seconds on
        transfer.sTimer.fire();
        EXPECT_EQ(f.text("vTimeout"), "58 s");
        EXPECT_TRUE(platform::FormDriver(f).saveImage(shot("sirulwin-transfer.png")));
    });
    EXPECT_TRUE(d.saveImage(shot("sirulwin-main-scr-en.png")));

    for (const char* item : {"InterfaceItem", "Language", "Info1"}) {
        script.handleForm([&](platform::Form& f) {
            const std::string name = f.name() == "TComOpt" ? "sirulwin-comopt.png"
                                     : f.name() == "TOptions" ? "sirulwin-options.png"
                                                              : "sirulwin-about.png";
            EXPECT_TRUE(platform::FormDriver(f).saveImage(shot(name.c_str())));
            // Cancel, so that the dialogs change no setting for the later pictures.
            f.setModalResult(platform::kModalCancel);
        });
        d.click(item);
    }
    stop();

    // Written only after stop(), because the closing window writes this file itself and would
    // overwrite the language.
    TSrDeskRec german = readDesk();
    german.Language = 1;
    writeDesk(german);
    boxpeer::SettingsFields breathOnly;
    breathOnly.model = 0x04;
    breathOnly.options = 0x03;
    breathOnly.reserve = 60;
    breathOnly.breath = 42;
    breathOnly.dives = 512;
    breathOnly.batteryLevel = 0xC0;
    setFields(breathOnly);
    // The splash appears on this start too; its timer is fired at once, without a picture.
    script.handleForm([](platform::Form& splash) { static_cast<TSplashScreen&>(splash).Timer1.fire(); });
    start();
    sr().show();
    exchange("ReadBtn");
    EXPECT_TRUE(driver().saveImage(shot("sirulwin-main-breath-de.png")));
    stop();
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

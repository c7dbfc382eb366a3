// Images of KOVENWIN's windows for a person to look at, written beside the test programs
// (build/screenshots/kovenwin-*.png).
#include "KovenaHarness.h"

#include "kovenwin/app/SpeedGlyphs.h"
#include "kovenwin/share/ExampleLogbook.h"

#include <QDir>

namespace {

// The loop starts the program afresh for each language, because the language comes from the
// desktop file at the start; the dialogs are taken in the second pass alone, so their images exist
// in one language.
TEST_F(KovenaTest, Screenshots)
{
    ASSERT_TRUE(WriteExampleLogbook(path("EXAMPLE.LOG")));
    ASSERT_TRUE(ProgramPicture().save(QString::fromStdString(path("KOVENWIN.BMP")), "BMP"));
    for (int language : {0, 1}) {
        TDesktopRec rec;
        rec.Language = std::uint8_t(language);
        writeDesktop(rec);
        TKovena& k = start({path("EXAMPLE.LOG")});
        platform::FormDriver d(k);
        d.choose("DiveList", 1);
        EXPECT_TRUE(d.saveImage(shotPath(language == 0 ? "kovenwin-main-de.png" : "kovenwin-main-en.png")));
        if (language == 1) {
            // The handler is queued before the click that opens the form. It has to close the form
            // itself once the image is saved, here with CancelBtn, so that the click can return
            // and the next form can follow.
            script.handleForm([](platform::Form& f) {
                EXPECT_TRUE(platform::FormDriver(f).saveImage(shotPath("kovenwin-options.png")));
                platform::FormDriver(f).click("CancelBtn");
            });
            d.click("Country");
            script.handleForm([](platform::Form& f) {
                EXPECT_TRUE(platform::FormDriver(f).saveImage(shotPath("kovenwin-about.png")));
                platform::FormDriver(f).click("OKButton");
            });
            d.click("Info");
        }
        stop();
    }
    EXPECT_TRUE(ProgramPicture().save(QString::fromStdString(shotPath("kovenwin-splash.png"))));
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

// Images of the installer's windows for a person to look at, written beside the test
// programs (build/screenshots/setup-*.png).
#include "SetupHarness.h"

namespace {

std::string shotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

TEST_F(SetupTest, Screenshots)
{
    // The program's picture of the build, when there is one, for the closing window.
    std::string picture, packed;
    if (platform::readWholeFile(SUITE_BIN_DIR "/KOVENWIN.BMP", picture)) {
        ASSERT_TRUE(platform::lzCompress(picture, 'P', packed));
        ASSERT_TRUE(platform::writeFileAtomic(path("medium/KOVENWIN.BM_"), packed));
    }
    TInstall& window = start();
    platform::FormDriver d(window);
    d.setText("Path", "/home/diver/KOVENWIN");
    EXPECT_TRUE(d.saveImage(shotPath("setup-install-en.png")));
    d.click("LangGerman");
    EXPECT_TRUE(d.saveImage(shotPath("setup-install-de.png")));
    d.click("LangEnglish");
    script.handleForm([](platform::Form& f) {
        platform::FormDriver ok(f);
        EXPECT_TRUE(ok.saveImage(shotPath("setup-done.png")));
        ok.click("OKBtn");
    });
    d.setText("Path", path("home/KOVENWIN"));
    d.click("InstallBtn");
    EXPECT_TRUE(script.unexpected().empty());
}

} // namespace

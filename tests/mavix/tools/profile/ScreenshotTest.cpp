// Images of the profile window for a person to look at, written beside the test programs
// (build/screenshots/): a dive with a decompression stop and warnings with the cursor and
// a second profile, a dive without profile, imperial units.
#include "ProfileFixture.h"

#include <QDir>

namespace {

std::string ShotPath(const char* name)
{
    QDir dir(QStringLiteral(SUITE_BIN_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// 42 minutes down to 32 m with a decompression obligation at the end of the bottom, an
// ascent warning and a stop at 3 m, levels rising and falling.
DiveRecord DecoDive()
{
    const int n = 126;
    DiveRecord rec = ComputerDive(18, n, [](int i) {
        if (i < 10) return 3.2f * i;
        if (i < 70) return 32.0f - (i - 10) * 0.05f;
        if (i < 90) return 29.0f - (i - 70) * 1.3f;
        if (i < 115) return 3.0f;
        return std::max(0.0f, 3.0f - (i - 115) * 0.3f);
    });
    for (int i = 0; i < n; ++i) {
        rec.samples[i].workLevel = static_cast<std::uint8_t>(std::min(21, 3 + i / 8));
        rec.samples[i].firstLevel = static_cast<std::uint8_t>(std::min(36, i / 3));
        rec.samples[i].thirdLevel = static_cast<std::uint8_t>(std::min(42, i / 2));
        if (i >= 60 && i < 112)
            rec.samples[i].flags |= 1;        // decompression
        if (i >= 72 && i < 78)
            rec.samples[i].flags |= 1 << 3;   // ascent too fast
        if (i >= 95 && i < 100)
            rec.samples[i].flags |= 1 << 4;   // consumption warning
    }
    rec.tankStartPressure = 21000;
    return rec;
}

} // namespace

TEST_F(ProfileWindowTest, Screenshots)
{
    Fill({ComputerDive(17, 90, SquareProfile(90, 24)), DecoDive(), DiveWithoutProfile(19)}, 2);
    theSettings.m_dataWindow = 0;
    Open();
    // The second profile: another dive copied and pasted over this one.
    Driver().choose(1039, 0);
    Driver().click(1019);
    Driver().choose(1039, 1);
    Driver().click(1020);
    Driver().click(1144);
    auto moveTo = [&](int percent, int down) {
        const CGraphCursor& c = window->m_cursor;
        Driver().moveMouse(QPoint(c.m_left + (c.m_right - c.m_left) * percent / 100, c.m_top + down));
    };
    moveTo(55, 120);
    EXPECT_TRUE(Driver().saveImage(ShotPath("profile-window.png")));

    Driver().choose(1039, 2);
    EXPECT_TRUE(Driver().saveImage(ShotPath("profile-window-no-profile.png")));

    theSettings.m_metric = 0;
    theLogbook.m_currentDive = 2;
    Open();
    moveTo(30, 60);
    EXPECT_TRUE(Driver().saveImage(ShotPath("profile-window-imperial.png")));
}

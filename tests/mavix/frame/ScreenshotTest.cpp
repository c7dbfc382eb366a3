// Pictures of the main window with a few dives, at its default size and shrunk below the
// minimum sizes of its controls. They land in MAVIX_SCREENSHOT_DIR when that is set (the
// pictures of docs/screenshots are made so), otherwise in a temporary folder.

#include "FrameFixture.h"

#include "platform/ui/TestDriver.h"

#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <set>

namespace {

int distinctColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(FrameTest, ScreenshotsAtDefaultAndShrunkSizes)
{
    FillThree();
    std::vector<DiveRecord> dives = theLogbook.m_dives;
    dives.push_back(MakeDive(4, Day(12, 8, 2007), 1010, "Port-Cros", "La Gabini\xE8re", 120, 38.0f));
    dives.push_back(MakeDive(5, Day(13, 8, 2007), 905, "Port-Cros", "Le Sec", 80, 18.0f));
    for (int i = 60; i < 75; ++i)
        dives[3].samples[i].flags = 1;
    Fill(dives);
    theLogbook.m_currentDive = 4;

    const char* env = std::getenv("MAVIX_SCREENSHOT_DIR");
    const QString folder = env ? QString::fromLocal8Bit(env) : dir.path();

    CMainFrame& f = Frame();
    f.show();
    f.View()->UpdateView();
    Pump();
    const QImage normal = f.grab().toImage();
    EXPECT_GT(distinctColours(normal), 20);
    EXPECT_TRUE(normal.save(folder + QStringLiteral("/mavix-main.png")));

    f.resize(420, 300);
    Pump();
    const QImage small = f.grab().toImage();
    EXPECT_EQ(small.size(), QSize(420, 300));
    EXPECT_TRUE(small.save(folder + QStringLiteral("/mavix-main-small.png")));
    platform::DialogDriver view(*f.View());
    EXPECT_EQ(view.control(1064)->height(), 80);
    EXPECT_EQ(view.control(1066)->size(), QSize(159, 99));
}

} // namespace

// Pictures for people: dialog 181, the preview window, and the first page of each layout
// rendered from its PDF. They land in MAVIX_SCREENSHOT_DIR when that is set (the pictures
// of docs/screenshots are made so), otherwise in a temporary folder.
#include "PrintFixture.h"

#include "platform/base/LeArchive.h"

#include <QImage>

#include <cstdlib>

namespace {

// One test fills the logbook and the certificates file once, and the dialog, the three printed
// layouts and the preview are then captured from that same data. The pictures are not compared
// with references: the checks cover sizes and whether the files could be saved. The data must be
// complete before the first print.
TEST_F(PrintTest, ScreenshotsOfTheDialogThePreviewAndThePages)
{
    const char* env = std::getenv("MAVIX_SCREENSHOT_DIR");
    // The folder must already exist, since QImage::save creates no directories and the checks on
    // it would fail.
    const QString folder = env ? QString::fromLocal8Bit(env) : dir.path();

    std::vector<DiveRecord> dives;
    // Days run from 1 to 28 and start again, so dive 29 is on day 1. Dives 3, 6 and so on up to 39
    // have no profile, which puts both kinds in the list.
    for (int n = 1; n <= 40; ++n)
        dives.push_back(MakeDive(n, 1 + (n - 1) % 28, n % 3 == 0 ? Profile::None : Profile::Computer,
                                 60 + 3 * n, 12.0f + float(n % 25)));
    dives[0].computerType = 68;
    dives[0].surfaceInterval = 95;
    for (int i = 40; i < 55; ++i)
        dives[0].samples[i].flags = 1;
    dives[0].samples[30].flags = 1u << 3;
    CopyText(dives[0].notes1, sizeof dives[0].notes1,
             "Belle plong\xE9" "e sur le tombant, un m\xE9rou sous la vo\xFB" "te et des "
             "gorgones rouges \xE0 trente m\xE8tres. Courant l\xE9ger au retour.");
    CopyText(dives[1].site, sizeof dives[1].site, "Les Moyades");
    Fill(dives);
    // The header takes 126 bytes: two 16-bit numbers, the second being a certificate count of 0,
    // and two text fields of 61.
    platform::LeWriter inf(theLogbook.m_infPath);
    inf.u16(100);
    inf.u16(0);
    std::string name = "Marc Lefort", club = "Club subaquatique de Marseille";
    // Padded to the full field, because bytes() below is told to take 61 and would otherwise read
    // past the end of the string.
    name.resize(61, '\0');
    club.resize(61, '\0');
    inf.bytes(name.data(), 61);
    inf.bytes(club.data(), 61);
    ASSERT_TRUE(inf.save());

    {
        CPrintSelectDlg dlg;
        dlg.m_from = 1;
        dlg.m_to = 2;
        platform::DialogDriver drv(dlg);
        const QImage shot = drv.grab();
        EXPECT_GT(shot.width(), 100);
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/dlg-181.png")));
    }

    const struct {
        Choice choice;
        const char* file;
    } layouts[] = {
        {{CPrintJob::kBoxes, "1", "2", 1}, "print-boxes"},
        {{CPrintJob::kList, "1", "40"}, "print-list"},
        {{CPrintJob::kCover, "", ""}, "print-cover"},
    };
    for (const auto& l : layouts) {
        const std::string pdf = path(std::string(l.file) + ".pdf");
        ASSERT_TRUE(Print(l.choice, pdf).printed());
        const QImage page = pdftest::render(pdf, 1, 100);
        // An A4 page is 210 mm or 8.27 inches wide, which makes 827 pixels at 100 dots per inch.
        EXPECT_EQ(page.width(), 827);
        EXPECT_TRUE(page.save(folder + "/" + l.file + ".png"));
    }

    // The answer has to be queued first, as opening the preview asks for the range too.
    Choose({CPrintJob::kBoxes, "1", "4"});
    platform::PrintPreview* preview = platform::openPrintPreview(client, nullptr);
    ASSERT_NE(preview, nullptr);
    preview->setTwoPages(true);
    preview->resize(1240, 760);
    // Lets the pending resize and layout events run, so that the grab shows the two-page view at
    // its final size.
    QApplication::processEvents();
    const QImage shot = preview->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1240, 760));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/print-preview.png")));
}

} // namespace

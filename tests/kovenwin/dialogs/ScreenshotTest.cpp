// Images of KOVENWIN's dive dialogs for a person to look at, written beside the test
// programs (build/screenshots/kovenwin-*.png).
#include "DialogsHarness.h"

#include "kovenwin/core/Convert.h"
#include "kovenwin/dialogs/Background.h"
#include "kovenwin/share/ExampleLogbook.h"

#include <QImage>

using platform::Form;
using platform::FormDriver;

namespace {

// Must be called before the call that opens the dialog, because that call returns only after the
// handler has clicked closer.
void shoot(platform::UiScript& script, const char* name, const char* closer = "CancelBtn")
{
    // The lambda copies the two pointers, not the text, so the names must outlive the handler;
    // string literals do.
    script.handleForm([name, closer](Form& f) {
        FormDriver d(f);
        EXPECT_TRUE(d.saveImage(DialogsTest::shotPath(name)));
        d.click(closer);
    });
}

} // namespace

TEST_F(DialogsTest, Screenshots)
{
    Logbook = MakeExampleLogbook();
    listDives();
    TDiveRec& dive = *Logbook->Items(3);
    DispDlg->ShowDive(&dive);
    // What bounds() has beyond window() is added so that the inner area gets 532 x 390: with 8 x
    // 30 more around it, the bounds become 540 x 420.
    DispDlg->setBounds(QRect(QPoint(0, 0), QSize(532, 390) + (DispDlg->bounds().size() - DispDlg->window()->size())));
    EXPECT_TRUE(FormDriver(*DispDlg).saveImage(shotPath("kovenwin-data.png")));
    EXPECT_TRUE(FormDriver(*main).saveImage(shotPath("kovenwin-data-in-main.png")));

    shoot(script, "kovenwin-edit.png");
    EditDlg->Edit(dive);
    shoot(script, "kovenwin-divetype.png");
    DiveType->Execute();
    shoot(script, "kovenwin-activity.png");
    Activity->Execute();
    shoot(script, "kovenwin-select.png");
    dialogs->Select();
    shoot(script, "kovenwin-statistic.png", "OkBtn");
    dialogs->ShowStatistic(false);
    shoot(script, "kovenwin-timezone.png");
    dialogs->TimeZone();
    shoot(script, "kovenwin-start.png");
    int n = 101;
    Logbook->AskStartNumber(n);

    // The dive is shown again after the switch, before the second image is taken.
    speak(1);
    DispDlg->ShowDive(&dive);
    EXPECT_TRUE(FormDriver(*DispDlg).saveImage(shotPath("kovenwin-data-en.png")));
    shoot(script, "kovenwin-edit-en.png");
    EditDlg->Edit(dive);
}

TEST_F(DialogsTest, BackgroundOfAPictureTakesTheButtonFace)
{
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The wall covers all eight rows, so columns 0 to 5 and 7 to 11 touch nowhere.
    for (int y = 0; y < 8; ++y)
        picture.setPixel(6, y, qRgb(0, 0, 0));  // a wall between two white areas
    // A dot inside the filled area: the fill must go round it and leave its colour.
    picture.setPixel(2, 2, qRgb(255, 0, 0));
    FillBackground(picture);
    // Read from the palette, so the expected colour follows the style the test runs under.
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    EXPECT_EQ(picture.pixel(0, 0), face);
    EXPECT_EQ(picture.pixel(5, 7), face);
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(6, 3), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(7, 0), qRgb(255, 255, 255));  // behind the wall
}

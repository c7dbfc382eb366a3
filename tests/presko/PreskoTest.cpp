/*
 * Drives a window in which one scroll bar sets the height of a gas column and another its absolute
 * temperature, and checks the texts and the drawing that follow. With V and T the two values, the
 * tests expect a volume of V / 2715, a pressure of (T / 293) / (V / 2715), a depth of (pressure -
 * 1) * 10 and a temperature of T - 273. The column's top lies at 2895 - V twips, so its bottom
 * stays put. Number texts follow the default locale, which a test sets before it builds the form,
 * because the form already shows its figures when constructed.
 */
#include "presko/Controls.h"
#include "presko/Form1.h"
#include "presko/NumberText.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using presko::Form1;

namespace {

// Gives the tests one shared QApplication and puts the default locale back after each, since that
// locale belongs to the whole process and would leak into the next test.
class PreskoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            // QApplication keeps references to argc and argv for as long as it lives, so they are
            // static. The object itself is never deleted and serves until the process ends.
            static int argc = 1;
            static char name[] = "test_presko";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    // A default-constructed QLocale is a copy of the current default, so this is the value to go
    // back to.
    void SetUp() override { saved_ = QLocale(); }
    void TearDown() override { QLocale::setDefault(saved_); }

    static void useLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }

    QLocale saved_;
};

// The tests fill this by position, so the order of the fields is part of every expected row:
// volume, pressure, depth, column height, column top, temperature.
struct Shown {
    QString litres, pression, profondeur, text1, text2, temperature;
};

Shown shown(const Form1& form)
{
    return {form.Textlitres->text(), form.Textpression->text(), form.Textprofondeur->text(),
            form.Text1->text(),      form.Text2->text(),        form.Texttemperature->text()};
}

void expectShown(const Form1& form, const Shown& want)
{
    // All six texts are read at once and compared with EXPECT, so one run reports each field that
    // differs and not just the first.
    const Shown got = shown(form);
    EXPECT_EQ(got.litres, want.litres);
    EXPECT_EQ(got.pression, want.pression);
    EXPECT_EQ(got.profondeur, want.profondeur);
    EXPECT_EQ(got.text1, want.text1);
    EXPECT_EQ(got.text2, want.text2);
    EXPECT_EQ(got.temperature, want.temperature);
}

// ---- number texts

TEST_F(PreskoTest, NumberTextsKeepFifteenOrSevenDigitsAndNoSeparators)
{
    useLocale("en_US");
    EXPECT_EQ(presko::realText(2415.0 / 2715.0), "0.889502762430939");
    EXPECT_EQ(presko::realText(1.0), "1");
    EXPECT_EQ(presko::realText(0.0), "0");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(presko::realText(-0.0), "0");
    EXPECT_EQ(presko::realText(27140.0), "27140");
    // Leading zeros do not count towards the fifteen digits: 368324125230203 is kept whole behind
    // them.
    EXPECT_EQ(presko::realText(1.0 / 2715.0), "0.000368324125230203");
    EXPECT_EQ(presko::wholeText(-6), "-6");
    EXPECT_EQ(presko::wholeText(67), "67");
    EXPECT_EQ(presko::singleText(2415.0f), "2415");
    // Seven significant digits: 1234.5678 is rounded to 1234.568.
    EXPECT_EQ(presko::singleText(1234.5678f), "1234.568");

    useLocale("fr_FR");
    EXPECT_EQ(presko::realText(-0.5), "-0,5");
    // French would group the thousands; only the decimal comma is taken from the locale.
    EXPECT_EQ(presko::realText(3150.51194539249), "3150,51194539249");
    EXPECT_EQ(presko::singleText(1234.5678f), "1234,568");
    EXPECT_EQ(presko::wholeText(2895), "2895");
}

// ---- the window

TEST_F(PreskoTest, WindowIsAFixedDialogWithTheControlsWhereTheyBelong)
{
    Form1 form;
    EXPECT_EQ(form.windowTitle(), "La Loi de Presko");
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Dialog));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    struct Place {
        QWidget* control;
        const char* name;
        QRect twips;
    };
    const Place places[] = {
        {form.Shape1, "Shape1", {120, 240, 1095, 2655}},
        {form.VScroll1, "VScroll1", {1320, 240, 375, 2655}},
        {form.HScroll1, "HScroll1", {2880, 1680, 855, 255}},
        {form.Textpression, "Textpression", {3000, 240, 855, 375}},
        {form.Textlitres, "Textlitres", {3000, 720, 855, 375}},
        {form.Texttemperature, "Texttemperature", {3000, 1200, 855, 375}},
        {form.Textprofondeur, "Textprofondeur", {2880, 3000, 1095, 375}},
        {form.Text1, "Text1", {120, 3720, 1215, 375}},
        {form.Text2, "Text2", {120, 4320, 1215, 285}},
        {form.Label1, "Label1", {1920, 240, 1095, 495}},
        {form.Label2, "Label2", {1920, 840, 1215, 495}},
        {form.Label3, "Label3", {1920, 1320, 1215, 495}},
        {form.Label4, "Label4", {120, 3120, 2895, 255}},
        {form.Image1, "Image1", {1800, 2040, 2685, 840}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.control->objectName(), place.name);
        const QRect& t = place.twips;
        // Fifteen twips make one pixel. Every number in the table divides evenly, so nothing is
        // lost: Shape1's 120, 240, 1095, 2655 become 8, 16, 73, 177.
        EXPECT_EQ(place.control->geometry(),
                  QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
        // Every control lies whole inside the window.
        EXPECT_TRUE(form.rect().contains(place.control->geometry()));
    }

    EXPECT_EQ(form.Label1->text(), "Pression abs. en bars:");
    EXPECT_EQ(form.Label2->text(), "Volume");
    EXPECT_EQ(form.Label3->text(), QString::fromUtf8("Température:"));
    EXPECT_EQ(form.Label4->text(), "Profondeur (ne pas changer la temp.:");
    EXPECT_TRUE(form.Textpression->isReadOnly());
    EXPECT_TRUE(form.Textlitres->isReadOnly());
    EXPECT_TRUE(form.Texttemperature->isReadOnly());
    EXPECT_FALSE(form.Textprofondeur->isReadOnly());

    EXPECT_EQ(form.VScroll1->minimum(), 0);
    EXPECT_EQ(form.VScroll1->maximum(), 2715);
    EXPECT_EQ(form.VScroll1->singleStep(), 10);
    EXPECT_EQ(form.VScroll1->pageStep(), 100);
    // The temperature bar counts in kelvins: 280 to 340 shows as 7 to 67 degrees.
    EXPECT_EQ(form.HScroll1->minimum(), 280);
    EXPECT_EQ(form.HScroll1->maximum(), 340);
    EXPECT_EQ(form.HScroll1->singleStep(), 1);
    EXPECT_EQ(form.HScroll1->pageStep(), 5);
}

TEST_F(PreskoTest, StartShowsTheLoadedColumn)
{
    useLocale("en_US");
    Form1 form;
    EXPECT_EQ(form.VScroll1->value(), 2415);
    EXPECT_EQ(form.HScroll1->value(), 293);
    // From V = 2415 and T = 293: 2415 / 2715 = 0.8895, its inverse 1.1242 is the pressure, (1.1242
    // - 1) * 10 = 1.242 the depth, 2895 - 2415 = 480 the top, and 293 - 273 = 20 the temperature.
    expectShown(form, {"0.889502762430939", "1.12422360248447", "1.24223602484472", "2415", "480",
                       "20"});
    EXPECT_FLOAT_EQ(form.Picture1->topTwips(), 480);
    EXPECT_FLOAT_EQ(form.Picture1->heightTwips(), 2415);
    // The same column in pixels: 480 / 15 = 32 for the top and 2415 / 15 = 161 for the height.
    EXPECT_EQ(form.Picture1->geometry(), QRect(8, 32, 73, 161));
}

TEST_F(PreskoTest, FrenchLocaleWritesCommas)
{
    useLocale("fr_FR");
    Form1 form;
    expectShown(form, {"0,889502762430939", "1,12422360248447", "1,24223602484472", "2415", "480",
                       "20"});
    form.HScroll1->setValue(280);
    form.VScroll1->setValue(2715);
    EXPECT_EQ(form.Textpression->text(), "0,955631399317406");
    // Cooling the full volume to 280 gives 280 / 293 = 0.9556, below 1, so the depth turns
    // negative.
    EXPECT_EQ(form.Textprofondeur->text(), "-0,443686006825939");
    form.HScroll1->setValue(340);
    form.VScroll1->setValue(1);
    EXPECT_EQ(form.Textlitres->text(), "0,000368324125230203");
    // The other extreme, 340 / 293 * 2715, has four digits before the comma and still shows no
    // thousands separator.
    EXPECT_EQ(form.Textpression->text(), "3150,51194539249");
}

TEST_F(PreskoTest, VolumeBarAtTwentyDegrees)
{
    useLocale("en_US");
    struct Case {
        int value;
        Shown want;
    };
    // The rows run in turn on one form, and each value differs from the one before, so every
    // setValue is a real change. The last row returns to the starting figures.
    const Case cases[] = {
        {2715, {"1", "1", "0", "2715", "180", "20"}},
        {1357, {"0.499815837937385", "2.00073691967576", "10.0073691967576", "1357", "1538", "20"}},
        {10, {"0.00368324125230203", "271.5", "2705", "10", "2885", "20"}},
        {2415, {"0.889502762430939", "1.12422360248447", "1.24223602484472", "2415", "480", "20"}},
    };
    Form1 form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        form.VScroll1->setValue(c.value);
        expectShown(form, c.want);
        // The bottom of the column stays at 2895 twips.
        EXPECT_FLOAT_EQ(form.Picture1->topTwips() + form.Picture1->heightTwips(), 2895);
        // QRect::bottom() is the last row inside, hence the + 1: 2895 / 15 = 193. At 1357 the top
        // is 1538 / 15 = 102.5, so this also shows that rounding the top does not move the bottom.
        EXPECT_EQ(form.Picture1->geometry().bottom() + 1, 193);
    }
}

TEST_F(PreskoTest, EmptyColumnKeepsTheLastPressure)
{
    useLocale("en_US");
    Form1 form;
    form.VScroll1->setValue(1357);
    form.VScroll1->setValue(0);
    // A volume of 0 would make the pressure a division by zero. Pressure and depth therefore keep
    // the figures of 1357, while the volume, height and top move on.
    expectShown(form, {"0", "2.00073691967576", "10.0073691967576", "0", "2895", "20"});
    EXPECT_EQ(form.Picture1->geometry().top(), 193);
    EXPECT_EQ(form.Picture1->geometry().height(), 0);

    // A change of temperature with no volume keeps them too.
    form.HScroll1->setValue(300);
    expectShown(form, {"0", "2.00073691967576", "10.0073691967576", "0", "2895", "27"});

    // And the column comes back.
    form.VScroll1->setValue(2715);
    // The temperature set while the column was empty counts now: the pressure comes from 300, not
    // from the 293 in force when it was last worked out.
    EXPECT_EQ(form.Textpression->text(), presko::realText(300.0 / 293.0));
    EXPECT_EQ(form.Picture1->geometry(), QRect(8, 12, 73, 181));
}

TEST_F(PreskoTest, PressureFollowsTheAbsoluteTemperature)
{
    useLocale("en_US");
    {
        Form1 form;
        form.HScroll1->setValue(303);
        expectShown(form, {"0.889502762430939", "1.16259300871261", "1.62593008712611", "2415",
                           "480", "30"});
        // Written with the same two quotients as the expected rule, so the comparison covers all
        // fifteen digits and not only the typed constant.
        EXPECT_EQ(form.Textpression->text(), presko::realText((303.0 / 293.0) / (2415.0 / 2715.0)));
    }
    {
        Form1 form;
        form.VScroll1->setValue(2715);
        form.HScroll1->setValue(280);
        expectShown(form, {"1", "0.955631399317406", "-0.443686006825939", "2715", "180", "7"});
        // The bar stops at its ends.
        form.HScroll1->setValue(200);
        // 200 is clamped to the minimum of 280, which shows as 7 degrees; 400 below is clamped to
        // 340, which shows as 67.
        EXPECT_EQ(form.Texttemperature->text(), "7");
        form.HScroll1->setValue(400);
        EXPECT_EQ(form.Texttemperature->text(), "67");
        EXPECT_EQ(form.Textpression->text(), presko::realText(340.0 / 293.0));
        // Back at 20 degrees the Part's figures return.
        form.HScroll1->setValue(293);
        expectShown(form, {"1", "1", "0", "2715", "180", "20"});
    }
}

TEST_F(PreskoTest, ClosingTheFormEndsTheProgram)
{
    Form1 form;
    form.show();
    bool timedOut = false;
    // The close is queued so that it happens inside exec(). Closing the last window makes Qt leave
    // the event loop with 0.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    // If closing did not end the loop, exec() would hang the test; after five seconds the guard
    // leaves it with 1 instead, and both expectations below fail.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

// ---- when the handlers run

TEST_F(PreskoTest, HandlersRunOnlyWhenAValueChanges)
{
    useLocale("en_US");
    Form1 form;
    // Text1 is an ordinary text box: what the user types there stays until a handler runs.
    form.Text1->setText("typed");
    // 2415 is already the value, so the bar signals nothing and the typed word survives. The word
    // serves as a marker: a handler that ran would overwrite it.
    form.VScroll1->setValue(2415);
    EXPECT_EQ(form.Text1->text(), "typed");
    form.HScroll1->setValue(293);
    EXPECT_EQ(form.Text1->text(), "typed");

    form.VScroll1->setValue(2416);
    EXPECT_EQ(form.Text1->text(), "2416");

    // A change of temperature runs the volume handler too.
    form.Text1->setText("typed");
    form.Text2->setText("typed");
    form.HScroll1->setValue(294);
    EXPECT_EQ(form.Texttemperature->text(), "21");
    // Only the temperature moved, yet both typed words are gone: the height is back at 2416 and
    // the top at 2895 - 2416 = 479.
    EXPECT_EQ(form.Text1->text(), "2416");
    EXPECT_EQ(form.Text2->text(), "479");

    // A value past the end that clamps to the current one is no change.
    form.VScroll1->setValue(2715);
    form.Text1->setText("typed");
    form.VScroll1->setValue(5000);
    EXPECT_EQ(form.Text1->text(), "typed");
}

TEST_F(PreskoTest, ArrowsTrackAndThumbChangeTheValue)
{
    useLocale("en_US");
    Form1 form;
    // One step up takes 10 from 2415; the page step after it adds 100, giving 2505 and a top of
    // 2895 - 2505 = 390.
    form.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(form.Text1->text(), "2405");
    form.VScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form.Text1->text(), "2505");
    EXPECT_EQ(form.Text2->text(), "390");
    // A page is 5 here: 293 - 5 = 288, or 15 degrees, and the single step then makes 16.
    form.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(form.Texttemperature->text(), "15");
    form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form.Texttemperature->text(), "16");

    // Dragging the thumb changes nothing until it is released.
    form.VScroll1->setSliderDown(true);
    // While the thumb is held only the slider position moves. The value, and with it the handler,
    // follows on release, so the stop at 1000 leaves no trace.
    form.VScroll1->setSliderPosition(1000);
    EXPECT_EQ(form.Text1->text(), "2505");
    form.VScroll1->setSliderPosition(1357);
    EXPECT_EQ(form.Text1->text(), "2505");
    form.VScroll1->setSliderDown(false);
    EXPECT_EQ(form.VScroll1->value(), 1357);
    EXPECT_EQ(form.Text1->text(), "1357");
    EXPECT_EQ(form.Text2->text(), "1538");
}

// ---- drawing

QImage render(Form1& form)
{
    // RGB32 pixels are opaque, so they can be compared directly with qRgb values.
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches only, so blended edge pixels are left out. The area must lie inside the
// image; QRect's bottom and right are inclusive, hence the <= in both loops.
int countColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                ++count;
    return count;
}

// With PRESKO_SCREENSHOT_DIR set, the two renderings are saved there as well
// (docs/screenshots/presko-start.png and presko-compressed.png come from this test).
TEST_F(PreskoTest, ColumnIsDrawnWhereThePictureBoxIs)
{
    useLocale("en_US");
    Form1 form;
    const QRgb gas = qRgb(255, 192, 128);
    const char* folder = std::getenv("PRESKO_SCREENSHOT_DIR");

    QImage start = render(form);
    // Fatal, because every coordinate below is a window pixel and holds only if the picture has
    // the window's own size.
    ASSERT_EQ(start.size(), form.size());
    // Cylinder 8..80 x 16..192; the column fills it from y 32 down.
    EXPECT_GT(countColour(start, QRect(10, 34, 69, 157), gas), 69 * 157 / 2);
    // Rows 18 to 29 lie above the column's top at 32, so no gas may show there.
    EXPECT_EQ(countColour(start, QRect(10, 18, 69, 12), gas), 0);
    // The cylinder wall shows above the column.
    EXPECT_EQ(start.pixel(8, 20), qRgb(0, 0, 0));
    EXPECT_EQ(start.pixel(80, 20), qRgb(0, 0, 0));
    // The decoration is drawn.
    const QRect image = form.Image1->geometry();
    // A flat area would match its own corner pixel everywhere and give width * height; any fewer
    // means something was drawn.
    EXPECT_LT(countColour(start, image, start.pixel(image.topLeft())), image.width() * image.height());
    if (folder) {
        EXPECT_TRUE(start.save(QDir(QString::fromLocal8Bit(folder)).filePath("presko-start.png")));
    }

    form.VScroll1->setValue(1357);
    QImage squeezed = render(form);
    // Top at 1538 twips: pixel 103.
    EXPECT_EQ(countColour(squeezed, QRect(10, 34, 69, 66), gas), 0);
    // Rows 105 to 190 start just below the new top. More than half of them must be gas, 2967
    // pixels of 5934, which leaves room for other things drawn over it.
    EXPECT_GT(countColour(squeezed, QRect(10, 105, 69, 86), gas), 69 * 86 / 2);
    if (folder) {
        EXPECT_TRUE(
            squeezed.save(QDir(QString::fromLocal8Bit(folder)).filePath("presko-compressed.png")));
    }
}

} // namespace

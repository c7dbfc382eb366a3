// Edits that take digits only or turn letters into capitals, the checked real-number
// exchange, and a static whose tabs stop every 8 average character widths.
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/UiScript.h"

#include "ui_editsdlg.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

using namespace platform;

namespace {

const DialogTemplate kEditsTemplate = formTemplate<Ui::EditsDlg>(901);

class EditsDlg : public Dialog {
public:
    EditsDlg() : Dialog(kEditsTemplate) {}
    double depth = 12.5;

protected:
    void exchange(DataExchange& dx) override { dx.real(302, depth); }
};

// The first column from `from` on in which the label shows a dark pixel; -1 when none.
int FirstInkColumn(const QImage& image, int from = 0)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

} // namespace

TEST(EditStyles, DigitsOnlyRefusesOtherTypingAndUpperCaseTurnsLettersIntoCapitals)
{
    EditsDlg dlg;
    DialogDriver drv(dlg);
    drv.setText(300, "42");
    EXPECT_EQ(drv.text(300), "42");
    for (const char* refused : {"4.5", "-3", "12a", " 7"}) {
        drv.setText(300, refused);
        EXPECT_EQ(drv.text(300), "42") << refused;
    }
    // What the program writes stays as written.
    dlg.setItemText(300, "12.5");
    EXPECT_EQ(drv.text(300), "12.5");

    drv.setText(301, "g");
    EXPECT_EQ(drv.text(301), "G");
    drv.setText(301, "\xE9t\xE9 \xB5");  // "été µ": µ has no capital in the code page
    EXPECT_EQ(drv.text(301), "\xC9T\xC9 \xB5");
    drv.setText(301, "\xFF");  // ÿ
    EXPECT_EQ(drv.text(301), "\x9F");
}

TEST(EditStyles, CheckedRealNumberTakesFiniteNumbersAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool taken;
        double expected;
    };
    const Case cases[] = {
        {" 15 ", true, 15.0}, {"+0.5", true, 0.5}, {".25", true, 0.25}, {"-3", true, -3.0},
        {"1e2", true, 100.0}, {"", false, 12.5}, {"12,5", false, 12.5}, {"abc", false, 12.5},
        {"nan", false, 12.5}, {"inf", false, 12.5}, {"1e999", false, 12.5}, {"3x", false, 12.5},
    };
    for (const Case& c : cases) {
        EditsDlg dlg;
        DialogDriver drv(dlg);
        EXPECT_EQ(drv.text(302), "12.5");
        UiScript script;
        script.answerMessage(Answer::Ok);
        drv.setText(302, c.text);
        dlg.focusItem(300);
        EXPECT_EQ(dlg.exchangeData(true), c.taken) << c.text;
        EXPECT_EQ(dlg.depth, c.expected) << c.text;
        if (c.taken) {
            EXPECT_TRUE(script.messages().empty()) << c.text;
        } else {
            ASSERT_EQ(script.messages().size(), 1u) << c.text;
            EXPECT_EQ(script.messages()[0].text, "Entrez un nombre.");
            EXPECT_EQ(dlg.focusWidget(), dlg.control(302)) << c.text;
        }
    }
    // Written in the shortest form.
    EditsDlg dlg;
    DialogDriver drv(dlg);
    for (auto [value, text] : {std::pair{50.0, "50"}, {15.0, "15"}, {0.1, "0.1"}, {-2.25, "-2.25"}}) {
        dlg.depth = value;
        dlg.exchangeData(false);
        EXPECT_EQ(drv.text(302), text);
    }
}

TEST(EditStyles, TabbedStaticStopsEveryEightAverageCharacterWidths)
{
    EditsDlg dlg;
    DialogDriver drv(dlg);
    auto* label = dlg.controlAs<QLabel>(303);
    ASSERT_NE(label, nullptr);
    const int stop = dialogUnitsToPixels(label, 32);
    const int average = QFontMetrics(label->font()).averageCharWidth();
    EXPECT_NEAR(stop, 8 * average, 1);
    const int margin = label->contentsRect().left();
    const QFontMetrics metrics(label->font());
    struct Case {
        const char* text;
        int from;  // the first dark column right of the text before the last tab lies in
                   // [from, from + 1 average width)
        const char* before;
    };
    const Case cases[] = {{"X", 0, ""}, {"\tX", stop, ""}, {"\t\tX", 2 * stop, ""},
                          {"ab\tX", stop, "ab"}, {"\n\tX", stop, ""}};
    for (const Case& c : cases) {
        dlg.setItemText(303, c.text);
        const int past = margin + metrics.horizontalAdvance(QString::fromLatin1(c.before)) + 1;
        const int ink = FirstInkColumn(drv.grabControl(303), c.before[0] ? past : 0);
        EXPECT_GE(ink, margin + c.from) << c.text;
        EXPECT_LT(ink, margin + c.from + average) << c.text;
    }
    EXPECT_EQ(drv.text(303), "\n\tX");
}

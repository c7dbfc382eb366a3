// The UI helper: number and time texts, percentages, steps, folded compares, file names,
// the level bars, the page header and footer on the 0.1 mm page, list selection and the
// user's computer-type names.
#include "mavix/core/AppSettings.h"
#include "mavix/ui/UiHelper.h"
#include "platform/base/Clock.h"
#include "platform/base/FileIo.h"
#include "platform/base/IniProfile.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TestDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::DrawCall;
using platform::RecordingContext;

namespace {

// Checks the shared theUiHelper in three ways: by the texts and numbers it returns, by the draw
// calls that a RecordingContext collects, and by its effect on a small dialog. setupNumbers()
// gives that dialog its controls, tagged with a "ctrlId" property, and NumbersDlg::exchange()
// addresses the edit fields by those ids. Some tests change global state such as the fixed clock
// or the current profile and put it back at the end, so that the others do not depend on run
// order.
void setupNumbers(QDialog* d)
{
    auto* layout = new QVBoxLayout(d);
    for (int id : {10, 11, 12, 13}) {
        auto* edit = new QLineEdit(d);
        edit->setProperty("ctrlId", id);
        layout->addWidget(edit);
    }
    auto* bar = new QLabel(d);
    bar->setProperty("ctrlId", 20);
    // The fixed size lets the bar test name exact pixels: at a width of 100, one column stands for
    // one percent.
    bar->setFixedSize(100, 12);
    layout->addWidget(bar);
    auto* list = new QTreeWidget(d);
    list->setProperty("ctrlId", 30);
    layout->addWidget(list);
}

// Feeds members through the helper's exchange functions into fields 10 to 13. The members are
// public so that a test can change them between two exchanges.
class NumbersDlg : public platform::Dialog {
public:
    NumbersDlg() : platform::Dialog(platform::DialogTemplate{1, &setupNumbers}) {}
    double d = 2.345678;
    float f = 1.25f;
    int seconds = 125;
    int d0Decimals = 3;
    // Goes up on every exchange in either direction, so a test can tell whether a helper call
    // refreshed the dialog.
    int exchanges = 0;

protected:
    void exchange(platform::DataExchange& dx) override
    {
        ++exchanges;
        theUiHelper.DdxDouble(dx, 10, d, d0Decimals);
        theUiHelper.DdxFloat(dx, 11, f, 1);
        theUiHelper.DdxPercent(dx, 12, 1.0f, 2, 3.0f);
        theUiHelper.DdxMinSec(dx, 13, seconds);
    }
};

// Flattens each filled rectangle to {left, top, right, bottom, colour}, so that a whole drawing
// compares with a plain list, including its order.
std::vector<std::vector<int>> fills(const RecordingContext& dc)
{
    std::vector<std::vector<int>> out;
    for (const DrawCall& c : dc.find(DrawCall::Op::FillRect)) {
        std::vector<int> v = c.args;
        v.push_back(int(c.color));
        out.push_back(v);
    }
    return out;
}

} // namespace

TEST(UiHelper, TimeTextsStepsAndPercentages)
{
    std::string text;
    // Minutes are rounded to the nearest whole one: 90.5 gives 91, shown as 01:31, while 90.25
    // falls back to 90.
    theUiHelper.FormatHoursMinutes(text, 90.5f);
    EXPECT_EQ(text, "01:31 H:M");
    theUiHelper.FormatHoursMinutes(text, 90.25f);
    EXPECT_EQ(text, "01:30 H:M");
    theUiHelper.FormatHoursMinutes(text, 0.0f);
    EXPECT_EQ(text, "00:00 H:M");

    // Multiples of the step stay as they are, other positive values go up to the next one, and
    // zero or less gives one full step. With a step of zero or less the value comes back
    // unchanged.
    struct {
        int value, step, expected;
    } steps[] = {{23, 10, 30}, {20, 10, 20}, {0, 10, 10}, {-5, 10, 10}, {-25, 10, 10},
                 {1, 1, 1},    {7, 0, 7},    {7, -3, 7}};
    for (const auto& s : steps)
        EXPECT_EQ(theUiHelper.RoundUpToStep(s.value, s.step), s.expected)
            << s.value << " step " << s.step;

    EXPECT_FLOAT_EQ(theUiHelper.Percent(1.0f, 4.0f), 25.0f);
    // A total of zero gives 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(theUiHelper.Percent(3.0f, 0.0f), 0.0f);
}

TEST(UiHelper, ExchangesWriteFormattedNumbers)
{
    NumbersDlg dlg;
    platform::DialogDriver drv(dlg);
    EXPECT_EQ(drv.text(10), "2.346");
    EXPECT_EQ(drv.text(11), "1.2");  // 1.25 in single precision rounds to even
    // 1.0 of 3.0 as a percentage with two decimals.
    EXPECT_EQ(drv.text(12), "33.33");
    EXPECT_EQ(drv.text(13), "02:05");
    // Three decimals gave 2.346 above; with five the helper leaves the field empty.
    dlg.d0Decimals = 5;
    dlg.exchangeData(false);
    EXPECT_EQ(drv.text(10), "");
    // What the user types is not read back.
    drv.setText(10, "9");
    dlg.exchangeData(true);
    EXPECT_DOUBLE_EQ(dlg.d, 2.345678);
}

TEST(UiHelper, FoldedCompareAndFirstLetters)
{
    // Ä counts as "Ae", which sorts after "Ad" and before "Af", hence 1 here and -1 in the next
    // check.
    EXPECT_EQ(theUiHelper.CompareFolded("\xC4rmel", "Adler"), 1);
    EXPECT_EQ(theUiHelper.CompareFolded("\xC4rmel", "Af"), -1);
    // Case still counts: 'Z' has a lower code than 'z'.
    EXPECT_EQ(theUiHelper.CompareFolded("Zug", "zug"), -1);
    EXPECT_EQ(theUiHelper.CompareFolded("zug", "Zug"), 1);
    EXPECT_EQ(theUiHelper.CompareFolded("\xDF" "a", "ssa"), 0);
    EXPECT_EQ(theUiHelper.CompareFolded("", ""), 0);
    // The umlauts and ß are spelled out at the start of the word alone, so the ü inside "Müll"
    // stays. An umlaut capital becomes a capital plus a small 'e'.
    struct {
        const char* in;
        const char* out;
    } folds[] = {{"\xE4pfel", "aepfel"}, {"\xF6l", "oel"},    {"\xFC" "ber", "ueber"},
                 {"\xC4ra", "Aera"},     {"\xD6l", "Oel"},    {"\xDC" "bel", "Uebel"},
                 {"\xDF", "ss"},         {"M\xFCll", "M\xFCll"}, {"", ""}};
    for (const auto& f : folds) {
        std::string out;
        theUiHelper.FoldFirstLetter(out, f.in);
        EXPECT_EQ(out, f.out);
    }
}

TEST(UiHelper, FileNamesAndPrintedOn)
{
    std::string out;
    // Both kinds of slash end the folder part. The extension is put in lower case and the first
    // letter of the name in upper case, while the rest keeps its case: MEINLOG stays, logbuch
    // becomes Logbuch.
    theUiHelper.FormatFileName(out, "c:\\Logs\\MEINLOG.LOG");
    EXPECT_EQ(out, "MEINLOG.log");
    theUiHelper.FormatFileName(out, "/home/x/logbuch.Log");
    EXPECT_EQ(out, "Logbuch.log");
    theUiHelper.FormatFileName(out, "noext");
    EXPECT_EQ(out, "Noext");

    platform::Clock::setFixed(1700000000);  // 14 November 2023
    theUiHelper.FormatPrintedOn(out, "");
    EXPECT_EQ(out, "Ausgedruckt am: 14.11.2023");
    theUiHelper.FormatPrintedOn(out, "c:\\Logs\\MEINLOG.LOG");
    EXPECT_EQ(out, "<MEINLOG.log> Ausgedruckt am: 14.11.2023");
    // The clock is shared by the whole program, so later tests would otherwise keep running on
    // this date.
    platform::Clock::clearFixed();
}

TEST(UiHelper, BarsFillFromTheLeftWithinTheControl)
{
    // Clears all the colours and then sets three distinct ones, so that a wrong index shows up as
    // a wrong colour.
    for (ColorRef& c : theSettings.m_statColors)
        c = 0;
    theSettings.m_statColors[0] = 0x0000FF;
    theSettings.m_statColors[1] = 0x00FF00;
    theSettings.m_statColors[2] = 0xFF0000;
    const int A = 0x0000FF, B = 0x00FF00, C = 0xFF0000, M = 0x123456;
    // Plain bars scale the value to the width, 5 of 10 on 100 giving 50, and stop at the full
    // width. A negative value or a maximum of 0 draws nothing.
    struct Case {
        const char* what;
        // The total bar paints its widest part first and the narrower ones over it: 2 + 3 + 5 = 10
        // gives 100, 3 + 5 = 8 gives 80, and 5 gives 50. A part of zero gets no rectangle.
        std::function<void(platform::DrawContext&)> draw;
        // Extra lanes are 3 high and stacked from the bottom, and the main bar gets what is left
        // of the height 20: 17 with one lane, 14 with two, 11 with three. A zero value takes no
        // lane, and the others keep their own colour, as the third does in "three lanes two". With
        // DrawBarWithTwoLanes a single value is enough for a lane; with DrawBarWithThreeLanes a
        // lone first value leaves just the main bar.
        std::vector<std::vector<int>> expected;
    } cases[] = {
        {"half", [&](auto& dc) { theUiHelper.DrawBar(dc, 100, 20, 5, 10, M); },
         {{0, 0, 50, 20, M}}},
        {"over", [&](auto& dc) { theUiHelper.DrawBar(dc, 100, 20, 30, 10, M); },
         {{0, 0, 100, 20, M}}},
        {"negative", [&](auto& dc) { theUiHelper.DrawBar(dc, 100, 20, -5, 10, M); }, {}},
        {"no maximum", [&](auto& dc) { theUiHelper.DrawBar(dc, 100, 20, 5, 0, M); }, {}},
        {"total", [&](auto& dc) { theUiHelper.DrawTotalBar(dc, 100, 20, 2, 3, 5, 10); },
         {{0, 0, 100, 20, A}, {0, 0, 80, 20, B}, {0, 0, 50, 20, C}}},
        {"total c 0", [&](auto& dc) { theUiHelper.DrawTotalBar(dc, 100, 20, 2, 3, 0, 10); },
         {{0, 0, 50, 20, A}, {0, 0, 30, 20, B}}},
        {"two lanes none",
         [&](auto& dc) { theUiHelper.DrawBarWithTwoLanes(dc, 100, 20, 4, 0, 0, 10, M); },
         {{0, 0, 40, 20, M}}},
        {"two lanes s1",
         [&](auto& dc) { theUiHelper.DrawBarWithTwoLanes(dc, 100, 20, 4, 5, 0, 10, M); },
         {{0, 0, 40, 17, M}, {0, 17, 50, 20, A}}},
        {"two lanes s2",
         [&](auto& dc) { theUiHelper.DrawBarWithTwoLanes(dc, 100, 20, 4, 0, 6, 10, M); },
         {{0, 0, 40, 17, M}, {0, 17, 60, 20, B}}},
        {"two lanes both",
         [&](auto& dc) { theUiHelper.DrawBarWithTwoLanes(dc, 100, 20, 4, 5, 6, 10, M); },
         {{0, 0, 40, 14, M}, {0, 14, 50, 17, A}, {0, 17, 60, 20, B}}},
        {"three lanes one",
         [&](auto& dc) { theUiHelper.DrawBarWithThreeLanes(dc, 100, 20, 4, 5, 0, 0, 10, M); },
         {{0, 0, 40, 20, M}}},
        {"three lanes two",
         [&](auto& dc) { theUiHelper.DrawBarWithThreeLanes(dc, 100, 20, 4, 5, 0, 7, 10, M); },
         {{0, 0, 40, 14, M}, {0, 14, 50, 17, A}, {0, 17, 70, 20, C}}},
        {"three lanes all",
         [&](auto& dc) { theUiHelper.DrawBarWithThreeLanes(dc, 100, 20, 4, 5, 6, 7, 10, M); },
         {{0, 0, 40, 11, M}, {0, 11, 50, 14, A}, {0, 14, 60, 17, B}, {0, 17, 70, 20, C}}},
    };
    for (const Case& c : cases) {
        // A new context for each case, so no rectangles carry over from the one before.
        RecordingContext dc;
        c.draw(dc);
        EXPECT_EQ(fills(dc), c.expected) << c.what;
    }
}

TEST(UiHelper, BarOnAStaticControlIsPaintedOverItsBackground)
{
    NumbersDlg dlg;
    platform::DialogDriver drv(dlg);
    // Colours hold red in the lowest byte, so 0x0000FF is red and not blue.
    theUiHelper.DrawBar(dlg, 20, 10, 10, 0x0000FF);  // full: red over the whole control
    QImage full = drv.grabControl(20);
    EXPECT_EQ(full.pixelColor(99, 11), QColor(255, 0, 0));
    // 3 of 10 covers columns 0 to 29. Column 30 was red from the full bar, so it also shows that
    // the background is painted again first.
    theUiHelper.DrawBar(dlg, 20, 3, 10, 0x0000FF);
    QImage part = dlg.renderControl(20);
    EXPECT_EQ(part.pixelColor(29, 5), QColor(255, 0, 0));
    EXPECT_NE(part.pixelColor(30, 5), QColor(255, 0, 0));
    theUiHelper.DrawBar(dlg, 20, 10, 0, 0x00FF00);  // no maximum: left as it was
    EXPECT_EQ(dlg.renderControl(20).pixelColor(29, 5), QColor(255, 0, 0));
}

TEST(UiHelper, HeaderAndFooterOnTheTenthMillimetrePage)
{
    int x = 0, y = 0;
    // One unit is 0.1 mm and y grows upwards, so positions down the page are negative.
    theUiHelper.MmToDevice(&x, &y, 12.5, 20);
    EXPECT_EQ(x, 125);
    EXPECT_EQ(y, -200);

    RecordingContext dc(platform::MapMode::TenthMillimetres);
    // Font sizes are in tenths of a point, so 220 is 22 points. The heights come from the context
    // itself, which keeps the expected positions free of fixed font measures.
    const int h22 = dc.logicalPointHeight(220);
    const int h14 = dc.logicalPointHeight(140);
    // The empty last line prints nothing, which leaves two texts. They are centred at half of 210
    // mm, x = 1050, and start 10 mm from the top.
    int below = theUiHelper.PrintHeader(dc, 210, "Titre", "Ligne 1", "");
    auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Titre");
    EXPECT_EQ(texts[0].args, (std::vector<int>{1050, -100}));
    EXPECT_EQ(texts[0].state.align, platform::TextAlign::Center);
    EXPECT_EQ(texts[0].state.font.face, "Times New Roman");
    EXPECT_EQ(texts[0].state.font.pointTenths, 220);
    EXPECT_EQ(texts[1].args, (std::vector<int>{1050, -100 - h22}));
    EXPECT_EQ(texts[1].state.font.pointTenths, 140);
    // The rule lies below the title, the first line and half a line more. The halves are
    // whole-number divisions, so regrouping the sum could shift it by one unit.
    const int rule = -100 - h22 - h14 - h14 / 2;
    auto lines = dc.find(DrawCall::Op::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{0, rule, 2100, rule}));
    // The return value is where the page content may begin, half a title height under the rule.
    EXPECT_EQ(below, rule - h22 / 2);
    EXPECT_EQ(dc.state().align, platform::TextAlign::Left);  // restored
    EXPECT_EQ(dc.state().font, platform::Font());

    // Drops the header's calls, so that the counts below cover the footer alone.
    dc.clear();
    platform::Clock::setFixed(1700000000);
    int end = theUiHelper.PrintFooter(dc, 210, 287, "");
    platform::Clock::clearFixed();
    const int h6 = dc.logicalPointHeight(60);
    const int bottom = -2870;
    // The footer returns a position 1 mm above its bottom edge at 287 mm, that is -2870 + 10 =
    // -2860.
    EXPECT_EQ(end, bottom + 10);
    ASSERT_EQ(dc.texts().size(), 1u);
    EXPECT_EQ(dc.texts()[0].text, "Ausgedruckt am: 14.11.2023");
    // The text starts one line height above the bottom edge, and the line is drawn 1 mm above the
    // text.
    EXPECT_EQ(dc.texts()[0].args, (std::vector<int>{100, bottom + h6}));
    EXPECT_EQ(dc.texts()[0].state.font.face, "Arial");
    EXPECT_EQ(dc.find(DrawCall::Op::LineTo)[0].args,
              (std::vector<int>{0, bottom + h6 + 10, 2100, bottom + h6 + 10}));
}

TEST(UiHelper, SelectListItemRefreshesAndSelects)
{
    NumbersDlg dlg;
    platform::DialogDriver drv(dlg);
    platform::ReportList list(dlg.control(30));
    list.insertColumn(0, "A", platform::ColumnAlign::Left, 50);
    for (int i = 0; i < 40; ++i)
        list.insertItem(i, std::to_string(i));
    // Taken just before the call, as building the dialog and its driver may already have exchanged
    // data.
    int before = dlg.exchanges;
    theUiHelper.SelectListItem(dlg, 30, 35);
    EXPECT_EQ(dlg.exchanges, before + 1);
    EXPECT_EQ(list.selectedItem(), 35);
    EXPECT_EQ(list.focusedItem(), 35);
    // Takes away the focus as well as the selection; -1 stands for no row.
    theUiHelper.DeselectListItem(dlg, 30, 35);
    EXPECT_EQ(list.selectedItem(), -1);
    EXPECT_EQ(list.focusedItem(), -1);
}

TEST(UiHelper, ComputerTypeNameTakesTheUsersOverride)
{
    QTemporaryDir dir;
    std::string ini = dir.filePath("Mavix.ini").toStdString();
    ASSERT_TRUE(platform::writeFileAtomic(ini, "[Computertyp]\r\nCT068=Mein Computer\r\n"));
    // The helper finds the user's names through the current profile, so the file has to be in
    // place and selected before the first call.
    platform::setCurrentProfile(ini);
    std::string text = "Corvex Zevra";
    // The key is the type number padded to three digits, CT068. The result 1 reports that the text
    // was replaced.
    EXPECT_EQ(theUiHelper.ComputerTypeName(text, 68), 1);
    EXPECT_EQ(text, "Mein Computer");
    // 68 + 256 = 324 leads to the same key, as its low byte is 68. The text already holds that
    // name, so 0 means unchanged here and not that the key is absent.
    EXPECT_EQ(theUiHelper.ComputerTypeName(text, 68 + 256), 0);  // same key, same text
    text = "Corvex Zevra";
    // No CT052 entry exists, so the built-in name stays.
    EXPECT_EQ(theUiHelper.ComputerTypeName(text, 52), 0);
    EXPECT_EQ(text, "Corvex Zevra");
    // The profile setting is global and the temporary folder is deleted with dir, so the path must
    // not outlive this test.
    platform::setCurrentProfile("");
}
